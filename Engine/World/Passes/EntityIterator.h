#pragma once
// World passes: one operation (an iterator's Visit) run over every entity of
// the current world. A pass takes the entities first and visits them
// afterwards, so an entity deleted during the pass is skipped and one
// created during it is not visited.
//
//   COnShutDownIterator it;
//   wldIterateEntities(it);             // in the order of wo_cenEntities
//   COnBootIterator itBoot;
//   wldIterateEntitiesInOrder(itBoot);  // dependencies first
//
// The ordered pass asks the entity at the head of its pending list to order
// itself (CEntity::OrderForIteration); an entity that depends on others
// orders those first, then itself. Main thread only; an ordered pass never
// starts another one.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;
class CEntity;

class CEntityIterator : public CMetaAllocated {
public:
  virtual CDataType *mdGetDataType(void) const;
  virtual ~CEntityIterator() = default;
  // Called for every entity of the pass; nothing here.
  virtual void Visit(CEntity *pen);
};

// The plain pass over the current world, in list order.
void wldIterateEntities(CEntityIterator &it);
// The ordered pass over the current world.
void wldIterateEntitiesInOrder(CEntityIterator &it);
// The default ordering of an entity (CEntity::OrderForIteration): moves it
// from the pending list to the end of the ordered list; nothing when it is
// not pending.
void wldOrderEntityForIteration(CEntity *pen);
// Whether the entity waits in the pending list of the running ordered pass.
BOOL wldIsPendingForIteration(const CEntity *pen);
