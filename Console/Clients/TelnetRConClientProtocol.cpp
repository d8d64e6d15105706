/*
 * Carries console messages over a non-blocking TCP socket as size-prefixed frames. Open connects
 * and asks for framing; Send only queues, and Update does the transfer: one outgoing message, then
 * the waiting input, which CutFrames splits into messages for Receive. Received bytes collect in
 * tcp_aubData, as a frame may arrive in several pieces. Disconnect drops those bytes but leaves
 * both queues alone, so finished messages can still be received and unsent ones wait for the next
 * connection.
 */
#include "Console/Clients/TelnetRConClientProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformSockets.h"
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

// IAC DO 235: the server switches the connection to framed messages.
constexpr UBYTE _aubAskForFrames[3] = {255, 253, 235};

// Lowest byte first whatever the host's own byte order: 300 becomes 44, 1, 0, 0.
void WriteTcpFrameSize(UBYTE *pub, SLONG slSize) {
  for (INDEX i = 0; i < 4; i++) pub[i] = (UBYTE)(((ULONG)slSize >> (8 * i)) & 0xFF);
}

// A size with its top bit set comes back negative, which CutFrames rejects.
SLONG ReadTcpFrameSize(const UBYTE *pub) {
  ULONG ul = 0;
  for (INDEX i = 0; i < 4; i++) ul |= (ULONG)pub[i] << (8 * i);
  return (SLONG)ul;
}

}  // namespace

CTelnetRConClientProtocol::CTelnetRConClientProtocol() { tcp_aubData.SetAllocationStep(16); }

CTelnetRConClientProtocol::~CTelnetRConClientProtocol() {
  // Both are tested because Fail clears the flag without closing the socket, for example when
  // Connect is given a malformed address while a connection is open.
  if (tcp_bConnected || tcp_iSocket != PLT_INVALID_SOCKET) Disconnect();
}

CDataType *CTelnetRConClientProtocol::mdGetDataType(void) const { return mdTypeOf<CTelnetRConClientProtocol>(); }

BOOL CTelnetRConClientProtocol::IsConnected(void) const { return tcp_bConnected; }

CString CTelnetRConClientProtocol::GetError(void) const {
  return tcp_strErrorLog.IsEmpty() ? CString("Server not available") : tcp_strErrorLog;
}

void CTelnetRConClientProtocol::Fail(const CString &strError) {
  tcp_strErrorLog = strError;
  tcp_bConnected = FALSE;
}

BOOL CTelnetRConClientProtocol::Connect(const char *strAddress, const IDENT &idClient) {
  const CString strFull = strNonNull(strAddress);
  tcp_idClientID = idClient;
  conInfo("Connecting to '%1' rcon server with ID '%2'.\n", strFull, idClient);
  const INDEX iColon = strFull.FindLastChar(':');
  if (iColon < 0) {
    Fail(TCP_ADDRESS_ERROR);
    return FALSE;
  }
  // For "x.x.x.x:2560" the length is 12 and the colon is at 7, so the host is the first 7
  // characters and the port the last 12 - 7 - 1 = 4.
  const CString strHost = strFull.Left(iColon);
  const CString strPort = strFull.Right(strFull.Length() - iColon - 1);
  ULONG ulPort = 0;
  // A port beyond 16 bits would name another one once cut.
  if (strScanF(strPort, "%1", &ulPort) < 0 || ulPort > 65535) {
    Fail(TCP_PORT_ERROR);
    return FALSE;
  }
  Open(strHost, ulPort);
  // Stored even when Open failed, so that a later Send can try the same server again.
  tcp_strAddress = strHost;
  tcp_ulPort = ulPort;
  return tcp_bConnected;
}

