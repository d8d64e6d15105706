/*
 * Uploads scores to the store's boards with numbered details, and downloads one page of rows at a
 * time for the menus. Both need a store handle that is looked up by the board's name; writes and a
 * page that come before the handle wait for OnBoardFound, which then starts them. Answers arrive
 * through call results registered with the store service, and a kept call number of 0 means that
 * none is running. Request just notes what is wanted: GetRowCount or GetOwnRow starts the first
 * download, so GetRow gives nothing before that.
 */
#include "Network/Store/SteamLeaderboards.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLeaderboards.h"
#include "Platform/Store/StoreService.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

// A whole decimal number of the text (sign allowed, nothing else around it).
BOOL StatsParseInteger(const char *strText, SQUAD &sq) {
  if (strText == nullptr || strText[0] == 0) return FALSE;
  // strtoll reports an overflow through errno and leaves errno alone on success, so an old error
  // must be cleared first. For "12x" pchEnd stops at the x and the text is refused, with sq left
  // as the caller set it.
  errno = 0;
  char *pchEnd = nullptr;
  const long long ll = strtoll(strText, &pchEnd, 10);
  if (errno != 0 || pchEnd == strText || *pchEnd != 0) return FALSE;
  sq = (SQUAD)ll;
  return TRUE;
}

SLONG StatsClampToSLONG(SQUAD sq) {
  if (sq > (SQUAD)INT_MAX) return INT_MAX;
  if (sq < (SQUAD)INT_MIN) return INT_MIN;
  return (SLONG)sq;
}

// Ranks of a page: a hundred and one around the wanted one, or the first
// hundred and one.
void StatsPageRange(BOOL bAroundUser, INDEX iWanted, INDEX &iStart, INDEX &iEnd) {
  // A wanted 51 gives 1 to 101; 50 would start at rank 0, so smaller values take the fixed first
  // page. Around the user the numbers are offsets from the user's own rank: a wanted 0 gives -50
  // to 50.
  if (bAroundUser || iWanted >= 51) {
    iStart = iWanted - 50;
    iEnd = iWanted + 50;
  } else {
    iStart = 1;
    iEnd = 101;
  }
}

}  // namespace

SLONG CCheaterboard::GetIntegrityMarker(void) const { return synIsTampered() ? 1 : 0; }

// The registered handlers hold a bare pointer to this object, so a find, upload or download still
// running must be unregistered here, or its answer would run on destroyed memory.
CSteamLeaderboards::~CSteamLeaderboards() {
  CStoreService *pss = stoGetService();
  if (pss == nullptr) return;
  for (SSteamLeaderboardData &ld : sl_aldBoards) {
    if (ld.sld_uqFindCall != 0) pss->UnregisterCallResult(ld.sld_uqFindCall);
  }
  for (SSteamLeaderboardWrite &wr : sl_awrWrites) {
    if (wr.slw_uqUploadCall != 0) pss->UnregisterCallResult(wr.slw_uqUploadCall);
  }
  if (sl_uqDownloadCall != 0) pss->UnregisterCallResult(sl_uqDownloadCall);
}

// ---- configuration

void CSteamLeaderboards::RegisterLeaderboard(const char *strName) {
  // FindBoard returns the first match, so a second entry of the same name could not be reached.
  // The new board has handle 0; the store is first asked for it by a write or a page.
  if (strName == nullptr || strName[0] == 0 || FindBoard(strName) >= 0) return;
  SSteamLeaderboardData ld;
  ld.sld_strName = strName;
  sl_aldBoards.push_back(ld);
}

// A detail registered again keeps its place in the list and changes its number alone, so the order
// of pairs in later uploads stays the same.
void CSteamLeaderboards::RegisterDetail(const char *strName, SLONG slNumber) {
  for (SSteamLeaderboardDetail &dt : sl_adtDetails) {
    if (strCompareNoCase(dt.sldt_strName, strNonNull(strName)) == 0) {
      dt.sldt_slNumber = slNumber;
      return;
    }
  }
  SSteamLeaderboardDetail dt;
  dt.sldt_strName = strNonNull(strName);
  dt.sldt_slNumber = slNumber;
  sl_adtDetails.push_back(dt);
}

