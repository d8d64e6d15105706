// Bullet trails in their three styles, the flamer's sprites between flames,
// billboards hit by the pick ray, and the records' defaults.
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/Tests/Renderables/Effects/EffectSceneFixture.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {

// A bare entity that can play both the shooter of a trail and the viewer.
class CTrtEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CTrtEntity>(); }
};
constexpr SDeclRecord _adrTrailRenderableTest[] = {
  mdStruct<CTrtEntity>("CTrtEntity").Base("CBaseEntity"),
};

// The source function takes no argument and so cannot be told which fixture it answers for; hence
// one object for the file. SetUp and TearDown overwrite it whole, so a test may change it freely.
CBulletParameters _bpTest;
CBulletParameters *TestBulletParameters(void) { return &_bpTest; }

// Trails of the test parameters at a moment of their life, with a texture
// the device never sees.
class BulletTrails : public EffectScene {
protected:
  Time bt_tmSaved = tim_tmCurrentTime;
  Ptr<CStaticTexture> bt_ptx;
  void SetUp() override {
    // Comes first because it declares the types that the texture below is created with.
    EffectScene::SetUp();
    _bpTest = CBulletParameters();
    bt_ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    _bpTest.bp_sbtStaticBulletTrail.sbt_ptxTexture = bt_ptx;
    _bpTest.bp_mbtMovingBulletTrail.mbt_ptxTexture = bt_ptx;
    _bpTest.bp_ebtElectricityBulletTrail.ebt_ptxTexture = bt_ptx;
    renSetBulletParametersSource(TestBulletParameters);
  }
  void TearDown() override {
    // The source is withdrawn before the parameters are reset. That reset also drops the three
    // references to the texture, and bt_ptx then gives up its own.
    renSetBulletParametersSource(nullptr);
    _bpTest = CBulletParameters();
    bt_ptx = nullptr;
    timSetCurrentTime(bt_tmSaved);
    EffectScene::TearDown();
  }
  // A trail of the style shot at time 0 towards a target, seen at a moment.
  BOOL TrailAt(EBulletTrailType btt, FLOAT fTarget, FLOAT fSeconds, STrailQuad &tq) {
    // The clock stands at 0 while the trail is constructed and moves on only afterwards, which
    // makes fSeconds the trail's age. Time counts 2^32 units to a second, so 0.5 s becomes
    // 2147483648. When the result is FALSE there is no quad, and tq should not be read.
    timSetCurrentTime(Time{0});
    CBulletTrailRenderable btr;
    btr.as_ulFlags |= ASF_OWNERLESS;
    btr.btr_bttBulletTrailType = btt;
    btr.btr_fTargetDistance = fTarget;
    timSetCurrentTime(Time{(SQUAD)(fSeconds * 4294967296.0)});
    return btr.GetTrailQuad(tq);
  }
};

TEST(BulletTrailRecords, ANewStaticTrailHasItsDefaults) {
  const CStaticBulletTrail sbt;
  EXPECT_FLOAT_EQ(sbt.sbt_fLifeTime, 1.0f);
  // These two ratios explain the moments used in the static trail test: 0.05 lies before both, 0.4
  // between them.
  EXPECT_FLOAT_EQ(sbt.sbt_fTailDelayRatio, 0.1f);
  EXPECT_FLOAT_EQ(sbt.sbt_fHeadDelayRatio, 0.7f);
  EXPECT_FLOAT_EQ(sbt.sbt_fStartWidth, 0.02f);
  EXPECT_FLOAT_EQ(sbt.sbt_fEndWidth, 0.04f);
  EXPECT_FLOAT_EQ(sbt.sbt_fTextureLength, 10.0f);
  EXPECT_EQ(sbt.sbt_ptxTexture.Get(), nullptr);
  EXPECT_EQ(sbt.sbt_vIllumination, Color3f(1, 1, 1));
}

TEST(BulletTrailRecords, FastLightDurationIsMinusOneWhenLooping) {
  CFastLightParams *pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  pflp->flp_fAnimationDuration = 2.5f;
  EXPECT_FLOAT_EQ(pflp->GetDuration(), 2.5f);
  // The stored 2.5 is never touched; only the animation type changes the answer, which is why the
  // last check gets 2.5 back.
  pflp->flp_flatAnimType = FLAT_LOOPING;
  EXPECT_FLOAT_EQ(pflp->GetDuration(), -1.0f);
  pflp->flp_flatAnimType = FLAT_STOP_ON_END;
  EXPECT_FLOAT_EQ(pflp->GetDuration(), 2.5f);
  delete pflp;
}

