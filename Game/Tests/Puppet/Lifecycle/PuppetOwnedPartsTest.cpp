// What a puppet makes and owns beside its model: its shooter, the light that
// follows it, its own copies of the instance's mounts and moment handler,
// and what a reset and a shut-down take away again.
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// Adds a short-lived light and a hand-driven clock, so that a test can put a puppet at any moment
// of the light's fade.
class PuppetOwnedParts : public PuppetLifecycleFixture {
protected:
  // A light that fades from white to black over a second, or loops.
  static Ptr<CFastLightParams> NewLight(FastLightAnimType flat) {
    Ptr<CFastLightParams> pflp(new (mdTypeOf<CFastLightParams>()) CFastLightParams);
    // The gradient starts with white; the key pushed below adds black at ratio 1, the end of the
    // one-second duration. Half a second in, the light is still visible.
    pflp->flp_gradColor = CGradient4f(1, 1, 1, 1);
    CColor4fKeyFrame &ckf = pflp->flp_gradColor.grad_ackfColorKeyFrames.Push();
    ckf.ckf_fRatio = 1.0f;
    ckf.ckf_vcolColor = Color4f(0, 0, 0, 1);
    // Called after both the ratio and the colour are set, so that it works on the final values.
    ckf.UpdateCode();
    pflp->flp_fAnimationDuration = 1.0f;
    pflp->flp_flatAnimType = flat;
    return pflp;
  }
  void StepAt(CPuppetEntity *pen, DOUBLE dSeconds) {
    // Time counts in units of 1/2^32 second, so 10.5 s becomes 10.5 * 4294967296 = 45097156608.
    // The whole-second times in these tests, such as 10LL << 32, use the same scale.
    plf_sim.sim_tmCurrent = Time{(SQUAD)(dSeconds * 4294967296.0)};
    // The step is called directly; the simulation only lends its clock and does not advance by
    // itself.
    pen->OnStep();
  }
};

TEST_F(PuppetOwnedParts, APuppetShootsThroughItsOwnShooterButATemplateHasNone) {
  CLcpPuppetEntity *pen = Create(NewProperties());
  CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(pen->en_henShooter.Get());
  ASSERT_NE(pshe, nullptr);
  EXPECT_EQ(pshe->en_henOwner.Get(), pen);
  // Taken while the shooter is alive: after the deletion the handle can be asked whether it is
  // gone, whereas the raw pointer may not be followed.
  const Handle<CEntity> henShooter(pshe);
  pen->Delete();
  EXPECT_EQ(henShooter.Get(), nullptr);

  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_hspSpawner = psp;
  CLcpPuppetEntity *penTemplate = Create(ppp);
  EXPECT_EQ(penTemplate->en_henShooter.Get(), nullptr);
  // Counting over the whole world proves two things: the first puppet's shooter is gone, and the
  // template did not make one that it merely fails to point to.
  EXPECT_EQ(CountOf(mdTypeOf<CShooterEntity>()), 0);
  penTemplate->Delete();
  obDeleteObject(psp);
}

