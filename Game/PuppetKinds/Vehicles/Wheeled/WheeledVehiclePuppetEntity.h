#pragma once
// CWheeledVehiclePuppetEntity: a car whose mechanism has a CWheelJoint on
// each wheel part. When the mechanism is built the car collects its wheels;
// each step it turns its steering wheels to their stops and spins its
// driving wheels with a force that shares the car's acceleration among
// them, and throws its riders out while it lies tipped over.
// CWheeledVehicleCharacterEntity is the variant placed in levels.

#include "Engine/Base/Types.h"
#include "Game/Puppet/Entity/PuppetProperties.h"
#include "Game/PuppetKinds/Vehicles/VehiclePuppetEntity.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"

class CBody;
class CJoint;
class CMechanismPartParameters;
class CWheeledVehiclePuppetParams;
struct CDamage;

// The most wheels a vehicle drives; further wheel parts are not used.
constexpr INDEX WHV_MAX_WHEELS = 12;

class CWheeledVehiclePuppetEntity : public CVehiclePuppetEntity {
public:
  CWheelData en_awdWheelData[WHV_MAX_WHEELS];  // in mechanism part order
  INDEX en_ctWheels = 0;
  INDEX en_ctDrivingWheels = 0;

  CWheeledVehiclePuppetEntity();
  CDataType *mdGetDataType(void) const override;
  // The puppet's checks, then counts outside the wheel array and wheel
  // values that are not finite are repaired.
  void mdPostRead(void) override;

  // ---- Life ----
  // The core's step, then the tip-over check.
  void OnStep(void) override;
  // The core's mechanism, then the wheels collected from it; answers
  // whether the core built it.
  BOOL SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) override;
  // A car whose operator watches through a camera takes no push from
  // damage.
  void PreprocessDamage(CDamage &dmg) override;

  // ---- What the kind answers ----
  IDENT GetOwnParamsClassName(void) const override { return IDENT("CWheeledVehiclePuppetParams"); }
  const char *GetInvalidParamsMessage(void) const override {
    return "Wheeled vehicle puppet %1 has invalid parameters.\n";
  }
  SVehicleTuning ReadTuning(const CPuppetParams &ppp) override;

  // ---- Control law ----
  // Nothing without a main body and a mechanism.
  void LerpToDesiredVelocityAndLook(void) override;
  void LerpWithParams(CPuppetParams &ppp) override;

  // ---- Wheels ----
  // Collects the wheels from the mechanism's parts: each part with a wheel
  // joint and wheel parameters, the first WHV_MAX_WHEELS of them.
  virtual void SetupWheels(void);
  // Debug output: how many wheels drive, steer and steer the other way.
  virtual void PrintWheelCounts(void);
  // Debug output: a wheel's index and what it does.
  virtual void PrintWheel(INDEX iWheel);

  // Riders fall out while pitch or banking are past the game's fall-out
  // angles; every step, for as long as the car stays so.
  void ThrowRidersOutWhenTipped(void);

private:
  // One wheel taken from a mechanism part.
  void TakeWheel(CWheelData &wd, CBody *pbo, CJoint *pjo, const CMechanismPartParameters &mpp, FLOAT fMaxSpeed);
};

class CWheeledVehicleCharacterEntity : public CWheeledVehiclePuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsCharacter(void) override { return TRUE; }
};

class CWheeledVehiclePuppetProperties : public CPuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CWheeledVehicleCharacterProperties : public CWheeledVehiclePuppetProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
