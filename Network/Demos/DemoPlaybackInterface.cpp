/*
 * Plays a demo by feeding its stream into the client's message handling. demOpenPlayback_t reads
 * the header and sets clock and state; MessageLoop then takes chunks as the simulation clock
 * reaches dpi_tmNextChunk, and ReadMessages_t handles the messages of a run. A handler may end the
 * playback in the middle of a run, so a null dpi_pstrmDemo is the sign to stop. Errors gather in
 * the context and end the playback in MessageLoop.
 */
#include "Network/Demos/DemoPlaybackInterface.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/MessageFactory.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Messages/WireForm.h"
#include "Network/Transport/SessionSocket.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

namespace {

const char *const strEditorMark = " - editor";

// Chunk identifiers are four bytes without a terminator, so they are compared by memory, not as
// strings.
BOOL IsID(const char achID[4], const char *strID) { return memcmp(achID, strID, 4) == 0; }

Time ReadTime_t(CExceptionContext &ec, CStream &strm) {
  return Time{(SQUAD)netReadNumber_t(ec, strm, 8)};
}

// The version text without the editor's mark, and whether it had one.
CString WithoutEditorMark(const CString &strVersion, BOOL &bEditor) {
  const INDEX ctMark = (INDEX)strlen(strEditorMark);
  // The length test comes first: for a text shorter than the mark's 9 characters the pointer would
  // start before the text.
  bEditor = strVersion.Length() >= ctMark &&
            strcmp(strVersion.ConstData() + strVersion.Length() - ctMark, strEditorMark) == 0;
  if (!bEditor) return strVersion;
  return CString(std::string(strVersion.ConstData(), (size_t)(strVersion.Length() - ctMark)).c_str());
}

}  // namespace

BOOL demIsPlayableVersion(const CString &strDemoVersion, const CString &strProgramVersion) {
  BOOL bDemoEditor = FALSE;
  BOOL bProgramEditor = FALSE;
  SParsedVersion pvDemo;
  SParsedVersion pvProgram;
  if (!sysParseVersionString(WithoutEditorMark(strDemoVersion, bDemoEditor), pvDemo)) return FALSE;
  if (!sysParseVersionString(WithoutEditorMark(strProgramVersion, bProgramEditor), pvProgram)) return FALSE;
  // The program never runs as the editor: a demo made in one does not play.
  if (bDemoEditor || bProgramEditor) return FALSE;
  if (pvDemo.pv_iMajor != pvProgram.pv_iMajor || pvDemo.pv_iPatch != pvProgram.pv_iPatch) return FALSE;
  // With major and patch equal, a demo of minor 70 plays in a program of minor 75, while one of
  // minor 60 needs a program of minor 60.
  return pvDemo.pv_iMinor == pvProgram.pv_iMinor || pvDemo.pv_iMinor >= 68;
}

// Runs at opening and again once the recorded world has loaded, since time stamps are compared
// with the running simulation's clock.
void demRebaseClock(const Time &tm) {
  CSimulation *psim = simGetCurrentSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return;
  // Real time starts again from now, at the demo's simulation time, as if
  // a step of 1 ms had just ended there.
  psim->RestoreTimes(tm);
}

void demOpenPlayback_t(CExceptionContext &ec, CDemoPlaybackInterface &dpi, const CString &strFileName) {
  // Everything is reset before the file is touched, so a failed opening leaves no stream and
  // MessageLoop returns at once.
  dpi.ci_iClient = NET_RECORDING_CONNECTION;
  dpi.ci_mnModules.Clear();
  dpi.ci_rtReplicas.Clear();
  dpi.ci_rtReplicas.ClearModules();
  dpi.ni_iState = NIS_INACTIVE;
  dpi.dpi_bExpectChunk = TRUE;
  dpi.dpi_bVersionChecked = FALSE;
  dpi.dpi_pstrmDemo.reset();

  // Demos come from anywhere: the file is read as it is, unsigned.
  std::unique_ptr<CStream> pstrm(new CStream);
  pstrm->Open_t(ec, strFileName.ConstData(), "rU");
  pstrm->ExpectID_t(ec, DEM_CHUNK_START);
  pstrm->ExpectID_t(ec, DEM_CHUNK_AVATAR);
  // The low 32 bits are taken as signed: 0xFFFFFFFF becomes -1.
  const INDEX iClient = (INDEX)(SLONG)(ULONG)netReadNumber_t(ec, *pstrm, 4);
  pstrm->ExpectID_t(ec, DEM_CHUNK_TIME);
  const Time tmStart = ReadTime_t(ec, *pstrm);
  // One check covers all the header reads above; nothing read is stored in the interface before
  // it.
  if (ec.HasException()) return;
  dpi.ci_iClient = iClient;
  dpi.dpi_tmNextChunk = tmStart;
  dpi.dpi_pstrmDemo = std::move(pstrm);
  demRebaseClock(tmStart);
  dpi.ni_iState = NIS_CONNECTING;
}

