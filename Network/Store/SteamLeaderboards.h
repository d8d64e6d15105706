#pragma once
// The store's leaderboards: the boards registered by the configuration file
// (found on the store by name when first used), writes of a score with the
// fixed set of detail numbers, and pages of rows for the menus.
//
//   CSteamLeaderboards sl;
//   sl.RegisterLeaderboard("SpAll");
//   const INDEX iWrite = sl.Write("SpAll", smValues);   // -2: unknown board
//   ... sl.GetWriteStatus(iWrite) ...                  // 1 until it is done
//   sl.Request("SpAll", FALSE, FALSE);
//   const INDEX ctRows = sl.GetRowCount();             // -1 while it loads
//
// Main thread only; the store's answers arrive inside its RunCallbacks.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringMap.h"
#include <vector>

struct SStoreEvent;

// Write statuses.
#define SLW_UNKNOWN 0
#define SLW_IN_PROGRESS 1
#define SLW_SUCCEEDED 2
#define SLW_FAILED 3
// The answer of a write to a board that is not registered.
#define SLW_UNKNOWN_BOARD (-2)

// The keys of the two marker pairs that lead every detail array.
#define SLD_KEY_INTEGRITY (-1)
#define SLD_KEY_TIME (-2)

// The anti-tamper side of the leaderboards: the integrity marker of every
// upload (the program-wide tamper mark: 0 clean, 1 tampered). It holds no
// write back: a tampered score is written with its mark, for the readers of
// the board to judge.
class CCheaterboard {
public:
  SLONG GetIntegrityMarker(void) const;
};

// A registered board.
struct SSteamLeaderboardData {
  CString sld_strName;
  UQUAD sld_uqHandle = 0;     // 0 until found
  UQUAD sld_uqFindCall = 0;   // the running find, 0 when none
  std::vector<INDEX> sld_aiWaitingWrites;
};

// A detail of every upload: its name in the values and its number.
struct SSteamLeaderboardDetail {
  CString sldt_strName;
  SLONG sldt_slNumber = 0;
};

// Value texts of a detail turned into numbers.
struct SSteamDetailMapping {
  CString sdm_strDetail;
  std::vector<CString> sdm_astrTexts;
  std::vector<SLONG> sdm_aslNumbers;
};

struct SSteamLeaderboardWrite {
  INDEX slw_iID = 0;
  INDEX slw_iStatus = SLW_UNKNOWN;
  CStringMap slw_smValues;
  UQUAD slw_uqUploadCall = 0;
};

// The page the menus read.
struct SSteamLeaderboardRequest {
  CString slr_strBoard;
  INDEX slr_iBoard = -1;  // the description being read, -1 before the download starts
  BOOL slr_bBusy = FALSE;
  // The board could not be found or read: the page stays empty.
  BOOL slr_bFailed = FALSE;
  BOOL slr_bAroundUser = FALSE;
  BOOL slr_bFriends = FALSE;
  INDEX slr_iWantedFirst = 0;
  INDEX slr_ctRows = -1;  // -1 while unknown
  // The ranks of the last download asked for (around the user: offsets).
  INDEX slr_iRangeStart = 0;
  INDEX slr_iRangeEnd = 0;
  // The wanted first rank of the last finished download, -1 before one.
  INDEX slr_iDownloadedWanted = -1;
};

struct SSteamLeaderboardRow {
  UQUAD slr_uqUser = 0;
  INDEX slr_iRank = 0;
  CStringMap slr_smProperties;
};

class CSteamLeaderboards {
public:
  std::vector<SSteamLeaderboardData> sl_aldBoards;
  std::vector<SSteamLeaderboardDetail> sl_adtDetails;
  std::vector<SSteamDetailMapping> sl_admMappings;
  std::vector<SSteamLeaderboardWrite> sl_awrWrites;
  INDEX sl_iNextWrite = 1;
  SSteamLeaderboardRequest sl_lrRequest;
  std::vector<SSteamLeaderboardRow> sl_arwRows;
  UQUAD sl_uqDownloadCall = 0;
  CCheaterboard sl_cbCheaterboard;

  CSteamLeaderboards() = default;
  // Unregisters every call result still waiting.
  ~CSteamLeaderboards();
  CSteamLeaderboards(const CSteamLeaderboards &) = delete;
  CSteamLeaderboards &operator=(const CSteamLeaderboards &) = delete;

  // Configuration: a board (an empty name or one registered before is
  // skipped), a detail and a mapping of a detail's value text (a detail or
  // text registered before takes the new number).
  void RegisterLeaderboard(const char *strName);
  void RegisterDetail(const char *strName, SLONG slNumber);
  void RegisterDetailMapping(const char *strDetail, const char *strText, SLONG slNumber);
  // The index of the board of that name (case ignored), -1 when none.
  INDEX FindBoard(const char *strName) const;
  void GetNames(CStaticStackArray<CString> &astrNames) const;

  // The frame's step. Writes move on through the store's answers alone and
  // the cheat leaderboard holds none back, so it has nothing to do.
  void Step(void) {}

  // A write of the values ("Score" and the details by name): its
  // identifier, or SLW_UNKNOWN_BOARD.
  INDEX Write(const char *strBoard, const CStringMap &smValues);
  // SLW_ status; a finished write is forgotten once it was answered.
  INDEX GetWriteStatus(INDEX iWrite);
  // The detail array of an upload of the values: the two marker pairs, then
  // one pair per detail in the order registered.
  void MakeDetails(const CStringMap &smValues, std::vector<SLONG> &aslDetails) const;

  // The page request and its rows (see the game environment's operations).
  void Request(const char *strBoard, BOOL bFriends, BOOL bAroundUser);
  INDEX GetOwnRow(void);
  INDEX GetRowCount(void);
  const CStringMap *GetRow(INDEX iRow);
  BOOL IsBusy(void) const { return sl_lrRequest.slr_bBusy; }
  BOOL HasFailed(void) const { return sl_lrRequest.slr_bFailed; }
  void Cancel(void);

  // A downloaded row's detail pair of the key and value into its record: a
  // registered detail by its name; the integrity marker as the integrity
  // key (GENV_LEADERBOARD_INTEGRITY), whose value is that same text for 0
  // and the marker's number otherwise; the other markers add nothing.
  void AddDetail(CStringMap &smRow, SLONG slKey, SLONG slValue) const;

  // The store's answers (public for the service's handlers).
  void OnBoardFound(const CString &strBoard, const SStoreEvent &se);
  void OnScoreUploaded(INDEX iWrite, const SStoreEvent &se);
  void OnScoresDownloaded(const SStoreEvent &se);

private:
  SSteamLeaderboardWrite *FindWrite(INDEX iWrite);
  // Starts the board's find unless it runs; FALSE when it cannot start.
  BOOL StartFind(INDEX iBoard);
  // Starts the upload of a write to its found board; FALSE when it cannot.
  BOOL StartUpload(SSteamLeaderboardWrite &wr, UQUAD uqHandle);
  // Downloads the page of the request (finding its board first).
  void StartDownload(void);
  void StartFoundDownload(void);
  void DropDownload(void);
};
