// The match notices of a deathmatch player's HUD: the time left, the frags
// left, the list of deaths and the vote in progress, as the game drives
// them.

#include "Game/Tests/Voting/VotingSupport.h"
#include "Game/Tests/Hud/Elements/Match/MatchNoticeSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Core/HudCvars.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Elements/Match/VotingInfoHudElement.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Rules/ProjectParams.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A menu framework that says a screen is open.
class COpenMenuFramework : public CMenuFramework {
public:
  // Answers yes with no screen loaded, so a test can put an element under an open menu just by
  // setting this framework.
  BOOL IsAnyScreenOpen(void) override { return TRUE; }
};

// Puts a local player, Ann, into a ten-minute deathmatch on top of the voting fixture. The game
// type and the information switch are globals that outlive a test, so their old values are kept
// here and put back in TearDown.
class MatchNotices : public VotingFixture {
protected:
  std::unique_ptr<CMatchNoticeConfig> mn_pmnc;
  EGameType mn_gtWas = GT_SINGLEPLAYER;
  BOOL mn_bShowInfoWas = hud_bShowInfo;
  CPlayerPuppetEntity *mn_ppupAnn = nullptr;

  // Ann is made last, so the configuration, the game type and the time limit are already in place
  // when she and her HUD come into being.
  void SetUp(void) override {
    VotingFixture::SetUp();
    mn_pmnc = std::make_unique<CMatchNoticeConfig>();
    mn_gtWas = ecf_game.pi_pppParams->sgp_gtGameType;
    ecf_game.pi_pppParams->sgp_gtGameType = GT_DEATHMATCH;
    // The game type is held in two places, the project's parameters and the game information's own
    // copy; both are set so that they agree.
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
    gi_pgie->en_gamGameParams.sgp_ctTimeLimit = 10;
    hud_bShowInfo = TRUE;
    mn_ppupAnn = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
  }
  void TearDown(void) override {
    hud_bShowInfo = mn_bShowInfoWas;
    ecf_game.pi_pppParams->sgp_gtGameType = mn_gtWas;
    // The holder's destructor walks the database's records to take its configuration back, so it
    // goes while the fixture below is still up.
    mn_pmnc.reset();
    VotingFixture::TearDown();
  }
  // Gives null when the player has no HUD, the HUD has no element of that class name, or the
  // element is of another type. Tests therefore assert the result before using it.
  template<class T> T *ElementOf(CPlayerPuppetEntity *ppup, const char *strClass) {
    CHUD *phud = ppup->en_hhudHeadUpDisplay.Get();
    return phud != nullptr ? dynamic_cast<T *>(phud->FindElement(IDENT(strClass))) : nullptr;
  }
  CTimeRemainHudElement *TimeLeft(void) { return ElementOf<CTimeRemainHudElement>(mn_ppupAnn, "CTimeRemainHudElement"); }
  CFragsCounterHudElement *FragsLeft(void) {
    return dynamic_cast<CFragsCounterHudElement *>(mn_ppupAnn->en_hheFragsCounter.Get());
  }
  CPlayerDeathHudElement *Deaths(void) {
    return dynamic_cast<CPlayerDeathHudElement *>(mn_ppupAnn->en_hhePlayerDeath.Get());
  }
  CVotingInfoHudElement *Voting(void) { return ElementOf<CVotingInfoHudElement>(mn_ppupAnn, "CVotingInfoHudElement"); }
  // Goes through Deaths() without a check, so call it only once Deaths() is known not to be null.
  CPlayerDeathHudElementParams *DeathParams(void) { return Deaths()->GetParams(); }
  // The game information's time limit has that many seconds left.
  void SecondsLeft(SLONG slSeconds) {
    // Works backwards from the limit: with 10 minutes, 45 seconds left is a playing time of 600 -
    // 45 = 555. A negative argument gives a time past the limit, -2 being 602.
    gi_pgie->en_gsGameStats.gs_lsCurrent.ls_slPlayingTime.Set(gi_pgie->en_gamGameParams.sgp_ctTimeLimit * 60 -
                                                              slSeconds);
  }
};

