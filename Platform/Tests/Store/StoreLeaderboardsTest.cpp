// The service's leaderboards: boards found and made, uploads with keep-best
// and force-update, and pages of ranks, around the user and of friends.

#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreStatsFile.h"
#include "Platform/Tests/Store/StoreDataTestSupport.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// This file's own rendezvous port, so that its tests never meet another
// file's services when test shards run side by side.
const UWORD _uwBoardsPort = 25857;

// Runs one service on a temporary folder and turns each asynchronous leaderboard call into a plain
// one: the helpers make the call, pump the callbacks until its result comes and hand back what the
// event carried. sl_ss is declared after sl_tf and so is destroyed first, while the folder object
// still lives.
class StoreLeaderboards : public ::testing::Test {
protected:
  CTempFolder sl_tf;
  CStoreService sl_ss;

  // Tests also use this path to start a second service on the same data and to load or replace the
  // statistics file behind the service's back.
  std::string Folder(void) const { return sl_tf.tf_strPath + "/Store"; }
  // A fatal failure here makes the test framework skip the test's body, so the tests may count on
  // a running service.
  void SetUp(void) override { ASSERT_TRUE(dataStartService(sl_ss, Folder(), _uwBoardsPort)); }

  // The board's handle through the call result; 0 when none.
  UQUAD Find(const char *strName, BOOL bCreate, INDEX iSort = STO_SORT_DESCENDING) {
    CStoreLeaderboards &sl = sl_ss.Leaderboards();
    // A result of 0 can mean three things: the call was refused and gave no handle, no event came
    // in time, or the event said that there is no such board. Tests that must tell these apart
    // make the call themselves.
    const UQUAD uqCall = bCreate ? sl.FindOrCreateLeaderboard(strName, iSort, STO_DISPLAY_NUMERIC)
                                 : sl.FindLeaderboard(strName);
    const std::optional<SStoreEvent> ose = dataAwaitCallResult(sl_ss, uqCall);
    if (!ose) return 0;
    EXPECT_EQ(ose->se_sekKind, SEK_LEADERBOARD_FOUND);
    // The found flag and the board's handle must agree, which is why returning the handle alone is
    // enough.
    EXPECT_EQ(ose->se_ubFlag != 0, ose->se_uqID != 0);
    return ose->se_uqID;
  }
  // Uploads and answers whether it succeeded.
  BOOL Upload(UQUAD uqBoard, INDEX iMethod, INDEX iScore, const std::vector<SLONG> &asl = {}) {
    // Without details the count is 0 and the pointer may be null, which the service accepts.
    // Success does not mean that the score was taken: under keep-best a worse score also answers
    // TRUE.
    const UQUAD uqCall = sl_ss.Leaderboards().UploadLeaderboardScore(uqBoard, iMethod, iScore, asl.data(),
                                                                      (INDEX)asl.size());
    const std::optional<SStoreEvent> ose = dataAwaitCallResult(sl_ss, uqCall);
    if (!ose) return FALSE;
    EXPECT_EQ(ose->se_sekKind, SEK_LEADERBOARD_SCORE_UPLOADED);
    EXPECT_EQ(ose->se_uqID, uqBoard);
    return ose->se_ubFlag;
  }
  // Downloads: the entries handle and the entries.
  std::pair<UQUAD, std::vector<SStoreLeaderboardEntry>> Download(UQUAD uqBoard, INDEX iRequest, INDEX iStart,
                                                                 INDEX iEnd) {
    const UQUAD uqCall = sl_ss.Leaderboards().DownloadLeaderboardEntries(uqBoard, iRequest, iStart, iEnd);
    const std::optional<SStoreEvent> ose = dataAwaitCallResult(sl_ss, uqCall);
    std::pair<UQUAD, std::vector<SStoreLeaderboardEntry>> pr;
    if (!ose) return pr;
    EXPECT_EQ(ose->se_uqID, uqBoard);
    // The event carries two handles: se_uqID is the board, se_uqOther the downloaded entries. Only
    // the second one opens the entries below. If no event came, the pair stays at 0 and an empty
    // list.
    pr.first = ose->se_uqOther;
    for (INDEX i = 0; i < ose->se_iCount; i++) {
      SStoreLeaderboardEntry sle;
      EXPECT_TRUE(sl_ss.Leaderboards().GetDownloadedLeaderboardEntry(pr.first, i, sle, nullptr, 0));
      pr.second.push_back(sle);
    }
    return pr;
  }
  // The own score of a board, or none.
  std::optional<INDEX> OwnScore(UQUAD uqBoard) {
    // The friends request ignores the range, so 0 to 0 still yields the user's row wherever it
    // ranks.
    for (const SStoreLeaderboardEntry &sle : Download(uqBoard, STO_REQUEST_FRIENDS, 0, 0).second) {
      if (sle.sle_uqUser == sl_ss.GetUserID()) return sle.sle_iScore;
    }
    return std::nullopt;
  }
};

