#pragma once
// Leaderboards of this instance's user, kept in the statistics file beside
// the achievements: per board its sort and display kinds and its rows (one
// per user: score and up to 64 detail numbers). A global page holds the
// rows known here ranked by score; friends mode holds the user's own row.

#include "Engine/Base/Types.h"
#include <memory>
#include <string>

#define STO_SORT_ASCENDING 1
#define STO_SORT_DESCENDING 2
#define STO_DISPLAY_NUMERIC 1
#define STO_DISPLAY_TIME_SECONDS 2
#define STO_DISPLAY_TIME_MILLISECONDS 3
#define STO_UPLOAD_KEEP_BEST 1
#define STO_UPLOAD_FORCE_UPDATE 2
#define STO_REQUEST_GLOBAL 0
#define STO_REQUEST_AROUND_USER 1
#define STO_REQUEST_FRIENDS 2
#define STO_MAX_DETAILS 64
// Downloads whose entries stay readable (the oldest goes first); a new
// download of a board also ends its previous one.
#define STO_MAX_DOWNLOADS 16

struct SStoreLeaderboardEntry {
  UQUAD sle_uqUser = 0;
  INDEX sle_iGlobalRank = 0;  // from 1
  INDEX sle_iScore = 0;
  INDEX sle_ctDetails = 0;  // the details copied
};

class CStoreService;

class CStoreLeaderboards {
public:
  explicit CStoreLeaderboards(CStoreService &ss);
  ~CStoreLeaderboards();
  CStoreLeaderboards(const CStoreLeaderboards &) = delete;
  CStoreLeaderboards &operator=(const CStoreLeaderboards &) = delete;

  // Call results: SEK_LEADERBOARD_FOUND (handle never 0 once found; the
  // sort is one of STO_SORT_, the display one of STO_DISPLAY_; names are at
  // most STO_STAT_NAME_MAX characters),
  // SEK_LEADERBOARD_SCORE_UPLOADED, SEK_LEADERBOARD_SCORES_DOWNLOADED. Each
  // answers 0 when the service does not run or the arguments are invalid
  // (empty or too long a name, an unknown handle, more than STO_MAX_DETAILS
  // details).
  UQUAD FindOrCreateLeaderboard(const char *strName, INDEX iSort, INDEX iDisplay);
  UQUAD FindLeaderboard(const char *strName);
  // The user's row. Keep-best leaves a row whose score is as good as the
  // new one or better (and still succeeds); force-update replaces it. The
  // file is written after each upload that changes a row: an upload that
  // cannot be written fails with the I/O flag and changes nothing.
  UQUAD UploadLeaderboardScore(UQUAD uqBoard, INDEX iMethod, INDEX iScore, const SLONG *pslDetails, INDEX ctDetails);
  // Ranks from iStart to iEnd (from 1; around the user: offsets from the
  // user's rank; friends: ignored), cut to the rows that exist.
  UQUAD DownloadLeaderboardEntries(UQUAD uqBoard, INDEX iRequest, INDEX iStart, INDEX iEnd);
  // An entry of a download: FALSE for an unknown entries handle or index,
  // and while the service does not run (downloads made on another folder
  // are forgotten); at most ctMaxDetails details are copied.
  BOOL GetDownloadedLeaderboardEntry(UQUAD uqEntries, INDEX iEntry, SStoreLeaderboardEntry &sle, SLONG *pslDetails,
                                     INDEX ctMaxDetails) const;
  INDEX GetLeaderboardEntryCount(UQUAD uqBoard) const;
  std::string GetLeaderboardName(UQUAD uqBoard) const;

private:
  struct SPrivate;
  std::unique_ptr<SPrivate> sl_pPrivate;
};
