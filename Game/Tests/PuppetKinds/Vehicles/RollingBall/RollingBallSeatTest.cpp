// The rolling ball's seat: turned towards the way the ball is asked to
// roll at no more than its rotation speed and never tilted, turned towards
// a coming rider, and handed the rotation and the look of the rider on it.
#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallWorld.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>
#include <string>

namespace {

// Factor from degrees to radians. The case tables are written in degrees while the engine's angles
// are in radians, so 90 * RBS_DEG is MTH_PI / 2.
constexpr FLOAT RBS_DEG = MTH_PI / 180.0f;

class RollingBallSeat : public RollingBallWorldFixture {
protected:
  CRollingBallPuppetEntity *rs_pen = nullptr;
  CBody *rs_pboSeat = nullptr;
  CPlayerBrainEntity *rs_pbr = nullptr;

  // The base has to run first, since it makes the model and the parameters that NewBallProperties
  // puts into the properties. The seat body is read only after NewBall has booted the ball. If it
  // is null, the fatal assertion keeps the test body from running.
  void SetUp(void) override {
    RollingBallWorldFixture::SetUp();
    rs_pen = NewBall(NewBallProperties(Vector3f(0, 1, 0)));
    rs_pboSeat = rs_pen->en_hboSeat.Get();
    ASSERT_NE(rs_pboSeat, nullptr);
  }
  // Only one test makes a brain. It is deleted here and not in that test, so it is also freed when
  // the test fails half way.
  void TearDown(void) override {
    if (rs_pbr != nullptr) obDeleteObject(rs_pbr);
    RollingBallWorldFixture::TearDown();
  }
  Vector3f SeatAngles(void) const { return mthQuaternionToAngles(rs_pboSeat->GetAbsolutePlacement().q); }
  // Replaces the rotation only; the position is read back and written again, so the seat stays
  // where it is on the ball.
  void SetSeatAngles(const Vector3f &vAngles) {
    rs_pboSeat->SetAbsolutePlacement(QuatVect(mthAnglesToQuaternion(vAngles), rs_pboSeat->GetAbsolutePlacement().v));
  }
  // A walker sitting on the seat of that name.
  CPuppetEntity *NewRider(const char *strSeat, const Vector3f &vAngles) {
    // Seats the rider by hand, without a boarding sequence. Both sides of the link are needed: the
    // rider names its ride and seat, and the ball lists the rider. The angles go to the rider's
    // mechanism, which is where its rotation is set for AlignSeatToRider.
    CPuppetEntity *penRider = NewWalker(NewWalkerProperties(Vector3f(0, 3, 0)));
    penRider->en_idSeat = IDENT(strSeat);
    penRider->en_henRide = Handle<CEntity>(rs_pen);
    penRider->en_pmch->SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), Vector3f(0, 3, 0)));
    rs_pen->en_eaRiders.Push() = Handle<CEntity>(penRider);
    return penRider;
  }
};

