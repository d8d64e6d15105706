#pragma once
// The store's statistics file from any bytes: through the reader, and as the
// file a service folder holds when the statistics are first needed. Whatever
// the bytes, nothing is read past them, data that reads keeps every bound of
// the format and writes back to bytes that read to the same data, and the
// folder then holds either the very bytes (when they read) or a sound,
// empty file in their place.

#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreStatsFile.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

inline void stofuzzCheckBounds(const SStoreStatsData &ssd) {
  FUZZ_CHECK(ssd.ssd_asarAchievements.size() <= STO_MAX_ACHIEVEMENTS);
  for (const SStoreAchievementRecord &sar : ssd.ssd_asarAchievements) {
    FUZZ_CHECK(!sar.sar_strName.empty() && sar.sar_strName.size() <= STO_STAT_NAME_MAX);
  }
  FUZZ_CHECK(ssd.ssd_asbdBoards.size() <= STO_MAX_LEADERBOARDS);
  for (const SStoreBoardRecord &sbd : ssd.ssd_asbdBoards) {
    FUZZ_CHECK(!sbd.sbd_strName.empty() && sbd.sbd_strName.size() <= STO_STAT_NAME_MAX);
    FUZZ_CHECK(sbd.sbd_iSort == STO_SORT_ASCENDING || sbd.sbd_iSort == STO_SORT_DESCENDING);
    FUZZ_CHECK(sbd.sbd_asbrRows.size() <= STO_MAX_LEADERBOARD_ROWS);
    for (const SStoreBoardRow &sbr : sbd.sbd_asbrRows) FUZZ_CHECK(sbr.sbr_aslDetails.size() <= STO_MAX_DETAILS);
  }
}

// Whether the bytes read as a statistics file.
inline BOOL stofuzzStatsFile(const uint8_t *pubData, size_t ctSize) {
  SStoreStatsData ssd;
  std::string strReason;
  const BOOL bRead = stoReadStatsData(pubData, ctSize, ssd, strReason);
  if (bRead) {
    stofuzzCheckBounds(ssd);
    const std::string strAgain = stoWriteStatsData(ssd);
    SStoreStatsData ssdAgain;
    FUZZ_CHECK(stoReadStatsData(strAgain.data(), strAgain.size(), ssdAgain, strReason));
    FUZZ_CHECK(stoWriteStatsData(ssdAgain) == strAgain);
  } else {
    FUZZ_CHECK(!strReason.empty());
    FUZZ_CHECK(ssd.ssd_asarAchievements.empty() && ssd.ssd_asbdBoards.empty());
  }

  // As a service folder's file.
  const std::string strFolder = fuzzScratchFolder() + "/Store";
  std::error_code ec;
  std::filesystem::remove_all(strFolder, ec);
  std::filesystem::create_directories(strFolder, ec);
  const std::string strPath = strFolder + "/" + STO_STATS_FILE_NAME;
  {
    FILE *pf = fopen(strPath.c_str(), "wb");
    FUZZ_CHECK(pf != nullptr);
    FUZZ_CHECK(ctSize == 0 || fwrite(pubData, 1, ctSize, pf) == ctSize);
    fclose(pf);
  }
  CStoreStatsFile ssf;
  FUZZ_CHECK(ssf.Load(strFolder));
  FUZZ_CHECK(stoWriteStatsData(ssf.Data()) == stoWriteStatsData(ssd));
  std::string strOnDisk;
  BOOL bMissing;
  FUZZ_CHECK(stoDataReadFile(strPath, STO_STATS_FILE_MAX, strOnDisk, bMissing, strReason));
  if (bRead) {
    FUZZ_CHECK(strOnDisk == std::string((const char *)pubData, ctSize));
  } else {
    FUZZ_CHECK(strOnDisk == stoWriteStatsData(SStoreStatsData()));
  }
  return bRead;
}
