// A piece of debris from its launch to its deletion: the launch turned by
// the placement and started ahead, the model with its shading, light,
// trail and animations, the mechanism with its owner, the timers of its
// boot, the pieces that cannot be built, what it replicates, and the values
// it refuses after reading.

#include "Game/Tests/WorldObjects/Physical/DebrisTestSupport.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/FastLights/FastLightRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Network/Replication/NetUpdateMembers.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// Pieces come about in two ways here: Launch goes through a launch record and a placement, Placed
// through a properties record. They differ when a piece cannot be built: Launch answers null,
// Placed still returns an entity that has scheduled its own deletion.
class DebrisEntity : public DebrisWorldFixture {
protected:
  // A piece that stays until something removes it.
  static void Lasting(CDebrisLaunchParams &dlp) {
    // With the timer off no explosion is scheduled, and with no life to add the first
    // disappearance check comes 2 to 3 s after the boot, later than the tests that use this ever
    // step.
    dlp.dlp_bExplodeOnTimer = FALSE;
    dlp.dlp_fLifeTime = 0.0f;
  }
  CDebrisEntity *LaunchBox(void) {
    CDebrisLaunchParams dlp;
    dlp.dlp_pmcDebrisModel = dts_pmcBox;
    Lasting(dlp);
    return Launch(dlp, QuatVect::Identity());
  }
  // The piece of properties whose other settings the callback makes.
  template<class F> CDebrisEntity *Placed(F fnSetup) {
    CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
    pdp->ep_pmcDebrisModel = dts_pmcBox;
    fnSetup(*pdp);
    // The qualified name calls the base version directly, without virtual dispatch. The cast gives
    // null for no entity or one of another class, which the callers assert against.
    CDebrisEntity *pen = dynamic_cast<CDebrisEntity *>(pdp->CBaseProperties::CreateEntity());
    // The record goes as soon as the piece exists, so whatever the tests read afterwards has to be
    // held by the piece itself.
    obDeleteObject(pdp);
    return pen;
  }
  // Only for a piece that was built: one that failed has no model renderable to ask.
  static CShaderModifierList *Modifiers(CDebrisEntity *pen) {
    return pen->GetModelRenderable()->GetModelInstance()->ObtainModifierList();
  }
};

// A rotation of the angle about the vertical axis.
Quaternion DbtAboutVertical(FLOAT fRadians) {
  // A quaternion holds half the angle, in the order x, y, z, w: a quarter turn, pi / 2, gives
  // about (0, 0.7071, 0, 0.7071).
  return Quaternion(0.0f, std::sin(fRadians * 0.5f), 0.0f, std::cos(fRadians * 0.5f));
}

// Turning by a quaternion leaves rounding errors, so the components are compared within 1e-4
// instead of exactly.
void DbtExpectNear(const Vector3f &v, const Vector3f &vExpected) {
  EXPECT_NEAR(v.x, vExpected.x, 1e-4f);
  EXPECT_NEAR(v.y, vExpected.y, 1e-4f);
  EXPECT_NEAR(v.z, vExpected.z, 1e-4f);
}

}  // namespace

