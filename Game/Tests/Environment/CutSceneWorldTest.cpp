// A cut-scene over a breaking prop, in one world: a macro starts an animated
// camera on an animation whose fade goes from black to clear and waits for
// it; both players see the scene through the camera while it plays. Meanwhile
// a kick breaks a prop through both phases of its chain at once: the first
// phase spawns a one-shot particle effect and a shake, which go by
// themselves, the effect when it has died and the shake when it has died
// away; the macro resumes when the animation ends.

#include "Game/Tests/Environment/Cameras/AnimatedCameraSupport.h"
#include "Game/Tests/Support/PropDestructionChain.h"
#include "Game/Tests/Support/TestMacros.h"
#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Macro/Entity/MacroEntity.h"
#include "Engine/Effects/Destruction/Kinds/DFXParticles.h"
#include "Engine/Effects/Destruction/Kinds/DFXShaker.h"
#include "Engine/Effects/Particles/Kinds/AtomicParticleEffect.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include <string>
#include <vector>

namespace {

constexpr FLOAT CSW_ANIMATION = 2.0f;      // frames 0 to 19 at 10 a second
constexpr FLOAT CSW_EFFECT_LIFE = 1.0f;
constexpr FLOAT CSW_DAMPING = 2.0f;
constexpr FLOAT CSW_STEP = 1.0f / 60.0f;

class CutSceneWorld : public AnimatedCameraFixture {
protected:
  CEntityClass *csw_pecProp = nullptr;
  CPropProperties *csw_ppp = nullptr;

  void SetUp(void) override {
    AnimatedCameraFixture::SetUp();
    prjRegisterCollisionCategories();
    csw_pecProp = RegisterClass("CPropEntity", "CPropProperties", 0x19001);
    RegisterClass("CParticleEffectEntity", "CParticleEffectProperties", 0x1E);
    RegisterClass("CShakerEffectEntity", "CShakerEffectProperties", 0x13005);
    RegisterClass("CSimpleEffectEntity", "CSimpleEffectProperties", 0x13001);
  }
  void TearDown(void) override {
    for (INDEX i = ecf_pwo->wo_cenEntities.Count() - 1; i >= 0; i--) {
      CEntity *pen = ecf_pwo->wo_cenEntities[i];
      if (dynamic_cast<CParticleEffectEntity *>(pen) || dynamic_cast<CShakerEffectEntity *>(pen) ||
          dynamic_cast<CPropEntity *>(pen)) {
        pen->Delete();
      }
    }
    ecf_pwo->wo_psdScripting->DeleteScheduledEntities();
    if (csw_ppp != nullptr) {
      csw_ppp->ep_penEntity = nullptr;
      obDeleteObject(csw_ppp);
    }
    AnimatedCameraFixture::TearDown();
  }
  // The game's steps of a 60th of a second up to the time, as a running
  // game takes them: each step's scheduled calls count from that step.
  void StepUntil(Time tm) {
    const Time tmStep = ectDelay(CSW_STEP);
    while (Now().value + tmStep.value < tm.value) StepTo(Now() + tmStep);
    StepTo(tm);
  }
  template<class E>
  std::vector<E *> Living(void) {
    std::vector<E *> apen;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (E *pen = dynamic_cast<E *>(ecf_pwo->wo_cenEntities[i])) apen.push_back(pen);
    }
    return apen;
  }
  // A one-shot effect of one particle effect that lives a second.
  static Ptr<CEffect> NewOneShotEffect(void) {
    Ptr<CEffect> pef = new (mdTypeOf<CEffect>()) CEffect;
    pef->ef_fxltLifeType = FXLT_ONCE;
    pef->ef_fEffectLifeTime = CSW_EFFECT_LIFE;
    pef->ef_cpeParticleEffects.Add(new (mdTypeOf<CAtomicParticleEffect>()) CAtomicParticleEffect);
    return pef;
  }
  // A prop whose first phase spawns the effect once and a shake, placed
  // and booted.
  CPropEntity *NewBreakingProp(SPropChain &pch) {
    CDFXParticles *pdfxp = new (mdTypeOf<CDFXParticles>()) CDFXParticles;
    pdfxp->dfxp_awpefWeightedParticleEffects.Push().wpe_pefEffect = NewOneShotEffect();
    tstAddPropChainEffect(pch.pch_pdcFirst, pdfxp);
    CDFXShaker *pdfxs = new (mdTypeOf<CDFXShaker>()) CDFXShaker;
    pdfxs->dfxs_spShakingParams.sp_fDamping = CSW_DAMPING;
    tstAddPropChainEffect(pch.pch_pdcFirst, pdfxs);
    csw_ppp = tstNewPropProperties(pch.pch_pmcIntact, QuatVect(Quaternion::Identity(), Vector3f(0, 0.25f, -6)));
    csw_ppp->ep_pecClass = csw_pecProp;
    csw_ppp->CEntityProperties::CreateEntity();
    CPropEntity *pen = dynamic_cast<CPropEntity *>(csw_ppp->ep_penEntity);
    if (pen != nullptr) pen->OnBoot();
    return pen;
  }
};

}  // namespace

