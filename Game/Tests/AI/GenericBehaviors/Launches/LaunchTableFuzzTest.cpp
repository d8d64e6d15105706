// The fuzz entry of launch tables, run on a few inputs: its seeds, damaged
// copies, and bytes of no sensible speed or gravity.
#include "Game/AI/Fuzz/LaunchTableFuzzing.h"
#include "Game/Tests/Support/GameTypesFixture.h"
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
