// Puppets and weapons evaluate the animation events of their own models
// every step, through their own handlers: a walk's step event fires once
// per loop on a legged puppet, a fire animation's flash on the weapon.
#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Weapons/AnimEvents/RenderMuzzleFlashAnimEvent.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CPeeLeggedPuppet : public CLeggedPuppetEntity {
public:
  CModelRenderable *pp_pmr = nullptr;
  std::vector<std::string> pp_astrSteps;
  CModelRenderable *GetModelRenderable(void) override { return pp_pmr; }
  void SpawnStepEffects(const IDENT &idAttachment, INDEX sft) override {
    pp_astrSteps.push_back(std::string(idAttachment.GetName()) + "/" + std::to_string(sft));
  }
};

class CPeeWeapon : public CBaseWeaponEntity {
public:
  INDEX pw_ctFlashes = 0;
  void ShowMuzzleFlash(const IDENT &, FLOAT) override { pw_ctFlashes++; }
};

class PuppetEventEvaluation : public CAnimTestFixture {
protected:
  Ptr<CAnimSet> pe_pas;
  Ptr<CModelConfiguration> pe_pmc;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    mdDeclareModuleBlocks("BrovikVimo_Project");
    pe_pas = mdlNewAnimSet();
    Ptr<CAnimHost> pah = mdlNewAnimHost();
    pah->AddAnimSet(pe_pas);
    pe_pmc = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
    pe_pmc->mc_pahAnimHost = pah;
  }
  // A looping animation of frames 0..9 at 10 frames a second with the event.
  void AddAnimation(const char *strName, CAnimEvent *pae) {
    CAnimation *pan = atsAddAnimation(pe_pas, strName, 0, 9, 10.0f);
    pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
    pan->an_paehHolder->aeh_caeEvents.Add(pae);
  }
  static void Play(CModelInstance *pmi, const char *strName) {
    CAnimQueue::NewClearState(&pmi->mi_aqAnimQueue, 0.0f);
    CAnimQueue::AddAnim(&pmi->mi_aqAnimQueue, IDENT(strName), PAF_LOOPING, 1.0f, 1.0f, 0);
  }
};

}  // namespace

TEST_F(PuppetEventEvaluation, ALeggedPuppetStepsOncePerLoopOfItsWalk) {
  CAnimEventStep *paeStep = new (mdTypeOf<CAnimEventStep>()) CAnimEventStep;
  paeStep->ae_fFrame = 5.0f;
  paeStep->aes_idAttachment = IDENT("LeftFoot");
  paeStep->aes_sftStepFootType = SFT_LEFT_FOOT;
  AddAnimation("Walk", paeStep);
  CModelRenderable mr;
  mr.GetModelInstance()->SetConfiguration(pe_pmc.Get());
  CPeeLeggedPuppet *pen = memNewTypedObject<CPeeLeggedPuppet>(mdTypeOf<CLeggedPuppetEntity>());
  // A puppet steps only with its parameters.
  // A legged puppet steps only with legged parameters.
  pen->en_pppPuppetParams = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  // Without a model there is nothing to evaluate.
  SetNow(0.0);
  pen->OnStep();
  pen->pp_pmr = &mr;
  Play(mr.GetModelInstance(), "Walk");
  const struct {
    DOUBLE dNow;
    size_t ctSteps;
  } asteps[] = {{0.2, 0}, {0.6, 1}, {1.2, 1}, {1.6, 2}, {2.4, 2}, {2.55, 3}, {2.55, 3}};
  for (const auto &s : asteps) {
    SetNow(s.dNow);
    pen->OnStep();
    EXPECT_EQ(pen->pp_astrSteps.size(), s.ctSteps) << s.dNow;
  }
  EXPECT_EQ(pen->pp_astrSteps.front(), "LeftFoot/1");
  obDeleteObject(pen);
}

TEST_F(PuppetEventEvaluation, AWeaponShowsTheFlashOfItsFireAnimation) {
  CRenderMuzzleFlashAnimEvent *paeFlash = new (mdTypeOf<CRenderMuzzleFlashAnimEvent>()) CRenderMuzzleFlashAnimEvent;
  paeFlash->ae_fFrame = 1.0f;
  AddAnimation("Fire", paeFlash);
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->SetConfiguration(pe_pmc.Get());
  CPeeWeapon *penWeapon = memNewTypedObject<CPeeWeapon>(mdTypeOf<CBaseWeaponEntity>());
  penWeapon->en_hmiWeapon = pmi;
  // The weapon's step ends with this evaluation, through the handler the
  // weapon made for itself.
  CWeaponAnimEventHandler *pwaeh = new (mdTypeOf<CWeaponAnimEventHandler>()) CWeaponAnimEventHandler;
  pwaeh->saeh_henEntity = Handle<CEntity>(penWeapon);
  penWeapon->en_hwaehAnimEventHandler = pwaeh;
  SetNow(0.0);
  Play(pmi, "Fire");
  SetNow(0.5);
  penWeapon->HandleAnimEvents();
  EXPECT_EQ(penWeapon->pw_ctFlashes, 1);
  obDeleteObject(pwaeh);
  obDeleteObject(penWeapon);
  mdlDeleteModelInstance(pmi);
}
