// The shooter on its own: its defaults and reflected members, scattering,
// volleys through the pattern, aiming from point to point, the barrel's
// cone and the values it refuses to fire with.
#include "Game/Tests/LevelLogic/Spawning/ShooterTestSupport.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

namespace {

// Radians in one degree. Multiplying turns degrees into the radians the quaternion functions take,
// as 30 * fDeg is about 0.5236; dividing turns their results back.
constexpr FLOAT fDeg = std::numbers::pi_v<FLOAT> / 180.0f;

// Holds one shooter without an owner, on which the tests set members directly and fire while a
// CBulletWatch collects the bullets. Two kinds of shared state are reset around each test: the
// random state, and the record of which members have had a repair reported.
class Shooter : public GameTypesFixture {
protected:
  CNotingShooter *sh_pshe = nullptr;
  SRandomState sh_rsSaved;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    sh_rsSaved = mth_rsRandom;
    mthSetRandomSeed(0x12345678u, 0x9ABCDEF1u);
    // A repaired member is reported once, so the record must be empty for a test that counts the
    // lines.
    shoForgetRepairReports();
    sh_pshe = shtNewShooter();
  }
  void TearDown(void) override {
    obDeleteObject(sh_pshe);
    shoForgetRepairReports();
    mth_rsRandom = sh_rsSaved;
  }
  // Gives points that all differ, as (0.01, 0), (0.02, -0.02), (0.03, -0.04), so a bullet that
  // takes the wrong point is noticed.
  static CPattern Pattern(INDEX ct) {
    CPattern pat;
    pat.pat_avPattern.New(ct);
    for (INDEX i = 0; i < ct; i++) pat.pat_avPattern[i] = Vector2f(0.01f * (i + 1), -0.02f * i);
    return pat;
  }
};

// Member records are asked for by rising index until one comes back null; that is the loop's only
// end.
std::vector<std::string> MemberNames(CDataType *pdt) {
  std::vector<std::string> astr;
  for (INDEX i = 0;; i++) {
    const CDataType_StructMember *pstm = pdt->GetMemberRecord(i);
    if (pstm == nullptr) break;
    astr.push_back(pstm->stm_idName.GetName());
  }
  return astr;
}

}  // namespace

TEST_F(Shooter, ANewShooterHasItsDefaultsAndNamesItself) {
  const CShooterEntity &sh = *sh_pshe;
  EXPECT_EQ(sh.en_qvShootOrigin, QuatVect::Identity());
  EXPECT_EQ(sh.en_fBulletShootDistance, 100.0f);
  EXPECT_EQ(sh.en_dtDamageType, DMT_NONE);
  EXPECT_EQ(sh.en_btBulletType, BT_RAY_STATIC_TRAIL);
  EXPECT_FLOAT_EQ(sh.en_fTracerProbability, 0.1f);
  EXPECT_EQ(sh.en_fScatteringDistance, 10.0f);
  EXPECT_EQ(sh.en_fBulletImpulse, -1.0f);
  EXPECT_EQ(sh.en_fUpEnergyMultiplier, 1.0f);
  EXPECT_EQ(sh.en_ctBulletsToFire, 0);
  EXPECT_EQ(sh.en_Pattern.Count(), 0);
  // The handle to itself must be set from construction on.
  EXPECT_EQ(sh.en_henThis.Get(), sh_pshe);
}

TEST_F(Shooter, TheMembersAreReflectedInTheirOrder) {
  // The comparison covers names, number and order, so a member added to, removed from or moved
  // within the reflected type has to change here too.
  const std::vector<std::string> astrExpected = {
    "en_qvShootOrigin", "en_fBulletShootDistance", "en_slBulletDamage", "en_dtDamageType", "en_ctBulletsToFire",
    "en_henOwner", "en_btBulletType", "en_fTracerProbability", "en_fBulletVelocity", "en_fBulletImpulse",
    "en_fBulletImpulseUpRatio", "en_Pattern", "en_vPatternStretch", "en_fScatteringDistance",
    "en_fScatteringRangeMin", "en_fScatteringRangeMax", "en_fMinScatteringHeading", "en_fMaxScatteringHeading",
    "en_fMinScatteringPitch", "en_fMaxScatteringPitch", "en_fPredictionRatio", "en_fRayRadius",
    "en_idDamageInflictorWeapon", "en_fUpEnergyMultiplier", "en_henThis"};
  EXPECT_EQ(MemberNames(mdTypeOf<CShooterEntity>()), astrExpected);
  EXPECT_EQ(MemberNames(mdTypeOf<CPattern>()), std::vector<std::string>{"pat_avPattern"});
}

