#pragma once
// For the tests of rolling balls: the puppet world of PuppetWorldFixture
// with rolling ball parameters in a ".ep" file of their own, and the ball
// of RollingBallModel.h.

#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallModel.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
#include "Engine/Physics/Joints/Kinds/MotionJoints.h"

class RollingBallWorldFixture : public PuppetWorldFixture {
protected:
  static constexpr const char *RBW_PARAMS_FILE = "Temp/RollingBallWorld/RollingBall.ep";
  Ptr<CModelConfiguration> rbw_pmcModel;
  Ptr<CRollingBallPuppetParams> rbw_prbpp;  // read from the ".ep" file

  void SetUp(void) override;
  void TearDown(void) override;

  // Placed properties of the class at the position with the fixture's
  // model and parameters (the fixture frees them).
  template<class TProperties = CRollingBallPuppetProperties>
  TProperties *NewBallProperties(const Vector3f &vPosition) {
    TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
    SetUpBallProperties(ppr, vPosition);
    return ppr;
  }
  // A ball of the class created from the properties and booted.
  template<class TBall = CRollingBallPuppetEntity> TBall *NewBall(CPuppetProperties *ppr) {
    TBall *pen = CreateOf<TBall>(ppr);
    pen->OnBoot();
    return pen;
  }
  static CAngularMotionJoint *JointOf(CPuppetEntity *pen) { return dynamic_cast<CAngularMotionJoint *>(pen->en_pjo); }

private:
  std::vector<CPuppetProperties *> rbw_appr;
  void SetUpBallProperties(CPuppetProperties *ppr, const Vector3f &vPosition);
};
