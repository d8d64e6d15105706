#pragma once
// The messages of joining and leaving a server: the connect request, the
// challenge and its answer, the connect response, the disconnect, and the
// two keep-alives of an idle connection.

#include "Network/Messages/NetworkMessage.h"
#include "Engine/Base/Time/Time.h"

// The bandwidth a client asks for, in bytes per second.
extern INDEX cli_iMaxBPS;
// The passwords a server compares incoming passwords with; the VIP and
// observer passwords start empty.
extern CString net_strConnectPassword;
extern CString net_strVIPPassword;
extern CString net_strObserverPassword;

// Bits of the connect request's flags.
#define NMCR_PRIVATE  0x01   // a private slot is wanted
#define NMCR_OBSERVER 0x02

class CNMConnectRequest : public CNetworkMessageOf<CNMConnectRequest, NMT_REQ_CONNECT, TRUE, TRUE> {
public:
  CString nmcr_strPassword;
  CString nmcr_strCoreVersion;
  INDEX nmcr_iMaxBPS = 0;       // does not travel: a received request keeps the receiver's own
  ULONG nmcr_ulFlags = 0;       // low byte travels

  CNMConnectRequest() { FillFromLocal(); }
  void Reset(void) override;
  void FillFromLocal(void) override;
  template<class A> void Fields(A &a) {
    a.Text(nmcr_strPassword);
    a.Text(nmcr_strCoreVersion);
    a.Number(nmcr_ulFlags, 1);
  }

protected:
  void DumpFields(void) const override;
};

// The opaque bytes of the handshake's challenge and of its answer.
template<class T, ULONG TYPE> class CNMChallengeData : public CNetworkMessageOf<T, TYPE, TRUE, TRUE> {
public:
  std::vector<UBYTE> nmcd_aubData;

  // A copy of the bytes (none for length 0).
  void SetData(const void *pvData, INDEX ctBytes) {
    const UBYTE *pub = (const UBYTE *)pvData;
    if (ctBytes <= 0 || pub == nullptr) nmcd_aubData.clear();
    else nmcd_aubData.assign(pub, pub + ctBytes);
  }
  void Reset(void) override {
    CNetworkMessage::Reset();
    this->nm_ulType = TYPE;
    nmcd_aubData.clear();
  }
  template<class A> void Fields(A &a) { netArchiveBuffer(a, nmcd_aubData, 2, 0xFFFF); }
};

class CNMChallengeRequest : public CNMChallengeData<CNMChallengeRequest, NMT_REQ_CHALLENGE> {
protected:
  void DumpFields(void) const override;
};

class CNMChallengeResponse : public CNMChallengeData<CNMChallengeResponse, NMT_REP_CHALLENGE> {
protected:
  void DumpFields(void) const override;
};

class CNMConnectResponse : public CNetworkMessageOf<CNMConnectResponse, NMT_REP_CONNECT, TRUE, FALSE> {
public:
  BOOL nmcr_bAccepted = FALSE;
  INDEX nmcr_iClient = -1;
  CString nmcr_strCoreVersion;
  CString nmcr_strDescription;
  CString nmcr_strWorld;
  Time nmcr_tmSimulation{0};
  CString nmcr_strCustomData;

  CNMConnectResponse() { FillFromLocal(); }
  void Reset(void) override;
  void FillFromLocal(void) override;
  template<class A> void Fields(A &a) {
    a.Text(nmcr_strCoreVersion);
    a.Text(nmcr_strDescription);
    a.Text(nmcr_strWorld);
    // Unsigned from the wire (a refused client's -1 arrives as 255), widened
    // with the sign from a demo stream.
    a.Number(nmcr_bAccepted, 1, !A::IsWire());
    a.Number(nmcr_iClient, 1, !A::IsWire());
    a.Number(nmcr_tmSimulation.value, 8, TRUE);
    a.Text(nmcr_strCustomData);
  }

protected:
  void DumpFields(void) const override;
};

class CNMDisconnect : public CNetworkMessageOf<CNMDisconnect, NMT_DISCONNECT, TRUE, TRUE> {
public:
  CString nmd_strExplanation;

  void SetExplanation(const CString &str) { nmd_strExplanation = str; }
  void Reset(void) override;
  template<class A> void Fields(A &a) { a.Text(nmd_strExplanation); }

protected:
  void DumpFields(void) const override;
};

class CNMKeepAlive : public CNetworkMessageOf<CNMKeepAlive, NMT_KEEPALIVE, FALSE, TRUE> {
public:
  void Reset(void) override {
    CNetworkMessage::Reset();
    nm_ulType = NMT_KEEPALIVE;
  }
  template<class A> void Fields(A &) {}
};

class CNMReliableKeepAlive
  : public CNetworkMessageOf<CNMReliableKeepAlive, NMT_RELIABLE_KEEPALIVE, TRUE, TRUE, CNMKeepAlive> {
public:
  void Reset(void) override {
    CNetworkMessage::Reset();
    nm_ulType = NMT_RELIABLE_KEEPALIVE;
  }
};
