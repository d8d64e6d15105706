// A legged monster with a character behaviour read from its ".cb" file
// hunts a player puppet in a walking world: it takes the player as its foe,
// its "FoeAssigned" decision changes its AI state to "Hunt", and the land
// area of that state sends it towards the foe until it stands beside it,
// where a close area keeps it from running into the player.
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/AI/Behaviors/Actions/BAPuppetState.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include <gtest/gtest.h>

namespace {

constexpr const char *CHT_BEHAVIOR_FILE = "Temp/CharacterHunt/Hunter.cb";
constexpr FLOAT CHT_START_DISTANCE = 20.0f;
constexpr FLOAT CHT_NEAR_ENOUGH = 1.5f;
constexpr FLOAT CHT_MOST_SECONDS = 10.0f;

class CharacterHunt : public LeggedWalkWorldFixture {
protected:
  SRandomState ch_rsSaved{};

  void SetUp(void) override {
    LeggedWalkWorldFixture::SetUp();
    RegisterClass("CFoeManagerEntity", "CFoeManagerProperties", 9401);
    RegisterClass("CCharacterBrainEntity", "CCharacterBrainProperties", 9402);
    ch_rsSaved = mth_rsRandom;
    mthSetRandomSeed(0x2468ACE0u, 0x13579BDFu);
  }
  void TearDown(void) override {
    mthSetRandomSeed(ch_rsSaved.rs_ulA, ch_rsSaved.rs_ulB);
    LeggedWalkWorldFixture::TearDown();
    CExceptionContext ec;
    if (filFileExists(CHT_BEHAVIOR_FILE)) filDeleteFile_t(ec, CHT_BEHAVIOR_FILE);
  }

  // Evil; "FoeAssigned" changes the state to "Hunt", whose land area of
  // 100 m runs towards the foe, after an area of fClose metres (if any)
  // that circles around it. Written to its file and read back.
  static Ptr<CCharacterBehavior> WriteHunterBehavior(FLOAT fClose = 0.0f) {
    CCharacterBehavior *pcb = new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior;
    pcb->cb_baAligment = BA_EVIL;
    CBehaviorActionList &bal = pcb->gdc_mhAIMomentHandler.caimh_amhMomentHandlers.Push();
    bal.bal_idMoment = IDENT("FoeAssigned");
    CBAChangeState *pba = new (mdTypeOf<CBAChangeState>()) CBAChangeState;
    pba->bacs_idNewState = IDENT("Hunt");
    bal.bal_abaActions.Add(pba);
    CCharacterState *pcs = memNewTypedObject<CCharacterState>(mdTypeOf<CCharacterState>());
    pcs->cs_idState = IDENT("Hunt");
    pcb->cb_acsCharacterStates.Add(pcs);
    if (fClose > 0.0f) {
      CCustomBehaviorArea *pcbaClose = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
      pcbaClose->cba_idArea = IDENT("Close");
      pcbaClose->cba_fDistance = fClose;
      pcbaClose->cba_pmcMoveCharacter = new (mdTypeOf<CMCCircleAroundFoe>()) CMCCircleAroundFoe;
      pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcbaClose);
    }
    CCustomBehaviorArea *pcba = memNewTypedObject<CCustomBehaviorArea>(mdTypeOf<CCustomBehaviorArea>());
    pcba->cba_idArea = IDENT("Hunt");
    pcba->cba_fDistance = 100.0f;
    pcba->cba_pmcMoveCharacter = new (mdTypeOf<CMCTowardsFoe>()) CMCTowardsFoe;
    pcs->cs_dcLand.dca_ccbaCustomBehaviorAreas.Add(pcba);
    Ptr<CResource> pres(pcb);
    return Ptr<CCharacterBehavior>(dynamic_cast<CCharacterBehavior *>(tstWriteResourceFile(CHT_BEHAVIOR_FILE, pres).Get()));
  }

  // A hunter of the behaviour, its brain placed where it stands, booted.
  CLeggedCharacterEntity *NewHunter(const Ptr<CCharacterBehavior> &pcb, const Vector3f &vAt) {
    CLeggedCharacterProperties *pprHunter = NewLeggedProperties<CLeggedCharacterProperties>(vAt);
    pprHunter->ep_pcbCharacterBehavior = pcb;
    pprHunter->ep_fReflexMin = pprHunter->ep_fReflexMax = 0.0f;
    CLeggedCharacterEntity *penHunter = CreateOf<CLeggedCharacterEntity>(pprHunter);
    CCharacterBrainProperties *pbp = new (mdTypeOf<CCharacterBrainProperties>()) CCharacterBrainProperties;
    pbp->SetPlacement(PlacementOf(penHunter));
    CCharacterBrainEntity *pbrHunter = dynamic_cast<CCharacterBrainEntity *>(pbp->CreateEntity());
    obDeleteObject(pbp);
    if (pbrHunter == nullptr) return nullptr;
    penHunter->SetBrain(pbrHunter);
    penHunter->en_henDefaultBrain = pbrHunter;
    penHunter->OnBoot();
    return penHunter;
  }

  static FLOAT HorizontalDistance(const QuatVect &qvA, const QuatVect &qvB) {
    Vector3f v = qvA.v - qvB.v;
    v.y = 0.0f;
    return Length(v);
  }
};

