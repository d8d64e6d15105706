// The switch: turned on and off it sends its events and plays its
// animation once, and becomes usable again after the animation's length,
// except a "once" switch that has been turned on; which events and which
// triggers it takes, its targets and settings from the properties, its
// replication and the repair of its type after reading.
#include "Game/Tests/WorldObjects/EntityCommandsSupport.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/AnimEvents/Kinds/SoundAnimEvents.h"
#include "Engine/Model/AnimEvents/StaticModelAnimEventsData.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Schemes/AnimationScheme.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Support/NetTwin.h"
#include <vector>

namespace {

// Notes the IDs of the events it receives.
class CSwtReceiver : public SBaseEntity {
public:
  std::vector<INDEX> sr_aiEvents;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSwtReceiver>(); }
  INDEX HandleEvent(const CEntityEvent &ee) override {
    sr_aiEvents.push_back(ee.ee_iEventID);
    return 1;
  }
};
constexpr SDeclRecord _adrSwitchEntityTest[] = {
  mdStruct<CSwtReceiver>("CSwtReceiver").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("SwitchEntityTest", "SwitchEntityTest", _adrSwitchEntityTest);

class SwitchEntity : public EntityCommandsFixture {
protected:
  CEntityClass *swt_pec = nullptr;
  void SetUp(void) override {
    EntityCommandsFixture::SetUp();
    if (modFindModule("SwitchEntityTest") == nullptr) mdDeclareModule("SwitchEntityTest");
    swt_pec = RegisterClass("CVQ1SwitchEntity", "CVQ1SwitchProperties", 0x18918);
  }
  // A booted switch of the type showing the model (none: no model).
  CVQ1SwitchEntity *NewSwitch(SwitchType swt, CModelConfiguration *pmc) {
    CVQ1SwitchProperties *pep = static_cast<CVQ1SwitchProperties *>(swt_pec->CreateProperties());
    pep->ep_pmcModel = pmc;
    pep->ep_cltCollisionType = CT_NO_COLLISION;
    pep->ep_swtType = swt;
    pep->ep_bControlByMacro = TRUE;
    CVQ1SwitchEntity *pen = static_cast<CVQ1SwitchEntity *>(Place(pep));
    EXPECT_NE(pen, nullptr);
    pen->OnBoot();
    return pen;
  }
  // A model whose host has "SwitchOn" (0.9 s) and "SwitchOff" (1.9 s).
  static Ptr<CModelConfiguration> SwitchModel(void) {
    Ptr<CModelConfiguration> pmc = ectNewAnimatedModel();
    CAnimSet *pas = mdlNewAnimSet();
    atsAddAnimation(pas, "SwitchOn", 0, 9, 10.0f);
    atsAddAnimation(pas, "SwitchOff", 0, 19, 10.0f);
    pas->mdPostRead();
    pmc->mc_pahAnimHost->AddAnimSet(pas);
    return pmc;
  }
  static CAnimQueueImp *Queue(CVQ1SwitchEntity *pen) {
    return pen->GetModelRenderable()->GetModelInstance()->mi_aqAnimQueue.aq_paqi;
  }
  // The animation added last to the newest state, or empty.
  static IDENT Newest(CVQ1SwitchEntity *pen) {
    const CAnimQueueImp *paqi = Queue(pen);
    if (paqi->aq_aplLists.Count() == 0) return IDENT();
    const PlayedListImp &pli = paqi->aq_aplLists[paqi->aq_aplLists.Count() - 1];
    const INDEX ct = pli.pli_apaPlayedAnims.Count();
    return ct > 0 ? pli.pli_apaPlayedAnims[ct - 1].pai_idAnimation : IDENT();
  }
  FFunctionThunk Pending(CVQ1SwitchEntity *pen, Time *ptm = nullptr) {
    return PendingCall(pen, mdTypeOf<CVQ1SwitchEntity>(), ptm);
  }
  // A trigger of the switch caused by the entity.
  static void Trigger(CVQ1SwitchEntity *pen, SBaseEntity *penCauser) {
    SendEntityEvent(nullptr, pen, EET_TRIGGER, penCauser);
  }
  // An event receiver in the world (deleted with it).
  static CSwtReceiver *NewReceiver(void) {
    CSwtReceiver *pen = new (mdTypeOf<CSwtReceiver>()) CSwtReceiver;
    wldAddEntity(pen);
    return pen;
  }
};

const FFunctionThunk _pfUsable = &mdMethodThunk<&CVQ1SwitchEntity::BecomeUsable>;

}  // namespace

