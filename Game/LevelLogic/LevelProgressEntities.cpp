/*
 * Connects beacons, mission objectives and secrets to the reflection system. The mdGetDataType
 * overrides let code holding a base pointer reach the type of the actual object, while the tables
 * below describe the enums, the state members and the base classes. MD_DECLARE_BLOCK at the end
 * takes the record table, which in turn refers to the enum and member tables. There is no game
 * logic here: states are declared, never changed.
 */
#include "Game/LevelLogic/LevelProgressEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CNavigationalBeaconProperties::mdGetDataType(void) const {
  return mdTypeOf<CNavigationalBeaconProperties>();
}
CDataType *CNavigationalBeaconEntity::mdGetDataType(void) const { return mdTypeOf<CNavigationalBeaconEntity>(); }
CDataType *CMissionObjectiveProperties::mdGetDataType(void) const { return mdTypeOf<CMissionObjectiveProperties>(); }
CDataType *CMissionObjectiveEntity::mdGetDataType(void) const { return mdTypeOf<CMissionObjectiveEntity>(); }
CDataType *CSecretProperties::mdGetDataType(void) const { return mdTypeOf<CSecretProperties>(); }
CDataType *CSecretEntity::mdGetDataType(void) const { return mdTypeOf<CSecretEntity>(); }

namespace {

// An entry holds the value, its identifier as text and a display name. A state added to the enum
// in the header needs an entry here too, or reflection has no name for it.
constexpr SDeclEnumEntry _adeeMissionObjectiveState[] = {
  {MOS_NONE, "MOS_NONE", "None"},
  {MOS_ACTIVATED, "MOS_ACTIVATED", "Activated"},
  {MOS_ACCOMPLISHED, "MOS_ACCOMPLISHED", "Accomplished"},
  {MOS_FAILED, "MOS_FAILED", "Failed"},
};
constexpr SDeclEnumEntry _adeeSecretEntityState[] = {
  {SES_NONE, "SES_NONE", "None"},
  {SES_FULFILLED, "SES_FULFILLED", "Fulfilled"},
};

constexpr SDeclMember _admBeacon[] = {
  MD_MEMBER(CNavigationalBeaconEntity, en_bActive, "BOOL"),
};
// The type is given as text: "MissionObjectiveState" is the name under which the enum is declared
// in _adrLevelProgress, so the two strings must stay equal.
constexpr SDeclMember _admObjective[] = {
  MD_MEMBER(CMissionObjectiveEntity, en_mosMissionObjectiveState, "MissionObjectiveState"),
  MD_MEMBER(CMissionObjectiveEntity, en_iRenderingIndex, "INDEX"),
};
constexpr SDeclMember _admSecret[] = {
  MD_MEMBER(CSecretEntity, en_sesState, "SecretEntityState"),
};

// The three properties classes list no members because they add none to SBaseProperties; their
// entities hold the state.
constexpr SDeclRecord _adrLevelProgress[] = {
  mdEnum<MissionObjectiveState>("MissionObjectiveState", _adeeMissionObjectiveState),
  mdEnum<SecretEntityState>("SecretEntityState", _adeeSecretEntityState),
  mdStruct<CNavigationalBeaconProperties>("CNavigationalBeaconProperties").Base("SBaseProperties")
    .Display("Navigation beacon"),
  mdStruct<CNavigationalBeaconEntity>("CNavigationalBeaconEntity").Base("SBaseEntity").Display("Navigation beacon")
    .Members(_admBeacon),
  mdStruct<CMissionObjectiveProperties>("CMissionObjectiveProperties").Base("SBaseProperties")
    .Display("Mission objective"),
  mdStruct<CMissionObjectiveEntity>("CMissionObjectiveEntity").Base("SBaseEntity").Display("Mission objective")
    .Members(_admObjective),
  mdStruct<CSecretProperties>("CSecretProperties").Base("SBaseProperties").Display("Secret"),
  mdStruct<CSecretEntity>("CSecretEntity").Base("SBaseEntity").Display("Secret").Members(_admSecret),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/LevelProgressEntities", _adrLevelProgress);
