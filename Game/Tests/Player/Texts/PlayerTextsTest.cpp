// What scripts and the server tell the local player: texts in its queue,
// log lines in its HUD, centre messages and assistant messages with their
// announcement, and how a network client takes them.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Calls the text methods of a local player's puppet directly and reads what they leave in its text
// queue, its HUD log, the messages element of the HUD and the inventory's message holder. The
// fixture fetches the puppet, HUD and messages element once and asserts them, so tests use the
// pointers unchecked. End times are compared exactly with the current simulation time, so no tick
// may run between a call and its check. The network interface and function caller are global, and
// teardown resets them for the next test.
class PlayerTexts : public PlayerWorldFixture {
protected:
  CPlayerPuppetEntity *pt_ppup = nullptr;
  CVQ1MessagesHudElement *pt_pvq1he = nullptr;
  CHUD *pt_phud = nullptr;

  void SetUp() override {
    PlayerWorldFixture::SetUp();
    pt_ppup = AddLocalPlayer();
    ASSERT_NE(pt_ppup, nullptr);
    pt_phud = pt_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(pt_phud, nullptr);
    pt_pvq1he = pt_ppup->en_pheVQ1MessagesHudElement;
    ASSERT_NE(pt_pvq1he, nullptr);
  }
  void TearDown() override {
    // The network test installs an interface that lives on its own stack and leaves the
    // received-call flag set, so both must be reset here, before the base teardown and any later
    // test.
    netSetNetworkInterface(nullptr);
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
    PlayerWorldFixture::TearDown();
  }
  // The message gets a text because one without it is refused on receipt. The category is stored
  // as given, so a test can pass a value outside the supported ones.
  static Ptr<COrvantaMessageData> NewMessage(OrvantaMessageCategory omc) {
    Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
    pnmd->nmd_nmcCategory = omc;
    pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
    pnmd->nmd_ptrText->tr_str = "Title\nBody";
    return pnmd;
  }
};

}  // namespace

TEST_F(PlayerTexts, AScriptsLogMessageIsALineOfTheHudLog) {
  pt_ppup->AddLogMessage("Analyzing+.");
  const Time tmFirst = prjGetCurrentTime();
  // Lets time pass, so that the added and refreshed times of the line can be told apart below.
  Ticks(2);
  // Both texts are the same up to the '+', so this one takes over the existing line: text and
  // refreshed time change, the added time stays.
  pt_ppup->AddLogMessage("Analyzing+ done");
  ASSERT_EQ(pt_phud->hud_ahllLogLines.Count(), 1);
  EXPECT_STREQ(pt_phud->hud_ahllLogLines[0].hll_strLine.ConstData(), "Analyzing+ done");
  EXPECT_EQ(pt_phud->hud_ahllLogLines[0].hll_tmAdded.value, tmFirst.value);
  EXPECT_EQ(pt_phud->hud_ahllLogLines[0].hll_tmRefreshed.value, prjGetCurrentTime().value);
  // Script text is never a template.
  pt_ppup->AddLogMessage("%1 %2");
  ASSERT_EQ(pt_phud->hud_ahllLogLines.Count(), 2);
  EXPECT_STREQ(pt_phud->hud_ahllLogLines[1].hll_strLine.ConstData(), "%1 %2");
}