TEST_F(SwitchEntity, EitherAnimationBringsTheEventDataAndOnlyOneWithEventsKeepsIt) {
  Ptr<CModelConfiguration> pmc = SwitchModel();
  CAnimation *pan = CAnimHost::FindAnimation(pmc->mc_pahAnimHost, IDENT("SwitchOff"));
  ASSERT_NE(pan, nullptr);
  pan->an_paehHolder = new (mdTypeOf<CAnimEventHolder>()) CAnimEventHolder;
  CJorrSoundAnimEvent *pjsae = new (mdTypeOf<CJorrSoundAnimEvent>()) CJorrSoundAnimEvent;
  pjsae->ssae_idSound = IDENT("Click");
  pan->an_paehHolder->aeh_caeEvents.Add(pjsae);
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONOFF, pmc);
  pen->TurnOn();
  EXPECT_NE(pen->GetAnimEventsData(), nullptr);
  EXPECT_TRUE(pen->IsStepping());
  // The next step finds no events and lets it go.
  StepTo(Now() + ectDelay(10.0f));
  EXPECT_EQ(pen->GetAnimEventsData(), nullptr);
  EXPECT_FALSE(pen->IsStepping());
  pen->TurnOff();
  EXPECT_NE(pen->GetAnimEventsData(), nullptr);
  StepTo(Now() + ectDelay(0.5f));
  EXPECT_NE(pen->GetAnimEventsData(), nullptr);
  EXPECT_TRUE(pen->IsStepping());
}

TEST_F(SwitchEntity, ATurnedOnOnceSwitchNeverBecomesUsableAgain) {
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONCE, SwitchModel());
  EXPECT_TRUE(pen->en_bUsable);
  EXPECT_FALSE(pen->en_bSwitchON);
  pen->TurnOn();
  EXPECT_TRUE(pen->en_bSwitchON);
  EXPECT_FALSE(pen->en_bUsable);
  EXPECT_EQ(Newest(pen), IDENT("SwitchOn"));
  EXPECT_EQ(Pending(pen), nullptr);
  StepTo(Now() + ectDelay(10.0f));
  EXPECT_FALSE(pen->en_bUsable);
  // Turning on again does nothing.
  const INDEX ctStates = Queue(pen)->aq_aplLists.Count();
  pen->TurnOn();
  EXPECT_EQ(Queue(pen)->aq_aplLists.Count(), ctStates);

  // Turned off, it becomes usable after the off animation's length.
  pen->TurnOff();
  EXPECT_FALSE(pen->en_bSwitchON);
  EXPECT_EQ(Newest(pen), IDENT("SwitchOff"));
  const FLOAT fLength = pen->en_pecoAnimation->GetAnimLength(IDENT("SwitchOff"), FALSE);
  EXPECT_GT(fLength, 1.0f);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfUsable);
  EXPECT_EQ(tm, Now() + ectDelay(fLength));
  StepTo(Time{tm.value - 1});
  EXPECT_FALSE(pen->en_bUsable);
  StepTo(tm);
  EXPECT_TRUE(pen->en_bUsable);
}

