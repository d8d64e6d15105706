#pragma once
// The network interface of a game joined on a server: the communication
// interface in client mode with the server in slot 0, one session socket
// towards it, the module names and the session parameters it tells the
// server. It connects (first contact, connect request, challenge and its
// answer), loads the server's world on the connect response, runs the world
// while the server feeds it, and ends on a disconnect message, a refusal, a
// time-out or its own leaving.
//
//   CClientInterface *pci = new CClientInterface;
//   netSetNetworkInterface(pci);
//   pci->Start();
//   pci->Connect_t(ec, netMakeConnectTarget("127.0.0.1"), FALSE, FALSE);
//   ...                              // netUpdate twice a frame
//
// Main thread only.

#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Interfaces/NetworkConnection.h"
#include "Network/Interfaces/ModuleNames.h"
#include "Network/Transport/CommInterface.h"
#include "Network/Replication/ReplicaTable.h"

class CNMConnectResponse;
class CNMPostWorldChange;
class CNMPreWorldChange;
class CNMSessionParams;

class CClientInterface;

// What the client answers for its replica table.
class CClientReplicaHost : public IReplicaHost {
public:
  CClientInterface &crh_ci;
  explicit CClientReplicaHost(CClientInterface &ci) : crh_ci(ci) {}
  BOOL IsPlayingDemo(void) const override;
  BOOL HasDeliveredReliable(SLONG slReliableSequence) const override;
  // The client's own templates, made from its copy of the world.
  CEntity *FindTemplate(ULONG ulTemplateID) override;
  void HandleMessage(CNetworkMessage *pnm) override;
};

class CClientInterface : public CNetworkInterface {
public:
  CCommInterface ci_ciComm;
  // Used only while this client records a demo.
  CNetworkConnection ci_ncConnection;
  CSessionSocket ci_ssSocket;
  Time ci_tmLastMessage{0};
  Time ci_tmDisconnect{0};
  CModuleNames ci_mnModules;
  SSessionParams ci_spOutgoing;
  SSessionParams ci_spLastSent;
  INDEX ci_iClient = -1;
  CString ci_strWorld;
  BOOL ci_bJoinAsPrivate = FALSE;
  BOOL ci_bJoinAsObserver = FALSE;
  Time ci_tmServerClock{0};
  Time ci_tmLastTimeStamp{0};
  // Whether the server said its game is paused.
  BOOL ci_bServerPaused = FALSE;
  CClientReplicaHost ci_crhHost{*this};
  // The server's entities mirrored here.
  CReplicaTable ci_rtReplicas{ci_crhHost};

  CClientInterface();
  ~CClientInterface() override;

  BOOL IsClient(void) const override { return TRUE; }
  BOOL IsGameInterface(void) const override { return TRUE; }
  BOOL HasPeers(void) const override { return ci_ciComm.HasPeers(); }
  INDEX GetLocalClientIndex(void) const override { return ci_iClient; }
  INDEX GetModuleIndex(const CString &strFileName) const override { return ci_mnModules.Find(strFileName); }
  CString GetModuleName(INDEX iModule) const override { return ci_rtReplicas.GetModuleName(iModule); }
  ULONG RemapServerHandle(ULONG ulServerHandle) const override;
  CEntity *FindLocalEntity(ULONG ulHandle) const override;
  ULONG FindLocalHandle(ULONG ulServerHandle) const override;
  ULONG GetServerHandleOf(ULONG ulLocalHandle) const override;
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                        BOOL bReliable) override;
  FLOAT GetIncomingBPS(void) const override;
  FLOAT GetOutgoingBPS(void) const override;
  FLOAT GetTotalBPS(void) const override;
  BOOL IsConnected(void) const override { return ni_iState >= NIS_CONNECTING && ni_iState <= NIS_RUNNING; }
  BOOL HasActiveSession(void) const override { return IsConnected(); }

  // Ready for a new connection: the transport in client mode, the socket
  // towards peer 0, inactive until Connect.
  void Start(void) override;
  void Stop(void) override;
  // Leaves: the disconnect message goes out, the interface finishes 2 s
  // later.
  void Disconnect(void) override;
  void MessageLoop(void) override;
  void SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) override;
  void SetViewerPosition(FLOAT fX, FLOAT fY, FLOAT fZ) override;
  void Broadcast(const CNetworkMessage &nm) override;
  void BroadcastSide(const CNetworkMessage &nm) override;
  Time GetServerClock(void) const override { return ci_tmServerClock; }
  void OnPacketTimeStamp(const Time &tmStamp) override;
  INDEX MeasureClientPing(INDEX iClient) const override;

  // Starts connecting to the address; fails (state inactive) when the
  // transport was not started.
  virtual void Connect_t(CExceptionContext &ec, const SConnectTarget &ct, BOOL bJoinAsPrivate,
                         BOOL bJoinAsObserver);
  // Silent for longer than net_fConnectionTimeout while connecting, or
  // net_fProblemsTimeout once connected.
  virtual BOOL IsTimedOut(void) const;
  // Handles one message of the server; FALSE ends this frame's messages.
  BOOL HandleMessage(CNetworkMessage *pnm);
  void SendSessionParams(void);
  virtual void OnConnectResponse(const CNMConnectResponse &nmcr);
  virtual void OnSessionParams(const CNMSessionParams &nmsp);
  // Demo mode 1: the recording connection gives the demo, once, what a
  // viewer joining now would need (Network/Demos/ClientRecording.cpp); then
  // every message the socket delivers is recorded.
  void StartDemoRecording(void) override;
  void StopDemoRecording(void) override;
  // The index the server gave this client (-1 until accepted).
  INDEX GetClientIndex(void) const { return ci_iClient; }

  // The messages of entity replication (Network/Replication/ answers them);
  // each returns whether the message's handling is done.
  BOOL OnEntityMessage(CNetworkMessage *pnm);
  void RetryDeferredMessages(void);
  // A received call on the entity of the server's handle (an unreliable one
  // waits for its entity); run with the executing-received-call mark set.
  void OnRemoteCall(CNetworkMessage *pnm);
  void RunRemoteCall(BOOL bScriptCall, ULONG ulLocal, INDEX iFunction, const UBYTE *pubArguments, SLONG slBytes);
  // Loads the server's world in the running simulation.
  virtual void ChangeToServerWorld(const CString &strWorld);
  // The server changes worlds: the replicas of the old world are forgotten
  // and the running simulation changes over to the new one (loading, state
  // 4). FALSE: nothing more is read that frame.
  using CNetworkInterface::OnPreWorldChange;
  BOOL OnPreWorldChange(const CNMPreWorldChange &nmpwc);
  // The server's change failed: the simulation and the interface stop.
  using CNetworkInterface::OnPostWorldChange;
  BOOL OnPostWorldChange(const CNMPostWorldChange &nmpwc);

private:
  // Stops, with the disconnect and the world's sync lists.
  void Finish(void);
  void SendRequest(void);
};
