// A legged rider as scripts and its seat see it: entering through the
// brain, the head on a seat that forbids turning it, falling out, the
// camera while climbing, and the rule that interpolates its rotations.
#include "Game/Tests/PuppetKinds/Legged/Rides/LeggedRidesWorld.h"
#include "Game/PuppetKinds/Legged/Rides/LeggedRideSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Game/Puppet/PuppetSpineData.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Game/Project/Running/ProjectGame.h"
#include <gtest/gtest.h>

namespace {

using LeggedRider = LeggedRidesFixture;

// The rotation about y by the angle.
Quaternion AboutY(FLOAT fAngle) { return Quaternion(0, std::sin(fAngle / 2), 0, std::cos(fAngle / 2)); }

}  // namespace

// Each case gets a fresh rider, so an entry that one case starts cannot carry over into the next.
// An accepted request leaves the rider in RS_APPROACHING with ride and seat recorded; a refused
// one must leave the ride handle empty and the state at RS_NOT_RIDING.
TEST_F(LeggedRider, EnteringARideAsksTheBrainForTheSeatOrItsFirstOne) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *penDead = NewRide(Vector3f(0, 0, 6));
  // Only the alive flag is cleared and OnDeath() is not called, so the dead ride is still an
  // entity in the world that the handle can reach.
  penDead->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  Steps(1);
  {
    CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
    CLogLines ll;
    pen->EnterIntoRide(Handle<CPuppetEntity>(), IDENT("Driver"), 0, FALSE, FALSE);
    EXPECT_TRUE(ll.Has("Ride provided to meta macro EnterRide() is NULL\n"));
    EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  }
  const struct {
    const char *strCase;
    CPuppetEntity *penRide;
    const char *strSeat;
    const char *strTaken;  // nullptr: nothing happens
  } aCases[] = {
    {"named seat", penRide, "Stiff", "Stiff"},
    {"empty seat name", penRide, "", "Driver"},
    {"unknown seat", penRide, "Roof", nullptr},
    {"dead ride", penDead, "Driver", nullptr},
  };
  // "Driver" is expected for the empty name because SetUp() pushes it first; reordering the seats
  // there changes this case. An unknown name must not fall back the same way: "Roof" is refused.
  for (const auto &c : aCases) {
    CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
    ASSERT_NE(pen->GetBrain(), nullptr);
    pen->EnterIntoRide(c.penRide, IDENT(c.strSeat), 0, FALSE, TRUE);
    if (c.strTaken == nullptr) {
      EXPECT_EQ(pen->en_henRide.Get(), nullptr) << c.strCase;
      EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING) << c.strCase;
      continue;
    }
    EXPECT_EQ(pen->en_henRide.Get(), c.penRide) << c.strCase;
    EXPECT_EQ(pen->en_idSeat, IDENT(c.strTaken)) << c.strCase;
    EXPECT_EQ(pen->en_rsRidingState, RS_APPROACHING) << c.strCase;
  }
}

// "Bench" is the control case: the same look request must move the spine there, or the zero
// expected on "Stiff" would prove nothing.
TEST_F(LeggedRider, OnASeatThatForbidsTurningTheHeadTheSpineNeverTurns) {
  CLrtRide *penRide = NewRide();
  const struct {
    const char *strSeat;
    BOOL bTurns;
  } aCases[] = {{"Bench", TRUE}, {"Stiff", FALSE}};
  for (const auto &c : aCases) {
    CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
    Steps(2);
    EnterSeat(pen, penRide, c.strSeat);
    ASSERT_EQ(pen->en_rsRidingState, RS_RIDING) << c.strSeat;
    ASSERT_NE(pen->en_psaSpineAdjuster, nullptr);
    // Keeps the largest turn of either sign on either axis over all the steps, so a brief turn
    // that swings back still counts.
    FLOAT fMost = 0.0f;
    // The request is 2.0 rad (about 115 degrees) to the side and 1.0 rad (about 57 degrees) up.
    // SetUp() allows 60 and 30 degrees, so both axes have to be clamped.
    for (INDEX i = 0; i < 30; i++) {
      // Looking off to the side and up, more than the limits allow.
      pen->SetDesiredLookDirEul(pen->en_vFrontEul + Vector3f(2.0f, 1.0f, 0.0f));
      Steps(1);
      const Vector3f v = pen->en_psaSpineAdjuster->sa_vAdjustAngle;
      fMost = std::max(fMost, std::max(std::fabs(v.x), std::fabs(v.y)));
      // The limits are set in degrees but the adjuster's angles are radians: 60 degrees is about
      // 1.047 and 30 degrees about 0.524.
      EXPECT_LE(std::fabs(v.x), 60.0f * MTH_PI / 180.0f + 1e-4f);
      EXPECT_LE(std::fabs(v.y), 30.0f * MTH_PI / 180.0f + 1e-4f);
    }
    if (c.bTurns) {
      EXPECT_GT(fMost, 0.1f) << c.strSeat;
    } else {
      // Exact equality is meant: the angles have to stay at zero on every step, not merely small.
      EXPECT_EQ(fMost, 0.0f) << c.strSeat;
    }
    // Both cases use the same ride, so this rider leaves it before the next one climbs on.
    pen->FallOutFromTheRide();
  }
}

