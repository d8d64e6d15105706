// Watch-players entities and killers from outside bytes: the fuzz entry's
// seeds, cut short, damaged and with every run option, run their 10 s and
// leave nothing behind.
#include "Game/LevelLogic/Fuzz/WatchKillerFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>

namespace {

class WatchKillerBytes : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL WkbRun(const std::string &str) {
  return wkfFuzzWatchKiller(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

INDEX WkbEntitiesLeft(void) {
  INDEX ct = 0;
  CDynamicContainer<CEntity> &cen = wldGetCurrentWorld()->wo_cenEntities;
  for (INDEX i = 0; i < cen.Count(); i++) {
    if (dynamic_cast<CVQ1WatchPlayersEntity *>(cen[i]) != nullptr || dynamic_cast<CKillerEntity *>(cen[i]) != nullptr) {
      ct++;
    }
  }
  return ct;
}

}  // namespace

TEST_F(WatchKillerBytes, TheSeedsRunTheirTenSecondsWhateverTheValues) {
  for (BOOL bKiller : {FALSE, TRUE}) {
    SCOPED_TRACE(bKiller ? "killer" : "watcher");
    const std::string strSeed = wkfFuzzWatchKillerSeed(bKiller);
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(WkbRun(strSeed));
    EXPECT_FALSE(WkbRun(strSeed.substr(0, strSeed.size() / 2)));
    EXPECT_FALSE(WkbRun(std::string()));
    for (size_t i = 1; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
      WkbRun(strDamaged);
    }
    // The other runs of the same bytes, the kill mode among them.
    const UBYTE ubKind = bKiller ? WKF_FUZZ_KILLER : 0;
    for (UBYTE ub : {(UBYTE)0, WKF_FUZZ_ON_OWNER, WKF_FUZZ_OWNER_GOES, WKF_FUZZ_FLIP_KILL,
                     (UBYTE)(WKF_FUZZ_ON_OWNER | WKF_FUZZ_OWNER_GOES | WKF_FUZZ_FLIP_KILL)}) {
      EXPECT_TRUE(WkbRun(std::string(1, (char)(ub | ubKind)) + strSeed.substr(1)));
    }
  }
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  EXPECT_EQ(WkbEntitiesLeft(), 0);
}
