/*
 * Turns the marker records of a level into marker entities the bot can query. A record's older
 * teleport flag is first moved onto the record after it; creation then copies the plain values,
 * and the update of the properties resolves the links to use entities. The bot reaches the markers
 * through a checked cast that gives null for everything else, and this is also what ends a route
 * at a plain path marker. The tables at the end declare both classes and the flags to the
 * reflection.
 */
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

namespace {
// The live entity of the properties when it is a game entity.
SBaseEntity *AtbmEntityOfProperties(const Handle<SBaseProperties> &hep) {
  // Null comes out at each failing step: an empty handle, properties without an entity, or an
  // entity that is not an SBaseEntity.
  SBaseProperties *pep = hep.Get();
  return pep != nullptr ? dynamic_cast<SBaseEntity *>(pep->GetEntity()) : nullptr;
}
}  // namespace

CAutoTestBotMarkerEntity *atbAsMarker(CEntity *pen) {
  // The static cast is valid only because the reflected type has been tested just before; classes
  // derived from the marker pass too.
  if (pen == nullptr || !mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CAutoTestBotMarkerEntity>())) return nullptr;
  return static_cast<CAutoTestBotMarkerEntity *>(pen);
}

void CAutoTestBotMarkerProperties::ConvertTeleportFlag(void) {
  // Clearing the flag at the end makes a second call do nothing, so the copy hook and a direct
  // call can both run on one record. The flag is cleared even when the next marker is missing or
  // of another kind, and then the teleport is dropped. The other flags of the next marker are
  // kept, as the bit is only added: 1 becomes 33.
  if (!ep_bTeleportToNextMarker) return;
  CPathMarkerProperties *ppmpNext = ep_hepNextMarker.Get();
  if (ppmpNext != nullptr && mdIsDerivedFrom(ppmpNext->mdGetDataType(), mdTypeOf<CAutoTestBotMarkerProperties>())) {
    static_cast<CAutoTestBotMarkerProperties *>(ppmpNext)->ep_ulMarkerFlags |= ATBMF_TELEPORT_TO_MARKER;
  }
  ep_bTeleportToNextMarker = FALSE;
}

void CAutoTestBotMarkerProperties::mdPostCopy(void) {
  CPathMarkerProperties::mdPostCopy();
  ConvertTeleportFlag();
}

void CAutoTestBotMarkerEntity::OnCreate(CEntityProperties *pep) {
  CPathMarkerEntity::OnCreate(pep);
  CAutoTestBotMarkerProperties *pmp = dynamic_cast<CAutoTestBotMarkerProperties *>(pep);
  // Properties of another class leave the defaults: no wait and no flags.
  if (pmp == nullptr) return;
  en_fWaitTime = pmp->ep_fWaitTime;
  en_ulMarkerFlags = pmp->ep_ulMarkerFlags;
}

void CAutoTestBotMarkerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CPathMarkerEntity::OnUpdateProperties(pep);
  CAutoTestBotMarkerProperties *pmp = dynamic_cast<CAutoTestBotMarkerProperties *>(pep);
  if (pmp == nullptr) return;
  // The links are taken here and not in OnCreate, since they need the entities of other records.
  // Each update replaces both, so a link emptied in the properties is emptied here too.
  en_henUse = AtbmEntityOfProperties(pmp->ep_hepUse);
  en_henUsePositionTarget = AtbmEntityOfProperties(pmp->ep_hepUsePositionTarget);
}

FLOAT CAutoTestBotMarkerEntity::GetWaitTime(void) const {
  // The default of -1 in the properties comes out as 0, as do NaN and infinity, so callers need
  // only test for more than 0.
  return std::isfinite(en_fWaitTime) && en_fWaitTime > 0.0f ? en_fWaitTime : 0.0f;
}

CAutoTestBotMarkerEntity *CAutoTestBotMarkerEntity::GetNextBotMarker(void) const {
  return atbAsMarker(en_henNextMarker.Get());
}

CDataType *CAutoTestBotMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CAutoTestBotMarkerProperties>();
}
// atbAsMarker decides by this type: without the override a marker would report its base's type and
// be refused.
CDataType *CAutoTestBotMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CAutoTestBotMarkerEntity>(); }

