// The summoner's reflection: its placed record, its members with their ids
// (peers keep the corporeal state and the appearing position equal) and its
// steps, which are thinks and script functions; the steps others see are
// sent from the server to the clients.
#include "Game/PuppetKinds/FirstEpisode/Summoner/VQ1SummonerPuppetEntity.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Game/AI/Navigation/Markers/SummonerMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1SummonerPuppetProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1SummonerPuppetProperties>();
}
CDataType *CVQ1SummonerPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1SummonerPuppetEntity>(); }

namespace {

// Shared by the steps declared with SENT, so that all five travel the same way: InitialAppear,
// StartAttack, StartVanish, Appear and DoDeathSequenceEffects.
constexpr ULONG _ulToClients = DTF_REMOTECALL | DTF_RELIABLE | DTF_SERVERSIDE;
// The length of the template arrays in record 1, taken from the same constant that sizes them in
// the properties class, so the two cannot drift apart.
constexpr SLONG _aslTemplates[] = {VQ1SUMMONER_GROUP_TEMPLATES};
// Marks a member as kept equal between peers. Just en_bNetCorporeal and en_vTeleportPos carry it;
// en_bCorporeal does not, because a change to it must also hide or show the model, which
// ApplyReceivedState sees to.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};

// The Alias strings are the ids, and they do not follow the position in the table: they jump from
// 3 to 6. The type given by mdByIndex is a record of _adrSummoner, here 0 for a single properties
// handle and 1 for an array of six.
constexpr SDeclMember _admSummonerProperties[] = {
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_hepBeginDeathTarget, mdByIndex(0)).Alias("1")
    .Display("Sum. Begin Death Target"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_hepEndDeathTarget, mdByIndex(0)).Alias("2")
    .Display("Sum. End Death Target"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_hepExplodeDeathTarget, mdByIndex(0)).Alias("3")
    .Display("Sum. Explode Target"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_boxControlArea, "Box3f").Alias("6").Display("Sum. Control Area"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_ahepGroup01Templates, mdByIndex(1)).Alias("7")
    .Display("Sum. Group01 Templates"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_ahepGroup02Templates, mdByIndex(1)).Alias("8")
    .Display("Sum. Group02 Templates"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_ahepGroup03Templates, mdByIndex(1)).Alias("9")
    .Display("Sum. Group03 Templates"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_hepTeleportMarker, mdByIndex(0)).Alias("10")
    .Display("Sum. Teleport marker"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_hepSpawnMarker, mdByIndex(0)).Alias("11")
    .Display("Sum. Enemy spawn marker"),
  MD_MEMBER(CVQ1SummonerPuppetProperties, ep_hepDeathMarker, mdByIndex(0)).Alias("12").Display("Sum. Death marker"),
};

#define SUM(Member, dtlType) MD_MEMBER(CVQ1SummonerPuppetEntity, Member, dtlType)
// The entity's side of the same links. Where the properties hold handles to other properties
// (record 0), the entity holds handles to the entities found through them (records 2, 6 and 8);
// the templates stay properties handles (record 4). The ids 1 to 3 and 6 to 9 match those of the
// properties, the later ones do not: the death marker is 12 there and 14 here.
constexpr SDeclMember _admSummoner[] = {
  SUM(en_henBeginDeathTarget, mdByIndex(2)).Alias("1"),
  SUM(en_henEndDeathTarget, mdByIndex(2)).Alias("2"),
  SUM(en_henExplodeDeathTarget, mdByIndex(2)).Alias("3"),
  SUM(en_boxControlArea, "Box3f").Alias("6"),
  SUM(en_cenGroup01Templates, mdByIndex(4)).Alias("7"),
  SUM(en_cenGroup02Templates, mdByIndex(4)).Alias("8"),
  SUM(en_cenGroup03Templates, mdByIndex(4)).Alias("9"),
  SUM(en_henDeathMarker, mdByIndex(2)).Alias("14"),
  SUM(en_cenTeleportMarkers, mdByIndex(6)).Alias("15"),
  SUM(en_cenSpawnMarkers, mdByIndex(8)).Alias("16"),
  SUM(en_bCorporeal, "BOOL").Alias("17"),
  SUM(en_iTaunt, "INDEX").Alias("18"),
  SUM(ep_pgppSummonerProjectileParams, mdByIndex(9)).Alias("19"),
  SUM(en_fFuss, "FLOAT").Alias("21"),
  SUM(en_ctEnemyCount, "INDEX").Alias("22"),
  SUM(en_tmNextFussRecalculate, "Time").Alias("23"),
  SUM(en_fMaxCurrentFuss, "FLOAT").Alias("24"),
  SUM(en_slDamageSinceLastSpawn, "SLONG").Alias("25"),
  SUM(en_bFireOK, "BOOL").Alias("26"),
  SUM(en_iSpawnScheme, "INDEX").Alias("27"),
  SUM(en_bNetCorporeal, "BOOL").Alias("47").Hints(_adhSync),
  SUM(en_vTeleportPos, "Vector3f").Alias("48").Hints(_adhSync),
};
#undef SUM