// In these cases the envelope is 0 outside the life from 0 to 1, is 1 up to the ratio r, and then
// falls in a straight line as (1 - t) / (1 - r). For t = 0.75 and r = 0.5 that is 0.25 / 0.5 =
// 0.5. With r = 1 the divisor would be 0, and the case {1, 1, 1} expects the held value there.
TEST(BulletTrailRecords, TheFadeEnvelopeHoldsThenFallsToZero) {
  struct SCase { FLOAT t, r, e; } acase[] = {
    {-0.1f, 0.5f, 0}, {0, 0.5f, 1}, {0.5f, 0.5f, 1}, {0.75f, 0.5f, 0.5f}, {1, 0.5f, 0}, {1.01f, 0.5f, 0},
    {0.25f, 0, 0.75f}, {1, 1, 1},
  };
  for (const SCase &c : acase) EXPECT_FLOAT_EQ(renTrailFadeEnvelope(c.t, c.r), c.e) << c.t << " " << c.r;
}

TEST_F(BulletTrails, AStaticTrailIsFullAtBothEndsWithinTheDelaysAndBlackPastItsLife) {
  STrailQuad tq;
  // t = 0.05: within both delay ratios.
  ASSERT_TRUE(TrailAt(BTT_STATIC, 50.0f, 0.05f, tq));
  EXPECT_EQ(tq.tq_colTail, Color3f(1, 1, 1));
  EXPECT_EQ(tq.tq_colHead, Color3f(1, 1, 1));
  EXPECT_FLOAT_EQ(tq.tq_fLength, 50.0f);
  // The width grows from 0.02 to 0.04 over a life of one second: at 0.05 s it is 0.021, and half
  // of that is 0.0105.
  EXPECT_NEAR(tq.tq_fHalfWidth, (0.02f + 0.02f * 0.05f) / 2, 1e-6f);
  // Past the tail delay the tail fades first.
  ASSERT_TRUE(TrailAt(BTT_STATIC, 50.0f, 0.4f, tq));
  EXPECT_LT(tq.tq_colTail.r, 1.0f);
  // 0.4 is still below the head's ratio of 0.7, so the head has not begun to fade.
  EXPECT_FLOAT_EQ(tq.tq_colHead.r, 1.0f);
  // Older than its life: nothing visible.
  ASSERT_TRUE(TrailAt(BTT_STATIC, 50.0f, 1.5f, tq));
  // An expired static trail still returns a quad, only a black one; FALSE is the answer for a
  // trail with no life time at all.
  EXPECT_EQ(tq.tq_colTail, Color3f(0, 0, 0));
  EXPECT_EQ(tq.tq_colHead, Color3f(0, 0, 0));
}

TEST_F(BulletTrails, ATrailWithoutALifeTimeDrawsNothing) {
  STrailQuad tq;
  for (const FLOAT fLife : {0.0f, -1.0f}) {
    _bpTest.bp_sbtStaticBulletTrail.sbt_fLifeTime = fLife;
    _bpTest.bp_ebtElectricityBulletTrail.ebt_fLifeTime = fLife;
    // The trail is seen at age 0, so the refusal comes from the life time and not from the trail
    // being too old.
    EXPECT_FALSE(TrailAt(BTT_STATIC, 50.0f, 0.0f, tq)) << fLife;
    EXPECT_FALSE(TrailAt(BTT_ELECTRICITY, 50.0f, 0.0f, tq)) << fLife;
  }
}

TEST_F(BulletTrails, AMovingTrailDisappearsOnceItsFarEndWouldPassTheTarget) {
  CMovingBulletTrail &mbt = _bpTest.bp_mbtMovingBulletTrail;
  mbt.mbt_fTrailLength = 2.0f;
  mbt.mbt_fTrailVelocity = 100.0f;
  STrailQuad tq;
  // At 0.1 s the head is 10 to 12 units out: a 20-unit shot still shows it.
  ASSERT_TRUE(TrailAt(BTT_MOVING, 20.0f, 0.1f, tq));
  // 100 units a second for 0.1 s gives 10, and the start may lie up to one trail length of 2
  // beyond that, hence a range and not one value. The far end then lies between 12 and 14, so a
  // target at 20 passes and one at 11 fails wherever the start falls.
  EXPECT_GE(tq.tq_fStart, 10.0f);
  EXPECT_LE(tq.tq_fStart, 12.0f);
  EXPECT_FLOAT_EQ(tq.tq_fLength, 2.0f);
  EXPECT_FLOAT_EQ(tq.tq_fHalfWidth, mbt.mbt_fTrailWidth / 2);
  // Its far end (at least 12) would pass 11.
  EXPECT_FALSE(TrailAt(BTT_MOVING, 11.0f, 0.1f, tq));
}

