#pragma once
// The telnet client on any bytes from its server, over a local socket pair:
// they arrive in reads of the size the first byte picks, every Update cuts
// the whole frames into the incoming queue, and at the end the server
// hangs up. The client never keeps more than one frame's worth of bytes,
// every message it hands out can be read as far as it goes, and it ends
// not connected.

#include "Console/Clients/TelnetRConClientProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Platform/PlatformSockets.h"
#include <cstddef>
#include <cstdint>

namespace telcfuzz {

// The messages the client handed out.
inline INDEX ServerBytes(const uint8_t *pubData, size_t ctSize) {
  if (ctSize == 0) return 0;
  int iClient = PLT_INVALID_SOCKET, iServer = PLT_INVALID_SOCKET, iError = 0;
  if (!pltOpenSocketPair(iClient, iServer, iError)) return 0;
  CTelnetRConClientProtocol tcp;
  tcp.tcp_iSocket = iClient;
  tcp.tcp_bConnected = TRUE;
  const size_t ctChunk = 1 + pubData[0] % 64;
  INDEX ctMessages = 0;
  auto Drain = [&]() {
    CRConMessage rcm;
    while (tcp.Receive(rcm)) {
      ctMessages++;
      FUZZ_CHECK(rcm.GetPos() == 0);
      rcm.ReadIndex();
      rcm.ReadString();
      rcm.Reset();
    }
  };
  for (size_t i = 1; i < ctSize && tcp.IsConnected(); i += ctChunk) {
    const size_t ct = ctSize - i < ctChunk ? ctSize - i : ctChunk;
    FUZZ_CHECK(pltSendStream(iServer, pubData + i, (SLONG)ct, iError) == (SLONG)ct);
    tcp.Update();
    FUZZ_CHECK(tcp.tcp_aubData.Count() < 4 + TCP_MAX_FRAME_SIZE);
    Drain();
  }
  pltCloseSocket(iServer, iError);
  // The end of the stream shows within a few reads.
  for (INDEX i = 0; i < 4 && tcp.IsConnected(); i++) tcp.Update();
  Drain();
  FUZZ_CHECK(!tcp.IsConnected());
  FUZZ_CHECK(tcp.tcp_iSocket == PLT_INVALID_SOCKET);
  FUZZ_CHECK(tcp.tcp_aubData.Count() == 0);
  return ctMessages;
}

}  // namespace telcfuzz
