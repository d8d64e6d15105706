// Where a held weapon is and where its shots leave from: the view placement
// of either hand and of a pair, the shaking of a charge, the world placement
// with the owner's offset and bobbing, and the auto-aimed fire placement.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <numbers>

namespace {

constexpr FLOAT PI = std::numbers::pi_v<FLOAT>;

void ExpectNear(const Matrix34f &m, const Matrix34f &mExpected, FLOAT fTolerance = 1e-5f) {
  // Reads each matrix as twelve floats in a row starting at m00, so it relies on the entries lying
  // together without gaps.
  const FLOAT *pf = &m.m00;
  const FLOAT *pfExpected = &mExpected.m00;
  for (INDEX i = 0; i < 12; i++) EXPECT_NEAR(pf[i], pfExpected[i], fTolerance) << "entry " << i;
}

// Reflects a placement across the plane x = 0. The mirror stands on both sides so that the two
// reflections cancel in the rotation part, which stays a proper rotation; a single one would turn
// the model inside out. A translation of x = 0.3 becomes -0.3, while y and z stay.
Matrix34f Mirrored(const Matrix34f &m) {
  const Matrix34f mS(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
  return mS * m * mS;
}

// Multiplied from the left it moves along the axes of the outer space, from the right along the
// axes of the placement itself. The expectations below depend on that side.
Matrix34f Translation(const Vector3f &v) { return Matrix34f(Matrix33f::Identity(), v); }

class WeaponPlacement : public TestWeaponWorld {
protected:
  // Shared with the weapons, so a test can still change a parameter after the weapon is made, as
  // the bobbing test does.
  Ptr<CBaseWeaponRenderingParams> wp_pbwrp;

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    wp_pbwrp = new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams;
    // The single and the double set differ in every component, so a placement built from the wrong
    // set cannot pass.
    wp_pbwrp->bwrp_vPosition = Vector3f(0.3f, -0.5f, -0.7f);
    wp_pbwrp->bwrp_vAngle = Vector3f(10.0f, 20.0f, 30.0f);
    wp_pbwrp->bwrp_vPositionDoubleWeapon = Vector3f(0.2f, -0.4f, -0.6f);
    wp_pbwrp->bwrp_vAngleDoubleWeapon = Vector3f(-5.0f, 0.0f, 45.0f);
    // Has to be in place before a test calls NewWeapon, since the expected placements rest on the
    // weapon using this object.
    twkNextRenderingParams() = wp_pbwrp;
  }
  static Matrix34f FromDegrees(const Vector3f &vAngles, const Vector3f &vPosition) {
    // The parameters hold degrees and the math function takes radians: 10 degrees become about
    // 0.1745.
    return Matrix34f(mthAnglesToMatrix(vAngles * (PI / 180.0f)), vPosition);
  }
  // The player looks from (1, 2, 3), turned by the heading.
  void LookFrom(FLOAT fHeadingDeg) {
    Place(tww_ppl, Vector3f(1, 2, 3));
    tww_ppl->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(fHeadingDeg * PI / 180.0f, 0, 0)), Vector3f(1, 2, 3)));
  }
};

}  // namespace

TEST_F(WeaponPlacement, TheLeftHandSeesTheRightHandsPlacementInAMirror) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
  ASSERT_NE(pen, nullptr);
  const Matrix34f mRight = pen->GetWeaponViewPlacement();
  ExpectNear(mRight, FromDegrees(wp_pbwrp->bwrp_vAngle, wp_pbwrp->bwrp_vPosition));
  // Only the hand changes, on the same weapon, so any difference comes from the mirroring.
  pen->en_bRightHandWeapon = FALSE;
  ExpectNear(pen->GetWeaponViewPlacement(), Mirrored(mRight));
  // A check by plain number that does not lean on Mirrored: m03 is the x translation, 0.3 for the
  // right hand.
  EXPECT_NEAR(pen->GetWeaponViewPlacement().m03, -0.3f, 1e-6f);
}

TEST_F(WeaponPlacement, BothHandsHoldingWeaponsUseTheDoubleWeaponSet) {
  Carry({WI_COLT}, 50);
  CTestWeaponEntity *penRight = NewWeapon(WI_COLT, TRUE);
  CTestWeaponEntity *penLeft = NewWeapon(WI_COLT, FALSE);
  ASSERT_NE(penRight, nullptr);
  ASSERT_NE(penLeft, nullptr);
  EXPECT_TRUE(penRight->IsInDoubleWeaponMode());
  const Matrix34f mDouble = FromDegrees(wp_pbwrp->bwrp_vAngleDoubleWeapon, wp_pbwrp->bwrp_vPositionDoubleWeapon);
  ExpectNear(penRight->GetWeaponViewPlacement(), mDouble);
  ExpectNear(penLeft->GetWeaponViewPlacement(), Mirrored(mDouble));
  // One hand empty again: the single set.
  tww_ppl->en_henCurrentLeftHandWeapon = Handle<CEntity>();
  // The mode follows the owner's hands at the time of the call. Emptying the left hand is enough
  // to change the right weapon's placement, with nothing done to that weapon.
  EXPECT_FALSE(penRight->IsInDoubleWeaponMode());
  ExpectNear(penRight->GetWeaponViewPlacement(), FromDegrees(wp_pbwrp->bwrp_vAngle, wp_pbwrp->bwrp_vPosition));
}

