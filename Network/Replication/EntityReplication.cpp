/*
 * Tracks, for one link, which entities its peer is told about and sends their changes as
 * differences from a baseline, a private copy of the state the peer is taken to have.
 * CollectEntities fills the records, AddEntity and RemoveEntity change them, and PackUpdates
 * writes updates by priority until room or time runs out. OnBatchDelivered then moves baselines
 * forward, while OnBatchLost only raises priorities. Entities out of reach wait in er_ahenDeferred
 * for PromoteDeferred. The deltas go through one shared writer, so each result must be used before
 * the next WriteDelta.
 */
#include "Network/Replication/EntityReplication.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateReader.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/NetworkConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugTexts.h"
#include "Debug/Objects/DebugValues.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Passes/EntityIterator.h"
#include <algorithm>
#include <cmath>

namespace {

// Gathers handles only. The records are made after the walk, so no baseline object is created
// while the world is being iterated.
class CCollectIterator : public CEntityIterator {
public:
  std::vector<Handle<CEntity>> ci_ahen;
  void Visit(CEntity *pen) override {
    if (pen != nullptr && pen->GetNetBehavior() != NEB_NONE) ci_ahen.push_back(pen->GetHandle());
  }
};

// A baseline of the entity's own type, marked as one, holding the
// template's replicated members when there is a template.
CEntity *NewRecordBaseline(CEntity *pen, IReplicationLink &rl) {
  CDataType *pdt = pen->mdGetDataType();
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdt);
  CEntity *penBaseline = static_cast<CEntity *>(mp.mp_pvObject);
  if (penBaseline == nullptr) return nullptr;
  penBaseline->en_ulFlags |= ENF_BASELINE;
  // 0xFFFFFFFF means the entity has no template. The baseline then keeps its values from
  // construction, and the first delta is taken against those.
  const ULONG ulTemplate = pen->GetTemplateID();
  CEntity *penTemplate = ulTemplate != 0xFFFFFFFFUL ? rl.FindTemplate(ulTemplate) : nullptr;
  // The types must be equal because one member layout is used for both objects.
  if (penTemplate != nullptr && penTemplate->mdGetDataType() == pdt) {
    netCopyMembers(penBaseline, penTemplate, netGetReplicatedMembers(pdt));
  }
  return penBaseline;
}

// How long a statistics text stays up when no pack refreshes it.
constexpr FLOAT STATISTICS_TEXT_SECONDS = 0.5f;

void ShowStatistics(const SReplicatedEntity &re) {
  CEntity *pen = re.re_henEntity.Get();
  if (pen == nullptr || re.re_prsStatistics == nullptr) return;
  const SReplicationStatistics &rs = *re.re_prsStatistics;
  Box3f boxBounds;
  pen->GetBoundingBox(boxBounds);
  // Raises the text above the placement by the full height of the bounding box.
  const Vector3f vAbove = pen->GetPlacement().v + Vector3f(0.0f, boxBounds.Size().y, 0.0f);
  const CString strText = CString::PrintF("Accu pri: %1\nUpd: %2\nMax: %3\nAvg: %4", re.re_fAccumulatedPriority,
                                          rs.rs_ctUpdates, rs.GetLargest(), rs.GetAverage());
  dbgDrawDebugText(CMetaHandle(pen, pen->mdGetDataType()), strText, vAbove, timGetRealTime(), STATISTICS_TEXT_SECONDS);
}

}  // namespace

void SReplicationStatistics::Count(INDEX ctBytes) {
  rs_ctUpdates++;
  rs_ctBytes += ctBytes;
  // The index moves before the write, so rs_iNewest points at the latest size. Once the ring is
  // full the oldest size is overwritten, while rs_ctUpdates counts on.
  rs_iNewest = (rs_iNewest + 1) % ER_SIZE_RING;
  rs_aiSizes[rs_iNewest] = ctBytes;
}