TEST_F(SwitchEntity, AnOnOffSwitchBecomesUsableAfterItsAnimationAndSendsItsEvents) {
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONOFF, SwitchModel());
  CSwtReceiver *penOn = memNewTypedObject<CSwtReceiver>(mdTypeOf<CSwtReceiver>());
  CSwtReceiver *penOff = memNewTypedObject<CSwtReceiver>(mdTypeOf<CSwtReceiver>());
  pen->en_henTarget = penOn;
  pen->en_eetOffEvent = EET_STOP;
  pen->TurnOn();
  const FLOAT fLength = pen->en_pecoAnimation->GetAnimLength(IDENT("SwitchOn"), FALSE);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfUsable);
  EXPECT_EQ(tm, Now() + ectDelay(fLength));
  StepTo(tm);
  EXPECT_TRUE(pen->en_bUsable);
  // Off: to the on target while there is no off target, then to the off one.
  pen->TurnOff();
  pen->TurnOn();
  pen->en_henOffTarget = penOff;
  pen->TurnOff();
  EXPECT_EQ(penOn->sr_aiEvents, (std::vector<INDEX>{EEID_START, EEID_STOP, EEID_START}));
  EXPECT_EQ(penOff->sr_aiEvents, std::vector<INDEX>{EEID_STOP});
  obDeleteObject(penOn);
  obDeleteObject(penOff);
}

TEST_F(SwitchEntity, AnAnimationTheHostLacksPlaysNothingEvenWhenTheSchemeMapsIt) {
  // The scheme maps "SwitchOn" to "Wave", which the host has.
  Ptr<CModelConfiguration> pmc = ectNewAnimatedModel();
  Ptr<CJorrCustomModelData> pcmd = mdlNewCustomModelData();
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  CAnimsInScheme &ais = pas->as_aaisAnims.Push();
  ais.ais_idName = IDENT("SwitchOn");
  CWeightedAnimInScheme &wais = ais.ais_awaisWeightedAnims.Push();
  wais.wais_iWeight = 1;
  wais.wais_idAnim = IDENT("Wave");
  pcmd->jcmd_pasAnimationScheme = pas;
  pmc->mc_pcmdScheme = pcmd.Get();
  ASSERT_EQ(mdlResolveAnimName(pmc, IDENT("SwitchOn")), IDENT("Wave"));

  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONOFF, pmc);
  const INDEX ctStates = Queue(pen)->aq_aplLists.Count();
  pen->TurnOn();
  EXPECT_EQ(Queue(pen)->aq_aplLists.Count(), ctStates);
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfUsable);
  EXPECT_EQ(tm, Now() + ectDelay(0.00001f));

  // Without a model: nothing plays either, usable as soon.
  CVQ1SwitchEntity *penBare = NewSwitch(SWT_ONOFF, nullptr);
  penBare->TurnOn();
  EXPECT_EQ(Pending(penBare, &tm), _pfUsable);
  EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
  StepTo(tm);
  EXPECT_TRUE(penBare->en_bUsable);
}

TEST_F(SwitchEntity, AnAnimationPlayedOverTheOtherCoversItAtOnce) {
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONOFF, SwitchModel());
  pen->TurnOn();
  StepTo(Now() + ectDelay(0.05f));
  pen->TurnOff();
  // The cloned state without fade covers the older ones, which go when
  // the state that fades the new animation in opens.
  const CAnimQueueImp *paqi = Queue(pen);
  ASSERT_EQ(paqi->aq_aplLists.Count(), 2);
  EXPECT_EQ(paqi->aq_aplLists[0].pli_fFadeTime, 0.0f);
  EXPECT_EQ(paqi->aq_aplLists[1].pli_fFadeTime, 0.2f);
  const PlayedListImp &pli = paqi->aq_aplLists[1];
  ASSERT_EQ(pli.pli_apaPlayedAnims.Count(), 2);
  EXPECT_EQ(pli.pli_apaPlayedAnims[0].pai_idAnimation, IDENT("SwitchOn"));
  EXPECT_EQ(pli.pli_apaPlayedAnims[1].pai_idAnimation, IDENT("SwitchOff"));
}