TEST_F(PuppetOwnedParts, TheFastLightFollowsAtItsOffsetAndGoesOnceFadedToBlack) {
  // The light starts at 10 s and is black from 11 s on. Each row: its kind,
  // the time of the first step and whether the light is there after it, and
  // after a second step at 12.1 s. A light first seen black gets one step.
  const struct {
    FastLightAnimType flat;
    BOOL bHasLight;
    DOUBLE dFirstStep;
    BOOL bAfterFirstStep, bAfterSecondStep;
  } acases[] = {{FLAT_DISAPPEAR_ON_END, TRUE, 10.5, TRUE, FALSE},
                {FLAT_DISAPPEAR_ON_END, TRUE, 12.0, TRUE, FALSE},
                {FLAT_STOP_ON_END, TRUE, 10.5, TRUE, FALSE},
                {FLAT_LOOPING, TRUE, 12.0, TRUE, TRUE},
                {FLAT_DISAPPEAR_ON_END, FALSE, 12.0, FALSE, FALSE}};
  // Traced for the first row: at 10.5 s the fade is half done and the light stays; at 12.1 s it is
  // 2.1 s old, past its one second, and goes. In the second row the light is already black at 12.0
  // s, yet survives that step and goes at the next. The looping light never ends, so it outlasts
  // both.
  for (const auto &c : acases) {
    CPuppetProperties *ppp = NewProperties(Vector3f(1, 0, 0));
    ppp->ep_pppPuppetParams = NewParams();
    CPuppetEffectParams &pfx = ppp->ep_pppPuppetParams->pp_pfxEffectParams;
    if (c.bHasLight) pfx.pfx_pflpFastLight = NewLight(c.flat);
    pfx.pfx_vFastLightOffsetRel = Vector3f(0, 2, 0);
    // Set before Create, because the light takes its start time from the clock at creation.
    plf_sim.sim_tmCurrent = Time{10LL << 32};
    CLcpPuppetEntity *pen = Create(ppp);
    // The component is expected even in the row without a light; only its renderable is missing
    // there.
    ASSERT_NE(pen->en_ppflcFastLightComponent, nullptr);
    CFastLightRenderable *pflre = pen->en_ppflcFastLightComponent->pflc_preFastLight;
    EXPECT_EQ(pflre != nullptr, c.bHasLight) << c.flat;
    if (pflre != nullptr) {
      EXPECT_EQ(pflre->as_pasParent, pen->en_pre);
      // Puppet position (1, 0, 0) plus offset (0, 2, 0).
      EXPECT_EQ(pflre->GetAbsolutePlacement().v, Vector3f(1, 2, 0));
      EXPECT_EQ(pflre->flre_tmStart, Time{10LL << 32});
    }
    StepAt(pen, c.dFirstStep);
    // Read again through the component, since pflre may no longer point to a live light after a
    // step.
    EXPECT_EQ(pen->en_ppflcFastLightComponent->pflc_preFastLight != nullptr, c.bAfterFirstStep)
      << c.flat << " " << c.dFirstStep;
    StepAt(pen, 12.1);
    EXPECT_EQ(pen->en_ppflcFastLightComponent->pflc_preFastLight != nullptr, c.bAfterSecondStep)
      << c.flat << " " << c.dFirstStep;
    pen->Delete();
    EXPECT_EQ(pen->en_ppflcFastLightComponent, nullptr);
  }
}

