// The Ved-Ozi as a level runs it: hidden until a trigger raises it, it gets
// up, walks to the first marker of its chain, roars there as its character
// behaviour answers "Roar", and at the end of the chain becomes the level's
// boss and hunts the player standing nearby. Hurt below 5000 it regenerates
// with an impulse and is an enemy again 4 s later. The brain is the one the
// devil makes for itself, its decisions come from its ".cb" file, and the
// walk is the legged locomotion's on the test world's floor.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/Tests/Support/TestAnimations.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Navigation/Markers/VedOziMarkerEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedCapsuleMechanism.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

constexpr const char *VOS_BEHAVIOR_FILE = "Temp/VedOziScenario/VedOzi.cb";
// Where the chain's markers stand: the walk 5 m ahead, the roar and the
// end of the walk there too.
const Vector3f VOS_WALK_TO(5.0f, 0.0f, 0.0f);
constexpr FLOAT VOS_MOST_SECONDS_TO_ENEMY = 10.0f;

class VedOziScenario : public LeggedWalkWorldFixture {
protected:
  std::vector<CEntityProperties *> vos_apep;

  void SetUp(void) override {
    LeggedWalkWorldFixture::SetUp();
    RegisterClass("CVQ1VedOziPuppetEntity", "CVQ1VedOziPuppetProperties", 0x29018);
    RegisterClass("CVQ1VedOziBrainEntity", "CVQ1VedOziBrainProperties", 0x29019);
    RegisterClass("CVQ1VedOziMarkerEntity", "CVQ1VedOziMarkerProperties", 0x29017);
    RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9421);
    RegisterClass("CThinkPointOscilatorEntity", "CThinkPointOscilatorProperties", 9422);
    RegisterClass("CGoToPointEntity", "CGoToPointProperties", 9423);
    RegisterClass("CGBAAnimationBehaviorEntity", "CGBAAnimationBehaviorProperties", 9424);
    // The devil's model: the capsule, hidden in its own mechanism before it
    // appears, with the animations of its rise and its roar.
    lww_pmcCapsule->mc_pmthMechanisms->mts_cmtMechanisms.Add(
      lgdNewCapsuleMechanismTemplate(IDENT("BeforeAppear"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
    tstAddAnimations(lww_pmcCapsule, {{"Getup", 5}, {"Roar", 5}, {"Heal", 5}});
  }
  void TearDown(void) override {
    LeggedWalkWorldFixture::TearDown();
    for (CEntityProperties *pep : vos_apep) obDeleteObject(pep);
    vos_apep.clear();
    CExceptionContext ec;
    if (filFileExists(VOS_BEHAVIOR_FILE)) filDeleteFile_t(ec, VOS_BEHAVIOR_FILE);
  }

  // Evil; "Roar" plays the animation of that name, and the hunt is a state
  // of its own. Written to its file and read back.
  static Ptr<CCharacterBehavior> WriteBehavior(void) {
    CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    pcb->cb_baAligment = BA_EVIL;
    CBehaviorActionList &bal = pcb->gdc_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
    bal.bal_idMoment = IDENT("Roar");
    CBAAnimation *pbaRoar = new (mdTypeOf<CBAAnimation>()) CBAAnimation;
    pbaRoar->baa_idAnimation = IDENT("Roar");
    bal.bal_abaActions.Add(pbaRoar);
    CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
    pcs->cs_idState = IDENT("PlayerHunt");
    pcb->cb_acsCharacterStates.Add(pcs);
    Ptr<CResource> pres(pcb);
    return Ptr<CCharacterBehavior>(dynamic_cast<CCharacterBehavior *>(tstWriteResourceFile(VOS_BEHAVIOR_FILE, pres).Get()));
  }

  // A marker of the chain, made as the world makes it.
  CVQ1VedOziMarkerProperties *NewMarkerProperties(DevilActionType dat, const Vector3f &vAt) {
    CVQ1VedOziMarkerProperties *pep = new (mdTypeOf<CVQ1VedOziMarkerProperties>()) CVQ1VedOziMarkerProperties;
    vos_apep.push_back(pep);
    pep->ep_datType = dat;
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
    return pep;
  }
};

}  // namespace

TEST_F(VedOziScenario, RaisedItWalksRoarsBecomesTheBossAndRegeneratesWhenHurt) {
  CLogLines ll(LL_ERROR);
  Ptr<CCharacterBehavior> pcb = WriteBehavior();
  ASSERT_NE(pcb.Get(), nullptr);

  // The player stands nearby.
  CGenericLeggedPuppetEntity *penPlayer =
    NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(Vector3f(12, 0, 6)));
  penPlayer->en_baAlignment = BA_GOOD;
  penPlayer->en_idPuppet = IDENT("Player");