TEST_F(SwitchEntity, OnlyAUsableSwitchTakesTriggersAndNotThoseOfDeadCharacters) {
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONOFF, SwitchModel());
  CSwtReceiver *penTarget = NewReceiver();
  pen->en_henTarget = penTarget;
  CPuppetEntity *penDead = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(penDead);
  penDead->en_pnfNetFlags &= ~PNF_ALIVE;
  // A dead character and no causer at all: ignored.
  Trigger(pen, penDead);
  Trigger(pen, nullptr);
  EXPECT_FALSE(pen->en_bSwitchON);
  EXPECT_TRUE(pen->en_bUsable);
  // A living character, or anything that is not one, switches it.
  penDead->en_pnfNetFlags |= PNF_ALIVE;
  Trigger(pen, penDead);
  EXPECT_TRUE(pen->en_bSwitchON);
  EXPECT_EQ(pen->en_henCaused.Get(), penDead);
  // While "SwitchOn" plays, a second trigger is ignored.
  CSwtReceiver *penOther = NewReceiver();
  Trigger(pen, penOther);
  EXPECT_TRUE(pen->en_bSwitchON);
  EXPECT_EQ(pen->en_henCaused.Get(), penDead);
  StepTo(Now() + ectDelay(pen->en_pecoAnimation->GetAnimLength(IDENT("SwitchOn"), FALSE)));
  ASSERT_TRUE(pen->en_bUsable);
  Trigger(pen, penOther);
  EXPECT_FALSE(pen->en_bSwitchON);
  EXPECT_EQ(pen->en_henCaused.Get(), penOther);
  // Off with the default off event: nothing sent.
  EXPECT_EQ(penTarget->sr_aiEvents, std::vector<INDEX>{EEID_START});
  penDead->Delete();
}

TEST_F(SwitchEntity, StartAndStopActWhetherUsableOrNotAndActivationDoesNothing) {
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONCE, nullptr);
  CSwtReceiver *penTarget = NewReceiver();
  pen->en_henTarget = penTarget;
  pen->en_eetOffEvent = EET_STOP;
  // Stopping a switch that is off, and the static model's activation
  // events, change nothing.
  SendEntityEvent(nullptr, pen, EET_STOP, nullptr);
  SendEntityEvent(nullptr, pen, EET_DEACTIVATE, nullptr);
  SendEntityEvent(nullptr, pen, EET_ACTIVATE, nullptr);
  EXPECT_TRUE(pen->en_bActive);
  EXPECT_FALSE(pen->en_bSwitchON);
  EXPECT_TRUE(penTarget->sr_aiEvents.empty());
  // A "once" switch turned on stays on: triggers never reach it again.
  SendEntityEvent(nullptr, pen, EET_START, nullptr);
  EXPECT_TRUE(pen->en_bSwitchON);
  EXPECT_EQ(Pending(pen), nullptr);
  SendEntityEvent(nullptr, pen, EET_START, nullptr);
  StepTo(Now() + ectDelay(5.0f));
  Trigger(pen, penTarget);
  EXPECT_TRUE(pen->en_bSwitchON);
  EXPECT_EQ(penTarget->sr_aiEvents, std::vector<INDEX>{EEID_START});
  // Until it is stopped, unusable as it is; without "SwitchOff" it is
  // usable again after 0.00001 s.
  SendEntityEvent(nullptr, pen, EET_STOP, nullptr);
  EXPECT_FALSE(pen->en_bSwitchON);
  EXPECT_EQ(penTarget->sr_aiEvents, (std::vector<INDEX>{EEID_START, EEID_STOP}));
  Time tm;
  EXPECT_EQ(Pending(pen, &tm), _pfUsable);
  EXPECT_EQ(tm, Now() + ectDelay(0.00001f));
  StepTo(tm);
  EXPECT_TRUE(pen->en_bUsable);
}