TEST_F(WeaponPlacement, WithoutAPuppetOwnerEveryPlacementIsTheIdentity) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
  ASSERT_NE(pen, nullptr);
  // No owner at all, and an entity that is no puppet; both have to take the same way out.
  for (CEntity *penOwner : {(CEntity *)nullptr, (CEntity *)gi_pgie}) {
    pen->en_henOwner = Handle<CEntity>(penOwner);
    EXPECT_EQ(pen->GetOwnerPuppet(), nullptr);
    EXPECT_EQ(pen->GetWeaponViewPlacement(), Matrix34f::Identity());
    // Starts away from the identity, so a call that returned without writing its result would
    // fail. It is filled anew before the second call for the same reason.
    QuatVect qv(Quaternion{1, 0, 0, 0}, Vector3f(5, 5, 5));
    pen->GetPlacement(qv);
    EXPECT_EQ(qv, QuatVect::Identity());
    qv = QuatVect(Quaternion{1, 0, 0, 0}, Vector3f(5, 5, 5));
    pen->GetFirePlacement(qv);
    EXPECT_EQ(qv, QuatVect::Identity());
  }
}

TEST_F(WeaponPlacement, TheWorldPlacementLiftsInTheWorldAndBobsInTheWeapon) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
  ASSERT_NE(pen, nullptr);
  tww_ppl->en_fWeaponOffsetY = 2.0f;
  tww_ppl->en_fMoveBanking = 0.5f;
  wp_pbwrp->bwrp_fBobbingMul = 2.0f;
  // A tilted eye: a lift in its own frame would leave the vertical.
  const Matrix34f mEye(mthAnglesToMatrix(Vector3f(0.3f, 0.4f, 0.5f)), Vector3f(1, 2, 3));
  // The sideways bob is -0.02 x 0.5 x 2 = -0.02, and the rise that goes with it 30 x 0.02 x 0.02 =
  // 0.012.
  const FLOAT fA = -0.02f * 0.5f * 2.0f;
  // The lift, 0.3 for an offset of 2, stands left of the eye and so stays vertical in the world;
  // the bob stands last and follows the weapon's own axes.
  const Matrix34f mExpected = Translation(Vector3f(0, 0.3f, 0)) * mEye * pen->GetWeaponViewPlacement() *
                              Translation(Vector3f(fA, 30.0f * fA * fA, 0));
  ExpectNear(pen->GetWorldPlacement(mEye), mExpected);
  // The entity stands at the world placement of the owner's eye.
  QuatVect qv;
  pen->GetPlacement(qv);
  const Matrix34f mAtEye = pen->GetWorldPlacement(tww_ppl->GetOriginPlacement(0).ToMatrix());
  EXPECT_NEAR(Length(qv.v - mAtEye.Translation()), 0.0f, 1e-5f);
}

