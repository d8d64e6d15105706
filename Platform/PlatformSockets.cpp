/*
 * Wraps IPv4 UDP and TCP sockets as plain descriptors, with addresses and ports in host byte order
 * on the caller's side. Functions that give back iError set it to 0 on success and to an errno
 * value on failure; the datagram calls return only -1. A listener is opened, bound, set listening
 * and then accepted from. A non-blocking connection is opened, made non-blocking and connected;
 * while the error means pending, pltWaitForConnect polls the socket and fetches the outcome.
 */
#include "Platform/PlatformSockets.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in MakeAddress(ULONG ulIP, UWORD uwPort) {
  sockaddr_in sin;
  memset(&sin, 0, sizeof(sin));
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(ulIP);
  sin.sin_port = htons(uwPort);
  return sin;
}

// Lets through only ASCII letters, digits, "-", "_" and ".", from 1 to 253 characters, before a
// name reaches the resolver. The ranges are compared directly, so the locale has no say.
BOOL IsHostNameText(const char *strHost) {
  const size_t ctLength = strlen(strHost);
  if (ctLength == 0 || ctLength > 253) return FALSE;
  for (size_t i = 0; i < ctLength; i++) {
    const char ch = strHost[i];
    const BOOL bLetterOrDigit = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!bLetterOrDigit && ch != '-' && ch != '_' && ch != '.') return FALSE;
  }
  return TRUE;
}

struct SErrorName {
  int en_iError;
  const char *en_strName;
};

// The errors that socket, fcntl, setsockopt, close, bind, sendto, recvfrom,
// getsockname and gethostname report.
const SErrorName _aenSocketErrors[] = {
  {EINTR, "EINTR"},
  {EBADF, "EBADF"},
  {EACCES, "EACCES"},
  {EFAULT, "EFAULT"},
  {EINVAL, "EINVAL"},
  {EMFILE, "EMFILE"},
  {ENFILE, "ENFILE"},
  {EAGAIN, "EAGAIN"},
  {EIO, "EIO"},
  {ENOMEM, "ENOMEM"},
  {EPERM, "EPERM"},
  {ENAMETOOLONG, "ENAMETOOLONG"},
  {EINPROGRESS, "EINPROGRESS"},
  {EALREADY, "EALREADY"},
  {ENOTSOCK, "ENOTSOCK"},
  {EDESTADDRREQ, "EDESTADDRREQ"},
  {EMSGSIZE, "EMSGSIZE"},
  {EPROTOTYPE, "EPROTOTYPE"},
  {ENOPROTOOPT, "ENOPROTOOPT"},
  {EPROTONOSUPPORT, "EPROTONOSUPPORT"},
  {EOPNOTSUPP, "EOPNOTSUPP"},
  {EAFNOSUPPORT, "EAFNOSUPPORT"},
  {EADDRINUSE, "EADDRINUSE"},
  {EADDRNOTAVAIL, "EADDRNOTAVAIL"},
  {ENETDOWN, "ENETDOWN"},
  {ENETUNREACH, "ENETUNREACH"},
  {ECONNABORTED, "ECONNABORTED"},
  {ECONNRESET, "ECONNRESET"},
  {ENOBUFS, "ENOBUFS"},
  {EISCONN, "EISCONN"},
  {ENOTCONN, "ENOTCONN"},
  {ETIMEDOUT, "ETIMEDOUT"},
  {ECONNREFUSED, "ECONNREFUSED"},
  {EHOSTUNREACH, "EHOSTUNREACH"},
  {EPIPE, "EPIPE"},
  {ELOOP, "ELOOP"},
  {ENOENT, "ENOENT"},
  {ENOTDIR, "ENOTDIR"},
  {EROFS, "EROFS"},
};

}  // namespace

int pltOpenUdpSocket(int &iError) {
  const int iSocket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  iError = iSocket < 0 ? errno : 0;
  return iSocket < 0 ? PLT_INVALID_SOCKET : iSocket;
}

