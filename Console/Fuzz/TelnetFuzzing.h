#pragma once
// A telnet session on any bytes, over a local socket pair: as a terminal
// types them (the line editor, then the output for the terminal), and as a
// framed client sends them. Every call makes progress, the receive buffer
// stays within its size, and the session ends cleanly.
//
// The first byte picks the login state, the second how the bytes are split
// into reads; the rest is what arrives.

#include "Console/RCon/RConServer.h"
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Console/RCon/RConMessage.h"
#include "Console/Telnet/TelnetServerProtocol.h"
#include "Console/Telnet/TelnetSession.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Platform/PlatformSockets.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace telfuzz {

// Sessions bind their histories at the server, started once and run as
// without a window: nothing is written.
inline void StartServerOnce(void) {
  static const bool bServer = [] {
    wnd_bWindowlessMode = TRUE;
    rconStartServer();
    return true;
  }();
  (void)bServer;
}

// Reads and forgets what the session sent, so that its sends never block.
inline void DrainPeer(int iPeer) {
  char achBuffer[4096];
  int iError = 0;
  while (pltReceiveStream(iPeer, achBuffer, sizeof(achBuffer), iError) > 0) {
  }
}

struct SFuzzSession {
  CTelnetRConServerProtocol fs_tp;
  CRConTelnetSession *fs_prcts = nullptr;
  int fs_iPeer = PLT_INVALID_SOCKET;

  SFuzzSession(UBYTE ubLogin) {
    int iServer = PLT_INVALID_SOCKET, iError = 0;
    if (!pltOpenSocketPair(iServer, fs_iPeer, iError)) return;
    // Accepted as the listener does: the greeting waits in its queue.
    fs_tp.AcceptConnection(iServer);
    if (fs_tp.GetSessionCount() != 1) return;
    fs_prcts = static_cast<CRConTelnetSession *>(fs_tp.rcsp_crcsSessions[0]);
    fs_prcts->rcts_lsLogin = (ELoginState)(ubLogin % 3);
  }
  ~SFuzzSession() {
    fs_tp.StopAll();
    int iError = 0;
    if (fs_iPeer != PLT_INVALID_SOCKET) pltCloseSocket(fs_iPeer, iError);
  }
  BOOL Alive(void) { return fs_prcts != nullptr && fs_tp.GetSessionCount() == 1; }
};

// Terminal output of everything the session queued for its client; FALSE
// once a message removed the session.
inline BOOL HandleAllOutput(SFuzzSession &fs) {
  CRConMessage rcm;
  for (INDEX i = 0; i < 100000 && fs.fs_prcts->FetchForClient(rcm); i++) {
    if (fs.fs_prcts->HandleOutput(&fs.fs_tp, rcm) == CRConTelnetSession::OR_REMOVED) return FALSE;
    DrainPeer(fs.fs_iPeer);
  }
  FUZZ_CHECK(!fs.fs_prcts->HasDataForClient());
  // What would go to the server is not the terminal's business here.
  while (fs.fs_prcts->FetchForServer(rcm)) {
  }
  return TRUE;
}

inline void TerminalInput(const uint8_t *pubData, size_t ctSize) {
  fuzzQuietLog();
  if (ctSize < 2) return;
  SFuzzSession fs(pubData[0]);
  if (fs.fs_prcts == nullptr) return;
  const size_t ctChunk = 1 + pubData[1] % 64;
  size_t iNext = 2;
  CRConTelnetSession &rcts = *fs.fs_prcts;
  while (iNext < ctSize && rcts.rctc_bStandardTelnetSession) {
    // One read: as much of the chunk as the buffer has room for.
    const size_t ctRoom = (size_t)(RCTS_RECEIVE_BUFFER_SIZE - rcts.rctc_ctRecvBuffSize);
    const size_t ctRead = std::min({ctChunk, ctSize - iNext, ctRoom});
    FUZZ_CHECK(ctRead > 0);
    memcpy(rcts.rctc_aubRecvBuffer + rcts.rctc_ctRecvBuffSize, pubData + iNext, ctRead);
    rcts.rctc_ctRecvBuffSize += (INDEX)ctRead;
    iNext += ctRead;
    for (;;) {
      const INDEX ctBefore = rcts.rctc_ctRecvBuffSize;
      const BOOL bAgain = rcts.ProcessInput();
      FUZZ_CHECK(rcts.rctc_ctRecvBuffSize >= 0 && rcts.rctc_ctRecvBuffSize <= RCTS_RECEIVE_BUFFER_SIZE);
      if (bAgain) {
        FUZZ_CHECK(rcts.rctc_ctRecvBuffSize < ctBefore);
        continue;
      }
      // Done: empty, switched to frames, or the start of a key's sequence
      // waiting for its last byte.
      FUZZ_CHECK(!rcts.rctc_bStandardTelnetSession || rcts.rctc_ctRecvBuffSize == 0 ||
                 (rcts.rctc_ctRecvBuffSize <= 3 && rcts.rctc_aubRecvBuffer[0] == 27));
      break;
    }
    if (!HandleAllOutput(fs)) return;
  }
}

inline void FramedInput(const uint8_t *pubData, size_t ctSize) {
  fuzzQuietLog();
  if (ctSize < 2) return;
  SFuzzSession fs(pubData[0]);
  if (fs.fs_prcts == nullptr) return;
  fs.fs_prcts->rctc_bStandardTelnetSession = FALSE;
  const size_t ctChunk = 1 + pubData[1] % 64;
  size_t iNext = 2;
  // Every step sends a chunk; a few more once all went take what is left.
  INDEX ctLastSteps = 3;
  while (fs.Alive() && ctLastSteps > 0) {
    if (iNext < ctSize) {
      const size_t ctSend = std::min(ctChunk, ctSize - iNext);
      int iError = 0;
      const SLONG slSent = pltSendStream(fs.fs_iPeer, pubData + iNext, (SLONG)ctSend, iError);
      FUZZ_CHECK(slSent > 0);
      iNext += (size_t)slSent;
    } else {
      ctLastSteps--;
    }
    fs.fs_prcts->Step(&fs.fs_tp);
    if (!fs.Alive()) return;
    FUZZ_CHECK(fs.fs_prcts->rctc_ctRecvBuffSize >= 0 && fs.fs_prcts->rctc_ctRecvBuffSize <= RCTS_RECEIVE_BUFFER_SIZE);
    // Only confirmed sessions hand messages to the server.
    CRConMessage rcm;
    while (fs.fs_prcts->FetchForServer(rcm)) FUZZ_CHECK(fs.fs_prcts->rcts_lsLogin == LS_CONFIRMED);
    DrainPeer(fs.fs_iPeer);
  }
}

}  // namespace telfuzz
