#pragma once
// A server's replication of its world to one connection: a record with a
// baseline for every entity that matters to the connection, its creation
// sent once, then updates packet by packet, the most urgent first. Urgency
// grows every packet by the entity's own increment and falls back to zero
// when an update goes out; entities too far from the connection's viewer
// wait in a ring and are looked at again about every two seconds.
// Acknowledged updates advance the baseline, lost ones make their entity
// more urgent.
//
// The connection owns one and gives it its link:
//
//   CEntityReplication er(link);
//   er.SetViewerPosition(vViewer);
//   er.CollectEntities();                     // accepted, or a new world
//   er.PromoteDeferred(fTimeStep);            // a batch is started
//   er.PackUpdates(ctRoom, sink, tpDeadline); // after the queued messages
//   er.OnBatchDelivered(apnm, slSequence);    // the socket's hooks
//   er.OnBatchLost(apnm);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

class CEntity;
class CNetworkMessage;
class CNMUpdateEntity;

// Updates between two looks at the packing deadline.
#define ER_UPDATES_PER_TIME_CHECK 30

// What the connection answers and does for its replication.
class IReplicationLink {
public:
  virtual ~IReplicationLink() = default;
  // The general sequence of the batch being built (the socket's next).
  virtual SLONG GetNextGeneralSequence(void) const = 0;
  // Queues a reliable message (creation, initial update, deletion); the
  // link owns it from then on.
  virtual void QueueReliable(CNetworkMessage *pnm) = 0;
  // The module index and the class index within the module's file of the
  // entity's class; false when either is not known (nothing is created).
  virtual BOOL GetClassIndexes(CEntity *pen, INDEX &iModule, INDEX &iClass) = 0;
  // The template (network baseline) of an identifier, or null.
  virtual CEntity *FindTemplate(ULONG ulTemplateID) {
    (void)ulTemplateID;
    return nullptr;
  }
  // The connection's client index (the baselines' form for it).
  virtual INDEX GetClientIndex(void) const { return 0; }
  // The demo-recording pseudo-connection while a demo plays: every entity
  // is relevant.
  virtual BOOL RecordsPlayedDemo(void) const { return FALSE; }
};

// Takes the updates that fit: false refuses one (it stays the caller's).
class IUpdateSink {
public:
  virtual ~IUpdateSink() = default;
  virtual BOOL Add(CNMUpdateEntity *pnmue) = 0;
};

// Updates of a record, kept while network traffic is debugged.
#define ER_SIZE_RING 64
struct SReplicationStatistics {
  INDEX rs_ctUpdates = 0;
  INDEX rs_ctBytes = 0;
  INDEX rs_aiSizes[ER_SIZE_RING] = {};
  INDEX rs_iNewest = ER_SIZE_RING - 1;
  void Count(INDEX ctBytes);
  // The largest and the mean of the sizes held (up to the ring's).
  INDEX GetLargest(void) const;
  FLOAT GetAverage(void) const;
};

struct SReplicatedEntity {
  Handle<CEntity> re_henEntity;
  // The state the client is known to have; its last-update sequence is
  // that of the last acknowledged update.
  CEntity *re_penBaseline = nullptr;  // owned
  std::vector<SLONG> re_aslChanges;
  FLOAT re_fAccumulatedPriority = 0.0f;
  FLOAT re_fPriorityIncrement = 0.0f;
  // Only when debugging is allowed and "Network traffic" is on.
  std::unique_ptr<SReplicationStatistics> re_prsStatistics;
};

class CEntityReplication {
public:
  IReplicationLink &er_rl;
  std::vector<SReplicatedEntity> er_areRecords;
  std::deque<Handle<CEntity>> er_ahenDeferred;  // exist, not relevant now
  Vector3f er_vViewer = Vector3f(0.0f, 0.0f, 0.0f);

  explicit CEntityReplication(IReplicationLink &rl) : er_rl(rl) {}
  ~CEntityReplication() { Clear(); }
  CEntityReplication(const CEntityReplication &) = delete;
  CEntityReplication &operator=(const CEntityReplication &) = delete;

  // Records and deferred entities dropped (a world change, the end of the
  // connection).
  void Clear(void);
  // The position relevance is measured from (the viewed entity's, else the
  // one the client reported).
  void SetViewerPosition(const Vector3f &vViewer) { er_vViewer = vViewer; }

  BOOL IsRelevant(CEntity *pen) const;
  // Replaces every record by those of the current world's relevant
  // entities (static ones get their initial update).
  void CollectEntities(void);
  // A record (and the creation, or the initial update of a static entity
  // when collecting) for a relevant entity; the ring for another. A dynamic
  // or predicted entity whose creation cannot be sent gets no record.
  void AddEntity(const Handle<CEntity> &hen, BOOL bInitial);
  // Drops the record (telling the client unless the entity is static), or
  // the entity's place in the ring.
  void RemoveEntity(const Handle<CEntity> &hen);
  // Looks at part of the ring: over about two seconds, every entity.
  void PromoteDeferred(FLOAT fTimeStep);
  // Updates by urgency into the room (bytes); then every record's urgency
  // grows. The bytes the updates take. With the statistics kept and debug
  // texts on, each entity shows its urgency and update sizes.
  INDEX PackUpdates(INDEX ctRoom, IUpdateSink &us, std::chrono::steady_clock::time_point tpDeadline);
  // The record's update into the room; false when it does not fit.
  BOOL UpdateEntity(SReplicatedEntity &re, INDEX &ctRoom, IUpdateSink &us);
  // A batch of the general sequence arrived (its messages stay the
  // caller's), or was lost.
  void OnBatchDelivered(const std::vector<CNetworkMessage *> &apnm, SLONG slGeneralSequence);
  void OnBatchLost(const std::vector<CNetworkMessage *> &apnm);

  SReplicatedEntity *FindRecord(const Handle<CEntity> &hen);

private:
  void DeleteRecord(INDEX iRecord);
  BOOL IsDeferred(const Handle<CEntity> &hen) const;
  // Prepares the entity and writes its delta against the record's baseline.
  BOOL WriteDelta(SReplicatedEntity &re, CEntity *pen);
  // The written update applied to the baseline at once (reliable sends).
  void ApplyWrittenToBaseline(SReplicatedEntity &re);
  void SendInitialUpdate(SReplicatedEntity &re, CEntity *pen);
};