CDemoPlaybackInterface::CDemoPlaybackInterface() {}

CDemoPlaybackInterface::~CDemoPlaybackInterface() {
  if (dpi_pstrmDemo != nullptr) dpi_pstrmDemo->Close();
}

void CDemoPlaybackInterface::Stop(void) {
  if (demIsRecording() && netGetNetworkInterface() == this) demStopRecording();
  ni_iState = NIS_INACTIVE;
  if (dpi_pstrmDemo != nullptr) {
    dpi_pstrmDemo->Close();
    dpi_pstrmDemo.reset();
  }
  CClientInterface::Stop();
}

// Unlike Finish, this posts no message that the playback finished.
void CDemoPlaybackInterface::Disconnect(void) {
  if (IsActive()) Stop();
}

void CDemoPlaybackInterface::Finish(void) {
  Stop();
  // Last: the instance may end the game, and this interface with it.
  netPostProjectMessage("Message.Network.DemoPlaybackFinished", nullptr);
}

void CDemoPlaybackInterface::Broadcast(const CNetworkMessage &nm) {
  if (CODEGUARD_CHECK(nm.nm_ulType != NMT_DISCONNECT)) return;
  CSimulation *psim = prjGetRunningSimulation();
  // The simulation stops first, because Finish may delete this interface and has to be the last
  // step.
  if (psim != nullptr && psim->HasWorld()) psim->Stop();
  Finish();
}

void CDemoPlaybackInterface::Connect_t(CExceptionContext &ec, const SConnectTarget &ct, BOOL bJoinAsPrivate,
                                       BOOL bJoinAsObserver) {
  (void)ct;
  (void)bJoinAsPrivate;
  (void)bJoinAsObserver;
  CODEGUARD_CHECK(TRUE);
  ec.SetErrorF("A demo being played connects to no server.");
}

void CDemoPlaybackInterface::OnConnectResponse(const CNMConnectResponse &nmcr) {
  // Only the first response is checked; later ones in the same demo go straight to the client's
  // handling.
  if (!dpi_bVersionChecked) {
    if (!demIsPlayableVersion(nmcr.nmcr_strCoreVersion, sysFormatVersionString(sys_vrVersion))) {
      conError("Can't play demo file because it was saved in some other version.\n");
      const CString strReason = strTranslate("RORUServer.VersionMismatch=Version mismatch");
      netPostProjectMessage("Message.Network.DisconnectedByServer", &strReason);
      Disconnect();
      return;
    }
    dpi_bVersionChecked = TRUE;
  }
  CClientInterface::OnConnectResponse(nmcr);
}

