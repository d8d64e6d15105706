#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreService.h"

CStoreLeaderboards::CStoreLeaderboards(CStoreService &ss) { (void)ss; }
CStoreLeaderboards::~CStoreLeaderboards() {}
UQUAD CStoreLeaderboards::FindOrCreateLeaderboard(const char *strName, INDEX iSort, INDEX iDisplay) {
  (void)strName;
  (void)iSort;
  (void)iDisplay;
  return 0;
}
UQUAD CStoreLeaderboards::FindLeaderboard(const char *strName) { (void)strName; return 0; }
UQUAD CStoreLeaderboards::UploadLeaderboardScore(UQUAD uqBoard, INDEX iMethod, INDEX iScore, const SLONG *pslDetails,
                                                 INDEX ctDetails) {
  (void)uqBoard;
  (void)iMethod;
  (void)iScore;
  (void)pslDetails;
  (void)ctDetails;
  return 0;
}
UQUAD CStoreLeaderboards::DownloadLeaderboardEntries(UQUAD uqBoard, INDEX iRequest, INDEX iStart, INDEX iEnd) {
  (void)uqBoard;
  (void)iRequest;
  (void)iStart;
  (void)iEnd;
  return 0;
}
BOOL CStoreLeaderboards::GetDownloadedLeaderboardEntry(UQUAD uqEntries, INDEX iEntry, SStoreLeaderboardEntry &sle,
                                                       SLONG *pslDetails, INDEX ctMaxDetails) const {
  (void)uqEntries;
  (void)iEntry;
  (void)sle;
  (void)pslDetails;
  (void)ctMaxDetails;
  return FALSE;
}
INDEX CStoreLeaderboards::GetLeaderboardEntryCount(UQUAD uqBoard) const { (void)uqBoard; return 0; }
std::string CStoreLeaderboards::GetLeaderboardName(UQUAD uqBoard) const { (void)uqBoard; return ""; }
