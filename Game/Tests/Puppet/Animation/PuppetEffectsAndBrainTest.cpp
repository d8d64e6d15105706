// What a puppet's appearance and scripts tell its brain, whether its bones
// carry its parts, and the particle effects its model's events spawn: a
// looping one stays with the event that started it.
#include "Game/Tests/Puppet/Animation/PuppetAnimTestSupport.h"
#include "Game/Puppet/Animation/PuppetAnimEventEffects.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Engine/Model/AnimEvents/Kinds/ShakeAnimEvent.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Effects/Particles/ParticleEffect.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A brain that notes what its puppet tells it.
class CNotingBrain : public CBrainEntity {
public:
  // Calls land here in the order they arrive, so one comparison at the end checks order and number
  // together.
  std::vector<std::string> nb_astrNotes;
  // Reports the plain brain's type because this class has no declaration of its own; the test
  // allocates it under the same type.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBrainEntity>(); }
  void OnPuppetAppeared(void) override { nb_astrNotes.push_back("appeared"); }
  void OnPuppetDisappeared(void) override { nb_astrNotes.push_back("disappeared"); }
  // Notes the name in place of any state change, so the test can use a state name without a state
  // behind it.
  void ChangeStateByName(const IDENT &idNewState) override { nb_astrNotes.push_back(idNewState.GetName()); }
};

class PuppetEffectsAndBrain : public ::testing::Test {
protected:
  CAnimTestPuppet *peb_pen = nullptr;
  void SetUp(void) override {
    atpDeclareTypes();
    peb_pen = atpNewPuppet(TRUE, FALSE);
  }
  void TearDown(void) override { atpDeletePuppet(peb_pen); }
};

}  // namespace

TEST_F(PuppetEffectsAndBrain, TheBrainHearsOfAppearingDisappearingAndScriptedStates) {
  CNotingBrain *penBrain = memNewTypedObject<CNotingBrain>(mdTypeOf<CBrainEntity>());
  // Without a brain nothing is told and nothing breaks.
  peb_pen->ChangeState(IDENT("Guard"));
  // From here on the puppet's calls reach the notes; the ChangeState above ran with an empty
  // handle.
  peb_pen->en_henBrain = Handle<CEntity>(penBrain);
  // Hidden first so that the next Appear is a real change; on a visible puppet it would tell the
  // brain nothing.
  peb_pen->atp_pmr->Hide();
  peb_pen->en_pnfNetFlags = 0;
  peb_pen->Appear(TRUE);
  peb_pen->Appear(TRUE);  // already visible: not told again
  peb_pen->ChangeState(IDENT("Guard"));
  peb_pen->Disappear(TRUE);
  peb_pen->Disappear(TRUE);  // already hidden
  // Six calls leave three notes: the early ChangeState had no brain, and the second Appear and
  // second Disappear changed nothing.
  EXPECT_EQ(penBrain->nb_astrNotes, std::vector<std::string>({"appeared", "Guard", "disappeared"}));
  // The handle is emptied before the brain goes, because the puppet lives on until TearDown and
  // must not refer to a deleted brain.
  peb_pen->en_henBrain = Handle<CEntity>();
  obDeleteObject(penBrain);
}

