/*
 * Gives patrol markers a stored placement and describes them to the reflection. A marker takes its
 * placement from its properties on creation, and SetPlacement and GetPlacement then work on that
 * stored value alone, with no renderable behind it. Enemy markers inherit this and add only data.
 */
#include "Game/LevelLogic/PathMarkerEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPathMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CPathMarkerProperties>(); }
CDataType *CPathMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CPathMarkerEntity>(); }

void CPathMarkerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // Without properties the marker keeps the placement it already has, which is the identity for a
  // new one.
  if (pep != nullptr) en_qvPlacement = pep->GetAbsolutePlacement();
}
CDataType *CVQ1EnemyMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyMarkerProperties>(); }
CDataType *CVQ1EnemyMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyMarkerEntity>(); }

namespace {
constexpr SDeclEnumEntry _adeeBoolEType[] = {
  {BET_TRUE, "BET_TRUE", "True"},
  {BET_FALSE, "BET_FALSE", "False"},
  {BET_IGNORE, "BET_IGNORE", "Ignore"},
};
// mdByIndex(0) refers to the handle type declared under 0 in _adrPathMarkers, so the two numbers
// must change together.
constexpr SDeclMember _admPathMarker[] = {
  MD_MEMBER(CPathMarkerEntity, en_henNextMarker, mdByIndex(0)).Display("Next marker"),
  MD_MEMBER(CPathMarkerEntity, en_henPrevMarker, mdByIndex(0)),
  // The marker keeps its place in a saved level.
  MD_MEMBER(CPathMarkerEntity, en_qvPlacement, "QuatVect"),
};
// Lists only what the enemy marker adds; the links and the placement come from the base named in
// its record.
constexpr SDeclMember _admEnemyMarker[] = {
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_fMarkerRange, "FLOAT").Display("Marker range"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betRunToMarker, "BoolEType").Display("Run to marker"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betBlind, "BoolEType").Display("Blind"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betDeaf, "BoolEType").Display("Deaf"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_bStartTactics, "BOOL").Display("Start tactics"),
};
constexpr SDeclRecord _adrPathMarkers[] = {
  mdHandleType(0, "Handle<CEntity>", "CEntity"),
  mdEnum<BoolEType>("BoolEType", _adeeBoolEType),
  mdStruct<CPathMarkerProperties>("CPathMarkerProperties").Base("SBaseProperties").Display("Path marker"),
  mdStruct<CPathMarkerEntity>("CPathMarkerEntity").Base("SBaseEntity").Display("Path marker").Members(_admPathMarker),
  mdStruct<CVQ1EnemyMarkerProperties>("CVQ1EnemyMarkerProperties").Base("CPathMarkerProperties")
    .Display("Enemy marker"),
  mdStruct<CVQ1EnemyMarkerEntity>("CVQ1EnemyMarkerEntity").Base("CPathMarkerEntity").Display("Enemy marker")
    .Members(_admEnemyMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/PathMarkerEntities", _adrPathMarkers);
