// The vote screens of a network game: the choices of "Initiate Vote", the
// restart vote, the player rows of the kick and ban screen with the rows
// that cannot be voted on, the vote against a row's slot, the refusal
// while another vote runs, and the empty session information.
#include "Game/Tests/Voting/VotingSupport.h"
#include "Game/Admin/AdminFunctions.h"
#include "Game/Menus/Screens/Multiplayer/Votes/InitiateVote.h"
#include "Game/Menus/Screens/Multiplayer/Votes/KickBanPlayer.h"
#include "Game/Menus/Screens/Multiplayer/Votes/SessionInfo.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Notes the boxes it is asked to open, opens none and keeps their answer
// callbacks for the test to answer.
class CVoteScreenBoxes : public CMenuFramework {
public:
  // One entry for each box asked for, in order, in the form "title|text|type".
  std::vector<std::string> vsb_astrBoxes;
  // Each new box overwrites this, so a test can answer just the latest one.
  FMenuAnswerCallback vsb_pfLastAnswer = nullptr;
  // Returning null means that no box goes on the screen stack, so the active screen stays the one
  // that asked.
  CMSMessageBox *ShowMessageBox(const char *strTitle, const char *strText, INDEX iType, BOOL,
                                FMenuAnswerCallback pfAnswer, INDEX) override {
    vsb_astrBoxes.push_back(std::string(strTitle) + "|" + strText + "|" + std::to_string(iType));
    vsb_pfLastAnswer = pfAnswer;
    return nullptr;
  }
};

// A network whose local client slot the test chooses.
class CVoteScreenNetwork : public CVotingNetwork {
public:
  // -1 means that this machine has no client slot, which is the state of the server in these
  // tests.
  INDEX vsn_iLocalClient = -1;
  INDEX GetLocalClientIndex(void) const override { return vsn_iLocalClient; }
};

// Has the form that ShowMessageBox notes; the 1 at the end is the box type.
constexpr const char *_strCouldNotStartVote =
  "CouldNotStartVote|RORUMenu.CouldNotInitiateVote=Could not initiate vote because another vote is already in "
  "progress.|1";

class VoteScreens : public VotingFixture {
protected:
  // The global framework and network pointers are aimed at these members during a test, so the
  // screens have to be closed before the fixture goes away.
  CVoteScreenBoxes vs_vsb;
  CVoteScreenNetwork vs_net;
  CMenuFramework *vs_pmfWas = nullptr;
  INDEX vs_bMenusOffWas = 0;
  CPlayerPuppetEntity *vs_pplHost = nullptr, *vs_pplBob = nullptr, *vs_pplCid = nullptr;
  // The report count once the players exist. Guard checks are made against it and not against
  // zero.
  INDEX vs_ctGuardsAtStart = 0;

