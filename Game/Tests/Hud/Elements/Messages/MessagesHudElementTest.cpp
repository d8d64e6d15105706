// The messages element of the local player's HUD: the centre line of
// messages and pick-ups, the use prompt, the analysing notice with the
// assistant screen it opens afterwards, and the information sound on the
// owner's general sound sources.

#include "Game/Tests/Hud/Elements/Messages/MessagesWorldSupport.h"
#include "Game/Tests/Support/TestCamera.h"
#include "Game/Hud/Elements/Messages/ItemPickedHudElement.h"
#include "Game/Items/BaseItemEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include <gtest/gtest.h>
#include <set>

namespace {

class MessagesHudElement : public MessagesWorldFixture {
protected:
  CPlayerPuppetEntity *mhe_ppup = nullptr;
  CVQ1MessagesHudElement *mhe_pvq1he = nullptr;
  Ptr<CBaseSound> mhe_pbsInfo;

  void SetUp() override {
    MessagesWorldFixture::SetUp();
    if (HasFatalFailure()) return;
    mhe_ppup = mwf_ppup;
    mhe_pvq1he = mwf_pvq1he;
    mhe_pbsInfo = sndtestStaticSound(1.0f).Get();
    mhe_pvq1he->GetParams()->hep_pbsInfoSound = mhe_pbsInfo;
  }
  void TearDown() override {
    mhe_pbsInfo = nullptr;
    MessagesWorldFixture::TearDown();
  }
  // The player's general sources now playing the information sound.
  std::set<CSoundSource *> SourcesPlayingInfo(void) {
    std::set<CSoundSource *> apss;
    for (CSoundSource *pss : {mhe_ppup->en_pss0.Get(), mhe_ppup->en_pss1.Get(), mhe_ppup->en_pss2.Get(),
                              mhe_ppup->en_pss3.Get()}) {
      if (pss == nullptr) continue;
      const CSoundChannel *psc = pss->ss_pscChannel;
      if (psc->sc_pbsPlaying.Get() == mhe_pbsInfo.Get() && psc->sc_ulFlags == SCF_LOCAL) apss.insert(pss);
    }
    return apss;
  }
};

}  // namespace

TEST_F(MessagesHudElement, AnnouncementsRestartTheNoticeAndKeepTheLastGivenMessage) {
  Ptr<COrvantaMessageData> pnmdFirst = NewMessage();
  const SLONG ctRefsAlone = pnmdFirst->so_ctReferences;
  mhe_pvq1he->ShowAnalyzing(pnmdFirst.Get());
  EXPECT_EQ(mhe_pvq1he->he_tmAnalyzeEnd.value, prjGetCurrentTime().value + 2 * TIM_ONESECOND);
  EXPECT_EQ(pnmdFirst->so_ctReferences, ctRefsAlone + 1);
  Ticks(10);
  // Without a message the pending one stays; the two seconds start again.
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_EQ(mhe_pvq1he->he_tmAnalyzeEnd.value, prjGetCurrentTime().value + 2 * TIM_ONESECOND);
  EXPECT_EQ(mhe_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), pnmdFirst.Get());
  // Another message takes the place of the first, which is let go.
  Ptr<COrvantaMessageData> pnmdSecond = NewMessage();
  mhe_pvq1he->ShowAnalyzing(pnmdSecond.Get());
  EXPECT_EQ(mhe_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), pnmdSecond.Get());
  EXPECT_EQ(pnmdFirst->so_ctReferences, ctRefsAlone);
}

TEST_F(MessagesHudElement, TwoQuickAnnouncementsSoundOnTwoSources) {
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_EQ(SourcesPlayingInfo().size(), 1u);
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_EQ(SourcesPlayingInfo().size(), 2u);
}

