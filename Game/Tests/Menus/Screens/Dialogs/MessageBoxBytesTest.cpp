// A message box from any bytes, as the fuzz entry runs it: its seeds, and
// runs of random bytes after which the box answered at most once with a
// button it had and left the stack as it was.
#include "Game/Menus/Screens/Fuzz/MessageBoxSeeds.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <random>

namespace {

class MessageBoxBytes : public GameTypesFixture {};

TEST_F(MessageBoxBytes, TheSeedsBuildTheBoxAndAnswerAsTheirNamesSay) {
  const struct {
    const char *c_strName;
    INDEX c_ctAnswers, c_iPosition;
  } acCases[] = {
    {"type1-back", 1, 0}, {"type1-ok-then-left", 1, 0}, {"type2-back", 1, 3},
    {"type2-ok-then-left", 1, 0}, {"type3-back", 1, 3}, {"type3-ok-then-left", 1, 0},
    {"countdown-runs-out", 1, 3},  {"separators-and-broken-utf8", 1, 0},
    {"wrong-kinds-no-buttons", 0, -1},
  };
  const std::vector<std::pair<std::string, std::string>> aSeeds = mbfSeeds();
  ASSERT_EQ(aSeeds.size(), sizeof(acCases) / sizeof(acCases[0]));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    SCOPED_TRACE(aSeeds[i].first);
    EXPECT_EQ(aSeeds[i].first, acCases[i].c_strName);
    const std::string &str = aSeeds[i].second;
    const SMessageBoxFuzzRun mbf = mbfFuzzMessageBox((const uint8_t *)str.data(), str.size());
    EXPECT_TRUE(mbf.mbf_bBuilt);
    EXPECT_EQ(mbf.mbf_ctAnswers, acCases[i].c_ctAnswers);
    EXPECT_EQ(mbf.mbf_iPosition, acCases[i].c_iPosition);
    EXPECT_EQ(mbf.mbf_bClosed, acCases[i].c_ctAnswers > 0);
  }
  EXPECT_EQ(menGetScreenStack().Count(), 0);
}

TEST_F(MessageBoxBytes, RandomBytesNeverAnswerTwiceNorLeaveAScreen) {
  std::mt19937 rng(11532);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::vector<uint8_t> aub(rng() % 160);
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    // Mostly sizes and scales a screen has, the rest any bits at all.
    if (iRun % 2 == 0 && aub.size() >= 12) {
      aub[1] = (uint8_t)(rng() % 8), aub[3] = (uint8_t)(rng() % 8);
      const FLOAT fScale = (FLOAT)(rng() % 300) / 100.0f;
      memcpy(&aub[4], &fScale, sizeof(FLOAT));
    }
    const SMessageBoxFuzzRun mbf = mbfFuzzMessageBox(aub.data(), aub.size());
    EXPECT_TRUE(mbf.mbf_bBuilt);
    EXPECT_LE(mbf.mbf_ctAnswers, 1);
    ASSERT_EQ(menGetScreenStack().Count(), 0) << iRun;
  }
}

}  // namespace
