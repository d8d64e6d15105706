// The turret's parameter record: checks after a read and its reflection.
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetParams.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTurretPuppetParams::mdGetDataType(void) const { return mdTypeOf<CTurretPuppetParams>(); }

void CTurretPuppetParams::mdPostRead(void) {
  static const char strOwner[] = "CTurretPuppetParams::mdPostRead()";
  // A value that is no number takes the default of a new record.
  static constexpr struct {
    // A pointer to member lets one loop treat the three fields alike. Each fDefault repeats the
    // initializer in the class, so the two have to be changed together.
    FLOAT CTurretPuppetParams::*pf;
    FLOAT fDefault;
    const char *strMember;
  } aFloats[] = {
    {&CTurretPuppetParams::tpp_fRotationSpeed, 180.0f, "tpp_fRotationSpeed"},
    {&CTurretPuppetParams::tpp_fGunAcceleration, 400.0f, "tpp_fGunAcceleration"},
    {&CTurretPuppetParams::tpp_fGunDecceleration, 400.0f, "tpp_fGunDecceleration"},
  };
  // A rotation speed that is NaN becomes 180 here; left alone, it would pass through the degree
  // conversion into the velocity of the gun joints.
  for (const auto &f : aFloats) rvcFixFloat(this->*f.pf, f.fDefault, strOwner, f.strMember);
  CPuppetParams::mdPostRead();
}

namespace {

constexpr SDeclMember _admTurretPuppetParams[] = {
  MD_MEMBER(CTurretPuppetParams, tpp_fRotationSpeed, "FLOAT").Alias("1").Display("Rotation speed"),
  MD_MEMBER(CTurretPuppetParams, tpp_fGunAcceleration, "FLOAT").Display("Gun acceleration"),
  MD_MEMBER(CTurretPuppetParams, tpp_fGunDecceleration, "FLOAT").Display("Gun deceleration"),
};
// GetVehicleParams looks the class up by the name the turret gives in GetOwnParamsClassName, so
// the name declared here has to stay the same as that one.
constexpr SDeclRecord _adrTurretPuppetParams[] = {
  mdStruct<CTurretPuppetParams>("CTurretPuppetParams").Base("CPuppetParams").Display("Turret parameters")
    .Members(_admTurretPuppetParams),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/TurretPuppetParams", _adrTurretPuppetParams);