// A weapon's or a shooter's flash: one light per puppet, at the offset
// scaled by the puppet's stretch; the next flash only restarts it.
TEST_F(PuppetOwnedParts, AFlashRestartsThePuppetsOneLightAtItsStretchedOffset) {
  CPuppetProperties *ppp = NewProperties(Vector3f(1, 0, 0));
  ppp->ep_pppPuppetParams = NewParams();
  plf_sim.sim_tmCurrent = Time{10LL << 32};
  CLcpPuppetEntity *pen = Create(ppp);
  ASSERT_NE(pen->en_ppflcFastLightComponent, nullptr);
  // Changed after creation, so only the flash below sees the new stretch.
  pen->en_fStretch = 2.0f;
  const FLOAT fStretch = pen->GetEffectStretch();
  // With a stretch of 1 a scaled offset would look just like an unscaled one, and the checks below
  // would prove nothing.
  ASSERT_GT(fStretch, 1.0f);
  Ptr<CFastLightParams> pflpFirst = NewLight(FLAT_DISAPPEAR_ON_END);
  pen->StartFastLight(pflpFirst.Get(), Vector3f(0, 1, 0));
  CPuppetFastLightComponent &pflc = *pen->en_ppflcFastLightComponent;
  CFastLightRenderable *pflre = pflc.pflc_preFastLight;
  ASSERT_NE(pflre, nullptr);
  EXPECT_EQ(pflre->as_pasParent, pen->en_pre);
  EXPECT_NE(pflre->as_ulFlags & ASF_IGNORE_AVATAR, 0u);
  // The offset (0, 1, 0) is scaled first and then added to the puppet's position (1, 0, 0); a
  // stretch of 2 would give (1, 2, 0).
  EXPECT_NEAR(Length(pflre->GetAbsolutePlacement().v - Vector3f(1, fStretch, 0)), 0.0f, 1e-5f);
  // The light works with a scaled fall-off while the parameters passed in keep theirs. Scaling
  // them in place would make each further flash with the same parameters larger, and would fail
  // here.
  EXPECT_FLOAT_EQ(pflre->flre_pflpParams->flp_fFallOff, pflpFirst->flp_fFallOff * fStretch);
  EXPECT_EQ(pflre->flre_tmStart, Time{10LL << 32});
  EXPECT_EQ(pflc.pflc_pflpLast.Get(), pflpFirst.Get());

  plf_sim.sim_tmCurrent = Time{11LL << 32};
  Ptr<CFastLightParams> pflpSecond = NewLight(FLAT_LOOPING);
  // The offset differs widely from the first on purpose: a restart takes over the new parameters
  // and start time, but the light neither moves nor is replaced.
  pen->StartFastLight(pflpSecond.Get(), Vector3f(5, 5, 5));
  EXPECT_EQ(pflc.pflc_preFastLight, pflre);
  EXPECT_NEAR(Length(pflre->GetAbsolutePlacement().v - Vector3f(1, fStretch, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(pflre->flre_pflpParams->flp_flatAnimType, FLAT_LOOPING);
  EXPECT_EQ(pflre->flre_tmStart, Time{11LL << 32});
  EXPECT_EQ(pflc.pflc_tmStart, Time{11LL << 32});
  EXPECT_EQ(pflc.pflc_pflpLast.Get(), pflpSecond.Get());
  // Nothing to flash with: the light stays as it is.
  pen->StartFastLight(nullptr, Vector3f(0, 0, 0));
  EXPECT_EQ(pflc.pflc_preFastLight, pflre);
  pen->Delete();
}

TEST_F(PuppetOwnedParts, MountsAndMomentHandlerAreCopiedForTheInstance) {
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_hcpInstanceMounts = memNewTypedObject<CCharacterMounts>(mdTypeOf<CCharacterMounts>());
  ppp->ep_hcpInstanceMounts->cm_acmMounts.Push().cm_idSeat = IDENT("Left");
  // A second, different mount lets the checks below notice a lost entry or a changed order.
  ppp->ep_hcpInstanceMounts->cm_acmMounts.Push().cm_idSeat = IDENT("Right");
  ppp->ep_hmhMomentHandler = memNewTypedObject<CAIMomentHandler>(mdTypeOf<CAIMomentHandler>());
  ppp->ep_hmhMomentHandler->caimh_amhMomentHandlers.Push().bal_idMoment = IDENT("Ambush");
  CLcpPuppetEntity *pen = Create(ppp);
  ASSERT_NE(pen->en_hcpInstanceMounts, nullptr);
  // Equal contents alone would also hold for a shared object, so the pointers must differ too.
  EXPECT_NE(pen->en_hcpInstanceMounts, ppp->ep_hcpInstanceMounts);
  ASSERT_EQ(pen->en_hcpInstanceMounts->cm_acmMounts.Count(), 2);
  EXPECT_EQ(pen->en_hcpInstanceMounts->cm_acmMounts[1].cm_idSeat, IDENT("Right"));
  ASSERT_NE(pen->en_hmhMomentHandler, nullptr);
  EXPECT_NE(pen->en_hmhMomentHandler, ppp->ep_hmhMomentHandler);
  ASSERT_EQ(pen->en_hmhMomentHandler->caimh_amhMomentHandlers.Count(), 1);
  EXPECT_EQ(pen->en_hmhMomentHandler->caimh_amhMomentHandlers[0].bal_idMoment, IDENT("Ambush"));
  // The copy is the puppet's own: changing it leaves the properties alone.
  pen->en_hcpInstanceMounts->cm_acmMounts[0].cm_idSeat = IDENT("Roof");
  EXPECT_EQ(ppp->ep_hcpInstanceMounts->cm_acmMounts[0].cm_idSeat, IDENT("Left"));
  pen->Delete();
  EXPECT_EQ(pen->en_hcpInstanceMounts, nullptr);
  EXPECT_EQ(pen->en_hmhMomentHandler, nullptr);

  // Properties without them give a puppet without them.
  CLcpPuppetEntity *penPlain = Create(NewProperties());
  EXPECT_EQ(penPlain->en_hcpInstanceMounts, nullptr);
  EXPECT_EQ(penPlain->en_hmhMomentHandler, nullptr);
  penPlain->Delete();
}

TEST_F(PuppetOwnedParts, ResetAndShutDownTakeAwayWhatThePuppetPickedUp) {
  CGlobalGameJorrParams &ggp = plf_ggp;
  const CMaterialComponent mcPart1Was = ggp.ggp_mcBurnOutPart1, mcPart2Was = ggp.ggp_mcBurnOutPart2;
  // Reset recognises the burn-out materials by these IDs. Of the mixer's 801, 5 and 802 only 5
  // belongs to neither, so it alone must remain.
  ggp.ggp_mcBurnOutPart1.mc_iUniqueID = 801;
  ggp.ggp_mcBurnOutPart2.mc_iUniqueID = 802;
  CLcpPuppetEntity *pen = Create(NewProperties());
  CMaterialMixer mm;
  for (INDEX iID : {801, 5, 802}) mm.mm_amcComponents.Push().mc_iUniqueID = iID;
  pen->en_mmMaterialMixer = &mm;
  pen->en_ava.ava_fSpeedMultiplier = 0.25f;
  // Handed over to the puppet: ResetState has to dispose of it, and the test does not free it.
  pen->en_pbaLocalMove = memNewTypedObject<CBALocalMove>(mdTypeOf<CBALocalMove>());
  pen->ResetState();
  EXPECT_FLOAT_EQ(pen->en_ava.ava_fSpeedMultiplier, 1.0f);
  EXPECT_EQ(pen->en_pbaLocalMove, nullptr);
  ASSERT_EQ(mm.mm_amcComponents.Count(), 1);
  EXPECT_EQ(mm.mm_amcComponents[0].mc_iUniqueID, 5);
  // The mixer lives on this function's stack, so the puppet must let go of it before the function
  // ends.
  pen->en_mmMaterialMixer = nullptr;

  pen->OnBoot();
  // One entry in each list and a value in each field, so that every check after the shut-down sees
  // something really cleared and not a default.
  pen->en_aactAttachedTools.Push().act_idTool = IDENT("Axe");
  pen->en_adctDesiredCharacterTools.Push().dct_bImmediatelly = TRUE;
  pen->en_atarToolAnimRelations.Push().tar_ulAnim = 7;
  // The puppet refers to itself because it is still alive after OnShutDown: a null handle then
  // means the field was cleared, not that its target died.
  pen->en_henPickedEntityOfFirstDesiredTool = pen;
  pen->en_bSetSecondDesiredToolImmediatelly = TRUE;
  pen->OnShutDown();
  EXPECT_EQ(pen->en_aactAttachedTools.Count(), 0);
  EXPECT_EQ(pen->en_adctDesiredCharacterTools.Count(), 0);
  EXPECT_EQ(pen->en_atarToolAnimRelations.Count(), 0);
  EXPECT_EQ(pen->en_henPickedEntityOfFirstDesiredTool.Get(), nullptr);
  EXPECT_FALSE(pen->en_bSetSecondDesiredToolImmediatelly);
  pen->Delete();
  ggp.ggp_mcBurnOutPart1 = mcPart1Was;
  ggp.ggp_mcBurnOutPart2 = mcPart2Was;
}

}  // namespace
