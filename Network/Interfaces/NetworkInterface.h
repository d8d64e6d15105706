#pragma once
// The network interface: the one object through which the running game
// talks to other machines (a server, a client) or, in a local game, to
// nobody. One is current at a time (netGetNetworkInterface); the project
// instance creates, starts, stops and deletes it, and the simulation step
// drives it twice a frame through netUpdate.
//
//   CLocalInterface *pli = new CLocalInterface;
//   netSetNetworkInterface(pli);
//   pli->Start();                 // state 5: running
//   netUpdate(0);                 // the receive phase ...
//   netUpdate(1);                 // ... and the receive-and-send phase
//   pli->Stop();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#include <vector>

class CDataType;
class CDeclaredGlobal;
class CEntity;
class CExceptionContext;
class CNetworkMessage;
class CWorld;
class IArgumentStack;
class IReplicationLink;

// What the network keeps per replicated entity to choose what to send: the
// priority grows every frame the entity waits.
struct SEntityUpdateRecord {
  Handle<CEntity> eur_henEntity;
  FLOAT eur_fPriority = 0.0f;
};

// Player slots the network's per-player queries accept: 0..17.
#define NET_MAX_PLAYER_INDEX 17

// Interface states: inactive, running (a server, a local game, a connected
// client), shutting down (a server) or disconnecting (a client). A client
// also passes the states 1 to 4 of its handshake.
#define NIS_INACTIVE -1
#define NIS_CONNECTING 1
#define NIS_REQUESTSENT 2
#define NIS_CHALLENGED 3
#define NIS_LOADING 4
#define NIS_RUNNING 5
#define NIS_SHUTTINGDOWN 6

// A message kept until its entity exists.
struct SDeferredMessage {
  CNetworkMessage *dm_pnm = nullptr;  // owned
  Handle<CEntity> dm_henEntity;
};

// An entity recently updated, for the update display.
struct SUpdatedEntity {
  Handle<CEntity> ue_henEntity;
  Time ue_tmUpdated{0};
};

class CNetworkInterface {
public:
  INDEX ni_iState = NIS_INACTIVE;
  CStaticStackArray<SDeferredMessage> ni_admDeferred;
  CStaticStackArray<SUpdatedEntity> ni_aueUpdated;
  // Baselines made during replication (owned); each answers by its entity
  // identifier.
  CStaticStackArray<CEntity *> ni_apenTemplates;

  CNetworkInterface();
  CNetworkInterface(const CNetworkInterface &) = delete;
  CNetworkInterface &operator=(const CNetworkInterface &) = delete;
  // Frees the deferred messages and deletes the templates.
  virtual ~CNetworkInterface();

  virtual void MarkEntityUpdated(const Handle<CEntity> &hen);
  // Debug drawing: the boxes of the recently updated entities, fading with
  // their age; entries of entities that are gone are dropped.
  virtual void DrawUpdatedEntities(void);
  // The hooks of a world change, in this order: it begins (the templates
  // go), the peers hear of the world that comes (and whether the previous
  // level was finished), and, once it has loaded or failed to, the outcome.
  virtual void OnWorldChangeBegin(void);
  virtual void OnPreWorldChange(const CString &strWorld, BOOL bPreviousLevelFinished) {
    (void)strWorld;
    (void)bPreviousLevelFinished;
  }
  virtual void OnPostWorldChange(BOOL bSuccess) { (void)bSuccess; }
  // Position of the module's file name in the module names (letter case
  // ignored), -1 when absent; the name of a position, "" (and the code guard
  // once) outside them. The base interface has no module names.
  virtual INDEX GetModuleIndex(const CString &strFileName) const;
  virtual CString GetModuleName(INDEX iModule) const;
  // An entity made during play that peers must make too, and an entity
  // deleted here that peers must delete too.
  virtual void OnEntityCreated(const Handle<CEntity> &hen) { (void)hen; }
  virtual void OnEntityDeleted(const Handle<CEntity> &hen) { (void)hen; }
  // Start takes the interface to running; Stop back to inactive.
  virtual void Start(void) { ni_iState = NIS_RUNNING; }
  virtual void Stop(void);
  // A server shuts down (its clients hear it), a client leaves.
  virtual void Disconnect(void) {}

