// A held weapon's animation events: sounds in turn on its ring, effects
// spawned where the weapon is seen (the first-person model for its owner's
// view, the hand tool's "_TP" attachment for everybody else), kept by key
// until they are terminated, and null events reported.
#include "Game/Tests/Weapons/Support/TestKindWeapons.h"
#include "Game/Tests/Weapons/AnimEvents/WeaponEffectsSupport.h"
#include "Game/Weapons/AnimEvents/WeaponEffectPlacementProvider.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

// Where the barrel sits in the space of the first-person model. It goes into the weapon's
// parameters and again into the expected position, so both must use this one constant.
const Vector3f WEP_BARREL(0.0f, 0.1f, -0.5f);

class WeaponEffectPlacement : public TestKindWeaponWorld {
protected:
  // The life type decides what PlayEffectAnimEvent does with the spawned effect: a looping one is
  // kept under its key and answers TRUE, a once effect is let go and answers FALSE.
  Ptr<CEffect> wep_pefFlash;  // looping
  Ptr<CEffect> wep_pefPuff;   // once
  Ptr<CCharacterTool> wep_pctTool;
  CModelRenderable *wep_pmrBody = nullptr;
  // The viewer entity is global to the renderer, so the one found at the start is put back in
  // TearDown.
  CEntity *wep_penViewerSaved = nullptr;
  CJorrEffectAnimEvent wep_jeaeFlash;

  // The base fixture has to be set up first, since the player that is given the body at the end
  // comes from it.
  void SetUp(void) override {
    TestKindWeaponWorld::SetUp();
    RegisterClass("CParticleEffectEntity", "CParticleEffectProperties", 0x1A1D1);
    Carry({WI_TOMMY_GUN}, 50);
    wep_penViewerSaved = renGetViewerEntity();
    wep_pefFlash = twkNewEffect(FXLT_LOOPING);
    wep_pefPuff = twkNewEffect(FXLT_ONCE);
    wep_pctTool = new (mdTypeOf<CCharacterTool>()) CCharacterTool;
    // The same name is given to the tool's child on the body further down. That match is how the
    // third-person lookup gets from the weapon's hand tool to the tool's model.
    wep_pctTool->ct_idDynamicID = IDENT("TestGun");
    wep_jeaeFlash.seae_idEffect = IDENT("Flash");
    // Events name the attachment without a suffix. The first-person model is searched for this
    // name as it is, the hand tool's model for "Barrel01_TP".
    wep_jeaeFlash.seae_idLocationAttachment = IDENT("Barrel01");
    wep_jeaeFlash.seae_bAttachedToParent = TRUE;
    // The owner's body, holding the tool's model 1 up from its origin; the
    // tool's model has "Barrel01_TP" 0.5 ahead.
    Ptr<CModelConfiguration> pmcTool = CModelConfiguration::CreateObject();
    pmcTool->mc_pmcchChildrenHolder = new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder;
    // Together with the tool's own offset of 1 up, set below, this puts the third-person barrel at
    // (0, 1, -0.5) from the owner.
    pmcTool->mc_pmcchChildrenHolder->AddChild(IDENT("Barrel01_TP"))->mcc_qvTargetOffset.v = Vector3f(0.0f, 0.0f, -0.5f);
    Ptr<CModelConfiguration> pmcBody = CModelConfiguration::CreateObject();
    pmcBody->AddMesh(CMesh::CreateObject());
    wep_pmrBody = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    wep_pmrBody->as_ulFlags |= ASF_OWNERLESS;
    wep_pmrBody->SetModelConfiguration(pmcBody);
    CModelConfigChild *pmccTool = CModelConfigChild::CreateObject();
    pmccTool->mcc_idName = IDENT("TestGun");
    pmccTool->SetConfiguration(pmcTool);
    pmccTool->mcc_qvTargetOffset.v = Vector3f(0.0f, 1.0f, 0.0f);
    wep_pmrBody->GetModelInstance()->AddChild(pmccTool);
    tww_ppl->en_pre = wep_pmrBody;
  }
  // The body is taken off the player before the base fixture tears its world down, so that it is
  // still there to be deleted afterwards by its one remaining holder. The comparison leaves the
  // player alone if a test gave it another renderable.
  void TearDown(void) override {
    renSetViewerEntity(wep_penViewerSaved);
    if (tww_ppl->en_pre == wep_pmrBody) tww_ppl->en_pre = nullptr;
    TestKindWeaponWorld::TearDown();
    if (wep_pmrBody != nullptr) wep_pmrBody->DeleteSubtree();
    wep_pctTool = nullptr;
  }
  // A weapon whose model has "Flash" (looping) and "Puff" (once); with the
  // test tool in its hand unless told otherwise.
  CTestWeaponEntity *NewEffectWeapon(BOOL bWithTool = TRUE) {
    Ptr<CBaseWeaponParams> pbwp = twkNewParams(0.1f, 0.3f, tww_pbsFire.Get(), WEP_BARREL);
    twkSetParticleScheme(pbwp.Get(), {{"Flash", wep_pefFlash.Get()}, {"Puff", wep_pefPuff.Get()}});
    if (bWithTool) pbwp->bwp_pctRightHandTool = wep_pctTool;
    return NewWeapon(WI_TOMMY_GUN, TRUE, pbwp);
  }
  static CWeaponEffectPlacementProvider *Provider(CBaseWeaponEntity *pen) {
    return pen->en_hweppEffectPlacementProvider.Get();
  }
  // Compared by component with a small tolerance, because the positions come out of chains of
  // float rotations and offsets that need not agree to the last bit.
  static void ExpectNear(const Vector3f &v, const Vector3f &vExpected) {
    EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
    EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
    EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
  }
};

}  // namespace

