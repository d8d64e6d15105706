/*
 * Turns the running game into a saved game by way of two jobs. svgQueueSaveJobs first gathers what
 * the jobs need from the calling thread: names, thumbnail pixels and the contents of the world's
 * vertex buffers. The prepare job then serializes the simulation into memory and hands that stream
 * to the create job, which makes room among the quick saves, adds a record and writes the files
 * through WriteSavedGame. An atomic count shared by both jobs tells whether the world is still
 * held. The remaining functions keep the manager's list of saved games: adding, deleting, trimming
 * and checking for room.
 */
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Files/Streams/InfoStream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/FileSystems/FileOperations.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/States/StorePreparedSavedGameState.h"
#include "Game/Saving/GameSaving.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include <atomic>
#include <cstring>

INDEX prj_ctMaxQuickSaves = 10;

// The jobs are finished before anything is deleted: a running prepare job still stores its stream
// in the create job, which may be the held-back one that is deleted here.
CSavingRecord::~CSavingRecord() {
  FinishJobs();
  if (sr_pspsgsQueued != nullptr) sr_pspsgsQueued->DetachRecord();
  delete sr_pcsgjWaiting;
}

void CSavingRecord::FinishJobs(void) {
  // The prepare job comes first because the create job consumes its result.
  for (CGameDataJobID *pjid : {&sr_jidPrepare, &sr_jidCreate}) {
    if (!pjid->IsPending()) continue;
    gdmFinishJob(pjid->gdjid_ulJobID);
    // With the identifier cleared, a later call, such as the destructor's after an explicit one,
    // does not wait for the same job again.
    pjid->gdjid_ulJobID = (ULONG)-1;
  }
}

// Nests two lists separated by ";" inside one separated by "#", so that the inner separators
// cannot be taken for the outer ones. Without an instance or a simulation the level name is empty,
// but its key is still written.
static CString DefaultInfo(IProjectInstance *ppi, BOOL bDummyThumbnail) {
  CString strParams;
  strAppendKeyValue(strParams, "SaveParam.DummyThumbnail", bDummyThumbnail ? "TRUE" : "FALSE", ";");
  CString strLevel;
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  strAppendKeyValue(strLevel, "Level.FileName", psim != nullptr ? psim->GetWorldFileName().ConstData() : "", ";");
  CString strInfo;
  strAppendKeyValue(strInfo, "SaveGameParams", strParams, "#");
  strAppendKeyValue(strInfo, "LevelStats", strLevel, "#");
  return strInfo;
}

static FComposeSavedGameInfo svg_pfComposeInfo = nullptr;

void svgSetInfoComposer(FComposeSavedGameInfo pfCompose) { svg_pfComposeInfo = pfCompose; }

CString svgComposeInfo(IProjectInstance *ppi, BOOL bDummyThumbnail) {
  return svg_pfComposeInfo != nullptr ? svg_pfComposeInfo(ppi, bDummyThumbnail) : DefaultInfo(ppi, bDummyThumbnail);
}

// ---- queueing

static std::atomic<INDEX> svg_ctWorldHolds{0};

BOOL svgIsWorldHeldForSaving(void) { return svg_ctWorldHolds.load() > 0; }

// The flag makes a hold count once per holder: two calls of Hold raise the count by 1, and a
// single Release takes it back. The count is atomic because jobs release their holds on another
// thread than the one that took them.
void CSavingWorldHold::Hold(void) {
  if (swh_bHeld) return;
  swh_bHeld = TRUE;
  svg_ctWorldHolds++;
}

void CSavingWorldHold::Release(void) {
  if (!swh_bHeld) return;
  swh_bHeld = FALSE;
  svg_ctWorldHolds--;
}