TEST_F(MessagesHudElement, TheSoundIsOnlyForTheLocalPlayersPuppet) {
  CHUD *phud = mhe_ppup->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  // Owned by nobody, or by a puppet that no local player drives.
  phud->hud_henOwner = nullptr;
  mhe_pvq1he->PlayInfoSound();
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(mhe_ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  const INDEX iPlayer = pbr->en_iPlayer;
  pbr->en_iPlayer = 3;
  phud->hud_henOwner = mhe_ppup;
  mhe_pvq1he->PlayInfoSound();
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  pbr->en_iPlayer = iPlayer;
  // Without a sound nothing plays, and the notice still shows.
  mhe_pvq1he->GetParams()->hep_pbsInfoSound = nullptr;
  mhe_pvq1he->ShowAnalyzing(nullptr);
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  EXPECT_NE(mhe_pvq1he->he_tmAnalyzeEnd.value, 0);
}

TEST_F(MessagesHudElement, TheUsePromptStaysHalfASecondAndIgnoresEmptyTexts) {
  mhe_pvq1he->ShowUseMessage("E to Use");
  const Time tmEnd = mhe_pvq1he->he_tmUseEnd;
  EXPECT_EQ(tmEnd.value, prjGetCurrentTime().value + TIM_ONESECOND / 2);
  Ticks(2);
  mhe_pvq1he->ShowUseMessage("");
  EXPECT_STREQ(mhe_pvq1he->he_strUseMessage.ConstData(), "E to Use");
  EXPECT_EQ(mhe_pvq1he->he_tmUseEnd.value, tmEnd.value);
}

TEST_F(MessagesHudElement, ACenterMessageShowsForItsLengthAndSoundsWhenAsked) {
  mhe_pvq1he->ShowCenterMessage("Hello", Time{3 * TIM_ONESECOND}, FALSE);
  EXPECT_STREQ(mhe_pvq1he->he_strCenterMessage.ConstData(), "Hello");
  EXPECT_EQ(mhe_pvq1he->he_tmCenterMessageEnd.value, prjGetCurrentTime().value + 3 * TIM_ONESECOND);
  EXPECT_TRUE(SourcesPlayingInfo().empty());
  mhe_pvq1he->ShowCenterMessage("Hello", Time{0}, TRUE);
  EXPECT_EQ(SourcesPlayingInfo().size(), 1u);
}

namespace {

// An item kind with a name and an amount, as the kinds give them.
class CMessagesTestItem : public CBaseItemEntity {
public:
  CString mti_strName;
  SLONG mti_slAmount = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseItemEntity>(); }
  CString GetItemName(void) override { return mti_strName; }
  SLONG GetPickedQuantity(void) override { return mti_slAmount; }
};

}  // namespace

TEST_F(MessagesHudElement, TheCentreLineSumsQuickPickUpsAndGivesWayToACentreMessageWhileItLasts) {
  CMessagesTestItem *pen = new (mdTypeOf<CBaseItemEntity>()) CMessagesTestItem;
  // Before each step the time moves on; a step picks an item (a name) or
  // shows a centre message of a second (a text), then the line is read.
  const struct {
    DOUBLE dLater;
    const char *strItem;
    SLONG slAmount;
    const char *strMessage;
    const char *strLine;
  } aStep[] = {
    {0.0, "Shells", 10, nullptr, "Shells +10"},
    {1.5, "Shells", 5, nullptr, "Shells +15"},  // the same item within 2 s: summed
    {0.5, "Health", 25, nullptr, "Health +25"},  // another replaces it
    {0.0, nullptr, 0, "Door opened", "Door opened"},
    {0.9, nullptr, 0, nullptr, "Door opened"},
    {0.2, nullptr, 0, nullptr, "Health +25"},  // the message is over, the pick-up not yet
    {0.95, nullptr, 0, nullptr, ""},           // 2.05 s after the pick-up
    {0.0, "Shells", 3, nullptr, "Shells +3"},  // a new sum
    {0.0, "Key", 0, nullptr, "Key"},           // nothing to count
  };
  for (const auto &st : aStep) {
    SCOPED_TRACE(st.strLine);
    Pass(st.dLater);
    if (st.strItem != nullptr) {
      pen->mti_strName = st.strItem;
      pen->mti_slAmount = st.slAmount;
      mhe_pvq1he->ItemPicked(pen);
    }
    if (st.strMessage != nullptr) mhe_pvq1he->ShowCenterMessage(st.strMessage, Time{TIM_ONESECOND}, FALSE);
    EXPECT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), st.strLine);
  }
  // What ran out was cleared on the way; a reset clears the rest.
  Pass(2.5);
  EXPECT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), "");
  EXPECT_TRUE(mhe_pvq1he->he_strPickedName.IsEmpty());
  EXPECT_EQ(mhe_pvq1he->he_slPickedQuantity, 0);
  EXPECT_TRUE(mhe_pvq1he->he_strCenterMessage.IsEmpty());
  mhe_pvq1he->ShowCenterMessage("Hello", Time{TIM_ONESECOND}, FALSE);
  pen->mti_strName = "Shells";
  mhe_pvq1he->ItemPicked(pen);
  mhe_pvq1he->Reset();
  EXPECT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), "");
  obDeleteObject(pen);
}

