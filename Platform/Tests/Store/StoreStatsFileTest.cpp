// The statistics file: its bytes, its checks and its replacement when damaged.

#include "Platform/Store/StoreStatsFile.h"
#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Tests/Store/StoreDataTestSupport.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// One achievement "Ach" and one board "Brd" with one row of one detail: the
// fields sit at known places (see the offsets in the table below).
SStoreStatsData StatsFileSample(void) {
  SStoreStatsData ssd;
  SStoreAchievementRecord sar;
  sar.sar_strName = "Ach";
  sar.sar_bAchieved = TRUE;
  sar.sar_uqUnlockTime = 0x0102030405060708ULL;
  ssd.ssd_asarAchievements.push_back(sar);
  SStoreBoardRecord sbd;
  sbd.sbd_strName = "Brd";
  sbd.sbd_iSort = STO_SORT_DESCENDING;
  sbd.sbd_iDisplay = STO_DISPLAY_NUMERIC;
  SStoreBoardRow sbr;
  sbr.sbr_uqUser = 0x0110000100000005ULL;
  sbr.sbr_slScore = -10;
  sbr.sbr_uqTime = 1;
  sbr.sbr_aslDetails = {7};
  sbd.sbd_asbrRows.push_back(sbr);
  ssd.ssd_asbdBoards.push_back(sbd);
  return ssd;
}

// Puts a correct checksum behind the bytes before it (computed by zlib, not
// by the code under test).
void StatsFileFixCRC(std::string &str) {
  const uLong ul = crc32(0L, (const Bytef *)str.data(), (uInt)(str.size() - 4));
  for (INDEX i = 0; i < 4; i++) str[str.size() - 4 + (size_t)i] = (char)(UBYTE)(ul >> (8 * i));
}

std::string StatsFileReadAll(const std::string &strPath) {
  std::ifstream ifs(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ifs), std::istreambuf_iterator<char>());
}

TEST(StoreStatsFile, BytesAreLittleEndianFieldByFieldWithATrailingCRC) {
  const std::string str = stoWriteStatsData(StatsFileSample());
  const std::string strExpected = std::string("VSTS\x01\0\0\0", 8) + std::string("\x01\0\0\0", 4) +
                                  std::string("\x03\0Ach\x01", 6) + std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8) +
                                  std::string("\x01\0\0\0", 4) + std::string("\x03\0Brd\x02\x01", 7) +
                                  std::string("\x01\0\0\0", 4) + std::string("\x05\0\0\0\x01\0\x10\x01", 8) +
                                  std::string("\xF6\xFF\xFF\xFF", 4) + std::string("\x01\0\0\0\0\0\0\0", 8) +
                                  std::string("\x01\x07\0\0\0", 5) + std::string(4, '\0');
  std::string strFixed = strExpected;
  StatsFileFixCRC(strFixed);
  EXPECT_EQ(str, strFixed);

  SStoreStatsData ssd;
  std::string strReason;
  ASSERT_TRUE(stoReadStatsData(str.data(), str.size(), ssd, strReason)) << strReason;
  EXPECT_EQ(stoWriteStatsData(ssd), str);
}

