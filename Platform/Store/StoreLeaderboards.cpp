#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreStatsFile.h"
#include "Platform/Store/StoreUserStats.h"
#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>

namespace {

BOOL BoardsIsValidName(const char *strName) {
  if (strName == nullptr || strName[0] == 0 || strlen(strName) > STO_STAT_NAME_MAX) return FALSE;
  for (const char *pch = strName; *pch != 0; pch++) {
    if ((unsigned char)*pch < 0x20) return FALSE;
  }
  return TRUE;
}

}  // namespace

struct CStoreLeaderboards::SPrivate {
  // The rows of one download, as they were when it was asked for.
  struct SBoardsDownload {
    UQUAD bd_uqEntries = 0;
    UQUAD bd_uqBoard = 0;
    std::vector<SStoreLeaderboardEntry> bd_asle;
    std::vector<std::vector<SLONG>> bd_aaslDetails;
  };

  explicit SPrivate(CStoreService &ss) : ss(ss) {}
  CStoreService &ss;
  mutable std::deque<SBoardsDownload> adl;
  UQUAD uqNextEntries = 1;
  // The load of the file that the downloads were made from.
  mutable ULONG ulDownloadsGeneration = 0;

  // The statistics file, or null while the service does not run. Downloads
  // of an earlier load (another folder) are forgotten.
  CStoreStatsFile *File(void) const {
    CStoreStatsFile *pssf = ss.UserStats().GetStatsFile();
    if (pssf != nullptr && pssf->GetGeneration() != ulDownloadsGeneration) {
      adl.clear();
      ulDownloadsGeneration = pssf->GetGeneration();
    }
    return pssf;
  }
  // A board's handle: the file's load in the high half, so that a handle of
  // an earlier load (another folder) is unknown; the board's place plus one
  // in the low half.
  static UQUAD HandleOf(const CStoreStatsFile &ssf, size_t iBoard) {
    return ((UQUAD)ssf.GetGeneration() << 32) | (UQUAD)(iBoard + 1);
  }
  SStoreBoardRecord *Board(UQUAD uqBoard) const {
    CStoreStatsFile *pssf = File();
    if (pssf == nullptr || (ULONG)(uqBoard >> 32) != pssf->GetGeneration()) return nullptr;
    const UQUAD uqIndex = uqBoard & 0xFFFFFFFFULL;
    std::vector<SStoreBoardRecord> &asbd = pssf->Data().ssd_asbdBoards;
    if (uqIndex == 0 || uqIndex > asbd.size()) return nullptr;
    return &asbd[(size_t)(uqIndex - 1)];
  }
  // Posts a call result and answers its handle.
  UQUAD Post(SStoreEvent &se) {
    se.se_uqCall = ss.NewCallHandle();
    ss.PostEvent(se);
    return se.se_uqCall;
  }
  UQUAD Find(const char *strName, BOOL bCreate, INDEX iSort, INDEX iDisplay) {
    if (!BoardsIsValidName(strName)) return 0;
    if (bCreate && ((iSort != STO_SORT_ASCENDING && iSort != STO_SORT_DESCENDING) || iDisplay < STO_DISPLAY_NUMERIC ||
                    iDisplay > STO_DISPLAY_TIME_MILLISECONDS)) {
      return 0;
    }
    CStoreStatsFile *pssf = File();
    if (pssf == nullptr) return 0;
    std::vector<SStoreBoardRecord> &asbd = pssf->Data().ssd_asbdBoards;
    SStoreEvent se;
    se.se_sekKind = SEK_LEADERBOARD_FOUND;
    for (size_t i = 0; i < asbd.size(); i++) {
      if (asbd[i].sbd_strName == strName) {
        se.se_uqID = HandleOf(*pssf, i);
        se.se_ubFlag = 1;
        return Post(se);
      }
    }
    if (bCreate) {
      if (asbd.size() >= STO_MAX_LEADERBOARDS) {
        se.se_ubIOFailure = 1;
        return Post(se);
      }
      SStoreBoardRecord sbd;
      sbd.sbd_strName = strName;
      sbd.sbd_iSort = iSort;
      sbd.sbd_iDisplay = iDisplay;
      asbd.push_back(sbd);
      if (!pssf->Save()) {
        asbd.pop_back();
        se.se_ubIOFailure = 1;
        return Post(se);
      }
      se.se_uqID = HandleOf(*pssf, asbd.size() - 1);
      se.se_ubFlag = 1;
    }
    return Post(se);
  }
};