TEST_F(RollingBallSeat, TheSeatTurnsTowardsTheWayAtItsSpeedAlongTheShorterWayAndStaysUpright) {
  // 360 degrees a second over one tick. The cases need a step between 10 and 20 degrees: "nearly
  // there" has 10 degrees left and must arrive in one tick, while "over the back" has 20 left and
  // must only get past 180, where the heading wraps to 170 + fStep - 360.
  const FLOAT fStep = PWF_TICK * 360.0f;  // degrees a tick
  const struct {
    const char *strCase;
    Vector3f vDriveSteer;
    FLOAT fLookDegrees;
    Vector3f vSeatAngles;    // degrees, before the step
    FLOAT fHeadingDegrees;   // after the step
    FLOAT fDesiredDegrees;
  } aCases[] = {
    {"a right turn starts", Vector3f(1, 0, 0), 0, Vector3f(0, 0, 0), -fStep, -90},
    {"nearly there", Vector3f(1, 0, 0), 0, Vector3f(-80, 0, 0), -90, -90},
    {"over the back", Vector3f(0, 0, -1), -170, Vector3f(170, 0, 0), 170 + fStep - 360, -170},
    {"tilted", Vector3f(0, 0, -1), 30, Vector3f(30, 40, -25), 30, 30},
    // Without a wish the seat keeps turning to the last heading wanted.
    {"no wish", Vector3f(0, 0, 0), 0, Vector3f(0, 20, 0), fStep, 30},
  };
  // The rows share one ball and depend on their order: "no wish" expects 30 because "tilted"
  // before it asked for that heading. The drive is relative to the look, so (0, 0, -1) means
  // straight along it and (1, 0, 0) is 90 degrees to its right, heading -90.
  for (const auto &c : aCases) {
    SetSeatAngles(c.vSeatAngles * RBS_DEG);
    rs_pen->SetDriveSteerRatioAndLookDir(c.vDriveSteer, Vector3f(c.fLookDegrees * RBS_DEG, 0, 0));
    Ticks(1);
    const Vector3f vAngles = SeatAngles();
    EXPECT_NEAR(vAngles.x, c.fHeadingDegrees * RBS_DEG, 1e-3f) << c.strCase;
    EXPECT_NEAR(vAngles.y, 0.0f, 1e-5f) << c.strCase;
    EXPECT_NEAR(vAngles.z, 0.0f, 1e-5f) << c.strCase;
    // The wanted heading is stored in full at once, while the seat follows by one step a tick: in
    // the first row it is -90 already when the seat stands at -fStep.
    EXPECT_NEAR(rs_pen->en_fDesiredSeatHeadingEul, c.fDesiredDegrees * RBS_DEG, 1e-4f) << c.strCase;
  }
}

TEST_F(RollingBallSeat, UnderADesiredTempoTheSeatFacesTheTempoAndStraightUpFacesNorth) {
  const struct {
    Vector3f vTempo;
    FLOAT fDesiredDegrees;
  } aCases[] = {
    {Vector3f(-0.5f, 0, 0), 90},
    {Vector3f(0, 0, 0.25f), 180},
    {Vector3f(0, 1, 0), 0},
    {Vector3f(0, 0.000001f, 0), 0},  // too short to count: kept
  };
  for (const auto &c : aCases) {
    // The last row relies on the one before it, which leaves the wanted heading at 0 for the tiny
    // tempo to keep.
    rs_pen->SetDesiredTempoAndLookDir(c.vTempo, Vector3f(0, 0, 0));
    Ticks(1);
    // The absolute value is compared because 180 and -180 degrees are the same heading and either
    // may come out.
    EXPECT_NEAR(std::fabs(rs_pen->en_fDesiredSeatHeadingEul), c.fDesiredDegrees * RBS_DEG, 1e-4f) << c.vTempo.x;
  }
}

TEST_F(RollingBallSeat, TheSeatTurnsFromAComingRiderAndStaysSo) {
  const struct {
    const char *strCase;
    Vector3f vFrom;
    FLOAT fHeadingDegrees;
  } aCases[] = {
    {"from behind", Vector3f(0, 2, 5), 0},
    {"from the right", Vector3f(5, -1, 0), 90},
    {"from the front left", Vector3f(-3, 0, -3), -135},
    {"from above", Vector3f(0, 4, 0), 0},
  };
  for (const auto &c : aCases) {
    // Starts turned and tilted, so a heading of 0 in "from above" shows that the call set it and
    // did not merely leave it.
    SetSeatAngles(Vector3f(1, 0.5f, 0));
    const Vector3f vSeat = rs_pboSeat->GetAbsolutePlacement().v;
    // The seat ends up with its back to the rider, at once and without a tick. A rider at +X gives
    // heading 90, which faces -X. Height plays no part in the heading.
    rs_pen->TurnSeatTowards(QuatVect(Quaternion::Identity(), vSeat + c.vFrom));
    EXPECT_NEAR(SeatAngles().x, c.fHeadingDegrees * RBS_DEG, 1e-4f) << c.strCase;
    EXPECT_NEAR(SeatAngles().y, 0.0f, 1e-5f) << c.strCase;
    EXPECT_LT(Length(rs_pboSeat->GetAbsolutePlacement().v - vSeat), 1e-5f) << c.strCase;
    // A seat without a wish keeps turning to the last wanted heading, so this tick would swing it
    // away again if TurnSeatTowards had moved only the body and not the wanted heading.
    rs_pen->StopMoving();
    Ticks(1);
    EXPECT_NEAR(SeatAngles().x, c.fHeadingDegrees * RBS_DEG, 1e-4f) << c.strCase;
  }
}

