// The socket layer: its own parts that need no peer (error names, dotted
// texts and the host names it hands to the resolver), and TCP connections
// over loopback and local socket pairs.
#include "Platform/PlatformSockets.h"
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

TEST(PlatformSockets, ErrorNamesAndDottedTexts) {
  EXPECT_STREQ(pltSocketErrorName(EADDRINUSE), "EADDRINUSE");
  EXPECT_STREQ(pltSocketErrorName(EAGAIN), "EAGAIN");
  EXPECT_STREQ(pltSocketErrorName(0), "Unknown error");
  EXPECT_STREQ(pltSocketErrorName(123456), "Unknown error");
  ULONG ulIP = 0;
  EXPECT_TRUE(pltParseDottedIPv4("255.255.255.255", ulIP));
  EXPECT_EQ(ulIP, 0xFFFFFFFFUL);
  EXPECT_FALSE(pltParseDottedIPv4("1.2.3", ulIP));
  EXPECT_FALSE(pltParseDottedIPv4("1.2.3.4 ", ulIP));
  char achText[16];
  pltFormatDottedIPv4(0xC0A80001UL, achText);
  EXPECT_STREQ(achText, "192.168.0.1");
  ULONG aulIPs[4];
  EXPECT_EQ(pltResolveHostIPv4(std::string(254, 'a').c_str(), aulIPs, 4), 0);
  EXPECT_EQ(pltResolveHostIPv4("has space", aulIPs, 4), 0);
  ASSERT_GE(pltResolveHostIPv4("localhost", aulIPs, 4), 1);
  EXPECT_EQ(aulIPs[0], 0x7F000001UL);
}

namespace {

// Closes what a test opened, whatever way it ends.
struct SOpenSockets {
  int os_aiSockets[4] = {PLT_INVALID_SOCKET, PLT_INVALID_SOCKET, PLT_INVALID_SOCKET, PLT_INVALID_SOCKET};
  ~SOpenSockets() {
    for (int &iSocket : os_aiSockets) Close(iSocket);
  }
  static void Close(int &iSocket) {
    int iError = 0;
    if (iSocket != PLT_INVALID_SOCKET) pltCloseSocket(iSocket, iError);
    iSocket = PLT_INVALID_SOCKET;
  }
};

// A listener on 127.0.0.1 at a port the system picks (or the one given).
int OpenLoopbackListener(UWORD &uwPort) {
  int iError = 0;
  const int iListener = pltOpenTcpSocket(iError);
  if (iListener == PLT_INVALID_SOCKET) return iListener;
  ULONG ulIP = 0;
  if (!pltBindSocket(iListener, PLT_LOOPBACK_IP, uwPort, iError) || !pltListenSocket(iListener, 4, iError) ||
      !pltSetSocketNonBlocking(iListener, iError) || !pltGetSocketName(iListener, ulIP, uwPort, iError)) {
    pltCloseSocket(iListener, iError);
    return PLT_INVALID_SOCKET;
  }
  return iListener;
}

}  // namespace