INDEX SReplicationStatistics::GetLargest(void) const {
  const INDEX ct = std::min(rs_ctUpdates, (INDEX)ER_SIZE_RING);
  INDEX iLargest = 0;
  // Walks back from the newest entry; adding the ring size keeps the index from going negative. In
  // a ring of 8 with the newest at 1, i = 3 gives (1 - 3 + 8) % 8 = 6.
  for (INDEX i = 0; i < ct; i++) iLargest = std::max(iLargest, rs_aiSizes[(rs_iNewest - i + ER_SIZE_RING) % ER_SIZE_RING]);
  return iLargest;
}

FLOAT SReplicationStatistics::GetAverage(void) const {
  const INDEX ct = std::min(rs_ctUpdates, (INDEX)ER_SIZE_RING);
  // Avoids dividing by zero before the first update. The average covers only the sizes still in
  // the ring: 10, 20 and 60 give 30.
  if (ct == 0) return 0.0f;
  INDEX ctSum = 0;
  for (INDEX i = 0; i < ct; i++) ctSum += rs_aiSizes[(rs_iNewest - i + ER_SIZE_RING) % ER_SIZE_RING];
  return (FLOAT)ctSum / (FLOAT)ct;
}

void CEntityReplication::Clear(void) {
  for (SReplicatedEntity &re : er_areRecords) {
    // The records own their baselines through plain pointers, so these are deleted before the list
    // is emptied. The peer is not told.
    if (re.re_penBaseline != nullptr) obDeleteObject(re.re_penBaseline);
  }
  er_areRecords.clear();
  er_ahenDeferred.clear();
}

// The pointer leads into the record vector, so adding, deleting or sorting records makes it
// invalid.
SReplicatedEntity *CEntityReplication::FindRecord(const Handle<CEntity> &hen) {
  for (SReplicatedEntity &re : er_areRecords) {
    if (re.re_henEntity == hen) return &re;
  }
  return nullptr;
}

BOOL CEntityReplication::IsDeferred(const Handle<CEntity> &hen) const {
  return std::find(er_ahenDeferred.begin(), er_ahenDeferred.end(), hen) != er_ahenDeferred.end();
}

// A link that records a played demo takes every entity, and predicted ones are in reach at any
// distance. The rest must lie within their relevant distance of er_vViewer, the limit itself
// included.
BOOL CEntityReplication::IsRelevant(CEntity *pen) const {
  if (pen == nullptr) return FALSE;
  if (er_rl.RecordsPlayedDemo()) return TRUE;
  if (pen->GetNetBehavior() == NEB_PREDICTED) return TRUE;
  const FLOAT fDistance = Length(pen->GetPlacement().v - er_vViewer);
  // Keeps the limit finite even for an entity that reports an infinite distance.
  const FLOAT fRelevant = std::min(3e38f, pen->GetRelevantDistance());
  return fDistance <= fRelevant;
}

void CEntityReplication::CollectEntities(void) {
  Clear();
  er_areRecords.reserve(256);
  CCollectIterator it;
  wldIterateEntities(it);
  // TRUE marks the first collection, in which static entities get an initial update.
  for (const Handle<CEntity> &hen : it.ci_ahen) AddEntity(hen, TRUE);
}

void CEntityReplication::AddEntity(const Handle<CEntity> &hen, BOOL bInitial) {
  CEntity *pen = hen.Get();
  // An entity that is gone or already has a record is passed over, so a handle never gets two
  // records here.
  if (pen == nullptr || FindRecord(hen) != nullptr) return;
  if (!IsRelevant(pen)) {
    if (!IsDeferred(hen)) er_ahenDeferred.push_back(hen);
    return;
  }
  SReplicatedEntity re;
  re.re_henEntity = hen;
  re.re_penBaseline = NewRecordBaseline(pen, er_rl);
  if (re.re_penBaseline == nullptr) return;
  CNetworkUpdateLayout *pnul = netGetReplicatedMembers(pen->mdGetDataType());
  re.re_aslChanges.assign(pnul != nullptr ? (size_t)pnul->CountChangeSlots() : 0, -1);
  re.re_fPriorityIncrement = pen->GetNetworkPriority();
  // Decided once, when the record is made: switching the category on later gives existing records
  // no statistics.
  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idNetworkTraffic)) {
    re.re_prsStatistics = std::make_unique<SReplicationStatistics>();
  }
  er_areRecords.push_back(std::move(re));
  // The local record has been moved from, so the work goes on with the stored one. This reference
  // holds only until the vector changes.
  SReplicatedEntity &reAdded = er_areRecords.back();
  const ENetBehavior neb = pen->GetNetBehavior();
  // Dynamic and predicted entities have to be made by the peer, so a creation message goes first.
  // A static one is part of the peer's world already and needs only its differences; one added
  // later gets them from PackUpdates.
  if (neb == NEB_DYNAMIC || neb == NEB_PREDICTED) {
    // A peer that cannot make the entity hears nothing of it: its updates
    // would only wait there for ever.
    if (!CNetworkInterface::SendCreateEntity(er_rl, reAdded.re_henEntity, reAdded.re_penBaseline,
                                             reAdded.re_aslChanges)) {
      DeleteRecord((INDEX)er_areRecords.size() - 1);
    }
  } else if (neb == NEB_STATIC && bInitial) {
    SendInitialUpdate(reAdded, pen);
  }
}