TEST_F(StoreLeaderboards, BoardsAreMadeOnceAndFoundAfterARestart) {
  const UQUAD uqBoard = Find("SpAll", TRUE);
  ASSERT_NE(uqBoard, 0u);
  EXPECT_EQ(Find("SpAll", TRUE), uqBoard);
  EXPECT_EQ(Find("SpAll", FALSE), uqBoard);
  EXPECT_EQ(sl_ss.Leaderboards().GetLeaderboardName(uqBoard), "SpAll");
  // An unknown board is answered as not found.
  EXPECT_EQ(Find("CoopAll", FALSE), 0u);
  // Not found is an answer, not a refusal: the call still gets a handle, and only its event says
  // that the board is missing.
  EXPECT_NE(sl_ss.Leaderboards().FindLeaderboard("CoopAll"), 0u);
  ASSERT_TRUE(Upload(uqBoard, STO_UPLOAD_KEEP_BEST, 1234, {-1, 0, 0, 5}));

  sl_ss.Stop();
  // A stopped service no longer knows its boards, so a handle that was good a moment ago counts no
  // entries.
  EXPECT_EQ(sl_ss.Leaderboards().GetLeaderboardEntryCount(uqBoard), 0);
  CStoreService ss;
  ASSERT_TRUE(dataStartService(ss, Folder(), _uwBoardsPort));
  // The fixture's helpers are bound to sl_ss, so the calls on this second service are written out.
  const UQUAD uqCall = ss.Leaderboards().FindLeaderboard("SpAll");
  const std::optional<SStoreEvent> ose = dataAwaitCallResult(ss, uqCall);
  ASSERT_TRUE(ose);
  ASSERT_EQ(ose->se_ubFlag, 1);
  EXPECT_EQ(ss.Leaderboards().GetLeaderboardEntryCount(ose->se_uqID), 1);
  const UQUAD uqDownload = ss.Leaderboards().DownloadLeaderboardEntries(ose->se_uqID, STO_REQUEST_GLOBAL, 1, 10);
  const std::optional<SStoreEvent> oseDownload = dataAwaitCallResult(ss, uqDownload);
  ASSERT_TRUE(oseDownload);
  ASSERT_EQ(oseDownload->se_iCount, 1);
  SStoreLeaderboardEntry sle;
  SLONG aslDetails[STO_MAX_DETAILS] = {};
  ASSERT_TRUE(ss.Leaderboards().GetDownloadedLeaderboardEntry(oseDownload->se_uqOther, 0, sle, aslDetails,
                                                              STO_MAX_DETAILS));
  // The identity is kept in the same folder, so the restarted service has the same user and the
  // row is still the user's own.
  EXPECT_EQ(sle.sle_uqUser, ss.GetUserID());
  EXPECT_EQ(sle.sle_iGlobalRank, 1);
  EXPECT_EQ(sle.sle_iScore, 1234);
  ASSERT_EQ(sle.sle_ctDetails, 4);
  EXPECT_EQ(std::vector<SLONG>(aslDetails, aslDetails + 4), (std::vector<SLONG>{-1, 0, 0, 5}));
}