void CSteamLeaderboards::RegisterDetailMapping(const char *strDetail, const char *strText, SLONG slNumber) {
  SSteamDetailMapping *pdm = nullptr;
  for (SSteamDetailMapping &dm : sl_admMappings) {
    if (strCompareNoCase(dm.sdm_strDetail, strNonNull(strDetail)) == 0) pdm = &dm;
  }
  if (pdm == nullptr) {
    sl_admMappings.emplace_back();
    pdm = &sl_admMappings.back();
    pdm->sdm_strDetail = strNonNull(strDetail);
  }
  for (size_t i = 0; i < pdm->sdm_astrTexts.size(); i++) {
    if (strCompareNoCase(pdm->sdm_astrTexts[i], strNonNull(strText)) == 0) {
      pdm->sdm_aslNumbers[i] = slNumber;
      return;
    }
  }
  pdm->sdm_astrTexts.push_back(strNonNull(strText));
  pdm->sdm_aslNumbers.push_back(slNumber);
}

INDEX CSteamLeaderboards::FindBoard(const char *strName) const {
  for (size_t i = 0; i < sl_aldBoards.size(); i++) {
    if (strCompareNoCase(sl_aldBoards[i].sld_strName, strNonNull(strName)) == 0) return (INDEX)i;
  }
  return -1;
}

void CSteamLeaderboards::GetNames(CStaticStackArray<CString> &astrNames) const {
  astrNames.Clear();
  for (const SSteamLeaderboardData &ld : sl_aldBoards) astrNames.Push(ld.sld_strName);
}

// ---- writes

SSteamLeaderboardWrite *CSteamLeaderboards::FindWrite(INDEX iWrite) {
  for (SSteamLeaderboardWrite &wr : sl_awrWrites) {
    if (wr.slw_iID == iWrite) return &wr;
  }
  return nullptr;
}

INDEX CSteamLeaderboards::Write(const char *strBoard, const CStringMap &smValues) {
  const INDEX iBoard = FindBoard(strBoard);
  if (iBoard < 0) {
    conError("Trying to write to unknown Steam leaderboard \"%1\"!\n", CString(strNonNull(strBoard)));
    return SLW_UNKNOWN_BOARD;
  }
  // The write is entered before the store is asked, so the caller gets an identifier even when the
  // start fails and learns of the failure from GetWriteStatus.
  const INDEX iWrite = sl_iNextWrite++;
  // Identifiers stay positive: 0 and the negative answers mean no write.
  if (sl_iNextWrite <= 0) sl_iNextWrite = 1;
  SSteamLeaderboardWrite wrNew;
  wrNew.slw_iID = iWrite;
  wrNew.slw_iStatus = SLW_IN_PROGRESS;
  sl_awrWrites.push_back(wrNew);

  SSteamLeaderboardData &ld = sl_aldBoards[(size_t)iBoard];
  if (ld.sld_uqHandle != 0) {
    SSteamLeaderboardWrite &wr = sl_awrWrites.back();
    wr.slw_smValues = smValues;
    if (!StartUpload(wr, ld.sld_uqHandle)) wr.slw_iStatus = SLW_FAILED;
    return iWrite;
  }
  if (!StartFind(iBoard)) {
    sl_awrWrites.back().slw_iStatus = SLW_FAILED;
    return iWrite;
  }
  // The board has no handle yet, so the values stay in the write until OnBoardFound uploads them
  // or marks the write failed. The board queues the identifier and not a pointer, since
  // sl_awrWrites moves its elements when it grows or one is erased.
  sl_awrWrites.back().slw_smValues = smValues;
  sl_aldBoards[(size_t)iBoard].sld_aiWaitingWrites.push_back(iWrite);
  return iWrite;
}

// A finished status can be read once: the entry is erased with the answer, and a second question
// gets SLW_UNKNOWN. This is the one place where writes leave the list.
INDEX CSteamLeaderboards::GetWriteStatus(INDEX iWrite) {
  for (size_t i = 0; i < sl_awrWrites.size(); i++) {
    if (sl_awrWrites[i].slw_iID != iWrite) continue;
    const INDEX iStatus = sl_awrWrites[i].slw_iStatus;
    if (iStatus == SLW_SUCCEEDED || iStatus == SLW_FAILED) sl_awrWrites.erase(sl_awrWrites.begin() + (ptrdiff_t)i);
    return iStatus;
  }
  return SLW_UNKNOWN;
}

