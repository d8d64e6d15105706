// The owner's side of a shot: the fire animation of the weapon's hand tool
// on the owner's body, in the weapon channel, the diving one while diving,
// a looping one kept until fire stops; and the owner's firing light at the
// shooting position.
#include "Game/Tests/Weapons/Support/TestWeaponWorld.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"

namespace {

// The animation group every owner fire animation is expected in; the tests compare it with the
// group recorded in the play itself.
constexpr INDEX OFA_WEAPON_CHANNEL = 8;

// Gives the test player a body that knows two animations, and a right-hand weapon whose tool names
// them. The tests then call the weapon directly and read the body's animation queue.
class OwnerFireAnim : public TestWeaponWorld {
protected:
  // Stays null when an assertion ends SetUp early, which is why TearDown checks it.
  CModelRenderable *ofa_pmr = nullptr;
  CTestWeaponEntity *ofa_pen = nullptr;

  void SetUp(void) override {
    TestWeaponWorld::SetUp();
    Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.1f, 0.3f, tww_pbsFire.Get());
    Ptr<CCharacterTool> pct = new (mdTypeOf<CCharacterTool>()) CCharacterTool;
    // The two terms must match the names added to the animation set below, since BodyPlay looks
    // the plays up by the same identifiers.
    pct->ct_idFireAnimationTerm = IDENT("Shoot");
    pct->ct_idDiveFireAnimationTerm = IDENT("DiveShoot");
    pbwp->bwp_pctRightHandTool = pct;
    ofa_pen = NewWeapon(WI_TOMMY_GUN, TRUE, pbwp);
    ASSERT_NE(ofa_pen, nullptr);
    // The body the animations play on; the tests do not step with it.
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->AddMesh(CMesh::CreateObject());
    CAnimSet *pas = mdlNewAnimSet();
    atsAddAnimation(pas, "Shoot", 0, 5, 10.0f);
    atsAddAnimation(pas, "DiveShoot", 0, 5, 10.0f);
    // The set is built in code, so its after-read step is called by hand, once both animations are
    // in and before the host receives the set.
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    ofa_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    ofa_pmr->as_ulFlags |= ASF_OWNERLESS;
    ofa_pmr->SetModelConfiguration(pmc);
    tww_ppl->en_pre = ofa_pmr;
    // A value of its own for the fade, found again as the fade time of the new state in the recoil
    // test.
    tww_ppl->en_fAnimLerpTime = 0.15f;
  }
  void TearDown(void) override {
    // The player lets go of the body before it is deleted, so that the base TearDown does not meet
    // a player pointing at a deleted renderable.
    if (tww_ppl->en_pre == ofa_pmr) tww_ppl->en_pre = nullptr;
    if (ofa_pmr != nullptr) ofa_pmr->DeleteSubtree();
    TestWeaponWorld::TearDown();
  }
  CAnimQueue *Body(void) { return &ofa_pmr->GetModelInstance()->mi_aqAnimQueue; }
  // Looks the animation up by identifier, then asks for its running play; null means that it is
  // not playing.
  const PlayedAnimImp *BodyPlay(const char *strAnim) {
    PlayedAnim pa = CAnimQueue::FindAnim(Body(), IDENT(strAnim));
    return CAnimQueue::FindPlayingAnim(&pa);
  }
};

}  // namespace

TEST_F(OwnerFireAnim, ARecoilPlaysTheToolsFireAnimationOnceInTheWeaponChannel) {
  // The recoil starts the owner's animation by itself: no shot, ammunition or time step is needed.
  ofa_pen->StartRecoil();
  const PlayedAnimImp *ppai = BodyPlay("Shoot");
  ASSERT_NE(ppai, nullptr);
  EXPECT_EQ(ppai->pai_iAnimationGroup, OFA_WEAPON_CHANNEL);
  // The whole flag word is compared, so a play that also looped would fail here.
  EXPECT_EQ(ppai->pai_ulFlags, (ULONG)PAF_REMOVEONEND);
  EXPECT_EQ(Body()->GetNewestState()->pli_fFadeTime, 0.15f);
  // The weapon remembers only a looping animation; one that ends by itself leaves the identifier
  // empty.
  EXPECT_TRUE(ofa_pen->en_idLoopingPlayerFireAnimPlayed.IsEmpty());
  // The next recoil plays it anew, the channel emptied first.
  ofa_pen->StartRecoil();
  const PlayedListImp *ppli = Body()->GetNewestState();
  // Counts the plays in the newest state. Two recoils without emptying the channel would leave two
  // entries of the same animation; one is expected.
  INDEX ctShoot = 0;
  for (INDEX i = 0; i < ppli->pli_apaPlayedAnims.Count(); i++) {
    if (ppli->pli_apaPlayedAnims[i].pai_idAnimation == IDENT("Shoot")) ctShoot++;
  }
  EXPECT_EQ(ctShoot, 1);
}