TEST_F(PlayerTexts, APuppetNoLocalPlayerDrivesAddsNoLogLine) {
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(pt_ppup->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  const INDEX iPlayer = pbr->en_iPlayer;
  // The brain's player index decides whether the puppet counts as the local player's; with 3 in it
  // the message is dropped although the puppet has a HUD.
  pbr->en_iPlayer = 3;
  pt_ppup->AddLocalLogMessage("Hello");
  pbr->en_iPlayer = iPlayer;
  EXPECT_EQ(pt_phud->hud_ahllLogLines.Count(), 0);
}

TEST_F(PlayerTexts, TextsGoToTheQueueAndANullConfigurationIsReported) {
  Ptr<CTextEffectConfiguration> ptfxcfg(new (mdTypeOf<CTextEffectConfiguration>()) CTextEffectConfiguration);
  CTextQueue *ptq = pt_ppup->en_htqTextQueue;
  ASSERT_NE(ptq, nullptr);
  pt_ppup->SetText(ptfxcfg, "First", FALSE);
  // The configuration identifies the text: a second text under the same one replaces the first, so
  // the count stays 1.
  pt_ppup->SetText(ptfxcfg, "Second", TRUE);
  ASSERT_EQ(ptq->tq_cTexts.Count(), 1);
  EXPECT_STREQ(ptq->tq_cTexts[0]->tiq_strText.ConstData(), "Second");
  EXPECT_TRUE(ptq->tq_cTexts[0]->tiq_bStayForever);
  pt_ppup->ClearText(ptfxcfg);
  EXPECT_EQ(ptq->tq_cTexts.Count(), 0);
  CLogLines ll(LL_ERROR);
  // Each method reports the null under its own name and leaves the queue alone, hence the two
  // different lines expected.
  pt_ppup->SetText(nullptr, "Lost", FALSE);
  pt_ppup->SetTextFade(nullptr, "Lost", FALSE);
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{"Null text configuration given for CPlayerPuppetEntity::SetText().\n",
                                                  "Null text configuration given for CPlayerPuppetEntity::SetTextFade().\n"}));
  EXPECT_EQ(ptq->tq_cTexts.Count(), 0);
  pt_ppup->SetText(ptfxcfg, "Kept", FALSE);
  pt_ppup->ClearAllTexts();
  EXPECT_EQ(ptq->tq_cTexts.Count(), 0);
}

TEST_F(PlayerTexts, ACenterMessageFillsItsKeyWithTheAppendixAndShowsForItsLength) {
  // The text after '=' is the template, and its %1 takes the appendix \"%1%2\". What was filled in
  // is not expanded again, so the result is \"Found %1%2\".
  pt_ppup->OnCenterMessageReceived("Test.Found=Found %1", "%1%2", 3.0f, FALSE);
  EXPECT_STREQ(pt_pvq1he->he_strCenterMessage.ConstData(), "Found %1%2");
  EXPECT_EQ(pt_pvq1he->he_tmCenterMessageEnd.value, prjGetCurrentTime().value + 3 * TIM_ONESECOND);
  // A length of 0 ends now; one that is not a number shows for none.
  for (FLOAT fLength : {0.0f, std::numeric_limits<FLOAT>::quiet_NaN()}) {
    // NaN must be caught before it is turned into a time; it then acts like 0, and the end equals
    // the current time.
    pt_ppup->OnCenterMessageReceived("Test.Gone=Gone", "", fLength, FALSE);
    EXPECT_EQ(pt_pvq1he->he_tmCenterMessageEnd.value, prjGetCurrentTime().value);
  }
}

TEST_F(PlayerTexts, ReceivedMessagesAreAnnouncedAsTheirFlagsSay) {
  // Read as bits, 1 announces, 8 also opens the message afterwards, 2 holds the announcement back
  // and 4 changes neither. So 13 = 8 + 4 + 1 announces and opens, while 3 = 2 + 1 does neither.
  // The message is stored in every case.
  const struct {
    ULONG ulFlags;
    BOOL bAnnounced, bOpened;
  } aCases[] = {{1, TRUE, FALSE}, {9, TRUE, TRUE}, {0, FALSE, FALSE}, {4, FALSE, FALSE}, {3, FALSE, FALSE},
                {5, TRUE, FALSE}, {13, TRUE, TRUE}};
  for (const auto &c : aCases) {
    // The element lives through all cases, so an end time or a message left by the previous one
    // would pass for this one's result.
    pt_pvq1he->he_tmAnalyzeEnd = Time{0};
    pt_pvq1he->he_pnmdOpenAfterAnalyzing = nullptr;
    // A new object for each case: a message counts as held by its identity, not its text, and a
    // held one would not be announced.
    Ptr<COrvantaMessageData> pnmd = NewMessage(NMC_HINT);
    pt_ppup->ReceiveOrvantaMessage(pnmd.Get(), c.ulFlags);
    EXPECT_TRUE(pt_ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd.Get(), NMC_HINT)) << c.ulFlags;
    EXPECT_EQ(pt_pvq1he->he_tmAnalyzeEnd.value != 0, c.bAnnounced != 0) << c.ulFlags;
    EXPECT_EQ(pt_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), c.bOpened ? pnmd.Get() : nullptr) << c.ulFlags;
    // Held already, it is not announced again.
    pt_pvq1he->he_tmAnalyzeEnd = Time{0};
    pt_ppup->ReceiveOrvantaMessage(pnmd.Get(), c.ulFlags);
    EXPECT_EQ(pt_pvq1he->he_tmAnalyzeEnd.value, 0) << c.ulFlags;
  }
}

