// Look-ups of a level's name, estimated time and time bonus in the loaded
// level list.

#include "Game/Loading/LevelListLookups.h"
#include "Engine/Files/Tests/GameData/GdmTestUtil.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Game/Instance/ProjectInstance.h"
#include <cstring>

namespace {

// Supplies a made-up level list and checks the lookups of name, time, time bonus and default level
// against it. The fixture installs this function as the filler, and its records reach the lookups
// only once a test starts the list loading. Until then, and for worlds not in the list, the
// lookups answer their defaults.
void FillLookupLevels(CStaticStackArray<SLevelInfo> &ali, CStaticStackArray<SEpisodeInfo> &) {
  const struct {
    const char *strWorld;
    const char *strName;
    const char *strTime;
    const char *strBonus;
  } alevels[] = {
    {"Content/Levels/A.wld", "Alpha", "00:45:00", "3"},
    {"Content/Levels/Big.wld", "Big", "01:00:00", "25"},
    {"Content/Levels/Small.wld", "Small", "00:01:00", "0"},
    {"Content/Levels/Text.wld", "Text", "00:02:00", "many"},
    {"Content/Levels/Plain.wld", "", "00:00:00", "1"},
  };
  for (const auto &l : alevels) {
    SLevelInfo &li = ali.Push();
    li.li_strWorldFileName = l.strWorld;
    li.li_strTitle = l.strName;
    li.li_strEstimatedTime = l.strTime;
    li.li_strTimeBonusMultiplier = l.strBonus;
    // Alpha is custom and Big is locked, which leaves Small as the first level that can be the
    // default.
    li.li_bCustomLevel = strcmp(l.strName, "Alpha") == 0;
    li.li_bLocked = strcmp(l.strName, "Big") == 0;
  }
}

class LevelListLookups : public CGdmServiceTest {
protected:
  void SetUp() override {
    CGdmServiceTest::SetUp();
    svcStartResourceLoader();
    // Must be set before a test starts the loading, since the filler is what gives the list its
    // records.
    gdmSetLevelListFiller(FillLookupLevels);
  }
  void TearDown() override {
    // Loading ends first, before the services and the filler it works with are taken away.
    StopLevelListLoading();
    CGdmServiceTest::TearDown();
    svcStopResourceLoader();
    gdmSetLevelListFiller(nullptr);
  }
};

TEST_F(LevelListLookups, AnUnloadedListAnswersTheDefaults) {
  // A.wld is in the filler's table, but nothing has loaded it yet.
  EXPECT_STREQ(lvlGetLevelName("Content/Levels/A.wld"), "");
  EXPECT_STREQ(lvlGetLevelTime("Content/Levels/A.wld"), "00:00:00");
  EXPECT_STREQ(lvlGetEstimatedTime("Content/Levels/A.wld"), "00:00:00");
  EXPECT_EQ(lvlGetTimeBonusMultiplier("Content/Levels/A.wld"), 1);
}

TEST_F(LevelListLookups, ListedWorldsAnswerTheirRecordInTheirOwnLetterCase) {
  StartLevelListLoading();
  // The bonus is kept within 1 to 10: Big's "25" becomes 10 and Small's "0" becomes 1, as does the
  // text "many". A path in other letter case is not found and gets the defaults.
  const struct {
    const char *strWorld;
    const char *strName;
    const char *strTime;
    INDEX iBonus;
  } acases[] = {
    {"Content/Levels/A.wld", "Alpha", "00:45:00", 3},
    {"content/levels/a.wld", "", "00:00:00", 1},
    {"Content/Levels/Big.wld", "Big", "01:00:00", 10},
    {"Content/Levels/Small.wld", "Small", "00:01:00", 1},
    {"Content/Levels/Text.wld", "Text", "00:02:00", 1},
    {"Content/Levels/Plain.wld", "", "00:00:00", 1},
    {"Content/Levels/Missing.wld", "", "00:00:00", 1},
  };
  for (const auto &c : acases) {
    EXPECT_STREQ(lvlGetLevelName(c.strWorld), c.strName) << c.strWorld;
    EXPECT_STREQ(lvlGetLevelTime(c.strWorld), c.strTime) << c.strWorld;
    EXPECT_STREQ(lvlGetEstimatedTime(c.strWorld), c.strTime) << c.strWorld;
    EXPECT_EQ(lvlGetTimeBonusMultiplier(c.strWorld), c.iBonus) << c.strWorld;
  }
}

TEST_F(LevelListLookups, TheDefaultLevelIsTheFirstNeitherCustomNorLocked) {
  // Before the list is loaded there is no default level, and the answer is an empty string.
  EXPECT_STREQ(prjGetDefaultLevel(), "");
  StartLevelListLoading();
  EXPECT_STREQ(prjGetDefaultLevel(), "Content/Levels/Small.wld");
}

}  // namespace
