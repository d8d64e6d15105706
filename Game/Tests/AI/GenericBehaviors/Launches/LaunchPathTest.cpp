// Launch paths against the world: the check of one flight (what stops it,
// its end, its drawing), a launch onto one spot by the way it comes in, and
// the choice among the hiding spots of the world.
#include "Game/Tests/AI/GenericBehaviors/Launches/LaunchTestSupport.h"
#include "Game/AI/GenericBehaviors/Launches/LaunchSolutions.h"
#include "Game/Weapons/WeaponConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>
#include <string>

namespace {

constexpr FLOAT _fLptPi = 3.14159265f;

// The path checks and solutions are called directly here, with the table for 30 m/s and without
// starting a behaviour.
class LaunchPath : public LaunchFixture {
protected:
  const CLaunchTable &Table(void) { return *aiGetLaunchTable(30.0f); }
  // The flat falling arc at a level target 15 m away.
  FLOAT LevelPitch(void) {
    // A failed lookup is reported by the expectation and leaves the pitch at zero, so the calling
    // test still runs on.
    FLOAT fPitch = 0.0f, fTime = 0.0f;
    EXPECT_TRUE(Table().Lookup(LRF_FALLING | LRF_FALLING_MID, 15.0f, 0.0f, fPitch, fTime));
    return fPitch;
  }
};

}  // namespace

TEST_F(LaunchPath, ACheckAnswersTheFirstEntityOnTheWayAndFailsShortOfTheTargetOrOnAHullOfNobodys) {
  struct SCase {
    const char *strCase;
    INDEX iBox;  // 0 none, 1 another entity's, 2 nobody's, 3 the puppet's own
    FLOAT fTargetOff;
    BOOL bChecked, bHit;
  };
  // The return value and the hit entity are separate answers. Another entity's box still passes
  // the check and is named, so the caller can decide whether it was the one wanted; a box of
  // nobody's fails without naming anything, and the puppet's own box is ignored.
  const SCase acase[] = {
    {"free", 0, 0.0f, TRUE, FALSE},
    {"another entity's box", 1, 0.0f, TRUE, TRUE},
    {"a box of nobody's", 2, 0.0f, FALSE, FALSE},
    {"its own box", 3, 0.0f, TRUE, FALSE},
    {"a target 2 m further", 0, 2.0f, FALSE, FALSE},
  };
  const FLOAT fPitch = LevelPitch();
  Vector3f vBase(0, 0, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    // The boxes of earlier cases stay in the world, so each case moves 50 m along.
    vBase.x += 50.0f;
    CLtLauncher *pen = NewLauncher(vBase);
    CEntity *penOther = NewPuppet(0, vBase + Vector3f(5, 0, 5));
    const Vector3f vVelocity = aiLaunchVelocity(30.0f, fPitch, Vector3f(0, 0, -1));
    const Vector3f vOnTheWay = ltFlightPointAt(vBase, vVelocity, 30.0f, 6.0f);
    if (c.iBox != 0) AddHull(c.iBox == 1 ? penOther : c.iBox == 3 ? pen : nullptr, vOnTheWay);
    // The answer starts as the puppet itself, so the null expected below proves that the check
    // writes it, even when it fails.
    CEntity *penHit = pen;
    const Vector3f vTarget = vBase + Vector3f(0, 0, -15.0f - c.fTargetOff);
    // The pitch is still the one for 15 m when the target is 17 m away, so that flight comes down
    // short of it.
    EXPECT_EQ(CheckLaunchPath(Table(), pen, fPitch, 15.0f + c.fTargetOff, 0.0f, vBase, vTarget, 1.5f, penHit),
              c.bChecked);
    EXPECT_EQ(penHit, c.bHit ? penOther : nullptr);
  }
}

TEST_F(LaunchPath, TheCheckDrawsItsSegmentsAndHitOnlyWhileTheTrajectoryCheckShows) {
  const FLOAT fPitch = LevelPitch();
  CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
  const CMetaHandle mh(pen, pen->mdGetDataType());
  const Vector3f vVelocity = aiLaunchVelocity(30.0f, fPitch, Vector3f(0, 0, -1));
  // The box at 9 m makes sure there is a hit to draw, so its absence in the second part can only
  // come from the category being off.
  AddHull(NewPuppet(0, Vector3f(5, 0, 5)), ltFlightPointAt(Vector3f(0, 0, 0), vVelocity, 30.0f, 9.0f));
  CEntity *penHit = nullptr;
  {
    CGbtDebugging dbg(TRUE, dbg_idProjectileTrajectoryCheck);
    EXPECT_TRUE(CheckLaunchPath(Table(), pen, fPitch, 15.0f, 0.0f, Vector3f(0, 0, 0), Vector3f(0, 0, -15), 1.5f, penHit));
    EXPECT_NE(dbgFindDebugObject(mh, dbg_idProjectileTrajectoryCheck, "Segment 0"), nullptr);
    EXPECT_NE(dbgFindDebugObject(mh, dbg_idProjectileTrajectoryCheck, "Hit"), nullptr);
  }
  {
    CGbtDebugging dbg(TRUE);
    // The category's state is remembered and put back at the end, so that switching it off does
    // not reach beyond this block.
    const BOOL bWasActive = dbgIsCategoryActive(dbg_idProjectileTrajectoryCheck);
    dbgSetCategoryActive(dbg_idProjectileTrajectoryCheck, FALSE);
    // The result is the same without the drawing.
    EXPECT_TRUE(CheckLaunchPath(Table(), pen, fPitch, 15.0f, 0.0f, Vector3f(0, 0, 0), Vector3f(0, 0, -15), 1.5f, penHit));
    EXPECT_EQ(dbgFindDebugObject(mh, dbg_idProjectileTrajectoryCheck, "Segment 0"), nullptr);
    EXPECT_EQ(dbgFindDebugObject(mh, dbg_idProjectileTrajectoryCheck, "Hit"), nullptr);
    dbgSetCategoryActive(dbg_idProjectileTrajectoryCheck, bWasActive);
  }
}

