// A choice box from any bytes, as the fuzz entry runs it: its seeds, and
// runs of random bytes after which the box answered at most once, with one
// of its identifiers, and left the stack as it was.
#include "Game/Menus/Screens/Fuzz/ChoiceBoxFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>
#include <random>

namespace {

class ChoiceBoxBytes : public GameTypesFixture {};

TEST_F(ChoiceBoxBytes, TheSeedsBuildTheBoxAndAnswerAsTheirNamesSay) {
  const struct {
    const char *c_strName;
    BOOL c_bAnswered;
    const char *c_strAnswer;
  } acCases[] = {
    {"down-then-ok", TRUE, "Green"},
    {"back-presses-cancel", TRUE, "Blue"},
    {"back-without-cancel", FALSE, ""},
    {"separators-and-broken-utf8", TRUE, ""},
  };
  const std::vector<std::pair<std::string, std::string>> aSeeds = cbfSeeds();
  ASSERT_EQ(aSeeds.size(), sizeof(acCases) / sizeof(acCases[0]));
  for (size_t i = 0; i < aSeeds.size(); i++) {
    SCOPED_TRACE(aSeeds[i].first);
    EXPECT_EQ(aSeeds[i].first, acCases[i].c_strName);
    const std::string &str = aSeeds[i].second;
    const SChoiceBoxFuzzRun cbf = cbfFuzzChoiceBox((const uint8_t *)str.data(), str.size());
    EXPECT_TRUE(cbf.cbf_bBuilt);
    EXPECT_EQ(cbf.cbf_bAnswered, acCases[i].c_bAnswered);
    EXPECT_EQ(cbf.cbf_bClosed, acCases[i].c_bAnswered);
    EXPECT_EQ(cbf.cbf_strAnswer, acCases[i].c_strAnswer);
  }
  EXPECT_EQ(menGetScreenStack().Count(), 0);
}

TEST_F(ChoiceBoxBytes, RandomBytesNeverAnswerButByClosingNorLeaveAScreen) {
  std::mt19937 rng(11633);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::vector<uint8_t> aub(rng() % 200);
    for (uint8_t &ub : aub) ub = (uint8_t)rng();
    // Mostly sizes and scales a screen has, the rest any bits at all.
    if (iRun % 2 == 0 && aub.size() >= 8) {
      aub[1] = (uint8_t)(rng() % 8), aub[3] = (uint8_t)(rng() % 8);
      const FLOAT fScale = (FLOAT)(rng() % 300) / 100.0f;
      memcpy(&aub[4], &fScale, sizeof(FLOAT));
    }
    const SChoiceBoxFuzzRun cbf = cbfFuzzChoiceBox(aub.data(), aub.size());
    EXPECT_TRUE(cbf.cbf_bBuilt);
    EXPECT_EQ(cbf.cbf_bAnswered, cbf.cbf_bClosed) << iRun;
    ASSERT_EQ(menGetScreenStack().Count(), 0) << iRun;
  }
}

}  // namespace