// Deletes in constant time without keeping the order: removing record 1 of four moves record 3
// into place 1. A caller looping by index must look at the same index again.
void CEntityReplication::DeleteRecord(INDEX iRecord) {
  SReplicatedEntity &re = er_areRecords[(size_t)iRecord];
  if (re.re_penBaseline != nullptr) obDeleteObject(re.re_penBaseline);
  re.re_penBaseline = nullptr;
  // The last record takes the place.
  if ((size_t)iRecord + 1 != er_areRecords.size()) er_areRecords[(size_t)iRecord] = std::move(er_areRecords.back());
  er_areRecords.pop_back();
}

void CEntityReplication::RemoveEntity(const Handle<CEntity> &hen) {
  for (size_t i = 0; i < er_areRecords.size(); i++) {
    if (er_areRecords[i].re_henEntity != hen) continue;
    DeleteRecord((INDEX)i);
    CEntity *pen = hen.Get();
    // The client keeps static entities: they are part of its world.
    if (pen == nullptr || pen->GetNetBehavior() != NEB_STATIC) {
      CNMDeleteEntity *pnmde = new CNMDeleteEntity;
      if (pnmde != nullptr) {
        pnmde->SetEntity(hen);
        er_rl.QueueReliable(pnmde);
      }
    }
    return;
  }
  // Reached only without a record. The peer is not told, since a waiting entity has nothing to
  // delete there.
  auto it = std::find(er_ahenDeferred.begin(), er_ahenDeferred.end(), hen);
  if (it != er_ahenDeferred.end()) {
    // The newest entry takes its place.
    *it = er_ahenDeferred.back();
    er_ahenDeferred.pop_back();
  }
}

void CEntityReplication::PromoteDeferred(FLOAT fTimeStep) {
  const size_t ctDeferred = er_ahenDeferred.size();
  if (ctDeferred == 0) return;
  // Spreads a full pass over about two seconds, with at least one look per call. With 10 waiting
  // and a step of 0.5 s this is floor(0.5 / 2 * 10 + 1) = 3 looks.
  const DOUBLE dLooks = std::floor((DOUBLE)std::max(fTimeStep, 0.0f) / 2.0 * (DOUBLE)ctDeferred + 1.0);
  // Compared as DOUBLE before the cast, so a huge time step cannot overflow the count.
  const size_t ctLooks = dLooks >= (DOUBLE)ctDeferred ? ctDeferred : (size_t)dLooks;
  size_t ctLooked = 0;
  // ctSeen ends the loop after one pass over the entries present at the start, so those put back
  // at the end are not seen twice. Only entities still out of reach use up a look; promoted and
  // vanished ones do not.
  for (size_t ctSeen = 0; ctSeen < ctDeferred && ctLooked < ctLooks && !er_ahenDeferred.empty(); ctSeen++) {
    const Handle<CEntity> hen = er_ahenDeferred.front();
    er_ahenDeferred.pop_front();
    CEntity *pen = hen.Get();
    if (pen == nullptr) continue;
    if (IsRelevant(pen)) {
      AddEntity(hen, FALSE);
    } else {
      er_ahenDeferred.push_back(hen);
      ctLooked++;
    }
  }
}

