/*
 * Records a running game into one demo file at a time, with its state in the static variables
 * below. A start writes the header chunks through a local stream, which becomes the recording
 * stream only if no error was raised; it then hooks the session sockets' messages and tells the
 * network interface to begin. From there demRecordMessage appends messages, and demSetStepTime
 * makes the next one open a new pair of chunks. A start asked for before the world runs leaves
 * just a name behind, which demStartPendingRecording picks up. The stop removes the hook before it
 * writes the end chunk.
 */
#include "Network/Demos/DemoRecorder.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Messages/WireForm.h"
#include "Network/NetworkConstants.h"
#include "Network/NetworkState.h"
#include "Network/Transport/SessionSocket.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<CStream> dem_pstrmOut;  // open while recording
BOOL dem_bRunOpen = FALSE;               // a "MSGS" chunk takes the next message
Time dem_tmStep{0};                      // for the next "TIME" chunk
// Real time of the start, kept for the duration that the stop logs; the chunks carry simulation
// time instead.
Time dem_tmRealStart{0};
// Asked for before the world ran: the name, until the world starts.
BOOL dem_bPending = FALSE;
CString dem_strPending;

// Writes exactly the four characters; the literal's terminating zero stays out of the file.
void WriteID_t(CExceptionContext &ec, CStream &strm, const char *strID) { strm.Write_t(ec, strID, 4); }

void WriteTime_t(CExceptionContext &ec, CStream &strm, const Time &tm) {
  netWriteNumber_t(ec, strm, (UQUAD)tm.value, 8);
}

// The session sockets hand over what they record through this.
void WriteFromSocket(const CNetworkMessage &nm) { demRecordMessage(&nm); }

Time CurrentSimulationTime(void) {
  CSimulation *psim = prjGetRunningSimulation();
  return psim != nullptr ? psim->GetCurrentTime() : Time{0};
}

// The index the demo's viewer watches: a client's (or a played demo's) own,
// else that of nobody's client.
INDEX RecorderClientIndex(void) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr && (pni->IsClient() || pni->IsPlayingDemo())) return pni->GetLocalClientIndex();
  return DEM_NO_CLIENT_INDEX;
}

// A program whose world has not started yet (still loading): a demo begun
// now would name no world, and no player could play it.
BOOL WorldNotRunningYet(void) { return sysGetCurrentInstance() != nullptr && prjGetWorldFileName().IsEmpty(); }

// The length test turns down a bare ".dem"; the suffix is compared without case, so "Run.DEM"
// passes that part.
BOOL IsDemoName(const CString &strFileName) {
  return prjIsSafeContentPath(strFileName) && strFileName.Length() > 4 &&
         strCompareSuffixNoCase(strFileName.ConstData(), ".dem") == 0;
}

}  // namespace

CString demMakeFileName(const CString &strFolder) {
  CString strName;
  for (INDEX i = 0; i < 10000; i++) {
    char achNumber[8];
    snprintf(achNumber, sizeof(achNumber), "%04d", (int)i);
    // The folder is joined without a separator, so it has to end in its own: "Demos/" with i = 7
    // gives "Demos/Demo_0007.dem".
    strName = CString::PrintF("%1_%2.dem", strFolder + "Demo", achNumber);
    if (!filFileExists(strName.ConstData())) break;
  }
  // All taken: the last one is written again.
  return strName;
}

BOOL demIsRecording(void) { return dem_pstrmOut != nullptr; }