  virtual BOOL IsLocal(void) const { return FALSE; }
  virtual BOOL IsServer(void) const { return FALSE; }
  // A client connected to a server, or the player of a demo.
  virtual BOOL IsClient(void) const { return FALSE; }
  virtual BOOL IsPlayingDemo(void) const { return FALSE; }
  virtual BOOL IsGameInterface(void) const { return FALSE; }
  // The index the server gave this client (a client or a demo player); an
  // interface that keeps none answers what the network state record says.
  virtual INDEX GetLocalClientIndex(void) const;
  BOOL IsRunning(void) const { return ni_iState == NIS_RUNNING; }
  BOOL IsShuttingDown(void) const { return ni_iState == NIS_SHUTTINGDOWN; }
  BOOL IsActive(void) const { return ni_iState != NIS_INACTIVE; }
  // Whether one of the 16 remote peer slots is in use.
  virtual BOOL HasPeers(void) const { return FALSE; }

  // The entity a player's view shows (the client index of its player), so
  // that the entities near it are sent first; the viewer's position.
  virtual void SetViewerEntity(const Handle<CEntity> &hen, INDEX iClient) {
    (void)hen;
    (void)iClient;
  }
  virtual void SetViewerPosition(FLOAT fX, FLOAT fY, FLOAT fZ) {
    (void)fX;
    (void)fY;
    (void)fZ;
  }
  // Traffic of the transport in bytes per second; 1 without a socket.
  virtual FLOAT GetIncomingBPS(void) const { return 1.0f; }
  virtual FLOAT GetOutgoingBPS(void) const { return 1.0f; }
  virtual FLOAT GetTotalBPS(void) const { return 1.0f; }
  // Queues on the link the creation of the entity that its peer must make:
  // its handle (a client with a handle mapping installed sends the server's
  // one), its class by the module index of its class resource's file and
  // the resource's own number, and its state written against the baseline
  // the peer is known to have (the change table gets one -1 per replicated
  // member when empty; a state that travels is applied to the baseline).
  // Nothing is sent, and false is given, for a class resource outside the
  // module names or without a number, or a handle that maps to none.
  static BOOL SendCreateEntity(IReplicationLink &rl, const Handle<CEntity> &hen, CEntity *penBaseline,
                               std::vector<SLONG> &aslChanges);
  // A baseline made for an entity (owned from now on).
  virtual void AddTemplate(CEntity *penTemplate);
  // The first template of the identifier; none for -1.
  CEntity *FindTemplate(ULONG ulID) const;
  // After a load: networked entities get their baselines (the
  // CInitializeEntitiesIterator pass).
  virtual void InitializeEntities(void);
  // Sends a clone of the message to the peers (the caller keeps its own);
  // an interface without peers has nobody to send to.
  virtual void Broadcast(const CNetworkMessage &nm) { (void)nm; }
  virtual void BroadcastSide(const CNetworkMessage &nm) { (void)nm; }
  // The demo recorder's start and stop (Network/Demos/DemoRecorder.h): the
  // interface's recording connection gets what a new viewer would, and the
  // demo mode is set; the stop ends the connection. An interface without
  // one records nothing.
  virtual void StartDemoRecording(void) {}
  virtual void StopDemoRecording(void) {}
  // The server's clock as this side knows it.
  virtual Time GetServerClock(void) const;
  // The time stamp of a packet from the peer (the sender's simulation time
  // to 1/1024 s): a client advances its copy of the server's clock.
  virtual void OnPacketTimeStamp(const Time &tmStamp) { (void)tmStamp; }
  // One frame's receiving (and in the send phase sending).
  virtual void MessageLoop(void) {}