TEST_F(PlayerTexts, ASecondAnnouncementASecondLaterExtendsTheNoticeAndKeepsTheFirstMessageToOpen) {
  // A holder's message (opened afterwards), then a script's (not opened).
  Ptr<COrvantaMessageData> pnmdHeld = NewMessage(NMC_HINT);
  Ptr<COrvantaMessageData> pnmdScript = NewMessage(NMC_WEAPON);
  pt_ppup->ReceiveOrvantaMessage(pnmdHeld.Get(), 9);
  const Time tmFirst = prjGetCurrentTime();
  EXPECT_EQ(pt_pvq1he->he_tmAnalyzeEnd.value, tmFirst.value + 2 * TIM_ONESECOND);
  INDEX ctTicks = 0;
  // The cap of 1000 ticks keeps a clock that stands still from hanging the test; the assertion
  // after the loop then fails instead.
  while (prjGetCurrentTime().value < tmFirst.value + TIM_ONESECOND && ctTicks < 1000) {
    Ticks(1);
    ctTicks++;
  }
  const Time tmSecond = prjGetCurrentTime();
  ASSERT_NEAR(timToSeconds(tmSecond - tmFirst), 1.0, 0.1);
  pt_ppup->ReceiveOrvantaMessage(pnmdScript.Get(), 1);
  // The notice runs 2 s from the latest announcement, not 2 s on top of the old end: about 3 s
  // after the first one, not 4.
  EXPECT_EQ(pt_pvq1he->he_tmAnalyzeEnd.value, tmSecond.value + 2 * TIM_ONESECOND);
  // Flag 1 asks for no opening, and it must not wipe out the request the first message made with
  // 9.
  EXPECT_EQ(pt_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), pnmdHeld.Get());
  // What is opened then is still new and unread in the player's holder.
  const COrvantaMessageHolder &nmh = pt_ppup->en_piPlayerInventory.pi_nmh;
  EXPECT_TRUE(nmh.nmh_bNewMessages);
  // List 1 holds hints; the weapon message went to its own list, so one entry is expected here.
  ASSERT_EQ(nmh.nmh_antThemes[1].nt_anmMessages.Count(), 1);
  EXPECT_EQ(nmh.nmh_antThemes[1].nt_anmMessages[0].nm_nmdMessage.Get(), pnmdHeld.Get());
  EXPECT_FALSE(nmh.nmh_antThemes[1].nt_anmMessages[0].nm_bRead);
}

TEST_F(PlayerTexts, AScriptsAssistantMessageIsFiledByCategoryAndAnnounced) {
  Ptr<COrvantaMessageData> pnmdEnemy = NewMessage(NMC_ENEMY);
  pt_ppup->AddOrvantaMessage(pnmdEnemy);
  const COrvantaMessageHolder &nmh = pt_ppup->en_piPlayerInventory.pi_nmh;
  ASSERT_EQ(nmh.nmh_antThemes[3].nt_anmMessages.Count(), 1);
  EXPECT_EQ(nmh.nmh_antThemes[3].nt_anmMessages[0].nm_nmdMessage.Get(), pnmdEnemy.Get());
  EXPECT_TRUE(nmh.nmh_bNewMessages);
  EXPECT_NE(pt_pvq1he->he_tmAnalyzeEnd.value, 0);
  // Added this way, a message is announced but not set to open by itself.
  EXPECT_EQ(pt_pvq1he->he_pnmdOpenAfterAnalyzing.Get(), nullptr);
  // An unknown category goes to the first list, reported; a message
  // without text is refused, and no message is nothing to receive.
  CLogLines ll(LL_ERROR | LL_LOG);
  Ptr<COrvantaMessageData> pnmdOdd = NewMessage((OrvantaMessageCategory)7);
  pt_ppup->AddOrvantaMessage(pnmdOdd);
  EXPECT_TRUE(ll.Has("Unsupported orvanta message category!\n"));
  ASSERT_EQ(nmh.nmh_antThemes[0].nt_anmMessages.Count(), 1);
  Ptr<COrvantaMessageData> pnmdEmpty = NewMessage(NMC_STRATEGY);
  pnmdEmpty->nmd_ptrText = nullptr;
  pt_ppup->AddOrvantaMessage(pnmdEmpty);
  pt_ppup->AddOrvantaMessage(nullptr);
  // Two calls, one error: the message without text is reported, the null one is dropped silently.
  EXPECT_EQ(ll.Count(LL_ERROR, "Invalid orvanta message received!\n"), 1);
  // The first list is also where a strategy message belongs, so a count still at 1 shows that the
  // one without text was not stored.
  EXPECT_EQ(nmh.nmh_antThemes[0].nt_anmMessages.Count(), 1);
}

