// The key item of the automatic actions: lifting it into the right hand,
// drawing it again, setting it into its place where its model glides from
// the hand to the spot, and letting the tool go.

#include "Game/Tests/Player/AutoActions/AutoActionItemsFixture.h"
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A trigger target that deletes its victim at once, as a level's logic may.
class CAaiDeleter : public SBaseEntity {
public:
  Handle<CEntity> ad_henVictim;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    if (ee.ee_iEventID != EEID_TRIGGER) return 0;
    if (CEntity *pen = ad_henVictim.Get()) pen->Delete();
    return 0;
  }
};

class AutoActionItems : public AutoActionFixture {
protected:
  CAaiItemModel *ai_penItemModel = nullptr;
  CAaiItem *ai_penItem = nullptr;
  CPwtEventTarget *ai_penTrigger = nullptr;
  CVQ1DoorControllerEntity *ai_penDoor = nullptr;

  void SetUp(void) override {
    AutoActionFixture::SetUp();
    ai_penItemModel = NewItemModel(QuatVect(Quaternion::Identity(), Vector3f(1, 1, 1)));
    ai_penItem = Outside(memNewTypedObject<CAaiItem>(mdTypeOf<CVQ1KeyItemEntity>()));
    ai_penItem->ai_pmr = NewRenderable(CModelConfiguration::CreateObject());
    ai_penTrigger = Outside(new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget);
    ai_penDoor = Outside(new (mdTypeOf<CVQ1DoorControllerEntity>()) CVQ1DoorControllerEntity);
    aa_penMarker->en_henItemModel = ai_penItemModel;
    aa_penMarker->en_henItem = ai_penItem;
    aa_penMarker->en_henTrigger = ai_penTrigger;
    aa_penMarker->en_henDoorController = ai_penDoor;
  }

  // A door controller whose first target and locked target note their
  // triggers, told about the placed item through the marker.
  struct SDoor {
    CVQ1DoorControllerEntity *ad_pen = nullptr;
    CPwtEventTarget *ad_penTarget = nullptr;
    CPwtEventTarget *ad_penLocked = nullptr;
    // "open" for each trigger of the doors, "locked" for each of the locked
    // target.
    std::vector<std::string> Reactions(void) const {
      std::vector<std::string> astr;
      for (size_t i = 0; i < ad_penTarget->et_aiEvents.size(); i++) astr.push_back("open");
      for (size_t i = 0; i < ad_penLocked->et_aiEvents.size(); i++) astr.push_back("locked");
      return astr;
    }
    void Forget(void) {
      ad_penTarget->et_aiEvents.clear();
      ad_penLocked->et_aiEvents.clear();
      ad_pen->en_henCaused = nullptr;
    }
  };
  SDoor NewDoor(void) {
    SDoor d;
    d.ad_pen = Outside(new (mdTypeOf<CVQ1DoorControllerEntity>()) CVQ1DoorControllerEntity);
    d.ad_penTarget = Outside(new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget);
    d.ad_penLocked = Outside(new (mdTypeOf<CPwtEventTarget>()) CPwtEventTarget);
    d.ad_pen->en_henTarget1 = d.ad_penTarget;
    d.ad_pen->en_henLockedTarget = d.ad_penLocked;
    aa_penMarker->en_henDoorController = d.ad_pen;
    return d;
  }

  // The wish for the right hand.
  CDesiredCharacterTool *RightHandWish(void) { return aa_pen->FindDesiredToolForLimb(IDENT("R_Hand")); }
  CCharacterTool *DesiredTool(void) {
    CDesiredCharacterTool *pdct = RightHandWish();
    return pdct != nullptr ? pdct->dct_pctTool.Get() : nullptr;
  }
  // The owner's tool reconciliation, as its step does it.
  void OwnerToolStep(void) {
    aa_pen->UpdateToolActions();
    aa_pen->StepTools();
  }
  // Use item through its draw and its first wait, with the hand letting the
  // item's model go at the placement (as the draw animation's release does).
  void UseItemUntilTheHandLetsGo(const QuatVect &qvHand) {
    At(0.0);
    ASSERT_FALSE(aa_ppah->StepUseItem());
    OwnerToolStep();
    At(2.0);
    ASSERT_FALSE(aa_ppah->StepUseItem());
    ASSERT_EQ(aa_ppah->pah_iMiscState, 2);
    aa_pen->DetachTool(aa_ppah->pah_pctItemTool.Get());
    ai_penItemModel->aim_qvPlacement = qvHand;
  }
};

