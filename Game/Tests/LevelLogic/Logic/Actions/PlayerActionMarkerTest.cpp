// The player action marker: its set-up from placed properties, whose
// sequence a trigger starts, hiding the item a used-item action shows, and
// the repair of values read from world files and saved games.
#include "Game/Tests/LevelLogic/Logic/TouchFieldTestSupport.h"
#include "Game/LevelLogic/Logic/Actions/VQ1PlayerActionMarkerEntity.h"
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/Player/AutoActions/PlayerAutoActionHandler.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Events/EntityEvents.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// An entity that counts how often it was told to disappear.
class CPamItemModel : public SBaseEntity {
public:
  INDEX pim_ctDisappear = 0;
  void Disappear(void) override { pim_ctDisappear++; }
};

// Gives each test a local player whose auto action handler shows which marker is current. A test
// fills a properties record and then has a marker made from it. Records are noted in tft_apep and
// entities in tft_ahen, so the tests delete nothing themselves.
class PlayerActionMarker : public TouchFieldFixture {
protected:
  CPlayerPuppetEntity *pam_ppup = nullptr;

  void SetUp(void) override {
    TouchFieldFixture::SetUp();
    pam_ppup = AddLocalPlayer();
    ASSERT_NE(pam_ppup, nullptr);
    ASSERT_NE(pam_ppup->en_ppahAutoActionHandler, nullptr);
    Ticks(2);
  }
  void TearDown(void) override {
    // TearDown also runs when SetUp stopped at a failed ASSERT, so either pointer may be null
    // here.
    if (pam_ppup != nullptr && pam_ppup->en_ppahAutoActionHandler != nullptr) {
      // Clearing the marker alone does not finish the action it began, and the trigger test clears
      // just the marker. Both are undone while the player and the markers still exist, before the
      // base class clears up.
      pam_ppup->en_ppahAutoActionHandler->FinishCurrentAction();
      pam_ppup->en_ppahAutoActionHandler->SetCurrentMarker(nullptr);
    }
    TouchFieldFixture::TearDown();
  }
  // Makes the record alone, with no entity yet, so that a test can set further values before the
  // marker is created from it. An empty vAt puts it at the origin.
  CVQ1PlayerActionMarkerProperties *NewMarkerProperties(PlayerAutoAction paa, const Vector3f &vAt) {
    auto *pamp = new (mdTypeOf<CVQ1PlayerActionMarkerProperties>()) CVQ1PlayerActionMarkerProperties;
    pamp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
    pamp->ep_paaAction = paa;
    tft_apep.push_back(pamp);
    return pamp;
  }
  // Placed properties of the class whose live entity is the entity.
  template<class TProperties> TProperties *PropertiesNaming(CEntity *pen) {
    auto *pep = new (mdTypeOf<TProperties>()) TProperties;
    pep->ep_penEntity = pen;
    tft_apep.push_back(pep);
    return pep;
  }
  // Adds an entity without a record and without OnCreate or OnBoot, enough for something that is
  // just linked to or has its values set by hand.
  template<class TEntity> TEntity *NewLoose(void) {
    TEntity *pen = new (mdTypeOf<TEntity>()) TEntity;
    wldAddEntity(pen);
    tft_ahen.push_back(Handle<CEntity>(pen));
    return pen;
  }
  CVQ1PlayerActionMarkerEntity *CurrentMarker(void) {
    return pam_ppup->en_ppahAutoActionHandler->GetCurrentMarker();
  }
};

// Gives the first direct child that is an editor primitive, passing over children of other kinds,
// or null when there is none. Grandchildren are not searched.
const CEditorPrimitiveRenderable *PamChildPrimitive(const CEditorPrimitiveRenderable *pre) {
  for (const CAspect *pas = pre->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) {
    if (auto *preChild = dynamic_cast<const CEditorPrimitiveRenderable *>(pas)) return preChild;
  }
  return nullptr;
}

}  // namespace

