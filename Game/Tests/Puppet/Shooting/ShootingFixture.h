#pragma once
// A shooting test puppet with parameters and a recording brain, in the
// running game of the step fixture, whose clock its thinks drive.

#include "Game/Tests/Puppet/Support/PuppetStepFixture.h"
#include "Game/Tests/Puppet/Support/ShootingTestPuppet.h"
#include "Engine/Base/Tests/LogLines.h"

class ShootingFixture : public PuppetStepFixture {
protected:
  CShootingTestPuppet *sf_pen = nullptr;
  CLogLines sf_ll{LL_INFO};

  void SetUp(void) override {
    PuppetStepFixture::SetUp();
    sf_pen = stpNewPuppet(ps_pgame, TRUE);
    sf_pen->en_pppPuppetParams = ps_ppp;
    sf_pen->en_henBrain = ps_pbr;
    ps_pbr->en_henPuppet = sf_pen;
  }
  void TearDown(void) override {
    stpDeletePuppet(sf_pen);
    PuppetStepFixture::TearDown();
  }
  CRecordingShooter &Shooter(void) { return *stpShooter(sf_pen); }
  // A puppet without parameters or model standing at the position, for a
  // look target; the caller deletes it.
  CShootingTestPuppet *NewTarget(const Vector3f &vPosition) {
    CShootingTestPuppet *pen = stpNewPuppet(ps_pgame, FALSE);
    pen->stp_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    return pen;
  }
};
