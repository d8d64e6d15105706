/*
 * Holds the state of a mission objective and gives it its number for the screen. The number comes
 * from the world info at the moment a state is set while the old one is still MOS_NONE; later
 * changes keep it. The tables at the end describe the state and the number to the reflection.
 */
#include "Game/LevelLogic/MissionObjectiveEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMissionObjectiveProperties::mdGetDataType(void) const { return mdTypeOf<CMissionObjectiveProperties>(); }
CDataType *CMissionObjectiveEntity::mdGetDataType(void) const { return mdTypeOf<CMissionObjectiveEntity>(); }

void CMissionObjectiveEntity::SetMissionObjectiveState(MissionObjectiveState mos) {
  // Tests the old state, so it must precede the assignment. Going from MOS_NONE to MOS_ACTIVATED
  // takes an index, and MOS_ACCOMPLISHED after that keeps it. Without a world info the index is
  // left as it was.
  if (en_mosMissionObjectiveState == MOS_NONE) {
    if (CWorldInfoEntity *pwie = wldGetWorldInfo()) en_iRenderingIndex = pwie->GetNextObjectiveRenderingIndex();
  }
  en_mosMissionObjectiveState = mos;
}

namespace {
constexpr SDeclEnumEntry _adeeMissionObjectiveState[] = {
  {MOS_NONE, "MOS_NONE", "None"},
  {MOS_ACTIVATED, "MOS_ACTIVATED", "Activated"},
  {MOS_ACCOMPLISHED, "MOS_ACCOMPLISHED", "Accomplished"},
  {MOS_FAILED, "MOS_FAILED", "Failed"},
};
constexpr SDeclMember _admMissionObjectiveEntity[] = {
  MD_MEMBER(CMissionObjectiveEntity, en_mosMissionObjectiveState, "MissionObjectiveState"),
  MD_MEMBER(CMissionObjectiveEntity, en_iRenderingIndex, "INDEX"),
};
constexpr SDeclRecord _adrMissionObjective[] = {
  mdEnum<MissionObjectiveState>("MissionObjectiveState", _adeeMissionObjectiveState),
  mdStruct<CMissionObjectiveProperties>("CMissionObjectiveProperties").Base("SBaseProperties")
    .Display("Mission objective"),
  mdStruct<CMissionObjectiveEntity>("CMissionObjectiveEntity").Base("SBaseEntity").Display("Mission objective")
    .Members(_admMissionObjectiveEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/MissionObjectiveEntity", _adrMissionObjective);