TEST_F(SwitchEntity, TheSettingsComeFromThePropertiesAndItReplicatesItsState) {
  CSwtReceiver *penOn = NewReceiver();
  CSwtReceiver *penOff = NewReceiver();
  CVQ1SwitchProperties *pepOn = static_cast<CVQ1SwitchProperties *>(swt_pec->CreateProperties());
  CVQ1SwitchProperties *pepOff = static_cast<CVQ1SwitchProperties *>(swt_pec->CreateProperties());
  pepOn->ep_penEntity = penOn;
  pepOff->ep_penEntity = penOff;
  CVQ1SwitchProperties *pep = static_cast<CVQ1SwitchProperties *>(swt_pec->CreateProperties());
  pep->ep_pmcModel = SwitchModel();
  pep->ep_cltCollisionType = CT_NO_COLLISION;
  pep->ep_hepTarget = pepOn;
  pep->ep_hepOffTarget = pepOff;
  pep->ep_eetEvent = EET_TRIGGER;
  pep->ep_eetOffEvent = EET_DEACTIVATE;
  pep->ep_strMessage = "Pull";
  pep->ep_bInvisible = TRUE;
  CVQ1SwitchEntity *pen = static_cast<CVQ1SwitchEntity *>(Place(pep));
  ASSERT_NE(pen, nullptr);
  pen->OnBoot();
  EXPECT_EQ(pen->en_henTarget.Get(), penOn);
  EXPECT_EQ(pen->en_henOffTarget.Get(), penOff);
  EXPECT_EQ(pen->en_eetEvent, EET_TRIGGER);
  EXPECT_EQ(pen->en_eetOffEvent, EET_DEACTIVATE);
  EXPECT_EQ(pen->en_strMessage, CString("Pull"));
  ASSERT_NE(pen->GetModelRenderable(), nullptr);
  EXPECT_NE(pen->GetModelRenderable()->as_ulFlags & ASF_EDITOR_RENDERABLE, 0u);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_FALSE(pen->en_bSwitchON);
  EXPECT_TRUE(pen->en_bUsable);

  // A twin hears whether it is on and usable.
  Trigger(pen, penOn);
  CVQ1SwitchEntity *penTwin = new (mdTypeOf<CVQ1SwitchEntity>()) CVQ1SwitchEntity;
  ASSERT_TRUE(netCopyUpdateMembers(pen, penTwin));
  EXPECT_TRUE(penTwin->en_bSwitchON);
  EXPECT_FALSE(penTwin->en_bUsable);
  EXPECT_EQ(penTwin->en_henTarget.Get(), nullptr);
  penTwin->Delete();
  EXPECT_EQ(penOn->sr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  obDeleteObject(pepOn);
  obDeleteObject(pepOff);
}

TEST_F(SwitchEntity, ATypeOutsideItsRangeCountsAsOnOffAfterReading) {
  gmForgetValueRepairReports();
  CLogLines ll(LL_WARNING);
  CVQ1SwitchProperties *pep = static_cast<CVQ1SwitchProperties *>(swt_pec->CreateProperties());
  CVQ1SwitchEntity *pen = NewSwitch(SWT_ONCE, nullptr);
  for (SLONG sl : {2, -1, 0}) {
    pep->ep_swtType = (SwitchType)sl;
    pen->en_swtType = (SwitchType)sl;
    pep->mdPostRead();
    pen->mdPostRead();
    EXPECT_EQ(pep->ep_swtType, sl == 0 ? SWT_ONCE : SWT_ONOFF);
    EXPECT_EQ(pen->en_swtType, sl == 0 ? SWT_ONCE : SWT_ONOFF);
  }
  EXPECT_EQ(ll.Count(LL_WARNING, "ep_swtType of CVQ1SwitchProperties"), 1);
  EXPECT_EQ(ll.Count(LL_WARNING, "en_swtType of CVQ1SwitchEntity"), 1);
  obDeleteObject(pep);
  gmForgetValueRepairReports();
}
