#pragma once
// For the tests of turrets: the puppet world of PuppetWorldFixture with
// turret parameters in a ".ep" file of their own, and a model made in code
// whose base is a box held to the world by a locked hinge. Its mechanisms:
// "Default" carries a "Gun" on a wheel joint (pitch -30 to 60 degrees),
// "Hinges" a "GunLR" and a "GunUD" on two hinges (pitch -20 to 45),
// "Bare" has no gun and "Loose" is a base without a joint.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetParams.h"
#include "Engine/Physics/Joints/Kinds/HingeJoint.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include <string>
#include <vector>

Ptr<CModelConfiguration> tstTurretModel(void);

// A turret that counts how often its rotating sound starts and stops.
class CCountingTurret : public CTurretPuppetEntity {
public:
  INDEX ct_ctMoving = 0;
  INDEX ct_ctNotMoving = 0;
  CDataType *mdGetDataType(void) const override;
  using CTurretPuppetEntity::StartMovingSound;
  void StartMovingSound(void) override {
    ct_ctMoving++;
    CTurretPuppetEntity::StartMovingSound();
  }
  void StartNotMovingSound(void) override {
    ct_ctNotMoving++;
    CTurretPuppetEntity::StartNotMovingSound();
  }
};

class TurretWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr const char *TWF_PARAMS_FILE = "Temp/TurretWorld/Turret.ep";
  Ptr<CModelConfiguration> twf_pmcModel;
  Ptr<CTurretPuppetParams> twf_ptpp;  // read from the ".ep" file

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties at the position and heading (degrees) with the
  // fixture's model and parameters.
  template<class TProperties = CTurretPuppetProperties>
  TProperties *NewTurretProperties(const Vector3f &vPosition, FLOAT fHeadingDegrees = 0.0f) {
    TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
    SetUpTurretProperties(ppr, vPosition, fHeadingDegrees);
    return ppr;
  }
  // A turret created from the properties on the mechanism and booted.
  template<class TTurret = CCountingTurret>
  TTurret *NewTurret(CPuppetProperties *ppr, const char *strMechanism = "Default") {
    TTurret *pen = CreateOf<TTurret>(ppr);
    pen->OnBoot();
    if (std::string(strMechanism) != "Default") {
      EXPECT_TRUE(pen->SetCurrentMechanism(IDENT(strMechanism), pen->GetCollisionCategoryName(), 0));
    }
    return pen;
  }
  static CWheelJoint *GunJoint(CTurretPuppetEntity *pen);
  static CHingeJoint *HingeOf(CTurretPuppetEntity *pen, const char *strPart);

private:
  std::vector<CPuppetProperties *> twf_appr;
  void SetUpTurretProperties(CPuppetProperties *ppr, const Vector3f &vPosition, FLOAT fHeadingDegrees);
};