void demStartRecording(const CString &strFileName) {
  // A waiting start counts as in progress too, so a second request cannot replace the pending
  // name.
  if (demIsRecording() || netIsRecordingDemo() || dem_bPending) {
    conError("Can't start demo recording - already in progress.\n");
    return;
  }
  CString strFile = strFileName;
  if (strFile.IsEmpty()) {
    const CString strFolder = net_strDemoFolder;
    if (!filMakeDirectoryTree(strFolder.ConstData())) {
      conError("%1", strTranslate("RORUDemoPlayback.CannotCreateFolder=Cannot create folder for demos.\n"));
      return;
    }
    strFile = demMakeFileName(strFolder);
  } else if (!IsDemoName(strFile)) {
    // Checked before any file is opened: the name may come from a script.
    conError("Cannot record a demo into '%1': a demo is a relative content path ending in \".dem\".\n", strFile);
    return;
  }

  // The name is settled before this wait, so a bad name or a folder that can't be made is reported
  // at once and not when the world starts.
  if (WorldNotRunningYet()) {
    dem_bPending = TRUE;
    dem_strPending = strFile;
    conLog("Demo recording to file %1 starts with the world.\n", strFile);
    return;
  }

  std::unique_ptr<CStream> pstrm(new CStream);
  CExceptionContext ec;
  pstrm->Open_t(ec, strFile.ConstData(), "w");
  const Time tmStart = CurrentSimulationTime();
  WriteID_t(ec, *pstrm, DEM_CHUNK_START);
  WriteID_t(ec, *pstrm, DEM_CHUNK_AVATAR);
  netWriteNumber_t(ec, *pstrm, (UQUAD)(ULONG)RecorderClientIndex(), 4);
  WriteID_t(ec, *pstrm, DEM_CHUNK_TIME);
  WriteTime_t(ec, *pstrm, tmStart);
  // Errors of the open and the header gather in ec and are looked at once. dem_pstrmOut is still
  // null here, so after a failure demIsRecording stays false and a new start is possible.
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    pstrm->Close();
    return;
  }
  dem_pstrmOut = std::move(pstrm);
  dem_tmStep = tmStart;
  dem_bRunOpen = FALSE;
  conLog("Started recording demo to file: %1.\n", strFile);
  dem_tmRealStart = timGetRealTime();
  // The stream and the writer are in place before the interface starts, because demRecordMessage
  // drops whatever arrives while no stream is open.
  netSetDemoMessageWriter(WriteFromSocket);
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr) pni->StartDemoRecording();
}

void demStartPendingRecording(void) {
  if (!dem_bPending || WorldNotRunningYet()) return;
  // Cleared first, since demStartRecording refuses while a start is pending. The name is copied
  // because dem_strPending is emptied before the call.
  dem_bPending = FALSE;
  const CString strFile = dem_strPending;
  dem_strPending.Clear();
  demStartRecording(strFile);
}

void demStopRecording(void) {
  // Stopped before its world ran: nothing was written.
  if (dem_bPending) {
    dem_bPending = FALSE;
    dem_strPending.Clear();
  }
  if (!demIsRecording()) return;
  CNetworkInterface *pni = netGetNetworkInterface();
  // The interface stops while the stream is still open, so a message recorded during this call
  // would still land before the end chunk.
  if (pni != nullptr) pni->StopDemoRecording();
  netSetDemoMode(NDM_NONE);
  netSetDemoMessageWriter(nullptr);
  // Moving the stream out turns demIsRecording false: demRecordMessage ignores later messages and
  // the end chunk stays last. The stream object is freed when pstrm leaves scope.
  std::unique_ptr<CStream> pstrm = std::move(dem_pstrmOut);
  CExceptionContext ec;
  WriteID_t(ec, *pstrm, DEM_CHUNK_END);
  if (ec.HasException()) conError("%1\n", ec.GetText());
  pstrm->Close();
  dem_bRunOpen = FALSE;
  const DOUBLE dSeconds = timToSeconds(timGetRealTime() - dem_tmRealStart);
  conLog("Demo recording stopped. Demo duration: %1s.\n", CString::PrintF("%1", (FLOAT)dSeconds));
}

void demRecordMessage(const CNetworkMessage *pnm) {
  if (CODEGUARD_CHECK(pnm == nullptr)) return;
  if (!demIsRecording()) return;
  CStream &strm = *dem_pstrmOut;
  CExceptionContext ec;
  // Two messages after a step time of 100 give one "TIME" 100, one "MSGS" and then both messages.
  // A step without messages leaves no trace, as the pair is written only here.
  if (!dem_bRunOpen) {
    WriteID_t(ec, strm, DEM_CHUNK_TIME);
    WriteTime_t(ec, strm, dem_tmStep);
    WriteID_t(ec, strm, DEM_CHUNK_MESSAGES);
    dem_bRunOpen = TRUE;
  }
  pnm->Write_t(ec, strm);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void demSetStepTime(const Time &tmStep) {
  // Set whether or not a recording is open; demStartRecording replaces it with the simulation's
  // current time.
  dem_tmStep = tmStep;
  dem_bRunOpen = FALSE;
}

Time demGetStepTime(void) { return dem_tmStep; }

void StartDemoRecording(const CString &strFileName) { demStartRecording(strFileName); }

void StopDemoRecording(void) { demStopRecording(); }

static constexpr SDeclArgument _adaDemoFile[] = {{"CString", "strFileName"}};
static constexpr SDeclRecord _adrDemoRecording[] = {
  MD_FUNCTION(0, StartDemoRecording, "void", _adaDemoFile),
  MD_FUNCTION(1, StopDemoRecording, "void"),
};
MD_DECLARE_BLOCK("Engine", "Network/Demos/DemoRecording", _adrDemoRecording);