// Follows one launch from its record to the entity, the body and the renderable. The velocity is
// given relative to the placement, so the quarter turn has to show in the entity's copy and in the
// body's alike.
TEST_F(DebrisEntity, ALaunchIsTurnedByThePlacementAndStartsTwoStepsAhead) {
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = dts_pmcBox;
  dlp.dlp_vLaunchVelocityRel = Vector3f(0, 0, 10);
  dlp.dlp_vLaunchRotationEul = Vector3f(0, 1.5f, 0);
  dlp.dlp_fStretch = 2.0f;
  dlp.dlp_fGravityMultiplier = 0.25f;
  const QuatVect qvPlacement(DbtAboutVertical(3.14159265f / 2.0f), Vector3f(1, 2, 3));
  CDebrisEntity *pen = Launch(dlp, qvPlacement);
  ASSERT_NE(pen, nullptr);
  // +z turned a quarter about +y is +x; a step is 0.05 s.
  DbtExpectNear(pen->en_vLaunchVelocity, Vector3f(10, 0, 0));
  // Two steps of 0.05 s at speed 10 cover 1 along +x, so the piece starts at (2, 2, 3) and not at
  // the placement's (1, 2, 3).
  DbtExpectNear(pen->en_qvOriginalPlacement.v, Vector3f(2, 2, 3));
  CBody *pbo = pen->GetMechanism()->GetRootAspect();
  ASSERT_NE(pbo, nullptr);
  EXPECT_EQ(pen->en_hbo.Get(), pbo);
  DbtExpectNear(pbo->GetAbsolutePlacement().v, Vector3f(2, 2, 3));
  DbtExpectNear(pbo->GetLinearVelocity(), Vector3f(10, 0, 0));
  // The spin is about the same axis as the placement's turn, so it reads (0, 1.5, 0) whether or
  // not it is turned too.
  DbtExpectNear(pbo->GetAngularVelocity(), Vector3f(0, 1.5f, 0));
  EXPECT_EQ(pbo->bo_fGravityMultiplier, 0.25f);
  // The fixture's clock stands at 10 s when a test begins; the other times in these tests count
  // from there.
  EXPECT_EQ(pen->en_tmSpawnTime, simSecondsToTime(10.0));

  CModelRenderable *pmr = pen->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->re_mlMirrorLevel, ML_EFFECTS);
  // The single stretch number is applied to all three axes.
  EXPECT_EQ(pmr->GetStretch(), Vector3f(2, 2, 2));
  EXPECT_NE(pmr->as_ulFlags & ASF_VIS_DONT_CLASSIFY, 0u);
  EXPECT_EQ(pmr->as_ulFlags & ASF_CAST_SHADOW, 0u);
  EXPECT_EQ(pen->GetRelevantDistance(), pmr->GetCullDistance());
  // A piece that may disappear is entered in the world info's list of live debris, which counts
  // against the budget.
  ASSERT_EQ(dts_wi.en_cenLiveDebris.Count(), 1);
  EXPECT_EQ(dts_wi.en_cenLiveDebris[0], pen);

  // No model, no piece; the script form answers an empty handle, also for
  // no record.
  CDebrisLaunchParams dlpEmpty;
  EXPECT_EQ(Launch(dlpEmpty, qvPlacement), nullptr);
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  EXPECT_EQ(pdp->ScriptCreateEffectEntity(&dlpEmpty).Get(), nullptr);
  EXPECT_EQ(pdp->ScriptCreateEffectEntity(nullptr).Get(), nullptr);
  obDeleteObject(pdp);
  // Only the first launch is there: the refused ones left no entity behind, not even one waiting
  // for its deletion.
  EXPECT_EQ(Pieces().size(), 1u);
}

// PendingCall gives the method scheduled on the piece, compared here by the address of its thunk,
// and through its second argument the time it is due.
TEST_F(DebrisEntity, ItsBootStartsTheExplosionTimerOrTheDisappearanceChecks) {
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = dts_pmcBox;
  dlp.dlp_fLifeTime = 1.5f;
  dlp.dlp_bExplodeOnTimer = TRUE;
  Time tm{0};
  CDebrisEntity *penTimed = Launch(dlp, QuatVect::Identity());
  ASSERT_NE(penTimed, nullptr);
  EXPECT_EQ(PendingCall(penTimed, &tm), &mdMethodThunk<&CDebrisEntity::ExplodeAndDie>);
  // Spawned at 10 s with a life of 1.5 s, the piece is due to explode at 11.5 s.
  EXPECT_EQ(tm, simSecondsToTime(10.0) + stmDelayToTime(1.5f));

  // Checked first 2 to 3 s after the boot, and the life on top.
  dlp.dlp_bExplodeOnTimer = FALSE;
  // A life of 0 puts the first check from 12 s up to 13 s, a life of 1.5 from 13.5 s up to 14.5 s.
  // The start is random within that second, so a range is tested instead of a value.
  for (const FLOAT fLife : {0.0f, 1.5f}) {
    dlp.dlp_fLifeTime = fLife;
    CDebrisEntity *pen = Launch(dlp, QuatVect::Identity());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(PendingCall(pen, &tm), &mdMethodThunk<&CDebrisEntity::DisappearIfPosible>);
    // The lower bound gives way by a millisecond, because the sum of delays converted to time may
    // round to just below it.
    EXPECT_GE(tm, simSecondsToTime(10.0 + 2.0 + fLife) - stmDelayToTime(0.001f)) << fLife;
    EXPECT_LT(tm, simSecondsToTime(10.0 + 3.0 + fLife)) << fLife;
    EXPECT_NE(pen->GetModelRenderable()->as_ulFlags & ASF_NOTIFY_ON_RENDERED, 0u);
  }

  // What never disappears has no timer and no place in the budget.
  dlp.dlp_bNeverDisappears = TRUE;
  // Earlier pieces of this test are still in the world, so the count is compared with the one
  // before the launch, not with zero.
  const INDEX ctListed = dts_wi.en_cenLiveDebris.Count();
  CDebrisEntity *penLasting = Launch(dlp, QuatVect::Identity());
  ASSERT_NE(penLasting, nullptr);
  EXPECT_EQ(PendingCall(penLasting), nullptr);
  EXPECT_EQ(dts_wi.en_cenLiveDebris.Count(), ctListed);
  // The two flags are tested together: the result is zero only if neither is set.
  EXPECT_EQ(penLasting->GetModelRenderable()->as_ulFlags & (ASF_VIS_DONT_CLASSIFY | ASF_NOTIFY_ON_RENDERED), 0u);
}

