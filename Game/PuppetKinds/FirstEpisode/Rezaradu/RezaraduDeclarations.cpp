// The boss's reflection: its placed record with the ten trigger links, its
// members (those the clients need carry the sync hint) and its steps, the
// presentation steps flagged to go from the server to the clients.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Effects/FirstEpisodeRenderables.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

// Reports the most derived type even through a base pointer, which is what lets reflection find
// the members declared below.
CDataType *CVQ1RezaraduPuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezaraduPuppetProperties>();
}
CDataType *CVQ1RezaraduPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1RezaraduPuppetEntity>(); }

// The links are ten separate members so that each can have its own alias and display name. This
// table lets OnUpdateProperties walk them by index.
Handle<CEntityProperties> *CVQ1RezaraduPuppetProperties::GetTriggerLink(INDEX iTrigger) {
  Handle<CEntityProperties> *aphep[REZARADU_TRIGGERS] = {
    &ep_hepTrigger01, &ep_hepTrigger02, &ep_hepTrigger03, &ep_hepTrigger04, &ep_hepTrigger05,
    &ep_hepTrigger06, &ep_hepTrigger07, &ep_hepTrigger08, &ep_hepTrigger09, &ep_hepTrigger10,
  };
  // Index 0 gives ep_hepTrigger01 and 9 gives ep_hepTrigger10; an index outside that range gives
  // null.
  return iTrigger >= 0 && iTrigger < REZARADU_TRIGGERS ? aphep[iTrigger] : nullptr;
}

// Repairs what was read before the base class continues with it. Each size goes through
// rvcFixFloat with 0 as the replacement, and the owner and member names are passed along to
// identify the value.
void CVQ1RezaraduPuppetEntity::mdPostRead(void) {
  static const char strOwner[] = "CVQ1RezaraduPuppetEntity::mdPostRead()";
  rvcFixFloat(en_fCurrentSize, 0.0f, strOwner, "en_fCurrentSize");
  rvcFixFloat(en_fNetCurrentSize, 0.0f, strOwner, "en_fNetCurrentSize");
  rvcFixFloat(en_fClientCurrentSizeError, 0.0f, strOwner, "en_fClientCurrentSizeError");
  rvcFixFloat(en_fGrowthStartSize, 0.0f, strOwner, "en_fGrowthStartSize");
  rvcFixFloat(en_fGrowthEndSize, 0.0f, strOwner, "en_fGrowthEndSize");
  // en_fBuiltSize is not among the declared members, so reading does not restore it. With -1 here
  // the next ApplySize finds a different size and builds the mechanism again.
  en_fBuiltSize = -1.0f;
  CPuppetEntity::mdPostRead();
}

namespace {

// Carried by the five methods that begin with RelayToClients: the two start steps and the three
// effect steps. The attack and death steps are declared without it.
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// Given to the growth's start and end sizes and to the two members with Net in their names.
// en_fCurrentSize itself does not have it.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};
// The length of the handle array type, taken from the same constant that bounds the loops over the
// triggers. The type's name below spells out the 10, so a new count must change there too.
constexpr SLONG _aslTriggers[] = {REZARADU_TRIGGERS};

// The ten links share one type, record 0, the handle to entity properties.
#define RZP(Member) MD_MEMBER(CVQ1RezaraduPuppetProperties, Member, mdByIndex(0)).Flags(MDF_KEEPNULLS)
// The order matters: a link's position here matches its index in GetTriggerLink, and
// OnUpdateProperties copies it to the same index of en_ahenHealthTriggers. Index 0 is thus shown
// as the 90 trigger and index 9 as the 05 one.
constexpr SDeclMember _admRezaraduProperties[] = {
  RZP(ep_hepTrigger01).Alias("1").Display("AirBoss 90Trigger"),
  RZP(ep_hepTrigger02).Alias("2").Display("AirBoss 80Trigger"),
  RZP(ep_hepTrigger03).Alias("3").Display("AirBoss 70Trigger"),
  RZP(ep_hepTrigger04).Alias("4").Display("AirBoss 60Trigger"),
  RZP(ep_hepTrigger05).Alias("5").Display("AirBoss 50Trigger"),
  RZP(ep_hepTrigger06).Alias("6").Display("AirBoss 40Trigger"),
  RZP(ep_hepTrigger07).Alias("7").Display("AirBoss 30Trigger"),
  RZP(ep_hepTrigger08).Alias("8").Display("AirBoss 20Trigger"),
  RZP(ep_hepTrigger09).Alias("9").Display("AirBoss 10Trigger"),
  RZP(ep_hepTrigger10).Alias("10").Display("AirBoss 05Trigger"),
};
#undef RZP

// The type is given either by name, as for the plain values, or by mdByIndex for a type described
// in the records below.
#define RZM(Member, dtlType) MD_MEMBER(CVQ1RezaraduPuppetEntity, Member, dtlType)
// en_preRezaradu is owned but neither saved nor copied, so a boss that was read or copied starts
// without its particles; ShowTriggered makes them when the handle is empty.
constexpr SDeclMember _admRezaradu[] = {
  RZM(en_fCurrentSize, "FLOAT").Alias("12"),
  RZM(en_tmGrowthStart, "Time").Alias("13"),
  RZM(en_fGrowthStartSize, "FLOAT").Alias("14").Hints(_adhSync),
  RZM(en_fGrowthEndSize, "FLOAT").Alias("15").Hints(_adhSync),
  RZM(en_tmNextFireTime, "Time").Alias("16"),
  RZM(en_tmWindNextFire, "Time").Alias("17"),
  RZM(en_iWind, "INDEX").Alias("18"),
  RZM(en_pgppWindProjectileParams, mdByIndex(3)).Alias("19"),
  RZM(en_ahenSpinnedEntities, mdByIndex(4)).Alias("20"),
  RZM(en_ahenHealthTriggers, mdByIndex(2)).Alias("21"),
  RZM(en_preRezaradu, mdByIndex(5)).Alias("22").Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  RZM(en_bTriggered, "BOOL").Alias("25"),
  RZM(en_bNetTriggered, "BOOL").Alias("26").Hints(_adhSync),
  RZM(en_fNetCurrentSize, "FLOAT").Alias("27").Hints(_adhSync),
  RZM(en_fClientCurrentSizeError, "FLOAT").Alias("28"),
  RZM(en_bAliveOnClient, "BOOL").Alias("29"),
};
#undef RZM

// Lists the method records by number. A new method needs both its record in _adrRezaradu and its
// index here, or the entity type will not link to it.
constexpr SDeclTypeLink _adtlRezaraduMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20),
};

