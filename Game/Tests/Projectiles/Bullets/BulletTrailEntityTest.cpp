// Bullet trails: the renderable a trail entity shows, how long each style
// lives by the bullet parameters, and the values of saved trails that
// cannot be drawn.

#include "Game/Tests/Projectiles/Bullets/BulletEntitySupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {
constexpr FLOAT BTT_TEST_NAN = std::numeric_limits<FLOAT>::quiet_NaN();
}  // namespace

class BulletTrailEntities : public BulletEntityFixture {};

// The last part of LifeTimesWithoutAValueCountAsNone builds on these figures: with no parameters
// source a moving trail takes the velocity of 30 from here, so a distance of 15 lives 15 / 30 =
// 0.5 s.
TEST(BulletTrailRecordDefaults, MovingAndElectricityTrailsTakeTheirDefaults) {
  const CMovingBulletTrail mbt;
  EXPECT_FLOAT_EQ(mbt.mbt_fTrailLength, 10.0f);
  EXPECT_FLOAT_EQ(mbt.mbt_fTrailVelocity, 30.0f);
  EXPECT_FLOAT_EQ(mbt.mbt_fTrailWidth, 0.1f);
  const CElectricityBulletTrail ebt;
  EXPECT_FLOAT_EQ(ebt.ebt_fLifeTime, 0.1f);
  EXPECT_FLOAT_EQ(ebt.ebt_fWidth, 1.0f);
  EXPECT_FLOAT_EQ(ebt.ebt_fLength, 8.0f);
  EXPECT_FLOAT_EQ(CStaticBulletTrail().sbt_fLifeTime, 1.0f);
}