BOOL CEntityReplication::WriteDelta(SReplicatedEntity &re, CEntity *pen) {
  // Both calls come before the comparison because they prepare the two sides of it, the entity and
  // its baseline. The delta stays in the shared writer, where the callers here ask for its length
  // and whether it grew too large.
  pen->PrepareNetSync();
  pen->AdjustBaseline(re.re_penBaseline, (ULONG)er_rl.GetClientIndex());
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  return nuw.WriteDelta(netGetReplicatedMembers(pen->mdGetDataType()), pen, re.re_penBaseline, re.re_aslChanges.data(),
                        (INDEX)re.re_aslChanges.size(), er_rl.GetNextGeneralSequence(),
                        re.re_penBaseline->en_slLastUpdate);
}

// Reads the written bytes back and applies them, so the baseline takes the values the update
// carries rather than the entity's own. Suited only to reliable messages: an ordinary update may
// be lost and waits for OnBatchDelivered. An empty or too large delta leaves the baseline alone.
void CEntityReplication::ApplyWrittenToBaseline(SReplicatedEntity &re) {
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  if (nuw.IsTooLarge() || nuw.GetLength() == 0) return;
  if (nuw.Load(nuw.GetData(), nuw.GetLength())) netApplyLoadedUpdate(re.re_penBaseline);
}

void CEntityReplication::SendInitialUpdate(SReplicatedEntity &re, CEntity *pen) {
  WriteDelta(re, pen);
  CNMInitialUpdate *pnmiu = new CNMInitialUpdate;
  if (pnmiu == nullptr) return;
  pnmiu->SetFromEntityUpdate(re.re_henEntity);
  pnmiu->nmue_ulEntity = re.re_henEntity.GetValue();
  er_rl.QueueReliable(pnmiu);
  ApplyWrittenToBaseline(re);
}

// FALSE tells PackUpdates to stop, because the message could not be made, did not fit or was
// refused by the sink. TRUE lets it go on, even when nothing was sent.
BOOL CEntityReplication::UpdateEntity(SReplicatedEntity &re, INDEX &ctRoom, IUpdateSink &us) {
  CEntity *pen = re.re_henEntity.Get();
  if (pen == nullptr || re.re_penBaseline == nullptr) return TRUE;
  WriteDelta(re, pen);
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  const BOOL bChanged = nuw.GetLength() > 0 || nuw.IsTooLarge();
  // An unchanged static entity costs no room. Its accumulated priority is kept, so a later change
  // goes out early. Entities of other behaviors get a message even without changes.
  if (pen->GetNetBehavior() == NEB_STATIC && !bChanged) {
    re.re_fPriorityIncrement = pen->GetNetworkPriority();
    return TRUE;
  }
  CNMUpdateEntity *pnmue = new CNMUpdateEntity;
  if (pnmue == nullptr) return FALSE;
  const BOOL bData = pnmue->SetFromEntityUpdate(re.re_henEntity);
  if (!bData && nuw.IsTooLarge()) {
    // Logged by the message; the entity waits for a smaller change.
    delete pnmue;
    // Back to 0, so an entity that cannot be sent does not stay at the head of every pack.
    re.re_fAccumulatedPriority = 0.0f;
    return TRUE;
  }
  pnmue->nmue_ulEntity = re.re_henEntity.GetValue();
  const SLONG slSize = pnmue->GetPackedSize();
  // The sink is asked only when the message fits, and it keeps a message it accepts; a refused one
  // is still ours to delete. The priority is not reset here, so the entity moves up for the next
  // pack.
  if (slSize > ctRoom || !us.Add(pnmue)) {
    delete pnmue;
    return FALSE;
  }
  ctRoom -= slSize;
  if (re.re_prsStatistics != nullptr) re.re_prsStatistics->Count(slSize);
  re.re_fAccumulatedPriority = 0.0f;
  if (bData) re.re_fPriorityIncrement = pen->GetNetworkPriority();
  return TRUE;
}