  // ---- what the game and the engine ask of the network beside those

  // The global "Class::Function" of the function the network knows by the
  // identifier and key, for the class or its bases; null when none. Found
  // by its name, as the call dispatcher names it by its index.
  virtual CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG ulKey);
  // Queues the call with the stack's arguments to the other side; errors
  // are left in the context. Nothing without peers; a server and a client
  // send through the call dispatcher.
  virtual void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                                BOOL bReliable) {
    (void)ec;
    (void)as;
    (void)idFunction;
    (void)ulKey;
    (void)bReliable;
  }
  // Binds a puppet to a player slot: its client controls it.
  virtual void SetControlledPuppet(INDEX iSlot, const Handle<CEntity> &henPuppet) {
    (void)iSlot;
    (void)henPuppet;
  }
  // The simulation changes to the world (its change value 1: the previous
  // level was finished): the change begins and the peers hear of it.
  virtual void ChangeWorld(const CString &strWorld, INDEX iChangeValue) {
    OnWorldChangeBegin();
    OnPreWorldChange(strWorld, iChangeValue == 1);
  }
  // A server disconnects the client of the slot (0..15) as kicked; nothing
  // elsewhere.
  virtual void KickClient(INDEX iClient) { (void)iClient; }
  // The network address text of a server's client (port included); empty
  // for a slot without a client.
  virtual CString GetClientAddress(INDEX iClient) const {
    (void)iClient;
    return CString();
  }
  // The round trip of a client in milliseconds; -1 for an index outside
  // 0..NET_MAX_PLAYER_INDEX, else what the transport measured (0 without one).
  INDEX GetClientPing(INDEX iClient) const {
    return iClient < 0 || iClient > NET_MAX_PLAYER_INDEX ? -1 : MeasureClientPing(iClient);
  }
  virtual INDEX MeasureClientPing(INDEX iClient) const {
    (void)iClient;
    return 0;
  }
  // The update record of a replicated entity, or null (always without peers).
  virtual SEntityUpdateRecord *FindEntityUpdateRecord(const Handle<CEntity> &hen) {
    (void)hen;
    return nullptr;
  }
  // A load finished without a world to run: the change failed.
  virtual void OnNoWorldRunning(INDEX iReason) {
    (void)iReason;
    OnPostWorldChange(FALSE);
  }
  // A simulation started on a new world (called with 1): the change
  // succeeded.
  virtual void OnWorldChanged(INDEX iChange) {
    (void)iChange;
    OnPostWorldChange(TRUE);
  }
  // The world went: the entities registered with the interface are
  // forgotten, and the templates made from it go before its resources do.
  virtual void ForgetEntities(void) { DeleteTemplates(FALSE); }
  // A peer that is connected, or a server whose session runs: what the
  // game's stop and leave have to disconnect or shut down first.
  virtual BOOL IsConnected(void) const { return !IsLocal() && IsActive(); }
  virtual BOOL HasActiveSession(void) const { return !IsLocal() && IsRunning(); }
  // The clients hear that the server shuts down (a client leaves).
  void ShutDownSession(void) { Disconnect(); }
  // The local handle of an entity handle the server sent: a client maps it
  // to its replica; elsewhere it is the same handle.
  virtual ULONG RemapServerHandle(ULONG ulServerHandle) const { return ulServerHandle; }
  // The same without reserving a local handle: 0 when a client has no entry.
  virtual ULONG FindLocalHandle(ULONG ulServerHandle) const { return ulServerHandle; }
  // What the server calls a local entity handle: a client's is 0 for an
  // entity the server does not know; elsewhere it is the same handle.
  virtual ULONG GetServerHandleOf(ULONG ulLocalHandle) const { return ulLocalHandle; }
  // The entity of a local handle when it is one the interface replicates,
  // else null (a handle from a peer is never resolved blindly).
  virtual CEntity *FindLocalEntity(ULONG ulHandle) const {
    (void)ulHandle;
    return nullptr;
  }
  // Three values the running game hands over; only a client keeps them.
  virtual void SetNetworkValues(INDEX i0, INDEX i1, INDEX i2) {
    (void)i0;
    (void)i1;
    (void)i2;
  }