void svgQueueSaveJobs(CSavingRecord &sr, const char *strDisplayName, const char *strKind, BOOL bThumbnail,
                      BOOL bDefer) {
  // The manager is checked before anything is allocated or stopped, so the early return leaves the
  // record as it was.
  CGameDataManager *pgdm = gdmGetManager();
  if (CODEGUARD_CHECK(pgdm == nullptr)) return;
  wldStopSyncLists();
  const GameDataSizes &gds = pgdm->GetGameDataSizes();
  CCreateSavedGameJob *pcsgj = new CCreateSavedGameJob;
  pcsgj->csgj_strDisplayName = strNonNull(strDisplayName);
  pcsgj->csgj_strKind = strNonNull(strKind);
  pcsgj->csgj_iThumbnailWidth = gds.GetThumbnailWidth();
  pcsgj->csgj_iThumbnailHeight = gds.GetThumbnailHeight();
  IProjectInstance *ppi = sysGetCurrentInstance();
  // The picture is the player's view (never the window, whatever covers the
  // game there); without a player the load menu shows the level's own.
  BOOL bPictured = FALSE;
  UBYTE *pubPixels = nullptr;
  if (bThumbnail && ppi != nullptr) {
    pubPixels = renGrabSavedGameThumbnail(pcsgj->csgj_iThumbnailWidth, pcsgj->csgj_iThumbnailHeight, &bPictured);
  }
  if (!bPictured) {
    // The grab may return a block and still report no picture; that block is given back before the
    // blank one takes its place.
    if (pubPixels != nullptr) memFree(pubPixels);
    // Four bytes per pixel, multiplied as size_t so that the product is not limited to the range
    // of INDEX: 256 by 144 gives 147456 bytes.
    const size_t ctBytes = (size_t)pcsgj->csgj_iThumbnailWidth * (size_t)pcsgj->csgj_iThumbnailHeight * 4;
    pubPixels = (UBYTE *)memAllocate(ctBytes, nullptr);
    memset(pubPixels, 0, ctBytes);
  }
  pcsgj->csgj_pubPixels = pubPixels;
  pcsgj->csgj_bDummyThumbnail = !bPictured;
  pcsgj->csgj_hProject = ppi;

  // The prepare job writes the world on its own thread, where the device's
  // buffers cannot be read back: the geometry made at run time (decals,
  // changed meshes) would be saved empty.
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  CWorld *pwo = psim != nullptr ? psim->GetWorld() : nullptr;
  if (pwo != nullptr) vbFetchContentsForWriting(pwo->GetFile());

  CPrepareSavedGameJob *ppsgj = new CPrepareSavedGameJob;
  ppsgj->psgj_hProject = ppi;
  // The prepare job finds the create job through this handle and leaves the finished stream there,
  // so the create job has to exist before the prepare job starts.
  ppsgj->psgj_hCreateJob = pcsgj;
  // Taken before the job starts: the job releases the hold on its own thread, and could otherwise
  // do so before it was taken.
  ppsgj->psgj_swhWorld.Hold();
  sr.sr_jidPrepare.Start(ppsgj);

  // A record may still carry a held-back job from an earlier save. It is dropped, and the state
  // queued for it untied, before the new job takes the place.
  delete sr.sr_pcsgjWaiting;
  sr.sr_pcsgjWaiting = nullptr;
  if (sr.sr_pspsgsQueued != nullptr) sr.sr_pspsgsQueued->DetachRecord();
  if (bDefer && prjGetStateQueue() != nullptr) {
    sr.sr_pcsgjWaiting = pcsgj;
    prjQueueStorePreparedSavedGame(sr);
  } else {
    // The create job takes a hold of its own, so the count stays above zero when the prepare job
    // releases its hold first.
    pcsgj->csgj_swhWorld.Hold();
    sr.sr_jidCreate.Start(pcsgj);
  }
}

void svgQueueDeferredCreateJob(CSavingRecord &sr) {
  if (sr.sr_pcsgjWaiting == nullptr) return;
  CCreateSavedGameJob *pcsgj = sr.sr_pcsgjWaiting;
  // Ownership passes from the record to the queue here. Were the pointer kept, the record's
  // destructor would delete a job that has been queued, and a second call would queue it twice.
  sr.sr_pcsgjWaiting = nullptr;
  pcsgj->csgj_swhWorld.Hold();
  sr.sr_jidCreate.Start(pcsgj);
}

// ---- preparing


CStream *savSaveToMemoryStream(CGameDataManager &gdm, IProjectInstance *ppi) {
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  CExceptionContext ec;
  CStream *pstrm = new CStream;
  pstrm->CreateMemoryStream();
  // The limit is set before saving, so a state that outgrows the prepared-game size ends as an
  // exception instead of growing the block further.
  pstrm->SetSize_t(ec, gdm.GetGameDataSizes().GetMaxPreparedGameSize());
  if (!ec.HasException()) {
    // Without a simulation the state of a freshly constructed one is written, so the caller still
    // gets a stream. The caller owns what is returned.
    if (psim != nullptr) psim->Save_t(ec, *pstrm);
    else CSimulation().Save_t(ec, *pstrm);
  }
  if (ec.HasException()) {
    conLog("%1\n", ec.GetText());
    delete pstrm;
    return nullptr;
  }
  return pstrm;
}