TEST_F(MatchNotices, TheTimeLeftIsToldAtFullMinutesAndTheLastSeconds) {
  CTimeRemainHudElement *ptrhe = TimeLeft();
  ASSERT_NE(ptrhe, nullptr);
  const struct {
    SLONG slLeft;
    const char *strShown;  // empty: nothing new
    BOOL bStays;
    FLOAT fStartedBefore;  // seconds before now
  } aCases[] = {
    {600, "10 min left", FALSE, 0.0f}, {180, "", FALSE, 0.0f},        {120, "2 min left", FALSE, 0.0f},
    {45, "", FALSE, 0.0f},             {30, "30 sec left", FALSE, 0.0f}, {3, "3 sec left", FALSE, 0.5f},
    {0, "Time expired", TRUE, 0.0f},
  };
  // One element runs through all the rows, so the order counts: it remembers the last remaining
  // time it saw. 180 shows that not every full minute is told.
  for (const auto &c : aCases) {
    // Emptied before each row, so that what is found afterwards was queued by this row's step
    // alone.
    ptrhe->trhe_tqTextQueue.ClearAllTexts();
    SecondsLeft(c.slLeft);
    ptrhe->Step();
    EXPECT_TRUE(ptrhe->he_bIsVisible) << c.slLeft;
    const std::vector<std::string> astr = QueuedTexts(ptrhe->trhe_tqTextQueue);
    if (c.strShown[0] == 0) {
      EXPECT_TRUE(astr.empty()) << c.slLeft;
      continue;
    }
    ASSERT_EQ(astr, std::vector<std::string>{c.strShown}) << c.slLeft;
    const CTextInQueue &tiq = *ptrhe->trhe_tqTextQueue.tq_cTexts[0];
    EXPECT_EQ(tiq.tiq_bStayForever, c.bStays) << c.slLeft;
    // The 3 second text must carry a start half a second in the past; the others start at the
    // current time.
    EXPECT_EQ(tiq.tiq_tmStartTime, tim_tmCurrentTime - timFromSeconds(c.fStartedBefore)) << c.slLeft;
  }
  // The same second again tells nothing.
  ptrhe->trhe_tqTextQueue.ClearAllTexts();
  // The last row left the time at 0 and nothing has moved it since, so this step sees no change.
  ptrhe->Step();
  EXPECT_TRUE(QueuedTexts(ptrhe->trhe_tqTextQueue).empty());
}

TEST_F(MatchNotices, ALimitThatJumpsFromSevenSecondsToNoneStillTellsTheExpiry) {
  CTimeRemainHudElement *ptrhe = TimeLeft();
  ASSERT_NE(ptrhe, nullptr);
  SecondsLeft(7);
  ptrhe->Step();
  EXPECT_TRUE(QueuedTexts(ptrhe->trhe_tqTextQueue).empty());
  // Goes from 7 to -2 without a step at exactly 0, so the expiry must come from passing zero and
  // not from meeting it.
  SecondsLeft(-2);
  ptrhe->Step();
  EXPECT_EQ(QueuedTexts(ptrhe->trhe_tqTextQueue), std::vector<std::string>{"Time expired"});
  // The remembered time is the real one, below zero, and not one held at 0.
  EXPECT_EQ(ptrhe->trhe_slLastRemainTime, -2);
}

TEST_F(MatchNotices, TheTimeLeftShowsOnlyInADeathmatchThatNobodyHasWonYet) {
  CTimeRemainHudElement *ptrhe = TimeLeft();
  ASSERT_NE(ptrhe, nullptr);
  const struct {
    EGameType gt;
    INDEX iWinner;
    BOOL bVisible;
  } aCases[] = {{GT_DEATHMATCH, -1, TRUE}, {GT_DEATHMATCH, 3, FALSE}, {GT_COOPERATIVE, -1, FALSE}};
  // A winner index of -1 stands for nobody. Each row changes one thing against the first: a winner
  // in the second, the game type in the third.
  for (const auto &c : aCases) {
    ecf_game.pi_pppParams->sgp_gtGameType = c.gt;
    gi_pgie->en_iWinnerIndex = c.iWinner;
    ptrhe->Step();
    EXPECT_EQ(ptrhe->he_bIsVisible, c.bVisible) << c.gt << " " << c.iWinner;
  }
  gi_pgie->en_iWinnerIndex = -1;
}

