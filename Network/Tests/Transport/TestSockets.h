#pragma once
// A socket layer without the operating system's sockets, for the transport's
// tests and fuzz entries: every socket of the layer is bound to a port of
// its own on 10.0.0.1; a datagram sent to the port of another socket of the
// layer waits there until it is read, any other one is kept in the sender's
// list of sent datagrams only. Test code may put datagrams in front of a
// socket as from any sender. The game environment hands out the layer while
// the installer lives.
//
//   CTestSocketLayer tsl;
//   CCommInterface ci;
//   ci.Start(NCM_SERVER);
//   tsl.Deliver(ci.ci_uwPort, aubDatagram, ctBytes, tsl.Address(7000));
//   ci.Poll();

#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Engine/Base/Log/Exception.h"
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

// The IP of the layer's sockets.
#define TSL_IP 0x0A000001UL

struct STestDatagram {
  std::vector<UBYTE> td_aubBytes;
  SNetworkAddress td_naPeer;  // the sender of a received one, the receiver of a sent one
};

class CTestSocketLayer;

class CTestSocket : public ISocket {
public:
  CTestSocketLayer *ts_ptsl;
  BOOL ts_bOpen = FALSE;
  BOOL ts_bBound = FALSE;
  UWORD ts_uwPort = 0;
  std::deque<STestDatagram> ts_atdWaiting;
  std::vector<STestDatagram> ts_atdSent;

  explicit CTestSocket(CTestSocketLayer *ptsl) : ts_ptsl(ptsl) {}
  ~CTestSocket() override;
  void Open_t(CExceptionContext &) override { ts_bOpen = TRUE; }
  void Close_t(CExceptionContext &) override { ts_bOpen = FALSE; }
  void Bind_t(CExceptionContext &ec, ULONG ulIP, UWORD uwPort) override;
  SLONG Receive(void *pvBuffer, SLONG slBufferSize, SNetworkAddress &naSender) override {
    if (ts_atdWaiting.empty()) return -1;
    STestDatagram td = std::move(ts_atdWaiting.front());
    ts_atdWaiting.pop_front();
    const SLONG ct = std::min((SLONG)td.td_aubBytes.size(), slBufferSize);
    if (ct > 0) memcpy(pvBuffer, td.td_aubBytes.data(), (size_t)ct);
    naSender = td.td_naPeer;
    return ct;
  }
  SLONG Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) override;
  BOOL IsOpen(void) override { return ts_bOpen; }
  BOOL IsBound(void) override { return ts_bBound; }
  SNetworkAddress GetLocalAddress(CExceptionContext &) override { return LocalAddress(); }
  SNetworkAddress LocalAddress(void) const {
    SNetworkAddress na;
    na.na_ulIP = TSL_IP;
    na.na_uwPort = ts_uwPort;
    return na;
  }
  FLOAT GetIncomingBPS(void) override { return 0.0f; }
  FLOAT GetOutgoingBPS(void) override { return 0.0f; }
  FLOAT GetTotalBPS(void) override { return 0.0f; }
};

// The game environment that hands out a test layer.
class CTestSocketEnv : public CGameEnvInterface {
public:
  ISocketsAPI *tse_psa;
  explicit CTestSocketEnv(ISocketsAPI *psa) : tse_psa(psa) {}
  ISocketsAPI *GetSocketsAPI(void) override { return tse_psa; }
};

// The address logic of the UDP sockets, over sockets of the layer.
class CTestSocketLayer : public CSocketsAPI {
public:
  std::vector<CTestSocket *> tsl_aptsSockets;
  UWORD tsl_uwNextPort = 40000;
  CTestSocketEnv tsl_tse{this};
  CGameEnvInterface *tsl_pgeiBefore;

  CTestSocketLayer() : tsl_pgeiBefore(genvGetCurrent()) { genvSetCurrent(&tsl_tse); }
  // The environment that was current comes back (none set by a test, when
  // that was the program's own).
  ~CTestSocketLayer() override {
    genvSetCurrent(nullptr);
    if (genvGetCurrent() != tsl_pgeiBefore) genvSetCurrent(tsl_pgeiBefore);
  }
  CTestSocketLayer(const CTestSocketLayer &) = delete;
  CTestSocketLayer &operator=(const CTestSocketLayer &) = delete;

  // Nothing to start.
  void Startup(void) override {}
  void Shutdown(void) override {}
  ISocket *CreateSocket(void) override {
    CTestSocket *pts = new CTestSocket(this);
    tsl_aptsSockets.push_back(pts);
    return pts;
  }
  void GetLocalAddresses(CString &strHostName, CString &strAddresses) override {
    strHostName = "testhost";
    strAddresses = "10.0.0.1";
  }
  ULONG ResolveHostName(const char *strHost) override {
    return strHost != nullptr && strcmp(strHost, "testhost") == 0 ? TSL_IP : CSocketsAPI::ResolveHostName(strHost);
  }

  // An address of the layer's host.
  static SNetworkAddress Address(UWORD uwPort, ULONG ulIP = TSL_IP) {
    SNetworkAddress na;
    na.na_ulIP = ulIP;
    na.na_uwPort = uwPort;
    return na;
  }
  CTestSocket *FindSocket(UWORD uwPort) {
    for (CTestSocket *pts : tsl_aptsSockets) {
      if (pts->ts_bBound && pts->ts_uwPort == uwPort) return pts;
    }
    return nullptr;
  }
  // A datagram waiting at the socket of the port as from the sender.
  void Deliver(UWORD uwPort, const void *pvBytes, SLONG ctBytes, const SNetworkAddress &naSender) {
    CTestSocket *pts = FindSocket(uwPort);
    if (pts == nullptr) return;
    STestDatagram td;
    td.td_aubBytes.assign((const UBYTE *)pvBytes, (const UBYTE *)pvBytes + ctBytes);
    td.td_naPeer = naSender;
    pts->ts_atdWaiting.push_back(std::move(td));
  }
};

inline CTestSocket::~CTestSocket() {
  auto &apts = ts_ptsl->tsl_aptsSockets;
  apts.erase(std::remove(apts.begin(), apts.end(), this), apts.end());
}

inline void CTestSocket::Bind_t(CExceptionContext &ec, ULONG, UWORD uwPort) {
  if (!ts_bOpen) {
    ec.SetErrorF("trying to bind an invalid or closed socket.");
    return;
  }
  if (uwPort == 0) uwPort = ts_ptsl->tsl_uwNextPort++;
  while (ts_ptsl->FindSocket(uwPort) != nullptr) uwPort++;
  ts_uwPort = uwPort;
  ts_bBound = TRUE;
}

inline SLONG CTestSocket::Send(const void *pvData, SLONG slSize, const SNetworkAddress &naReceiver) {
  STestDatagram td;
  td.td_aubBytes.assign((const UBYTE *)pvData, (const UBYTE *)pvData + slSize);
  td.td_naPeer = naReceiver;
  ts_atdSent.push_back(td);
  if (naReceiver.na_ulIP == TSL_IP) ts_ptsl->Deliver(naReceiver.na_uwPort, pvData, slSize, LocalAddress());
  return slSize;
}
