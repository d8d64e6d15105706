// The first-episode kinds' touch filters: fireballs fly on past scenery they
// graze and explode on puppets and head-on hits; the larva's plasma bounces
// off scenery four times and explodes at the fifth touch or on a puppet.
#include "Game/Tests/Projectiles/FirstEpisode/VQ1SteeringSupport.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"

namespace {
class VQ1SteeringTouch : public VQ1SteeringFixture {
protected:
  CHull *st_phuWall = nullptr;
  CHull *st_phuPuppet = nullptr;
  void SetUp(void) override {
    VQ1SteeringFixture::SetUp();
    NewWall(Vector3f(0, 30, -20), Vector3f(10, 10, 1));
    st_phuWall = pwf_aphuWalls.back();
    // A hull that is a puppet's.
    NewWall(Vector3f(20, 30, -20), Vector3f(1, 2, 1));
    st_phuPuppet = pwf_aphuWalls.back();
    st_phuPuppet->as_penOwner = Target(Vector3f(20, 30, -20));
  }
  // A touch of the hull with the normal from the projectile into it.
  static SContactNotification Touch(CGenericProjectileEntity *pen, CHull *phu, const Vector3f &vNormal) {
    SContactNotification cn;
    cn.cn_phuOther = phu;
    cn.cn_vNormal = vNormal;
    cn.cn_vPoint = pen->GetPlacement().v;
    cn.cn_fDepth = 0.0f;
    if (pen->en_pbo != nullptr) cn.cn_vVelocityThis = pen->en_pbo->GetLinearVelocity();
    return cn;
  }
  static BOOL Exploded(CGenericProjectileEntity *pen) { return pen->en_pre == nullptr; }
};
const QuatVect _qvShot(Quaternion::Identity(), Vector3f(0, 30, 0));
}  // namespace

TEST_F(VQ1SteeringTouch, FireballsFlyOnPastGrazedSceneryOnly) {
  struct SCase {
    VQ1ProjectileType sprt;
    BOOL bPuppet;
    Vector3f vNormal;
    BOOL bExplodes;
  };
  const SCase acs[] = {
    {SPRT_DEMON_FIREBALL, FALSE, Vector3f(1, 0, 0), FALSE},
    {SPRT_BEAST_BIG_PROJECTILE, FALSE, Vector3f(0, 0.01f, -0.99995f * 0.01f), FALSE},
    {SPRT_DEMON_FIREBALL, FALSE, Vector3f(0, 0, -1), TRUE},
    {SPRT_BEAST_BIG_PROJECTILE, FALSE, Vector3f(0, 0, -1), TRUE},
    {SPRT_DEMON_FIREBALL, TRUE, Vector3f(1, 0, 0), TRUE},
    {SPRT_BEAST_BIG_PROJECTILE, TRUE, Vector3f(0, 0, 1), TRUE},
    // Other kinds explode on a grazed wall too.
    {SPRT_BEAST_PROJECTILE, FALSE, Vector3f(1, 0, 0), TRUE},
  };
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.sprt);
    SCOPED_TRACE(cs.bPuppet);
    CGenericProjectileEntity *pen = Fire(cs.sprt, _qvShot);
    pen->OnTouch(Touch(pen, cs.bPuppet ? st_phuPuppet : st_phuWall, cs.vNormal));
    EXPECT_EQ(Exploded(pen), cs.bExplodes);
  }
}

TEST_F(VQ1SteeringTouch, PlasmaBouncesFourTimesAndExplodesAtTheFifthTouch) {
  CGenericProjectileEntity *pen = Fire(SPRT_LARVA_PLASMA, _qvShot, 20.0f);
  // Between two walls: the normal into the one it flies at.
  Vector3f vExpected(0, 0, -20);
  for (INDEX i = 0; i < 4; i++) {
    const Vector3f vNormal = vExpected.z < 0 ? Vector3f(0, 0, -1) : Vector3f(0, 0, 1);
    pen->OnTouch(Touch(pen, st_phuWall, vNormal));
    vExpected.z = -vExpected.z;
    ASSERT_FALSE(Exploded(pen)) << "bounce " << i;
    EXPECT_EQ(pen->en_iRebounds, 3 - i);
    sftExpectNear(pen->en_vVelocityBeforeBounce, vExpected, 1e-4f, "reflected");
    sftExpectNear(pen->en_pbo->GetLinearVelocity(), vExpected, 1e-4f, "body");
    // Touching the wall it already leaves counts for nothing.
    pen->OnTouch(Touch(pen, st_phuWall, vNormal));
    EXPECT_EQ(pen->en_iRebounds, 3 - i);
  }
  pen->OnTouch(Touch(pen, st_phuWall, Vector3f(0, 0, -1)));
  EXPECT_TRUE(Exploded(pen));
}

TEST_F(VQ1SteeringTouch, PlasmaBouncesOffASlantedWallByItsNormal) {
  CGenericProjectileEntity *pen = Fire(SPRT_LARVA_PLASMA, _qvShot, 20.0f);
  const Vector3f n = Normalize(Vector3f(0, -1, -1));
  pen->OnTouch(Touch(pen, st_phuWall, n));
  sftExpectNear(pen->en_vVelocityBeforeBounce, Vector3f(0, 20, 0), 1e-4f, "reflected");
}

TEST_F(VQ1SteeringTouch, PlasmaHittingAPuppetExplodesAtOnce) {
  CGenericProjectileEntity *pen = Fire(SPRT_LARVA_PLASMA, _qvShot, 20.0f);
  pen->OnTouch(Touch(pen, st_phuPuppet, Vector3f(0, 0, -1)));
  EXPECT_TRUE(Exploded(pen));
}