BOOL CSteamLeaderboards::StartFind(INDEX iBoard) {
  SSteamLeaderboardData &ld = sl_aldBoards[(size_t)iBoard];
  // A find already running serves later callers too: their writes or page wait for the same
  // answer.
  if (ld.sld_uqFindCall != 0) return TRUE;
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return FALSE;
  const UQUAD uqCall =
    pss->Leaderboards().FindOrCreateLeaderboard(ld.sld_strName, STO_SORT_DESCENDING, STO_DISPLAY_NUMERIC);
  if (uqCall == 0) return FALSE;
  ld.sld_uqFindCall = uqCall;
  // The handler looks the board up by name again, since a reference into sl_aldBoards would dangle
  // if a board registered meanwhile made the vector grow.
  const CString strBoard = ld.sld_strName;
  pss->RegisterCallResult(uqCall, [this, strBoard](const SStoreEvent &se) { OnBoardFound(strBoard, se); });
  return TRUE;
}

// Builds a flat array of keys and numbers, 4 + 2n long for n registered details. With one detail
// numbered 7 whose value is "3" and has no mapping, it is -1, marker, -2, time, 7, 3.
void CSteamLeaderboards::MakeDetails(const CStringMap &smValues, std::vector<SLONG> &aslDetails) const {
  aslDetails.clear();
  aslDetails.push_back(SLD_KEY_INTEGRITY);
  aslDetails.push_back(sl_cbCheaterboard.GetIntegrityMarker());
  aslDetails.push_back(SLD_KEY_TIME);
  aslDetails.push_back((SLONG)time(nullptr));
  for (const SSteamLeaderboardDetail &dt : sl_adtDetails) {
    const CString strValue = smValues.GetValueOf(dt.sldt_strName);
    const SSteamDetailMapping *pdm = nullptr;
    for (const SSteamDetailMapping &dm : sl_admMappings) {
      if (strCompareNoCase(dm.sdm_strDetail, dt.sldt_strName) == 0) pdm = &dm;
    }
    // -1 is sent for a value that gives no number: a text its mapping does not list or, without a
    // mapping, one that is no whole number or does not fit. The pair is sent all the same, so the
    // length does not depend on the values. A mapped detail is not parsed: "3" counts there only
    // if it is listed.
    SLONG slValue = -1;
    if (pdm != nullptr) {
      for (size_t i = 0; i < pdm->sdm_astrTexts.size(); i++) {
        if (strCompareNoCase(pdm->sdm_astrTexts[i], strValue) == 0) {
          slValue = pdm->sdm_aslNumbers[i];
          break;
        }
      }
    } else {
      SQUAD sq = 0;
      if (StatsParseInteger(strValue, sq) && sq >= INT_MIN && sq <= INT_MAX) slValue = (SLONG)sq;
    }
    aslDetails.push_back(dt.sldt_slNumber);
    aslDetails.push_back(slValue);
  }
}

BOOL CSteamLeaderboards::StartUpload(SSteamLeaderboardWrite &wr, UQUAD uqHandle) {
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return FALSE;
  SQUAD sqScore = 0;
  StatsParseInteger(wr.slw_smValues.GetValueOf("Score"), sqScore);
  std::vector<SLONG> aslDetails;
  MakeDetails(wr.slw_smValues, aslDetails);
  const UQUAD uqCall = pss->Leaderboards().UploadLeaderboardScore(
    uqHandle, STO_UPLOAD_KEEP_BEST, StatsClampToSLONG(sqScore), aslDetails.data(), (INDEX)aslDetails.size());
  if (uqCall == 0) return FALSE;
  wr.slw_uqUploadCall = uqCall;
  // The handler takes the identifier and not wr itself, which may have moved in the vector by the
  // time the answer comes.
  const INDEX iWrite = wr.slw_iID;
  pss->RegisterCallResult(uqCall, [this, iWrite](const SStoreEvent &se) { OnScoreUploaded(iWrite, se); });
  return TRUE;
}

