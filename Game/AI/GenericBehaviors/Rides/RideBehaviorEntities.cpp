#include "Game/AI/GenericBehaviors/Rides/RideBehaviorEntities.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPossessRideProperties::mdGetDataType(void) const { return mdTypeOf<CPossessRideProperties>(); }
CDataType *CPossessRideEntity::mdGetDataType(void) const { return mdTypeOf<CPossessRideEntity>(); }
CDataType *CExitFromRideProperties::mdGetDataType(void) const { return mdTypeOf<CExitFromRideProperties>(); }
CDataType *CExitFromRideEntity::mdGetDataType(void) const { return mdTypeOf<CExitFromRideEntity>(); }

void CPossessRideEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  if (CPossessRideProperties *ppr = dynamic_cast<CPossessRideProperties *>(pep)) {
    en_henRide = ppr->en_henRide;
    en_bTeleport = ppr->en_bTeleport;
  }
  Abort();
}

void CExitFromRideEntity::OnCreate(CEntityProperties *pep) {
  CBehaviorEntity::OnCreate(pep);
  Abort();
}

namespace {
constexpr SDeclMember _admPossessRideProperties[] = {
  MD_MEMBER(CPossessRideProperties, en_henRide, mdByIndex(0)),
  MD_MEMBER(CPossessRideProperties, en_bTeleport, "BOOL"),
};
constexpr SDeclMember _admPossessRideEntity[] = {
  MD_MEMBER(CPossessRideEntity, en_henRide, mdByIndex(0)),
  MD_MEMBER(CPossessRideEntity, en_bTeleport, "BOOL"),
};
constexpr SDeclRecord _adrRideBehaviors[] = {
  mdHandleType(0, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdStruct<CPossessRideProperties>("CPossessRideProperties").Base("CBehaviorProperties")
    .Members(_admPossessRideProperties),
  mdStruct<CPossessRideEntity>("CPossessRideEntity").Base("CBehaviorEntity").Display("Possess ride")
    .Members(_admPossessRideEntity),
  mdStruct<CExitFromRideProperties>("CExitFromRideProperties").Base("CBehaviorProperties"),
  mdStruct<CExitFromRideEntity>("CExitFromRideEntity").Base("CBehaviorEntity").Display("Exit from ride"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/RideBehaviorEntities", _adrRideBehaviors);
