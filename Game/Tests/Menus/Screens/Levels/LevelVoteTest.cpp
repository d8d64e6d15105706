// A level chosen for the vote screen: with a vote running the player is
// told that no vote can start; otherwise a vote to change to the level
// starts and every menu closes.
#include "Game/Tests/Voting/VotingSupport.h"
#include "Game/Tests/Menus/Screens/Levels/LevelScreensSupport.h"
#include "Game/Menus/MenuFramework.h"
#include <gtest/gtest.h>

using namespace lst;

namespace {

#define LVT_WORLD "Content/BrovikVimo/Levels/Vote/Target.wld"

// Notes the boxes it is asked to open and opens none.
class CLevelVoteBoxes : public CMenuFramework {
public:
  std::vector<std::string> lvb_astrBoxes;
  CMSMessageBox *ShowMessageBox(const char *strTitle, const char *strText, INDEX iType, BOOL, FMenuAnswerCallback,
                                INDEX) override {
    lvb_astrBoxes.push_back(std::string(strTitle) + "|" + strText + "|" + std::to_string(iType));
    return nullptr;
  }
};

class LevelVote : public VotingFixture {
protected:
  CLevelVoteBoxes lv_lvb;
  CMenuFramework *lv_pmfWas = nullptr;
  EGameType lv_gtWas = GT_NONE;
  CString lv_strLevelWas;
  INDEX lv_bMenusOffWas = 0;
  CPlayerProfile *lv_pppWas = nullptr;
  CPlayerProfile lv_pp;
  CMSEpisodeLevels *lv_pmsel = nullptr;
  CButtonWidget *lv_pbwLevel = nullptr;

  void SetUp(void) override {
    VotingFixture::SetUp();
    DeclareLevelsTestScreens();
    lv_pmfWas = menGetFramework();
    menSetFramework(&lv_lvb);
    lv_gtWas = gam_gtGameType;
    lv_strLevelWas = gam_strLevel;
    lv_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    lv_pppWas = prjGetPlayerProfile();
    prjSetPlayerProfile(&lv_pp);
    gam_gtGameType = GT_COOPERATIVE;
    NewPlayer(PLAYER_INDEX_LOCAL, "Ann", Vector3f(0, 0, 0));
    NewPlayer(3, "Bob", Vector3f(5, 0, 0));
    // The vote screen asked for a level through the episode choice.
    ASSERT_NE(menPushScreen(MEN_INITIATE_VOTE_CLASS, nullptr), nullptr);
    ASSERT_NE(menPushScreen("CMSChooseEpisode", nullptr), nullptr);
    lv_pmsel = dynamic_cast<CMSEpisodeLevels *>(menPushScreen("CMSEpisodeLevels", nullptr));
    ASSERT_NE(lv_pmsel, nullptr);
    ASSERT_NE(lv_pmsel->ms_plwLevelsList, nullptr);
    // The level list is not loaded here: the row is the test's.
    lv_pbwLevel = new CButtonWidget;
    lv_pbwLevel->wid_idIdentifier = IDENT("Level");
    CWidgetTextCustomData *pwtcd = new CWidgetTextCustomData;
    pwtcd->wtcd_str = LVT_WORLD;
    lv_pbwLevel->SetCustomData(pwtcd);
    lv_pbwLevel->SetParent(lv_pmsel->ms_plwLevelsList);
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    menSetFramework(lv_pmfWas);
    prjSetPlayerProfile(lv_pppWas);
    men_bDisableMenuSystem = lv_bMenusOffWas;
    gam_gtGameType = lv_gtWas;
    gam_strLevel = lv_strLevelWas;
    VotingFixture::TearDown();
  }
};

TEST_F(LevelVote, WithAVoteRunningThePlayerIsToldNoVoteCanStart) {
  vf_pvie->StartVote(VT_NEXT_MAP, PLAYER_INDEX_LOCAL, -1);
  ASSERT_TRUE(vf_pvie->IsVoteInProgress());
  lv_pmsel->Level_OnClick(lv_pbwLevel);
  EXPECT_EQ(lv_lvb.lvb_astrBoxes,
            (std::vector<std::string>{"CouldNotStartVote|RORUMenu.CouldNotInitiateVote=Could not initiate vote because "
                                      "another vote is already in progress.|1"}));
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_NEXT_MAP);
  EXPECT_EQ(menGetActiveScreen(), lv_pmsel);
}

TEST_F(LevelVote, WithoutAVoteTheLevelsVoteStartsAndEveryMenuCloses) {
  gam_strLevel = "kept";
  lv_pmsel->Level_OnClick(lv_pbwLevel);
  EXPECT_TRUE(lv_lvb.lvb_astrBoxes.empty());
  EXPECT_EQ(vf_pvie->en_vtVoteTypeInProgress, VT_CHANGE_MAP);
  EXPECT_STREQ(vf_pvie->en_strChangeMap.ConstData(), LVT_WORLD);
  EXPECT_EQ(menGetActiveScreen(), nullptr);
  EXPECT_STREQ(gam_strLevel.ConstData(), "kept");
}

}  // namespace
