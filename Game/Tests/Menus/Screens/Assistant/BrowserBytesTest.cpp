// The assistant browser over a holder from any bytes, as the fuzz entry runs
// it: its seeds, and runs of random bytes that leave nothing behind.
#include "Game/Menus/Screens/Fuzz/AssistantBrowserSeeds.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// The holder's message files are content of the fuzz folder, signed by a
// catalog of their own, as the holder's own tests have them.
class BrowserBytes : public GameTypesFixture {
protected:
  CCoreFileTypesScope bb_cfts;
  CNmhContentCatalog bb_ncc;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    nmhFuzzCatalog() = &bb_ncc;
  }
  void TearDown(void) override {
    nmhFuzzForget(FALSE);
    nmhFuzzCatalog() = nullptr;
    GameTypesFixture::TearDown();
  }
};

TEST_F(BrowserBytes, TheSeedsBuildTheBrowserAndRunAsTheirNamesSay) {
  const struct {
    const char *c_strName;
    INDEX c_ctThemes, c_ctMessages;
    BOOL c_bClosed;
  } acCases[] = {
    {"read-on-and-leave", 7, 4, TRUE},
    {"end-of-game-unlocked", 7, 4, TRUE},
    {"no-holder", 7, 0, TRUE},
    {"end-of-game-held", 7, 0, FALSE},
  };
  const std::vector<std::pair<std::string, std::string>> aSeeds = obfSeeds(FALSE);
  ASSERT_EQ(aSeeds.size(), sizeof(acCases) / sizeof(acCases[0]));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    SCOPED_TRACE(aSeeds[i].first);
    EXPECT_EQ(aSeeds[i].first, acCases[i].c_strName);
    const std::string &str = aSeeds[i].second;
    const SOrvantaBrowserFuzzRun obf = obfFuzzBrowser((const uint8_t *)str.data(), str.size(), FALSE);
    EXPECT_TRUE(obf.obf_bBuilt);
    EXPECT_EQ(obf.obf_ctThemes, acCases[i].c_ctThemes);
    EXPECT_EQ(obf.obf_ctMessages, acCases[i].c_ctMessages);
    EXPECT_EQ(obf.obf_bClosed, acCases[i].c_bClosed);
  }
  EXPECT_EQ(menGetScreenStack().Count(), 0);
}

TEST_F(BrowserBytes, RandomBytesLeaveNoScreenAndNoGame) {
  std::mt19937 rng(17175);
  const std::string strSeed = obfSeeds(FALSE)[0].second;
  for (INDEX iRun = 0; iRun < 60; iRun++) {
    // Half the runs any bytes, half a seed with some of its bytes changed.
    std::vector<uint8_t> aub(rng() % 400);
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    if (iRun % 2 == 1) {
      aub.assign(strSeed.begin(), strSeed.end());
      for (INDEX i = 0; i < 4; i++) aub[rng() % aub.size()] = (uint8_t)rng();
    }
    const SOrvantaBrowserFuzzRun obf = obfFuzzBrowser(aub.data(), aub.size(), FALSE);
    EXPECT_TRUE(obf.obf_bBuilt);
    ASSERT_EQ(menGetScreenStack().Count(), 0) << iRun;
    ASSERT_EQ(prjGetProjectInstance(), nullptr) << iRun;
  }
}

}  // namespace