void CSteamLeaderboards::OnScoreUploaded(INDEX iWrite, const SStoreEvent &se) {
  SSteamLeaderboardWrite *pwr = FindWrite(iWrite);
  if (pwr == nullptr) return;
  pwr->slw_uqUploadCall = 0;
  pwr->slw_iStatus = (se.se_ubIOFailure == 0 && se.se_ubFlag != 0) ? SLW_SUCCEEDED : SLW_FAILED;
}

void CSteamLeaderboards::OnBoardFound(const CString &strBoard, const SStoreEvent &se) {
  const INDEX iBoard = FindBoard(strBoard);
  if (iBoard < 0) return;
  std::vector<INDEX> aiWaiting;
  {
    // The find is marked as ended and the queue emptied first, so that after a failure the next
    // write starts a new find instead of waiting for an answer that has already come.
    SSteamLeaderboardData &ld = sl_aldBoards[(size_t)iBoard];
    ld.sld_uqFindCall = 0;
    aiWaiting.swap(ld.sld_aiWaitingWrites);
  }
  // Busy without a running download means that the page waits for a find. A request cancelled or
  // replaced by one for another board meanwhile does not match and is left alone.
  const BOOL bWaitingPage = sl_lrRequest.slr_bBusy && sl_uqDownloadCall == 0 &&
                            strCompareNoCase(sl_lrRequest.slr_strBoard, strBoard) == 0;
  if (se.se_ubIOFailure != 0 || se.se_ubFlag == 0 || se.se_uqID == 0) {
    for (INDEX iWrite : aiWaiting) {
      SSteamLeaderboardWrite *pwr = FindWrite(iWrite);
      if (pwr != nullptr) pwr->slw_iStatus = SLW_FAILED;
    }
    conError("Error obtaining leaderboard \"%1\" from Steam!\n", strBoard);
    // A page that waited for the board stays empty instead of busy for ever.
    if (bWaitingPage) {
      sl_lrRequest.slr_bBusy = FALSE;
      sl_lrRequest.slr_bFailed = TRUE;
      sl_lrRequest.slr_ctRows = 0;
    }
    return;
  }
  sl_aldBoards[(size_t)iBoard].sld_uqHandle = se.se_uqID;
  for (INDEX iWrite : aiWaiting) {
    SSteamLeaderboardWrite *pwr = FindWrite(iWrite);
    if (pwr != nullptr && !StartUpload(*pwr, se.se_uqID)) pwr->slw_iStatus = SLW_FAILED;
  }
  if (bWaitingPage) StartFoundDownload();
}

// ---- pages

void CSteamLeaderboards::DropDownload(void) {
  // Once unregistered, the answer no longer reaches OnScoresDownloaded, so rows of an old request
  // cannot land in a newer one.
  if (sl_uqDownloadCall != 0) {
    CStoreService *pss = stoGetService();
    if (pss != nullptr) pss->UnregisterCallResult(sl_uqDownloadCall);
  }
  sl_uqDownloadCall = 0;
}

// Replaces the old page. A find that still runs is not dropped: its answer fills in the board's
// handle, and writes may be waiting for it.
void CSteamLeaderboards::Request(const char *strBoard, BOOL bFriends, BOOL bAroundUser) {
  DropDownload();
  sl_lrRequest = SSteamLeaderboardRequest();
  sl_lrRequest.slr_strBoard = strNonNull(strBoard);
  sl_lrRequest.slr_bFriends = bFriends;
  sl_lrRequest.slr_bAroundUser = bAroundUser;
  sl_arwRows.clear();
}

void CSteamLeaderboards::Cancel(void) {
  DropDownload();
  sl_lrRequest = SSteamLeaderboardRequest();
  sl_arwRows.clear();
}

void CSteamLeaderboards::StartDownload(void) {
  SSteamLeaderboardRequest &lr = sl_lrRequest;
  const INDEX iBoard = FindBoard(lr.slr_strBoard);
  if (iBoard < 0) {
    conError("Trying to read from unknown Steam leaderboard \"%1\"!\n", lr.slr_strBoard);
    // An empty page, so that asking again does not log again.
    lr.slr_ctRows = 0;
    lr.slr_bFailed = TRUE;
    return;
  }
  lr.slr_iBoard = iBoard;
  lr.slr_bBusy = TRUE;
  if (sl_aldBoards[(size_t)iBoard].sld_uqHandle != 0) {
    StartFoundDownload();
    return;
  }
  if (!StartFind(iBoard)) {
    lr.slr_bBusy = FALSE;
    lr.slr_bFailed = TRUE;
    lr.slr_ctRows = 0;
  }
}