TEST_F(StoreLeaderboards, HandlesAndEntriesOfAnotherFolderAreUnknown) {
  const UQUAD uqBoard = Find("SpAll", TRUE);
  ASSERT_TRUE(Upload(uqBoard, STO_UPLOAD_KEEP_BEST, 7));
  const UQUAD uqEntries = Download(uqBoard, STO_REQUEST_GLOBAL, 1, 1).first;
  SStoreLeaderboardEntry sle;
  ASSERT_TRUE(sl_ss.Leaderboards().GetDownloadedLeaderboardEntry(uqEntries, 0, sle, nullptr, 0));
  sl_ss.Stop();
  EXPECT_FALSE(sl_ss.Leaderboards().GetDownloadedLeaderboardEntry(uqEntries, 0, sle, nullptr, 0));
  // The same service object on another user's folder.
  ASSERT_TRUE(dataStartService(sl_ss, sl_tf.tf_strPath + "/Other", _uwBoardsPort));
  // Starting again must not bring back entries downloaded before the stop, even though the service
  // object is the same.
  EXPECT_FALSE(sl_ss.Leaderboards().GetDownloadedLeaderboardEntry(uqEntries, 0, sle, nullptr, 0));
  EXPECT_EQ(sl_ss.Leaderboards().GetLeaderboardName(uqBoard), "");
  EXPECT_EQ(sl_ss.Leaderboards().UploadLeaderboardScore(uqBoard, STO_UPLOAD_KEEP_BEST, 9, nullptr, 0), 0u);
  EXPECT_EQ(Find("SpAll", FALSE), 0u);
  const UQUAD uqOther = Find("SpAll", TRUE);
  // Had the new board been given the old number, a handle kept from the first folder would quietly
  // write to the wrong board.
  EXPECT_NE(uqOther, uqBoard);
  EXPECT_EQ(sl_ss.Leaderboards().GetLeaderboardEntryCount(uqOther), 0);
}

TEST_F(StoreLeaderboards, BadArgumentsMakeNoCall) {
  // A return of 0 means that no call was made and no event will follow, so nothing is awaited in
  // these checks. The reference stays usable after Stop, where the same calls must return 0 as
  // well.
  CStoreLeaderboards &sl = sl_ss.Leaderboards();
  const std::string strLong(STO_STAT_NAME_MAX + 1, 'b');
  EXPECT_EQ(sl.FindOrCreateLeaderboard(nullptr, STO_SORT_DESCENDING, STO_DISPLAY_NUMERIC), 0u);
  EXPECT_EQ(sl.FindOrCreateLeaderboard("", STO_SORT_DESCENDING, STO_DISPLAY_NUMERIC), 0u);
  EXPECT_EQ(sl.FindOrCreateLeaderboard(strLong.c_str(), STO_SORT_DESCENDING, STO_DISPLAY_NUMERIC), 0u);
  EXPECT_EQ(sl.FindLeaderboard(strLong.c_str()), 0u);
  EXPECT_EQ(sl.FindOrCreateLeaderboard("Board", 0, STO_DISPLAY_NUMERIC), 0u);
  EXPECT_EQ(sl.FindOrCreateLeaderboard("Board", STO_SORT_DESCENDING, 4), 0u);
  const UQUAD uqBoard = Find("Board", TRUE);
  ASSERT_NE(uqBoard, 0u);
  const SLONG aslDetails[STO_MAX_DETAILS + 1] = {};
  EXPECT_EQ(sl.UploadLeaderboardScore(uqBoard, STO_UPLOAD_KEEP_BEST, 1, aslDetails, STO_MAX_DETAILS + 1), 0u);
  // A null pointer is refused only because the count is 2; with a count of 0 it is accepted.
  EXPECT_EQ(sl.UploadLeaderboardScore(uqBoard, STO_UPLOAD_KEEP_BEST, 1, nullptr, 2), 0u);
  EXPECT_EQ(sl.UploadLeaderboardScore(uqBoard, 0, 1, aslDetails, 0), 0u);
  // Just one board has been found so far, so the next number is a handle that was not given out.
  EXPECT_EQ(sl.UploadLeaderboardScore(uqBoard + 1, STO_UPLOAD_KEEP_BEST, 1, aslDetails, 0), 0u);
  EXPECT_EQ(sl.UploadLeaderboardScore(0, STO_UPLOAD_KEEP_BEST, 1, aslDetails, 0), 0u);
  EXPECT_EQ(sl.DownloadLeaderboardEntries(uqBoard, 3, 1, 10), 0u);
  EXPECT_EQ(sl.DownloadLeaderboardEntries(uqBoard + 1, STO_REQUEST_GLOBAL, 1, 10), 0u);
  EXPECT_EQ(sl.GetLeaderboardName(uqBoard + 1), "");
  SStoreLeaderboardEntry sle;
  EXPECT_FALSE(sl.GetDownloadedLeaderboardEntry(12345, 0, sle, nullptr, 0));
  // Not running: no call at all.
  sl_ss.Stop();
  EXPECT_EQ(sl.FindOrCreateLeaderboard("Board", STO_SORT_DESCENDING, STO_DISPLAY_NUMERIC), 0u);
  EXPECT_EQ(sl.UploadLeaderboardScore(uqBoard, STO_UPLOAD_KEEP_BEST, 1, aslDetails, 0), 0u);
}

