#pragma once
// A client's mirror of the server's replicated entities: for each server
// entity it knows, the server's handle, the handle of the local entity that
// stands for it and a local baseline. Entity messages from the server
// create, update and delete local entities through it; a message about an
// entity that does not exist yet is kept and retried until the entity is
// created or can no longer be.
//
// The client interface owns one table, answers its host queries and hands it
// the received messages:
//
//   CReplicaTable rt(host);
//   rt.OnRemapList(nmrl);
//   rt.OnCreateEntity(nmce);
//   rt.OnUpdate(pnmue);      // kept when nm_iRetained is 1 afterwards
//   rt.RetryDeferred();      // after each message loop

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/HashTable.h"
#include "Engine/Base/Text/String.h"
#include <vector>

class CEntity;
class CEntityClass;
class CNetworkMessage;
class CNMCreateEntity;
class CNMDeleteEntity;
class CNMInitialUpdate;
class CNMModuleIndex;
class CNMRemapList;
class CNMUpdateEntity;

// The most entries a table holds; a new server handle beyond them maps to 0.
#define RT_MAX_ENTRIES 65536
// Messages kept for entities not made yet; newer ones are dropped.
#define RT_MAX_DEFERRED 4096
// Module table entries a server may name (the index travels in one byte).
#define RT_MAX_MODULES 256

struct SReplicaEntry {
  ULONG rpe_ulServer = 0;
  ULONG rpe_ulLocal = 0;     // a reserved handle until the entity exists
  ULONG rpe_ulBaseline = 0;  // 0: none yet
};

// What the client interface answers for its table.
class IReplicaHost {
public:
  virtual ~IReplicaHost() = default;
  // A demo plays: every update applies and nothing waits.
  virtual BOOL IsPlayingDemo(void) const { return FALSE; }
  // The session socket has delivered every reliable message up to the
  // sequence: an entity not created by then never will be.
  virtual BOOL HasDeliveredReliable(SLONG slReliableSequence) const {
    (void)slReliableSequence;
    return FALSE;
  }
  // The template (network baseline) with the identifier, or null.
  virtual CEntity *FindTemplate(ULONG ulTemplateID) {
    (void)ulTemplateID;
    return nullptr;
  }
  // A retried message that is not the table's own (a remote call): handle it
  // as if just received; it stays kept when its retained field is 1 after.
  virtual void HandleMessage(CNetworkMessage *pnm) { (void)pnm; }
};

class CReplicaTable {
public:
  struct SDeferred {
    CNetworkMessage *dm_pnm;  // owned
    ULONG dm_ulLocal;         // the local handle it waits for, 0 when unknown
  };

  IReplicaHost *rt_prh;
  std::vector<SReplicaEntry> rt_areEntries;
  std::vector<INDEX> rt_aiFree;  // last freed first
  CHashTable rt_htServer;        // entry indexes by server handle
  CHashTable rt_htLocal;         // entry indexes by local handle
  std::vector<CString> rt_astrModules;
  std::vector<SDeferred> rt_adfDeferred;
  BOOL rt_bReportedFull = FALSE;  // the deferred messages' limit, once per Clear

  explicit CReplicaTable(IReplicaHost &rh);
  ~CReplicaTable();
  CReplicaTable(const CReplicaTable &) = delete;
  CReplicaTable &operator=(const CReplicaTable &) = delete;

  // Empty: baselines and deferred messages deleted (connection, world
  // change). The module names stay; ClearModules forgets them.
  void Clear(void);
  void ClearModules(void) { rt_astrModules.clear(); }
  INDEX Count(void) const;

  // The entry index of a server handle, or -1; the entry copied out.
  INDEX FindReplica(ULONG ulServer, SReplicaEntry *prpe = nullptr);
  // A freed index first, else a new one at the end; -1 when the table is full.
  INDEX AllocateEntry(void);
  // The local handle of a server handle; one seen for the first time gets a
  // reserved handle that its creation fills. 0 for 0 and when full (logged).
  ULONG RemapServerHandle(ULONG ulServer);
  // Lookups only: 0 when there is no entry.
  ULONG GetLocalHandle(ULONG ulServer);
  ULONG GetServerHandle(ULONG ulLocal);
  // The local entity of a server handle, or null.
  CEntity *GetLocalEntity(ULONG ulServer);
  CEntity *GetBaseline(ULONG ulServer);

  void OnModuleIndex(const CNMModuleIndex &nmmi);
  // "" for an index the server has not named.
  CString GetModuleName(INDEX iModule) const;

  void OnCreateEntity(CNMCreateEntity &nmce);
  // Kept (nm_iRetained 1, owned by the table) when the entity does not exist
  // yet and fewer than RT_MAX_DEFERRED wait; the caller deletes it otherwise.
  void OnUpdate(CNMUpdateEntity *pnmue);
  void OnInitialUpdate(CNMInitialUpdate &nmiu);
  void OnDeleteEntity(const CNMDeleteEntity &nmde);
  void OnRemapList(const CNMRemapList &nmrl);

  // Keeps a message for its entity (retained 1; appended unless it is being
  // retried).
  void Defer(CNetworkMessage *pnm, ULONG ulLocal);
  void RetryDeferred(void);

  // The server-to-local mapping through the table whose state is being
  // applied (installed as the handle mapping while copying).
  static ULONG MapServerToLocal(ULONG ulServer);
  // The local-to-server mapping of the current table (for a client that
  // records what it sends): 0 for 0 and for a handle without an entry.
  static ULONG MapLocalToServer(ULONG ulLocal);
  // The table the two mappings use; the caller puts the previous one back.
  static CReplicaTable *SetMappingTable(CReplicaTable *prt);

private:
  void AddToTables(INDEX iEntry);
  void RemoveFromTables(INDEX iEntry);
  // A baseline of the entity type, marked as one, with the template's
  // replicated members; its handle (0 on failure).
  ULONG NewBaseline(CEntityClass *pec, CDataType *pdtEntity, ULONG ulTemplateID);
  // The host's template of the identifier when it is of the type, else null.
  CEntity *FindTemplateOfType(ULONG ulTemplateID, CDataType *pdtEntity);
  void DeleteBaseline(SReplicaEntry &rpe);
  // The received state (baseline) copied into the local entity.
  void ApplyBaseline(CEntity *penBaseline, CEntity *pen);
  BOOL CanNeverArrive(const CNetworkMessage &nm) const;
  // A retried message handled again.
  void Dispatch(CNetworkMessage *pnm);
};
