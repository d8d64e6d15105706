// The transport of a telnet session: reading the socket into the receive
// buffer, cutting framed messages, the framed login, and writing one message
// a frame. The terminal's side is in TelnetDialogue.cpp.
#include "Console/Telnet/TelnetSession.h"
#include "Console/ConsoleFilters.h"
#include "Console/RCon/RConInputObservers.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServerProtocol.h"
#include "Console/Telnet/TelnetServerProtocol.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformSockets.h"
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// How long a framed send waits for room in a full socket buffer before the
// client counts as gone.
constexpr ULONG _ulFrameSendWaitMilliseconds = 40;

INDEX ReadFrameSize(const UBYTE *pub) {
  const ULONG ul = (ULONG)pub[0] | ((ULONG)pub[1] << 8) | ((ULONG)pub[2] << 16) | ((ULONG)pub[3] << 24);
  return (INDEX)ul;
}

void WriteFrameSize(UBYTE *pub, INDEX i) {
  const ULONG ul = (ULONG)i;
  pub[0] = (UBYTE)(ul & 0xFF);
  pub[1] = (UBYTE)((ul >> 8) & 0xFF);
  pub[2] = (UBYTE)((ul >> 16) & 0xFF);
  pub[3] = (UBYTE)((ul >> 24) & 0xFF);
}

}  // namespace

CRConTelnetSession::CRConTelnetSession(int iSocket) : rctc_iSocket(iSocket) {
  rcs_rciwInput.AddObserver(
    memNewTypedObject<CRCTelnetInputObserver>(mdTypeOf<CRCTelnetInputObserver>(), (CRConSession *)this));
}

CRConTelnetSession::~CRConTelnetSession() {
  // A session deleted without being removed still lets its socket go.
  if (rctc_iSocket != PLT_INVALID_SOCKET) {
    int iError = 0;
    pltCloseSocket(rctc_iSocket, iError);
    rctc_iSocket = PLT_INVALID_SOCKET;
  }
}

CDataType *CRConTelnetSession::mdGetDataType(void) const { return mdTypeOf<CRConTelnetSession>(); }

ELoginState CRConTelnetSession::InitialLoginState(void) {
  if (strcmp(rcts_strAdminPassword.ConstData(), "*") == 0) return LS_DISABLED;
  if (rcts_strAdminPassword.IsEmpty()) return LS_CONFIRMED;
  return LS_REQUIRED;
}

CString CRConTelnetSession::AddressText(void) const {
  if (rctc_iSocket == PLT_INVALID_SOCKET) return "(non connected)";
  if (rcts_strLocalHostAddress.IsEmpty()) {
    rcts_strLocalHostAddress = "0.0.0.0";
    ULONG ulIP = 0;
    UWORD uwPort = 0;
    int iError = 0;
    if (!pltGetSocketName(rctc_iSocket, ulIP, uwPort, iError)) return "(error)";
    rcts_strLocalHostAddress = CString::PrintF("%1.%2.%3.%4", (INDEX)((ulIP >> 24) & 0xFF),
                                               (INDEX)((ulIP >> 16) & 0xFF), (INDEX)((ulIP >> 8) & 0xFF),
                                               (INDEX)(ulIP & 0xFF));
  }
  return rcts_strLocalHostAddress;
}

IDENT CRConTelnetSession::GetClientID(void) const { return IDENT::FromString(AddressText()); }

void CRConTelnetSession::OnRemoved(void) {
  conInfo("Telnet connection from '%1' terminated.\n", AddressText());
  if (rctc_iSocket != PLT_INVALID_SOCKET) {
    int iError = 0;
    if (!pltCloseSocket(rctc_iSocket, iError)) conError("Error closing telnet socket.\n");
  }
  rctc_iSocket = PLT_INVALID_SOCKET;
}

void CRConTelnetSession::QueueText(const char *strText) {
  CRConMessage rcm;
  rcm.WriteIndex(RMP_CUSTOM);
  rcm.WriteString(RCON_CUSTOM_SENDTEXT);
  rcm.WriteString(strText);
  QueueForClient(rcm);
}

void CRConTelnetSession::QueueUpdateUserLine(void) { QueueCustomForClient(RCON_CUSTOM_UPDATEUSERLINE); }

void CRConTelnetSession::QueueCommandBytes(const UBYTE *pubBytes, INDEX ctBytes) {
  CRConMessage rcm;
  rcm.WriteIndex(RMP_CUSTOM);
  rcm.WriteString(RCON_CUSTOM_SENDCOMMAND);
  rcm.WriteBytes(pubBytes, ctBytes);
  QueueForClient(rcm);
}