// All checks come straight after the call with no step between, so gravity has not yet changed the
// launch speed.
TEST_F(LeggedRider, FallingOutLeavesTheRideFallingAtTenMetresASecondAlongItsUpAxis) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  EnterSeat(pen, penRide, "Bench");
  Steps(2);
  ASSERT_EQ(pen->en_rsRidingState, RS_RIDING);
  pen->FallOutFromTheRide();
  EXPECT_EQ(pen->en_ppPuppetPose, PP_FALL);
  EXPECT_EQ(pen->en_henRide.Get(), nullptr);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  ASSERT_NE(pen->en_pbo, nullptr);
  // The axis is read from the rider's own placement after the fall. For an upright rider it is (0,
  // 1, 0), which makes the expected velocity (0, 10, 0).
  const Vector3f vUp = pen->GetPlacement().q.Rotate(Vector3f(0, 1, 0));
  const Vector3f v = pen->en_pbo->GetLinearVelocity();
  EXPECT_NEAR(v.x, vUp.x * 10.0f, 1e-3f);
  EXPECT_NEAR(v.y, vUp.y * 10.0f, 1e-3f);
  EXPECT_NEAR(v.z, vUp.z * 10.0f, 1e-3f);
}

// No step follows OnDeath(), so the rider has to be off the ride by the time that call returns.
TEST_F(LeggedRider, ARiderThatDiesOnItsRideGetsOffIt) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  EnterSeat(pen, penRide, "Bench");
  Steps(2);
  ASSERT_EQ(pen->en_rsRidingState, RS_RIDING);
  pen->OnDeath();
  EXPECT_EQ(pen->en_henRide.Get(), nullptr);
  EXPECT_EQ(pen->en_rsRidingState, RS_NOT_RIDING);
  EXPECT_EQ(pen->en_iWayToSeat, -1);
  // A rider without a mechanism passes as having no parent. If it has one, its link to a parent
  // mechanism must be gone, or the body would stay attached after the ride handle is cleared.
  EXPECT_EQ(pen->GetMechanism() != nullptr ? pen->GetMechanism()->mch_hmchParentMechanism.Get() : nullptr, nullptr);
}

// The climb is started directly, without the brain, and the clock is then faked through the
// animation's start time, so each ratio is tested exactly.
TEST_F(LeggedRider, TheClimbingCameraMovesFromTheViewToTheRideCameraAndBeyond) {
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  Steps(2);
  pen->StartEnteringRide(penRide, IDENT("Driver"), 0);
  pen->PlayEnteringIntoRideSequence(penRide, penRide, IDENT("Driver"), 0);
  Steps(1);
  const Vector3f vFrom = pen->en_qvStartEnteringIntoRideLook.v;
  const Vector3f vTo = penRide->GetRideCameraPos(0, 0, 0);
  const struct {
    FLOAT fSince;
    FLOAT fRatio;
  } aCases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.5f}};
  for (const auto &c : aCases) {
    // Moving the start back stands in for waiting. "ClimbIn" lasts 1 s, so a start 0.25 s ago
    // gives the ratio 0.25.
    pen->en_tmRiderAnimStart = prjGetCurrentTime() - simSecondsToTime(c.fSince);
    const Vector3f v = pen->GetEnterRideCameraPlacement().v;
    // The ratio is not clamped: at 1.5 s the camera is expected half the distance past the ride
    // camera.
    const Vector3f vExpected = vFrom + (vTo - vFrom) * c.fRatio;
    EXPECT_LT(Length(v - vExpected), 1e-3f) << c.fSince;
  }
  // Without a rider animation the camera stays at its start.
  pen->en_fRiderAnimLength = 0.0f;
  // The start time still lies 1.5 s back from the last case, so only the zero length can hold the
  // camera at its start.
  EXPECT_LT(Length(pen->GetEnterRideCameraPlacement().v - vFrom), 1e-4f);
  // Out: towards the rider's eye at the approach point.
  pen->en_fRiderAnimLength = 1.0f;
  // The exit is set up by hand instead of played. With a length of 1 s and a start 1 s ago the
  // ratio is 1, so the camera must have reached its end point.
  pen->en_rrsRideAndRiderSequence = RRS_EXITING;
  pen->en_qvStartExitingFromRideLook = QuatVect(Quaternion::Identity(), vTo);
  pen->en_tmRiderAnimStart = prjGetCurrentTime() - simSecondsToTime(1.0f);
  const QuatVect qvApproach = penRide->GetWayToSeatPlacement(IDENT("Driver"), 0);
  // The centre placement is used as an offset local to the puppet, so carrying it through the
  // approach placement gives the eye where the rider will stand.
  const Vector3f vEye = qvApproach.TransformPoint(pen->GetCentrePlacement().v);
  EXPECT_LT(Length(pen->GetExitRideCameraPlacement().v - vEye), 1e-3f);
}