// STEP declares a step that runs where it is called or scheduled, SENT one that also carries the
// remote call flags. The number i is the record's own position in _adrSummoner.
#define STEP(i, Method) MD_METHOD(i, CVQ1SummonerPuppetEntity, Method, "void")
#define SENT(i, Method) MD_METHOD_FLAGGED(_ulToClients, i, CVQ1SummonerPuppetEntity, Method, "void")
// The entity's methods as positions in _adrSummoner, 10 to 26. A new step needs both its record
// there and its link here, since the class record reaches its methods through this list.
constexpr SDeclTypeLink _adtlSummonerMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
  mdByIndex(24), mdByIndex(25), mdByIndex(26),
};

// Records refer to each other by position, and the first argument of each numbered one repeats its
// own. Putting a record in the middle therefore shifts every later number, in the member tables
// and the method links too. Record 4, for example, is the stack array of record 3, the puppet
// properties handle. The two class records come last and need no number, as nothing here links to
// them by index.
constexpr SDeclRecord _adrSummoner[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdArrayType(1, "Handle<CEntityProperties>[6]", mdByIndex(0), MD_POINTER_SIZE, _aslTemplates),
  mdHandleType(2, "Handle<CEntity>", "CEntity"),
  mdHandleType(3, "Handle<CPuppetProperties>", "CPuppetProperties"),
  mdStaticStackArrayType(4, "CStaticStackArray<Handle<CPuppetProperties>>", mdByIndex(3)),
  mdHandleType(5, "Handle<CVQ1SummonerMarkerEntity>", "CVQ1SummonerMarkerEntity"),
  mdStaticStackArrayType(6, "CStaticStackArray<Handle<CVQ1SummonerMarkerEntity>>", mdByIndex(5)),
  mdHandleType(7, "Handle<CVQ1EnemyMarkerEntity>", "CVQ1EnemyMarkerEntity"),
  mdStaticStackArrayType(8, "CStaticStackArray<Handle<CVQ1EnemyMarkerEntity>>", mdByIndex(7)),
  mdSmartPointerType(9, "Ptr<CEntityParams>", "CEntityParams"),
  SENT(10, InitialAppear),
  STEP(11, OnInitialAppearingFinished),
  STEP(12, OnAppearingFinished),
  SENT(13, StartAttack),
  STEP(14, Attack),
  STEP(15, EndAttack),
  SENT(16, StartVanish),
  STEP(17, Vanish),
  STEP(18, StartAppear),
  SENT(19, Appear),
  SENT(20, DoDeathSequenceEffects),
  STEP(21, DeathSequence0),
  STEP(22, DeathSequence1),
  STEP(23, DeathSequence2),
  STEP(24, DeathSequence3),
  STEP(25, DeathSequence4),
  STEP(26, DeathSequence5),
  mdStruct<CVQ1SummonerPuppetProperties>("CVQ1SummonerPuppetProperties").Base("CPuppetProperties")
    .Display("VQ1 Summoner puppet").Members(_admSummonerProperties),
  mdStruct<CVQ1SummonerPuppetEntity>("CVQ1SummonerPuppetEntity").Base("CPuppetEntity")
    .Display("VQ1 Summoner puppet").Members(_admSummoner).Methods(_adtlSummonerMethods),
};
#undef STEP
#undef SENT

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/Kinds/VQ1Summoner", _adrSummoner);