void CRConTelnetSession::DropReceived(INDEX ctBytes) {
  if (ctBytes <= 0) return;
  if (ctBytes >= rctc_ctRecvBuffSize) {
    rctc_ctRecvBuffSize = 0;
    return;
  }
  memmove(rctc_aubRecvBuffer, rctc_aubRecvBuffer + ctBytes, (size_t)(rctc_ctRecvBuffSize - ctBytes));
  rctc_ctRecvBuffSize -= ctBytes;
}

void CRConTelnetSession::SendBytes(const void *pvData, INDEX ctBytes) {
  if (rctc_iSocket == PLT_INVALID_SOCKET || ctBytes <= 0) return;
  int iError = 0;
  pltSendStream(rctc_iSocket, pvData, ctBytes, iError);
}

// ---- reading

void CRConTelnetSession::Step(CBaseRConServerProtocol *prcsp) {
  if (!ReadFromSocket(prcsp)) return;
  WriteToSocket(prcsp);
}

BOOL CRConTelnetSession::ReadFromSocket(CBaseRConServerProtocol *prcsp) {
  int iError = 0;
  const INDEX iReady = pltPollSocket(rctc_iSocket, FALSE, iError);
  if (iReady < 0) {
    conError("Error selecting telnet socket for reading.\n");
    prcsp->RemoveSession(this);
    return FALSE;
  }
  if (iReady == 0) return TRUE;
  const SLONG slReceived = pltReceiveStream(rctc_iSocket, rctc_aubRecvBuffer + rctc_ctRecvBuffSize,
                                            RCTS_RECEIVE_BUFFER_SIZE - rctc_ctRecvBuffSize, iError);
  if (slReceived < 0) {
    // The poll may report data the system then takes back.
    if (iError == EAGAIN || iError == EWOULDBLOCK) return TRUE;
    // A terminal closed while output was on its way resets the connection:
    // it left, as with an orderly close, and nobody has to act on it.
    if (iError != ECONNRESET) conError("Error reading from telnet socket.\n");
    prcsp->RemoveSession(this);
    return FALSE;
  }
  // The peer closed the connection (or a frame that can never fit filled
  // the buffer).
  if (slReceived == 0) {
    prcsp->RemoveSession(this);
    return FALSE;
  }
  rctc_ctRecvBuffSize += slReceived;
  while (rctc_bStandardTelnetSession && ProcessInput()) {
  }
  if (rctc_bStandardTelnetSession) return TRUE;
  return CutFrames(prcsp);
}

BOOL CRConTelnetSession::CutFrames(CBaseRConServerProtocol *prcsp) {
  while (rctc_ctRecvBuffSize >= 4) {
    const INDEX ctPayload = ReadFrameSize(rctc_aubRecvBuffer);
    // Such a frame could never be received whole: waiting for it would
    // only fill the buffer.
    if (ctPayload < 0 || ctPayload > RCTS_MAX_FRAME_SIZE) {
      conError("Error reading from telnet socket.\n");
      prcsp->RemoveSession(this);
      return FALSE;
    }
    if (rctc_ctRecvBuffSize < 4 + ctPayload) break;
    AcceptFrame(rctc_aubRecvBuffer + 4, ctPayload);
    DropReceived(4 + ctPayload);
  }
  return TRUE;
}

void CRConTelnetSession::ConfirmLogin(void) {
  rcts_lsLogin = LS_CONFIRMED;
  conInfo("Telnet connection from '%1' authenticated.\n", AddressText());
}

void CRConTelnetSession::AcceptFrame(const UBYTE *pubPayload, INDEX ctPayload) {
  CRConMessage rcm;
  if (ctPayload > 0) {
    CExceptionContext ec;
    rcm.GetStream().Write_t(ec, pubPayload, ctPayload);
    if (ec.HasException()) {
      conWarning("%1\n", ec.GetText());
      return;
    }
  }
  rcm.Rewind();
  // A password set since the connection was made opens the login (an
  // empty one at once).
  if (rcts_lsLogin == LS_DISABLED) {
    rcts_lsLogin = InitialLoginState();
    if (rcts_lsLogin == LS_CONFIRMED) ConfirmLogin();
  }
  switch (rcts_lsLogin) {
    case LS_CONFIRMED: QueueForServer(rcm); return;
    case LS_DISABLED: return;
    case LS_REQUIRED: break;
  }
  // The first command line is the password; nothing else counts before it.
  if (ctPayload < 4 || rcm.ReadIndex() != RMT_CMD_EXECUTE) return;
  const CString strPassword = rcm.ReadString();
  if (strcmp(strPassword.ConstData(), rcts_strAdminPassword.ConstData()) != 0) {
    // A client that keeps guessing gets its answers at the frame rate; what
    // waits for them stays small.
    if (rctc_ctLoginRefusals < 16) rctc_ctLoginRefusals++;
    return;
  }
  // Whatever was queued for the client before is not for its eyes.
  CRConMessage rcmDropped;
  while (FetchForClient(rcmDropped)) {
  }
  rctc_ctLoginRefusals = 0;
  ConfirmLogin();
}