  void SetUp(void) override {
    VotingFixture::SetUp();
    // Rearmed before anything is built, so that a site which reported in an earlier test can
    // report again in this one.
    dbgRearmCodeGuardSites();
    vs_pmfWas = menGetFramework();
    menSetFramework(&vs_vsb);
    vs_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    netSetNetworkInterface(&vs_net);
    // The host is created first, but the player list goes by slot, so the rows come out as Bob
    // (3), Cid (5) and Ann (16).
    vs_pplHost = NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
    vs_pplBob = NewPlayer(3, "Bob", Vector3f(5, 0, 0));
    vs_pplCid = NewPlayer(5, "Cid", Vector3f(9, 0, 0));
    // The test players have no models: what that reports is not the
    // screens'.
    vs_ctGuardsAtStart = dbgGetCodeGuardReportCount();
  }
  INDEX GuardsSinceStart(void) const { return dbgGetCodeGuardReportCount() - vs_ctGuardsAtStart; }
  void TearDown(void) override {
    // The screens are closed and deleted while the test's framework is still installed, and the
    // old one is put back after that.
    menCloseAllScreens();
    menDeleteClosedScreens();
    menSetFramework(vs_pmfWas);
    men_bDisableMenuSystem = vs_bMenusOffWas;
    dbgRearmCodeGuardSites();
    VotingFixture::TearDown();
  }
  // Makes the game look like a client to the code under test. The vote then has to be asked for
  // over the network, and the row of this slot counts as the player's own.
  void BeAClientOfSlot(INDEX iSlot) {
    vs_net.gn_bClient = TRUE;
    vs_net.vsn_iLocalClient = iSlot;
  }
  // Returns the first list found directly under "MainPanel", or null if the screen, the panel or
  // the list is missing, so a test can check a single pointer.
  static CListWidget *Rows(CMenuScreen *pms) {
    CWidget *pwidPanel = pms != nullptr ? CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel")) : nullptr;
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  // Gives null when there is no list, when i is past the last row or when that child is not a
  // button. A negative i is not checked for.
  static CButtonWidget *Row(CMenuScreen *pms, INDEX i) {
    CListWidget *plw = Rows(pms);
    if (plw == nullptr || i >= plw->wid_cwidWidgets.Count()) return nullptr;
    return dynamic_cast<CButtonWidget *>(plw->wid_cwidWidgets[i]);
  }
  // A missing widget or missing info reads as an empty text, which the row test takes as "no
  // refusal".
  static std::string Tooltip(const CWidget *pwid) {
    return pwid != nullptr && pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->GetToolTipText().ConstData() : "";
  }
  static CWidget *Marked(CMenuScreen *pms) { return pms->GetMarkedWidget(IDENT("WidgetGroup.Default")); }
  // A null pmph opens the screen without parameters, which makes it a kick screen.
  CMSKickBanPlayer *OpenKickBan(const CMenuParamHolder *pmph) {
    return dynamic_cast<CMSKickBanPlayer *>(menPushScreen(MEN_KICK_BAN_PLAYER_CLASS, pmph));
  }
  // Any non-zero value asks for a kick and 0 for a time ban. Callers keep the returned holder in a
  // local variable so that the pointer they pass on stays valid during the push.
  static CMenuParamHolder KickParam(INDEX iKick) {
    CMenuParamHolder mph;
    mph.SetNamedValue(MEN_PARAM_KICK_PLAYER, CVariant::FromIndex(iKick));
    return mph;
  }
};

TEST_F(VoteScreens, InitiateVoteOffersChangeMapRestartAndKickWithTheFirstMarked) {
  CMSInitiateVote *pms = dynamic_cast<CMSInitiateVote *>(menPushScreen("CMSInitiateVote", nullptr));
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strMenuName.ConstData(), "RORUMenu.InitiateVote=Initiate Vote");
  CListWidget *plw = Rows(pms);
  ASSERT_NE(plw, nullptr);
  // The loop below calls through Row() without a null check, so the number of rows has to be
  // certain first.
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 3);
  std::vector<std::string> astrCaptions;
  for (INDEX i = 0; i < 3; i++) astrCaptions.push_back(Row(pms, i)->GetTitleText().ConstData());
  EXPECT_EQ(astrCaptions, (std::vector<std::string>{"Change Map", "Restart Map", "Kick Player"}));
  auto *plkwChange = dynamic_cast<CLinkWidget *>(Row(pms, 0));
  ASSERT_NE(plkwChange, nullptr);
  EXPECT_EQ(plkwChange->wid_idScreenMenu, IDENT("CMSChooseEpisode"));
  // Restarting has no screen of its own to open, so this row is a plain button that acts on its
  // click, while its neighbours are links.
  EXPECT_EQ(dynamic_cast<CLinkWidget *>(Row(pms, 1)), nullptr);
  EXPECT_EQ(Row(pms, 1)->wid_idIdentifier, IDENT("RestartMap"));
  auto *plkwKick = dynamic_cast<CLinkWidget *>(Row(pms, 2));
  ASSERT_NE(plkwKick, nullptr);
  EXPECT_EQ(plkwKick->wid_idScreenMenu, IDENT(MEN_KICK_BAN_PLAYER_CLASS));
  ASSERT_NE(plkwKick->wid_pmphMenuParams, nullptr);
  // The name is written out here, so renaming the parameter on the link makes this lookup fail.
  const CVariant vnt = plkwKick->wid_pmphMenuParams->GetNamedValue("MenuParam.KickPlayer");
  EXPECT_TRUE(vnt.IsIndex());
  EXPECT_EQ(GetVariantInt(vnt), 1);
  EXPECT_EQ(Marked(pms), plkwChange);
  // The link opens the kick screen with its parameter: a kick.
  plkwKick->Open();
  auto *pmsKick = dynamic_cast<CMSKickBanPlayer *>(menGetActiveScreen());
  ASSERT_NE(pmsKick, nullptr);
  EXPECT_TRUE(pmsKick->kbp_bKick);
  EXPECT_EQ(GuardsSinceStart(), 0);
}