// The formatter prints FLOAT values (not DOUBLE ones).
static FLOAT Megabytes(SLONG slBytes) { return (FLOAT)((DOUBLE)slBytes / 1048576.0); }

// Makes the memory copy of the state and attaches it to the create job. When that fails the create
// job simply has no prepared stream, and WriteStateFile_t then saves straight from the simulation.
void CPrepareSavedGameJob::Execute(CGameDataManager &gdm) {
  IProjectInstance *ppi = psgj_hProject.Get();
  CCreateSavedGameJob *pcsgj = psgj_hCreateJob.Get();
  if (CODEGUARD_CHECK(ppi == nullptr || pcsgj == nullptr)) {
    psgj_swhWorld.Release();
    return;
  }
  const Time tmStart = timGetRealTime();
  CStream *pstrm = savSaveToMemoryStream(gdm, ppi);
  // Released as soon as the copy exists, and ahead of the null test, so that a failed save lets go
  // of the world too.
  psgj_swhWorld.Release();
  if (pstrm == nullptr) return;
  // The create job holds one prepared stream; an earlier one is deleted so that it does not leak.
  delete pcsgj->csgj_pstrmPrepared;
  pcsgj->csgj_pstrmPrepared = pstrm;
  SStreamSizes ss;
  pstrm->GetSizes(ss);
  conLog("In memory saved game created successfully with size of %1MB(%2MB) in %3. seconds\n",
         fmtOption(Megabytes(ss.ss_slWritten), ".2f"), fmtOption(Megabytes(ss.ss_slBacking), ".2f"),
         timToSeconds(timGetRealTime() - tmStart));
}

// ---- writing

// The ".sav" bytes: a gzip layer whose header names the world, over a layer
// signed with the installation's key (binding the signed-in profile), over
// an information header that names the world again (signed, so an edited
// comment no longer agrees with it), over the state; assembled in memory,
// then written whole.
static void WriteStateFile_t(CExceptionContext &ec, CGameDataManager &gdm, CSimulation &sim, const char *strFile,
                             CStream *pstrmPrepared, SStreamSizes &ssFile) {
  // The same text goes into the gzip comment and into the signed header below, which is what lets
  // the two be compared.
  const CString strWorldComment = savMakeWorldFileComment(sim.GetWorldFileName());
  CStreamStack ss;
  ss.SetMode("w");
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, TRUE, FALSE);
  ss.SetGzipComment(strWorldComment);
  ss.OpenMemory(ec);
  if (!ec.HasException()) ss.PushCompressedLayer(ec);
  if (!ec.HasException()) sgnReadSignatureStream(ec, ss);
  if (ec.HasException()) return;
  CStream &strmTop = ss.Build();
  strmWriteInformationHeader_t(ec, strmTop, strWorldComment);
  // Exactly one source supplies the state, and neither does when the header failed. A copy that
  // fails does not fall through to the direct save, which would append a second state after a
  // partial one.
  if (!ec.HasException() && pstrmPrepared != nullptr) filCopyStream_t(ec, strmTop, *pstrmPrepared);
  else if (!ec.HasException()) sim.Save_t(ec, strmTop);
  // The layers are finished before the bottom stream is written out, since the compressor may
  // still hold bytes that have not reached it.
  if (!ec.HasException()) ss.FinishLayers(ec);
  if (!ec.HasException()) {
    savWritePaddedFile_t(ec, strFile, ss.GetBottomStream(), gdm.GetGameDataSizes().GetMaxSavedGameFileSize(), TRUE,
                         ssFile);
  }
  // Errors from abandoning the stack go into a context of their own, so the first error is the one
  // the caller reports.
  CExceptionContext ecClose;
  if (ec.HasException()) ss.Abandon_t(ecClose);
  else ss.Finish_t(ec);
}

static void WriteThumbnail_t(CExceptionContext &ec, const char *strFile, const UBYTE *pubPixels, INDEX iWidth,
                             INDEX iHeight) {
  // The image is encoded in memory first; if that fails, no thumbnail file is touched. The pixels
  // are read as iWidth times iHeight ULONG values.
  CStream strm;
  strm.CreateMemoryStream();
  texSaveTGA(ec, strm, (const ULONG *)pubPixels, iWidth, iHeight, FALSE);
  if (!ec.HasException()) savWriteStreamReplacing_t(ec, strFile, strm);
}