TEST_F(WeaponPlacement, AChargeWobblesMoreAndPullsBackAndItsRecoilLetsGo) {
  Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.2f, 0.3f, tww_pbsFire.Get());
  pbwp->bwp_fChargingTime = 0.025f;
  twkNextChargingType() = WCF_CHARGING;
  CTestWeaponEntity *pen = NewWeapon(WI_GRENADE_LAUNCHER, TRUE, pbwp);
  ASSERT_NE(pen, nullptr);
  // Not charging: no offset.
  EXPECT_EQ(pen->GetChargeOffset(), Matrix34f::Identity());
  // SetSeconds counts from the same start, so the time of each case is also the time since the
  // charge began.
  pen->en_tmChargeStartTime = tww_tmStart;
  pen->en_wsState = WS_CHARGING;
  pen->en_fRecoilDuration = 0.2f;
  // The pull-back grows with the time since the charge began: at 0.025 s it is (1 - exp(-0.05)) x
  // 0.4, about 0.0195.
  const FLOAT fPullBack = (1.0f - std::exp(-2.0f * 0.025f)) * 0.4f;
  struct {
    WeaponState ws;
    FLOAT fT;
    Vector3f vOffset;
  } aCases[] = {
    {WS_CHARGING, 0.0f, Vector3f(0, 0, 0)},
    // At full charge the wobble has its amplitudes: sin(10 x 0.025 x 2 pi) = 1.
    {WS_CHARGING, 0.025f, Vector3f(0.01f, 0.01f * std::sin(8.0f * 0.025f * 2.0f * PI), fPullBack)},
    // A quarter into the recoil: no wobble, three quarters of the pull-back.
    {WS_RECOIL, 0.05f, Vector3f(0, 0, (1.0f - std::exp(-2.0f * 0.05f)) * 0.4f * 0.75f)},
    {WS_RECOIL, 0.3f, Vector3f(0, 0, 0)},
  };
  // State and clock are set by hand, so no transition of the weapon interferes. In the third case
  // the pull has grown to about 0.0381, of which 0.75 remains, about 0.0285; at 0.3 s the recoil
  // of 0.2 s is over and nothing remains.
  for (const auto &c : aCases) {
    pen->en_wsState = c.ws;
    SetSeconds(c.fT);
    ExpectNear(pen->GetChargeOffset(), Translation(c.vOffset), 1e-5f);
  }
  // Durations of nothing count as reached: full wobble, no recoil left.
  pbwp->bwp_fChargingTime = 0.0f;
  pen->en_wsState = WS_CHARGING;
  SetSeconds(0.025f);
  // The same offset as at full charge above: the charging time scales only the wobble, while the
  // pull-back depends on the time passed.
  ExpectNear(pen->GetChargeOffset(), Translation(Vector3f(0.01f, 0.01f * std::sin(8.0f * 0.025f * 2.0f * PI), fPullBack)));
  pen->en_wsState = WS_RECOIL;
  pen->en_fRecoilDuration = 0.0f;
  ExpectNear(pen->GetChargeOffset(), Matrix34f::Identity());
}

TEST_F(WeaponPlacement, ShotsLeaveTheBarrelAlongTheSightOrTowardTheAutoAimedTarget) {
  CTestWeaponEntity *pen = NewWeapon(WI_TOMMY_GUN);
  ASSERT_NE(pen, nullptr);
  LookFrom(30.0f);
  const QuatVect qvEye = tww_ppl->GetOriginPlacement(0);
  const Matrix34f mBarrel = Translation(Vector3f(0.0f, 0.1f, -0.5f));
  // From the barrel to the weapon, to the eye, to the world; the factors cannot change places.
  const Vector3f vBarrel = (qvEye.ToMatrix() * pen->GetWeaponViewPlacement() * mBarrel).Translation();
  ExpectNear(pen->GetRelativeShootingPlacement(), pen->GetWeaponViewPlacement() * mBarrel);
  QuatVect qv;
  pen->GetFirePlacement(qv);
  EXPECT_NEAR(Length(qv.v - vBarrel), 0.0f, 1e-4f);
  // The shot takes the eye's rotation exactly. The weapon's own tilt of 10, 20 and 30 degrees
  // moves the barrel but does not turn the shot.
  EXPECT_EQ(qv.q, qvEye.q);

  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(tww_ppl->en_henOperator.Get());
  ASSERT_NE(pbr, nullptr);
  CWitFoePuppet *penFoe = new (mdTypeOf<CWitFoePuppet>()) CWitFoePuppet;
  wldAddEntity(penFoe);
  penFoe->OnCreate(nullptr);
  // Off the line of sight, so a shot that kept the eye's rotation would fail the direction check
  // below.
  penFoe->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(6, 4, -10)));
  pbr->en_henAutoAimed = Handle<CEntity>(penFoe);
  // The view ray hits the aimed entity itself: the sight is right already.
  pbr->en_henEntityHitWithViewRay = Handle<CEntity>(penFoe);
  pen->GetFirePlacement(qv);
  EXPECT_EQ(qv.q, qvEye.q);
  // Otherwise the shot turns to the target's aim point, without banking.
  pbr->en_henEntityHitWithViewRay = Handle<CEntity>();
  pen->GetFirePlacement(qv);
  EXPECT_NEAR(Length(qv.v - vBarrel), 0.0f, 1e-4f);
  // Measured from the barrel, not from the eye: the two are apart, so a direction taken at the eye
  // would pass beside the target.
  const Vector3f vToAim = Normalize(penFoe->GetLOSTargetPoint(LRP_SHOOT) - qv.v);
  EXPECT_NEAR(Length(qv.q.Rotate(Vector3f(0, 0, -1)) - vToAim), 0.0f, 1e-5f);
  // A direction alone leaves the roll around it open; the fire placement has to settle it at zero.
  EXPECT_NEAR(mthMatrixToAngles(mthQuaternionToMatrix(qv.q)).z, 0.0f, 1e-5f);
  // The brain's handle is cleared before the foe it refers to is deleted.
  pbr->en_henAutoAimed = Handle<CEntity>();
  penFoe->Delete();
}