TEST_F(WeaponEffectPlacement, InTheOwnersViewAnEffectFollowsTheFirstPersonModel) {
  CTestWeaponEntity *pen = NewEffectWeapon();
  ASSERT_NE(pen, nullptr);
  // With the owner as the viewer, the provider takes the first-person branch and the hand tool
  // plays no part.
  renSetViewerEntity(tww_ppl);
  // Spawned by its event, the effect asks the weapon where it is.
  ASSERT_TRUE(pen->PlayEffectAnimEvent(&wep_jeaeFlash, 3));
  // This has to be an assertion, as the next statement reads element 0 of the list.
  ASSERT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 1);
  CParticleEffectEntity *penEffect =
    static_cast<CEffectAnimEventToTerminate *>(pen->en_csoEffectAnimEventsToTerminate[0])->eaett_hpfxen.Get();
  ASSERT_NE(penEffect, nullptr);
  ASSERT_NE(penEffect->en_pre, nullptr);
  // The cast brings both sides to the base class pointer, the type the renderable's handle is
  // declared for.
  EXPECT_EQ(penEffect->en_pre->er_hfxppPlacementProvider.Get(), static_cast<CEffectPlacementProvider *>(Provider(pen)));
  EXPECT_EQ(penEffect->en_pre->er_idAttachment, IDENT("Barrel01"));
  // The effect hangs under the owner's body in the scene although its position comes from the
  // weapon's provider.
  EXPECT_EQ(penEffect->en_pre->as_pasParent, static_cast<CAspect *>(wep_pmrBody));
  // Wherever the owner goes and looks, the barrel of the first-person model.
  for (const Vector3f &vAt : {Vector3f(0, 0, 0), Vector3f(5, 2, -3)}) {
    // Nothing tells the provider about the move. It must work the placement out anew from the
    // owner's present view on each call.
    Place(tww_ppl, vAt);
    QuatVect qv;
    ASSERT_TRUE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
    // The expected point is built separately: the owner's view gives the weapon's world matrix,
    // and the barrel offset is applied in the weapon's own space.
    const Matrix34f mWeapon = pen->GetWorldPlacement(tww_ppl->GetViewPlacement().ToMatrix());
    ExpectNear(qv.v, (mWeapon * Matrix34f(Matrix33f::Identity(), WEP_BARREL)).Translation());
  }
  // The model lacks the attachment, or the weapon its owner.
  QuatVect qv;
  EXPECT_FALSE(Provider(pen)->GetEffectPlacement(IDENT("Nozzle"), qv));
  const Handle<CEntity> henOwner = pen->en_henOwner;
  // The owner handle and the player index are both cleared, so that neither can lead the weapon to
  // its owner.
  pen->en_henOwner = nullptr;
  pen->en_iPlayer = -1;
  EXPECT_FALSE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
  pen->en_henOwner = henOwner;
}