CStoreLeaderboards::CStoreLeaderboards(CStoreService &ss) : sl_pPrivate(std::make_unique<SPrivate>(ss)) {}
CStoreLeaderboards::~CStoreLeaderboards() {}

UQUAD CStoreLeaderboards::FindOrCreateLeaderboard(const char *strName, INDEX iSort, INDEX iDisplay) {
  return sl_pPrivate->Find(strName, TRUE, iSort, iDisplay);
}

UQUAD CStoreLeaderboards::FindLeaderboard(const char *strName) { return sl_pPrivate->Find(strName, FALSE, 0, 0); }

UQUAD CStoreLeaderboards::UploadLeaderboardScore(UQUAD uqBoard, INDEX iMethod, INDEX iScore, const SLONG *pslDetails,
                                                 INDEX ctDetails) {
  SStoreBoardRecord *psbd = sl_pPrivate->Board(uqBoard);
  if (psbd == nullptr || (iMethod != STO_UPLOAD_KEEP_BEST && iMethod != STO_UPLOAD_FORCE_UPDATE)) return 0;
  if (ctDetails < 0 || ctDetails > STO_MAX_DETAILS || (ctDetails > 0 && pslDetails == nullptr)) return 0;
  const UQUAD uqUser = sl_pPrivate->ss.GetUserID();
  std::vector<SStoreBoardRow> &asbr = psbd->sbd_asbrRows;
  auto itRow = std::find_if(asbr.begin(), asbr.end(), [uqUser](const SStoreBoardRow &sbr) { return sbr.sbr_uqUser == uqUser; });

  SStoreEvent se;
  se.se_sekKind = SEK_LEADERBOARD_SCORE_UPLOADED;
  se.se_uqID = uqBoard;
  se.se_ubFlag = 1;
  if (itRow != asbr.end() && iMethod == STO_UPLOAD_KEEP_BEST) {
    const BOOL bBetter = psbd->sbd_iSort == STO_SORT_ASCENDING ? iScore < itRow->sbr_slScore : iScore > itRow->sbr_slScore;
    if (!bBetter) return sl_pPrivate->Post(se);
  }
  if (itRow == asbr.end() && asbr.size() >= STO_MAX_LEADERBOARD_ROWS) {
    se.se_ubFlag = 0;
    return sl_pPrivate->Post(se);
  }
  const std::vector<SStoreBoardRow> asbrBefore = asbr;
  if (itRow == asbr.end()) {
    asbr.emplace_back();
    itRow = asbr.end() - 1;
    itRow->sbr_uqUser = uqUser;
  }
  itRow->sbr_slScore = iScore;
  itRow->sbr_uqTime = (UQUAD)time(nullptr);
  itRow->sbr_aslDetails.assign(pslDetails, pslDetails + ctDetails);
  stoSortBoardRows(*psbd);
  if (!sl_pPrivate->File()->Save()) {
    asbr = asbrBefore;
    se.se_ubFlag = 0;
    se.se_ubIOFailure = 1;
  }
  return sl_pPrivate->Post(se);
}