TEST_F(OwnerFireAnim, ALoopingFireAnimationLastsUntilFireStopsAndFollowsTheDive) {
  ofa_pen->tw_bLoopingPlayerFireAnim = TRUE;
  ofa_pen->StartRecoil();
  const PlayedAnimImp *ppai = BodyPlay("Shoot");
  ASSERT_NE(ppai, nullptr);
  EXPECT_EQ(ppai->pai_ulFlags, (ULONG)PAF_LOOPING);
  // The identifier and the dive flag together tell the next recoil whether the right loop is
  // already running.
  EXPECT_EQ(ofa_pen->en_idLoopingPlayerFireAnimPlayed, IDENT("Shoot"));
  EXPECT_FALSE(ofa_pen->en_bDiveLoopingPlayerFireAnimPlayed);
  // Already looping in this pose: no new state.
  const ULONG ulAge = Body()->aq_paqi->aq_ulAge;
  ofa_pen->StartRecoil();
  // The age was read before the second recoil, so an equal age shows that the queue was left alone
  // and the loop did not start over.
  EXPECT_EQ(Body()->aq_paqi->aq_ulAge, ulAge);
  // Diving, the diving variant takes over.
  tww_ppl->en_ppPuppetPose = PP_DIVE;
  ofa_pen->StartRecoil();
  EXPECT_EQ(ofa_pen->en_idLoopingPlayerFireAnimPlayed, IDENT("DiveShoot"));
  EXPECT_TRUE(ofa_pen->en_bDiveLoopingPlayerFireAnimPlayed);
  EXPECT_NE(BodyPlay("DiveShoot"), nullptr);
  // The upright loop has to go when the diving one comes, or both would play on the body at once.
  EXPECT_EQ(BodyPlay("Shoot"), nullptr);
  ofa_pen->StopFiring();
  EXPECT_EQ(BodyPlay("DiveShoot"), nullptr);
  EXPECT_TRUE(ofa_pen->en_idLoopingPlayerFireAnimPlayed.IsEmpty());
}

TEST_F(OwnerFireAnim, AShotFlashesTheOwnersLightAtTheShootingPosition) {
  ASSERT_NE(tww_ppl->en_ppflcFastLightComponent, nullptr);
  // Moved and turned away from the origin, so that a light left at the world origin would fail the
  // distance check.
  tww_ppl->SetPlacement(QuatVect(mthAnglesToQuaternion(Vector3f(0.5f, 0, 0)), Vector3f(1, 0, 2)));
  // Without light parameters: no light.
  SetSeconds(0.0f);
  BOOL bStop = FALSE;
  ofa_pen->FireDueShots(0.0f, &bStop);
  ASSERT_EQ(ofa_pen->Shots(), 1);
  EXPECT_EQ(tww_ppl->en_ppflcFastLightComponent->pflc_preFastLight, nullptr);
  // Set on the parameters of a weapon that already exists: the light is looked up at the shot, not
  // when the weapon is made.
  ofa_pen->GetParams()->bpw_pflpFiringFastLight = new (mdTypeOf<CFastLightParams>()) CFastLightParams;
  // The clock has not moved since the first shot, and a zero delta inside a run is refused. Marked
  // as the first of a run again, the second shot goes at once.
  ofa_pen->en_bFirstInARawFiring = TRUE;
  ofa_pen->FireDueShots(0.0f, &bStop);
  ASSERT_EQ(ofa_pen->Shots(), 2);
  const CFastLightRenderable *pflre = tww_ppl->en_ppflcFastLightComponent->pflc_preFastLight;
  ASSERT_NE(pflre, nullptr);
  // Origin 1 is the shooting position, while the placement tests use origin 0 for the eye. Only
  // the position of the light is compared, not its rotation.
  const Vector3f vShoot = tww_ppl->GetOriginPlacement(1).v;
  EXPECT_NEAR(Length(pflre->GetAbsolutePlacement().v - vShoot), 0.0f, 1e-4f);
}