TEST_F(MatchNotices, TheFragsLeftAreToldFromFiveDown) {
  CFragsCounterHudElement *pfche = FragsLeft();
  ASSERT_NE(pfche, nullptr);
  const struct {
    INDEX ct;
    const char *strShown;
  } aCases[] = {{6, ""}, {0, ""}, {1, "1 frags left"}, {5, "5 frags left"}};
  for (const auto &c : aCases) {
    pfche->ClearTexts();
    pfche->ShowFragsLeft(c.ct);
    const std::vector<std::string> astr = QueuedTexts(pfche->fche_tqTextQueue);
    // An empty queue is read as an empty text, so one comparison serves both kinds of row; the
    // size check below rules out a second text.
    EXPECT_EQ(astr.empty() ? std::string() : astr[0], c.strShown) << c.ct;
    EXPECT_LE(astr.size(), 1u);
  }
  // Without a configuration nothing shows.
  pfche->ClearTexts();
  // Needs no putting back: the holder's destructor sets this field to null anyway, and the next
  // SetUp gives the record a new configuration.
  pfche->GetParams()->fchep_ptfxcMessage = nullptr;
  pfche->ShowFragsLeft(1);
  EXPECT_TRUE(QueuedTexts(pfche->fche_tqTextQueue).empty());
}

TEST_F(MatchNotices, TheSeventhDeathOfSixPushesOutTheOldestAtOnce) {
  CPlayerDeathHudElement *ppdhe = Deaths();
  ASSERT_NE(ppdhe, nullptr);
  ASSERT_EQ(DeathParams()->pdhep_ctMaxDeaths, 6);
  // The messages go in with a line break at the end and are expected back without it. No time
  // passes and nothing is rendered in between, so the oldest is dropped by AddDeath itself.
  for (INDEX i = 1; i <= 7; i++) ppdhe->AddDeath(CString::PrintF("Death %1\n", i));
  EXPECT_EQ(DeathTexts(*ppdhe), (std::vector<std::string>{"Death 2", "Death 3", "Death 4", "Death 5", "Death 6",
                                                          "Death 7"}));
}

TEST_F(MatchNotices, WithoutAMaximumOnlyTimeEndsTheDeaths) {
  CPlayerDeathHudElement *ppdhe = Deaths();
  ASSERT_NE(ppdhe, nullptr);
  // Zero means no limit, not a list that holds nothing: all 21 messages are still there below.
  DeathParams()->pdhep_ctMaxDeaths = 0;
  SetTime(10.0f);
  for (INDEX i = 0; i < 20; i++) ppdhe->AddDeath(CString::PrintF("Death %1", i));
  SetTime(12.0f);
  ppdhe->AddDeath("Late");
  EXPECT_EQ(ppdhe->pdhe_apdPlayersDeaths.Count(), 21);
  // After the stay and the fade (3 + 1 s) the first twenty go, the late one
  // stays.
  SetTime(14.1f);
  // Rendering is what takes out the messages that are over. At 14.1 the first twenty are 4.1 s
  // old, past the 4 s, while the late one is only 2.1 s old.
  ppdhe->Render(nullptr, nullptr);
  EXPECT_EQ(DeathTexts(*ppdhe), std::vector<std::string>{"Late"});
  SetTime(16.1f);
  ppdhe->Render(nullptr, nullptr);
  EXPECT_TRUE(DeathTexts(*ppdhe).empty());
  DeathParams()->pdhep_ctMaxDeaths = 6;
}

