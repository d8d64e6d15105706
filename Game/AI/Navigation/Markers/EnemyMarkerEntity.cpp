#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1EnemyMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyMarkerProperties>(); }
CDataType *CVQ1EnemyMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1EnemyMarkerEntity>(); }

namespace {
constexpr SDeclEnumEntry _adeeBoolEType[] = {
  {BET_TRUE, "BET_TRUE", "True"},
  {BET_FALSE, "BET_FALSE", "False"},
  {BET_IGNORE, "BET_IGNORE", "Ignore"},
};
constexpr SDeclMember _admEnemyMarker[] = {
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_fMarkerRange, "FLOAT").Display("Marker range"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betRunToMarker, "BoolEType").Display("Run to marker"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betBlind, "BoolEType").Display("Blind"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_betDeaf, "BoolEType").Display("Deaf"),
  MD_MEMBER(CVQ1EnemyMarkerEntity, en_bStartTactics, "BOOL").Display("Start tactics"),
};
constexpr SDeclRecord _adrPathMarkers[] = {
  mdEnum<BoolEType>("BoolEType", _adeeBoolEType),
  mdStruct<CVQ1EnemyMarkerProperties>("CVQ1EnemyMarkerProperties").Base("CPathMarkerProperties")
    .Display("Enemy marker"),
  mdStruct<CVQ1EnemyMarkerEntity>("CVQ1EnemyMarkerEntity").Base("CPathMarkerEntity").Display("Enemy marker")
    .Members(_admEnemyMarker),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/EnemyMarkerEntities", _adrPathMarkers);