BOOL WriteSavedGame(CGameDataManager &gdm, IProjectInstance *ppi, const char *strDisplayName, const char *strKind,
                    const UBYTE *pubPixels, INDEX iWidth, INDEX iHeight, BOOL bDummyThumbnail,
                    CStream *pstrmPrepared) {
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  // The tests run from left to right, so the simulation is only asked about its state once it is
  // known to exist.
  if (CODEGUARD_CHECK(psim == nullptr || !psim->IsRunning() || !psim->HasWorld() || psim->IsLoadingWorld())) {
    return FALSE;
  }
  const CString strName = strIsEmpty(strDisplayName) ? CString("<unnamed>") : CString(strDisplayName);
  const CString strInfo = svgComposeInfo(ppi, bDummyThumbnail);
  CSavedGame *psg = gdm.CreateSavedGame(strName, strNonNull(strKind));
  if (CODEGUARD_CHECK(psg == nullptr)) return FALSE;
  gdm.SetSavedGameInfo(psg, strInfo);

  const CString strStateFile = gdm.GetSavedGameFileName(psg);
  CExceptionContext ec;
  SStreamSizes ssFile;
  WriteStateFile_t(ec, gdm, *psim, strStateFile, pstrmPrepared, ssFile);
  if (!ec.HasException()) {
    // Written only after the state file succeeded, so a failed state leaves no new thumbnail
    // behind.
    WriteThumbnail_t(ec, gdm.GetSavedGameThumbnailFileName(psg), pubPixels, iWidth, iHeight);
  }
  if (ec.HasException()) {
    conWarning("%1\n", ec.GetText());
  } else {
    conLog("Game successfully saved with size of %1MB(%2MB) at %3. (%4)\n",
           fmtOption(Megabytes(ssFile.ss_slWritten), ".2f"), fmtOption(Megabytes(ssFile.ss_slBacking), ".2f"),
           timFormatDateTime(timFromCalendarTime(timGetSystemTime())), strStateFile);
  }
  // Reached after file errors as well: the record already stands in the manager's list and has to
  // be finished either way.
  gdm.FinishSavedGame(psg);
  ppi->ForgetRememberedSavedGame();
  return TRUE;
}

void CCreateSavedGameJob::Execute(CGameDataManager &gdm) {
  IProjectInstance *ppi = csgj_hProject.Get();
  if (CODEGUARD_CHECK(ppi == nullptr)) {
    csgj_swhWorld.Release();
    return;
  }
  if (strCompareNoCase(csgj_strKind, SAV_QUICKSAVE_KIND) == 0) {
    // One place is left for the save about to be made: with the option at 10, nine old quick saves
    // stay. An option of 0 or 1 keeps none.
    INDEX ctKeep = (prj_ctMaxQuickSaves > 1 ? prj_ctMaxQuickSaves : 1) - 1;
    for (;;) {
      TrimQuickSaves(ctKeep);
      const INDEX iRoom = CheckRoomForSavedGame(2);
      if (iRoom == 1) break;
      // Each round without room gives up one more old quick save, from 9 down to 0. When there is
      // still no room with none kept, the job reports failure.
      if (iRoom == -1 || ctKeep == 0) {
        csgj_bResult = FALSE;
        return;
      }
      ctKeep--;
    }
  }
  csgj_bResult = WriteSavedGame(gdm, ppi, csgj_strDisplayName, csgj_strKind, csgj_pubPixels, csgj_iThumbnailWidth,
                                csgj_iThumbnailHeight, csgj_bDummyThumbnail, csgj_pstrmPrepared);
  csgj_swhWorld.Release();
}

// ---- the list of saved games

CSavedGame *CGameDataManager::CreateSavedGame(const CString &strDisplayName, const CString &strKind) {
  CSavedGameList &apsg = GetSavedGames();
  // The first entry of the sorted list supplies the next number; an empty list starts at 0.
  SQUAD sqNext = apsg.Count() > 0 ? savNextSequenceNumber(apsg[0]->sg_strIdentifier) : 0;
  // A refused identifier moves on to the next number, for at most 1000 tries. The counter is 64
  // bits wide, so stepping past 0x7FFFFFFF ends the loop instead of wrapping to a negative INDEX.
  for (INDEX iTry = 0; iTry < 1000 && sqNext <= 0x7FFFFFFFLL; iTry++, sqNext++) {
    const CString strIdentifier = savFormatIdentifier((INDEX)sqNext, strKind);
    CSavedGame *psg = gdm_pgdmi->CreateSavedGame(strIdentifier, strDisplayName);
    if (psg == nullptr) continue;
    psg->sg_strIdentifier = strIdentifier;
    apsg.Push() = psg;
    gdmSortSavedGames(apsg);
    return psg;
  }
  return nullptr;
}