TEST_F(MessagesHudElement, APickUpThroughACameraClearsTheLine) {
  CMessagesTestItem *pen = new (mdTypeOf<CBaseItemEntity>()) CMessagesTestItem;
  pen->mti_strName = "Shells";
  pen->mti_slAmount = 10;
  mhe_pvq1he->ItemPicked(pen);
  ASSERT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), "Shells +10");
  mhe_ppup->en_henCurrentCamera = Handle<CEntity>(tstNewTestCamera());
  // Looking through the camera the line shows nothing, and a pick-up there
  // clears what there was.
  EXPECT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), "");
  mhe_pvq1he->he_strPickedName = "Shells";
  mhe_pvq1he->he_slPickedQuantity = 10;
  mhe_pvq1he->ItemPicked(pen);
  EXPECT_TRUE(mhe_pvq1he->he_strPickedName.IsEmpty());
  EXPECT_EQ(mhe_pvq1he->he_slPickedQuantity, 0);
  // Back in the player's own view the next pick-up starts afresh.
  mhe_ppup->en_henCurrentCamera = Handle<CEntity>();
  mhe_pvq1he->ItemPicked(pen);
  EXPECT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), "Shells +10");
  obDeleteObject(pen);
}

TEST_F(MessagesHudElement, ThePlayersPickUpFillsTheLineAndThePickUpRecord) {
  CHUD *phud = mhe_ppup->en_hhudHeadUpDisplay.Get();
  auto *piphe = dynamic_cast<CItemPickedHudElement *>(phud->FindElement(IDENT("CItemPickedHudElement")));
  ASSERT_NE(piphe, nullptr);
  EXPECT_EQ(mhe_ppup->en_hheItemPicked.Get(), piphe);
  CMessagesTestItem *pen = new (mdTypeOf<CBaseItemEntity>()) CMessagesTestItem;
  pen->mti_strName = "Shells";
  pen->mti_slAmount = 10;
  mhe_ppup->NotifyItemPicked(pen);
  Pass(1.0);
  mhe_ppup->NotifyItemPicked(pen);
  EXPECT_STREQ(mhe_pvq1he->GetCenterLine().ConstData(), "Shells +20");
  EXPECT_STREQ(piphe->iphe_strLastPickedItem.ConstData(), "Shells");
  EXPECT_EQ(piphe->iphe_slAccumulatedAmount, 20);
  EXPECT_EQ(piphe->iphe_tmLastItemPicked, prjGetCurrentTime());
  // Two seconds later the record starts a new sum; another item replaces it.
  Pass(2.0);
  mhe_ppup->NotifyItemPicked(pen);
  EXPECT_EQ(piphe->iphe_slAccumulatedAmount, 10);
  pen->mti_strName = "Health";
  pen->mti_slAmount = 25;
  mhe_ppup->NotifyItemPicked(pen);
  EXPECT_STREQ(piphe->iphe_strLastPickedItem.ConstData(), "Health");
  EXPECT_EQ(piphe->iphe_slAccumulatedAmount, 25);
  // A nameless item leaves it as it is; a reset empties it.
  pen->mti_strName = "";
  piphe->ItemPicked(pen->mti_strName, 5);
  EXPECT_EQ(piphe->iphe_slAccumulatedAmount, 25);
  piphe->Reset();
  EXPECT_TRUE(piphe->iphe_strLastPickedItem.IsEmpty());
  EXPECT_EQ(piphe->iphe_tmLastItemPicked, Time{-100 * TIM_ONESECOND});
  EXPECT_EQ(piphe->iphe_slAccumulatedAmount, 0);
  obDeleteObject(pen);
}