TEST_F(CutSceneWorld, ACameraPlaysForEveryPlayerWhileAKickedPropBreaksAndItsEffectsGoByThemselves) {
  CPlayerPuppetEntity *ppupAnn = NewPlayer(3, "Ann", Vector3f(0, 0, 0));
  CPlayerPuppetEntity *ppupBob = NewPlayer(4, "Bob", Vector3f(2, 0, 0));
  CAnimatedCameraEntity *pcam = NewCamera(
    CTestCameraAnimation("Camera", 19).Value("Camera.Fade", {{0, 0.0f}, {19, 1.0f}}).Build());
  CEntityClass *pecMacro = RegisterClass("CMacroEntity", "CMacroProperties", 0x28);
  CMacroEntity *pme = tstNewMacro(pecMacro, "Macro Main ?\n{\n  Action camera.PlayAnimWait(\"\")\n  after=1\n}\n",
                                  {"after"}, "camera", CMetaHandle(pcam, mdTypeOf<CAnimatedCameraEntity>()));
  ASSERT_NE(pme, nullptr);
  SPropChain pch = tstNewPropChain(50);
  CPropEntity *pprop = NewBreakingProp(pch);
  ASSERT_NE(pprop, nullptr);

  // The macro starts the camera; every player's frame is rendered through
  // it, and it starts black.
  const Time tmStart = Now();
  StepTo(tmStart);
  ASSERT_EQ(pcam->en_csState, CS_MOVING);
  for (CPlayerPuppetEntity *ppup : {ppupAnn, ppupBob}) {
    ppup->en_pnfNetFlags |= PNF_ALIVE;
    CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
    ASSERT_NE(pbr, nullptr);
    EXPECT_EQ(pbr->RenderViewOfFrame(), pcam);
  }
  EXPECT_EQ(pcam->GetFadeColor(), (COLOR)0xFF000000UL);

  // A kick past the health breaks it through both phases: it is gone, and
  // the first phase's effect and shake play.
  CDamage dmg;
  dmg.dmg_slAmount = 200;
  dmg.dmg_eType = DMT_KICKING;
  pprop->OnReceiveDamage(dmg);
  EXPECT_TRUE(pprop->IsDestroyed());
  EXPECT_TRUE(pprop->GetModelRenderable()->IsHidden());
  ASSERT_EQ(Living<CParticleEffectEntity>().size(), 1u);
  EXPECT_TRUE(Living<CParticleEffectEntity>()[0]->en_bSpawnedEffect);
  ASSERT_EQ(Living<CShakerEffectEntity>().size(), 1u);
  const Time tmKick = Now();

  // Half-way the fade is half clear; the effect has died after its second.
  StepUntil(tmKick + ectDelay(CSW_EFFECT_LIFE + 0.05f));
  EXPECT_TRUE(Living<CParticleEffectEntity>().empty());
  EXPECT_EQ(Living<CShakerEffectEntity>().size(), 1u);
  const COLOR colHalf = pcam->GetFadeColor();
  EXPECT_EQ(colHalf & 0x00FFFFFFUL, 0UL);
  EXPECT_GT(colHalf >> 24, 0x70UL);
  EXPECT_LT(colHalf >> 24, 0x80UL);
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  for (CPlayerPuppetEntity *ppup : {ppupAnn, ppupBob}) EXPECT_EQ(ppup->GetCurrentCamera(), pcam);

  // The animation ends: the macro goes on and the players have their own
  // views back.
  // (The run's length counts from the step after the start.)
  StepUntil(tmStart + ectDelay(CSW_ANIMATION - 0.01f));
  EXPECT_EQ(tstMacroVar(pme, "after"), 0);
  StepUntil(tmStart + ectDelay(CSW_ANIMATION + 1.5f * CSW_STEP));
  EXPECT_EQ(tstMacroVar(pme, "after"), 1);
  EXPECT_EQ(pcam->en_csState, CS_IDLE);
  for (CPlayerPuppetEntity *ppup : {ppupAnn, ppupBob}) EXPECT_EQ(ppup->GetCurrentCamera(), nullptr);

  // The shake has died away 6.908 / damping seconds after the kick.
  StepUntil(Time{(tmKick + ectDelay(6.908f / CSW_DAMPING)).value - ectDelay(0.01f).value});
  EXPECT_EQ(Living<CShakerEffectEntity>().size(), 1u);
  StepUntil(tmKick + ectDelay(6.908f / CSW_DAMPING + 0.01f));
  EXPECT_TRUE(Living<CShakerEffectEntity>().empty());
  pme->OnShutDown();
}