TEST_F(LaunchPath, ALaunchOntoASpotMustComeInThroughItsFace) {
  struct SCase {
    const char *strCase;
    Vector3f vFaceAngles;  // of the spot's placement; -z is its face
    BOOL bFound;
  };
  // The spot lies 20 m along -z and 4 m up, so heading pi turns its face back to the puppet, and a
  // pitch of plus or minus a quarter turn points it up or down.
  const SCase acase[] = {
    {"facing the puppet", Vector3f(_fLptPi, 0, 0), TRUE},
    // The steep arc comes down onto it.
    {"facing up", Vector3f(0, _fLptPi * 0.5f, 0), TRUE},
    {"facing down", Vector3f(0, -_fLptPi * 0.5f, 0), FALSE},
    {"facing away", Vector3f(0, 0, 0), FALSE},
  };
  CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
  const Vector3f vOrigin(0, 0.7f, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    const QuatVect qvSpot(mthAnglesToQuaternion(c.vFaceAngles), Vector3f(0, 4, -20));
    // The velocity starts as something other than zero, so the zero expected after a failure must
    // have been written by the search.
    Vector3f vVelocity(1, 1, 1);
    EXPECT_EQ(FindLaunchSolution(pen, vOrigin, qvSpot, LRF_ALL, Table(), vVelocity), c.bFound);
    if (c.bFound) {
      EXPECT_NEAR(Length(vVelocity), 30.0f, 0.001f);
      EXPECT_LT(Length(ltFlightPointAt(vOrigin, vVelocity, 30.0f, 20.0f) - qvSpot.v), 0.35f);
      // Coming in against the face.
      const Vector3f vFace = qvSpot.q.Rotate(Vector3f(0, 0, -1));
      // The time to cover the 20 m at the horizontal speed: at 20 m/s it would be one second.
      const FLOAT fT = 20.0f / std::sqrt(vVelocity.x * vVelocity.x + vVelocity.z * vVelocity.z);
      // Gravity has taken 30 m/s for each second of that time off the upward speed on arrival. The
      // reversed velocity must lie within about 32 degrees of the face, whose cosine is 0.85.
      EXPECT_GT(Dot(-Normalize(vVelocity - Vector3f(0, 30.0f * fT, 0)), vFace), 0.85f);
    } else {
      EXPECT_EQ(vVelocity, Vector3f(0, 0, 0));
    }
  }
  // No falling family allowed, no way onto a spot above.
  Vector3f vVelocity;
  EXPECT_FALSE(FindLaunchSolution(pen, vOrigin, QuatVect(mthAnglesToQuaternion(Vector3f(_fLptPi, 0, 0)), Vector3f(0, 4, -20)),
                                  LRF_RISING | LRF_FALLING_MID, Table(), vVelocity));
}

