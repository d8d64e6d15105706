#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CNavigationalBeaconProperties::mdGetDataType(void) const {
  return mdTypeOf<CNavigationalBeaconProperties>();
}
CDataType *CNavigationalBeaconEntity::mdGetDataType(void) const { return mdTypeOf<CNavigationalBeaconEntity>(); }

void CNavigationalBeaconEntity::ActivateBeacon(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->DeactivateAllNavigationalBeacons();
  en_bActive = TRUE;
}

namespace {
constexpr SDeclMember _admNavigationalBeaconEntity[] = {
  MD_MEMBER(CNavigationalBeaconEntity, en_bActive, "BOOL"),
};
constexpr SDeclRecord _adrNavigationalBeacon[] = {
  mdStruct<CNavigationalBeaconProperties>("CNavigationalBeaconProperties").Base("SBaseProperties")
    .Display("Navigational beacon"),
  mdStruct<CNavigationalBeaconEntity>("CNavigationalBeaconEntity").Base("SBaseEntity").Display("Navigational beacon")
    .Members(_admNavigationalBeaconEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/NavigationalBeaconEntity", _adrNavigationalBeacon);