TEST_F(VoteScreens, RestartMapOnTheServerStartsTheRestartVoteAsTheHostAndClosesTheMenus) {
  CMSInitiateVote *pms = dynamic_cast<CMSInitiateVote *>(menPushScreen("CMSInitiateVote", nullptr));
  ASSERT_NE(pms, nullptr);
  // The event goes through the row's own binding, so this also covers the link from the button to
  // its handler, which a direct call would skip.
  CWidget::FireEvent(Row(pms, 1), "OnClick");
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_MAP_RESTART);
  // A restart is aimed at nobody, and -1 stands for no player.
  EXPECT_EQ(vf_pvie->en_iPlayerIndex, -1);
  // The starter's yes is the host's slot.
  EXPECT_EQ(vf_pvie->en_aiVotes[PLAYER_INDEX_LOCAL], 1);
  // -1 marks a slot that has not voted yet, so Bob's answer is still open after the host's
  // automatic yes.
  EXPECT_EQ(vf_pvie->en_aiVotes[3], -1);
  EXPECT_STREQ(vf_pvie->en_strVoteStarterName.ConstData(), "Ann");
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  EXPECT_TRUE(vs_vsb.vsb_astrBoxes.empty());
}

TEST_F(VoteScreens, RestartMapOnAClientAsksTheServerAndWithoutAVotingEntityNothingStarts) {
  BeAClientOfSlot(3);
  CMSInitiateVote *pms = dynamic_cast<CMSInitiateVote *>(menPushScreen("CMSInitiateVote", nullptr));
  ASSERT_NE(pms, nullptr);
  // Anything sent while the screen opened is dropped, so the list afterwards holds just what the
  // click sent.
  vs_net.gn_astrSent.clear();
  pms->RestartMap_OnClick();
  EXPECT_EQ(vs_net.gn_astrSent, std::vector<std::string>{"StartVote"});
  // A client only sends the request and starts nothing itself, yet its menus close just as on the
  // server.
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_NONE);
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  // No voting entity: the script function does nothing.
  gi_pgie->en_henVotingInfoEntity = nullptr;
  // Without this the "StartVote" from the click above would still be in the list and the check for
  // an empty one would fail.
  vs_net.gn_astrSent.clear();
  jorrVoteMapRestart();
  EXPECT_TRUE(vs_net.gn_astrSent.empty());
}

TEST_F(VoteScreens, AnotherVoteRunningShowsTheBoxWhoseOkClosesTheMenus) {
  // The running vote is of a kind that neither screen can start in this test, so a click that
  // replaced it would show in the type.
  vf_pvie->StartVote(VT_NEXT_MAP, PLAYER_INDEX_LOCAL, -1);
  ASSERT_TRUE(vf_pvie->IsVoteInProgress());
  CMSInitiateVote *pmsVote = dynamic_cast<CMSInitiateVote *>(menPushScreen("CMSInitiateVote", nullptr));
  ASSERT_NE(pmsVote, nullptr);
  CMSKickBanPlayer *pmsKick = OpenKickBan(nullptr);
  ASSERT_NE(pmsKick, nullptr);
  // From either screen: the box, and the running vote stays as it was.
  pmsKick->PlayerName_OnClick(Row(pmsKick, 1));
  EXPECT_EQ(menGetActiveScreen(), pmsKick);
  // The vote screen lies under the kick screen here, but its handler is called directly and must
  // refuse in the same way.
  pmsVote->RestartMap_OnClick();
  EXPECT_EQ(vs_vsb.vsb_astrBoxes, (std::vector<std::string>{_strCouldNotStartVote, _strCouldNotStartVote}));
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_NEXT_MAP);
  EXPECT_EQ(vf_pvie->en_iPlayerIndex, -1);
  // Refusing closes nothing by itself; the screens stay until the box is answered.
  EXPECT_EQ(menGetActiveScreen(), pmsKick);
  ASSERT_NE(vs_vsb.vsb_pfLastAnswer, nullptr);
  // Stands in for pressing OK on the box that was never opened, and must close both screens at
  // once.
  vs_vsb.vsb_pfLastAnswer(0, 0);
  EXPECT_EQ(menGetActiveScreen(), nullptr);
}

