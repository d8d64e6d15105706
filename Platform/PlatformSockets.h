#pragma once
// UDP over IPv4 through BSD sockets: descriptors, non-blocking datagrams with
// broadcast allowed, binding, local names and host names. Addresses and
// ports are in host byte order here; the conversion to the network's order
// happens inside. Every failing call gives the system's error number.
//
//   int iError = 0;
//   const int iSocket = pltOpenUdpSocket(iError);
//   pltSetSocketNonBlocking(iSocket, iError) && pltBindSocket(iSocket, 0, 25600, iError);

#include "Engine/Base/Types.h"
#include <cstddef>

#define PLT_INVALID_SOCKET (-1)

// A new UDP socket (socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP)), or
// PLT_INVALID_SOCKET.
int pltOpenUdpSocket(int &iError);
BOOL pltSetSocketNonBlocking(int iSocket, int &iError);
BOOL pltAllowSocketBroadcast(int iSocket, int &iError);
BOOL pltCloseSocket(int iSocket, int &iError);
BOOL pltBindSocket(int iSocket, ULONG ulIP, UWORD uwPort, int &iError);
// The address and port the socket is bound to.
BOOL pltGetSocketName(int iSocket, ULONG &ulIP, UWORD &uwPort, int &iError);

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