TEST_F(Shooter, BulletFiringIsConstructedInPlaceWithItsDefaults) {
  alignas(CBulletFiring) unsigned char aub[sizeof(CBulletFiring)];
  // The memory is filled with a pattern that is not zero, so a member the constructor leaves out
  // cannot pass as a 0 by chance.
  std::memset(aub, 0xCD, sizeof(aub));
  mdApplyOperation(DTO_CONSTRUCT, mdTypeOf<CBulletFiring>(), aub, DTOB_CONSTRUCT, 0);
  const CBulletFiring &bf = *reinterpret_cast<CBulletFiring *>(aub);
  EXPECT_EQ(bf.bf_ctBullets, 0);
  EXPECT_EQ(bf.bf_dtDamageType, DMT_BULLET);
  EXPECT_EQ(bf.bf_btBulletType, BT_PHYSICAL);
  EXPECT_EQ(bf.bf_slBulletDamage, 5);
  EXPECT_EQ(bf.bf_fBulletVelocity, -1.0f);
  EXPECT_EQ(bf.bf_fBulletReach, -1.0f);
  EXPECT_FLOAT_EQ(bf.bf_fTracerProbability, 0.1f);
}

TEST_F(Shooter, WithoutScatterEveryBulletFliesAlongTheShootOrigin) {
  CBulletWatch bw;
  const Quaternion q = mthAnglesToQuaternion(Vector3f(0.7f, -0.2f, 0.4f));
  sh_pshe->en_qvShootOrigin = QuatVect(q, Vector3f(1, 2, 3));
  sh_pshe->en_ctBulletsToFire = 5;
  // Starts as TRUE to show that FireVolley itself clears it when the shooter survives.
  BOOL bGone = TRUE;
  sh_pshe->FireVolley(bGone);
  EXPECT_FALSE(bGone);
  ASSERT_EQ(bw.bw_abBullets.size(), 5u);
  // The shot leaves along the rotated -z axis; the bank of 0.4 in the rotation does not change
  // where that axis points.
  const Vector3f vForward = q.Rotate(Vector3f(0, 0, -1));
  for (const SWatchedBullet &b : bw.bw_abBullets) {
    EXPECT_LT(Length(b.wb_vDirection - vForward), 1e-5f);
    EXPECT_EQ(b.wb_vOrigin, Vector3f(1, 2, 3));
    EXPECT_TRUE(b.wb_bCheckFromOwner);
    EXPECT_EQ(b.wb_fDamageMultiplier, 1.0f);
  }
}

TEST_F(Shooter, TheRingModeIsUsedWhenTheRingRangeIsSet) {
  // The ring is a radius in metres at the scattering distance: 1 m at 10 m gives atan(0.1), about
  // 5.7 degrees, and 2 m gives about 11.3. It takes precedence over the heading of 30 degrees,
  // unless the ring or the distance is 0.
  const struct {
    FLOAT fDistance, fRingMin, fRingMax, fHeading;
    FLOAT fExpectedAngle;  // degrees off the axis, -1: any
  } acases[] = {
    // A ring of 1 m at 10 m: atan(0.1) off the axis, whatever the angles say.
    {10.0f, 1.0f, 1.0f, 30.0f, std::atan(0.1f) / fDeg},
    {10.0f, 0.0f, 2.0f, 30.0f, -1.0f},
    // No ring, or no distance to measure it at: the angles.
    {10.0f, 0.0f, 0.0f, 30.0f, 30.0f},
    {0.0f, 1.0f, 1.0f, 30.0f, 30.0f},
  };
  for (const auto &c : acases) {
    sh_pshe->en_fScatteringDistance = c.fDistance;
    sh_pshe->en_fScatteringRangeMin = c.fRingMin;
    sh_pshe->en_fScatteringRangeMax = c.fRingMax;
    // Equal limits leave one possible heading, so the cases that fall back to the angles have an
    // exact result.
    sh_pshe->en_fMinScatteringHeading = sh_pshe->en_fMaxScatteringHeading = c.fHeading;
    for (INDEX i = 0; i < 20; i++) {
      // Column 2 is the matrix's z axis, which points backwards, hence the minus.
      const Vector3f vDir = -sh_pshe->ScatterShot(Matrix33f::Identity(), 0, 0).Column(2);
      // Rounding can push the cosine just above 1, where acos would give no number.
      const FLOAT fAngle = std::acos(std::min(1.0f, -vDir.z)) / fDeg;
      if (c.fExpectedAngle >= 0.0f) {
        EXPECT_NEAR(fAngle, c.fExpectedAngle, 0.01f) << c.fDistance << " " << c.fRingMin;
      } else {
        // A radius drawn between 0 and 2 m has no single right angle, so just the upper bound is
        // checked.
        EXPECT_LE(fAngle, std::atan(0.2f) / fDeg + 0.01f) << c.fRingMax;
      }
    }
  }
}