TEST_F(PlayerActionMarker, TakesItsActionLinksAndMarkersFromItsProperties) {
  // The entities to be linked are made before the marker, because its links are turned into
  // handles to live entities when it is set up from its record.
  CVQ1PlayerActionMarkerProperties *pampNext = NewMarkerProperties(PAA_RUN, {});
  CVQ1PlayerActionMarkerEntity *penNext = NewPlaced<CVQ1PlayerActionMarkerEntity>(pampNext);
  CVQ1WorldLinkEntity *penLink = NewLoose<CVQ1WorldLinkEntity>();
  CPamItemModel *penModel = NewLoose<CPamItemModel>();
  CVQ1PlayerActionMarkerProperties *pamp = NewMarkerProperties(PAA_WAIT, Vector3f(3, 0, -2));
  pamp->ep_fWait = 2.5f;
  pamp->ep_fSpeed = 0.5f;
  pamp->ep_hepTarget = pampNext;
  pamp->ep_hepWorldLink = PropertiesNaming<CVQ1WorldLinkProperties>(penLink);
  // The same entity serves as item model and as trigger, since both links take a plain entity. The
  // door controller link below gets it too, but asks for a class of its own and stays null.
  pamp->ep_hepItemModel = PropertiesNaming<CVQ1WorldLinkProperties>(penModel);
  pamp->ep_hepTrigger = PropertiesNaming<CVQ1WorldLinkProperties>(penModel);
  // A link to properties of an entity of another class names nothing.
  pamp->ep_hepDoorController = PropertiesNaming<CVQ1WorldLinkProperties>(penModel);
  CVQ1PlayerActionMarkerEntity *pen = NewPlaced<CVQ1PlayerActionMarkerEntity>(pamp);

  EXPECT_EQ(pen->en_paaAction, PAA_WAIT);
  EXPECT_EQ(pen->en_fWait, 2.5f);
  EXPECT_EQ(pen->en_fSpeed, 0.5f);
  EXPECT_EQ(pen->en_henTarget.Get(), penNext);
  EXPECT_EQ(pen->en_henWorldLink.Get(), penLink);
  EXPECT_EQ(pen->en_henItemModel.Get(), penModel);
  EXPECT_EQ(pen->en_henTrigger.Get(), penModel);
  EXPECT_EQ(pen->en_henDoorController.Get(), nullptr);
  EXPECT_EQ(pen->en_henItem.Get(), nullptr);
  EXPECT_EQ(pen->en_ptrScrollText.Get(), nullptr);
  EXPECT_EQ(pamp->GetEditorBox(), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));

  // A yellow half-metre box at the placement, with a cone just ahead.
  const CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pre->re_colColor, 0xFFFFFF00UL);
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(3, 0, -2));
  const CEditorPrimitiveRenderable *preCone = PamChildPrimitive(pre);
  ASSERT_NE(preCone, nullptr);
  EXPECT_EQ(preCone->re_pdPrimitive.pd_prtType, PRT_CONE);
  EXPECT_EQ(preCone->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.6f, 0.5f));
  EXPECT_EQ(preCone->re_colColor, 0xFFFFFF00UL);
  const Vector3f vCone = preCone->GetAbsolutePlacement().v;
  EXPECT_NEAR(vCone.x, 3.0f, 1e-5f);
  // With no rotation, ahead is -z. Half the box (0.25) and half the cone's length of 0.6 (0.3)
  // make 0.55, so the cone's centre is at -2 - 0.55 = -2.55 and its base meets the face of the
  // box.
  EXPECT_NEAR(vCone.z, -2.55f, 1e-5f);
}