// Which score is better depends on the board's sort. On the ascending board 50, 70, 40, 45 the 70
// is passed over, 40 replaces 50, and 45 is passed over again, leaving 40. The descending pair -5,
// -9 shows that scores compare as signed numbers. With force-update the last upload stays, better
// or not.
TEST_F(StoreLeaderboards, KeepBestKeepsTheBetterScoreForEachSortAndForceUpdateReplacesIt) {
  struct SCase {
    INDEX iSort;
    INDEX iMethod;
    std::vector<INDEX> aiScores;  // uploaded in turn
    INDEX iExpected;              // the score kept
  } aCases[] = {
    {STO_SORT_DESCENDING, STO_UPLOAD_KEEP_BEST, {50, 70, 60}, 70},
    {STO_SORT_DESCENDING, STO_UPLOAD_KEEP_BEST, {-5, -9}, -5},
    {STO_SORT_ASCENDING, STO_UPLOAD_KEEP_BEST, {50, 70, 40, 45}, 40},
    {STO_SORT_DESCENDING, STO_UPLOAD_FORCE_UPDATE, {50, 70, 60}, 60},
    {STO_SORT_ASCENDING, STO_UPLOAD_FORCE_UPDATE, {50, 40, 45}, 45},
  };
  INDEX iCase = 0;
  for (const SCase &c : aCases) {
    // Each case has a board of its own, so no score is left over from the case before.
    const std::string strName = "Board" + std::to_string(iCase++);
    const UQUAD uqBoard = Find(strName.c_str(), TRUE, c.iSort);
    ASSERT_NE(uqBoard, 0u);
    for (INDEX iScore : c.aiScores) EXPECT_TRUE(Upload(uqBoard, c.iMethod, iScore)) << strName;
    // OwnScore gives an optional, so a missing row fails here too and cannot pass for a score of
    // 0.
    EXPECT_EQ(OwnScore(uqBoard), c.iExpected) << strName;
    EXPECT_EQ(sl_ss.Leaderboards().GetLeaderboardEntryCount(uqBoard), 1) << strName;
  }
  // What was kept is what the file holds.
  CStoreStatsFile ssf;
  // The service is still running: an upload has to be in the file by the time its result is
  // delivered, not just at Stop.
  ASSERT_TRUE(ssf.Load(Folder()));
  ASSERT_EQ(ssf.Data().ssd_asbdBoards.size(), std::size(aCases));
  for (size_t i = 0; i < std::size(aCases); i++) {
    // Boards are matched to cases by position, which relies on the file keeping them in the order
    // they were made. The single row shows that repeated uploads replace the user's row and do not
    // add to it.
    ASSERT_EQ(ssf.Data().ssd_asbdBoards[i].sbd_asbrRows.size(), 1u);
    EXPECT_EQ(ssf.Data().ssd_asbdBoards[i].sbd_asbrRows[0].sbr_slScore, aCases[i].iExpected);
  }
}

