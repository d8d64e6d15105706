// Any bytes as the store's statistics file of a user.

#include "Platform/Fuzz/StatsFileFuzzing.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

// With a seed folder set, it writes the seeds and leaves through exit, so no input is run in that
// process; without one it returns 0 and the fuzzer goes on to its inputs.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  SStoreStatsData ssd;
  SStoreAchievementRecord sar;
  sar.sar_strName = "CoopBeginner";
  sar.sar_bAchieved = TRUE;
  sar.sar_uqUnlockTime = 1767139200;
  ssd.ssd_asarAchievements.push_back(sar);
  SStoreBoardRecord sbd;
  sbd.sbd_strName = "SpAll";
  sbd.sbd_iSort = STO_SORT_DESCENDING;
  sbd.sbd_iDisplay = STO_DISPLAY_NUMERIC;
  for (INDEX i = 0; i < 3; i++) {
    SStoreBoardRow sbr;
    sbr.sbr_uqUser = 0x0110000100000001ULL + (UQUAD)i;
    // The scores fall as 1000, 900 and 800, in the order of the board's descending sort.
    sbr.sbr_slScore = 1000 - 100 * i;
    sbr.sbr_uqTime = 1767139200;
    sbr.sbr_aslDetails = {-1, 0, -2, 1767139200, 0, 5};
    sbd.sbd_asbrRows.push_back(sbr);
  }
  ssd.ssd_asbdBoards.push_back(sbd);
  fuzzWriteSeed("StatsFileFuzz", "stats", stoWriteStatsData(ssd));
  fuzzWriteSeed("StatsFileFuzz", "empty", stoWriteStatsData(SStoreStatsData()));
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  // The shift binds before the comparison: 1048576 bytes still go in, one more is skipped.
  if (ctSize > 1 << 20) return 0;
  stofuzzStatsFile(pubData, ctSize);
  return 0;
}