// A loopback connection: the listener polls readable only once a client
// waits, the accepted end carries bytes both ways, and the end whose peer
// left reads as closed.
TEST(PlatformSockets, TcpConnectionOverLoopback) {
  SOpenSockets os;
  int &iListener = os.os_aiSockets[0], &iClient = os.os_aiSockets[1], &iServer = os.os_aiSockets[2];
  UWORD uwPort = 0;
  iListener = OpenLoopbackListener(uwPort);
  ASSERT_NE(iListener, PLT_INVALID_SOCKET);
  int iError = 0;
  EXPECT_EQ(pltPollSocket(iListener, FALSE, iError), 0);
  ULONG ulPeerIP = 0;
  UWORD uwPeerPort = 0;
  EXPECT_EQ(pltAcceptSocket(iListener, ulPeerIP, uwPeerPort, iError), PLT_INVALID_SOCKET);
  EXPECT_EQ(iError, EAGAIN);

  iClient = pltOpenTcpSocket(iError);
  ASSERT_NE(iClient, PLT_INVALID_SOCKET);
  ASSERT_TRUE(pltConnectSocket(iClient, PLT_LOOPBACK_IP, uwPort, iError)) << pltSocketErrorName(iError);
  ASSERT_EQ(pltPollSocket(iListener, FALSE, iError), 1);
  iServer = pltAcceptSocket(iListener, ulPeerIP, uwPeerPort, iError);
  ASSERT_NE(iServer, PLT_INVALID_SOCKET);
  EXPECT_EQ(ulPeerIP, PLT_LOOPBACK_IP);
  EXPECT_TRUE(pltSetSocketNoDelay(iServer, iError));
  ULONG ulLocalIP = 0;
  UWORD uwLocalPort = 0;
  ASSERT_TRUE(pltGetSocketName(iServer, ulLocalIP, uwLocalPort, iError));
  EXPECT_EQ(ulLocalIP, PLT_LOOPBACK_IP);
  EXPECT_EQ(uwLocalPort, uwPort);

  // Nothing waits yet: the accepted end is non-blocking.
  char achBuffer[16] = {};
  EXPECT_EQ(pltPollSocket(iServer, FALSE, iError), 0);
  EXPECT_EQ(pltReceiveStream(iServer, achBuffer, sizeof(achBuffer), iError), -1);
  EXPECT_EQ(iError, EAGAIN);
  EXPECT_EQ(pltPollSocket(iServer, TRUE, iError), 1);
  EXPECT_EQ(pltSendStream(iClient, "hello", 5, iError), 5);
  EXPECT_EQ(pltSendStream(iServer, "back", 4, iError), 4);
  // Loopback delivers at once, but a poll that never waits may still run
  // ahead of it on a busy machine.
  for (INDEX i = 0; i < 1000 && pltPollSocket(iServer, FALSE, iError) == 0; i++) usleep(1000);
  EXPECT_EQ(pltReceiveStream(iServer, achBuffer, sizeof(achBuffer), iError), 5);
  EXPECT_EQ(std::string(achBuffer, 5), "hello");
  EXPECT_EQ(pltReceiveStream(iClient, achBuffer, sizeof(achBuffer), iError), 4);
  EXPECT_EQ(std::string(achBuffer, 4), "back");

  SOpenSockets::Close(iClient);
  for (INDEX i = 0; i < 1000 && pltPollSocket(iServer, FALSE, iError) == 0; i++) usleep(1000);
  EXPECT_EQ(pltPollSocket(iServer, FALSE, iError), 1);
  EXPECT_EQ(pltReceiveStream(iServer, achBuffer, sizeof(achBuffer), iError), 0);
  // Writing to the closed connection fails without killing the process.
  SLONG slSent = 0;
  for (INDEX i = 0; i < 100 && slSent >= 0; i++) slSent = pltSendStream(iServer, "x", 1, iError);
  EXPECT_EQ(slSent, -1);
  EXPECT_TRUE(iError == EPIPE || iError == ECONNRESET) << pltSocketErrorName(iError);
}

// A listener that stopped while its accepted connection was closed on its
// side leaves the port in the system's wait state; the next listener on the
// same port binds all the same.
TEST(PlatformSockets, TcpListenerRebindsItsPort) {
  SOpenSockets os;
  int &iListener = os.os_aiSockets[0], &iClient = os.os_aiSockets[1], &iServer = os.os_aiSockets[2];
  UWORD uwPort = 0;
  iListener = OpenLoopbackListener(uwPort);
  ASSERT_NE(iListener, PLT_INVALID_SOCKET);
  int iError = 0;
  iClient = pltOpenTcpSocket(iError);
  ASSERT_TRUE(pltConnectSocket(iClient, PLT_LOOPBACK_IP, uwPort, iError));
  ULONG ulPeerIP = 0;
  UWORD uwPeerPort = 0;
  for (INDEX i = 0; i < 1000 && iServer == PLT_INVALID_SOCKET; i++) {
    iServer = pltAcceptSocket(iListener, ulPeerIP, uwPeerPort, iError);
    if (iServer == PLT_INVALID_SOCKET) usleep(1000);
  }
  ASSERT_NE(iServer, PLT_INVALID_SOCKET);
  SOpenSockets::Close(iServer);
  SOpenSockets::Close(iListener);
  UWORD uwAgain = uwPort;
  iListener = OpenLoopbackListener(uwAgain);
  EXPECT_NE(iListener, PLT_INVALID_SOCKET);
  EXPECT_EQ(uwAgain, uwPort);
  // A second listener on a port in use is refused.
  os.os_aiSockets[3] = OpenLoopbackListener(uwAgain);
  EXPECT_EQ(os.os_aiSockets[3], PLT_INVALID_SOCKET);
}