TEST_F(StoreLeaderboards, AnUploadThatCannotBeWrittenFailsAndChangesNothing) {
  CDataStoreLog dsl;
  const UQUAD uqBoard = Find("SpAll", TRUE);
  ASSERT_TRUE(Upload(uqBoard, STO_UPLOAD_KEEP_BEST, 10));
  // A folder where the file goes: the rename over it fails.
  const std::string strPath = Folder() + "/" + STO_STATS_FILE_NAME;
  std::filesystem::remove(strPath);
  // The sub-folder keeps the path from being an empty folder, which a simple remove could clear
  // away.
  std::filesystem::create_directories(strPath + "/Inside");
  // The Upload helper would return only FALSE; made directly, the call shows that a failed write
  // still delivers its event, with the I/O failure marked.
  const UQUAD uqCall = sl_ss.Leaderboards().UploadLeaderboardScore(uqBoard, STO_UPLOAD_KEEP_BEST, 20, nullptr, 0);
  const std::optional<SStoreEvent> ose = dataAwaitCallResult(sl_ss, uqCall);
  ASSERT_TRUE(ose);
  EXPECT_EQ(ose->se_ubFlag, 0);
  EXPECT_EQ(ose->se_ubIOFailure, 1);
  EXPECT_EQ(dsl.Count(STO_LOG_ERROR), 1);
  // The score in memory must stay in step with the last one written, so the failed 20 is not seen
  // here.
  EXPECT_EQ(OwnScore(uqBoard), 10);
  std::filesystem::remove_all(strPath);
  // The same service recovers without a restart once the path is free.
  ASSERT_TRUE(Upload(uqBoard, STO_UPLOAD_KEEP_BEST, 20));
  EXPECT_EQ(OwnScore(uqBoard), 20);
}

// A board of 150 other users (scores 1500, 1490, ... 10) and the user's own
// row with 905, which ranks 61st.
class StoreLeaderboardPages : public StoreLeaderboards {
protected:
  // The handle is looked up after the restart in SetUp, as one from an earlier run would not be
  // valid.
  UQUAD lp_uqBoard = 0;
  void SetUp(void) override {
    StoreLeaderboards::SetUp();
    // The first start makes the folder and the user's identity. The service is then stopped so
    // that rows of other users, which the upload call has no way to name, can be put straight into
    // the file and read at the next start.
    const UQUAD uqUser = sl_ss.GetUserID();
    sl_ss.Stop();
    CStoreStatsFile ssf;
    ASSERT_TRUE(ssf.Load(Folder()));
    ssf.Data().ssd_asbdBoards.resize(1);
    SStoreBoardRecord &sbd = ssf.Data().ssd_asbdBoards[0];
    sbd.sbd_strName = "SpAll";
    sbd.sbd_iSort = STO_SORT_DESCENDING;
    sbd.sbd_iDisplay = STO_DISPLAY_NUMERIC;
    for (INDEX i = 0; i < 150; i++) {
      SStoreBoardRow sbr;
      sbr.sbr_uqUser = stoMakeUserID(1000 + (ULONG)i);
      // If the user's own identifier were among these, the upload below would replace a row, and
      // the board would have 150 rows where the tests count on 151.
      ASSERT_NE(sbr.sbr_uqUser, uqUser);
      sbr.sbr_slScore = 1500 - 10 * i;
      sbr.sbr_uqTime = 1;
      // The details repeat the row's index, so a test can tell from them which row it was given.
      sbr.sbr_aslDetails = {(SLONG)i, -(SLONG)i};
      sbd.sbd_asbrRows.push_back(sbr);
    }
    ASSERT_TRUE(ssf.Save());
    ASSERT_TRUE(dataStartService(sl_ss, Folder(), _uwBoardsPort));
    lp_uqBoard = Find("SpAll", FALSE);
    ASSERT_NE(lp_uqBoard, 0u);
    // The row with index 59 has 910 and the one with index 60 has 900, so 905 falls between ranks
    // 60 and 62.
    ASSERT_TRUE(Upload(lp_uqBoard, STO_UPLOAD_KEEP_BEST, 905));
  }
};

