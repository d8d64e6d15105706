// The statistics-file fuzz entry's body on whole files and on cut and
// changed copies of them: whole files read, nothing is read past the bytes,
// and the folder keeps either the bytes or a sound empty file.

#include "Platform/Fuzz/StatsFileFuzzing.h"
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace {

TEST(StoreStatsFileFuzzBody, WholeFilesReadAndCutOrChangedOnesAreReplaced) {
  SStoreStatsData ssd;
  for (INDEX i = 0; i < 3; i++) {
    SStoreAchievementRecord sar;
    sar.sar_strName = "Achievement" + std::to_string(i);
    sar.sar_bAchieved = i % 2;
    ssd.ssd_asarAchievements.push_back(sar);
  }
  SStoreBoardRecord sbd;
  sbd.sbd_strName = "SpAll";
  sbd.sbd_iSort = STO_SORT_ASCENDING;
  sbd.sbd_iDisplay = STO_DISPLAY_TIME_SECONDS;
  for (INDEX i = 0; i < 4; i++) {
    SStoreBoardRow sbr;
    sbr.sbr_uqUser = 100 + (UQUAD)i;
    sbr.sbr_slScore = 10 * i;
    sbr.sbr_aslDetails.assign((size_t)i, -i);
    sbd.sbd_asbrRows.push_back(sbr);
  }
  ssd.ssd_asbdBoards.push_back(sbd);
  const std::string str = stoWriteStatsData(ssd);
  EXPECT_TRUE(stofuzzStatsFile((const uint8_t *)str.data(), str.size()));
  for (size_t ct = 0; ct < str.size(); ct++) {
    // A cut copy in a buffer of its own size.
    const std::vector<uint8_t> aubCut(str.begin(), str.begin() + (std::ptrdiff_t)ct);
    EXPECT_FALSE(stofuzzStatsFile(aubCut.data(), aubCut.size())) << ct;
  }
  std::mt19937 rng(123);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::vector<uint8_t> aub(str.begin(), str.end());
    const INDEX ctChanges = 1 + (INDEX)(rng() % 3);
    for (INDEX i = 0; i < ctChanges; i++) aub[rng() % (aub.size() - 4)] = (uint8_t)rng();
    // Half of the copies carry a checksum that fits, so that the field
    // checks behind it are reached.
    if (iRun % 2 == 0) {
      const uLong ul = crc32(0L, aub.data(), (uInt)(aub.size() - 4));
      for (size_t i = 0; i < 4; i++) aub[aub.size() - 4 + i] = (uint8_t)(ul >> (8 * i));
    }
    stofuzzStatsFile(aub.data(), aub.size());
  }
}

}  // namespace