TEST(StoreStatsFile, EveryDamageIsRefusedWholeWithItsReason) {
  const std::string strGood = stoWriteStatsData(StatsFileSample());
  ASSERT_EQ(strGood.size(), 70u);
  struct SCase {
    const char *strWhat;
    size_t iOffset;        // the byte changed (or where the bytes end)
    int iValue;            // the new byte; -1: cut the bytes at iOffset; -2: append a byte
    bool bFixCRC;
    const char *strReason;
  } aCases[] = {
    {"a flipped bit", 20, 0x09, false, "checksum mismatch"},
    {"a lost last byte", 69, -1, false, "checksum mismatch"},
    {"only three bytes", 3, -1, false, "bad size"},
    {"no bytes", 0, -1, false, "bad size"},
    {"a byte after the data", 0, -2, true, "bytes after the data"},
    {"another magic", 0, 'W', true, "not a statistics file"},
    {"a later version", 4, 2, true, "unknown version"},
    {"more achievements than bytes", 8, 9, true, "bad achievement count"},
    {"an empty name", 12, 0, true, "bad achievement"},
    {"a name longer than the bound", 13, 1, true, "bad achievement"},
    {"a control character in a name", 15, 0x0A, true, "bad achievement"},
    {"an achieved flag of 2", 17, 2, true, "bad achievement"},
    {"more boards than bytes", 27, 1, true, "bad leaderboard count"},
    {"an unknown sort", 35, 3, true, "bad leaderboard sort"},
    {"an unknown display", 36, 0, true, "bad leaderboard display"},
    {"more rows than bytes", 37, 2, true, "bad row count"},
    {"65 details", 61, 65, true, "bad row"},
    {"two details in the bytes of one", 61, 2, true, "bad row"},
  };
  for (const SCase &c : aCases) {
    std::string str = strGood;
    if (c.iValue == -1) {
      str.resize(c.iOffset);
    } else if (c.iValue == -2) {
      str.insert(str.size() - 4, 1, '\0');
    } else {
      str[c.iOffset] = (char)c.iValue;
    }
    if (c.bFixCRC) StatsFileFixCRC(str);
    SStoreStatsData ssd;
    std::string strReason;
    EXPECT_FALSE(stoReadStatsData(str.data(), str.size(), ssd, strReason)) << c.strWhat;
    EXPECT_EQ(strReason, c.strReason) << c.strWhat;
    EXPECT_TRUE(ssd.ssd_asarAchievements.empty() && ssd.ssd_asbdBoards.empty()) << c.strWhat;
  }
}

TEST(StoreStatsFile, RepeatedNamesAndUsersAreRefused) {
  SStoreStatsData ssdAch = StatsFileSample();
  ssdAch.ssd_asarAchievements.push_back(ssdAch.ssd_asarAchievements[0]);
  SStoreStatsData ssdBoard = StatsFileSample();
  ssdBoard.ssd_asbdBoards.push_back(ssdBoard.ssd_asbdBoards[0]);
  SStoreStatsData ssdRow = StatsFileSample();
  ssdRow.ssd_asbdBoards[0].sbd_asbrRows.push_back(ssdRow.ssd_asbdBoards[0].sbd_asbrRows[0]);
  ssdRow.ssd_asbdBoards[0].sbd_asbrRows[1].sbr_slScore = 99;
  const std::pair<const SStoreStatsData *, const char *> aCases[] = {
    {&ssdAch, "repeated achievement"}, {&ssdBoard, "repeated leaderboard"}, {&ssdRow, "repeated row"}};
  for (const auto &[pssd, strExpected] : aCases) {
    const std::string str = stoWriteStatsData(*pssd);
    SStoreStatsData ssd;
    std::string strReason;
    EXPECT_FALSE(stoReadStatsData(str.data(), str.size(), ssd, strReason)) << strExpected;
    EXPECT_EQ(strReason, strExpected);
  }
}

TEST(StoreStatsFile, RowsReadBackInRankOrder) {
  // (score, time, user) in file order; the users in the order expected.
  struct SCase {
    INDEX iSort;
    std::vector<std::tuple<SLONG, UQUAD, UQUAD>> aRows;
    std::vector<UQUAD> auqExpected;
  } aCases[] = {
    {STO_SORT_DESCENDING, {{5, 1, 1}, {9, 1, 2}, {-3, 1, 3}}, {2, 1, 3}},
    {STO_SORT_ASCENDING, {{5, 1, 1}, {9, 1, 2}, {-3, 1, 3}}, {3, 1, 2}},
    // Ties: the earlier time first, then the smaller user.
    {STO_SORT_DESCENDING, {{7, 20, 1}, {7, 10, 2}, {7, 10, 3}, {8, 30, 4}}, {4, 2, 3, 1}},
  };
  for (const SCase &c : aCases) {
    SStoreStatsData ssd;
    ssd.ssd_asbdBoards.resize(1);
    SStoreBoardRecord &sbd = ssd.ssd_asbdBoards[0];
    sbd.sbd_strName = "Board";
    sbd.sbd_iSort = c.iSort;
    sbd.sbd_iDisplay = STO_DISPLAY_NUMERIC;
    for (const auto &[slScore, uqTime, uqUser] : c.aRows) {
      SStoreBoardRow sbr;
      sbr.sbr_slScore = slScore;
      sbr.sbr_uqTime = uqTime;
      sbr.sbr_uqUser = uqUser;
      sbd.sbd_asbrRows.push_back(sbr);
    }
    const std::string str = stoWriteStatsData(ssd);
    SStoreStatsData ssdRead;
    std::string strReason;
    ASSERT_TRUE(stoReadStatsData(str.data(), str.size(), ssdRead, strReason)) << strReason;
    std::vector<UQUAD> auq;
    for (const SStoreBoardRow &sbr : ssdRead.ssd_asbdBoards[0].sbd_asbrRows) auq.push_back(sbr.sbr_uqUser);
    EXPECT_EQ(auq, c.auqExpected);
  }
}

