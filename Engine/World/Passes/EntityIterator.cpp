#include "Engine/World/Passes/EntityIterator.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <unordered_map>

CDataType *CEntityIterator::mdGetDataType(void) const { return mdTypeOf<CEntityIterator>(); }
void CEntityIterator::Visit(CEntity *) {}

// Visits the entities of the handles that still resolve, in order.
static void VisitHandles(CEntityIterator &it, const CStaticStackArray<Handle<CEntity>> &ahen) {
  for (INDEX i = 0; i < ahen.Count(); i++) {
    CEntity *pen = ahen[i].Get();
    if (pen != nullptr) it.Visit(pen);
  }
}

void wldIterateEntities(CEntityIterator &it) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  const INDEX ct = pwo->wo_cenEntities.Count();
  CStaticStackArray<Handle<CEntity>> ahen;
  ahen.Reserve(ct);
  for (INDEX i = 0; i < ct; i++) ahen.Push(Handle<CEntity>(pwo->wo_cenEntities[i]));
  VisitHandles(it, ahen);
}

// ---- the ordered pass

namespace {

// The two lists of the ordered pass. An entity waits in the pending list
// with its handle, so that one deleted while the pass orders is dropped
// instead of being asked to order itself.
struct SPendingEntity {
  CEntity *pe_pen;
  Handle<CEntity> pe_hen;
};

struct SOrderedPass {
  CStaticStackArray<SPendingEntity> op_apePending;
  std::unordered_map<const CEntity *, INDEX> op_mapPendingIndex;
  CStaticStackArray<Handle<CEntity>> op_ahenOrdered;
  BOOL op_bOrdering = FALSE;

  // Takes the pending entry out, the last one moving into its place.
  void RemovePending(INDEX i) {
    op_mapPendingIndex.erase(op_apePending[i].pe_pen);
    const INDEX iLast = op_apePending.Count() - 1;
    if (i != iLast) {
      op_apePending[i] = op_apePending[iLast];
      op_mapPendingIndex[op_apePending[i].pe_pen] = i;
    }
    op_apePending.Pop();
  }
  void MoveToOrdered(INDEX i) {
    op_ahenOrdered.Push(op_apePending[i].pe_hen);
    RemovePending(i);
  }
  void Clear(void) {
    op_apePending.Clear();
    op_mapPendingIndex.clear();
    op_ahenOrdered.Clear();
  }
};

SOrderedPass &OrderedPass(void) {
  static SOrderedPass op;
  return op;
}

}  // namespace

BOOL wldIsPendingForIteration(const CEntity *pen) {
  const SOrderedPass &op = OrderedPass();
  return op.op_mapPendingIndex.find(pen) != op.op_mapPendingIndex.end();
}

void wldOrderEntityForIteration(CEntity *pen) {
  SOrderedPass &op = OrderedPass();
  auto itFound = op.op_mapPendingIndex.find(pen);
  if (itFound == op.op_mapPendingIndex.end()) return;
  op.MoveToOrdered(itFound->second);
}

void wldIterateEntitiesInOrder(CEntityIterator &it) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return;
  SOrderedPass &op = OrderedPass();
  // The lists belong to one pass at a time.
  if (CODEGUARD_CHECK(op.op_bOrdering)) return;
  op.op_bOrdering = TRUE;
  const INDEX ct = pwo->wo_cenEntities.Count();
  op.op_apePending.Reserve(ct);
  op.op_ahenOrdered.Reserve(ct);
  for (INDEX i = 0; i < ct; i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    op.op_mapPendingIndex[pen] = op.op_apePending.Count();
    op.op_apePending.Push(SPendingEntity{pen, Handle<CEntity>(pen)});
  }
  while (op.op_apePending.Count() > 0) {
    if (op.op_apePending[0].pe_hen.Get() == nullptr) {
      op.RemovePending(0);
      continue;
    }
    const INDEX ctBefore = op.op_apePending.Count();
    op.op_apePending[0].pe_pen->OrderForIteration();
    // An ordering that leaves its entity pending would never end the pass:
    // the entity at the head goes to the ordered list as it is.
    if (CODEGUARD_CHECK(op.op_apePending.Count() >= ctBefore)) op.MoveToOrdered(0);
  }
  CStaticStackArray<Handle<CEntity>> ahen;
  const INDEX ctOrdered = op.op_ahenOrdered.Count() < ct ? op.op_ahenOrdered.Count() : ct;
  ahen.Reserve(ctOrdered);
  for (INDEX i = 0; i < ctOrdered; i++) ahen.Push(op.op_ahenOrdered[i]);
  op.Clear();
  op.op_bOrdering = FALSE;
  VisitHandles(it, ahen);
}

static constexpr SDeclRecord _adrEntityIterator[] = {
  mdStruct<CEntityIterator>("CEntityIterator"),
};
MD_DECLARE_BLOCK("Engine", "World/EntityIterator", _adrEntityIterator);