BOOL CTelnetRConClientProtocol::Open(const char *strHost, ULONG ulPort) {
  // A connection made before goes first: one socket per client.
  if (tcp_iSocket != PLT_INVALID_SOCKET) Disconnect();
  tcp_bConnected = FALSE;
  ULONG ulIP = 0;
  if (!pltParseDottedIPv4(strNonNull(strHost), ulIP)) {
    Fail(TCP_ADDRESS_ERROR);
    return FALSE;
  }
  int iError = 0;
  tcp_iSocket = pltOpenTcpSocket(iError);
  if (tcp_iSocket == PLT_INVALID_SOCKET) return FALSE;
  if (!pltSetSocketNonBlocking(tcp_iSocket, iError)) {
    Disconnect();
    Fail("Cannot set socket to non-blocking mode.");
    return FALSE;
  }
  if (!pltConnectSocket(tcp_iSocket, ulIP, (UWORD)ulPort, iError)) {
    // A non-blocking connect normally reports that it is still under way; only another error is
    // final here. The wait then returns 0 when the time ran out and a negative value when the
    // attempt failed.
    if (!pltIsConnectPending(iError)) {
      // Disconnect uses an error variable of its own, so iError still holds the code of the failed
      // connect for the message.
      Disconnect();
      Fail(CString::PrintF("Failed to connect to server, error code %1.", (SLONG)iError));
      return FALSE;
    }
    const INDEX iDone = pltWaitForConnect(tcp_iSocket, TCP_CONNECT_WAIT_MS, iError);
    if (iDone == 0) {
      Disconnect();
      Fail("Failed to connect to server, connection time limit expired.");
      return FALSE;
    }
    if (iDone < 0) {
      Disconnect();
      Fail(CString::PrintF("Failed to connect to server, error code %1.", (SLONG)iError));
      return FALSE;
    }
  }
  // These have to be the first bytes sent, since Update writes nothing but frames afterwards. The
  // flag is set only once they are out, and SendAll has its own time limit on top of the connect
  // wait.
  if (!SendAll(_aubAskForFrames, sizeof(_aubAskForFrames), iError)) {
    Disconnect();
    Fail(CString::PrintF("Command negotiation failed, error code: %1.", (SLONG)iError));
    return FALSE;
  }
  tcp_strErrorLog = "";
  tcp_bConnected = TRUE;
  return TRUE;
}

void CTelnetRConClientProtocol::Disconnect(void) {
  if (tcp_iSocket != PLT_INVALID_SOCKET) {
    int iError = 0;
    if (!pltCloseSocket(tcp_iSocket, iError)) conError("Error closing telnet socket.\n");
    tcp_iSocket = PLT_INVALID_SOCKET;
  }
  tcp_bConnected = FALSE;
  tcp_aubData.PopAll();
}

// The message is queued even if reopening fails. Update does nothing while disconnected, so the
// queue then waits until another Send or Connect succeeds. Each Send without a connection tries
// again and may block for the connect time.
void CTelnetRConClientProtocol::Send(CRConMessage &rcm) {
  if (!tcp_bConnected) {
    Open(tcp_strAddress, tcp_ulPort);
    if (!tcp_bConnected) conInfo("%1\n", GetError());
  }
  tcp_rcmqOutgoing.Push(rcm);
}

BOOL CTelnetRConClientProtocol::Receive(CRConMessage &rcm) { return tcp_rcmqIncoming.Pop(rcm); }