TEST(StoreStatsFile, LoadStartsEmptyKeepsGoodFilesAndReplacesDamagedOnes) {
  CDataStoreLog dsl;
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  const std::string strPath = tf.File(STO_STATS_FILE_NAME);

  // Missing: empty data, no line, no file made before a save.
  {
    CStoreStatsFile ssf;
    ASSERT_TRUE(ssf.Load(tf.tf_strPath));
    EXPECT_TRUE(ssf.Data().ssd_asarAchievements.empty());
    EXPECT_FALSE(std::filesystem::exists(strPath));
    ssf.Data() = StatsFileSample();
    ASSERT_TRUE(ssf.Save());
  }
  EXPECT_EQ(StatsFileReadAll(strPath), stoWriteStatsData(StatsFileSample()));
  // Good: read as written.
  {
    CStoreStatsFile ssf;
    ASSERT_TRUE(ssf.Load(tf.tf_strPath));
    EXPECT_EQ(stoWriteStatsData(ssf.Data()), stoWriteStatsData(StatsFileSample()));
  }
  EXPECT_EQ(dsl.All().size(), 0u);
  // Damaged: one error line, and a fresh file in its place.
  {
    std::string str = StatsFileReadAll(strPath);
    str[40] ^= 0x10;
    std::ofstream(strPath, std::ios::binary | std::ios::trunc) << str;
  }
  {
    CStoreStatsFile ssf;
    ASSERT_TRUE(ssf.Load(tf.tf_strPath));
    EXPECT_TRUE(ssf.Data().ssd_asarAchievements.empty());
    EXPECT_TRUE(ssf.Data().ssd_asbdBoards.empty());
  }
  ASSERT_EQ(dsl.All().size(), 1u);
  EXPECT_EQ(dsl.All()[0].first, STO_LOG_ERROR);
  EXPECT_NE(dsl.All()[0].second.find("damaged (checksum mismatch)"), std::string::npos) << dsl.All()[0].second;
  EXPECT_EQ(StatsFileReadAll(strPath), stoWriteStatsData(SStoreStatsData()));
  // No temporary file stays behind.
  INDEX ctFiles = 0;
  for (const auto &de : std::filesystem::directory_iterator(tf.tf_strPath)) ctFiles += de.is_regular_file() ? 1 : 0;
  EXPECT_EQ(ctFiles, 1);
}

TEST(StoreStatsFile, AFailedAtomicWriteLeavesNothingBehind) {
  CTempFolder tf;
  ASSERT_TRUE(tf.IsValid());
  std::string strReason;
  // The folder the file would go to does not exist.
  EXPECT_FALSE(stoDataWriteFileAtomically(tf.File("Missing/File.bin"), "abc", 3, strReason));
  EXPECT_FALSE(strReason.empty());
  // A folder stands where the file would go: the rename fails, the folder
  // stays, and the temporary file is gone.
  std::filesystem::create_directory(tf.File("Taken"));
  std::filesystem::create_directory(tf.File("Taken/Inside"));
  EXPECT_FALSE(stoDataWriteFileAtomically(tf.File("Taken"), "abc", 3, strReason));
  EXPECT_TRUE(std::filesystem::is_directory(tf.File("Taken")));
  INDEX ctEntries = 0;
  for (const auto &de : std::filesystem::directory_iterator(tf.tf_strPath)) {
    (void)de;
    ctEntries++;
  }
  EXPECT_EQ(ctEntries, 1);
}

}  // namespace