TEST_F(Shooter, AVolleyUsesThePatternPointsInTurnAndOnlyTheFirstTwoPlayTheHitSound) {
  // With 7 points and 14 bullets the pattern is used twice, so bullet 9 takes point 2. Without
  // points the bullets fly straight ahead, and a count of 0 or -4 fires none.
  const struct {
    INDEX ctPoints, ctBullets;
  } acases[] = {{7, 7}, {7, 14}, {0, 3}, {7, 0}, {7, -4}};
  for (const auto &c : acases) {
    CBulletWatch bw;
    sh_pshe->SetPattern(Pattern(c.ctPoints), 2.0f, 3.0f);
    sh_pshe->en_ctBulletsToFire = c.ctBullets;
    BOOL bGone = FALSE;
    sh_pshe->FireVolley(bGone);
    ASSERT_EQ((INDEX)bw.bw_abBullets.size(), std::max(c.ctBullets, (INDEX)0)) << c.ctBullets;
    for (INDEX i = 0; i < (INDEX)bw.bw_abBullets.size(); i++) {
      const SWatchedBullet &b = bw.bw_abBullets[i];
      const Vector2f vPoint = c.ctPoints > 0 ? sh_pshe->en_Pattern.pat_avPattern[i % c.ctPoints] : Vector2f(0, 0);
      // The stretch multiplies the point and the forward part stays -1: point 1, (0.02, -0.02),
      // becomes (0.04, -0.06, -1) before it is normalized.
      const Vector3f vExpected = Normalize(Vector3f(vPoint.x * 2.0f, vPoint.y * 3.0f, -1.0f));
      EXPECT_LT(Length(b.wb_vDirection - vExpected), 1e-5f) << i;
      EXPECT_EQ(b.wb_bPlayHitSound, i < 2) << i;
    }
  }
}

TEST_F(Shooter, TheVolleyStopsWhenABulletDeletesTheShooter) {
  CBulletWatch bw;
  // Counted from 0, so the third bullet reports the shooter gone and the other seven are not
  // fired. The watch merely reports it: sh_pshe lives on until TearDown deletes it.
  bw.bw_iGoneAt = 2;
  sh_pshe->en_ctBulletsToFire = 10;
  BOOL bGone = FALSE;
  sh_pshe->FireVolley(bGone);
  EXPECT_TRUE(bGone);
  EXPECT_EQ(bw.bw_abBullets.size(), 3u);
}

