// Launchers: the cone launcher's spread and repeatability, the markers
// launcher's ballistic lob onto its markers, and how the markers list
// shares spawnees out by weight.

#include "Game/Tests/LevelLogic/Spawning/DeliveryTestSupport.h"
#include "Game/LevelLogic/Spawning/Launchers.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Base/Tests/LogLines.h"
#include <limits>
#include <numbers>

namespace {

constexpr FLOAT LT_DEGREE = std::numbers::pi_v<FLOAT> / 180.0f;

class Launcher : public DeliveryFixture {};

// The lob of a level target d metres away at 45 degrees under 30 m/s2.
FLOAT LtLevelSpeedAt45(FLOAT fDistance) { return std::sqrt(30.0f * fDistance); }

}  // namespace

TEST_F(Launcher, TheConeWithItsDefaultsThrowsWithinItsAnglesAndSpeedsAroundTheOriginsHeading) {
  CRelativeRandomConeLauncher rcl;
  const FLOAT fOriginHeading = 0.7f;
  const QuatVect qvOrigin(mthAnglesToQuaternion(Vector3f(fOriginHeading, 0.0f, 0.0f)), Vector3f(4, 1, -2));
  FLOAT fMinHeading = 1e9f, fMaxHeading = -1e9f;
  for (FLOAT fRndBase : {0.0f, 0.37f, 0.999f}) {
    for (INDEX i = 0; i < 1024; i++) {
      const Vector3f v = rcl.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 0.3f, fRndBase, i, 5);
      const FLOAT fSpeed = Length(v);
      EXPECT_GE(fSpeed, 30.0f - 1e-3f);
      EXPECT_LE(fSpeed, 45.0f + 1e-3f);
      const Vector3f vAngles = mthDirectionToAngles(v / fSpeed);
      const FLOAT fHeading = mthWrapAngle(vAngles.x - fOriginHeading);
      fMinHeading = std::min(fMinHeading, fHeading);
      fMaxHeading = std::max(fMaxHeading, fHeading);
      EXPECT_GE(vAngles.y, 45.0f * LT_DEGREE - 1e-4f);
      EXPECT_LE(vAngles.y, 60.0f * LT_DEGREE + 1e-4f);
    }
  }
  EXPECT_GE(fMinHeading, -15.0f * LT_DEGREE - 1e-4f);
  EXPECT_LE(fMaxHeading, 15.0f * LT_DEGREE + 1e-4f);
  // The spread uses the cone on both sides.
  EXPECT_LT(fMinHeading, -10.0f * LT_DEGREE);
  EXPECT_GT(fMaxHeading, 10.0f * LT_DEGREE);
}

TEST_F(Launcher, TheSameRandomBaseAndSpawnIndexGiveTheSameVelocity) {
  CRelativeRandomConeLauncher rclA, rclB;
  const QuatVect qvOrigin(mthAnglesToQuaternion(Vector3f(-1.2f, 0.1f, 0.0f)), Vector3f(0, 0, 0));
  for (INDEX i = 0; i < 8; i++) {
    EXPECT_EQ(rclA.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 0.0f, 0.25f, i, 8),
              rclB.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 1.0f, 0.25f, i, 100));
  }
  // Index and random base both choose the table entry: base 1/1023 is the
  // next entry, the same as the next index.
  EXPECT_EQ(rclA.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 0.0f, 1.0f / 1023.0f + 1e-6f, 3, 8),
            rclA.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 0.0f, 0.0f, 4, 8));
  EXPECT_NE(rclA.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 0.0f, 0.25f, 0, 8),
            rclA.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 0.0f, 0.25f, 1, 8));
}