TEST_F(BulletTrails, AnElectricityTrailKeepsItsFullWidthWhileItFades) {
  CElectricityBulletTrail &ebt = _bpTest.bp_ebtElectricityBulletTrail;
  ebt.ebt_fLifeTime = 1.0f;
  ebt.ebt_fWidth = 0.3f;
  STrailQuad tq;
  ASSERT_TRUE(TrailAt(BTT_ELECTRICITY, 30.0f, 0.5f, tq));
  // The configured width is used as the half width here, whereas a moving trail halves its own.
  EXPECT_FLOAT_EQ(tq.tq_fHalfWidth, 0.3f);
  // Half of the one-second life is over, so both ends stand at 0.5 together; unlike a static
  // trail, tail and head do not fade apart.
  EXPECT_FLOAT_EQ(tq.tq_colTail.r, 0.5f);
  EXPECT_FLOAT_EQ(tq.tq_colHead.r, 0.5f);
  EXPECT_TRUE(tq.tq_bRandomOffset);
  ASSERT_TRUE(TrailAt(BTT_ELECTRICITY, 30.0f, 0.9f, tq));
  EXPECT_FLOAT_EQ(tq.tq_fHalfWidth, 0.3f);
}

TEST_F(BulletTrails, ATrailDrawsOneQuadUnlessItsShooterIsTheViewer) {
  CBulletTrailRenderable *pbtr = new (mdTypeOf<CBulletTrailRenderable>()) CBulletTrailRenderable;
  pbtr->as_ulFlags |= ASF_OWNERLESS;
  es_apre.push_back(pbtr);
  pbtr->btr_fTargetDistance = 10.0f;
  // The trail runs from the origin down -z for the target distance. The margin of 0.001 gives the
  // box some thickness and is not added at the far end.
  EXPECT_EQ(pbtr->GetBoundingBox(), Box3f(-0.001f, -0.001f, -10.0f, 0.001f, 0.001f, 0.001f));
  CObjRenCmd *porc = Collect(pbtr);
  ASSERT_NE(porc, nullptr);
  EXPECT_EQ(porc->rc_ulSortKey, RCK_TRANSLUCENT);
  // The device may have recorded draws already, so the test compares against this count instead of
  // zero.
  const INDEX ctBefore = (INDEX)es_cd.cd_rd.rd_ardDraws.size();
  pbtr->Render(porc);
  EXPECT_EQ((INDEX)es_cd.cd_rd.rd_ardDraws.size(), ctBefore + 1);
  // The entity's type has to be declared before it can be created below; the lookup keeps a
  // repeated run from declaring the module twice.
  if (modFindModule("TrailRenderableTest") == nullptr) mdDeclareModule("TrailRenderableTest");
  CTrtEntity *pen = new (mdTypeOf<CTrtEntity>()) CTrtEntity;
  pbtr->btr_penShooter = pen;
  CEntity *penPrevious = renSetViewerEntity(pen);
  pbtr->Render(porc);
  // The previous viewer is put back and the shooter cleared before the entity is deleted, so
  // neither is left pointing at it.
  renSetViewerEntity(penPrevious);
  pbtr->btr_penShooter = nullptr;
  delete pen;
  // Still one more than at the start: the second Render, with the shooter as viewer, added no
  // draw.
  EXPECT_EQ((INDEX)es_cd.cd_rd.rd_ardDraws.size(), ctBefore + 1);
}