// Around the user, the range is an offset from rank 61: -50 to 50 gives ranks 11 to 111, 101
// entries, and -100 to 100 would be -39 to 161 and is cut to 1 to 151. Global ranks 70 to 170 end
// at 151, which leaves 82. The offsets of 0x7FFFFFFF would overflow 32 bits if simply added to the
// rank, and must still give the whole board.
TEST_F(StoreLeaderboardPages, PagesHoldTheRanksAskedForCutToTheRowsThatExist) {
  ASSERT_EQ(sl_ss.Leaderboards().GetLeaderboardEntryCount(lp_uqBoard), 151);
  struct SCase {
    INDEX iRequest, iStart, iEnd;
    // For an empty page the first rank is not looked at, since there is no entry to compare.
    INDEX iFirstRank, ctEntries;
  } aCases[] = {
    {STO_REQUEST_GLOBAL, 1, 101, 1, 101},
    {STO_REQUEST_GLOBAL, 70, 170, 70, 82},
    {STO_REQUEST_GLOBAL, -20, 5, 1, 5},
    {STO_REQUEST_GLOBAL, 151, 151, 151, 1},
    {STO_REQUEST_GLOBAL, 152, 200, 0, 0},
    {STO_REQUEST_GLOBAL, 10, 9, 0, 0},
    {STO_REQUEST_AROUND_USER, -50, 50, 11, 101},
    {STO_REQUEST_AROUND_USER, -2, 2, 59, 5},
    {STO_REQUEST_AROUND_USER, 0, 0, 61, 1},
    {STO_REQUEST_AROUND_USER, -100, 100, 1, 151},
    {STO_REQUEST_AROUND_USER, -0x7FFFFFFF, 0x7FFFFFFF, 1, 151},
    {STO_REQUEST_FRIENDS, 1, 101, 61, 1},
  };
  for (const SCase &c : aCases) {
    const auto [uqEntries, asle] = Download(lp_uqBoard, c.iRequest, c.iStart, c.iEnd);
    ASSERT_EQ((INDEX)asle.size(), c.ctEntries) << c.iRequest << " " << c.iStart << ".." << c.iEnd;
    for (size_t i = 0; i < asle.size(); i++) {
      const INDEX iRank = c.iFirstRank + (INDEX)i;
      EXPECT_EQ(asle[i].sle_iGlobalRank, iRank);
      if (iRank == 61) {
        EXPECT_EQ(asle[i].sle_uqUser, sl_ss.GetUserID());
        EXPECT_EQ(asle[i].sle_iScore, 905);
      } else {
        // Below the user's row the others stand one rank lower than their index alone would put
        // them: rank 60 is index 59, but rank 62 is index 60, with a score of 900.
        const INDEX iOther = iRank < 61 ? iRank - 1 : iRank - 2;
        EXPECT_EQ(asle[i].sle_uqUser, stoMakeUserID(1000 + (ULONG)iOther));
        EXPECT_EQ(asle[i].sle_iScore, 1500 - 10 * iOther);
      }
    }
  }
}