// Four reasons for a piece not to be built: no room in the budget, creation forbidden, no model,
// no mechanism in the model. The first two are ordinary play and log nothing; the last two are
// faults of the content and log one line.
TEST_F(DebrisEntity, APieceThatCannotBeBuiltDeletesItselfOnTheNextStep) {
  // Left as created, so it lacks the "Default" mechanism that debris requires.
  Ptr<CModelConfiguration> pmcNoMechanism = CModelConfiguration::CreateObject();
  const struct {
    const char *strCase;
    INDEX ctMaxDebris;
    BOOL bAllowCreation;
    CModelConfiguration *pmc;
    const char *strInfo;  // the line logged, or null
  } acs[] = {
    {"budget", 0, TRUE, dts_pmcBox.Get(), nullptr},
    {"forbidden", 50, FALSE, dts_pmcBox.Get(), nullptr},
    {"model", 50, TRUE, nullptr, "Debris's model doesn't exist.\n"},
    {"mechanism", 50, TRUE, pmcNoMechanism.Get(), "Debris's model \"\" doesn't have required mechanism \"Default\"\n"},
  };
  // The clock runs on through the cases, as each one takes a step; the deletion of each is
  // measured from its own creation.
  DOUBLE dNow = 10.0;
  for (const auto &cs : acs) {
    // Both limits are set anew for each case, so the budget of 0 in the first does not decide the
    // later ones.
    prj_ctMaxDebris = cs.ctMaxDebris;
    dts_wi.en_bAllowDebrisCreation = cs.bAllowCreation;
    // A new catcher for each case, so that lines logged by an earlier one do not count.
    CLogLines ll(LL_INFO);
    CDebrisEntity *pen = Placed([&](CDebrisProperties &dp) { dp.ep_pmcDebrisModel = cs.pmc; });
    // The creation still returns an entity when the build fails. It has no model and is in no
    // list, and all it has left to do is delete itself.
    ASSERT_NE(pen, nullptr) << cs.strCase;
    EXPECT_EQ(pen->GetModelRenderable(), nullptr) << cs.strCase;
    EXPECT_EQ(dts_wi.en_cenLiveDebris.Count(), 0) << cs.strCase;
    if (cs.strInfo != nullptr) {
      EXPECT_TRUE(ll.Has(cs.strInfo)) << cs.strCase;
    } else {
      EXPECT_TRUE(ll.Lines().empty()) << cs.strCase;
    }
    Time tm{0};
    // The deletion is scheduled instead of done within the creation, so the pointer just returned
    // stays good for the checks here.
    EXPECT_EQ(PendingCall(pen, &tm), &mdMethodThunk<&SBaseEntity::ScriptDelete>) << cs.strCase;
    EXPECT_EQ(tm, simSecondsToTime(dNow) + stmDelayToTime(0.00001f)) << cs.strCase;
    // A step of 0.05 s is far longer than the delay: in the first case the deletion is due at
    // 10.00001 s and the world steps to 10.05 s.
    dNow += 0.05;
    StepWorld(dNow);
    EXPECT_TRUE(Pieces().empty()) << cs.strCase;
  }
}

// The order in the list matters to the checks: the life modifier comes first and the tint is added
// after it. A white piece has the life modifier alone.
TEST_F(DebrisEntity, AColourOtherThanWhiteTintsBaseColourAndTheLifeIsFedToTheShaders) {
  CDebrisEntity *penWhite = Placed([](CDebrisProperties &) {});
  ASSERT_NE(penWhite, nullptr);
  CShaderModifierList *psml = Modifiers(penWhite);
  ASSERT_EQ(psml->Count(), 1);
  const CLifeDurationShaderModifier *pldsm = dynamic_cast<CLifeDurationShaderModifier *>((*psml)[0]);
  ASSERT_NE(pldsm, nullptr);
  EXPECT_EQ(pldsm->ldsm_idSrc, IDENT("LifeTime"));
  EXPECT_EQ(pldsm->ldsm_idDst, IDENT("LifeTime"));
  // The life fed to the shaders counts from the spawn, at 10 s.
  EXPECT_EQ(pldsm->ldsm_tmBirth, simSecondsToTime(10.0));

  // Unrelated to the tint: turned on before the second piece is made, so that its shadow flag can
  // be checked at the end. The launch test finds that flag clear.
  prj_bDebrisCastShadow = TRUE;
  CDebrisEntity *penTinted = Placed([](CDebrisProperties &dp) { dp.ep_colColor = 0x80FF2040UL; });
  ASSERT_NE(penTinted, nullptr);
  EXPECT_EQ(penTinted->en_colColor, 0x80FF2040UL);
  psml = Modifiers(penTinted);
  ASSERT_EQ(psml->Count(), 2);
  const CConstantShaderModifier *pcsm = dynamic_cast<CConstantShaderModifier *>((*psml)[1]);
  ASSERT_NE(pcsm, nullptr);
  EXPECT_EQ(pcsm->csm_idDst, IDENT("base color"));
  const CShaderArgValCOLOR *psav = dynamic_cast<const CShaderArgValCOLOR *>(pcsm->csm_psav);
  ASSERT_NE(psav, nullptr);
  // The colour arrives whole, its top byte included.
  EXPECT_EQ(psav->value, 0x80FF2040UL);
  EXPECT_NE(penTinted->GetModelRenderable()->as_ulFlags & ASF_CAST_SHADOW, 0u);
}

