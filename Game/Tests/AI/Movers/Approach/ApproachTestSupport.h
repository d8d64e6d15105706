#pragma once
// For the tests of the shaped approaches: the mover world with a walker at
// the origin (4 m/s, random number 0.5) and its foe 30 m ahead along -z,
// the filled random table, and the table offset the first-episode kinds
// change put back afterwards.

#include "Game/Tests/AI/Movers/MoverTestSupport.h"
#include "Game/AI/Movers/Approach/ApproachMovers.h"
#include <cmath>

class ApproachFixture : public MoverFixture {
protected:
  INDEX af_iTableOffsetSaved = 0;
  BOOL af_bFilledTable = FALSE;

  void SetUp(void) override {
    MoverFixture::SetUp();
    af_iTableOffsetSaved = mthGetRandomTableOffset();
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      af_bFilledTable = TRUE;
    }
    NewWalker(Vector3f(0, 0, 0));
    SetFoeAt(Vector3f(0, 0, -30));
  }
  void TearDown(void) override {
    if (af_bFilledTable) mthClearRandomVectorTable();
    mthSetRandomTableOffset(af_iTableOffsetSaved);
    MoverFixture::TearDown();
  }
  // One moving step of the installed mover at that time; the first one
  // starts the mover there, where the walker stands.
  CharacterMoverResult Step(DOUBLE dSeconds = 10.0) {
    SetSeconds(dSeconds);
    PrepareStep();
    mf_pen->en_mtMoveType = MT_NONE;
    // Far from any target, so no target counts as already reached.
    mf_pen->en_vLastReachedGoalPoint = Vector3f(1000, 0, 1000);
    return mf_pbr->en_hmcCharacterMover->MoveStep();
  }
  // The walker moved to the position (the mover's start stays).
  void MoveWalkerTo(const Vector3f &v) { mf_pen->ap_qvPlacement.v = v; }
  Vector3f Goal(void) const { return mf_pen->en_vGoalPoint; }
  // Whether the last step sent the walker through that point.
  ::testing::AssertionResult SentThrough(const Vector3f &v, FLOAT fTolerance = 1e-3f) const {
    if (mf_pen->en_mtMoveType != MT_GOAL_POINT) return ::testing::AssertionFailure() << "the walker was not sent";
    if (!mf_pen->en_bPassThroughGoalPoint) return ::testing::AssertionFailure() << "the walker stops at its goal";
    const Vector3f vGoal = Goal();
    if (!(Length(vGoal - v) <= fTolerance)) {
      return ::testing::AssertionFailure() << "goal (" << vGoal.x << ", " << vGoal.y << ", " << vGoal.z
                                           << ") instead of (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
    return ::testing::AssertionSuccess();
  }
  static FLOAT Rad(FLOAT fDegrees) { return fDegrees * 3.14159265358979323846f / 180.0f; }
};
