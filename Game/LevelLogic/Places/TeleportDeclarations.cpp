// The teleports, the pad and their placed records as the reflection sees
// them, and the repair of values read from world files and saved games.
#include "Game/LevelLogic/Places/VQ1TeleportEntity.h"
#include "Game/LevelLogic/Places/TeleportEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override names its own class, so code that holds an entity or a record by a base pointer
// still gets the declaration of the actual type.
CDataType *CVQ1TeleportProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1TeleportProperties>(); }
CDataType *CVQ1TeleportEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1TeleportEntity>(); }
CDataType *CTeleportProperties::mdGetDataType(void) const { return mdTypeOf<CTeleportProperties>(); }
CDataType *CTeleportEntity::mdGetDataType(void) const { return mdTypeOf<CTeleportEntity>(); }
CDataType *CTeleportPadProperties::mdGetDataType(void) const { return mdTypeOf<CTeleportPadProperties>(); }
CDataType *CTeleportPadEntity::mdGetDataType(void) const { return mdTypeOf<CTeleportPadEntity>(); }

namespace {
// A size that is not finite or below 0 takes the default.
FLOAT SafeSize(FLOAT f, FLOAT fDefault, const char *strClass, const char *strMember) {
  // The finite check has to come first: positive infinity would pass the comparison with 0 below
  // and be returned as a size.
  f = gmSafeFloat(f, fDefault, strClass, strMember);
  if (f >= 0.0f) return f;
  // Reached by finite sizes below 0: a width of -1 is reported here and becomes 2, while a width
  // of 0 has already been returned unchanged.
  gmReportValueRepair(strClass, strMember, "its default");
  return fDefault;
}
}  // namespace

// Width and height are repaired independently, so a height below the width can remain, say 4 wide
// and 3 high. CVQ1TeleportEntity::OnCreate settles that by building the box 4 high.
void CVQ1TeleportProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1TeleportProperties";
  ep_fWidth = SafeSize(ep_fWidth, VQ1TELEPORT_DEFAULT_WIDTH, strClass, "ep_fWidth");
  ep_fHeight = SafeSize(ep_fHeight, VQ1TELEPORT_DEFAULT_HEIGHT, strClass, "ep_fHeight");
}

// ActivateBy hands this stored placement to Teleport without a check of its own, so a broken value
// has to be replaced here, before the pad is used as a destination.
void CTeleportPadEntity::mdPostRead(void) {
  CBaseEntity::mdPostRead();
  en_qvPlacement = gmSafePlacement(en_qvPlacement);
}

namespace {
// ep_henTarget has no display name because it is a result: OnUpdateProperties fills it from the
// entity of the record in ep_hepTarget.
constexpr SDeclMember _admVQ1TeleportProperties[] = {
  MD_MEMBER(CVQ1TeleportProperties, ep_hepTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CVQ1TeleportProperties, ep_henTarget, mdByIndex(1)),
  MD_MEMBER(CVQ1TeleportProperties, ep_fWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CVQ1TeleportProperties, ep_fHeight, "FLOAT").Display("Height"),
  MD_MEMBER(CVQ1TeleportProperties, ep_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CVQ1TeleportProperties, ep_bPlayersOnly, "BOOL").Display("Players only"),
  MD_MEMBER(CVQ1TeleportProperties, ep_bForceStop, "BOOL").Display("Force stop"),
};
// The box and the hull belong to the one entity that made them and are deleted by its
// DeleteAspects. A copy that shared the handles would delete the aspects of its source.
constexpr SDeclMember _admVQ1TeleportEntity[] = {
  // Saved: the box holds the placement and the hull detects, in a loaded
  // level and a restored game alike.
  MD_MEMBER(CVQ1TeleportEntity, en_pre, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1TeleportEntity, en_phu, mdByIndex(3)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CVQ1TeleportEntity, en_henTarget, mdByIndex(1)),
  MD_MEMBER(CVQ1TeleportEntity, en_bActive, "BOOL"),
  MD_MEMBER(CVQ1TeleportEntity, en_bForceStop, "BOOL"),
};
// The record points to the pad's record (type 4), the entity below to the pad's entity (type 5).
// CTeleportEntity::OnUpdateProperties leads from one to the other.
constexpr SDeclMember _admTeleportProperties[] = {
  MD_MEMBER(CTeleportProperties, ep_hepDestination, mdByIndex(4)).Display("Destination"),
};
constexpr SDeclMember _admTeleportEntity[] = {
  MD_MEMBER(CTeleportEntity, en_hre, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTeleportEntity, en_henDestination, mdByIndex(5)),
};
// The arrival placement is saved although the marker is not, so a restored pad still knows where
// to send entities.
constexpr SDeclMember _admTeleportPadEntity[] = {
  MD_MEMBER(CTeleportPadEntity, en_hre, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CTeleportPadEntity, en_qvPlacement, "QuatVect"),
};
// The numbers given to the handle types are the ones mdByIndex uses in the member tables above:
// mdByIndex(2) is Handle<CEditorPrimitiveRenderable>. Change a number here and its uses there
// together.
constexpr SDeclRecord _adrTeleports[] = {
  mdHandleType(0, "Handle<SBaseProperties>", "SBaseProperties"),
  mdHandleType(1, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(3, "Handle<CPrimitiveHull>", "CPrimitiveHull"),
  mdHandleType(4, "Handle<CTeleportPadProperties>", "CTeleportPadProperties"),
  mdHandleType(5, "Handle<CTeleportPadEntity>", "CTeleportPadEntity"),
  mdStruct<CVQ1TeleportProperties>("CVQ1TeleportProperties").Base("SBaseProperties").Display("VQ1 Teleport")
    .Members(_admVQ1TeleportProperties),
  mdStruct<CVQ1TeleportEntity>("CVQ1TeleportEntity").Base("SBaseEntity").Members(_admVQ1TeleportEntity),
  mdStruct<CTeleportPadProperties>("CTeleportPadProperties").Base("CBaseProperties").Display("Teleport pad"),
  mdStruct<CTeleportPadEntity>("CTeleportPadEntity").Base("CBaseEntity").Display("Teleport pad")
    .Members(_admTeleportPadEntity),
  mdStruct<CTeleportProperties>("CTeleportProperties").Base("CBaseProperties").Display("Teleport")
    .Members(_admTeleportProperties),
  mdStruct<CTeleportEntity>("CTeleportEntity").Base("CBaseEntity").Display("Teleport").Members(_admTeleportEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Places/Teleports", _adrTeleports);