// One setting indexes two lists differently. The modifier is taken at the setting itself and left
// out when beyond the list; the skin is taken at the setting minus one and held within the list.
// So 1 means modifier 1 with skin 0, and 1000 means no modifier with skin 1.
TEST_F(DebrisEntity, FleshTakesTheGoreModifierAndItsTrailOnlyWhereTheSkinAllowsIt) {
  // The parameters are global, so the ones in place are kept and put back at the end.
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  CGlobalGameJorrParams *pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
  prjSetGlobalGameJorrParams(pggp);
  for (INDEX i = 0; i < 2; i++) {
    CConstantShaderModifier *pcsm = new (mdTypeOf<CConstantShaderModifier>()) CConstantShaderModifier;
    pcsm->csm_idDst = IDENT(i == 0 ? "skin 0" : "skin 1");
    pggp->ggp_apsmModifiers.Add(pcsm);
  }
  // The skin setting counts from 1 in this list.
  pggp->ggp_abgsBloodAndGoreSkins.Push().bags_bAllowFleshDebrisTrails = FALSE;
  pggp->ggp_abgsBloodAndGoreSkins.Push().bags_bAllowFleshDebrisTrails = TRUE;
  prj_iBloodAndGoreSkin = 1;
  Ptr<CEffect> pefTrail = new (mdTypeOf<CEffect>()) CEffect;
  Ptr<CFastLightParams> pflp = new (mdTypeOf<CFastLightParams>()) CFastLightParams;

  // Every piece gets the same trail and light; what differs is whether it is flesh, and the skin
  // setting at the moment of the call.
  auto Flesh = [&](BOOL bFlesh) {
    return Placed([&](CDebrisProperties &dp) {
      dp.ep_bFleshDebris = bFlesh;
      dp.ep_hfxTrail = pefTrail;
      dp.ep_pflpFastLightParams = pflp;
    });
  };
  CDebrisEntity *pen = Flesh(TRUE);
  ASSERT_NE(pen, nullptr);
  CShaderModifierList *psml = Modifiers(pen);
  // The gore modifier at 0 and the life modifier after it; the colour is left white, so there is
  // no tint.
  ASSERT_EQ(psml->Count(), 2);
  const CConstantShaderModifier *pcsm = dynamic_cast<CConstantShaderModifier *>((*psml)[0]);
  ASSERT_NE(pcsm, nullptr);
  EXPECT_EQ(pcsm->csm_idDst, IDENT("skin 1"));
  EXPECT_NE(pcsm, pggp->ggp_apsmModifiers[1]);  // a copy of its own
  EXPECT_EQ(pen->en_hreTrail.Get(), nullptr);   // the first skin allows none
  // The light hangs from the model.
  CModelRenderable *pmr = pen->GetModelRenderable();
  // The light can be the model's first child because this piece has no trail, and a trail would
  // hang from the body anyway.
  CFastLightRenderable *pflre = dynamic_cast<CFastLightRenderable *>(pmr->as_pasFirstChild);
  ASSERT_NE(pflre, nullptr);
  EXPECT_NE(pflre->flre_pflpParams.Get(), nullptr);
  EXPECT_EQ(pflre->flre_tmStart, simSecondsToTime(10.0));

  prj_iBloodAndGoreSkin = 1000;  // beyond the modifiers; the last skin
  pen = Flesh(TRUE);
  ASSERT_NE(pen, nullptr);
  // Only the life modifier is left, as 1000 is beyond the two gore modifiers, yet the trail is
  // there because the last skin allows it.
  EXPECT_EQ(Modifiers(pen)->Count(), 1);
  EXPECT_NE(pen->en_hreTrail.Get(), nullptr);
  prj_iBloodAndGoreSkin = -3;  // the first skin
  pen = Flesh(TRUE);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_hreTrail.Get(), nullptr);
  // Other debris always drags its trail, hung from the body.
  prj_iBloodAndGoreSkin = 2;
  pen = Flesh(FALSE);
  ASSERT_NE(pen, nullptr);
  // Not being flesh, the piece takes no gore modifier, whatever the setting.
  EXPECT_EQ(Modifiers(pen)->Count(), 1);
  CEffectRenderable *per = pen->en_hreTrail.Get();
  ASSERT_NE(per, nullptr);
  EXPECT_EQ(per->as_pasParent, pen->en_hbo.Get());
  EXPECT_EQ(per->er_ei.GetEffect(), pefTrail.Get());

  // The pieces go first, then the saved parameters come back, and only then are the test's own
  // deleted, so the global pointer never refers to a deleted object.
  for (CDebrisEntity *penPiece : Pieces()) penPiece->Delete();
  prjSetGlobalGameJorrParams(pggpSaved);
  obDeleteObject(pggp);
}