TEST_F(PuppetEffectsAndBrain, BonesMovePartsOnlyOfAMechanismWhoseBodyAsksForIt) {
  Ptr<CPuppetParams> ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  // The first row meets all three conditions and each later row drops exactly one of them, so a
  // failing row points at the condition that was ignored.
  const struct {
    BOOL bParams;
    BOOL bMechanism;
    BOOL bBonesMoveHulls;
    BOOL bAnswer;
  } aCases[] = {{TRUE, TRUE, TRUE, TRUE}, {TRUE, TRUE, FALSE, FALSE}, {TRUE, FALSE, TRUE, FALSE}, {FALSE, TRUE, TRUE, FALSE}};
  for (const auto &c : aCases) {
    // Set even when the puppet gets no parameters: in the last row the flag is TRUE in ppp, yet
    // the answer must be FALSE because the puppet cannot reach it.
    ppp->pp_pbpBody.pbp_bBonesMoveHulls = c.bBonesMoveHulls;
    peb_pen->en_pppPuppetParams = c.bParams ? ppp : Ptr<CPuppetParams>();
    peb_pen->en_pmch = c.bMechanism ? pmch : nullptr;
    EXPECT_EQ(peb_pen->DoBonesMoveParts(), c.bAnswer) << c.bParams << c.bMechanism << c.bBonesMoveHulls;
  }
  // Taken off the puppet before the mechanism is deleted below, since the puppet itself is deleted
  // later, in TearDown.
  peb_pen->en_pmch = nullptr;
  peb_pen->en_pppPuppetParams = Ptr<CPuppetParams>();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

namespace {

// Installed as the script interface factory in SetUp, so whoever asks for an interface gets null.
CScriptInterface *PeeNoInterface(void) { return nullptr; }

// A world that makes particle effect entities, and a puppet model whose
// particle scheme has a looping "Glow" and a one-shot "Spark".
class PuppetEventEffects : public PuppetEffectsAndBrain {
protected:
  // The module under which both effect entity classes are registered; TearDown deletes it after
  // the puppet.
  CResourceFile *pee_prfModule = nullptr;
  CWorld *pee_pwo = nullptr;
  CSimulation *pee_psim = nullptr;
  // The skin is a global that outlives the test: SetUp pins it to 0 so that an earlier value
  // cannot change which effect is picked, and TearDown puts this one back.
  INDEX pee_iSkinSaved = 0;
  Ptr<CEffect> pee_pefGlow, pee_pefSpark;
  // Events made by NewEvent. They stay alive until TearDown has deleted the puppet that was given
  // them.
  std::vector<CJorrEffectAnimEvent *> pee_apjeae;

  void SetUp(void) override {
    PuppetEffectsAndBrain::SetUp();
    pee_iSkinSaved = prj_iBloodAndGoreSkin;
    prj_iBloodAndGoreSkin = 0;
    // Placement new into typed memory; TearDown releases it with obDeleteObject.
    pee_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CParticleEffectEntity", "CParticleEffectProperties"), pee_prfModule, 0xA);
    CEntityClass::RegisterInModule(
      new (mdTypeOf<CEntityClass>()) CEntityClass("CShakerEffectEntity", "CShakerEffectProperties"), pee_prfModule, 0xB);
    // The world runs no scripts here.
    scrSetInterfaceFactory(&PeeNoInterface);
    // Created after the factory above is in place, so that no script interface comes into play.
    pee_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(pee_pwo, FALSE);
    pee_psim = new CSimulation;
    pee_psim->sim_pwoWorld = pee_pwo;
    simSetCurrentSimulation(pee_psim);
    pee_pefGlow = new (mdTypeOf<CEffect>()) CEffect;
    // The life type decides the outcome of an event: a looping effect is kept for a later end, a
    // one-shot effect is not.
    pee_pefGlow->ef_fxltLifeType = FXLT_LOOPING;
    pee_pefSpark = new (mdTypeOf<CEffect>()) CEffect;
    pee_pefSpark->ef_fxltLifeType = FXLT_ONCE;
    CParticleScheme *pps = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    // Names absent from this list have no effect in the scheme, which the "Smoke" case relies on.
    for (const auto &[strTerm, pef] : {std::pair<const char *, CEffect *>{"Glow", pee_pefGlow.Get()}, {"Spark", pee_pefSpark.Get()}}) {
      CPFXInScheme &pfxis = pps->ps_apfxisPFX.Push();
      pfxis.pfxis_idName = IDENT(strTerm);
      CWeightedPFXInScheme &w = pfxis.pfxis_awpfxisWeightedPFX.Push();
      w.wpfxis_pefEffect = pef;
      // A single candidate with weight 1 leaves a weighted choice just one outcome, so the tests
      // need no fixed random seed.
      w.wpfxis_iWeight = 1;
      w.wpfxis_iSkin = -1;
    }
    CJorrCustomModelData *pcmd = new (mdTypeOf<CJorrCustomModelData>()) CJorrCustomModelData;
    pcmd->jcmd_ppsParticleScheme = pps;
    peb_pen->atp_pmr->GetModelInstance()->GetConfiguration()->mc_pcmdScheme = pcmd;
    // Away from the origin, so an effect left at a default placement of zero would fail the
    // position checks.
    peb_pen->atp_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 0, 0)));
  }
  // The world and simulation stop being current before the simulation is deleted. The base
  // TearDown then deletes the puppet, and after it go the events and the module.
  void TearDown(void) override {
    wldSetCurrentWorld(nullptr, FALSE);
    simSetCurrentSimulation(nullptr);
    delete pee_psim;
    scrSetInterfaceFactory(nullptr);
    PuppetEffectsAndBrain::TearDown();
    for (CJorrEffectAnimEvent *pjeae : pee_apjeae) mdDeleteObject(pjeae->mdGetDataType(), pjeae);
    obDeleteObject(pee_prfModule);
    prj_iBloodAndGoreSkin = pee_iSkinSaved;
  }
  // Whether the entity's pending call in the world deletes it.
  BOOL DeletionPending(CEntity *pen) {
    CEntryList &enl = pee_pwo->wo_psdScripting->sd_pstmStateManager->stm_enlEntries;
    // Searches by the entity's own run-time type as well as its address, since the handle is built
    // from both.
    const INDEX iEntry = enl.FindObject(CMetaHandle(pen, pen->mdGetDataType()));
    // The index is tested first because a negative one means no entry. Comparing the function
    // keeps a pending call of another kind from counting as a deletion.
    return iEntry >= 0 && enl.enl_asmeEntries[iEntry].sme_pfFunction == &mdMethodThunk<&SBaseEntity::ScriptDelete>;
  }
  // Makes an event owned by the fixture; a test must not delete it.
  CJorrEffectAnimEvent *NewEvent(const char *strTerm, BOOL bAttached) {
    CJorrEffectAnimEvent *pjeae = new (mdTypeOf<CJorrEffectAnimEvent>()) CJorrEffectAnimEvent;
    pjeae->seae_idEffect = IDENT(strTerm);
    pjeae->seae_idLocationAttachment = IDENT("Hand");
    pjeae->seae_bAttachedToParent = bAttached;
    pee_apjeae.push_back(pjeae);
    return pjeae;
  }
};

}  // namespace