TEST_F(Launcher, ReadValuesThatAreNotFiniteTakeTheDefaults) {
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CRelativeRandomConeLauncher rcl;
  rcl.rcl_fMinPitch = fNaN;
  rcl.rcl_fMaxPitch = fInf;
  rcl.rcl_fAngleH = -fInf;
  rcl.rcl_fMinVelocity = fNaN;
  rcl.rcl_fMaxVelocity = 50.0f;
  rcl.mdPostRead();
  EXPECT_EQ(rcl.rcl_fMinPitch, 45.0f);
  EXPECT_EQ(rcl.rcl_fMaxPitch, 60.0f);
  EXPECT_EQ(rcl.rcl_fAngleH, 30.0f);
  EXPECT_EQ(rcl.rcl_fMinVelocity, 30.0f);
  EXPECT_EQ(rcl.rcl_fMaxVelocity, 50.0f);
  CMarkersLauncher ml;
  ml.ml_fLaunchPower = fNaN;
  ml.mdPostRead();
  EXPECT_EQ(ml.ml_fLaunchPower, 1.0f);
  // Each member is reported once, naming its class.
  EXPECT_EQ(ll.Lines().size(), 5u);
  EXPECT_TRUE(ll.HasSubstring("ml_fLaunchPower"));
  gmForgetValueRepairReports();
}

TEST_F(Launcher, TheMarkersLauncherLobsOntoItsMarkerAndItsLaunchPowerScalesTheVelocity) {
  CMarkersLauncher ml;
  AddMarker(ml.ml_wfmWeightedFormationMarkers, PlaceMarker(Vector3f(0, 0, -20)), 1);
  const QuatVect qvOrigin(Quaternion::Identity(), Vector3f(0, 0, 0));
  const FLOAT fPitch = 45.0f * LT_DEGREE;
  const Vector3f vFull = ml.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, fPitch, 0.5f, 0, 1);
  const FLOAT fSpeed = LtLevelSpeedAt45(20.0f);
  DfExpectNear(vFull, Vector3f(0, fSpeed * std::sin(fPitch), -fSpeed * std::cos(fPitch)), 1e-3f);

  ml.ml_fLaunchPower = 0.5f;
  DfExpectNear(ml.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, fPitch, 0.5f, 0, 1), vFull * 0.5f, 1e-4f);
}

TEST_F(Launcher, TheMarkersLauncherGivesNoVelocityForATargetThePitchCannotReach) {
  CMarkersLauncher ml;
  // 30 m up and 20 m away: steeper than 45 degrees.
  AddMarker(ml.ml_wfmWeightedFormationMarkers, PlaceMarker(Vector3f(0, 30, -20)), 1);
  const QuatVect qvOrigin(Quaternion::Identity(), Vector3f(0, 0, 0));
  EXPECT_EQ(ml.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 45.0f * LT_DEGREE, 0.5f, 0, 1), Vector3f(0, 0, 0));
  // At 70 degrees the same target is reachable.
  EXPECT_GT(Length(ml.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 70.0f * LT_DEGREE, 0.5f, 0, 1)), 1.0f);
  // Without markers there is no target but the origin itself.
  CMarkersLauncher mlEmpty;
  EXPECT_EQ(mlEmpty.GetLaunchVelocity(Handle<CEntity>(), qvOrigin, 45.0f * LT_DEGREE, 0.5f, 0, 1), Vector3f(0, 0, 0));
}

TEST_F(Launcher, ThePitchCurveGivesDegreesOverTheDistanceToTheTarget) {
  CMarkersLauncher ml;
  AddMarker(ml.ml_wfmWeightedFormationMarkers, PlaceMarker(Vector3f(30, 0, 0)), 1);
  // 20 degrees at 10 m rising to 60 degrees at 50 m: 40 degrees at 30 m.
  const Vector2f avPoints[] = {Vector2f(10.0f, 20.0f), Vector2f(50.0f, 60.0f)};
  ml.ml_pgrSpawnSourceLaunchPitchOverDistance = new (mdTypeOf<CLinearGraph>()) CLinearGraph(avPoints, 2);
  const Vector3f v = ml.GetLaunchVelocity(Handle<CEntity>(), QuatVect::Identity(), 0.1f, 0.0f, 0, 1);
  ASSERT_GT(Length(v), 0.0f);
  const Vector3f vAngles = mthDirectionToAngles(v / Length(v));
  EXPECT_NEAR(vAngles.y, 40.0f * LT_DEGREE, 1e-4f);
  EXPECT_NEAR(mthWrapAngle(vAngles.x), -90.0f * LT_DEGREE, 1e-4f);  // towards +x
}

