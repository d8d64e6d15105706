#pragma once
// The network interface of a hosted game (a listen or dedicated server): the
// communication interface in server mode, 18 connections (17 records a
// demo), the session with its slots and the module names. Clients join by
// the handshake (connect request, challenge and answer, connect response),
// are refused by ban, version, password or lack of a slot, time out after
// net_fProblemsTimeout seconds of silence and leave with a disconnect
// message that still goes out for 2 seconds.
//
//   CServerInterface *psi = new CServerInterface;
//   netSetNetworkInterface(psi);
//   psi->Start();                    // listening on the game port
//   ...                              // netUpdate twice a frame
//   psi->Disconnect();               // clients hear the shutdown ...
//   ...                              // ... and 2 s later the interface stops
//
// Main thread only.

#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Interfaces/NetworkConnection.h"
#include "Network/Interfaces/NetworkSession.h"
#include "Network/Interfaces/ModuleNames.h"
#include "Network/Transport/CommInterface.h"

class CNMConnectRequest;

class CServerInterface : public CNetworkInterface, public ICommListener {
public:
  CCommInterface si_ciComm;
  CNetworkConnection si_ancConnections[NET_CONNECTIONS];
  CModuleNames si_mnModules;
  CNetworkSession *si_pnsSession = nullptr;  // owned
  // The connection being served (-1 outside the loops).
  INDEX si_iCurrentConnection = -1;
  // A world change is under way (from construction to the first world):
  // entities are not announced and only the platform's messages are
  // broadcast.
  BOOL si_bWorldChange = TRUE;
  // The world went and its entities were forgotten: nothing goes to the
  // clients until a world change is announced or the simulation's stop has
  // run its course (ResumeReplication).
  BOOL si_bReplicationPaused = FALSE;
  Time si_tmShutdown{0};

  CServerInterface();
  ~CServerInterface() override;

  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsGameInterface(void) const override { return TRUE; }
  BOOL HasPeers(void) const override { return si_ciComm.HasPeers(); }
  INDEX GetModuleIndex(const CString &strFileName) const override { return si_mnModules.Find(strFileName); }
  CString GetModuleName(INDEX iModule) const override { return si_mnModules.Get(iModule); }
  FLOAT GetIncomingBPS(void) const override;
  FLOAT GetOutgoingBPS(void) const override;
  FLOAT GetTotalBPS(void) const override;

  // Listens in server mode with a new session and the module names;
  // running. A socket that cannot be opened leaves the interface inactive.
  void Start(void) override;
  // Every connection terminated, the session ended, the transport closed.
  void Stop(void) override;
  // Shutdown: every client hears it; the interface stops 2 s later.
  void Disconnect(void) override;
  void MessageLoop(void) override;
  void OnEntityCreated(const Handle<CEntity> &hen) override;
  void OnEntityDeleted(const Handle<CEntity> &hen) override;
  void SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) override;
  void Broadcast(const CNetworkMessage &nm) override;
  void BroadcastSide(const CNetworkMessage &nm) override;
  // To one connection (whatever its state); a clone is sent.
  void SendTo(const CNetworkMessage &nm, INDEX iClient);
  void SendSideTo(const CNetworkMessage &nm, INDEX iClient);
  // Connection 17 records (demo mode 2): it starts with the connect
  // response of client 16, the remap list, the module index and the
  // world's entities, and is sent like the others.
  void StartDemoRecording(void) override;
  void StopDemoRecording(void) override;
  void KickClient(INDEX iClient) override;
  CString GetClientAddress(INDEX iClient) const override;
  INDEX MeasureClientPing(INDEX iClient) const override;
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                        BOOL bReliable) override;
  CEntity *FindLocalEntity(ULONG ulHandle) const override;
  // A world change: the connections keep only what survives it and lose
  // their replication; the clients hear of the world that comes; once it
  // runs (or failed) they hear the outcome and get the new world's state.
  void OnWorldChangeBegin(void) override;
  void OnPreWorldChange(const CString &strWorld, BOOL bPreviousLevelFinished) override;
  void OnPostWorldChange(BOOL bSuccess) override;
  // The templates go, and the connections hear nothing until resumed.
  void ForgetEntities(void) override;
  void ResumeReplication(void) { si_bReplicationPaused = FALSE; }
  void StartSession(void);

  // Queues the disconnect message with the reason (a translatable text);
  // the connection goes 2 s later. Nothing for one already disconnecting.
  void DisconnectClient(INDEX iClient, const char *strReason);
  // Frees the connection and its slot at once.
  void TerminateClient(INDEX iClient);
  // The handshake's steps of a connection.
  void OnConnectRequest(INDEX iClient, const CNMConnectRequest &nmcr);
  void OnChallengeResponse(INDEX iClient);
  void AcceptClient(INDEX iClient);
  // A client's session parameters: its bandwidth and viewer; with
  // net_bClientsMayPause its pause request moves the server's game.
  void OnClientSessionParams(INDEX iClient, const SSessionParams &sp);
  // joinable and invitable of every outgoing record from the session.
  void RefreshAvailability(void);

  // ICommListener: a first-contacting peer got the slot.
  void OnPeerAdded(INDEX iSlot) override;
  // ICommListener: a search of the local network is answered.
  void OnDiscoveryPacket(const SPacket &pa) override;
  // One message of the client (the caller keeps it); FALSE ends this
  // frame's messages of the connection.
  BOOL HandleClientMessage(INDEX iClient, CNetworkMessage *pnm);
  // A client's remote call run with its sender set; errors are logged.
  void RunClientCall(INDEX iClient, const CNetworkMessage &nm);

  // What a connection needs to follow the current world (after a world
  // change, an acceptance, or for a demo's recording): its remap list, the
  // module names, the entities; the session parameters go again.
  void SendWorldState(INDEX iClient);

private:
  void ServeConnection(INDEX iClient);
  void HandleSideMessages(CNetworkConnection &nc);
  // Whether a remote call to its target goes to the connection (dynamic and
  // predicted targets only while relevant to it).
  BOOL IsCallRelevant(const CNetworkMessage &nm, INDEX iClient) const;
};