// Trail places the entity at (1, 2, 3), and its renderable has to report the same absolute place.
// The last check compares the pending call with the thunk of ScriptDelete, which shows that a new
// trail has already arranged its own end.
TEST_F(BulletTrailEntities, ATrailShowsItsRenderableWhereItWasShot) {
  CBetTarget *penShooter = NewTarget();
  CBulletTrailEntity *pen = Trail(BTT_MOVING, 40.0f, penShooter);
  ASSERT_NE(pen, nullptr);
  CBulletTrailRenderable *pbtr = pen->en_hreBulletTrail.Get();
  ASSERT_NE(pbtr, nullptr);
  EXPECT_EQ(pbtr->btr_bttBulletTrailType, BTT_MOVING);
  EXPECT_FLOAT_EQ(pbtr->btr_fTargetDistance, 40.0f);
  EXPECT_EQ(pbtr->btr_penShooter, penShooter);
  EXPECT_EQ(pbtr->btr_tmStartTime, Now());
  EXPECT_EQ(pbtr->GetOwner(), pen);
  EXPECT_NE(pbtr->as_ulFlags & 0x400UL, 0u);
  EXPECT_EQ(pbtr->re_mlMirrorLevel, ML_EFFECTS);
  EXPECT_EQ(pbtr->GetAbsolutePlacement().v, Vector3f(1, 2, 3));
  EXPECT_EQ(PendingCall(pen, pen->mdGetDataType()), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

TEST_F(BulletTrailEntities, EachStyleLivesItsLifeTimeAndTakesItsRenderableAlong) {
  // A moving trail lives distance / velocity, here 40 / 200 = 0.2 s. A velocity of zero gives no
  // quotient to use, and the life is 1 s instead. Static trails ignore the velocity.
  struct SCase { EBulletTrailType btt; FLOAT fVelocity, fLife; } acase[] = {
    {BTT_MOVING, 200.0f, 0.2f}, {BTT_MOVING, 0.0f, 1.0f}, {BTT_STATIC, 200.0f, 1.0f},
    // The arc fades over 0.1 s; the entity stays as long as a static trail.
    {BTT_ELECTRICITY, 200.0f, 1.0f},
  };
  for (const SCase &c : acase) {
    // The velocity has to be in place before Trail is called, since the deletion is already
    // scheduled when Trail returns.
    bef_bp.bp_mbtMovingBulletTrail.mbt_fTrailVelocity = c.fVelocity;
    CBulletTrailEntity *pen = Trail(c.btt, 40.0f);
    ASSERT_NE(pen, nullptr);
    // Handles are taken because both objects are deleted while the case runs. A handle then reads
    // null, where the raw pointer pen would dangle.
    const Handle<CEntity> hen(pen);
    const Handle<CBulletTrailRenderable> hbtr = pen->en_hreBulletTrail;
    EXPECT_FLOAT_EQ(hbtr->GetLifeTime(), c.fLife) << c.btt << " " << c.fVelocity;
    Time tm{0};
    EXPECT_EQ(PendingCall(pen, pen->mdGetDataType(), &tm), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
    EXPECT_EQ(tm, Now() + stmDelayToTime(c.fLife)) << c.btt << " " << c.fVelocity;
    // The first step ends 0.01 s before the life is over and the second 0.01 s after it. For the
    // life of 0.2 s that is 0.19 s with the entity present and 0.21 s with it gone.
    StepBy(c.fLife - 0.01f);
    EXPECT_NE(hen.Get(), nullptr) << c.btt << " " << c.fVelocity;
    StepBy(0.02f);
    EXPECT_EQ(hen.Get(), nullptr) << c.btt << " " << c.fVelocity;
    EXPECT_EQ(hbtr.Get(), nullptr) << c.btt << " " << c.fVelocity;
  }
}

// Half a second lies between the arc's own life of 0.1 s and the entity's life of 1 s.
// GetTrailQuad still succeeds then, so a faded arc is told by its black tail colour and not by a
// failed call.
TEST_F(BulletTrailEntities, AnElectricityArcIsDarkOnceItsOwnLifeIsOverThoughTheEntityStays) {
  CBulletTrailEntity *pen = Trail(BTT_ELECTRICITY, 30.0f);
  const Handle<CEntity> hen(pen);
  StepBy(0.5f);
  ASSERT_NE(hen.Get(), nullptr);
  STrailQuad tq;
  ASSERT_TRUE(pen->en_hreBulletTrail->GetTrailQuad(tq));
  EXPECT_EQ(tq.tq_colTail, Color3f(0, 0, 0));
}

TEST_F(BulletTrailEntities, LifeTimesWithoutAValueCountAsNone) {
  // Each of the first five rows spoils one input. 40 / -200 would be -0.2 s and counts as 0, as
  // does any result that is NaN. Electricity takes the static life, so a NaN there spoils it too.
  // Type 7 is none of the styles and also falls back to the static life, here 2 s.
  struct SCase { EBulletTrailType btt; FLOAT fDistance, fVelocity, fStaticLife, fLife; } acase[] = {
    {BTT_MOVING, 40.0f, -200.0f, 1.0f, 0.0f}, {BTT_MOVING, BTT_TEST_NAN, 200.0f, 1.0f, 0.0f},
    {BTT_MOVING, 40.0f, BTT_TEST_NAN, 1.0f, 0.0f}, {BTT_STATIC, 40.0f, 200.0f, -3.0f, 0.0f},
    {BTT_ELECTRICITY, 40.0f, 200.0f, BTT_TEST_NAN, 0.0f}, {(EBulletTrailType)7, 40.0f, 200.0f, 2.0f, 2.0f},
  };
  for (const SCase &c : acase) {
    bef_bp.bp_mbtMovingBulletTrail.mbt_fTrailVelocity = c.fVelocity;
    bef_bp.bp_sbtStaticBulletTrail.sbt_fLifeTime = c.fStaticLife;
    // The renderable is made alone, without a trail entity, so that GetLifeTime is asked directly
    // and no deletion gets scheduled with these values.
    CBulletTrailRenderable btr;
    btr.as_ulFlags |= ASF_OWNERLESS;
    btr.btr_bttBulletTrailType = c.btt;
    btr.btr_fTargetDistance = c.fDistance;
    // A NaN compares unequal to everything, so this equality also proves that no NaN comes out.
    EXPECT_EQ(btr.GetLifeTime(), c.fLife) << c.btt << " " << c.fDistance << " " << c.fVelocity;
  }
  // Without the game's parameters their defaults count.
  renSetBulletParametersSource(nullptr);
  // The fixture's record still holds a velocity of 200 from the last case, which would give 15 /
  // 200 = 0.075 s. The expected 0.5 s therefore shows that the record is no longer read.
  CBulletTrailRenderable btr;
  btr.as_ulFlags |= ASF_OWNERLESS;
  btr.btr_bttBulletTrailType = BTT_MOVING;
  btr.btr_fTargetDistance = 15.0f;
  EXPECT_FLOAT_EQ(btr.GetLifeTime(), 0.5f);
}

TEST_F(BulletTrailEntities, TrailValuesThatCannotBeDrawnAreReplacedAndReportedOnce) {
  // The two values are repaired independently: the infinite distance becomes 0 while its type 2 is
  // kept as electricity. The last row is valid in both and must come through unchanged.
  struct SCase { FLOAT fDistance; INDEX iType; FLOAT fDistanceAfter; EBulletTrailType bttAfter; } acase[] = {
    {BTT_TEST_NAN, 7, 0.0f, BTT_STATIC},
    {-5.0f, -1, 0.0f, BTT_STATIC},
    {std::numeric_limits<FLOAT>::infinity(), 2, 0.0f, BTT_ELECTRICITY},
    {12.0f, 1, 12.0f, BTT_MOVING},
  };
  // The collector has to exist before the first repair. Three rows have a bad distance and two a
  // bad type, yet one warning is expected for each member.
  CLogLines ll(LL_WARNING);
  for (const SCase &c : acase) {
    CBulletTrailProperties *pbtp = new (mdTypeOf<CBulletTrailProperties>()) CBulletTrailProperties;
    pbtp->ep_fTargetDistance = c.fDistance;
    pbtp->ep_bttBulletTrailType = (EBulletTrailType)c.iType;
    pbtp->mdPostRead();
    EXPECT_EQ(pbtp->ep_fTargetDistance, c.fDistanceAfter) << c.fDistance;
    EXPECT_EQ(pbtp->ep_bttBulletTrailType, c.bttAfter) << c.iType;
    obDeleteObject(pbtp);
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_fTargetDistance of CBulletTrailProperties"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_bttBulletTrailType of CBulletTrailProperties"), 1);
  // A saved trail's renderable is repaired with its entity.
  CBulletTrailEntity *pen = Trail(BTT_STATIC, 10.0f);
  // The values are spoiled after creation, and mdPostRead is then called on the entity alone, so
  // the repair has to reach the renderable through it. Type 3 is the first value past electricity,
  // which is 2.
  pen->en_hreBulletTrail->btr_fTargetDistance = BTT_TEST_NAN;
  pen->en_hreBulletTrail->btr_bttBulletTrailType = (EBulletTrailType)3;
  pen->mdPostRead();
  EXPECT_EQ(pen->en_hreBulletTrail->btr_fTargetDistance, 0.0f);
  EXPECT_EQ(pen->en_hreBulletTrail->btr_bttBulletTrailType, BTT_STATIC);
  EXPECT_EQ(ll.Count(LL_WARNING, "CBulletTrailRenderable"), 2);
}

// No time is stepped here, so the deletion must happen inside OnShutDown itself and not through
// the pending ScriptDelete. After that call pen may not be used, only the handles.
TEST_F(BulletTrailEntities, AtShutDownATrailGoesAtOnce) {
  CBulletTrailEntity *pen = Trail(BTT_STATIC, 10.0f);
  const Handle<CEntity> hen(pen);
  const Handle<CBulletTrailRenderable> hbtr = pen->en_hreBulletTrail;
  pen->OnShutDown();
  EXPECT_EQ(hen.Get(), nullptr);
  EXPECT_EQ(hbtr.Get(), nullptr);
}