TEST(PlatformSockets, SocketPairAndFailedPolls) {
  SOpenSockets os;
  int iError = 0;
  ASSERT_TRUE(pltOpenSocketPair(os.os_aiSockets[0], os.os_aiSockets[1], iError));
  EXPECT_EQ(pltSendStream(os.os_aiSockets[0], "ab", 2, iError), 2);
  char achBuffer[4] = {};
  EXPECT_EQ(pltPollSocket(os.os_aiSockets[1], FALSE, iError), 1);
  EXPECT_EQ(pltReceiveStream(os.os_aiSockets[1], achBuffer, sizeof(achBuffer), iError), 2);
  // Not an IPv4 socket: no address to tell.
  ULONG ulIP = 0;
  UWORD uwPort = 0;
  EXPECT_FALSE(pltGetSocketName(os.os_aiSockets[1], ulIP, uwPort, iError));
  EXPECT_EQ(iError, EAFNOSUPPORT);
  EXPECT_EQ(pltPollSocket(PLT_INVALID_SOCKET, FALSE, iError), -1);
  EXPECT_EQ(iError, EBADF);
  EXPECT_EQ(pltSendStream(os.os_aiSockets[0], achBuffer, -1, iError), -1);
  EXPECT_EQ(pltReceiveStream(os.os_aiSockets[0], achBuffer, -1, iError), -1);
  // The peer gone: readable, and the read tells the end.
  SOpenSockets::Close(os.os_aiSockets[1]);
  EXPECT_EQ(pltPollSocket(os.os_aiSockets[0], FALSE, iError), 1);
  EXPECT_EQ(pltReceiveStream(os.os_aiSockets[0], achBuffer, sizeof(achBuffer), iError), 0);
}

// A non-blocking connect: to a listener it ends connected, to a port
// nothing listens on it is refused, and to a listener whose queue of
// waiting connections is full it is still pending when the wait runs out.
TEST(PlatformSockets, NonBlockingConnectAndItsWait) {
  SOpenSockets os;
  int &iListener = os.os_aiSockets[0];
  UWORD uwPort = 0;
  iListener = OpenLoopbackListener(uwPort);
  ASSERT_NE(iListener, PLT_INVALID_SOCKET);
  int iError = 0;
  // Connects as a non-blocking socket does: at once, or after the wait.
  auto Connect = [&](int iSocket, UWORD uwTo, ULONG ulWait) -> INDEX {
    EXPECT_TRUE(pltSetSocketNonBlocking(iSocket, iError));
    if (pltConnectSocket(iSocket, PLT_LOOPBACK_IP, uwTo, iError)) return 1;
    if (!pltIsConnectPending(iError)) return -1;
    return pltWaitForConnect(iSocket, ulWait, iError);
  };
  os.os_aiSockets[1] = pltOpenTcpSocket(iError);
  EXPECT_EQ(Connect(os.os_aiSockets[1], uwPort, 1000), 1) << pltSocketErrorName(iError);

  // The listener's port once nobody listens there.
  SOpenSockets osRefused;
  UWORD uwFree = 0;
  osRefused.os_aiSockets[0] = OpenLoopbackListener(uwFree);
  SOpenSockets::Close(osRefused.os_aiSockets[0]);
  osRefused.os_aiSockets[1] = pltOpenTcpSocket(iError);
  EXPECT_EQ(Connect(osRefused.os_aiSockets[1], uwFree, 1000), -1);
  EXPECT_EQ(iError, ECONNREFUSED) << pltSocketErrorName(iError);

  // A listener of backlog 0 that accepts nobody: once its queue is full a
  // further connect stays pending.
  SOpenSockets osFull;
  int &iFull = osFull.os_aiSockets[0];
  iFull = pltOpenTcpSocket(iError);
  ULONG ulIP = 0;
  UWORD uwFull = 0;
  ASSERT_TRUE(pltBindSocket(iFull, PLT_LOOPBACK_IP, 0, iError) && pltListenSocket(iFull, 0, iError) &&
              pltGetSocketName(iFull, ulIP, uwFull, iError));
  std::vector<int> aiWaiting;
  INDEX iOutcome = 1;
  for (INDEX i = 0; i < 16 && iOutcome == 1; i++) {
    aiWaiting.push_back(pltOpenTcpSocket(iError));
    iOutcome = Connect(aiWaiting.back(), uwFull, 100);
  }
  EXPECT_EQ(iOutcome, 0);
  for (int iSocket : aiWaiting) SOpenSockets::Close(iSocket);
  // A socket that is none: the wait fails.
  EXPECT_EQ(pltWaitForConnect(-1, 0, iError), -1);
  EXPECT_EQ(iError, EBADF);
}
