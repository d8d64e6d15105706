// A spawner's properties from outside bytes, with a launcher and a
// formation: well-formed, cut short or holding values it cannot use, every
// spawning type runs its 10 s and what it spawned goes with it.
#include "Game/LevelLogic/Fuzz/SpawnerFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

namespace {

class DeliveryBytes : public PuppetFuzzBytesFixture {
protected:
  BOOL db_bFilledTable = FALSE;
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    if (!mthIsRandomVectorTableFilled()) {
      mthInitRandomVectorTable();
      db_bFilledTable = TRUE;
    }
  }
  void TearDown(void) override {
    if (db_bFilledTable) mthClearRandomVectorTable();
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

BOOL DbRun(const std::string &str) { return spnFuzzSpawner(reinterpret_cast<const uint8_t *>(str.data()), str.size()); }

}  // namespace

TEST_F(DeliveryBytes, EverySpawningTypeRunsWithAnyLauncherAndFormationValues) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  for (BOOL bMarkers : {FALSE, TRUE}) {
    const std::string strSeed = spnFuzzSpawnerSeed(bMarkers);
    ASSERT_FALSE(strSeed.empty());
    EXPECT_TRUE(DbRun(strSeed)) << bMarkers;
    EXPECT_FALSE(DbRun(strSeed.substr(0, strSeed.size() / 2)));
    // Pitches, speeds, launch power, delays and line length not finite.
    std::string str = tstWithWords(strSeed, 45.0f, fNaN);
    str = tstWithWords(tstWithWords(tstWithWords(str, 30.0f, fNaN), 0.5f, fNaN), 6.0f, fNaN);
    EXPECT_TRUE(DbRun(str)) << bMarkers;
    // Counts and weights that do not fit (where the words still read).
    DbRun(tstWithWords(tstWithWords(strSeed, (SLONG)2, (SLONG)-7), (SLONG)5, (SLONG)300));
    for (size_t i = 0; i < strSeed.size(); i += 7) {
      std::string strDamaged = strSeed;
      strDamaged[i] = (char)(strDamaged[i] ^ 0xA5);
      DbRun(strDamaged);
    }
  }
}