TEST_F(Shooter, AVolleyBeyondTheMostBulletsIsClampedWithOneReport) {
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    CBulletWatch bw;
    // Set again for each volley, so the second is also beyond the limit, whatever the first left
    // in the member.
    sh_pshe->en_ctBulletsToFire = 2000000000;
    BOOL bGone = FALSE;
    sh_pshe->FireVolley(bGone);
    EXPECT_EQ((INDEX)bw.bw_abBullets.size(), SHOOTER_MAX_BULLETS_PER_VOLLEY);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(Shooter, FireFromToFacesTheTarget) {
  // In the second case the difference is (0, 3, -4) with length 5, so the direction is (0, 0.6,
  // -0.8).
  const struct {
    Vector3f vFrom, vTo, vExpected;
  } acases[] = {
    {Vector3f(0, 0, 0), Vector3f(5, 0, 0), Vector3f(1, 0, 0)},
    {Vector3f(1, 1, 1), Vector3f(1, 4, -3), Normalize(Vector3f(0, 3, -4))},
    // Straight up: heading 0, and the bullet still goes up.
    {Vector3f(0, 0, 0), Vector3f(0, 9, 0), Vector3f(0, 1, 0)},
    // No direction: straight ahead.
    {Vector3f(2, 2, 2), Vector3f(2, 2, 2), Vector3f(0, 0, -1)},
  };
  sh_pshe->en_ctBulletsToFire = 1;
  for (const auto &c : acases) {
    CBulletWatch bw;
    BOOL bGone = FALSE;
    sh_pshe->FireFromTo(c.vFrom, c.vTo, bGone);
    ASSERT_EQ(bw.bw_abBullets.size(), 1u);
    EXPECT_LT(Length(bw.bw_abBullets[0].wb_vDirection - c.vExpected), 1e-4f) << c.vTo.x << " " << c.vTo.y;
    EXPECT_EQ(sh_pshe->en_qvShootOrigin.v, c.vFrom);
    const Vector3f vAngles = mthQuaternionToAngles(sh_pshe->en_qvShootOrigin.q);
    // Aiming sets heading and pitch but must not bank the shooter.
    EXPECT_NEAR(vAngles.z, 0.0f, 1e-4f);
  }
  EXPECT_EQ(shoRotationFacing(Vector3f(0, 0, 0)), Matrix33f::Identity());
}

TEST_F(Shooter, APlayersShotMarksTheGameInfo) {
  CTestWorldInfo wi;
  // The test puts a world info of its own in place and hands the former one back before the game
  // info it refers to is deleted.
  CWorldInfoEntity *pwiSaved = wldGetWorldInfo();
  CGameInfoEntity *pgi = memNewTypedObject<CGameInfoEntity>(mdTypeOf<CGameInfoEntity>());
  wi.en_henGameInfoEntity = pgi;
  wldSetWorldInfo(&wi);
  CBulletWatch bw;
  sh_pshe->en_ctBulletsToFire = 1;
  // Anyone else's shot leaves the flag alone.
  sh_pshe->FireFromPlacement(QuatVect::Identity());
  EXPECT_EQ(pgi->en_ulFlags, 0u);
  CPlayerPuppetEntity *ppl = memNewTypedObject<CPlayerPuppetEntity>(mdTypeOf<CPlayerPuppetEntity>());
  sh_pshe->SetOwner(ppl);
  // A player's multiplier needs a running game; the mark does not need bullets.
  sh_pshe->en_ctBulletsToFire = 0;
  const QuatVect qv(mthAnglesToQuaternion(Vector3f(0.3f, 0, 0)), Vector3f(4, 5, 6));
  sh_pshe->FireFromPlacement(qv);
  EXPECT_EQ(pgi->en_ulFlags & GIF_PLAYER_SHOT, GIF_PLAYER_SHOT);
  EXPECT_EQ(sh_pshe->en_qvShootOrigin, qv);
  // The one bullet is from the first, ownerless shot; the player's shot had a count of 0 and still
  // set the flag.
  EXPECT_EQ(bw.bw_abBullets.size(), 1u);
  // The owner is released before it is deleted, since the shooter outlives it until TearDown.
  sh_pshe->SetOwner(nullptr);
  obDeleteObject(ppl);
  wldSetWorldInfo(pwiSaved);
  obDeleteObject(pgi);
}

TEST_F(Shooter, TheBarrelConeTurnsTheShotBackTowardsTheView) {
  // Angles are in degrees. A shot at 30 with the view at 0 and a limit of 10 comes back to 10,
  // while one at 45 with the view at 40 is within the limit and stays. From 170 to -170 the short
  // way is 20, so the limit of 10 ends at 180.
  const struct {
    FLOAT fViewH, fShotH, fShotP, fShotB, fLimitH, fLimitP;
    FLOAT fExpectedH, fExpectedP;
  } acases[] = {
    {0.0f, 30.0f, 0.0f, 12.0f, 10.0f, 10.0f, 10.0f, 0.0f},
    {0.0f, -30.0f, 25.0f, -5.0f, 10.0f, 10.0f, -10.0f, 10.0f},
    {40.0f, 45.0f, -3.0f, 0.0f, 10.0f, 10.0f, 45.0f, -3.0f},
    // Across the turn from +180 to -180 degrees the short way counts.
    {170.0f, -170.0f, 0.0f, 0.0f, 10.0f, 10.0f, 180.0f, 0.0f},
    // A limit not a number allows no turn at all.
    {20.0f, 50.0f, 0.0f, 0.0f, std::numeric_limits<FLOAT>::quiet_NaN(), 5.0f, 20.0f, 0.0f},
  };
  for (const auto &c : acases) {
    CShootBlast sb;
    sb.sb_fBarrelShootoutDeclineH = c.fLimitH;
    sb.sb_fBarrelShootoutDeclineP = c.fLimitP;
    sh_pshe->en_qvShootOrigin =
      QuatVect(mthAnglesToQuaternion(Vector3f(c.fShotH, c.fShotP, c.fShotB) * fDeg), Vector3f(1, 2, 3));
    const QuatVect qvView(mthAnglesToQuaternion(Vector3f(c.fViewH * fDeg, 0, 0)), Vector3f(0, 0, 0));
    sh_pshe->ClampShootoutDirection(sb, qvView);
    const Vector3f vAngles = mthQuaternionToAngles(sh_pshe->en_qvShootOrigin.q) / fDeg;
    // The headings 180 and -180 are the same direction; the remainder makes their difference 0
    // instead of 360.
    const FLOAT fDiffH = std::remainder(vAngles.x - c.fExpectedH, 360.0f);
    EXPECT_NEAR(fDiffH, 0.0f, 0.01f) << c.fShotH;
    EXPECT_NEAR(vAngles.y, c.fExpectedP, 0.01f) << c.fShotH;
    // Only heading and pitch are limited; the bank and the position pass through unchanged.
    EXPECT_NEAR(vAngles.z, c.fShotB, 0.01f) << c.fShotH;
    EXPECT_EQ(sh_pshe->en_qvShootOrigin.v, Vector3f(1, 2, 3));
  }
}

TEST_F(Shooter, SettingsItCannotFireWithTakeSafeValuesReportedOncePerMember) {
  CLogLines ll(LL_WARNING);
  // Five arguments are unusable: the type 7, the count -3, the damage type 10, the infinity and
  // the NaN. The second pass repairs them again without a report, so five lines remain, not ten.
  for (INDEX i = 0; i < 2; i++) {
    sh_pshe->SetBulletFiring((EBulletType)7, -3, 5, (EDamageType)10, std::numeric_limits<FLOAT>::infinity(), 0, 0,
                             std::numeric_limits<FLOAT>::quiet_NaN());
  }
  EXPECT_EQ(sh_pshe->en_btBulletType, BT_RAY_NO_TRAIL);
  EXPECT_EQ(sh_pshe->en_ctBulletsToFire, 0);
  EXPECT_EQ(sh_pshe->en_dtDamageType, DMT_NONE);
  EXPECT_EQ(sh_pshe->en_fScatteringDistance, 10.0f);
  EXPECT_FLOAT_EQ(sh_pshe->en_fTracerProbability, 0.1f);
  // Copied before the second half, whose repairs may log lines of their own.
  const std::vector<std::string> astr = ll.Lines();
  ASSERT_EQ(astr.size(), 5u);
  EXPECT_EQ(astr[0], "Member en_btBulletType of CShooterEntity holds a value the shooter cannot use; it takes "
                     "BT_RAY_NO_TRAIL.\n");
  // A saved shooter is repaired after it is read.
  sh_pshe->en_btBulletType = (EBulletType)-1;
  sh_pshe->en_fBulletShootDistance = std::numeric_limits<FLOAT>::quiet_NaN();
  sh_pshe->en_qvShootOrigin.v.x = std::numeric_limits<FLOAT>::infinity();
  sh_pshe->en_ctBulletsToFire = -1;
  sh_pshe->mdPostRead();
  EXPECT_EQ(sh_pshe->en_btBulletType, BT_RAY_NO_TRAIL);
  EXPECT_EQ(sh_pshe->en_fBulletShootDistance, 100.0f);
  // One infinite coordinate resets the whole placement, rotation included.
  EXPECT_EQ(sh_pshe->en_qvShootOrigin, QuatVect::Identity());
  EXPECT_EQ(sh_pshe->en_ctBulletsToFire, 0);
}
