// The fuzz entry of launch tables, run on a few inputs: its seeds, damaged
// copies, and bytes of no sensible speed or gravity.
#include "Game/AI/Fuzz/LaunchTableFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Tests/FuzzFinding.h"
#include <limits>
#include <string>
#include <vector>

namespace {

class LaunchTableFuzz : public GameTypesFixture {
protected:
  static std::vector<std::string> Inputs(void) {
    std::vector<std::string> astr;
    for (const std::string &strSeed : {aiFuzzLaunchSeed(30.0f, 30.0f), aiFuzzLaunchSeed(12.0f, 5.0f)}) {
      astr.push_back(strSeed);
      for (size_t ct : {strSeed.size() / 2, (size_t)9, (size_t)5, (size_t)0}) astr.push_back(strSeed.substr(0, ct));
      for (size_t iStep : {(size_t)7, (size_t)3}) {
        std::string strFlipped = strSeed;
        for (size_t i = 8; i < strFlipped.size(); i += iStep) strFlipped[i] = (char)(strFlipped[i] ^ 0x5A);
        astr.push_back(strFlipped);
      }
    }
    // No number, a huge speed, no gravity.
    astr.push_back(aiFuzzLaunchSeed(std::numeric_limits<FLOAT>::quiet_NaN(), 30.0f));
    astr.push_back(aiFuzzLaunchSeed(1e9f, 30.0f));
    astr.push_back(aiFuzzLaunchSeed(30.0f, 0.0f));
    astr.push_back(std::string(64, '\x7F'));
    return astr;
  }
};

}  // namespace

TEST_F(LaunchTableFuzz, TablesLookupsAndPathsOfSeedsAndDamagedBytesAnswerSafely) {
  for (const std::string &str : Inputs()) {
    EXPECT_TRUE(aiFuzzLaunchTable(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
}

TEST_F(LaunchTableFuzz, AHeightFarBelowATableOfNoSpeedAndGravityFindsNoLaunch) {
  // Found: 1e-19 m/s under 2e-41 m/s^2, a height of -1.6e23 m. The first
  // segment carried that far gives a pitch of -1e21 rad and no time.
  const std::string strFound =
    testReadFuzzFinding("Game", "LaunchTableFuzz", "extrapolated-below-a-table-near-no-gravity");
  ASSERT_FALSE(strFound.empty());
  EXPECT_TRUE(aiFuzzLaunchTable(reinterpret_cast<const uint8_t *>(strFound.data()), strFound.size()));
  // A table of the game's own speed: far below every flight there is none;
  // a little below the lowest the first segment still answers.
  CGlobalGameJorrParams ggp;
  ggp.ggp_fDefaultGravity = 30.0f;
  CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&ggp);
  CLaunchTable lt;
  ASSERT_TRUE(lt.Build(30.0f));
  prjSetGlobalGameJorrParams(pggpSaved);
  FLOAT fPitch = 1.0f, fTime = 1.0f;
  EXPECT_FALSE(lt.Lookup(6, 10.0f, -1e9f, fPitch, fTime));
  EXPECT_EQ(fPitch, 0.0f);
  EXPECT_EQ(fTime, 0.0f);
  EXPECT_TRUE(lt.Lookup(6, 10.0f, -21.0f, fPitch, fTime));
  EXPECT_LT(fPitch, 0.0f);
  EXPECT_GE(fPitch, -1.5707964f);
}
