// The wheeled vehicle's parameters: checks after a read and their
// reflection. Files know the parameters' members by their numbers.
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Game/Puppet/Entity/PuppetReadChecks.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CWheeledVehiclePuppetParams::mdGetDataType(void) const {
  return mdTypeOf<CWheeledVehiclePuppetParams>();
}

void CWheeledVehiclePuppetParams::mdPostRead(void) {
  static const char strOwner[] = "CWheeledVehiclePuppetParams::mdPostRead()";
  // These defaults repeat the member initialisers in the class, so a changed default has to be
  // changed in both places. A row pairs the member with its fallback and the name handed to
  // rvcFixFloat.
  static constexpr struct {
    FLOAT CWheeledVehiclePuppetParams::*pf;
    FLOAT fDefault;
    const char *strMember;
  } aFloats[] = {
    {&CWheeledVehiclePuppetParams::wwpp_fMaxSpeed, 30.0f, "wwpp_fMaxSpeed"},
    {&CWheeledVehiclePuppetParams::wwpp_fVehicleAcceleration, 30.0f, "wwpp_fVehicleAcceleration"},
    {&CWheeledVehiclePuppetParams::wwpp_fVehicleDecceleration, 10.0f, "wwpp_fVehicleDecceleration"},
    {&CWheeledVehiclePuppetParams::wwpp_fWheelSteeringTorque, 4000.0f, "wwpp_fWheelSteeringTorque"},
    {&CWheeledVehiclePuppetParams::wwpp_fWheelSteeringSpeed, 90.0f, "wwpp_fWheelSteeringSpeed"},
  };
  // The car's own values are repaired first, then the base class checks its part.
  for (const auto &f : aFloats) rvcFixFloat(this->*f.pf, f.fDefault, strOwner, f.strMember);
  CPuppetParams::mdPostRead();
}

namespace {

// The type is fixed to FLOAT, so a member of another type needs its own MD_MEMBER line.
#define WWPP(M, strId, strDisplay) MD_MEMBER(CWheeledVehiclePuppetParams, M, "FLOAT").Display(strDisplay).Alias(strId)
// The alias, not the row's place, is the member's number: steering torque is 5 and stands before
// steering speed, which is 4. Rows may move, but a changed number would no longer match files
// already written.
constexpr SDeclMember _admWheeledVehiclePuppetParams[] = {
  WWPP(wwpp_fMaxSpeed, "1", "Max speed"),
  WWPP(wwpp_fVehicleAcceleration, "2", "Vehicle acceleration"),
  WWPP(wwpp_fVehicleDecceleration, "3", "Vehicle deceleration"),
  WWPP(wwpp_fWheelSteeringTorque, "5", "Wheel steering torque"),
  WWPP(wwpp_fWheelSteeringSpeed, "4", "Wheel steering speed"),
};
#undef WWPP
constexpr SDeclRecord _adrWheeledVehiclePuppetParams[] = {
  mdStruct<CWheeledVehiclePuppetParams>("CWheeledVehiclePuppetParams").Base("CPuppetParams")
    .Display("Wheeled vehicle parameters").Members(_admWheeledVehiclePuppetParams),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/PuppetKinds/Vehicles/WheeledVehiclePuppetParams",
                 _adrWheeledVehiclePuppetParams);