TEST_F(WeaponEffectPlacement, ForOthersAnEffectSitsAtTheThirdPersonAttachmentOfTheHandTool) {
  CTestWeaponEntity *pen = NewEffectWeapon();
  ASSERT_NE(pen, nullptr);
  // Away from the origin, so that a placement left in the owner's local space would not pass.
  Place(tww_ppl, Vector3f(10, 0, 0));
  QuatVect qvOwner;
  tww_ppl->GetPlacement(qvOwner);
  // Nobody's view, and another entity's.
  for (CEntity *penViewer : {static_cast<CEntity *>(nullptr), static_cast<CEntity *>(pen)}) {
    renSetViewerEntity(penViewer);
    QuatVect qv;
    ASSERT_TRUE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
    // The tool's 1 up and the attachment's 0.5 ahead are added in the owner's space and then
    // carried to the world. For an owner that is not turned, this is (10, 1, -0.5).
    ExpectNear(qv.v, qvOwner.TransformPoint(Vector3f(0.0f, 1.0f, -0.5f)));
    // Only the "_TP" twin counts.
    EXPECT_FALSE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01_TP"), qv));
  }
  // Without the tool's model on the body: nothing.
  CModelConfigChild *pmcc = wep_pmrBody->GetModelInstance()->FindAttachedChild(IDENT("TestGun"));
  ASSERT_NE(pmcc, nullptr);
  // Renaming the child breaks its match with the tool's dynamic ID while the model itself stays on
  // the body.
  pmcc->mcc_idName = IDENT("OtherGun");
  QuatVect qv;
  EXPECT_FALSE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
  pmcc->mcc_idName = IDENT("TestGun");
}

TEST_F(WeaponEffectPlacement, AWeaponWithoutAHandToolReportsTheCodeGuardOnceAndPlacesNothing) {
  // A code guard site reports once until it is rearmed. Rearming here keeps an earlier report from
  // swallowing this one, and rearming at the end leaves the sites fresh for later tests.
  dbgRearmCodeGuardSites();
  CTestWeaponEntity *pen = NewEffectWeapon(FALSE);
  ASSERT_NE(pen, nullptr);
  // The counter is not reset by the test, so only its growth is checked: two failed lookups, one
  // report.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  QuatVect qv;
  EXPECT_FALSE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
  EXPECT_FALSE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Seen in first person it needs no tool.
  renSetViewerEntity(tww_ppl);
  EXPECT_TRUE(Provider(pen)->GetEffectPlacement(IDENT("Barrel01"), qv));
  dbgRearmCodeGuardSites();
}

TEST_F(WeaponEffectPlacement, OnlyLoopingEffectsAreKeptAndTheyEndByTheirKeyAlone) {
  CTestWeaponEntity *pen = NewEffectWeapon();
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(pen->PlayEffectAnimEvent(&wep_jeaeFlash, 7));
  CJorrEffectAnimEvent jeaePuff;
  jeaePuff.seae_idEffect = IDENT("Puff");
  jeaePuff.seae_idLocationAttachment = IDENT("Barrel01");
  // Counted after the flash has started, so the differences below come from the later events
  // alone.
  const INDEX ctEffects = (INDEX)EntitiesOf<CParticleEffectEntity>().size();
  // A once effect plays and ends by itself; a term of no effect plays none.
  EXPECT_FALSE(pen->PlayEffectAnimEvent(&jeaePuff, 8));
  EXPECT_EQ((INDEX)EntitiesOf<CParticleEffectEntity>().size(), ctEffects + 1);
  jeaePuff.seae_idEffect = IDENT("Smoke");
  EXPECT_FALSE(pen->PlayEffectAnimEvent(&jeaePuff, 9));
  EXPECT_EQ((INDEX)EntitiesOf<CParticleEffectEntity>().size(), ctEffects + 1);
  EXPECT_FALSE(pen->PlayEffectAnimEvent(nullptr, 10));
  ASSERT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 1);
  // The handle is copied out because the record holding it leaves the list on termination, while
  // the entity must still be looked at afterwards.
  const Handle<CParticleEffectEntity> hpfxen =
    static_cast<CEffectAnimEventToTerminate *>(pen->en_csoEffectAnimEventsToTerminate[0])->eaett_hpfxen;
  ASSERT_NE(hpfxen.Get(), nullptr);
  // Keys never kept change nothing.
  for (const ULONG ulKey : {0UL, 8UL, 9UL, 1001UL}) {
    // Keys 8 and 9 belonged to events that were not kept, and 0 and 1001 were not used at all.
    // None may touch the effect kept under 7.
    pen->TerminateEffectAnimEvent(ulKey);
    EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 1) << ulKey;
    EXPECT_EQ(hpfxen.Get()->en_pesEffectState, PES_STARTED) << ulKey;
  }
  // Its own key ends it once.
  pen->TerminateEffectAnimEvent(7);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
  // Terminating removes the weapon's record at once, but the effect entity still exists and is
  // only in its ending state.
  ASSERT_NE(hpfxen.Get(), nullptr);
  EXPECT_EQ(hpfxen.Get()->en_pesEffectState, PES_TERMINATING);
  pen->TerminateEffectAnimEvent(7);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
}