TEST_F(VoteScreens, TheRowsListThePlayersAndGrayTheOwnAndTheHostsWithTheirReason) {
  const struct {
    BOOL bClient;
    BOOL bKick;
    const char *strTitle;
    // The rows Ann (host, 16), Bob (3), Cid (5): empty for a row that can
    // be voted on, else the grayed row's tooltip.
    const char *astrRefusals[3];
  } aCases[] = {
    {FALSE, TRUE, "RORUMenu.KickPlayer=Kick Player", {"You cannot vote kick yourself.", "", ""}},
    {FALSE, FALSE, "RORUMenu.TimeBanPlayer=Time Ban Player", {"You cannot vote time ban on yourself.", "", ""}},
    {TRUE, TRUE, "RORUMenu.KickPlayer=Kick Player",
     {"You cannot vote kick the game host.", "You cannot vote kick yourself.", ""}},
    {TRUE, FALSE, "RORUMenu.TimeBanPlayer=Time Ban Player",
     {"You cannot vote time ban on game host.", "You cannot vote time ban on yourself.", ""}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::string(c.bClient ? "client " : "server ") + (c.bKick ? "kick" : "ban"));
    // Both values are set on each pass, since a server case has to undo what a client case left
    // behind.
    vs_net.gn_bClient = c.bClient;
    vs_net.vsn_iLocalClient = c.bClient ? 3 : -1;
    const CMenuParamHolder mph = KickParam(c.bKick);
    CMSKickBanPlayer *pms = OpenKickBan(&mph);
    ASSERT_NE(pms, nullptr);
    EXPECT_EQ(pms->kbp_bKick, c.bKick);
    EXPECT_STREQ(pms->ms_strMenuName.ConstData(), c.strTitle);
    ASSERT_NE(Rows(pms), nullptr);
    ASSERT_EQ(Rows(pms)->wid_cwidWidgets.Count(), 3);
    const char *astrNames[3] = {"Bob", "Cid", "Ann"};
    const INDEX aiSlots[3] = {3, 5, PLAYER_INDEX_LOCAL};
    // The list's order is the player list's: the slots in order.
    for (INDEX i = 0; i < 3; i++) {
      CButtonWidget *pbw = Row(pms, i);
      ASSERT_NE(pbw, nullptr);
      EXPECT_EQ(pbw->wid_idIdentifier, IDENT("PlayerName"));
      EXPECT_STREQ(pbw->GetTitleText().ConstData(), astrNames[i]);
      // The rows run Bob, Cid, Ann but the refusals are listed as Ann, Bob, Cid. Row 0 has slot 3
      // and so reads entry 1, and row 2 has the host's slot and reads entry 0.
      const INDEX iCase = aiSlots[i] == PLAYER_INDEX_LOCAL ? 0 : aiSlots[i] == 3 ? 1 : 2;
      const std::string strRefusal = c.astrRefusals[iCase];
      // A row is enabled exactly when it has no refusal, so a grayed row without a reason fails as
      // well.
      EXPECT_EQ(pbw->IsEnabled(), strRefusal.empty()) << astrNames[i];
      EXPECT_EQ(Tooltip(pbw), strRefusal) << astrNames[i];
      EXPECT_EQ(pbw->wid_mtxtWidgetText.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
    }
    // The first row is marked even in the client cases, where it is the player's own row and
    // grayed.
    EXPECT_EQ(Marked(pms), Row(pms, 0));
    // The screen builds its rows when it opens, so each case closes this one and opens a new one
    // for its own role.
    pms->Close(MC_BACK);
    menDeleteClosedScreens();
  }
  EXPECT_EQ(GuardsSinceStart(), 0);
}

TEST_F(VoteScreens, WithoutParametersOrWithoutTheValueTheScreenKicks) {
  CMenuParamHolder mphOther;
  // The value is 0, which would mean a ban under the right name, so a screen that took any
  // parameter it found would fail here.
  mphOther.SetNamedValue("MenuParam.Other", CVariant::FromIndex(0));
  for (const CMenuParamHolder *pmph : {(const CMenuParamHolder *)nullptr, (const CMenuParamHolder *)&mphOther}) {
    CMSKickBanPlayer *pms = OpenKickBan(pmph);
    ASSERT_NE(pms, nullptr);
    EXPECT_TRUE(pms->kbp_bKick);
    EXPECT_STREQ(pms->ms_strMenuName.ConstData(), "RORUMenu.KickPlayer=Kick Player");
    pms->PlayerName_OnClick(Row(pms, 1));
    EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_KICK_PLAYER);
    // Row 1 is Cid, and the vote carries his slot 5 and not the row's number.
    EXPECT_EQ(vf_pvie->en_iPlayerIndex, 5);
    EXPECT_EQ(menGetActiveScreen(), nullptr);
    // A vote left running would turn the next pass into a refusal instead of a new vote.
    vf_pvie->ResetVote();
    menDeleteClosedScreens();
  }
}

