// The menus' level list: sorted byte for byte by world file name, single
// records found by world file name with case, and a wait for the list
// that gives up (with one warning) instead of freezing the menu.
#include "Game/Profile/ProfileLevelRecords.h"
#include "Engine/Files/GameData/SortedLevelList.h"
#include "Game/Menus/Screens/Multiplayer/ServerListScreen.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Base/Text/StringMap.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Atomic because the test's thread sets it while the filler, running as a loading job, polls it.
std::atomic<bool> sll_bHold{false};

void FillMixedCaseLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &) {
  // A filler that is held back stands for a slow disk.
  while (sll_bHold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The records are given out of order on purpose. By bytes 'B' (0x42) and 'C' (0x43) come before
  // '_' (0x5F) and 'a' (0x61), while a sort that folds to lower case would put '_' first and "a"
  // before "B".
  const char *const astr[][2] = {{"Levels/a.wld", "Lower"}, {"Levels/C.wld", "Upper C"},
                                 {"Levels/B.wld", "Upper B"}, {"Levels/_x.wld", "Underscore"}};
  for (const auto &as : astr) {
    SLevelInfo &li = ali.Push();
    li.li_strWorldFileName = as[0];
    li.li_strTitle = as[1];
  }
}

class SortedLevelList : public ::testing::Test {
protected:
  // Loading is not started here: each test calls StartLevelListLoading itself, after the filler is
  // in place and, where needed, after the hold is set.
  void SetUp() override {
    sll_bHold = false;
    svcStartGameDataJobs();
    svcStartResourceLoader();
    gdmSetLevelListFiller(FillMixedCaseLevels);
  }
  void TearDown() override {
    // The hold has to go first. A filler still spinning on it would never finish, and
    // gdmWaitForJobs would wait for it forever, for example after a test that ended early.
    sll_bHold = false;
    StopLevelListLoading();
    gdmWaitForJobs();
    svcStopResourceLoader();
    svcStopGameDataJobs();
    gdmSetLevelListFiller(nullptr);
  }
  // Copies the names into std::string, so the result outlives the local array and can be compared
  // as a whole.
  static std::vector<std::string> SortedNames(void) {
    CStaticStackArray<SLevelInfo> ali;
    GetSortedLevelList(ali);
    std::vector<std::string> astr;
    for (INDEX i = 0; i < ali.Count(); i++) astr.emplace_back(ali[i].li_strWorldFileName.ConstData());
    return astr;
  }
};

TEST_F(SortedLevelList, SortsByWorldFileNameByteForByte) {
  StartLevelListLoading();
  EXPECT_EQ(SortedNames(),
            (std::vector<std::string>{"Levels/B.wld", "Levels/C.wld", "Levels/_x.wld", "Levels/a.wld"}));
}

TEST_F(SortedLevelList, FindsARecordByItsWorldFileNameWithCase) {
  StartLevelListLoading();
  const struct {
    const char *strName;
    BOOL bFound;
    const char *strTitle;
  } aCases[] = {
    {"Levels/B.wld", TRUE, "Upper B"},
    {"levels/b.WLD", FALSE, "kept"},
    {"Levels/a.wld", TRUE, "Lower"},
    {"Levels/D.wld", FALSE, "kept"},
    {"", FALSE, "kept"},
  };
  for (const auto &c : aCases) {
    SLevelInfo li;
    // The marker shows that a failed lookup leaves the caller's record alone: "levels/b.WLD"
    // differs only in case, is not found, and the title must still read "kept".
    li.li_strTitle = "kept";
    EXPECT_EQ(prjFindLevelInfo(c.strName, li), c.bFound) << c.strName;
    EXPECT_STREQ(li.li_strTitle, c.strTitle) << c.strName;
  }
}

TEST_F(SortedLevelList, ASessionShowsItsLevelsNameOrUnknown) {
  StartLevelListLoading();
  const struct {
    const char *strLevel;
    const char *strShown;
  } aCases[] = {
    {"Levels/C.wld", "Upper C"},
    {"Levels/Gone.wld", "Unknown"},
    // The base name a host publishes.
    {"B", "Upper B"},
    {"_X", "Underscore"},
    {"Gone", "Unknown"},
    {nullptr, "Unknown"},
  };
  // The level may be a full world path or a bare base name. "_X" finds "Levels/_x.wld", so the
  // base name is matched without regard to case, unlike the lookup by full path.
  for (const auto &c : aCases) {
    CStringMap sm;
    sm.SetValue("GameType", "Deathmatch");
    // The null case leaves the key out altogether, which is not the same as an empty value.
    if (c.strLevel != nullptr) sm.SetValue("Level", c.strLevel);
    EXPECT_STREQ(menGetSessionLevelName(sm), c.strShown) << (c.strLevel != nullptr ? c.strLevel : "(none)");
  }
}

TEST_F(SortedLevelList, AListNotReadyInTimeAnswersWithoutItAndOneWarning) {
  // Set before the loading starts, or the filler could finish before the wait of 30 ms begins.
  sll_bHold = true;
  StartLevelListLoading();
  {
    CLogLines ll(LL_WARNING);
    EXPECT_FALSE(gdmAwaitLevelList(30));
    EXPECT_EQ(ll.Lines().size(), 1u);
    EXPECT_EQ(ll.Count(LL_WARNING, "gdmAwaitLevelList(): The level list is not ready after 30 ms, going on without it.\n"),
              1);
  }
  // The same loading goes on after the failed wait: once released, it must still deliver all 4
  // records without a new start.
  sll_bHold = false;
  EXPECT_TRUE(gdmAwaitLevelList(GDM_LEVEL_LIST_WAIT_MS));
  EXPECT_EQ(SortedNames().size(), 4u);
}

TEST_F(SortedLevelList, WithoutLoadingTheListIsEmptyAtOnce) {
  // Never started in this process, or stopped and released.
  StartLevelListLoading();
  StopLevelListLoading();
  gdmWaitForJobs();
  CStaticStackArray<SLevelInfo> ali;
  // One stale element goes in, so a count of 0 proves that the call empties the array and does not
  // merely add nothing.
  ali.Push();
  GetSortedLevelList(ali);
  EXPECT_EQ(ali.Count(), 0);
}

}  // namespace