TEST_F(PlayerTexts, OnAClientOnlyTheServersCallRuns) {
  CGitNetwork net;
  netSetNetworkInterface(&net);
  // The server runs it and sends it on.
  pt_ppup->AddLogMessage("Server");
  // What goes over the network is the _net counterpart, not the method the script called.
  EXPECT_EQ(net.gn_astrSent, std::vector<std::string>{"AddLogMessage_net"});
  const INDEX ctLines = pt_phud->hud_ahllLogLines.Count();
  net.gn_bClient = TRUE;
  // A client's own script calls do nothing.
  pt_ppup->AddLogMessage("Client");
  Ptr<COrvantaMessageData> pnmd = NewMessage(NMC_HINT);
  pt_ppup->AddOrvantaMessage(pnmd);
  pt_ppup->OnCenterMessageReceived("Test.Client=Client", "", 1.0f, FALSE);
  EXPECT_EQ(pt_phud->hud_ahllLogLines.Count(), ctLines);
  EXPECT_FALSE(pt_ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd.Get(), NMC_HINT));
  EXPECT_TRUE(pt_pvq1he->he_strCenterMessage.IsEmpty());
  // The call the server sent runs; the message reaches the store.
  netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
  // Calls the _net method directly, as an arriving call would; with the received-call flag set,
  // the client lets it through.
  pt_ppup->AddOrvantaMessage_net(pnmd, 0);
  EXPECT_TRUE(pt_ppup->en_piPlayerInventory.HasOrvantaMessage(pnmd.Get(), NMC_HINT));
  // Still the server's one call: the client sent on neither its own calls nor the one it received.
  EXPECT_EQ(net.gn_astrSent.size(), 1u);
}

TEST_F(PlayerTexts, TheHeroSpeaksOnItsQuoteSourceOnlyWithAMansVoice) {
  CSoundSource *pss = pt_ppup->en_hssPlayerQuotes.Get();
  ASSERT_NE(pss, nullptr);
  const BOOL bVoicesSaved = prj_bVoices;
  const BOOL bMaleSaved = pt_ppup->en_bMultiPlayerCharacterMale;
  const CString strModelSaved = pt_ppup->en_strMultiPlayerCharacterModel;
  Ptr<CBaseSound> pbs(sndtestStaticSound(1.0f).Get());
  const struct {
    BOOL bVoices, bMale;
    const char *strMultiPlayerModel;
    BOOL bPlays;
  } aCases[] = {
    {TRUE, TRUE, nullptr, TRUE},
    {FALSE, TRUE, nullptr, FALSE},
    {TRUE, FALSE, nullptr, FALSE},         // the model worn now is the woman's
    {TRUE, FALSE, "Other/Other.mdl", TRUE},  // another model: a man's voice
  };
  for (const auto &c : aCases) {
    // A quote still playing from the previous case would make a silent case look as if it had
    // played.
    pss->ss_pscChannel->Stop();
    prj_bVoices = c.bVoices;
    pt_ppup->en_bMultiPlayerCharacterMale = c.bMale;
    // A null name in the table stands for the model worn now, which makes the male flag count.
    pt_ppup->en_strMultiPlayerCharacterModel =
      c.strMultiPlayerModel != nullptr ? CString(c.strMultiPlayerModel) : pt_ppup->en_strCurrentCharacterModel;
    pt_ppup->SayPlayer(pbs, "Text", 2.0f);
    EXPECT_EQ(pss->ss_pscChannel->sc_pbsPlaying.Get() == pbs.Get(), c.bPlays != 0) << (&c - aCases);
    if (c.bPlays) { EXPECT_EQ(pss->ss_pscChannel->sc_ulFlags, (ULONG)SCF_VOICEOVER); }
  }
  // The last case left the quote playing, so the silence checked next is the work of this call.
  pt_ppup->ClearConversation();
  EXPECT_FALSE(pss->ss_pscChannel->IsPlaying());
  // The voice option is global and would carry over into later tests.
  prj_bVoices = bVoicesSaved;
  pt_ppup->en_bMultiPlayerCharacterMale = bMaleSaved;
  pt_ppup->en_strMultiPlayerCharacterModel = strModelSaved;
}