BOOL CTelnetRConClientProtocol::SendAll(const UBYTE *pub, SLONG ctBytes, int &iError) {
  // A server that takes the bytes slowly, or not at all, has a second for
  // the whole of them: it cannot hold the frame longer.
  const auto tmDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TCP_CONNECT_WAIT_MS);
  SLONG slSent = 0;
  while (slSent < ctBytes) {
    // The socket may take only part: if 3 of 10 bytes went, the next call sends 7 from offset 3.
    const SLONG sl = pltSendStream(tcp_iSocket, pub + slSent, ctBytes - slSent, iError);
    if (sl > 0) {
      slSent += sl;
      continue;
    }
    if (sl < 0 && (iError == EAGAIN || iError == EWOULDBLOCK)) {
      const auto msLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(tmDeadline - std::chrono::steady_clock::now()).count();
      // Waits only for what is left of the common deadline, so many small partial sends cannot add
      // up to more than the limit.
      if (msLeft > 0 && pltPollSocket(tcp_iSocket, TRUE, iError, (ULONG)msLeft) == 1) continue;
      // Gives the caller a code to report when the wait ended without setting one.
      if (iError == 0) iError = EAGAIN;
    }
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

void CTelnetRConClientProtocol::Update(void) {
  if (!tcp_bConnected) return;

  // One message a frame goes out.
  if (!tcp_rcmqOutgoing.IsEmpty()) {
    CRConMessage rcm;
    tcp_rcmqOutgoing.Pop(rcm);
    const SLONG slPayload = rcm.GetSize();
    std::vector<UBYTE> aubFrame((size_t)(4 + slPayload));
    WriteTcpFrameSize(aubFrame.data(), slPayload);
    CExceptionContext ec;
    rcm.Rewind();
    if (slPayload > 0) rcm.GetStream().Read_t(ec, aubFrame.data() + 4, slPayload);
    int iError = 0;
    // A message that cannot be read back is dropped with a warning; nothing of it was sent, so the
    // connection stays usable.
    if (ec.HasException()) {
      conWarning("%1\n", ec.GetText());
    } else if (!SendAll(aubFrame.data(), (SLONG)aubFrame.size(), iError)) {
      conError("Send operation failed, error code: %1.\n", (SLONG)iError);
      // Part of the frame may already be out, and the server would take the next frame's bytes for
      // its remainder, so the connection cannot go on.
      Disconnect();
      return;
    }
  }

  // Everything waiting, up to a bound.
  UBYTE aubRead[TCP_READ_SIZE];
  // The bound is tested before each read, so the last one can exceed it by up to TCP_READ_SIZE - 1
  // bytes.
  for (SLONG slTaken = 0; slTaken < TCP_MAX_READ_PER_UPDATE;) {
    int iError = 0;
    const SLONG slRead = pltReceiveStream(tcp_iSocket, aubRead, sizeof(aubRead), iError);
    if (slRead > 0) {
      const INDEX ctBefore = tcp_aubData.Count();
      // Doubling room: a long frame arriving piece by piece is not copied
      // again for every piece.
      tcp_aubData.Reserve(ctBefore > slRead ? ctBefore : slRead);
      rconResizeBytes(tcp_aubData, ctBefore + slRead);
      memcpy(&tcp_aubData[ctBefore], aubRead, (size_t)slRead);
      slTaken += slRead;
      continue;
    }
    if (slRead < 0 && (iError == EAGAIN || iError == EWOULDBLOCK)) break;
    // What arrived whole before the end is still the server's.
    if (!CutFrames()) return;
    // A server that went while our bytes were on their way resets the
    // connection: it left all the same.
    if (slRead == 0 || iError == ECONNRESET) {
      conInfo("Connection closed\n");
    } else {
      conError("Error reading from telnet socket.\n");
    }
    // Must follow CutFrames, because it empties the buffer from which the last whole frames are
    // taken.
    Disconnect();
    return;
  }
  CutFrames();
}

// Walks the buffer with iFront and moves the remainder once at the end, not after every frame.
// With 20 bytes holding a payload of 6 and the start of one of 8, the first frame takes 10; of the
// other 10 bytes only 6 are payload, fewer than 8, so these 10 move to the front and wait.
BOOL CTelnetRConClientProtocol::CutFrames(void) {
  INDEX iFront = 0;
  const INDEX ctData = tcp_aubData.Count();
  BOOL bSound = TRUE;
  while (ctData - iFront >= 4) {
    const SLONG slPayload = ReadTcpFrameSize(&tcp_aubData[iFront]);
    // Tested before the size is used: a negative one would pass the completeness test below, and
    // -4 would leave iFront in place and loop forever.
    if (slPayload < 0 || slPayload > TCP_MAX_FRAME_SIZE) {
      bSound = FALSE;
      break;
    }
    if (ctData - iFront - 4 < slPayload) break;
    // An empty frame is skipped over without producing a message.
    if (slPayload > 0) {
      CRConMessage rcm;
      CExceptionContext ec;
      rcm.GetStream().Write_t(ec, &tcp_aubData[iFront + 4], slPayload);
      if (ec.HasException()) {
        conWarning("%1\n", ec.GetText());
      } else {
        tcp_rcmqIncoming.Push(rcm);
      }
    }
    iFront += 4 + slPayload;
  }
  if (!bSound) {
    // No server of ours sends such a size: the stream is lost.
    conError("Error reading from telnet socket.\n");
    // Frames cut before the bad size are already in the incoming queue and stay there.
    Disconnect();
    return FALSE;
  }
  if (iFront > 0) {
    const INDEX ctLeft = ctData - iFront;
    // The two ranges can overlap, which memmove allows and memcpy does not.
    if (ctLeft > 0) memmove(&tcp_aubData[0], &tcp_aubData[iFront], (size_t)ctLeft);
    tcp_aubData.PopUntil(ctLeft);
  }
  return TRUE;
}

namespace {
// The name must match the class string registered for "telnet", by which rconConnectClient looks
// up the type.
constexpr SDeclRecord _adrTelnetRConClientProtocol[] = {
  mdStruct<CTelnetRConClientProtocol>("CTelnetRConClientProtocol").Base("CBaseRConClientProtocol"),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "Console/Clients/TelnetRConClientProtocol", _adrTelnetRConClientProtocol);