TEST_F(Launcher, TheMarkersListPicksByWeightSkippingGoneMarkersAndNegativeWeights) {
  CWeightedFormationMarkers wfm;
  AddMarker(wfm, PlaceMarker(Vector3f(1, 0, 0)), 2);
  AddMarker(wfm, PlaceMarker(Vector3f(2, 0, 0)), -4);  // counts as 0
  AddMarker(wfm, PlaceMarker(Vector3f(3, 0, 0)), 1);
  wfm.ResolveMarkerLinks();
  EXPECT_EQ(wfm.GetTotalWeight(), 3);
  // n = min(6, 3): values 0 and 1 take the first marker, 2 the third.
  const INDEX aiExpected[] = {0, 0, 2, 0, 0, 2};
  for (INDEX i = 0; i < 6; i++) EXPECT_EQ(wfm.PickMarker(0.3f, i, 6), aiExpected[i]) << i;
  // A count of 2 cycles over the first marker's values only; below 1 is 1.
  EXPECT_EQ(wfm.PickMarker(0.3f, 1, 2), 0);
  EXPECT_EQ(wfm.PickMarker(0.3f, 5, 0), 0);
  EXPECT_EQ(wfm.PickMarker(0.3f, -1, 3), 2);

  // With random order the value goes through the permutation of the seed.
  wfm.wfm_bRndOrder = TRUE;
  for (FLOAT fSeed : {0.1f, 0.6f, 0.9f}) {
    for (INDEX i = 0; i < 3; i++) {
      EXPECT_EQ(wfm.PickMarker(fSeed, i, 3), mthRandomPermutationIndex(fSeed, i, 3) < 2 ? 0 : 2);
    }
  }
  wfm.wfm_bRndOrder = FALSE;

  DfExpectNear(wfm.GetMarkerPlacement(2).v, Vector3f(3, 0, 0));
  // A marker whose entity is gone neither weighs nor places.
  wfm.wfm_awfmWeightedFormMarkers[0].wfm_hepFormationMarker.Get()->DeleteEntity();
  EXPECT_EQ(wfm.GetTotalWeight(), 1);
  EXPECT_EQ(wfm.PickMarker(0.3f, 0, 6), 2);
  EXPECT_EQ(wfm.GetMarkerPlacement(0), QuatVect::Identity());
  EXPECT_EQ(wfm.GetMarkerPlacement(7), QuatVect::Identity());
  wfm.wfm_awfmWeightedFormMarkers[2].wfm_hepFormationMarker.Get()->DeleteEntity();
  EXPECT_EQ(wfm.PickMarker(0.3f, 0, 6), -1);
}

TEST_F(Launcher, HugeCountsAndWeightsPickWithoutAHugeTable) {
  CWeightedFormationMarkers wfm;
  AddMarker(wfm, PlaceMarker(Vector3f(1, 0, 0)), 0x7FFFFFFF);
  AddMarker(wfm, PlaceMarker(Vector3f(2, 0, 0)), 0x7FFFFFFF);
  wfm.ResolveMarkerLinks();
  wfm.wfm_bRndOrder = TRUE;
  EXPECT_EQ(wfm.GetTotalWeight(), 0x7FFFFFFF);
  const INDEX iPicked = wfm.PickMarker(0.5f, 0x7FFFFFF0, 0x7FFFFFFF);
  EXPECT_EQ(iPicked, 0);
}