TEST_F(MatchNotices, AVoteInProgressShowsOverAnOpenMenu) {
  CVotingInfoHudElement *pvihe = Voting();
  CFragsCounterHudElement *pfche = FragsLeft();
  ASSERT_NE(pvihe, nullptr);
  ASSERT_NE(pfche, nullptr);
  CMenuFramework *pmfWas = menGetFramework();
  COpenMenuFramework mf;
  menSetFramework(&mf);
  // With no vote running the element is hidden, so its showing after the next step is due to the
  // vote.
  pvihe->Step();
  EXPECT_FALSE(pvihe->he_bIsVisible);
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  vf_pvie->StartVote(VT_NEXT_MAP, 3, -1);
  pvihe->Step();
  pfche->Step();
  EXPECT_TRUE(pvihe->he_bIsVisible);
  // The frags counter is the comparison: it shows that the open menu does hide an ordinary
  // element.
  EXPECT_FALSE(pfche->he_bIsVisible);
  // Not even a record that hides the element hides the vote.
  pvihe->GetParams()->hep_rheRender = RHE_HIDDEN;
  pvihe->Step();
  EXPECT_TRUE(pvihe->he_bIsVisible);
  pvihe->GetParams()->hep_rheRender = RHE_AUTO;
  // The framework is a local of this test, so the old one must be back before it goes out of
  // scope.
  menSetFramework(pmfWas);
}

TEST_F(MatchNotices, AVoteTellsItsStarterAndSubjectThenTheCountsOrTheResult) {
  CVotingInfoHudElement *pvihe = Voting();
  ASSERT_NE(pvihe, nullptr);
  NewPlayer(3, "%1 Bob", Vector3f(5, 0, 0));
  NewPlayer(4, "Cid", Vector3f(9, 0, 0));
  // Ann, Bob and Cid are three voters, so at one half a single yes (1/3) is not enough and two
  // (2/3) are.
  prj_fVotePercentageToPass = 0.5f;
  vf_pvie->StartVote(VT_KICK_PLAYER, 3, 4);
  ASSERT_TRUE(vf_pvie->IsVoteInProgress());
  // The names are only arguments: Bob's "%1" stays as typed.
  const std::string strCounts = pvihe->VoteText(*vf_pvie).ConstData();
  // A search backwards from position 0 can only match at the start, so this tests the beginning of
  // the text. What stands in the brackets after Yes and No is left out of the comparison.
  EXPECT_EQ(strCounts.rfind("%1 Bob has initiated a vote\nto kick Cid.\nYes (", 0), 0u) << strCounts;
  // The one yes is there before anybody calls VoteYes: starting the vote counts for Bob.
  EXPECT_NE(strCounts.find("): 1  No ("), std::string::npos) << strCounts;
  // Two of three pass it; it stays in progress until it is carried out.
  vf_pvie->VoteYes(4);
  ASSERT_TRUE(vf_pvie->IsVoteInProgress());
  EXPECT_EQ(std::string(pvihe->VoteText(*vf_pvie).ConstData()), "%1 Bob has initiated a vote\nto kick Cid.\nVote passed.");
}

TEST_F(MatchNotices, AFailedVoteShowsTheFailedLine) {
  CVotingInfoHudElement *pvihe = Voting();
  ASSERT_NE(pvihe, nullptr);
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  prj_fVotePercentageToPass = 0.5f;
  vf_pvie->StartVote(VT_MAP_RESTART, PLAYER_INDEX_LOCAL, -1);
  vf_pvie->VoteNo(PLAYER_INDEX_LOCAL);
  // Both players have now said no, the starter included, so half can no longer be reached.
  vf_pvie->VoteNo(3);
  ASSERT_TRUE(vf_pvie->IsVoteInProgress());
  EXPECT_EQ(std::string(pvihe->VoteText(*vf_pvie).ConstData()),
            "Ann has initiated a vote\nto restart the current map.\nVote failed.");
}

