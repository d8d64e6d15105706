#pragma once
// A puppet whose model plays the tool animations, in the running game of
// the step fixture: "Draw", "Store", "Pick" and "Throw" (half a second
// each) carry the draw, store, attach and detach tool events ("Draw" the
// store event too, for playing it backwards); "Wave" has the same length
// and no event. Tools are made in memory, named by their
// dynamic identifier; a prop with a model of its own stands for a world
// entity to pick. The brain notes the brain events it gets.

#include "Game/Tests/Puppet/Support/PuppetStepFixture.h"
#include "Game/Puppet/AnimEvents/ToolAnimEvents.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <string>
#include <vector>

// A world entity with a model that notes when it is picked and released.
class CToolTestProp : public SBaseEntity {
public:
  CModelRenderable *ttp_pmr = nullptr;  // owned
  QuatVect ttp_qvPlacement = QuatVect::Identity();
  std::vector<std::string> ttp_astrCalls;
  ~CToolTestProp() override {
    if (ttp_pmr != nullptr) ttp_pmr->DeleteSubtree();
  }
  CModelRenderable *GetModelRenderable(void) override { return ttp_pmr; }
  void GetPlacement(QuatVect &qv) const override { qv = ttp_qvPlacement; }
  void SetPlacement(const QuatVect &qv) override { ttp_qvPlacement = qv; }
  // Like an item, it lets a hand that held it put it down.
  BOOL PlaceAt(const QuatVect &qv, BOOL) override {
    ttp_qvPlacement = qv;
    return TRUE;
  }
  void OnPickedAsTool(void) override { ttp_astrCalls.push_back("Picked"); }
  void OnReleasedAsTool(void) override { ttp_astrCalls.push_back("Released"); }
};

// A puppet with its own model renderable (or none).
class CToolTestPuppet : public CPuppetEntity {
public:
  CModelRenderable *ttp_pmr = nullptr;  // owned
  ~CToolTestPuppet() override {
    if (ttp_pmr != nullptr) ttp_pmr->DeleteSubtree();
  }
  CModelRenderable *GetModelRenderable(void) override { return ttp_pmr; }
};

inline constexpr FLOAT TTF_ANIM_LENGTH = 0.5f;

class ToolFixture : public PuppetStepFixture {
protected:
  CToolTestPuppet *tf_pen = nullptr;
  CLogLines tf_ll{LL_ERROR | LL_WARNING};
  SRandomState tf_rs = mth_rsRandom;  // a release without target draws its launch

  void SetUp(void) override {
    PuppetStepFixture::SetUp();
    netSetState(SNetworkState());
    tf_pen = memNewTypedObject<CToolTestPuppet>(mdTypeOf<CPuppetEntity>());
    tf_pen->en_pppPuppetParams = ps_ppp;
    tf_pen->en_pnfNetFlags = PNF_ALIVE;
    tf_pen->en_henBrain = ps_pbr;
    ps_pbr->en_henPuppet = tf_pen;
    tf_pen->ttp_pmr = NewRenderable(ToolModel());
  }
  void TearDown(void) override {
    obDeleteObject(tf_pen);
    ps_pbr->en_henPuppet = ps_pen;
    PuppetStepFixture::TearDown();
    mth_rsRandom = tf_rs;
  }

  static CModelRenderable *NewRenderable(CModelConfiguration *pmc) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_ulFlags |= ASF_OWNERLESS;
    pmr->GetModelInstance()->SetConfiguration(pmc);
    return pmr;
  }
  template<class... T> static void AddAnimation(CAnimSet *pas, const char *strName) {
    CAnimation *pan = mdlNewAnimation(IDENT(strName));
    pan->an_iLastFrame = 5;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    if constexpr (sizeof...(T) > 0) {
      pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
      (pan->an_paehHolder->aeh_caeEvents.Add(new (mdTypeOf<T>()) T), ...);
    }
    pas->as_canAnimations.Add(pan);
  }
  static Ptr<CModelConfiguration> ToolModel(void) {
    CAnimSet *pas = mdlNewAnimSet();
    // Played backwards the draw animation stores the tool.
    AddAnimation<CDrawToolAnimEvent, CStoreToolAnimEvent>(pas, "Draw");
    AddAnimation<CStoreToolAnimEvent>(pas, "Store");
    AddAnimation<CAttachToolAnimEvent>(pas, "Pick");
    AddAnimation<CDetachToolAnimEvent>(pas, "Throw");
    AddAnimation<>(pas, "Wave");
    pas->mdPostRead();
    Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
    pmc->mc_pahAnimHost = mdlNewAnimHost();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }
  // A tool in no file, in the right hand, with the named animations.
  static Ptr<CCharacterTool> NewTool(const char *strName, const char *strDraw = "", const char *strStore = "",
                                     const char *strLimb = "RightHand") {
    Ptr<CCharacterTool> pct = Ptr<CCharacterTool>(new (mdTypeOf<CCharacterTool>()) CCharacterTool);
    pct->ct_idDynamicID = IDENT(strName);
    pct->ct_idLimb = IDENT(strLimb);
    pct->ct_idDrawAnimationTerm = IDENT(strDraw);
    pct->ct_idStoreAnimationTerm = IDENT(strStore);
    return pct;
  }
  // A prop with a model of its own (hidden: no visible model); the caller
  // deletes it with obDeleteObject.
  static CToolTestProp *NewProp(BOOL bVisible = TRUE) {
    CToolTestProp *pen = memNewTypedObject<CToolTestProp>(mdTypeOf<SBaseEntity>());
    pen->ttp_pmr = NewRenderable(CModelConfiguration::CreateObject());
    if (!bVisible) pen->ttp_pmr->Hide();
    return pen;
  }

  CModelInstance *Instance(void) { return tf_pen->GetModelInstance(); }
  // The held tool's attachment (named when it was attached).
  CModelConfigChild *Attachment(CCharacterTool *pct) {
    CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct);
    return Instance()->FindAttachedChild(pact != nullptr ? pact->act_idTool : pct->GetToolID());
  }
  CharacterToolAction Action(CCharacterTool *pct) {
    CAttachedCharacterTool *pact = tf_pen->FindAttachedTool(pct);
    return pact != nullptr ? pact->act_ctaAction : (CharacterToolAction)-1;
  }
  // The newest animation the puppet plays on the tool channel, as
  // "name/flags"; empty when none.
  std::string ToolAnimation(void) {
    PlayedListImp *ppli = Instance()->mi_aqAnimQueue.GetNewestState();
    std::string str;
    for (INDEX i = 0; ppli != nullptr && i < ppli->pli_apaPlayedAnims.Count(); i++) {
      const PlayedAnimImp &pai = ppli->pli_apaPlayedAnims[i];
      if (pai.pai_iAnimationGroup == 3) str = std::string(pai.pai_idAnimation.GetName()) + "/" + std::to_string(pai.pai_ulFlags);
    }
    return str;
  }
  ULONG NewestAnim(void) { return Instance()->mi_aqAnimQueue.aq_paqi->aq_ulPlayedAnims; }
  // One puppet step's tool part at the time.
  void ToolStepAt(DOUBLE dSeconds) {
    SetNow(dSeconds);
    tf_pen->StepTools();
    tf_pen->UpdateToolActions();
  }
};