// Takes ownership of psg, which may be the listed object or a separate one with the same
// identifier. The pointer must not be used afterwards.
void CGameDataManager::DeleteSavedGame(CSavedGame *psg) {
  if (CODEGUARD_CHECK(psg == nullptr)) return;
  CSavedGameList &apsg = GetSavedGames();
  CSavedGame *psgListed = nullptr;
  for (INDEX i = 0; i < apsg.Count(); i++) {
    if (strCompareNoCase(apsg[i]->sg_strIdentifier, psg->sg_strIdentifier) != 0) continue;
    psgListed = apsg[i];
    // Closes the gap while keeping the order: removing B from A, B, C gives A, C, C, and Pop drops
    // the last one.
    for (INDEX j = i; j + 1 < apsg.Count(); j++) apsg[j] = apsg[j + 1];
    apsg.Pop();
    break;
  }
  gdm_pgdmi->DeleteSavedGame(psg);
  // The comparison prevents a double deletion when psg is itself the listed object.
  if (psgListed != nullptr && psgListed != psg) obDeleteObject(psgListed);
  obDeleteObject(psg);
}

void TrimQuickSaves(INDEX ctKeep) {
  CGameDataManager *pgdm = gdmGetManager();
  if (CODEGUARD_CHECK(pgdm == nullptr)) return;
  CSavedGameList &apsg = pgdm->GetSavedGames();
  INDEX ctQuick = 0;
  for (INDEX i = 0; i < apsg.Count(); i++) ctQuick += savIsQuickSaveIdentifier(apsg[i]->sg_strIdentifier) ? 1 : 0;
  // Walks from the end, so a deletion shifts only entries already passed. With quick saves at 0, 2
  // and 3, another kind at 1 and ctKeep 1, entries 3 and 2 go and the loop stops.
  for (INDEX i = apsg.Count() - 1; i >= 0 && ctQuick > ctKeep; i--) {
    if (i >= apsg.Count() || !savIsQuickSaveIdentifier(apsg[i]->sg_strIdentifier)) continue;
    pgdm->DeleteSavedGame(apsg[i]);
    ctQuick--;
  }
}

INDEX CheckRoomForSavedGame(INDEX iKind) {
  CGameDataManager *pgdm = gdmGetManager();
  if (CODEGUARD_CHECK(pgdm == nullptr)) return -1;
  CSavedGameList &apsg = pgdm->GetSavedGames();
  INDEX ctQuick = 0;
  INDEX ctOther = 0;
  for (INDEX i = 0; i < apsg.Count(); i++) {
    if (savIsQuickSaveIdentifier(apsg[i]->sg_strIdentifier)) ctQuick++;
    else ctOther++;
  }
  const BOOL bFull = genvGetActiveUserIndex() == 0 && pgdm->IsSavingEnabled();
  const INDEX ctQuickLimit = bFull ? 2 : 1;
  const INDEX ctOtherLimit = bFull ? 2 : 0;
  // Clamped at zero: five quick saves against a limit of 2 would otherwise count as -3 free places
  // and lower the sum below.
  const INDEX ctQuickFree = ctQuickLimit - ctQuick > 0 ? ctQuickLimit - ctQuick : 0;
  const INDEX ctOtherFree = ctOtherLimit - ctOther > 0 ? ctOtherLimit - ctOther : 0;
  INDEX ctNeeded = 0;
  // With limits of 2 and 2, one quick save and no others, the free counts are 1 and 2: kind 0 asks
  // for 3 places, kind 1 for 2 and kind 2, the one the quick-save loop passes, for 3.
  switch (iKind) {
    case 0: ctNeeded = ctQuickFree + ctOtherFree; break;
    case 1: ctNeeded = ctQuickFree + 1; break;
    case 2: ctNeeded = ctOtherFree + 1; break;
    default: break;
  }
  return pgdm->GetImplementation()->HasRoomForSavedGames(ctNeeded) ? 1 : 0;
}