TEST_F(VoteScreens, AClickVotesAgainstTheRowsSlotEvenWhenTwoPlayersShareAName) {
  // The rename comes before the screen is opened, so rows 0 and 1 both read "Bob". A search by
  // name alone would find slot 3 first, so slot 5 in the vote shows that the row's own slot was
  // used.
  vs_pplCid->en_strCurrentPlayerName = "Bob";
  for (const BOOL bKick : {TRUE, FALSE}) {
    const CMenuParamHolder mph = KickParam(bKick);
    CMSKickBanPlayer *pms = OpenKickBan(&mph);
    ASSERT_NE(pms, nullptr);
    CButtonWidget *pbwSecondBob = Row(pms, 1);
    ASSERT_NE(pbwSecondBob, nullptr);
    EXPECT_STREQ(pbwSecondBob->GetTitleText().ConstData(), "Bob");
    CWidget::FireEvent(pbwSecondBob, "OnClick");
    EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, bKick ? VT_KICK_PLAYER : VT_TIMEBAN_PLAYER);
    EXPECT_EQ(vf_pvie->en_iPlayerIndex, 5) << bKick;
    EXPECT_EQ(vf_pvie->en_aiVotes[PLAYER_INDEX_LOCAL], 1);
    EXPECT_EQ(menGetActiveScreen(), nullptr);
    vf_pvie->ResetVote();
    menDeleteClosedScreens();
  }
}

TEST_F(VoteScreens, APlayerGoneOrReplacedSinceTheListWasBuiltIsNotVotedOnAndTheMenusClose) {
  const struct {
    const char *strWhat;
    void (*pfChange)(CPlayerPuppetEntity *ppl);
  } aCases[] = {
    {"left", [](CPlayerPuppetEntity *ppl) {
       // Leaving is imitated by cutting the brain's link to its puppet; the puppet itself still
       // exists.
       CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(ppl->en_henBrain.Get());
       pbr->en_henPuppet = nullptr;
     }},
    {"slot taken by another", [](CPlayerPuppetEntity *ppl) { ppl->en_strCurrentPlayerName = "Dan"; }},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strWhat);
    CMSKickBanPlayer *pms = OpenKickBan(nullptr);
    ASSERT_NE(pms, nullptr);
    CButtonWidget *pbwBob = Row(pms, 0);
    ASSERT_NE(pbwBob, nullptr);
    // The change comes after the list was built and before the click, so the row still names Bob
    // while slot 3 no longer holds him.
    c.pfChange(vs_pplBob);
    CLogLines ll(LL_WARNING);
    pms->PlayerName_OnClick(pbwBob);
    // The slot alone is not enough: in the second case it is still taken, and the differing name
    // is what stops a vote against the wrong player.
    EXPECT_TRUE(ll.Has("There is no player with that name.\n"));
    EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_NONE);
    EXPECT_EQ(menGetActiveScreen(), nullptr);
    menDeleteClosedScreens();
    // Bob back as he was for the next case.
    vs_pplBob = NewPlayer(3, "Bob", Vector3f(5, 0, 0));
  }
}

