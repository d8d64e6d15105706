#pragma once
// For the tests of debris pieces: the game's types declared, a running game
// whose time the test moves (steps of 0.05 s), a current world with a world
// information whose scripting domain runs the scheduled calls (its clock at
// 10 s when the test starts), the debris
// class registered, and box models whose mechanism "Default" is one body.
// The debris budget and the gibs switch are restored after each test.
//
//   CDebrisLaunchParams dlp;
//   dlp.dlp_pmcDebrisModel = dts_pmcBox;
//   CDebrisEntity *pen = Launch(dlp, QuatVect::Identity());

#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include <gtest/gtest.h>
#include <vector>

class CDebrisEntity;
class CDebrisLaunchParams;
class CModelConfiguration;
class CResourceFile;
class CWorld;

class DebrisWorldFixture : public ::testing::Test {
protected:
  CFixedTimeGame *dts_pgame = nullptr;
  CWorld *dts_pwo = nullptr;
  CResourceFile *dts_prfModule = nullptr;  // holds the registered classes
  CTestWorldInfo dts_wi;
  Ptr<CModelConfiguration> dts_pmcBox;  // a 0.5 m box with "Default"

  void SetUp(void) override;
  void TearDown(void) override;

  // The game's and the global time at that many seconds, without stepping.
  void SetTime(DOUBLE dSeconds);
  // Time moved on, the world's scheduled calls that are due run, then the
  // deletions they asked for.
  void StepWorld(DOUBLE dSeconds);
  // The debris of properties at that placement, launched with the record;
  // null when none was made.
  CDebrisEntity *Launch(const CDebrisLaunchParams &dlp, const QuatVect &qvPlacement);
  // The pieces in the world.
  std::vector<CDebrisEntity *> Pieces(void);
  // The piece's pending scheduled call, or null; its time in ptm.
  FFunctionThunk PendingCall(CDebrisEntity *pen, Time *ptm = nullptr);

private:
  Time dts_tmSaved{0};
  INDEX dts_ctMaxDebris = 0, dts_ctMaxDebrisCoop = 0, dts_ctMaxMoving = 0, dts_ctMaxMovingCoop = 0;
  BOOL dts_bCastShadow = FALSE;
  INDEX dts_iGoreSkin = 0;
};