// The same launch record is used twice, before and after the model gets its schemes, so any
// difference between the two pieces comes from the schemes.
TEST_F(DebrisEntity, TheModelsSchemesGiveTheSoundSourceAndReplaceTheTrail) {
  // Two separate effects, so that the pointer in the trail tells which one was chosen.
  Ptr<CEffect> pefOwn = new (mdTypeOf<CEffect>()) CEffect;
  Ptr<CEffect> pefScheme = new (mdTypeOf<CEffect>()) CEffect;
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = dts_pmcBox;
  dlp.dlp_hfxTrail = pefOwn;
  Lasting(dlp);
  // Without schemes: the piece's own trail and no sound source.
  CDebrisEntity *pen = Launch(dlp, QuatVect::Identity());
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->en_hss.Get(), nullptr);
  ASSERT_NE(pen->en_hreTrail.Get(), nullptr);
  EXPECT_EQ(pen->en_hreTrail->er_ei.GetEffect(), pefOwn.Get());

  CJorrCustomModelData *pcmd = mdlNewCustomModelData();
  // The schemes are set on the fixture's shared box model, so they reach every later launch of it
  // until they are taken off at the end.
  dts_pmcBox->mc_pcmdScheme = pcmd;
  pcmd->jcmd_pssSoundScheme = sndNewSoundScheme();
  CSoundInScheme &sis = pcmd->jcmd_pssSoundScheme->ss_apsisSounds.Push();
  sis.sis_idName = IDENT("Hit");
  // An entry with no sound in it: the source is made because the scheme has a "Hit" sound, before
  // anything is played.
  sis.sis_awsWeightedSounds.Push();
  pcmd->jcmd_ppsParticleScheme = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
  CPFXInScheme &pfxis = pcmd->jcmd_ppsParticleScheme->ps_apfxisPFX.Push();
  pfxis.pfxis_idName = IDENT("Trail");
  pfxis.pfxis_awpfxisWeightedPFX.Push().wpfxis_pefEffect = pefScheme;
  pen = Launch(dlp, QuatVect::Identity());
  ASSERT_NE(pen, nullptr);
  CSoundSource *pss = pen->en_hss.Get();
  ASSERT_NE(pss, nullptr);
  EXPECT_EQ(pss->as_pasParent, pen->GetModelRenderable());
  EXPECT_EQ(pss->as_penOwner, pen);
  ASSERT_NE(pen->en_hreTrail.Get(), nullptr);
  // The record still names its own effect, but the "Trail" of the model's particle scheme wins
  // over it.
  EXPECT_EQ(pen->en_hreTrail->er_ei.GetEffect(), pefScheme.Get());
  // The pieces made with the schemes go before the model loses them.
  for (CDebrisEntity *penPiece : Pieces()) penPiece->Delete();
  dts_pmcBox->mc_pcmdScheme = nullptr;
}

TEST_F(DebrisEntity, TheAliveAnimationsPlayWhenTheModelHasThem) {
  CAnimSet *pas = mdlNewAnimSet();
  atsAddAnimation(pas, "AliveLoop", 0, 9, 10.0f);
  atsAddAnimation(pas, "Alive", 0, 9, 10.0f);
  // The set was built in memory and not read from a stream, so the step that normally follows
  // reading is called by hand before the host takes it.
  pas->mdPostRead();
  dts_pmcBox->mc_pahAnimHost->AddAnimSet(pas);
  CDebrisEntity *pen = LaunchBox();
  ASSERT_NE(pen, nullptr);
  const CModelInstance *pmi = pen->GetModelRenderable()->GetModelInstance();
  EXPECT_TRUE(pmi->HasAnimation(IDENT("AliveLoop")));
  EXPECT_TRUE(pmi->HasAnimation(IDENT("Alive")));
  // A model without them plays nothing.
  dts_pmcBox = tstBoxMechanismModel(0.5f);
  pen = LaunchBox();
  ASSERT_NE(pen, nullptr);
  EXPECT_FALSE(pen->GetModelRenderable()->GetModelInstance()->HasAnimation(IDENT("AliveLoop")));
}