TEST_F(WeaponEffectPlacement, SoundEventsTakeTheRingSourcesInTurnAndShotsTakeTheirTurnToo) {
  CTestWeaponEntity *pen = NewEffectWeapon();
  ASSERT_NE(pen, nullptr);
  CJorrSoundAnimEvent jsae;
  jsae.ssae_idSound = IDENT("Fire");
  // Despite its name, the field holds the index of the source the next sound will take: a sound
  // plays on that source and then moves the index on, wrapping from 5 to 0.
  pen->en_iLastSoundSrc = 0;
  for (INDEX i = 0; i < 7; i++) {
    // All sources are silenced before each event, so the one found playing must be the one this
    // event took.
    for (CSoundSource *pss : pen->en_apssSoundSources) pss->ss_pscChannel->Stop();
    pen->PlaySoundAnimEvent(&jsae, (ULONG)i);
    for (INDEX iSource = 0; iSource < 6; iSource++) {
      EXPECT_EQ(pen->en_apssSoundSources[iSource]->ss_pscChannel->sc_pbsPlaying.Get() != nullptr, iSource == i % 6)
        << i << " " << iSource;
    }
  }
  // Seven events from index 0 use sources 0 to 5 and then 0 again, which leaves 1 as the next.
  EXPECT_EQ(pen->en_iLastSoundSrc, 1);
  // A shot plays on the next source, and the next event on the one after.
  BOOL bStop = FALSE;
  // The shot takes source 1 and moves the index to 2, and the event after it takes 2 and leaves 3.
  // Shots and events share one index.
  ASSERT_TRUE(pen->FireOneShot(1.0f, &bStop));
  EXPECT_EQ(pen->en_iLastSoundSrc, 2);
  pen->PlaySoundAnimEvent(&jsae, 8);
  EXPECT_EQ(pen->en_iLastSoundSrc, 3);
}

TEST_F(WeaponEffectPlacement, TheHandlerReportsNullEventsAndIgnoresThem) {
  CTestWeaponEntity *pen = NewEffectWeapon();
  ASSERT_NE(pen, nullptr);
  CWeaponAnimEventHandler *pwaeh = pen->en_hwaehAnimEventHandler.Get();
  ASSERT_NE(pwaeh, nullptr);
  // Remembered to show that a null sound event does not use up a turn on the ring.
  const INDEX iSource = pen->en_iLastSoundSrc;
  CLogLines ll;
  EXPECT_FALSE(pwaeh->StartSoundEvent(nullptr, 1));
  EXPECT_FALSE(pwaeh->StartEffectEvent(nullptr, 2));
  EXPECT_EQ(ll.Lines(),
            std::vector<std::string>(
              {"Invalid animation event occured. Weapons can only recognize \"sound event\" for playing sounds.\n",
               "Invalid animation event occured. Weapons can only recognize \"effect event\" for playing effects.\n"}));
  EXPECT_EQ(pen->en_iLastSoundSrc, iSource);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
  // A real event goes through to the weapon.
  EXPECT_TRUE(pwaeh->StartEffectEvent(&wep_jeaeFlash, 3));
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 1);
  pwaeh->TerminateEffectEvent(3);
  EXPECT_EQ(pen->en_csoEffectAnimEventsToTerminate.Count(), 0);
}

TEST_F(WeaponEffectPlacement, AWeaponDeletedEndsTheLoopingEffectsItStillKeeps) {
  CTestWeaponEntity *pen = NewEffectWeapon();
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(pen->PlayEffectAnimEvent(&wep_jeaeFlash, 1));
  // The same event under another key makes a second record: records are told apart by key and not
  // by event or effect.
  ASSERT_TRUE(pen->PlayEffectAnimEvent(&wep_jeaeFlash, 2));
  // The handles are copied first, because the list is a member of the weapon and cannot be read
  // after the weapon is deleted.
  std::vector<Handle<CParticleEffectEntity>> ahpfxen;
  for (INDEX i = 0; i < pen->en_csoEffectAnimEventsToTerminate.Count(); i++) {
    ahpfxen.push_back(static_cast<CEffectAnimEventToTerminate *>(pen->en_csoEffectAnimEventsToTerminate[i])->eaett_hpfxen);
  }
  ASSERT_EQ(ahpfxen.size(), 2u);
  pen->Delete();
  for (const Handle<CParticleEffectEntity> &hpfxen : ahpfxen) {
    // The effects outlive their weapon, and deletion ends each of them with no call for key 1 or
    // 2.
    ASSERT_NE(hpfxen.Get(), nullptr);
    EXPECT_EQ(hpfxen.Get()->en_pesEffectState, PES_TERMINATING);
  }
}