TEST_F(VoteScreens, AClickOnAnythingButAButtonTripsTheCodeGuardAndStartsNothing) {
  CMSKickBanPlayer *pms = OpenKickBan(nullptr);
  ASSERT_NE(pms, nullptr);
  CLabelWidget *pwidLabel = new CLabelWidget;
  pwidLabel->SetParent(pms->ms_pwidRoot);
  // A label is a real widget of this screen but no button, so it has neither a row's name nor its
  // slot. The null after it has to be turned away by the same check.
  pms->PlayerName_OnClick(pwidLabel);
  pms->PlayerName_OnClick(nullptr);
  // One report for the one site; the screen stays open.
  EXPECT_EQ(GuardsSinceStart(), 1);
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_NONE);
  EXPECT_EQ(menGetActiveScreen(), pms);
}

// The screen has no rows to hold the mark, so this also covers where the mark goes when a list is
// empty.
TEST_F(VoteScreens, SessionInfoIsAnEmptyListWithBackAlone) {
  auto *pms = dynamic_cast<CMSSessionInfo *>(menPushScreen("CMSSessionInfo", nullptr));
  ASSERT_NE(pms, nullptr);
  EXPECT_STREQ(pms->ms_strMenuName.ConstData(), "RORUMenu.SessionInfo=Session Info");
  ASSERT_NE(pms->si_plwList, nullptr);
  // Compares the screen's own pointer with the list found by walking the widgets, so a list that
  // was created but never placed under the panel fails.
  EXPECT_EQ(pms->si_plwList, Rows(pms));
  EXPECT_EQ(pms->si_plwList->wid_cwidWidgets.Count(), 0);
  CAuxButtonHolder *pabh = nullptr;
  // The holder is looked for directly under the root, and if there were several the last one would
  // be taken.
  for (INDEX i = 0; i < pms->ms_pwidRoot->wid_cwidWidgets.Count(); i++) {
    if (auto *p = dynamic_cast<CAuxButtonHolder *>(pms->ms_pwidRoot->wid_cwidWidgets[i])) pabh = p;
  }
  ASSERT_NE(pabh, nullptr);
  CButtonWidget *pbwBack = pabh->GetButton(0);
  ASSERT_NE(pbwBack, nullptr);
  const CAuxButton &ab = pabh->wid_aabAuxButton[0];
  // With no modes the loop below would check nothing and pass, so at least one is required first.
  ASSERT_GT(ab.ab_aabmdModes.Count(), 0);
  for (INDEX i = 0; i < ab.ab_aabmdModes.Count(); i++) {
    EXPECT_STREQ(ab.ab_aabmdModes[i].abmd_strLabel.ConstData(), "RORUMenu.Back=Back");
    EXPECT_EQ(ab.ab_aabmdModes[i].abmd_mcTrigger, MC_BACK);
  }
  EXPECT_EQ(ab.ab_abaaAutoAction, ABAA_BACK);
  // Starts at 1 because button 0 is Back, and each remaining place has to be empty.
  for (INDEX i = 1; i < AUX_BUTTON_COUNT; i++) EXPECT_EQ(pabh->GetButton(i), nullptr) << i;
  EXPECT_EQ(Marked(pms), pbwBack);
  EXPECT_EQ(GuardsSinceStart(), 0);
}

}  // namespace