// The owner is itself a piece of debris, simply because that gives it a mechanism to be ignored.
TEST_F(DebrisEntity, ThePieceAndItsOwnerIgnoreEachOtherWhenAsked) {
  CDebrisEntity *penOwner = LaunchBox();
  ASSERT_NE(penOwner, nullptr);
  CMechanism *pmchOwner = penOwner->GetMechanism();
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = dts_pmcBox;
  Lasting(dlp);
  dlp.dlp_henOwner = Handle<CEntity>(penOwner);
  // An owner alone is not enough: without the flag this piece is not related to the owner's
  // mechanism and may collide with it.
  CDebrisEntity *penFree = Launch(dlp, QuatVect::Identity());
  dlp.dlp_bIgnoreCollisionWithOwner = TRUE;
  CDebrisEntity *penIgnoring = Launch(dlp, QuatVect::Identity());
  ASSERT_TRUE(penFree != nullptr && penIgnoring != nullptr);
  EXPECT_EQ(penIgnoring->en_henOwner.Get(), penOwner);
  EXPECT_FALSE(penFree->GetMechanism()->IsRelatedTo(pmchOwner));
  CMechanism *pmch = penIgnoring->GetMechanism();
  EXPECT_TRUE(pmch->IsRelatedTo(pmchOwner));
  // The link is kept in both lists, so each side can find the other, and it has to be removed from
  // both.
  EXPECT_TRUE(pmchOwner->mch_cmechIgnoreList.Contains(pmch));
  EXPECT_TRUE(pmch->mch_cmechIgnoreList.Contains(pmchOwner));
  // Linking again adds nothing, so the piece's going leaves no trace.
  pmch->AddIgnoredMechanism(pmchOwner);
  pmchOwner->AddIgnoredMechanism(pmch);
  // Itself and null are not entered either, so both counts stay at 1.
  pmch->AddIgnoredMechanism(pmch);
  pmch->AddIgnoredMechanism(nullptr);
  EXPECT_EQ(pmch->mch_cmechIgnoreList.Count(), 1);
  EXPECT_EQ(pmchOwner->mch_cmechIgnoreList.Count(), 1);
  penIgnoring->Delete();
  // Deleting the piece has to take its mechanism out of the owner's list, or the owner would keep
  // a pointer to a deleted one.
  EXPECT_EQ(pmchOwner->mch_cmechIgnoreList.Count(), 0);
}