void CSteamLeaderboards::StartFoundDownload(void) {
  SSteamLeaderboardRequest &lr = sl_lrRequest;
  CStoreService *pss = stoGetService();
  const INDEX iBoard = lr.slr_iBoard;
  if (CODEGUARD_CHECK(pss == nullptr || iBoard < 0 || iBoard >= (INDEX)sl_aldBoards.size())) {
    lr.slr_bBusy = FALSE;
    return;
  }
  // The friends page wins when both flags are set. Around the user the wanted row goes back to 0,
  // which makes the range the offsets -50 to 50.
  INDEX iKind = STO_REQUEST_GLOBAL;
  if (lr.slr_bFriends) {
    iKind = STO_REQUEST_FRIENDS;
  } else if (lr.slr_bAroundUser) {
    iKind = STO_REQUEST_AROUND_USER;
    lr.slr_iWantedFirst = 0;
  }
  StatsPageRange(iKind == STO_REQUEST_AROUND_USER, lr.slr_iWantedFirst, lr.slr_iRangeStart, lr.slr_iRangeEnd);
  DropDownload();
  const UQUAD uqCall = pss->Leaderboards().DownloadLeaderboardEntries(sl_aldBoards[(size_t)iBoard].sld_uqHandle,
                                                                      iKind, lr.slr_iRangeStart, lr.slr_iRangeEnd);
  if (uqCall == 0) {
    lr.slr_bBusy = FALSE;
    lr.slr_bFailed = TRUE;
    lr.slr_ctRows = 0;
    return;
  }
  lr.slr_bBusy = TRUE;
  sl_uqDownloadCall = uqCall;
  pss->RegisterCallResult(uqCall, [this](const SStoreEvent &se) { OnScoresDownloaded(se); });
}

void CSteamLeaderboards::OnScoresDownloaded(const SStoreEvent &se) {
  sl_uqDownloadCall = 0;
  SSteamLeaderboardRequest &lr = sl_lrRequest;
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  CStoreLeaderboards &sl = pss->Leaderboards();
  const INDEX ctEntries = se.se_iCount > 0 ? se.se_iCount : 0;
  // For friends the count is the number of entries received. Otherwise it is the size of the whole
  // board while sl_arwRows holds a window of it: a board of 5000 counts 5000 rows with at most
  // about a hundred loaded, and GetRow fetches further windows.
  lr.slr_ctRows = lr.slr_bFriends ? ctEntries : sl.GetLeaderboardEntryCount(se.se_uqID);
  if (lr.slr_ctRows < 0) lr.slr_ctRows = 0;
  lr.slr_bBusy = FALSE;
  lr.slr_iDownloadedWanted = lr.slr_iWantedFirst;
  // Pointers that GetRow gave out earlier end here, with the rows they point into.
  sl_arwRows.clear();
  const UQUAD uqSelf = pss->GetUserID();
  for (INDEX i = 0; i < ctEntries; i++) {
    SStoreLeaderboardEntry sle;
    SLONG aslDetails[STO_MAX_DETAILS];
    if (!sl.GetDownloadedLeaderboardEntry(se.se_uqOther, i, sle, aslDetails, STO_MAX_DETAILS)) break;
    SSteamLeaderboardRow &rw = sl_arwRows.emplace_back();
    rw.slr_uqUser = sle.sle_uqUser;
    rw.slr_iRank = sle.sle_iGlobalRank;
    const std::string strName =
      sle.sle_uqUser == uqSelf ? pss->GetPersonaName() : pss->GetFriendPersonaName(sle.sle_uqUser);
    rw.slr_smProperties.SetValue("Player", strName.c_str());
    rw.slr_smProperties.SetValue("PlayerID", stoIDToText(sle.sle_uqUser).c_str());
    rw.slr_smProperties.SetValue("Score", (SQUAD)sle.sle_iScore);
    rw.slr_smProperties.SetValue("Rank", (SQUAD)sle.sle_iGlobalRank);
    INDEX ctDetails = sle.sle_ctDetails;
    if (ctDetails > STO_MAX_DETAILS) ctDetails = STO_MAX_DETAILS;
    // Reads whole pairs: of 5 numbers, those at 0 to 3 make two pairs and the last is left out.
    for (INDEX iPair = 0; iPair + 1 < ctDetails; iPair += 2) {
      AddDetail(rw.slr_smProperties, aslDetails[iPair], aslDetails[iPair + 1]);
    }
  }
}

