#pragma once
// The network role of this program: what reflected calls need to know of the
// network (client, server or local game; authority; sending a call). The
// network installs its interface while a session runs; with none installed
// the game is local.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

class CDataType;
class CDeclaredGlobal;
class CEntity;
class CExceptionContext;
class CNetworkMessage;
class IArgumentStack;

// What the network keeps per replicated entity to choose what to send: the
// priority grows every frame the entity waits.
struct SEntityUpdateRecord {
  Handle<CEntity> eur_henEntity;
  FLOAT eur_fPriority = 0.0f;
};

// Player slots the network's per-player queries accept: 0..17.
#define NET_MAX_PLAYER_INDEX 17

class CNetworkInterface {
public:
  virtual ~CNetworkInterface() = default;
  // A client connected to a server, or the player of a demo.
  virtual BOOL IsClient(void) const = 0;
  virtual BOOL IsServer(void) const = 0;
  virtual BOOL IsLocalGame(void) const = 0;
  // The global "Class::Function" of the function the network knows by the
  // identifier and key, for the class or its bases; null when none.
  virtual CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG ulKey) = 0;
  // Queues the call with the stack's arguments to the other side (a client
  // sends to the server, a server to its clients); errors are left in the
  // context.
  virtual void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey,
                                BOOL bReliable) = 0;
  // An entity made during play that peers must make too, and an entity
  // deleted here that peers must delete too.
  virtual void CreateEntity(const Handle<CEntity> &hen) = 0;
  virtual void DeleteEntity(const Handle<CEntity> &hen) = 0;
  // A network baseline made for an entity: the template peers replicate
  // the entity against.
  virtual void RegisterTemplate(CEntity *penTemplate) = 0;
  // Binds a puppet to a player slot: its client controls it.
  virtual void SetControlledPuppet(INDEX iSlot, const Handle<CEntity> &henPuppet) {
    (void)iSlot;
    (void)henPuppet;
  }
  // A server tells its clients to change to the world (with the change
  // value of the simulation); a local game has nobody to tell.
  virtual void ChangeWorld(const CString &strWorld, INDEX iChangeValue) {
    (void)strWorld;
    (void)iChangeValue;
  }
  // A server disconnects the client of the slot (0..15); nothing
  // elsewhere.
  virtual void KickClient(INDEX iClient) { (void)iClient; }
  // The network address text of a server's client (the connection's
  // address, port included); empty for a slot without a client.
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
  // The entity a player's view shows, so that the entities near it are sent
  // first; nothing for an interface without peers.
  virtual void SetViewedEntity(const Handle<CEntity> &hen, INDEX iPlayer) {
    (void)hen;
    (void)iPlayer;
  }
  // The update record of a replicated entity, or null (always without peers).
  virtual SEntityUpdateRecord *FindEntityUpdateRecord(const Handle<CEntity> &hen) {
    (void)hen;
    return nullptr;
  }
  // A load finished without a world to run.
  virtual void OnNoWorldRunning(INDEX iReason) { (void)iReason; }
  // A simulation started on a new world (called with 1).
  virtual void OnWorldChanged(INDEX iChange) { (void)iChange; }
  // The world went: the entities registered with the interface are
  // forgotten.
  virtual void ForgetEntities(void) {}
  // After a load: networked entities made from properties get their
  // baselines (the CInitializeEntitiesIterator pass).
  virtual void InitializeEntities(void);

  // The session's life as the running game drives it: start, whether it is
  // connected and has an active session, disconnecting, telling the
  // clients that the server shuts down. An interface without peers starts
  // at once and has nothing to disconnect or tell.
  virtual void Start(void) {}
  virtual BOOL IsConnected(void) const { return FALSE; }
  virtual BOOL HasActiveSession(void) const { return FALSE; }
  virtual void Disconnect(void) {}
  virtual void ShutDownSession(void) {}
  // The per-frame update, run twice a frame: the receive phase before the
  // world step and the receive-and-send phase after it (netGetUpdatePhase).
  virtual void Update(void) {}
  // Sends a clone of the message to the peers (the caller keeps its own);
  // an interface without peers has nobody to send to.
  virtual void Broadcast(const CNetworkMessage &nm) { (void)nm; }
  // The local handle of an entity handle the server sent: a client maps it
  // to its replica; elsewhere it is the same handle.
  virtual ULONG RemapServerHandle(ULONG ulServerHandle) const { return ulServerHandle; }
  // The entity of a local handle when it is one the interface replicates,
  // else null (a handle from a peer is never resolved blindly).
  virtual CEntity *FindLocalEntity(ULONG ulHandle) const {
    (void)ulHandle;
    return nullptr;
  }
  // The name of a module of the connection's module table ("Bin/....module"),
  // empty for an index it does not know.
  virtual CString GetModuleName(INDEX iModule) const {
    (void)iModule;
    return CString();
  }
  // Whether any of the 16 player slots is in use.
  virtual BOOL IsAnyPlayerSlotUsed(void) const { return FALSE; }
  // The time stamp of a packet from the peer (the sender's simulation time
  // to 1/1024 s): a client advances its copy of the server's clock.
  virtual void OnPacketTimeStamp(const Time &tmStamp) { (void)tmStamp; }
  // Three values the running game hands over; only a client keeps them.
  virtual void SetNetworkValues(INDEX i0, INDEX i1, INDEX i2) {
    (void)i0;
    (void)i1;
    (void)i2;
  }
};

// Where a client connects: the address text as given (never resolved or
// run here), with the address fields zeroed until a transport resolves it.
struct SConnectTarget {
  ULONG ct_ulAddress = 0;
  UWORD ct_uwPort = 0;
  CString ct_strAddress;
};
SConnectTarget netMakeConnectTarget(const char *strAddress);

// The installed interface, or null.
CNetworkInterface *netGetNetworkInterface(void);
// Installs the interface (null removes it); the caller keeps ownership.
void netSetNetworkInterface(CNetworkInterface *pni);

// Pass an entity made or deleted here to the installed interface; nothing
// without one (a local game has no peers).
void netAnnounceEntityCreated(CEntity *pen);
void netAnnounceEntityDeleted(CEntity *pen);
void netRegisterTemplate(CEntity *penTemplate);

// The role queries (netIsClient, netHasAuthority ...) are in NetworkState.h:
// they ask the installed interface first.
// No interface, or one that runs a local game.
BOOL netIsLocalGame(void);

// What the simulation tells the network around a world load.
// Tells the clients to change world; without an interface the code guard.
void netAnnounceWorldChange(const CString &strWorld, INDEX iChangeValue);
// Nothing without an interface.
void netNoWorldRunning(void);
void netAnnounceWorldChanged(void);
// The network update of the installed interface in a phase: 0 receives
// before the world step, 1 receives and sends after it.
void netUpdate(INDEX iPhase);
INDEX netGetUpdatePhase(void);
void netClearCurrentEntities(void);
void netInitializeEntities(void);
// A client (or a demo player) deletes the dynamic and predicted entities of
// a loaded world: the server makes them.
void netDeleteDynamicEntitiesOnClient(void);