TEST_F(CharacterHunt, MonsterTakesThePlayerAsFoeAndRunsToIt) {
  Ptr<CCharacterBehavior> pcb = WriteHunterBehavior();
  ASSERT_NE(pcb.Get(), nullptr);
  ASSERT_EQ(pcb->cb_acsCharacterStates.Count(), 1);

  CGenericLeggedPuppetProperties *pprPlayer = NewLeggedProperties<CGenericLeggedPuppetProperties>(Vector3f(0, LWW_STANDING_Y, 0));
  CGenericLeggedPuppetEntity *penPlayer = NewLegged<CGenericLeggedPuppetEntity>(pprPlayer);
  penPlayer->en_baAlignment = BA_GOOD;
  // Puppets of one kind are never foes; the walkers share their parameters.
  penPlayer->en_idPuppet = IDENT("Player");

  CLeggedCharacterProperties *pprHunter =
    NewLeggedProperties<CLeggedCharacterProperties>(Vector3f(CHT_START_DISTANCE, LWW_STANDING_Y, 0));
  pprHunter->ep_pcbCharacterBehavior = pcb;
  pprHunter->ep_fReflexMin = pprHunter->ep_fReflexMax = 0.0f;
  // The brain placed for ordinary characters: given before the world boots
  // the monster, it is the one the boot keeps.
  CLeggedCharacterEntity *penHunter = CreateOf<CLeggedCharacterEntity>(pprHunter);
  CCharacterBrainProperties *pbp = new (mdTypeOf<CCharacterBrainProperties>()) CCharacterBrainProperties;
  pbp->SetPlacement(PlacementOf(penHunter));
  CCharacterBrainEntity *pbrHunter = dynamic_cast<CCharacterBrainEntity *>(pbp->CreateEntity());
  obDeleteObject(pbp);
  ASSERT_NE(pbrHunter, nullptr);
  penHunter->SetBrain(pbrHunter);
  penHunter->en_henDefaultBrain = pbrHunter;
  penHunter->OnBoot();
  EXPECT_EQ(penHunter->en_baAlignment, BA_EVIL);

  const INDEX ctMostSteps = (INDEX)(CHT_MOST_SECONDS / LWW_TICK);
  BOOL bHunting = FALSE;
  FLOAT fDistance = HorizontalDistance(PlacementOf(penHunter), PlacementOf(penPlayer));
  for (INDEX i = 0; i < ctMostSteps && fDistance > CHT_NEAR_ENOUGH; i++) {
    Steps(1);
    ASSERT_EQ(penHunter->GetBrain(), pbrHunter);
    if (pbrHunter->en_idState == IDENT("Hunt")) bHunting = TRUE;
    fDistance = HorizontalDistance(PlacementOf(penHunter), PlacementOf(penPlayer));
  }
  ASSERT_NE(pbrHunter->GetFoeManager(), nullptr);
  EXPECT_EQ(pbrHunter->GetFoeManager()->en_henFoe.Get(), penPlayer->GetBrain());
  EXPECT_TRUE(bHunting);
  EXPECT_EQ(pbrHunter->en_idState, IDENT("Hunt"));
  EXPECT_LE(fDistance, CHT_NEAR_ENOUGH);
}

// A player's brain keeps the placement it spawned with while its puppet
// walks on. Measured to that placement, the foe would stay far away and the
// hunter would run on into the player and shove it along the floor.
TEST_F(CharacterHunt, MonsterMeasuresAPlayerByItsPuppetNotItsBrain) {
  Ptr<CCharacterBehavior> pcb = WriteHunterBehavior(3.0f);
  ASSERT_NE(pcb.Get(), nullptr);
  const Vector3f vPlayer(0, LWW_STANDING_Y, 0);
  CGenericLeggedPuppetEntity *penPlayer =
    NewLegged<CGenericLeggedPuppetEntity>(NewLeggedProperties<CGenericLeggedPuppetProperties>(vPlayer));
  penPlayer->en_baAlignment = BA_GOOD;
  penPlayer->en_idPuppet = IDENT("Player");
  CPlayerBrainEntity *pbrPlayer = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbrPlayer);
  pbrPlayer->en_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(-70.0f, LWW_STANDING_Y, 0));
  pbrPlayer->en_henPuppet = penPlayer;
  penPlayer->en_henBrain = pbrPlayer;

  CLeggedCharacterEntity *penHunter = NewHunter(pcb, Vector3f(CHT_START_DISTANCE, LWW_STANDING_Y, 0));
  ASSERT_NE(penHunter, nullptr);
  CBrainEntity *pbrHunter = penHunter->GetBrain();
  ASSERT_NE(pbrHunter, nullptr);

  BOOL bClose = FALSE;
  for (INDEX i = 0; i < (INDEX)(CHT_MOST_SECONDS / LWW_TICK); i++) {
    Steps(1);
    if (pbrHunter->en_asd.asd_idCurrentArea == IDENT("Close")) bClose = TRUE;
  }
  ASSERT_NE(pbrHunter->GetFoeManager(), nullptr);
  EXPECT_EQ(pbrHunter->GetFoeManager()->en_henFoe.Get(), pbrPlayer);
  EXPECT_TRUE(bClose);
  EXPECT_NEAR(pbrHunter->en_asd.asd_fFoeDistance,
              Length(PlacementOf(penPlayer).v - PlacementOf(penHunter).v), 0.5f);
  EXPECT_LT(HorizontalDistance(PlacementOf(penHunter), PlacementOf(penPlayer)), 3.5f);
  // The player stood still and stays where it stood.
  EXPECT_LT(HorizontalDistance(PlacementOf(penPlayer), QuatVect(Quaternion::Identity(), vPlayer)), 0.5f);
  EXPECT_LT(Length(pbrHunter->GetFoeManager()->en_vFoeLastSeenPos - PlacementOf(penPlayer).v), 1.0f);
}

}  // namespace