namespace {
constexpr SDeclEnumEntry _adeeAutoTestBotMarkerFlags[] = {
  {ATBMF_IGNORE_ENEMIES, "ATBMF_IGNORE_ENEMIES", "Ignore enemies"},
  {ATBMF_IGNORE_ITEMS, "ATBMF_IGNORE_ITEMS", "Ignore items"},
  {ATBMF_IGNORE_NAVIGATION, "ATBMF_IGNORE_NAVIGATION", "Ignore navigation"},
  {ATBMF_ABANDON_AFTER_1_SECOND, "ATBMF_ABANDON_AFTER_1_SECOND", "Abandon after 1 second"},
  {ATBMF_SHOOT_USE_ENTITY, "ATBMF_SHOOT_USE_ENTITY", "Shoot use entity"},
  {ATBMF_TELEPORT_TO_MARKER, "ATBMF_TELEPORT_TO_MARKER", "Teleport to marker"},
  {ATBMF_DONT_COME_CLOSE_TO_NEXT_MARKER, "ATBMF_DONT_COME_CLOSE_TO_NEXT_MARKER", "Don't come close to next marker"},
};
constexpr SDeclHint _adhAtbMarkerThumbnail[] = {{"thumbnail", "Content/BrovikEditor/Thumbnails/PathMarker.tga"}};
#define ATBMP(m, t) MD_MEMBER(CAutoTestBotMarkerProperties, m, t)
constexpr SDeclMember _admAutoTestBotMarkerProperties[] = {
  ATBMP(ep_bTeleportToNextMarker, "BOOL").Alias("1"),
  ATBMP(ep_fWaitTime, "FLOAT").Alias("2").Display("Time to wait on marker"),
  ATBMP(ep_hepUse, mdByIndex(0)).Alias("3").Display("Use entity"),
  ATBMP(ep_hepUsePositionTarget, mdByIndex(0)).Alias("4").Display("Use entity position target"),
  ATBMP(ep_ulMarkerFlags, "AutoTestBotMarkerFlags").Alias("5").Display("Flags"),
};
#undef ATBMP
#define ATBM(m, t) MD_MEMBER(CAutoTestBotMarkerEntity, m, t)
// The alias numbers follow those of the properties: 2 for the wait, 3 and 4 for the links, 5 for
// the flags. 1 is left out, as the entity has no older teleport flag.
constexpr SDeclMember _admAutoTestBotMarker[] = {
  ATBM(en_fWaitTime, "FLOAT").Alias("2"),
  ATBM(en_henUse, mdByIndex(1)).Alias("3"),
  ATBM(en_henUsePositionTarget, mdByIndex(1)).Alias("4"),
  ATBM(en_ulMarkerFlags, "AutoTestBotMarkerFlags").Alias("5"),
};
#undef ATBM
// The numbers 0 and 1 of the two handle types are what mdByIndex refers to in the member tables
// above, so they have to change together.
constexpr SDeclRecord _adrAutoTestBotMarker[] = {
  mdHandleType(0, "Handle<SBaseProperties>", "SBaseProperties"),
  mdHandleType(1, "Handle<SBaseEntity>", "SBaseEntity"),
  mdFlagSet<AutoTestBotMarkerFlags>("AutoTestBotMarkerFlags", _adeeAutoTestBotMarkerFlags),
  mdStruct<CAutoTestBotMarkerProperties>("CAutoTestBotMarkerProperties").Base("CPathMarkerProperties")
    .FormerName("SAutoTestBotMarkerProperties").Display("Auto test bot marker").Hints(_adhAtbMarkerThumbnail)
    .Members(_admAutoTestBotMarkerProperties),
  mdStruct<CAutoTestBotMarkerEntity>("CAutoTestBotMarkerEntity").Base("CPathMarkerEntity")
    .FormerName("SAutoTestBotMarkerEntity").Display("Auto test bot path marker").Members(_admAutoTestBotMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Debug/TestBot/AutoTestBotMarker", _adrAutoTestBotMarker);