// The number in each record is what mdByIndex refers to: 0 to 5 are the member types and 10 to 20
// the methods. Renumbering a record means changing each reference to it, such as the array type's
// use of record 1.
constexpr SDeclRecord _adrRezaradu[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdArrayType(2, "Handle<CEntity>[10]", mdByIndex(1), MD_POINTER_SIZE, _aslTriggers),
  mdSmartPointerType(3, "Ptr<CEntityParams>", "CEntityParams"),
  mdStaticStackArrayType(4, "CStaticStackArray<Handle<CEntity>>", mdByIndex(1)),
  mdHandleType(5, "Handle<CVQ1RezaraduRenderable>", "CVQ1RezaraduRenderable"),
  MD_METHOD_FLAGGED(_ulToClients, 10, CVQ1RezaraduPuppetEntity, StartRising, "void"),
  MD_METHOD_FLAGGED(_ulToClients, 11, CVQ1RezaraduPuppetEntity, StartBoss, "void"),
  MD_METHOD(12, CVQ1RezaraduPuppetEntity, FireWind, "void"),
  MD_METHOD(13, CVQ1RezaraduPuppetEntity, FireTwister, "void"),
  MD_METHOD(14, CVQ1RezaraduPuppetEntity, GoToIdle, "void"),
  MD_METHOD_FLAGGED(_ulToClients, 15, CVQ1RezaraduPuppetEntity, PlayGrowthEffects, "void"),
  MD_METHOD_FLAGGED(_ulToClients, 16, CVQ1RezaraduPuppetEntity, PlayWindBlastFiringEffects, "void"),
  MD_METHOD_FLAGGED(_ulToClients, 17, CVQ1RezaraduPuppetEntity, PlayTwisterFiringEffects, "void"),
  MD_METHOD(18, CVQ1RezaraduPuppetEntity, DeathSequence0, "void"),
  MD_METHOD(19, CVQ1RezaraduPuppetEntity, DeathSequence1, "void"),
  MD_METHOD(20, CVQ1RezaraduPuppetEntity, DeathSequence2, "void"),
  mdStruct<CVQ1RezaraduPuppetProperties>("CVQ1RezaraduPuppetProperties").Base("CPuppetProperties")
    .Display("VQ1 Rezaradu puppet").Members(_admRezaraduProperties),
  mdStruct<CVQ1RezaraduPuppetEntity>("CVQ1RezaraduPuppetEntity").Base("CPuppetEntity")
    .Members(_admRezaradu).Methods(_adtlRezaraduMethods),
};

}  // namespace
// Registers the records as one block under the project's name and this folder. The array has to be
// complete at this point, so it is defined above.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/FirstEpisode/Rezaradu", _adrRezaradu);