BOOL CDemoPlaybackInterface::ReadMessages_t(CExceptionContext &ec) {
  CStream &strm = *dpi_pstrmDemo;
  if (dpi_bExpectChunk) {
    strm.ExpectID_t(ec, DEM_CHUNK_MESSAGES);
    if (ec.HasException()) return FALSE;
    dpi_bExpectChunk = FALSE;
  }
  for (;;) {
    char achID[4];
    // Peeking consumes nothing: a chunk identifier stays for MessageLoop, and a message is still
    // whole, type byte included, for Read_t.
    strm.Peek_t(ec, achID, 4);
    if (ec.HasException()) return FALSE;
    if (IsID(achID, DEM_CHUNK_TIME) || IsID(achID, DEM_CHUNK_END)) {
      dpi_bExpectChunk = TRUE;
      return TRUE;
    }
    // Only types 1-19 are recorded; a chunk's letters are no type either.
    const SBYTE sbType = (SBYTE)achID[0];
    // As a signed byte, values from 128 up are negative and fail the first test; letters fail the
    // second, as 'T' is 84.
    if (sbType <= 0 || sbType >= 20) {
      ec.SetErrorF("Invalid message type in the demo stream.");
      return FALSE;
    }
    CNetworkMessage *pnm = netCreateMessage((ULONG)sbType);
    if (pnm == nullptr) {
      // Read again next frame, it would stop the demo for good.
      conLog("Received a network message of an unknown type.\n");
      ec.SetErrorF("Invalid message type in the demo stream.");
      return FALSE;
    }
    pnm->Read_t(ec, strm);
    if (ec.HasException()) {
      delete pnm;
      return FALSE;
    }
    // Recorded before handling, so a message that ends the playback is still offered to the
    // recording.
    if (demIsRecording()) demRecordMessage(pnm);
    const BOOL bGoOn = HandleMessage(pnm);
    // A retained count of 1 after handling means the message is kept, so it must not be deleted
    // here.
    if (pnm->nm_iRetained != 1) delete pnm;
    // The handler ended the playback (a refusal, a disconnect).
    if (dpi_pstrmDemo == nullptr) return FALSE;
    // The run stays open: dpi_bExpectChunk is still false, so the next MessageLoop goes on with
    // the message after this one.
    if (!bGoOn) return FALSE;
  }
}

void CDemoPlaybackInterface::MessageLoop(void) {
  if (dpi_pstrmDemo == nullptr) return;
  CSimulation *psim = prjGetRunningSimulation();
  if (psim == nullptr) return;
  if (ni_iState == NIS_LOADING) {
    if (psim->GetWorld() == nullptr || psim->IsLoadingWorld()) return;
    // The world is there: its clock takes up the demo's.
    demRebaseClock(dpi_tmNextChunk);
    ni_iState = NIS_RUNNING;
  }
  CExceptionContext ec;
  // Before the recorded world is there its clock stands still: the
  // connection's messages are read whatever their time.
  while (dpi_pstrmDemo != nullptr &&
         (ni_iState < NIS_LOADING || psim->GetCurrentTime().value >= dpi_tmNextChunk.value)) {
    CStream &strm = *dpi_pstrmDemo;
    if (dpi_bExpectChunk) {
      char achID[4];
      strm.Peek_t(ec, achID, 4);
      if (ec.HasException()) break;
      if (IsID(achID, DEM_CHUNK_TIME)) {
        // The peek left the stream at the identifier, so its 4 bytes are skipped before the time
        // is read.
        strm.SeekRelative_t(ec, 4);
        dpi_tmNextChunk = ReadTime_t(ec, strm);
        if (ec.HasException()) break;
        // The loop test now sees the new stamp: in a running world with the clock at 500 and a
        // stamp of 700, reading pauses until the clock gets there.
        continue;
      }
      if (IsID(achID, DEM_CHUNK_END)) {
        Finish();
        return;
      }
      if (!IsID(achID, DEM_CHUNK_MESSAGES)) {
        char achText[5] = {achID[0], achID[1], achID[2], achID[3], 0};
        for (char &ch : achText) {
          // Unprintable bytes are masked for the log, so 'A', 7, 'B', 200 shows as "A?B?"; the
          // closing zero is left alone.
          if (ch != 0 && (ch < 32 || ch > 126)) ch = '?';
        }
        conLog("Unexpected chunk ID (%1) encountered in the demo file.\n", achText);
        Finish();
        return;
      }
    }
    // False can mean an error, an ended playback or a handler that asked to pause; the checks
    // below tell them apart.
    if (!ReadMessages_t(ec)) break;
  }
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    Finish();
    return;
  }
  if (IsActive()) RetryDeferredMessages();
}