TEST(LeggedRideInterpolation, RotationsGoTheShortWayLinearlyWhenCloseAndAlongTheArcOtherwise) {
  const struct {
    const char *strCase;
    Quaternion q0, q1;
    FLOAT t;
    Quaternion qExpected;
  } aCases[] = {
    {"start", AboutY(0.0f), AboutY(1.0f), 0.0f, AboutY(0.0f)},
    {"end", AboutY(0.0f), AboutY(1.0f), 1.0f, AboutY(1.0f)},
    {"arc halfway", AboutY(0.0f), AboutY(1.2f), 0.5f, AboutY(0.6f)},
    // The same rotation written negated: the short way, not round.
    {"negated end", AboutY(0.0f), -AboutY(1.2f), 0.5f, AboutY(0.6f)},
    // Dot product 0.99 or more: plain linear, not of unit length.
    {"close", AboutY(0.0f), AboutY(0.2f), 0.5f,
     Quaternion(0, std::sin(0.1f) / 2, 0, (1.0f + std::cos(0.1f)) / 2)},
  };
  for (const auto &c : aCases) {
    const Quaternion q = lrdInterpolate(c.q0, c.q1, c.t);
    // Components are compared directly although q and -q are the same rotation, so the result must
    // also keep the sign of the first rotation.
    EXPECT_NEAR(q.x, c.qExpected.x, 1e-5f) << c.strCase;
    EXPECT_NEAR(q.y, c.qExpected.y, 1e-5f) << c.strCase;
    EXPECT_NEAR(q.z, c.qExpected.z, 1e-5f) << c.strCase;
    EXPECT_NEAR(q.w, c.qExpected.w, 1e-5f) << c.strCase;
  }
  // A zero quaternion has no length to divide by; the result must have the w of the identity
  // instead of NaN.
  const Quaternion qZero = lrdNormalized(Quaternion(0, 0, 0, 0));
  EXPECT_EQ(qZero.w, 1.0f);
}

TEST_F(LeggedRider, TheSpineAdjusterHoldsTheLeggedSpineDataBonesAndNoneForOtherParameters) {
  Ptr<CPuppetSpineData> ppsd(new (mdTypeOf<CPuppetSpineData>()) CPuppetSpineData);
  CPuppetSpineBone &psb = ppsd->psd_apsbBones.Push();
  psb.psb_idName = IDENT("Spine");
  psb.psb_fBendRatio = 0.5f;
  // This has to precede NewRiderBeside(), because the new rider's adjuster is expected to hold the
  // bone already.
  lww_plpp->lpp_lpbBody.lpbp_psdPuppetSpineData = ppsd;
  CLrtRide *penRide = NewRide();
  CGenericLeggedPuppetEntity *pen = NewRiderBeside(penRide);
  ASSERT_NE(pen->en_psaSpineAdjuster, nullptr);
  ASSERT_EQ(pen->en_psaSpineAdjuster->sa_abarBones.Count(), 1);
  // The bend ratio becomes a uniform scale: 0.5 gives a matrix with 0.5 on the diagonal.
  EXPECT_EQ(pen->en_psaSpineAdjuster->sa_abarBones[0].bar_mTransform, Matrix33f::Identity() * 0.5f);
  const struct {
    const char *strCase;
    Ptr<CPuppetParams> ppp;
    INDEX ctBones;
  } aCases[] = {
    {"legged parameters", Ptr<CPuppetParams>(lww_plpp.Get()), 1},
    {"other parameters", Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams), 0},
    {"no parameters", Ptr<CPuppetParams>(), 0},
  };
  // Holds the rider's own parameters while the cases swap others in, so they can be put back
  // afterwards.
  const Ptr<CPuppetParams> pppOwn = pen->en_pppPuppetParams;
  for (const auto &c : aCases) {
    pen->en_pppPuppetParams = c.ppp;
    // An adjuster is expected even without usable parameters; it then simply has no bones. The
    // call does not replace the rider's own adjuster, so the test deletes each one it gets.
    CSpineAdjuster *psa = pen->CreateSpineAdjuster();
    ASSERT_NE(psa, nullptr) << c.strCase;
    EXPECT_EQ(psa->sa_abarBones.Count(), c.ctBones) << c.strCase;
    memDeleteTypedObject(psa, psa->mdGetDataType());
  }
  pen->en_pppPuppetParams = pppOwn;
  lww_plpp->lpp_lpbBody.lpbp_psdPuppetSpineData = nullptr;
}