TEST_F(MessagesHudElement, TheEndOfTheNoticeQueuesTheAssistantScreenOnceOnTheUnreadMessage) {
  Ptr<COrvantaMessageData> pnmd = NewMessage();
  Hold(pnmd, FALSE);
  mhe_pvq1he->ShowAnalyzing(pnmd.Get());
  Pass(1.9);
  EXPECT_TRUE(QueuedMenus().empty());
  Pass(0.1);
  // Once the notice is over (nothing else to draw), the screen is queued
  // behind the running game with the message to open.
  mhe_pvq1he->Render(nullptr, nullptr);
  std::vector<CMenuState *> apms = QueuedMenus();
  ASSERT_EQ(apms.size(), 1u);
  EXPECT_STREQ(apms[0]->ms_strScreen.ConstData(), "CMSOrvanta2");
  EXPECT_FLOAT_EQ(apms[0]->ms_fFadeTime, 0.5f);
  EXPECT_EQ(apms[0]->ms_mphParams.GetNamedValue("MenuParam.OpenMessage").GetResource().Get(), pnmd.Get());
  EXPECT_EQ(mhe_pvq1he->he_tmAnalyzeEnd.value, 0);
  EXPECT_EQ(mhe_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), nullptr);
  // Only once per analysis.
  Pass(1.0);
  mhe_pvq1he->Render(nullptr, nullptr);
  EXPECT_EQ(QueuedMenus().size(), 1u);
  ForgetQueuedMenus();
}

TEST_F(MessagesHudElement, TheNoticeOpensNothingForAReadForeignOrMissingMessage) {
  Ptr<COrvantaMessageData> pnmdRead = NewMessage(), pnmdUnread = NewMessage(NMC_ENEMY);
  Ptr<COrvantaMessageData> pnmdNotHeld = NewMessage();
  Hold(pnmdRead, TRUE);
  Hold(pnmdUnread, FALSE);
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(mhe_ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  const INDEX iPlayer = pbr->en_iPlayer;
  const struct {
    const char *strCase;
    COrvantaMessageData *pnmd;
    BOOL bRemotePlayer;
  } aCase[] = {
    {"already read", pnmdRead.Get(), FALSE},
    {"not held", pnmdNotHeld.Get(), FALSE},
    {"no message", nullptr, FALSE},
    {"another machine's player", pnmdUnread.Get(), TRUE},
  };
  for (const auto &c : aCase) {
    SCOPED_TRACE(c.strCase);
    mhe_pvq1he->ShowAnalyzing(c.pnmd);
    Pass(2.0);
    if (c.bRemotePlayer) pbr->en_iPlayer = 3;
    mhe_pvq1he->Render(nullptr, nullptr);
    pbr->en_iPlayer = iPlayer;
    EXPECT_TRUE(QueuedMenus().empty());
    EXPECT_EQ(mhe_pvq1he->he_tmAnalyzeEnd.value, 0);
    EXPECT_EQ(mhe_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), nullptr);
  }
  ForgetQueuedMenus();
}