UQUAD CStoreLeaderboards::DownloadLeaderboardEntries(UQUAD uqBoard, INDEX iRequest, INDEX iStart, INDEX iEnd) {
  const SStoreBoardRecord *psbd = sl_pPrivate->Board(uqBoard);
  if (psbd == nullptr) return 0;
  if (iRequest != STO_REQUEST_GLOBAL && iRequest != STO_REQUEST_AROUND_USER && iRequest != STO_REQUEST_FRIENDS) return 0;
  const std::vector<SStoreBoardRow> &asbr = psbd->sbd_asbrRows;
  const UQUAD uqUser = sl_pPrivate->ss.GetUserID();
  SQUAD sqOwnRank = 0;  // from 1; 0 without a row
  for (size_t i = 0; i < asbr.size(); i++) {
    if (asbr[i].sbr_uqUser == uqUser) sqOwnRank = (SQUAD)i + 1;
  }
  // The ranks wanted, from 1, in 64 bits so that no offset overflows.
  SQUAD sqFirst = 1, sqLast = 0;
  if (iRequest == STO_REQUEST_GLOBAL) {
    sqFirst = iStart;
    sqLast = iEnd;
  } else if (sqOwnRank > 0 && iRequest == STO_REQUEST_AROUND_USER) {
    sqFirst = sqOwnRank + iStart;
    sqLast = sqOwnRank + iEnd;
  } else if (sqOwnRank > 0) {
    sqFirst = sqLast = sqOwnRank;
  }
  sqFirst = std::max<SQUAD>(sqFirst, 1);
  sqLast = std::min<SQUAD>(sqLast, (SQUAD)asbr.size());

  SPrivate::SBoardsDownload bd;
  bd.bd_uqEntries = sl_pPrivate->uqNextEntries++;
  bd.bd_uqBoard = uqBoard;
  for (SQUAD sqRank = sqFirst; sqRank <= sqLast; sqRank++) {
    const SStoreBoardRow &sbr = asbr[(size_t)(sqRank - 1)];
    SStoreLeaderboardEntry sle;
    sle.sle_uqUser = sbr.sbr_uqUser;
    sle.sle_iGlobalRank = (INDEX)sqRank;
    sle.sle_iScore = sbr.sbr_slScore;
    sle.sle_ctDetails = (INDEX)sbr.sbr_aslDetails.size();
    bd.bd_asle.push_back(sle);
    bd.bd_aaslDetails.push_back(sbr.sbr_aslDetails);
  }
  std::deque<SPrivate::SBoardsDownload> &adl = sl_pPrivate->adl;
  adl.erase(std::remove_if(adl.begin(), adl.end(), [uqBoard](const SPrivate::SBoardsDownload &bdOld) { return bdOld.bd_uqBoard == uqBoard; }),
            adl.end());
  while (adl.size() >= STO_MAX_DOWNLOADS) adl.pop_front();
  adl.push_back(std::move(bd));

  SStoreEvent se;
  se.se_sekKind = SEK_LEADERBOARD_SCORES_DOWNLOADED;
  se.se_uqID = uqBoard;
  se.se_uqOther = adl.back().bd_uqEntries;
  se.se_iCount = (INDEX)adl.back().bd_asle.size();
  return sl_pPrivate->Post(se);
}

BOOL CStoreLeaderboards::GetDownloadedLeaderboardEntry(UQUAD uqEntries, INDEX iEntry, SStoreLeaderboardEntry &sle,
                                                       SLONG *pslDetails, INDEX ctMaxDetails) const {
  sle = SStoreLeaderboardEntry();
  if (sl_pPrivate->File() == nullptr) return FALSE;
  for (const SPrivate::SBoardsDownload &bd : sl_pPrivate->adl) {
    if (bd.bd_uqEntries != uqEntries) continue;
    if (iEntry < 0 || (size_t)iEntry >= bd.bd_asle.size()) return FALSE;
    sle = bd.bd_asle[(size_t)iEntry];
    const std::vector<SLONG> &asl = bd.bd_aaslDetails[(size_t)iEntry];
    const INDEX ctCopy = pslDetails == nullptr ? 0 : std::clamp<INDEX>(ctMaxDetails, 0, (INDEX)asl.size());
    if (ctCopy > 0) memcpy(pslDetails, asl.data(), sizeof(SLONG) * (size_t)ctCopy);
    sle.sle_ctDetails = ctCopy;
    return TRUE;
  }
  return FALSE;
}

INDEX CStoreLeaderboards::GetLeaderboardEntryCount(UQUAD uqBoard) const {
  const SStoreBoardRecord *psbd = sl_pPrivate->Board(uqBoard);
  return psbd == nullptr ? 0 : (INDEX)psbd->sbd_asbrRows.size();
}

std::string CStoreLeaderboards::GetLeaderboardName(UQUAD uqBoard) const {
  const SStoreBoardRecord *psbd = sl_pPrivate->Board(uqBoard);
  return psbd == nullptr ? std::string() : psbd->sbd_strName;
}