// A flamer of flames in a row, each trailing into the next.
class CTestFlame : public CFlamerFlame {
public:
  // Serves as both the next flame in the list and the successor a flame trails into, so a row of
  // flames is one unbroken trail. The last one has null. The flames are owned by the test.
  CTestFlame *tf_pNext = nullptr;
  Vector3f tf_vPos = Vector3f(0, 0, 0);
  Time tf_tmSpawn = Time{0};
  BOOL tf_bActive = TRUE;
  BOOL tf_bIntoWeapon = FALSE;
  CFlamerFlame *GetNextFlame(void) const override { return tf_pNext; }
  CFlamerFlame *GetSuccessor(void) const override { return tf_pNext; }
  BOOL IsActive(void) const override { return tf_bActive; }
  Vector3f GetPosition(void) const override { return tf_vPos; }
  Time GetSpawnTime(void) const override { return tf_tmSpawn; }
  BOOL TrailsIntoWeapon(void) const override { return tf_bIntoWeapon; }
};
// Hands out the head of the row; the renderable reaches the other flames through their links.
class CTestFlamer : public CFlamerTrailSource {
public:
  CTestFlame *tf_pFirst = nullptr;
  CFlamerFlame *GetFirstFlame(void) const override { return tf_pFirst; }
  Vector3f GetFirePosition(void) const override { return Vector3f(0, 0, 0); }
};

using FlamerTrail = BulletTrails;

TEST_F(FlamerTrail, TwoFlamesSpawnedInTheSameInstantMakeNoSpritesBetweenThem) {
  CFlamerTrailRenderable ftr;
  ftr.as_ulFlags |= ASF_OWNERLESS;
  // The counting material of the fixture, so each sprite shows up as one quad in es_psh.
  ftr.re_pspTrailParticlesMaterial = es_psp;
  CTestFlame aff[2];
  aff[0].tf_pNext = &aff[1];
  aff[0].tf_vPos = Vector3f(0, 0, -10);
  aff[1].tf_vPos = Vector3f(0, 0, -5);
  CTestFlamer fl;
  fl.tf_pFirst = &aff[0];
  ftr.re_pftsWeapon = &fl;
  timSetCurrentTime(Time{(SQUAD)4294967296LL});  // both 1 s old
  ftr.Render(nullptr);
  EXPECT_EQ(es_psh->qcs_ctQuads, 0);
  // A tenth of a second apart: 40 sprites.
  aff[1].tf_tmSpawn = Time{(SQUAD)(0.1 * 4294967296.0)};
  ftr.Render(nullptr);
  // The flames are still five units apart as before; only the differing spawn times bring the
  // sprites.
  EXPECT_EQ(es_psh->qcs_ctQuads, 40);
  EXPECT_EQ(ftr.AddSegment(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.3f, Vector3f(1, 0, 0), Vector3f(0, 0, 0), 0.3f), 0);
  // Without a material nothing draws.
  es_psh->qcs_ctQuads = 0;
  ftr.re_pspTrailParticlesMaterial = nullptr;
  ftr.Render(nullptr);
  EXPECT_EQ(es_psh->qcs_ctQuads, 0);
  // The flamer and the flames are declared after the renderable and so are destroyed before it;
  // the pointer is cleared while they still exist.
  ftr.re_pftsWeapon = nullptr;
}

TEST(Billboard, ThePickRayHitsItsRectangleUnlessItHasNoArea) {
  // The pick ray is global and TestRay writes to it, so it is copied here and put back at the end.
  const SEditorPickRay eprSaved = renEditorPickRay;
  CBillboardRenderable bb;
  bb.as_ulFlags |= ASF_OWNERLESS;
  EXPECT_EQ(bb.re_colColor, 0x00C87878UL);
  bb.SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
  renEditorPickRay = SEditorPickRay();
  EXPECT_EQ(bb.TestRay(), 1.0f);
  // A hit returns 1 and also narrows the window: the nearest distance drops from 3e38 to 10. That
  // is why the same billboard misses on the second call, since 10 is not less than 10.
  EXPECT_NEAR(renEditorPickRay.epr_fNearest, 10.0f, 1e-4f);
  // Not nearer than the nearest hit so far.
  EXPECT_EQ(bb.TestRay(), 0.0f);
  // The window is opened again; otherwise the miss below could come from the earlier hit and not
  // from the missing area.
  renEditorPickRay = SEditorPickRay();
  bb.re_fSizeX = 0.0f;
  EXPECT_EQ(bb.GetBoundingBox().x0, bb.GetBoundingBox().x1);
  EXPECT_EQ(bb.TestRay(), 0.0f);
  renEditorPickRay = eprSaved;
}

}  // namespace
// The module name must match the string that the one-quad test passes to modFindModule and
// mdDeclareModule, or the entity's type would not be declared there.
MD_DECLARE_BLOCK("TrailRenderableTest", "TrailRenderableTest", _adrTrailRenderableTest);
