#pragma once
// A fixture for puppet movement: a game whose clock the test moves in
// steps of 1/16 s (exact in ticks), and a moving test puppet at the origin
// facing -z with default moving abilities.

#include "Game/Tests/Puppet/Support/MovingTestPuppet.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <vector>

class MovementFixture : public GameTypesFixture {
protected:
  static constexpr FLOAT STEP = 0.0625f;
  CFixedTimeGame *mf_pgame = nullptr;
  CProjectInstance *mf_ppiSaved = nullptr;
  CMovingTestPuppet *mf_pen = nullptr;
  std::vector<CMovingTestPuppet *> mf_apenExtra;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mf_ppiSaved = prjGetProjectInstance();
    mf_pgame = new CFixedTimeGame;
    prjSetProjectInstance(mf_pgame);
    mf_pgame->ftg_tmNow = Time{100 * TIM_ONESECOND};
    mf_pgame->ftg_fStep = STEP;
    mf_pen = NewPuppet();
  }
  void TearDown(void) override {
    for (CMovingTestPuppet *pen : mf_apenExtra) obDeleteObject(pen);
    prjSetProjectInstance(mf_ppiSaved);
    delete mf_pgame;
  }
  CMovingTestPuppet *NewPuppet(void) {
    CMovingTestPuppet *pen = memNewTypedObject<CMovingTestPuppet>(mdTypeOf<CPuppetEntity>());
    mf_apenExtra.push_back(pen);
    return pen;
  }
  Time Now(void) const { return mf_pgame->ftg_tmNow; }
  void Wait(FLOAT fSeconds) { mf_pgame->ftg_tmNow += Time{(SQUAD)((DOUBLE)fSeconds * (DOUBLE)TIM_ONESECOND)}; }
  // One step of the puppet's movement: its wishes, its drive, the body's
  // motion over the step, then the clock.
  void Step(CMovingTestPuppet *pen) {
    pen->CalculateDesiredTempoAndLookDir();
    pen->LerpToDesiredVelocityAndLook();
    pen->Advance(STEP);
    Wait(STEP);
  }
};