TEST_F(AutoActionItems, PickItemLiftsTheItemPicksItTriggersAndEndsAfterItsWaits) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  At(0.0);
  EXPECT_FALSE(aa_ppah->StepPickItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 1);
  EXPECT_NEAR(WaitEnd(), 1.2, 1e-4);
  // The owner wants a tool in no file that shows the item's model in the
  // right hand and lifts it with "KeyLift".
  CCharacterTool *pct = DesiredTool();
  ASSERT_NE(pct, nullptr);
  EXPECT_EQ(pct, aa_ppah->pah_pctItemTool.Get());
  EXPECT_EQ(aa_pen->en_henToolEntityToPick.Get(), ai_penItemModel);
  EXPECT_EQ(RightHandWish()->dct_henPickedEntity.Get(), ai_penItemModel);
  EXPECT_EQ(pct->ct_idDynamicID, IDENT("KeyItem"));
  EXPECT_EQ(pct->ct_pmcModel.Get(), ai_penItemModel->aim_pmr->GetModelConfiguration());
  EXPECT_EQ(pct->ct_idLimb, IDENT("R_Hand"));
  EXPECT_EQ(pct->ct_idAttachment, IDENT("KeyItem"));
  EXPECT_EQ(pct->ct_idPickAnimationTerm, IDENT("KeyLift"));
  EXPECT_TRUE(pct->ct_bLerpPickAnimation);
  EXPECT_FALSE(pct->ct_bStretchWithOwner);

  // Nothing more until the wait has passed.
  At(1.15);
  EXPECT_FALSE(aa_ppah->StepPickItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 1);
  EXPECT_FALSE(ai_penItem->ai_pmr->IsHidden());
  EXPECT_TRUE(ai_penTrigger->et_aiEvents.empty());

  // 1.2 s as a FLOAT lies a little above 1.2.
  At(1.25);
  EXPECT_FALSE(aa_ppah->StepPickItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 2);
  EXPECT_TRUE(ai_penItem->ai_pmr->IsHidden());
  EXPECT_EQ(ai_penTrigger->et_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_NEAR(WaitEnd(), 21.25, 1e-4);

  At(21.2);
  EXPECT_FALSE(aa_ppah->StepPickItem());
  At(21.25);
  EXPECT_TRUE(aa_ppah->StepPickItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 0);
  EXPECT_EQ(aa_ppah->pah_tmWaitEnd, Time{-1});
  EXPECT_EQ(ai_penTrigger->et_aiEvents.size(), 1u);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(AutoActionItems, WithoutAnItemModelToShowKeyItemActionsDoNothingAndEndAtOnce) {
  CAaiItemModel *penNoModel = NewItemModel(QuatVect::Identity(), FALSE);
  const struct {
    const char *strCase;
    SBaseEntity *penItemModel;
  } aCases[] = {{"no item model", nullptr}, {"an item model without a model", penNoModel}};
  for (const auto &c : aCases) {
    aa_penMarker->en_henItemModel = c.penItemModel;
    At(0.0);
    EXPECT_TRUE(aa_ppah->StepPickItem()) << c.strCase;
    EXPECT_TRUE(aa_ppah->StepUseItem()) << c.strCase;
    EXPECT_EQ(aa_ppah->pah_iMiscState, 0) << c.strCase;
    EXPECT_EQ(aa_ppah->pah_pctItemTool.Get(), nullptr) << c.strCase;
    EXPECT_EQ(RightHandWish(), nullptr) << c.strCase;
    EXPECT_TRUE(ai_penTrigger->et_aiEvents.empty()) << c.strCase;
    EXPECT_FALSE(ai_penItem->ai_pmr->IsHidden()) << c.strCase;
    EXPECT_EQ(ai_penDoor->en_henCaused.Get(), nullptr) << c.strCase;
  }
}

TEST_F(AutoActionItems, UseItemDrawsTheItemLinksItAndAfterFiveSecondsPlacesItAndTellsTheDoor) {
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  const QuatVect qvStatue(mthAnglesToQuaternion(Vector3f(1.0f, 0, 0)), Vector3f(2, 1, -3));
  ai_penItemModel->aim_qvPlacement = qvStatue;
  At(0.0);
  EXPECT_FALSE(aa_ppah->StepUseItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 1);
  EXPECT_NEAR(WaitEnd(), 2.0, 1e-4);
  EXPECT_EQ(aa_ppah->pah_qvDesiredUsedItemPlacement, qvStatue);
  CCharacterTool *pct = DesiredTool();
  ASSERT_NE(pct, nullptr);
  EXPECT_EQ(pct, aa_ppah->pah_pctItemTool.Get());
  EXPECT_EQ(RightHandWish()->dct_henPickedEntity.Get(), nullptr);
  EXPECT_EQ(pct->ct_idAttachment, IDENT("KeyItem_Use"));
  EXPECT_EQ(pct->ct_idDrawAnimationTerm, IDENT("StatuePut"));
  EXPECT_TRUE(pct->ct_bLerpDrawAnimation);
  EXPECT_EQ(pct->ct_idLimb, IDENT("R_Hand"));
  EXPECT_FALSE(pct->ct_bStretchWithOwner);

  // The player's model has no "StatuePut": the tool is drawn at once, and
  // the next call makes it stand for the item's model.
  OwnerToolStep();
  CAttachedCharacterTool *pact = aa_pen->FindAttachedTool(pct);
  ASSERT_NE(pact, nullptr);
  EXPECT_EQ(pact->act_ctaAction, CTA_DRAWN);
  At(1.0);
  EXPECT_FALSE(aa_ppah->StepUseItem());
  EXPECT_EQ(pact->act_henPickedEntity.Get(), ai_penItemModel);

  // The wait grows by 3 s from its end, not from now.
  At(2.5);
  EXPECT_FALSE(aa_ppah->StepUseItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 2);
  EXPECT_NEAR(WaitEnd(), 5.0, 1e-4);
  // Still in the hand: the item's model does not move.
  EXPECT_EQ(aa_ppah->en_tmUsedItemAppearTime, Time{-1});
  At(4.9);
  EXPECT_FALSE(aa_ppah->StepUseItem());
  EXPECT_TRUE(ai_penTrigger->et_aiEvents.empty());

  At(5.0);
  EXPECT_TRUE(aa_ppah->StepUseItem());
  EXPECT_EQ(aa_ppah->pah_iMiscState, 0);
  EXPECT_EQ(aa_ppah->pah_tmWaitEnd, Time{-1});
  EXPECT_EQ(ai_penTrigger->et_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_TRUE(ai_penItemModel->aim_pmr->IsHidden());
  EXPECT_EQ(ai_penDoor->en_henCaused.Get(), aa_pen);
  EXPECT_EQ(ai_penItemModel->aim_qvPlacement, qvStatue);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(AutoActionItems, ALetGoItemGlidesAQuarterSecondPerMetreTheShorterWayAndEndsAfterASecond) {
  const FLOAT fHalfPi = std::numbers::pi_v<FLOAT> * 0.5f;
  const Quaternion qQuarter = mthAnglesToQuaternion(Vector3f(fHalfPi, 0, 0));
  const struct {
    const char *strCase;
    QuatVect qvHand;
    QuatVect qvStatue;
    DOUBLE dHalfway;     // seconds after the hand let go
    DOUBLE dArrival;
  } aCases[] = {
    // 4 m away, a quarter turn: a second on the way.
    {"far", QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)), QuatVect(qQuarter, Vector3f(4, 1, 0)), 0.5, 1.0},
    // The same place given by the negated quaternion turns the same short way.
    {"negated", QuatVect(Quaternion::Identity(), Vector3f(0, 1, 0)), QuatVect(-qQuarter, Vector3f(4, 1, 0)), 0.5,
     1.0},
    // The hand already at the spot: there at once.
    {"same spot", QuatVect(qQuarter, Vector3f(2, 1, 2)), QuatVect(qQuarter, Vector3f(2, 1, 2)), 0.0, 0.0},
  };
  SDoor door = NewDoor();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    aa_ppah->FinishCurrentAction();
    ai_penTrigger->et_aiEvents.clear();
    ai_penItemModel->aim_pmr->Show();
    door.Forget();
    ai_penItemModel->aim_qvPlacement = c.qvStatue;
    UseItemUntilTheHandLetsGo(c.qvHand);

    // The first call after the hand let go starts the glide there.
    At(2.5);
    const BOOL bDone = aa_ppah->StepUseItem();
    EXPECT_FALSE(bDone);
    EXPECT_EQ(aa_ppah->pah_qvStartUsedItemPlacement, c.qvHand);
    EXPECT_EQ(aa_ppah->en_tmUsedItemAppearTime, aa_tmStart + simSecondsToTime(2.5));
    if (c.dArrival > 0.0) {
      EXPECT_TRUE(ai_penTrigger->et_aiEvents.empty());
      At(2.5 + c.dHalfway);
      EXPECT_FALSE(aa_ppah->StepUseItem());
      const QuatVect qv = ai_penItemModel->aim_qvPlacement;
      EXPECT_NEAR(qv.v.x, (c.qvHand.v.x + c.qvStatue.v.x) * 0.5f, 1e-4f);
      EXPECT_NEAR(qv.v.z, (c.qvHand.v.z + c.qvStatue.v.z) * 0.5f, 1e-4f);
      // Halfway through the quarter turn, the short way round.
      EXPECT_NEAR(mthQuaternionToAngles(qv.q).x, fHalfPi * 0.5f, 1e-3f);
      EXPECT_NEAR(Length(qv.q), 1.0f, 1e-5f);
      EXPECT_FALSE(ai_penItemModel->aim_pmr->IsHidden());
      At(2.5 + c.dArrival);
      EXPECT_FALSE(aa_ppah->StepUseItem());
    }
    // In its place: trigger, the hand's model gone, the door told, and a
    // second's pause.
    EXPECT_EQ(ai_penTrigger->et_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
    EXPECT_TRUE(ai_penItemModel->aim_pmr->IsHidden());
    EXPECT_EQ(door.ad_pen->en_henCaused.Get(), aa_pen);
    EXPECT_NEAR(ai_penItemModel->aim_qvPlacement.v.x, c.qvStatue.v.x, 1e-5f);
    EXPECT_NEAR(std::fabs(Dot(ai_penItemModel->aim_qvPlacement.q, c.qvStatue.q)), 1.0f, 1e-5f);
    EXPECT_EQ(aa_ppah->pah_iMiscState, 3);
    const DOUBLE dPause = 2.5 + c.dArrival + 1.0;
    EXPECT_NEAR(WaitEnd(), dPause, 1e-4);
    // The pause does not run into the five seconds' end: the item is not
    // placed twice, and the action ends after the pause, without drawing
    // the item again.
    const CCharacterTool *pctDrawn = aa_ppah->pah_pctItemTool.Get();
    At(dPause - 0.05);
    EXPECT_FALSE(aa_ppah->StepUseItem());
    At(dPause);
    EXPECT_TRUE(aa_ppah->StepUseItem());
    EXPECT_EQ(aa_ppah->pah_iMiscState, 0);
    EXPECT_EQ(aa_ppah->pah_tmWaitEnd, Time{-1});
    EXPECT_EQ(aa_ppah->pah_pctItemTool.Get(), pctDrawn);
    EXPECT_EQ(ai_penTrigger->et_aiEvents.size(), 1u);
    EXPECT_EQ(door.Reactions(), std::vector<std::string>{"open"});
  }
}

TEST_F(AutoActionItems, ReleasingTheItemToolDropsTheWishAndTheHeldTool) {
  At(0.0);
  aa_ppah->StepUseItem();
  aa_pen->UpdateToolActions();
  Ptr<CCharacterTool> pct = aa_ppah->pah_pctItemTool;
  ASSERT_NE(pct.Get(), nullptr);
  ASSERT_TRUE(aa_pen->IsToolAttached(pct.Get()));
  aa_ppah->ReleaseItemTool();
  EXPECT_EQ(aa_ppah->pah_pctItemTool.Get(), nullptr);
  EXPECT_FALSE(aa_pen->HasDesiredTool(pct.Get()));
  EXPECT_FALSE(aa_pen->IsToolAttached(pct.Get()));
  // Nothing held: nothing to do.
  aa_ppah->ReleaseItemTool();
  EXPECT_EQ(aa_ppah->pah_pctItemTool.Get(), nullptr);
}

TEST_F(AutoActionItems, ThePlacedItemsDoorControllerReactsByItsState) {
  SDoor door = NewDoor();
  const struct {
    DoorControllerInternalState dcis;
    const char *strReaction;  // null: none
  } aCases[] = {{DCIS_AUTO, "open"},
                {DCIS_TRIGGERED, "locked"},
                {DCIS_TRIGGERED_AUTO, "locked"},
                {DCIS_LOCKED, "locked"},
                {DCIS_DUMMY, nullptr},
                {(DoorControllerInternalState)-1, nullptr}};
  for (const auto &c : aCases) {
    aa_ppah->FinishCurrentAction();
    door.ad_pen->en_dcisInternalState = c.dcis;
    door.Forget();
    At(0.0);
    aa_ppah->StepUseItem();
    OwnerToolStep();
    At(2.0);
    aa_ppah->StepUseItem();
    At(5.0);
    EXPECT_TRUE(aa_ppah->StepUseItem()) << c.dcis;
    // Only opening notes who caused it.
    EXPECT_EQ(door.ad_pen->en_henCaused.Get(), c.dcis == DCIS_AUTO ? aa_pen : nullptr) << c.dcis;
    const std::vector<std::string> astr =
      c.strReaction != nullptr ? std::vector<std::string>{c.strReaction} : std::vector<std::string>{};
    EXPECT_EQ(door.Reactions(), astr) << c.dcis;
  }
}

// The steps that ran a trigger which deleted the player (and its handler
// with it) or the marker stop touching them. AddressSanitizer reports any
// use of the freed player or handler.
enum EDeletingTrigger {
  DT_MARKER_IN_PLAYER_STEP,  // the marker's own trigger, in the player's step
  DT_PICKED_ITEM,            // the trigger of a picked item
  DT_PLACED_ITEM,            // the trigger of an item set in after five seconds
  DT_GLIDED_ITEM,            // the trigger of an item that glided into its place
  DT_PLACED_ITEM_MARKER,     // the same as DT_PLACED_ITEM, deleting the marker
};

class AutoActionItemsDeletingTrigger : public AutoActionItems, public testing::WithParamInterface<EDeletingTrigger> {};

TEST_P(AutoActionItemsDeletingTrigger, TheStepsThatRanItStopTouchingWhatItDeleted) {
  const EDeletingTrigger dt = GetParam();
  const BOOL bDeletesMarker = dt == DT_PLACED_ITEM_MARKER;
  CAaiDeleter *penDeleter = Outside(memNewTypedObject<CAaiDeleter>(mdTypeOf<SBaseEntity>()));
  penDeleter->ad_henVictim = bDeletesMarker ? (CEntity *)aa_penMarker : (CEntity *)aa_pen;
  aa_penMarker->en_henTrigger = penDeleter;
  const Handle<CEntity> henOwner(aa_pen);
  const Handle<CEntity> henMarker(aa_penMarker);
  switch (dt) {
    case DT_MARKER_IN_PLAYER_STEP: {
      aa_penMarker->en_paaAction = PAA_WAIT;
      aa_penMarker->en_fWait = 0.1f;
      for (INDEX i = 0; i < 10 && henOwner.Get() != nullptr; i++) Ticks(1);
      break;
    }
    case DT_PICKED_ITEM:
      aa_penMarker->en_paaAction = PAA_PICKITEM;
      At(0.0);
      aa_ppah->Step();
      At(1.25);
      aa_ppah->Step();
      break;
    case DT_PLACED_ITEM:
    case DT_PLACED_ITEM_MARKER:
    case DT_GLIDED_ITEM:
      aa_penMarker->en_paaAction = PAA_USEITEM;
      At(0.0);
      aa_ppah->Step();
      OwnerToolStep();
      At(2.0);
      aa_ppah->Step();
      ASSERT_EQ(aa_ppah->pah_iMiscState, 2);
      if (dt == DT_GLIDED_ITEM) {
        // The hand lets go where the item belongs: it is there at once.
        aa_pen->DetachTool(aa_ppah->pah_pctItemTool.Get());
        At(2.5);
      } else {
        At(5.0);
      }
      aa_ppah->Step();
      break;
  }
  if (bDeletesMarker) {
    // The item is set in all the same and the chain ends with its marker.
    EXPECT_EQ(henMarker.Get(), nullptr);
    ASSERT_NE(henOwner.Get(), nullptr);
    EXPECT_FALSE(aa_ppah->IsActive());
    EXPECT_TRUE(ai_penItemModel->aim_pmr->IsHidden());
    EXPECT_EQ(ai_penDoor->en_henCaused.Get(), aa_pen);
    return;
  }
  ASSERT_EQ(henOwner.Get(), nullptr);
  // Gone with the player: nothing is left for the fixture to finish.
  aa_ppah = nullptr;
  aa_pen = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Triggers, AutoActionItemsDeletingTrigger,
                         testing::Values(DT_MARKER_IN_PLAYER_STEP, DT_PICKED_ITEM, DT_PLACED_ITEM, DT_GLIDED_ITEM,
                                         DT_PLACED_ITEM_MARKER));

}  // namespace