  // The chain: walk, roar, end of the walk; each next link set as the
  // editor sets it.
  CVQ1VedOziMarkerProperties *pepWalk = NewMarkerProperties(DAT_WALK, VOS_WALK_TO);
  CVQ1VedOziMarkerProperties *pepRoar = NewMarkerProperties(DAT_ROAR, VOS_WALK_TO);
  CVQ1VedOziMarkerProperties *pepStop = NewMarkerProperties(DAT_STOP_DESTROYING, VOS_WALK_TO);
  pepWalk->ep_hepNextMarker = pepRoar;
  pepRoar->ep_hepNextMarker = pepStop;
  CVQ1VedOziPuppetProperties *ppr = NewLeggedProperties<CVQ1VedOziPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0));
  ppr->ep_pcbCharacterBehavior = pcb;
  ppr->ep_fReflexMin = ppr->ep_fReflexMax = 0.0f;
  ppr->ep_pepAction = pepWalk;
  for (CVQ1VedOziMarkerProperties *pep : {pepWalk, pepRoar, pepStop}) {
    pep->ep_pepVedOzi = ppr;
    CVQ1VedOziMarkerEntity *penMarker = new (mdTypeOf<CVQ1VedOziMarkerEntity>()) CVQ1VedOziMarkerEntity;
    wldAddEntity(penMarker);
    pep->ep_penEntity = penMarker;
    penMarker->OnCreate(pep);
  }
  CVQ1VedOziPuppetEntity *pen = CreateOf<CVQ1VedOziPuppetEntity>(ppr);
  ppr->ep_penEntity = pen;
  // The markers link once every entity is there, as a loaded world does.
  for (CVQ1VedOziMarkerProperties *pep : {pepWalk, pepRoar, pepStop}) {
    pep->GetEntity()->OnUpdateProperties(pep);
  }
  pen->OnBoot();
  CVQ1VedOziBrainEntity *pbr = pen->GetVedOziBrain();
  ASSERT_NE(pbr, nullptr);
  ASSERT_EQ(pen->GetActionMarker(), pepWalk->GetEntity());
  EXPECT_TRUE(pen->GetModelRenderable()->IsHidden());
  EXPECT_EQ(pen->en_idCurrentMechanism, IDENT("BeforeAppear"));

  // The trigger raises it; the next step shows it getting up.
  pen->HandleEvent(ETrigger());
  EXPECT_EQ(pen->en_dsDevilState, DS_SCHEDULED_TO_RAISE);
  Steps(1);
  EXPECT_FALSE(pen->GetModelRenderable()->IsHidden());
  EXPECT_EQ(pen->en_dsDevilState, DS_DESTROYING_CITY);
  EXPECT_EQ(pen->en_idCurrentMechanism, IDENT("Default"));

  // It walks to the first marker, roars there and ends the walk.
  BOOL bRoared = FALSE;
  FLOAT fNearest = 1e9f;
  INDEX ct = 0;
  const INDEX ctMost = (INDEX)(VOS_MOST_SECONDS_TO_ENEMY / LWW_TICK);
  for (; ct < ctMost && pen->en_dsDevilState != DS_ENEMY; ct++) {
    Steps(1);
    fNearest = std::min(fNearest, Length(PlacementOf(pen).v - VOS_WALK_TO));
    if (pbr->en_tmLastAngry != Time{0}) bRoared = TRUE;
  }
  ASSERT_EQ(pen->en_dsDevilState, DS_ENEMY) << "still walking after " << ct << " ticks";
  EXPECT_LT(fNearest, 1.5f);
  EXPECT_TRUE(bRoared);
  EXPECT_EQ(pen->en_dapAttackPower, DAP_PLAYER_HUNT);
  EXPECT_EQ(pbr->en_idDesiredState, IDENT("PlayerHunt"));
  EXPECT_EQ(plf_pwie->en_henBoss.Get(), pen);
  EXPECT_STREQ(plf_pwie->en_strBossName, "Ved-Ozi III");

  // A hit that takes it below 5000 starts the impulse at the next tick.
  pen->en_slHealth.Set(6000);
  CDamage dmg;
  dmg.dmg_eType = DMT_BULLET;
  dmg.dmg_slAmount = 2000;
  pen->OnReceiveDamage(dmg);
  const SLONG slHurt = pen->GetHealth();
  ASSERT_LT(slHurt, 5000);
  for (ct = 0; ct < 10 && pen->en_dsDevilState != DS_REGENERATION_IMPULSE; ct++) Steps(1);
  ASSERT_EQ(pen->en_dsDevilState, DS_REGENERATION_IMPULSE);
  // 4 s later it is an enemy again, and healthier.
  for (ct = 0; ct < 410 && pen->en_dsDevilState == DS_REGENERATION_IMPULSE; ct++) Steps(1);
  EXPECT_EQ(pen->en_dsDevilState, DS_ENEMY);
  EXPECT_NEAR(ct * LWW_TICK, 4.0f, 0.1f);
  EXPECT_GT(pen->GetHealth(), slHurt);
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
}