TEST_F(StoreLeaderboardPages, EntriesStayUntilTheBoardIsDownloadedAgainOrTooManyFollow) {
  CStoreLeaderboards &sl = sl_ss.Leaderboards();
  const UQUAD uqFirst = Download(lp_uqBoard, STO_REQUEST_GLOBAL, 1, 3).first;
  SStoreLeaderboardEntry sle;
  // The 77s show which places were written.
  SLONG aslDetails[3] = {77, 77, 77};
  // Details are copied up to the buffer; the count says how many.
  ASSERT_TRUE(sl.GetDownloadedLeaderboardEntry(uqFirst, 2, sle, aslDetails, 1));
  // The row has two details, but the count tells how many were copied into the buffer, here one.
  EXPECT_EQ(sle.sle_ctDetails, 1);
  EXPECT_EQ(aslDetails[0], 2);
  EXPECT_EQ(aslDetails[1], 77);
  ASSERT_TRUE(sl.GetDownloadedLeaderboardEntry(uqFirst, 2, sle, aslDetails, 3));
  EXPECT_EQ(sle.sle_ctDetails, 2);
  EXPECT_EQ(aslDetails[1], -2);
  EXPECT_FALSE(sl.GetDownloadedLeaderboardEntry(uqFirst, 3, sle, aslDetails, 3));
  EXPECT_FALSE(sl.GetDownloadedLeaderboardEntry(uqFirst, -1, sle, aslDetails, 3));

  // A download of another board keeps these entries; one of the same board
  // ends them.
  const UQUAD uqOther = Find("Other", TRUE);
  // This board has no rows, yet its download is one more that the service may hold.
  Download(uqOther, STO_REQUEST_GLOBAL, 1, 3);
  EXPECT_TRUE(sl.GetDownloadedLeaderboardEntry(uqFirst, 0, sle, nullptr, 0));
  const UQUAD uqSecond = Download(lp_uqBoard, STO_REQUEST_GLOBAL, 1, 3).first;
  EXPECT_NE(uqSecond, uqFirst);
  EXPECT_FALSE(sl.GetDownloadedLeaderboardEntry(uqFirst, 0, sle, nullptr, 0));
  EXPECT_TRUE(sl.GetDownloadedLeaderboardEntry(uqSecond, 0, sle, nullptr, 0));
  // A snapshot: an upload after the download does not change its entries.
  ASSERT_TRUE(Upload(lp_uqBoard, STO_UPLOAD_FORCE_UPDATE, 5000));
  // The user now leads with 5000, but the first entry of the earlier download still shows the old
  // leader's 1500.
  ASSERT_TRUE(sl.GetDownloadedLeaderboardEntry(uqSecond, 0, sle, nullptr, 0));
  EXPECT_EQ(sle.sle_iScore, 1500);
  // Of many boards' downloads, the last ones stay.
  std::vector<UQUAD> auqEntries;
  // As many boards as downloads are kept push out the older ones. Each board's score is its index,
  // so the last loop can tell that every handle still opens its own entries.
  for (INDEX i = 0; i < STO_MAX_DOWNLOADS; i++) {
    const UQUAD uqBoard = Find(("Many" + std::to_string(i)).c_str(), TRUE);
    ASSERT_TRUE(Upload(uqBoard, STO_UPLOAD_KEEP_BEST, i));
    auqEntries.push_back(Download(uqBoard, STO_REQUEST_GLOBAL, 1, 1).first);
  }
  EXPECT_FALSE(sl.GetDownloadedLeaderboardEntry(uqSecond, 0, sle, nullptr, 0));
  for (INDEX i = 0; i < STO_MAX_DOWNLOADS; i++) {
    ASSERT_TRUE(sl.GetDownloadedLeaderboardEntry(auqEntries[(size_t)i], 0, sle, nullptr, 0));
    EXPECT_EQ(sle.sle_iScore, i);
  }
}

}  // namespace