BOOL pltSetSocketNonBlocking(int iSocket, int &iError) {
  const int iFlags = fcntl(iSocket, F_GETFL, 0);
  // The present flags are read first and written back with O_NONBLOCK added; writing that flag
  // alone would drop the others.
  if (iFlags < 0 || fcntl(iSocket, F_SETFL, iFlags | O_NONBLOCK) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

BOOL pltAllowSocketBroadcast(int iSocket, int &iError) {
  const int iOn = 1;
  if (setsockopt(iSocket, SOL_SOCKET, SO_BROADCAST, &iOn, sizeof(iOn)) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

BOOL pltCloseSocket(int iSocket, int &iError) {
  if (close(iSocket) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

BOOL pltBindSocket(int iSocket, ULONG ulIP, UWORD uwPort, int &iError) {
  const sockaddr_in sin = MakeAddress(ulIP, uwPort);
  if (bind(iSocket, reinterpret_cast<const sockaddr *>(&sin), sizeof(sin)) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

BOOL pltGetSocketName(int iSocket, ULONG &ulIP, UWORD &uwPort, int &iError) {
  sockaddr_in sin;
  memset(&sin, 0, sizeof(sin));
  socklen_t ctLength = sizeof(sin);
  if (getsockname(iSocket, reinterpret_cast<sockaddr *>(&sin), &ctLength) < 0) {
    iError = errno;
    return FALSE;
  }
  // The address fields mean something only for IPv4; for another family the caller's ulIP and
  // uwPort stay untouched.
  if (sin.sin_family != AF_INET) {
    iError = EAFNOSUPPORT;
    return FALSE;
  }
  ulIP = ntohl(sin.sin_addr.s_addr);
  uwPort = ntohs(sin.sin_port);
  iError = 0;
  return TRUE;
}

int pltOpenTcpSocket(int &iError) {
  const int iSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (iSocket < 0) {
    iError = errno;
    return PLT_INVALID_SOCKET;
  }
  // A listener started again soon after the last one stopped must not fail
  // on that one's connections still winding down.
  const int iOn = 1;
  if (setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof(iOn)) < 0) {
    // The error is saved before close, which may change errno.
    iError = errno;
    close(iSocket);
    return PLT_INVALID_SOCKET;
  }
  iError = 0;
  return iSocket;
}

BOOL pltListenSocket(int iSocket, INDEX ctBacklog, int &iError) {
  if (listen(iSocket, ctBacklog) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

int pltAcceptSocket(int iListener, ULONG &ulIP, UWORD &uwPort, int &iError) {
  sockaddr_in sin;
  memset(&sin, 0, sizeof(sin));
  socklen_t ctLength = sizeof(sin);
  // On Linux an accepted socket does not inherit the listener's non-blocking mode, so it is asked
  // for here, in the same call that creates the socket.
  const int iSocket = accept4(iListener, reinterpret_cast<sockaddr *>(&sin), &ctLength, SOCK_NONBLOCK);
  if (iSocket < 0) {
    iError = errno;
    return PLT_INVALID_SOCKET;
  }
  ulIP = sin.sin_family == AF_INET ? ntohl(sin.sin_addr.s_addr) : 0;
  uwPort = sin.sin_family == AF_INET ? ntohs(sin.sin_port) : 0;
  iError = 0;
  return iSocket;
}

BOOL pltSetSocketNoDelay(int iSocket, int &iError) {
  const int iOn = 1;
  if (setsockopt(iSocket, IPPROTO_TCP, TCP_NODELAY, &iOn, sizeof(iOn)) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

// On a non-blocking socket FALSE is the usual first answer: pltIsConnectPending on iError tells an
// attempt under way from one that failed.
BOOL pltConnectSocket(int iSocket, ULONG ulIP, UWORD uwPort, int &iError) {
  const sockaddr_in sin = MakeAddress(ulIP, uwPort);
  if (connect(iSocket, reinterpret_cast<const sockaddr *>(&sin), sizeof(sin)) < 0) {
    iError = errno;
    return FALSE;
  }
  iError = 0;
  return TRUE;
}

BOOL pltIsConnectPending(int iError) { return iError == EINPROGRESS; }

// Gives 1 when connected, 0 when still pending after the wait, and -1 with the reason in iError. A
// refused connection polls as ready, then SO_ERROR yields ECONNREFUSED and the result is -1.
INDEX pltWaitForConnect(int iSocket, ULONG ulWaitMilliseconds, int &iError) {
  const INDEX iReady = pltPollSocket(iSocket, TRUE, iError, ulWaitMilliseconds);
  if (iReady <= 0) return iReady;
  // Writable also when the attempt failed: the socket keeps the outcome.
  int iOutcome = 0;
  socklen_t ctOutcome = sizeof(iOutcome);
  // Reading SO_ERROR also clears it, so the outcome can be fetched only once.
  if (getsockopt(iSocket, SOL_SOCKET, SO_ERROR, &iOutcome, &ctOutcome) < 0) {
    iError = errno;
    return -1;
  }
  iError = iOutcome;
  return iOutcome == 0 ? 1 : -1;
}

BOOL pltOpenSocketPair(int &iSocket1, int &iSocket2, int &iError) {
  int aiSockets[2] = {PLT_INVALID_SOCKET, PLT_INVALID_SOCKET};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, aiSockets) < 0) {
    iError = errno;
    iSocket1 = iSocket2 = PLT_INVALID_SOCKET;
    return FALSE;
  }
  iSocket1 = aiSockets[0];
  iSocket2 = aiSockets[1];
  iError = 0;
  return TRUE;
}

INDEX pltPollSocket(int iSocket, BOOL bWrite, int &iError, ULONG ulWaitMilliseconds) {
  pollfd pfd;
  pfd.fd = iSocket;
  pfd.events = bWrite ? POLLOUT : POLLIN;
  pfd.revents = 0;
  // A negative descriptor would only be skipped by poll.
  if (iSocket < 0) {
    iError = EBADF;
    return -1;
  }
  int iReady = 0;
  do {
    // The cap keeps a large wait from turning negative as an int, which poll takes as no time
    // limit: 0xFFFFFFFF would become -1, but waits 60000 ms instead.
    iReady = poll(&pfd, 1, ulWaitMilliseconds > 60000 ? 60000 : (int)ulWaitMilliseconds);
  } while (iReady < 0 && errno == EINTR);
  if (iReady < 0) {
    iError = errno;
    return -1;
  }
  iError = 0;
  if ((pfd.revents & POLLNVAL) != 0) {
    iError = EBADF;
    return -1;
  }
  // A hang-up or an error counts as ready too, so the caller goes on to the read or write that
  // reports it instead of waiting again.
  return (pfd.revents & (pfd.events | POLLHUP | POLLERR)) != 0 ? 1 : 0;
}

// For a size above 0, a result of 0 means the peer has closed its sending side; a non-blocking
// socket with nothing to read gives -1 with EAGAIN.
SLONG pltReceiveStream(int iSocket, void *pvBuffer, SLONG slSize, int &iError) {
  if (slSize < 0) {
    iError = EINVAL;
    return -1;
  }
  ssize_t ctReceived = 0;
  do {
    ctReceived = recv(iSocket, pvBuffer, (size_t)slSize, 0);
  } while (ctReceived < 0 && errno == EINTR);
  iError = ctReceived < 0 ? errno : 0;
  return ctReceived < 0 ? -1 : (SLONG)ctReceived;
}

// May send less than slSize, so the caller goes on from the returned count. MSG_NOSIGNAL makes a
// closed peer show up as EPIPE instead of a SIGPIPE that would end the process.
SLONG pltSendStream(int iSocket, const void *pvData, SLONG slSize, int &iError) {
  if (slSize < 0) {
    iError = EINVAL;
    return -1;
  }
  ssize_t ctSent = 0;
  do {
    ctSent = send(iSocket, pvData, (size_t)slSize, MSG_NOSIGNAL);
  } while (ctSent < 0 && errno == EINTR);
  iError = ctSent < 0 ? errno : 0;
  return ctSent < 0 ? -1 : (SLONG)ctSent;
}

SLONG pltSendDatagram(int iSocket, const void *pvData, SLONG slSize, ULONG ulIP, UWORD uwPort) {
  if (slSize < 0) return -1;
  const sockaddr_in sin = MakeAddress(ulIP, uwPort);
  const ssize_t ctSent =
    sendto(iSocket, pvData, (size_t)slSize, MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&sin), sizeof(sin));
  return ctSent < 0 ? -1 : (SLONG)ctSent;
}

// The result can exceed slSize: a 1400-byte datagram read into 512 bytes returns 1400 with only
// 512 bytes stored, so compare the two before using the data.
SLONG pltReceiveDatagram(int iSocket, void *pvBuffer, SLONG slSize, ULONG &ulIP, UWORD &uwPort) {
  if (slSize < 0) return -1;
  sockaddr_in sin;
  memset(&sin, 0, sizeof(sin));
  socklen_t ctLength = sizeof(sin);
  // MSG_TRUNC: the datagram's own length, even where the buffer cut it.
  const ssize_t ctReceived = recvfrom(iSocket, pvBuffer, (size_t)slSize, MSG_TRUNC,
                                      reinterpret_cast<sockaddr *>(&sin), &ctLength);
  if (ctReceived < 0) return -1;
  ulIP = ntohl(sin.sin_addr.s_addr);
  uwPort = ntohs(sin.sin_port);
  return (SLONG)ctReceived;
}

BOOL pltGetHostName(char *pchBuffer, size_t ctBuffer) {
  if (pchBuffer == nullptr || ctBuffer == 0) return FALSE;
  if (gethostname(pchBuffer, ctBuffer) < 0) {
    pchBuffer[0] = 0;
    return FALSE;
  }
  // A name cut to fit the buffer may come without its terminating null.
  pchBuffer[ctBuffer - 1] = 0;
  return TRUE;
}

BOOL pltParseDottedIPv4(const char *strText, ULONG &ulIP) {
  if (strText == nullptr) return FALSE;
  in_addr ia;
  // inet_pton takes only the full four-part decimal form, so "10.1" is refused, and ulIP is
  // written only on success.
  if (inet_pton(AF_INET, strText, &ia) != 1) return FALSE;
  ulIP = ntohl(ia.s_addr);
  return TRUE;
}

void pltFormatDottedIPv4(ULONG ulIP, char *pchBuffer) {
  in_addr ia;
  ia.s_addr = htonl(ulIP);
  if (inet_ntop(AF_INET, &ia, pchBuffer, 16) == nullptr) pchBuffer[0] = 0;
}

// Blocks while the resolver works. Returns how many distinct addresses were written, at most
// ctMax; 0 covers bad arguments, a failed lookup and no result alike.
INDEX pltResolveHostIPv4(const char *strHost, ULONG *pulIPs, INDEX ctMax) {
  if (strHost == nullptr || pulIPs == nullptr || ctMax <= 0 || !IsHostNameText(strHost)) return 0;
  addrinfo aiHints;
  memset(&aiHints, 0, sizeof(aiHints));
  aiHints.ai_family = AF_INET;
  // Naming one socket type keeps the resolver from listing each address once per type.
  aiHints.ai_socktype = SOCK_DGRAM;
  addrinfo *paiResults = nullptr;
  if (getaddrinfo(strHost, nullptr, &aiHints, &paiResults) != 0) return 0;
  INDEX ctFound = 0;
  for (const addrinfo *pai = paiResults; pai != nullptr && ctFound < ctMax; pai = pai->ai_next) {
    if (pai->ai_family != AF_INET || pai->ai_addr == nullptr) continue;
    const ULONG ulIP = ntohl(reinterpret_cast<const sockaddr_in *>(pai->ai_addr)->sin_addr.s_addr);
    BOOL bKnown = FALSE;
    // Looks through the addresses already stored, so a repeated one takes no second place: A, B, A
    // gives 2.
    for (INDEX i = 0; i < ctFound; i++) bKnown = bKnown || pulIPs[i] == ulIP;
    if (!bKnown) pulIPs[ctFound++] = ulIP;
  }
  freeaddrinfo(paiResults);
  return ctFound;
}

// The names are string literals, so the result stays valid and must not be freed.
const char *pltSocketErrorName(int iError) {
  for (const SErrorName &en : _aenSocketErrors) {
    if (en.en_iError == iError) return en.en_strName;
  }
  return "Unknown error";
}