// ---- writing

INDEX CRConTelnetSession::PollWritable(CBaseRConServerProtocol *prcsp) {
  int iError = 0;
  const INDEX iReady = pltPollSocket(rctc_iSocket, TRUE, iError);
  if (iReady < 0) {
    conError("Error selecting telnet socket for writing.\n");
    prcsp->RemoveSession(this);
    return -1;
  }
  return iReady > 0 ? 1 : 0;
}

BOOL CRConTelnetSession::WriteToSocket(CBaseRConServerProtocol *prcsp) {
  if (!rctc_bStandardTelnetSession) return WriteFramed(prcsp);
  if (!HasDataForClient()) return TRUE;
  const INDEX iReady = PollWritable(prcsp);
  if (iReady <= 0) return iReady == 0;
  // One message reaches the terminal a frame; those that show nothing (line
  // reports for framed clients, output before the login) do not wait for
  // frames of their own.
  CRConMessage rcm;
  while (FetchForClient(rcm)) {
    const EOutputResult eor = HandleOutput(prcsp, rcm);
    if (eor == OR_REMOVED) return FALSE;
    if (eor == OR_WRITTEN) break;
    rcm.Reset();
  }
  return TRUE;
}

BOOL CRConTelnetSession::WriteFramed(CBaseRConServerProtocol *prcsp) {
  const BOOL bConfirmed = rcts_lsLogin == LS_CONFIRMED;
  if (!bConfirmed) {
    // Nothing of the server's goes out before the login.
    CRConMessage rcmDropped;
    while (FetchForClient(rcmDropped)) {
    }
    if (rctc_ctLoginRefusals == 0) return TRUE;
  } else if (!HasDataForClient()) {
    return TRUE;
  }
  const INDEX iReady = PollWritable(prcsp);
  if (iReady <= 0) return iReady == 0;
  CRConMessage rcm;
  if (!bConfirmed) {
    rctc_ctLoginRefusals--;
    rcm.WriteIndex(RMT_CONOUTPUT);
    rcm.WriteIndex(CMT_ERROR);
    rcm.WriteString(RCTS_INCORRECT_LOGIN);
  } else if (!FetchForClient(rcm)) {
    return TRUE;
  }
  return SendFrame(prcsp, rcm);
}

BOOL CRConTelnetSession::SendFrame(CBaseRConServerProtocol *prcsp, CRConMessage &rcm) {
  const SLONG slPayload = rcm.GetSize();
  std::vector<UBYTE> aubFrame((size_t)(4 + slPayload));
  WriteFrameSize(aubFrame.data(), slPayload);
  if (slPayload > 0) {
    CExceptionContext ec;
    rcm.Rewind();
    rcm.GetStream().Read_t(ec, aubFrame.data() + 4, slPayload);
    if (ec.HasException()) {
      conWarning("%1\n", ec.GetText());
      return TRUE;
    }
  }
  size_t iSent = 0;
  INDEX ctWaits = 0;
  while (iSent < aubFrame.size()) {
    int iError = 0;
    const SLONG slSent = pltSendStream(rctc_iSocket, aubFrame.data() + iSent, (SLONG)(aubFrame.size() - iSent), iError);
    if (slSent > 0) {
      iSent += (size_t)slSent;
      continue;
    }
    // A full socket buffer gets a short while to drain.
    const int iSendError = iError;
    if (slSent < 0 && (iSendError == EAGAIN || iSendError == EWOULDBLOCK) && ctWaits++ < 5 &&
        pltPollSocket(rctc_iSocket, TRUE, iError, _ulFrameSendWaitMilliseconds) == 1) {
      continue;
    }
    conError("Send operation failed, error code: %1.\n", (INDEX)iSendError);
    // A frame cut short leaves the client reading sizes out of payloads: the
    // connection cannot go on.
    if (iSent > 0) {
      prcsp->RemoveSession(this);
      return FALSE;
    }
    return TRUE;
  }
  return TRUE;
}