// Turns a pair made by MakeDetails back into a named value. A mapped detail comes back as its
// number, not as the text it was made from.
void CSteamLeaderboards::AddDetail(CStringMap &smRow, SLONG slKey, SLONG slValue) const {
  if (slKey == SLD_KEY_INTEGRITY) {
    if (slValue == 0) {
      smRow.SetValue(GENV_LEADERBOARD_INTEGRITY, GENV_LEADERBOARD_INTEGRITY);
    } else {
      smRow.SetValue(GENV_LEADERBOARD_INTEGRITY, (SQUAD)slValue);
    }
    return;
  }
  // The time marker's key is in no detail list, so it adds nothing here.
  for (const SSteamLeaderboardDetail &dt : sl_adtDetails) {
    if (dt.sldt_slNumber != slKey) continue;
    smRow.SetValue(dt.sldt_strName, (SQUAD)slValue);
    return;
  }
}

// lr is a reference, so after StartDownload it shows the new state: still busy, or 0 rows at once
// when the board is unknown or its find could not start.
INDEX CSteamLeaderboards::GetRowCount(void) {
  const SSteamLeaderboardRequest &lr = sl_lrRequest;
  if (lr.slr_bBusy) return -1;
  if (lr.slr_ctRows >= 0) return lr.slr_ctRows;
  if (lr.slr_strBoard.IsEmpty()) return -1;
  StartDownload();
  return lr.slr_bBusy ? -1 : lr.slr_ctRows;
}

// Gives an index that GetRow takes: the place in the friends list, or the global rank less one, so
// rank 37 is row 36. The user is looked for in the loaded rows alone, so -1 can also mean a place
// outside the window.
INDEX CSteamLeaderboards::GetOwnRow(void) {
  const SSteamLeaderboardRequest &lr = sl_lrRequest;
  if (lr.slr_bBusy) return -1;
  if (lr.slr_ctRows < 0) {
    if (!lr.slr_strBoard.IsEmpty()) StartDownload();
    return -1;
  }
  if (lr.slr_ctRows == 0) return -1;
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return -1;
  const UQUAD uqSelf = pss->GetUserID();
  for (size_t i = 0; i < sl_arwRows.size(); i++) {
    if (sl_arwRows[i].slr_uqUser != uqSelf) continue;
    return lr.slr_bFriends ? (INDEX)i : sl_arwRows[i].slr_iRank - 1;
  }
  return -1;
}

const CStringMap *CSteamLeaderboards::GetRow(INDEX iRow) {
  SSteamLeaderboardRequest &lr = sl_lrRequest;
  if (lr.slr_bBusy || lr.slr_ctRows <= 0) return nullptr;
  if (iRow < 0 || iRow >= lr.slr_ctRows) return nullptr;
  if (lr.slr_bFriends) {
    return iRow < (INDEX)sl_arwRows.size() ? &sl_arwRows[(size_t)iRow].slr_smProperties : nullptr;
  }
  // The rows are a window of ranks: index i is rank i + 1.
  if (!sl_arwRows.empty() && iRow + 1 >= sl_arwRows.front().slr_iRank && iRow + 1 <= sl_arwRows.back().slr_iRank) {
    for (SSteamLeaderboardRow &rw : sl_arwRows) {
      if (rw.slr_iRank == iRow + 1) return &rw.slr_smProperties;
    }
    return nullptr;
  }
  // A page around the row, unless the last one was just that (its rows did
  // not reach the row: asking again would bring the same).
  if (lr.slr_bAroundUser || lr.slr_iDownloadedWanted == iRow) return nullptr;
  // Row 200 asks for the ranks 150 to 250, which include its rank 201. The caller gets null for
  // now and has to ask again once the page is no longer busy.
  lr.slr_iWantedFirst = iRow;
  StartDownload();
  return nullptr;
}
