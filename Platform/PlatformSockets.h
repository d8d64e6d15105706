#pragma once
// UDP and TCP over IPv4 through BSD sockets: descriptors, non-blocking
// datagrams with broadcast allowed, TCP listeners and their connections,
// polls that never wait, binding, local names and host names. Addresses and
// ports are in host byte order here; the conversion to the network's order
// happens inside. Every failing call gives the system's error number.
//
//   int iError = 0;
//   const int iSocket = pltOpenUdpSocket(iError);
//   pltSetSocketNonBlocking(iSocket, iError) && pltBindSocket(iSocket, 0, 25600, iError);
//
//   const int iListener = pltOpenTcpSocket(iError);
//   pltBindSocket(iListener, PLT_LOOPBACK_IP, 25600, iError) && pltListenSocket(iListener, 4, iError);
//   if (pltPollSocket(iListener, FALSE, iError) == 1) iConnection = pltAcceptSocket(iListener, ulIP, uwPort, iError);

#include "Engine/Base/Types.h"
#include <cstddef>

#define PLT_INVALID_SOCKET (-1)
// 127.0.0.1 in host byte order.
#define PLT_LOOPBACK_IP 0x7F000001UL

// A new UDP socket (socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)), or
// PLT_INVALID_SOCKET.
int pltOpenUdpSocket(int &iError);
BOOL pltSetSocketNonBlocking(int iSocket, int &iError);
BOOL pltAllowSocketBroadcast(int iSocket, int &iError);
BOOL pltCloseSocket(int iSocket, int &iError);
BOOL pltBindSocket(int iSocket, ULONG ulIP, UWORD uwPort, int &iError);
// The IPv4 address and port the socket is bound to (EAFNOSUPPORT for a
// socket of another family).
BOOL pltGetSocketName(int iSocket, ULONG &ulIP, UWORD &uwPort, int &iError);

// A new TCP stream socket (socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) whose
// address can be bound again while connections of an earlier listener on it
// linger (SO_REUSEADDR), or PLT_INVALID_SOCKET.
int pltOpenTcpSocket(int &iError);
BOOL pltListenSocket(int iSocket, INDEX ctBacklog, int &iError);
// Takes one waiting connection of a listener: its new socket, non-blocking,
// with the peer's address and port; PLT_INVALID_SOCKET when none waits
// (EAGAIN on a non-blocking listener) or the call fails.
int pltAcceptSocket(int iListener, ULONG &ulIP, UWORD &uwPort, int &iError);
// Sends small writes of a TCP connection at once rather than gathering them
// while earlier ones wait for their acknowledgement (TCP_NODELAY): what a
// terminal's user types is answered key by key.
BOOL pltSetSocketNoDelay(int iSocket, int &iError);
// Connects a TCP socket to an address and port (waiting for the answer when
// the socket is blocking).
BOOL pltConnectSocket(int iSocket, ULONG ulIP, UWORD uwPort, int &iError);
// TRUE for what a non-blocking connect gives while the connection is still
// being made (EINPROGRESS): wait for it with pltWaitForConnect.
BOOL pltIsConnectPending(int iError);
// Waits at most the milliseconds until the pending connect of a
// non-blocking socket ends: 1 connected, 0 when the time ran out first, -1
// when the wait failed or the connection was refused (iError tells which).
INDEX pltWaitForConnect(int iSocket, ULONG ulWaitMilliseconds, int &iError);
// Two connected local stream sockets, both non-blocking: a stand-in for a
// TCP connection where no network is wanted.
BOOL pltOpenSocketPair(int &iSocket1, int &iSocket2, int &iError);
// Whether the socket can be read (bWrite FALSE) or written without waiting:
// 1 ready, 0 not, -1 when the poll fails or the descriptor is no socket. A
// socket whose peer hung up or that has failed counts as ready: the next
// receive or send tells what happened. The poll never waits unless asked to
// wait up to some milliseconds.
INDEX pltPollSocket(int iSocket, BOOL bWrite, int &iError, ULONG ulWaitMilliseconds = 0);
// Bytes of a connected stream socket into the buffer: their count, 0 when
// the peer closed the connection (or the buffer has no room), -1 on failure
// (EAGAIN when nothing waits on a non-blocking socket).
SLONG pltReceiveStream(int iSocket, void *pvBuffer, SLONG slSize, int &iError);
// Sends bytes on a connected stream socket, never raising SIGPIPE: the count
// that went (maybe fewer than given), or -1 on failure.
SLONG pltSendStream(int iSocket, const void *pvData, SLONG slSize, int &iError);

// Sends one datagram (never raising SIGPIPE): the bytes sent, or -1.
SLONG pltSendDatagram(int iSocket, const void *pvData, SLONG slSize, ULONG ulIP, UWORD uwPort);
// Takes one waiting datagram into the buffer, cut to its size: the
// datagram's whole length (which may exceed the buffer), or -1 when none
// waits or the call fails.
SLONG pltReceiveDatagram(int iSocket, void *pvBuffer, SLONG slSize, ULONG &ulIP, UWORD &uwPort);

// The machine's host name into the buffer (always terminated); FALSE when
// the system gives none.
BOOL pltGetHostName(char *pchBuffer, size_t ctBuffer);
// A dotted IPv4 text ("10.0.0.1") as an address; FALSE when the text is
// not one.
BOOL pltParseDottedIPv4(const char *strText, ULONG &ulIP);
// The dotted text of an address into a buffer of at least 16 characters.
void pltFormatDottedIPv4(ULONG ulIP, char *pchBuffer);
// Up to ctMax IPv4 addresses of a host name (getaddrinfo), in the order the
// resolver gives them, without repeats; their count. A text that is no
// valid host name (letters, digits, "-", "_" and "." only, at most 253
// characters) is never handed to the resolver and gives none.
INDEX pltResolveHostIPv4(const char *strHost, ULONG *pulIPs, INDEX ctMax);

// The POSIX name of an error number of the calls above ("EADDRINUSE"), or
// "Unknown error".
const char *pltSocketErrorName(int iError);