TEST_F(MatchNotices, AVoteIsWrittenFromItsPointOfTheLayoutDown) {
  CVotingInfoHudElement *pvihe = Voting();
  ASSERT_NE(pvihe, nullptr);
  NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  vf_pvie->StartVote(VT_NEXT_MAP, 3, -1);
  // A recording device's 640 x 480 draw port, where the layout maps one to
  // one, and the built-in font in white.
  CGfxDevice *pgdWas = gfx_pGfxDevice;
  CFontInstance *pfiWas = gfxGetDefaultFont();
  const FLOAT fSafeXWas = gfx_fSafeAreaX, fSafeYWas = gfx_fSafeAreaY, fScaleWas = hud_fCustomScale;
  gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
  hud_fCustomScale = 1.0f;
  CHudQuadDevice hqd;
  GfxTestCanvas cv = gfxTestMakeCurrentWithCanvas(hqd);
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  CVotingInfoHudElementParams *pvihep = pvihe->GetParams();
  // The record is changed for the drawing, so a copy of its font instance is kept and put back at
  // the end.
  const CFontInstance fiRecordWas = pvihep->shep_fiMessage;
  pvihep->shep_fiMessage.SetFont(pfnt.Get());
  // White also serves as the mark by which the loop below picks the text out of everything the
  // device recorded.
  pvihep->shep_fiMessage.fi_colDefault = 0xFFFFFFFFUL;
  // Taken only after the canvas, safe area and scale are set, so it is mapped under the same
  // conditions as the drawing.
  const Vector2f vAt = CHudElement::MapToScreen(pvihep->hep_vPosition);
  EXPECT_EQ(pvihe->Render(nullptr, nullptr), 1);
  Box2f boxText = Box2f::Empty();
  INDEX ctGlyphs = 0;
  for (const SHudDraw &hd : hqd.hqd_ahd) {
    if (hd.hd_col != 0xFFFFFFFFUL) continue;
    ctGlyphs += hd.hd_ctQuads;
    boxText.x0 = std::min(boxText.x0, hd.hd_box.x0);
    boxText.y0 = std::min(boxText.y0, hd.hd_box.y0);
    boxText.y1 = std::max(boxText.y1, hd.hd_box.y1);
  }
  // Three lines ("Bob has initiated a vote", the subject, the counts), top
  // left at the record's point.
  Vector2f vSize(0, 0);
  CFontInstance fiScaled = pvihep->shep_fiMessage;
  // Scaled on a copy, so that the line height is measured at the drawn size while the record stays
  // as it is.
  fiScaled.fi_fScale *= hudGetScale();
  const FLOAT fLine = txtMeasureText(vSize, "A", &fiScaled).y;
  // The first line has only 24 characters, so more than 40 glyphs means that later lines were
  // drawn too.
  EXPECT_GT(ctGlyphs, 40);
  EXPECT_NEAR(boxText.x0, vAt.x, 2.0f);
  EXPECT_NEAR(boxText.y0, vAt.y, 2.0f);
  // Two lines would reach about 2 line heights; 2.5 asks for a third and leaves room for glyphs
  // that do not fill their line.
  EXPECT_GT(boxText.y1 - boxText.y0, 2.5f * fLine);
  pvihep->shep_fiMessage = fiRecordWas;
  gfxSetDefaultFont(pfiWas);
  // The recording device is a local, so the draw port, canvas and global device pointer are all
  // taken off it before the test returns.
  hqd.SetDrawPort(nullptr, 0);
  cv.reset();
  gfxClearDrawPortStack();
  GfxTestForgetTables();
  gfx_pGfxDevice = pgdWas;
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_ulCapabilities = 0;
  gfx_fSafeAreaX = fSafeXWas;
  gfx_fSafeAreaY = fSafeYWas;
  hud_fCustomScale = fScaleWas;
}

TEST_F(MatchNotices, MakingTheNoticesLeavesTheGamesRandomNumbersAsTheyWere) {
  // A recorded or fixed-step game draws the same numbers whether its HUD has
  // the notices or not.
  const SRandomState rsWas = mth_rsRandom;
  mthSetRandomSeed(1220703125u, 0x12345678u);
  const ULONG ulExpected = mthRandomStep();
  // The same seed again: the first run drew its number with nothing made in between, this one
  // makes both elements first. One draw in either constructor would shift the sequence and change
  // the number.
  mthSetRandomSeed(1220703125u, 0x12345678u);
  auto *ptrhe = memNewTypedObject<CTimeRemainHudElement>(mdTypeOf<CTimeRemainHudElement>());
  auto *pfche = memNewTypedObject<CFragsCounterHudElement>(mdTypeOf<CFragsCounterHudElement>());
  EXPECT_EQ(mthRandomStep(), ulExpected);
  obDeleteObject(ptrhe);
  obDeleteObject(pfche);
  mth_rsRandom = rsWas;
}

}  // namespace