TEST_F(LaunchPath, TheSearchSkipsTakenFarAndTurnedAwaySpotsAndThoseOutsideTheFacingWhenAsked) {
  struct SCase {
    const char *strCase;
    Vector3f vSpot;
    FLOAT fHeading;
    BOOL bReserved;
    ULONG ulFlags;
    BOOL bFound;
  };
  // The two sets differ only in HSSF_WITHIN_FACING, which ulOff contains and ulOn leaves out.
  const ULONG ulOff = HSSF_DIRECTION_FILTERS | HSSF_WITHIN_FACING | HSSF_NEED_SOLUTION;
  const ULONG ulOn = HSSF_DIRECTION_FILTERS | HSSF_NEED_SOLUTION;
  // The far spot is beyond the 45 m given to the search, and the near one is sqrt(0.25 + 0.09) =
  // 0.58 m away, just under the 0.6. The spots behind do face the puppet, so only the puppet's own
  // facing can rule them out.
  const SCase acase[] = {
    {"in front", Vector3f(0, 4, -20), _fLptPi, FALSE, ulOff, TRUE},
    {"taken", Vector3f(0, 4, -20), _fLptPi, TRUE, ulOff, FALSE},
    {"too far", Vector3f(0, 4, -50), _fLptPi, FALSE, ulOff, FALSE},
    {"too near", Vector3f(0, 0.5f, -0.3f), _fLptPi, FALSE, ulOff, FALSE},
    {"turned away", Vector3f(0, 4, -20), 0.0f, FALSE, ulOff, FALSE},
    {"behind", Vector3f(0, 4, 20), 0.0f, FALSE, ulOff, FALSE},
    {"behind, facing not asked", Vector3f(0, 4, 20), 0.0f, FALSE, ulOn, TRUE},
  };
  Vector3f vBase(0, 0, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strCase);
    vBase.x += 200.0f;
    CLtLauncher *pen = NewLauncher(vBase);
    CHidingSpot *phs = AddSpot(HST_WALL, vBase + c.vSpot, c.fHeading);
    if (c.bReserved) phs->hs_penReservingPuppet = NewLauncher(vBase + Vector3f(3, 0, 0));
    CHidingSpot *phsChosen = nullptr;
    Vector3f vVelocity(0, 0, 0);
    // No foe is given, so the spots are judged by the puppet and the spots alone.
    EXPECT_EQ(FindHidingSpotForLaunch(pen, nullptr, 30.0f, 45.0f, 0.6f, c.ulFlags, phsChosen, vVelocity), c.bFound);
    EXPECT_EQ(phsChosen, c.bFound ? phs : nullptr);
    // A search that finds nothing must leave the velocity at zero.
    EXPECT_NEAR(Length(vVelocity), c.bFound ? 30.0f : 0.0f, 0.001f);
    phs->hs_penReservingPuppet = nullptr;
  }
}

TEST_F(LaunchPath, TheSearchPrefersSpotsTheFoeCannotSeeAndByItsModeNearOrAwayFromTheFoe) {
  // Running away: behind the puppet, far from the foe; else near the foe.
  struct SCase {
    const char *strState;
    BOOL bFrontHidden;
    INDEX iChosen;  // 0 the front spot, 1 the one behind
  };
  // The foe stands 10 m in front, so the front spot is about 10 m beyond it and the other about 30
  // m from it. The last case shows that being hidden from the foe outweighs being far from it.
  const SCase acase[] = {{"Default", FALSE, 0}, {"RunningAway", FALSE, 1}, {"RunningAway", TRUE, 0}};
  const ULONG ulOn = HSSF_DIRECTION_FILTERS | HSSF_NEED_SOLUTION;
  Vector3f vBase(0, 0, 0);
  for (const SCase &c : acase) {
    SCOPED_TRACE(testing::Message() << c.strState << (c.bFrontHidden ? ", the front one hidden" : ""));
    vBase.x += 200.0f;
    CLtLauncher *pen = NewLauncher(vBase);
    // The name of the brain's state is what changes the search from near the foe to away from it.
    pen->GetBrain()->en_idState = IDENT(c.strState);
    CLtFoe *penFoe = GiveLaunchFoe(pen, vBase + Vector3f(0, 0, -10), _fLptPi);
    CHidingSpot *aphs[2] = {AddSpot(HST_WALL, vBase + Vector3f(0, 4, -20), _fLptPi),
                            AddSpot(HST_WALL, vBase + Vector3f(0, 4, 20), 0.0f)};
    if (c.bFrontHidden) {
      // Between the foe's eyes and the place the puppet takes at the front spot.
      const Vector3f vEyes = penFoe->GetViewPlacement().v;
      const Vector3f vPlace = aphs[0]->GetPlacement(vBase + Vector3f(0, 0.7f, 0)).v;
      // Half way between the eyes and the place, the box cuts the foe's sight of the front spot
      // while the one behind stays in view.
      AddHull(nullptr, (vEyes + vPlace) * 0.5f);
    }
    CHidingSpot *phsChosen = nullptr;
    Vector3f vVelocity;
    EXPECT_TRUE(FindHidingSpotForLaunch(pen, penFoe, 30.0f, 45.0f, 0.6f, ulOn, phsChosen, vVelocity));
    EXPECT_EQ(phsChosen, aphs[c.iChosen]);
  }
}

TEST_F(LaunchPath, WithoutAWorldInfoTheSearchReportsTheGuardAndFindsNothing) {
  CLtLauncher *pen = NewLauncher(Vector3f(0, 0, 0));
  // This spot would be found with a world information present, as in the first case of the search
  // test above, so the failure comes from taking that away.
  AddSpot(HST_WALL, Vector3f(0, 4, -20), _fLptPi);
  wldSetWorldInfo(nullptr);
  // The guards are rearmed before the count is read, so a guard that reported earlier can do so
  // again and the call below adds exactly one.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CHidingSpot *phsChosen = nullptr;
  Vector3f vVelocity;
  EXPECT_FALSE(FindHidingSpotForLaunch(pen, nullptr, 30.0f, 45.0f, 0.6f, 7, phsChosen, vVelocity));
  EXPECT_EQ(phsChosen, nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The fixture's world information is put back before the test ends.
  wldSetWorldInfo(&baf_wi);
}