TEST_F(DebrisEntity, DeletionReleasesItsPartsAndLeavesTheLiveList) {
  Ptr<CEffect> pefTrail = new (mdTypeOf<CEffect>()) CEffect;
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = dts_pmcBox;
  dlp.dlp_hfxTrail = pefTrail;
  Lasting(dlp);
  CDebrisEntity *pen = Launch(dlp, QuatVect::Identity());
  ASSERT_NE(pen, nullptr);
  // The handles are copied before the deletion, since the piece's own members cannot be read after
  // it. A handle gives null once its object is gone.
  const Handle<CMechanism> hmech = pen->en_hmech;
  const Handle<CModelRenderable> hre = pen->en_hre;
  const Handle<CEffectRenderable> hreTrail = pen->en_hreTrail;
  ASSERT_TRUE(hmech.Get() != nullptr && hre.Get() != nullptr && hreTrail.Get() != nullptr);
  ASSERT_EQ(dts_wi.en_cenLiveDebris.Count(), 1);
  pen->Delete();
  EXPECT_EQ(hmech.Get(), nullptr);
  EXPECT_EQ(hre.Get(), nullptr);
  EXPECT_EQ(hreTrail.Get(), nullptr);
  EXPECT_EQ(dts_wi.en_cenLiveDebris.Count(), 0);
  EXPECT_TRUE(Pieces().empty());

  // A world that shuts down takes its debris at once.
  pen = LaunchBox();
  ASSERT_NE(pen, nullptr);
  // No step runs before the check, so a deletion merely scheduled, as for a piece that cannot be
  // built, would not pass.
  pen->OnShutDown();
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(DebrisEntity, WhatCanHitCharactersReplicatesTheBodysPlacementAndABrokenOneIsIgnored) {
  CDebrisEntity *pen = LaunchBox();
  ASSERT_NE(pen, nullptr);
  // The class is written straight into the member, so the behaviour has to follow its current
  // value. Classes up to 1 are not replicated, 2 and 3 are; the loop leaves the piece at 3 for the
  // checks below.
  for (const INDEX iCollision : {-1, 0, 1, 2, 3}) {
    pen->en_dcCollision = (DebrisCollision)iCollision;
    EXPECT_EQ(pen->GetNetBehavior(), iCollision <= 1 ? NEB_NONE : NEB_DYNAMIC) << iCollision;
  }
  CBody *pbo = pen->en_hbo.Get();
  ASSERT_NE(pbo, nullptr);
  const QuatVect qvBody(DbtAboutVertical(0.5f), Vector3f(4, 5, 6));
  pbo->SetAbsolutePlacement(qvBody);
  // Before a sync the body's placement is copied into the replicated member; the physics moves the
  // body, not that member.
  pen->PrepareNetSync();
  EXPECT_EQ(pen->en_qvNetPlacement.v, qvBody.v);
  QuatVect qv;
  pen->GetPlacement(qv);
  EXPECT_EQ(qv.v, qvBody.v);

  // Received: a zero rotation is none; a broken placement moves nothing.
  pen->en_qvNetPlacement = QuatVect(Quaternion(0, 0, 0, 0), Vector3f(7, 8, 9));
  pen->ApplyReceivedState(0);
  DbtExpectNear(pbo->GetAbsolutePlacement().v, Vector3f(7, 8, 9));
  // A rotation of all zeros cannot be normalized, so it becomes the identity, whose w is 1, while
  // the position is still taken.
  EXPECT_NEAR(pbo->GetAbsolutePlacement().q.w, 1.0f, 1e-6f);
  // The broken number sits once in the position and once in the rotation. Either way the whole
  // placement is dropped: the good components do not move the body, which stays at (7, 8, 9).
  for (const FLOAT fBroken : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    pen->en_qvNetPlacement = QuatVect(DbtAboutVertical(0.5f), Vector3f(1, fBroken, 1));
    pen->ApplyReceivedState(0);
    DbtExpectNear(pbo->GetAbsolutePlacement().v, Vector3f(7, 8, 9));
    pen->en_qvNetPlacement = QuatVect(Quaternion(0, fBroken, 0, 1), Vector3f(1, 1, 1));
    pen->ApplyReceivedState(0);
    DbtExpectNear(pbo->GetAbsolutePlacement().v, Vector3f(7, 8, 9));
  }

  // The settings and the placements go with the update; the parts the
  // piece owns never do.
  std::vector<const CDataType_StructMember *> apstm;
  netGetUpdateMembers(mdTypeOf<CDebrisEntity>(), apstm);
  std::vector<std::string> astrSent;
  for (const CDataType_StructMember *pstm : apstm) astrSent.push_back(pstm->stm_idName.GetName());
  const std::vector<std::string> astrExpected = {
    "en_fStretch", "en_fLifeTime", "en_dcCollision", "en_dtDebrisToughness", "en_hfxTrail",
    "en_bExplodeOnTimer", "en_vLaunchVelocity", "en_vLaunchRotationEul", "en_henOwner",
    "en_bIgnoreCollisionWithOwner", "en_bEnableExplodingOnSubstitute", "en_bNeverDisappears",
    "en_qvNetPlacement", "en_qvOriginalPlacement", "en_pmcDebrisModel", "en_colColor", "en_bFleshDebris"};
  // The order is compared along with the names, so a member added, removed or moved in the update
  // shows up here.
  EXPECT_EQ(astrSent, astrExpected);
  // The parts are owned, first after the spawn time.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CDebrisEntity>());
  // Guards the indices used below: the spawn time at 0 and the five owned parts at 1 to 5.
  ASSERT_GE(pdts->dtst_ctMembers, 6);
  EXPECT_STREQ(pdts->dtst_astmMembers[0].stm_idName.GetName(), "en_tmSpawnTime");
  for (INDEX i = 1; i <= 5; i++) {
    EXPECT_NE(pdts->dtst_astmMembers[i].stm_ulFlags & MDF_OWNS, 0u) << pdts->dtst_astmMembers[i].stm_idName.GetName();
  }
  EXPECT_STREQ(pdts->dtst_astmMembers[pdts->dtst_ctMembers - 1].stm_idName.GetName(), "en_bHitEffectCreated");
}

// Bad values come in two ways, and both are tried: through a file, where the types repair
// themselves after reading, and through a launch record, which is never read and has to be put
// right at the launch.
TEST_F(DebrisEntity, StoredValuesTheDebrisCannotUseReadBackSafe) {
  // As at the program's start: the types learn which of their parts
  // repair themselves after reading.
  mdUpdateBoundDataTypes();
  // Writes the object to memory and reads it back as a new one. The original keeps its bad values
  // and only the copy is repaired, so the caller has two objects to delete.
  auto RoundTrip = [](CDataType *pdt, void *pv) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, pdt, pv);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Writing leaves the stream at its end, so it is wound back before the reading.
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_EQ(mp.mp_pdtDataType, pdt);
    return mp.mp_pvObject;
  };

  // The obsolete class of a weighted model becomes "with solids".
  CDFXDebris *pdfx = new (mdTypeOf<CDFXDebris>()) CDFXDebris;
  pdfx->dfxd_awmWeightedModels.Push().wm_dcCollision = DC_IGNORE_CHARACTERS_WHEN_STOPS;
  pdfx->dfxd_awmWeightedModels.Push().wm_dcCollision = DC_COLLIDE_WITH_EVERYTHING;
  CDFXDebris *pdfxRead = static_cast<CDFXDebris *>(RoundTrip(mdTypeOf<CDFXDebris>(), pdfx));
  ASSERT_NE(pdfxRead, nullptr);
  ASSERT_EQ(pdfxRead->dfxd_awmWeightedModels.Count(), 2);
  EXPECT_EQ(pdfxRead->dfxd_awmWeightedModels[0].wm_dcCollision, DC_COLLIDE_WITH_SOLIDS);
  // The second model holds a class still in use and shows that the repair leaves such values
  // alone.
  EXPECT_EQ(pdfxRead->dfxd_awmWeightedModels[1].wm_dcCollision, DC_COLLIDE_WITH_EVERYTHING);
  obDeleteObject(pdfx);
  obDeleteObject(pdfxRead);

  // Unknown classes collide with nothing, unknown toughness never breaks,
  // broken numbers take their defaults.
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  pdp->ep_dcCollision = (DebrisCollision)7;
  pdp->ep_dtDebrisToughness = (DebrisToughness)-2;
  pdp->ep_fStretch = std::numeric_limits<FLOAT>::quiet_NaN();
  pdp->ep_fLifeTime = std::numeric_limits<FLOAT>::infinity();
  pdp->ep_fGravityMultiplier = -std::numeric_limits<FLOAT>::infinity();
  // Only the broken component is replaced, by 0: (1, NaN, 3) reads back as (1, 0, 3).
  pdp->ep_vLaunchVelocity = Vector3f(1, std::numeric_limits<FLOAT>::quiet_NaN(), 3);
  CDebrisProperties *pdpRead = static_cast<CDebrisProperties *>(RoundTrip(mdTypeOf<CDebrisProperties>(), pdp));
  ASSERT_NE(pdpRead, nullptr);
  EXPECT_EQ(pdpRead->ep_dcCollision, DC_INVALID);
  EXPECT_EQ(pdpRead->ep_dtDebrisToughness, DT_NEVER_BREAKS);
  EXPECT_EQ(pdpRead->ep_fStretch, 1.0f);
  EXPECT_EQ(pdpRead->ep_fLifeTime, 0.0f);
  EXPECT_EQ(pdpRead->ep_fGravityMultiplier, 1.0f);
  EXPECT_EQ(pdpRead->ep_vLaunchVelocity, Vector3f(1, 0, 3));

  // A launch from a script with broken numbers flies on finite ones.
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = dts_pmcBox;
  // The x is broken and the z is good; the placement has no turn, so the two do not mix before the
  // checks.
  dlp.dlp_vLaunchVelocityRel = Vector3f(std::numeric_limits<FLOAT>::quiet_NaN(), 0, 4);
  dlp.dlp_fStretch = std::numeric_limits<FLOAT>::infinity();
  CDebrisEntity *penScripted = Launch(dlp, QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  ASSERT_NE(penScripted, nullptr);
  EXPECT_TRUE(std::isfinite(penScripted->en_vLaunchVelocity.z));
  EXPECT_TRUE(std::isfinite(penScripted->en_qvOriginalPlacement.v.x));
  EXPECT_EQ(penScripted->en_fStretch, 1.0f);

  // Such a piece collides with nothing, saying why.
  CLogLines ll(LL_WARNING);
  // The copy read back above has the invalid collision class; it lacks only a model to be built
  // into a piece.
  pdpRead->ep_pmcDebrisModel = dts_pmcBox;
  CDebrisEntity *pen = dynamic_cast<CDebrisEntity *>(pdpRead->CBaseProperties::CreateEntity());
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(ll.Has("Invalid debris collision type found\n"));
  // The piece is still created: the invalid class costs it its collisions and its replication, not
  // its existence.
  EXPECT_EQ(pen->GetNetBehavior(), NEB_NONE);
  EXPECT_EQ(pen->en_dtDebrisToughness, DT_NEVER_BREAKS);
  obDeleteObject(pdp);
  obDeleteObject(pdpRead);
}