INDEX CEntityReplication::PackUpdates(INDEX ctRoom, IUpdateSink &us, std::chrono::steady_clock::time_point tpDeadline) {
  const INDEX ctRoomBefore = ctRoom;
  // Highest priority first; equal ones keep their order.
  std::stable_sort(er_areRecords.begin(), er_areRecords.end(),
                   [](const SReplicatedEntity &reA, const SReplicatedEntity &reB) {
                     return reA.re_fAccumulatedPriority > reB.re_fAccumulatedPriority;
                   });
  if (dbgIsDebugTextChannelOpen()) {
    for (const SReplicatedEntity &re : er_areRecords) ShowStatistics(re);
  }
  INDEX ctUpdates = 0;
  for (size_t i = 0; i < er_areRecords.size();) {
    // The clock is read only at multiples of ER_UPDATES_PER_TIME_CHECK, so a first group of
    // entities is handled even when the deadline has already passed.
    if (ctUpdates > 0 && ctUpdates % ER_UPDATES_PER_TIME_CHECK == 0 &&
        std::chrono::steady_clock::now() > tpDeadline) {
      break;
    }
    SReplicatedEntity &re = er_areRecords[i];
    CEntity *pen = re.re_henEntity.Get();
    if (pen != nullptr && !IsRelevant(pen)) {
      // Out of reach: the record goes and the one taking its place is next.
      const Handle<CEntity> hen = re.re_henEntity;
      RemoveEntity(hen);
      if (!IsDeferred(hen)) er_ahenDeferred.push_back(hen);
      continue;
    }
    ctUpdates++;
    if (!UpdateEntity(re, ctRoom, us)) break;
    i++;
  }
  // Waiting entities rise over those just sent. Starting from 0 with an increment of 2, one passed
  // over in three packs stands at 6, while one sent in each stands at 2.
  for (SReplicatedEntity &re : er_areRecords) re.re_fAccumulatedPriority += re.re_fPriorityIncrement;
  return ctRoomBefore - ctRoom;
}

void CEntityReplication::OnBatchDelivered(const std::vector<CNetworkMessage *> &apnm, SLONG slGeneralSequence) {
  for (CNetworkMessage *pnm : apnm) {
    if (pnm == nullptr || pnm->nm_ulType != NMT_UPDATE) continue;
    const CNMUpdateEntity &nmue = *static_cast<const CNMUpdateEntity *>(pnm);
    if (nmue.nmue_aubUpdate.empty()) continue;
    CEntity *pen = nmue.GetEntity().Get();
    SReplicatedEntity *pre = pen != nullptr ? FindRecord(nmue.GetEntity()) : nullptr;
    if (pre == nullptr || pre->re_penBaseline == nullptr) continue;
    // A later batch confirmed first already carries newer state.
    if (pre->re_penBaseline->en_slLastUpdate >= slGeneralSequence) continue;
    pre->re_fPriorityIncrement = pen->GetNetworkPriority();
    CNetUpdateWriter &nuw = netGetUpdateWriter();
    if (nuw.Load(nmue.nmue_aubUpdate.data(), (INDEX)nmue.nmue_aubUpdate.size())) {
      netApplyLoadedUpdate(pre->re_penBaseline);
    }
    pre->re_penBaseline->en_slLastUpdate = slGeneralSequence;
  }
}

// The baseline was not moved when the update was sent, so the lost changes still differ from it
// and the next delta carries them again. Nothing is resent here; the entity only gains one extra
// increment to come up sooner.
void CEntityReplication::OnBatchLost(const std::vector<CNetworkMessage *> &apnm) {
  for (CNetworkMessage *pnm : apnm) {
    if (pnm == nullptr || pnm->nm_ulType != NMT_UPDATE) continue;
    CEntity *pen = pnm->GetEntity().Get();
    SReplicatedEntity *pre = pen != nullptr ? FindRecord(pnm->GetEntity()) : nullptr;
    if (pre == nullptr) continue;
    pre->re_fPriorityIncrement = pen->GetNetworkPriority();
    pre->re_fAccumulatedPriority += pre->re_fPriorityIncrement;
  }
}