TEST_F(PuppetEventEffects, ALoopingEffectEndsWithItsEventAndAnAttachedOneFollowsTheModel) {
  // bKept is both the expected return value and whether the puppet's list grows. "Glow" loops and
  // is kept, attached or not; "Spark" plays once and "Smoke" is not in the scheme, so neither
  // leaves an entry.
  const struct {
    const char *strTerm;
    BOOL bAttached;
    BOOL bKept;
  } aCases[] = {{"Glow", TRUE, TRUE}, {"Glow", FALSE, TRUE}, {"Spark", TRUE, FALSE}, {"Smoke", TRUE, FALSE}};
  // Raised before use, so the four cases get keys 11 to 14 and ending one event cannot match
  // another's entry.
  ULONG ulKey = 10;
  for (const auto &c : aCases) {
    ulKey++;
    // The new entry is appended, so the old count is also its index.
    const INDEX ctBefore = peb_pen->en_csoEffectAnimEventsToTerminate.Count();
    EXPECT_EQ(peb_pen->OnEffectAnimEvent(NewEvent(c.strTerm, c.bAttached), ulKey), c.bKept) << c.strTerm;
    // An assertion rather than an expectation, because the code below indexes the entry that must
    // exist.
    ASSERT_EQ(peb_pen->en_csoEffectAnimEventsToTerminate.Count(), ctBefore + (c.bKept ? 1 : 0)) << c.strTerm;
    if (!c.bKept) continue;
    CEffectAnimEventToTerminate *peaett =
      static_cast<CEffectAnimEventToTerminate *>(peb_pen->en_csoEffectAnimEventsToTerminate[ctBefore]);
    EXPECT_EQ(peaett->eaett_ulEvent, ulKey);
    CParticleEffectEntity *penEffect = peaett->eaett_hpfxen.Get();
    ASSERT_NE(penEffect, nullptr);
    CEffectRenderable *per = penEffect->en_pre;
    ASSERT_NE(per, nullptr);
    EXPECT_EQ(per->er_ei.GetEffect(), pee_pefGlow.Get());
    // The missing bone places it at the model either way; only an attached
    // one hangs on the model's attachment.
    EXPECT_EQ(per->GetAbsolutePlacement().v, Vector3f(4, 0, 0));
    EXPECT_EQ(per->as_pasParent, c.bAttached ? static_cast<CAspect *>(peb_pen->atp_pmr) : nullptr);
    EXPECT_EQ(per->er_idAttachment, c.bAttached ? IDENT("Hand") : IDENT());
    // Its event's end stops it, lets the entity go and forgets it.
    EXPECT_TRUE(per->er_ei.ei_bEffectStarted);
    EXPECT_FALSE(DeletionPending(penEffect));
    // Ends the event by key. The deletion is left pending rather than carried out, which is why
    // penEffect and its renderable can still be read below.
    peb_pen->TerminateEffectAnimEvent(ulKey);
    EXPECT_FALSE(per->er_ei.ei_bEffectStarted);
    EXPECT_TRUE(DeletionPending(penEffect));
    EXPECT_EQ(peb_pen->en_csoEffectAnimEventsToTerminate.Count(), ctBefore);
  }
}

// Unlike a looping effect, a shake leaves the puppet nothing to end later, hence the FALSE result.
TEST_F(PuppetEventEffects, AShakeEventPlacesOneShakerAtTheAttachmentWithTheEventsParameters) {
  CJorrShakeEffectAnimEvent aeShake;
  aeShake.sseae_idLocationAttachment = IDENT("Head");
  // A recognisable value, followed from the event to the shaker's renderable at the end of the
  // test.
  aeShake.sseae_spShakingParams.sp_fDamping = 3.0f;
  EXPECT_FALSE(peb_pen->OnShakeAnimEvent(&aeShake));
  std::vector<CShakerEffectEntity *> apen;
  // The call hands back no pointer, so the shaker is searched for among all entities of the world;
  // the cast yields null for other kinds.
  for (INDEX i = 0; i < pee_pwo->wo_cenEntities.Count(); i++) {
    if (CShakerEffectEntity *pen = dynamic_cast<CShakerEffectEntity *>(pee_pwo->wo_cenEntities[i])) apen.push_back(pen);
  }
  // Exactly one is required, and the assertion also guards the uses of apen[0] below.
  ASSERT_EQ(apen.size(), 1u);
  QuatVect qv;
  apen[0]->GetPlacement(qv);
  // This is the model's own placement from SetUp.
  EXPECT_EQ(qv.v, Vector3f(4, 0, 0));
  EXPECT_FALSE(apen[0]->en_bCreatedInEditor);
  ASSERT_NE(apen[0]->en_preShaker, nullptr);
  EXPECT_EQ(apen[0]->en_preShaker->sr_spShakingParams.sp_fDamping, 3.0f);
}