TEST_F(PlayerActionMarker, ATriggerStartsTheCausersOrTheClosestPlayersSequenceAndOtherEventsDoNot) {
  CPamItemModel *penOther = NewLoose<CPamItemModel>();
  // The first two cases name no player as the cause, so the marker has to find the closest one.
  // With a single player in the world that is the same player the third case names. The last two
  // show that being caused by a player is not enough without EET_TRIGGER.
  struct {
    const char *strCase;
    SBaseEntity *penCause;
    EventEType eet;
    BOOL bStarts;
  } aCases[] = {
    {"trigger without a causer", nullptr, EET_TRIGGER, TRUE},
    {"trigger caused by no player", penOther, EET_TRIGGER, TRUE},
    {"trigger caused by the player", pam_ppup, EET_TRIGGER, TRUE},
    {"start", pam_ppup, EET_START, FALSE},
    {"activate", nullptr, EET_ACTIVATE, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    CVQ1PlayerActionMarkerEntity *pen =
      NewPlaced<CVQ1PlayerActionMarkerEntity>(NewMarkerProperties(PAA_WAITFOREVER, Vector3f(40, 0, 40)));
    SendEntityEvent(nullptr, pen, c.eet, c.penCause);
    // No tick runs between sending and asking, so the event must have taken effect within the
    // send.
    EXPECT_EQ(CurrentMarker() == pen, c.bStarts);
    // Each case starts without a current marker, so a sequence from one case cannot carry over
    // into the next.
    pam_ppup->en_ppahAutoActionHandler->SetCurrentMarker(nullptr);
  }
}

TEST_F(PlayerActionMarker, AUsedItemMarkerHidesTheItemModelAtTheNextThinkAfterBoot) {
  struct {
    PlayerAutoAction paa;
    INDEX ctHidden;
  } aCases[] = {{PAA_USEITEM, 1}, {PAA_PICKITEM, 0}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.paa);
    CPamItemModel *penModel = NewLoose<CPamItemModel>();
    CVQ1PlayerActionMarkerProperties *pamp = NewMarkerProperties(c.paa, Vector3f(40, 0, 40));
    pamp->ep_hepItemModel = PropertiesNaming<CVQ1WorldLinkProperties>(penModel);
    NewPlaced<CVQ1PlayerActionMarkerEntity>(pamp);
    // Creation itself hides nothing. The first tick hides the model, and the three after it must
    // not do so again, which is why the same count is expected twice.
    EXPECT_EQ(penModel->pim_ctDisappear, 0);
    Ticks(1);
    EXPECT_EQ(penModel->pim_ctDisappear, c.ctHidden);
    Ticks(3);
    EXPECT_EQ(penModel->pim_ctDisappear, c.ctHidden);
  }
  // Without an item model the script method does nothing.
  NewPlaced<CVQ1PlayerActionMarkerEntity>(NewMarkerProperties(PAA_USEITEM, {}))->HideItemToBeUsed();
}

TEST_F(PlayerActionMarker, ReadValuesOutsideTheActionsOrNotFiniteTakeSafeOnes) {
  // Repair reports outlast a single test, so they are forgotten at the start and at the end to
  // keep the tests apart.
  gmForgetValueRepairReports();
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // Each row holds the values read and then those expected. An action outside the range becomes
  // PAA_WAIT and takes its wait time with it: {29, 3.0, 2.0} gives a wait of 0, though 3.0 is a
  // good number, and keeps the speed of 2.0. With a usable action the times are judged alone: a
  // NaN wait becomes 0 and an infinite speed becomes 1.
  struct {
    INDEX iAction;
    FLOAT fWait;
    FLOAT fSpeed;
    PlayerAutoAction paaRead;
    FLOAT fWaitRead;
    FLOAT fSpeedRead;
  } aCases[] = {
    {0, 3.0f, 2.0f, PAA_WAIT, 0.0f, 2.0f},
    {29, 3.0f, 2.0f, PAA_WAIT, 0.0f, 2.0f},
    {-5, 3.0f, 2.0f, PAA_WAIT, 0.0f, 2.0f},
    {PAA_STOPANDWAIT, 3.0f, 2.0f, PAA_STOPANDWAIT, 3.0f, 2.0f},
    {PAA_LOGOINTRO_FIRE, fNaN, fInf, PAA_LOGOINTRO_FIRE, 0.0f, 1.0f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iAction);
    CVQ1PlayerActionMarkerProperties *pamp = NewMarkerProperties((PlayerAutoAction)c.iAction, {});
    pamp->ep_fWait = c.fWait;
    pamp->ep_fSpeed = c.fSpeed;
    // Called by hand in place of a real read, after the raw values have been put straight into the
    // members.
    pamp->mdPostRead();
    EXPECT_EQ(pamp->ep_paaAction, c.paaRead);
    EXPECT_EQ(pamp->ep_fWait, c.fWaitRead);
    EXPECT_EQ(pamp->ep_fSpeed, c.fSpeedRead);
    // The entity gets the raw values directly and not through the record, which has been repaired
    // by now. Both must come to the same result, since a saved game holds the entity's own copies.
    CVQ1PlayerActionMarkerEntity *pen = NewLoose<CVQ1PlayerActionMarkerEntity>();
    pen->en_paaAction = (PlayerAutoAction)c.iAction;
    pen->en_fWait = c.fWait;
    pen->en_fSpeed = c.fSpeed;
    pen->mdPostRead();
    EXPECT_EQ(pen->en_paaAction, c.paaRead);
    EXPECT_EQ(pen->en_fWait, c.fWaitRead);
    EXPECT_EQ(pen->en_fSpeed, c.fSpeedRead);
  }
  gmForgetValueRepairReports();
}