TEST_F(RollingBallSeat, TheSeatAndTheLookTakeTheRidersRotation) {
  const Vector3f vRider(0.8f, 0.2f, 0.1f);
  NewRider("Driver", vRider);
  const Vector3f vSeat = rs_pboSeat->GetAbsolutePlacement().v;
  const Vector3f vLookBefore = rs_pen->en_vDesiredLookDirEul;
  rs_pen->AlignSeatToRider(IDENT("Passenger"));  // nobody sits there
  EXPECT_EQ(rs_pen->en_vDesiredLookDirEul, vLookBefore);
  // Unlike turning, aligning copies the whole rotation, tilt included, hence three different
  // angles in vRider. The wanted heading follows its x, so the next tick has no reason to turn the
  // seat.
  rs_pen->AlignSeatToRider(IDENT("Driver"));
  EXPECT_LT(Length(SeatAngles() - vRider), 1e-4f);
  EXPECT_LT(Length(rs_pboSeat->GetAbsolutePlacement().v - vSeat), 1e-5f);
  EXPECT_NEAR(rs_pen->en_fDesiredSeatHeadingEul, vRider.x, 1e-4f);
  EXPECT_LT(Length(rs_pen->en_vDesiredLookDirEul - vRider), 1e-4f);
}

TEST_F(RollingBallSeat, TheLookComesFromThePlayerOperatingTheRider) {
  CPuppetEntity *penRider = NewRider("Driver", Vector3f(0, 0, 0));
  rs_pen->en_vDesiredLookDirEul = Vector3f(0.1f, 0, 0);
  rs_pen->TakeLookFromRider(IDENT("Driver"));  // no operator yet
  EXPECT_EQ(rs_pen->en_vDesiredLookDirEul, Vector3f(0.1f, 0, 0));
  // Kept in the fixture's member so that TearDown deletes it.
  rs_pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  rs_pbr->en_vOperatorLookDirEul = Vector3f(1.5f, -0.25f, 0);
  penRider->en_henOperator = Handle<CEntity>(rs_pbr);
  rs_pen->TakeLookFromRider(IDENT("Passenger"));
  EXPECT_EQ(rs_pen->en_vDesiredLookDirEul, Vector3f(0.1f, 0, 0));
  rs_pen->TakeLookFromRider(IDENT("Driver"));
  EXPECT_EQ(rs_pen->en_vDesiredLookDirEul, Vector3f(1.5f, -0.25f, 0));
}

TEST_F(RollingBallSeat, WithoutASeatTheSeatOperationsDoNothing) {
  // rs_pboSeat was read from the mechanism in use before this switch, so nothing below may go
  // through SeatAngles.
  ASSERT_TRUE(rs_pen->SetCurrentMechanism(IDENT("NoSeat"), rs_pen->GetCollisionCategoryName(), 0));
  NewRider("Driver", Vector3f(0.8f, 0, 0));
  rs_pen->en_vDesiredLookDirEul = Vector3f(0.1f, 0, 0);
  rs_pen->AlignSeatToRider(IDENT("Driver"));
  rs_pen->TurnSeatTowards(QuatVect(Quaternion::Identity(), Vector3f(5, 0, 0)));
  rs_pen->SetDriveSteerRatioAndLookDir(Vector3f(1, 0, 0), Vector3f(0, 0, 0));
  Ticks(1);
  // The zero look comes from the drive call, which still stores its look without a seat. The
  // wanted heading stays 0, though the same drive gives -90 with a seat and the rider stands at
  // 0.8.
  EXPECT_EQ(rs_pen->en_vDesiredLookDirEul, Vector3f(0, 0, 0));
  EXPECT_EQ(rs_pen->en_fDesiredSeatHeadingEul, 0.0f);
}

}  // namespace