protected:
  // Deletes the templates (and, when asked and unless
  // net_bBlockStockCleanup, lets the resources they held go).
  void DeleteTemplates(BOOL bFreeStock = TRUE);
};

// Where a client connects: the address text as given (never resolved or
// run here), with the address fields zeroed until a transport resolves it.
struct SConnectTarget {
  ULONG ct_ulAddress = 0;
  UWORD ct_uwPort = 0;
  CString ct_strAddress;
};
SConnectTarget netMakeConnectTarget(const char *strAddress);

// The current interface, or null.
CNetworkInterface *netGetNetworkInterface(void);
// Makes the interface current (null: none); the caller keeps ownership.
void netSetNetworkInterface(CNetworkInterface *pni);

// Whether the server can be told about the entity: always but on a
// connected client, where the server must have sent it (or its remap entry).
BOOL netIsKnownToServer(CEntity *pen);
// Pass an entity made or deleted here to the current interface; nothing
// without one (a local game has no peers).
void netAnnounceEntityCreated(CEntity *pen);
void netAnnounceEntityDeleted(CEntity *pen);
// An entity the game made at run time without properties: it takes the
// entity class of its type (so that a client can make it too) and, made
// where the game has authority, is announced when it travels.
void netAnnounceRuntimeEntity(CEntity *pen);
// Hands the baseline to the current interface, which owns it from then on;
// without one it is deleted.
void netRegisterTemplate(CEntity *penTemplate);

// The role queries (netIsClient, netHasAuthority ...) are in NetworkState.h.
// The current interface runs a local game; without one the network state
// record decides (a game with no other role is local).
BOOL netIsLocalGame(void);
// While a demo is recorded.
BOOL netIsRecordingDemo(void);
// The demo mode is the session sockets' (netGetDemoMode, SessionSocket.h).

// What the simulation tells the network around a world load.
// Tells the clients to change world; without an interface the code guard.
void netAnnounceWorldChange(const CString &strWorld, INDEX iChangeValue);
// A load gave no world, or a world started: the end of a change, failed or
// successful. Nothing without an interface.
void netNoWorldRunning(void);
void netAnnounceWorldChanged(void);
// The network step, run twice in each simulation step: phase 0 receives
// before the world step, phase 1 receives and sends after it. The game
// environment's update first; then the current server's or client's link
// is checked, and an active interface runs its message loop.
void netUpdate(INDEX iPhase);
INDEX netGetUpdatePhase(void);
void netClearCurrentEntities(void);
void netInitializeEntities(void);
// A client (or a demo player) deletes the dynamic and predicted entities of
// a loaded world: the server makes them (the current simulation's
// DeleteDynamicEntities; nothing elsewhere).
void netDeleteDynamicEntitiesOnClient(void);

// Tells the running project instance a network event ("Message.Network.
// DisconnectedByServer"), with the text as its one argument when given;
// nothing without an instance.
void netPostProjectMessage(const char *strMessage, const CString *pstrArgument);
// Draws the entity's bounding box in the colour (translucent); the update
// display's shape.
void netDrawEntityBox(CEntity *pen, COLOR col);

// The update display: off unless net_bShowUpdatedEntities is set; entries
// fade over net_fShowUpdatedEntitiesTime seconds (at least 0.1).
extern INDEX net_bShowUpdatedEntities;
extern FLOAT net_fShowUpdatedEntitiesTime;
// The colour of an entry of the age: 0xC0BFBFFF fading to 0xC00000FF.
COLOR netUpdatedEntityColor(FLOAT fAgeSeconds);
