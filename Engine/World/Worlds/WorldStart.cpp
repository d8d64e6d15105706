// Starting a loaded world: the steps the simulation runs on it before the
// first tick, and the plain notification of a world loaded without a start.

#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Handle.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/Rules/GlobalGameParams.h"
#include "Network/NetworkState.h"

// The world's entities by handle: an entity's operation may delete it or
// others.
static void CollectEntities(CWorld *pwo, CStaticStackArray<Handle<CEntity>> &ahen) {
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) ahen.Push(Handle<CEntity>(pwo->wo_cenEntities[i]));
}

// The server's state replaces a client's dynamic entities.
static BOOL IsLeftToServer(const CEntity *pen, BOOL bClient) {
  return bClient && pen->GetNetBehavior() == NEB_DYNAMIC;
}

void CWorld::NotifyEntitiesLoaded(void) {
  CStaticStackArray<Handle<CEntity>> ahen;
  CollectEntities(this, ahen);
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (CEntity *pen = ahen[i].Get()) pen->OnAfterLoad();
  }
}

void CWorld::CheckEntitySpawnFlags(void) {
  const BOOL bClient = netIsClient();
  CStaticStackArray<Handle<CEntity>> ahen;
  CollectEntities(this, ahen);
  for (INDEX i = ahen.Count() - 1; i >= 0; i--) {
    CEntity *pen = ahen[i].Get();
    if (pen == nullptr || IsLeftToServer(pen, bClient)) continue;
    pen->CheckSpawnFlags();
  }
}

void CWorld::ApplyGlobalGameParams(void) {
  if (CODEGUARD_CHECK(wldGetCurrentWorld() == nullptr)) return;
  // The world reads the parameters through ggpGetGlobalGameParams and keeps
  // no table of its own: taking them here moves a reloaded resource to its
  // successor before the first tick reads it.
  (void)ggpGetGlobalGameParams();
}

void CWorld::StartEntities(void) {
  const BOOL bClient = netIsClient();
  CStaticStackArray<Handle<CEntity>> ahen;
  CollectEntities(this, ahen);
  for (INDEX i = 0; i < ahen.Count(); i++) {
    CEntity *pen = ahen[i].Get();
    if (pen == nullptr || IsLeftToServer(pen, bClient)) continue;
    CDynamicContainer<CAspect> caAspects;
    pen->CollectAspects(caAspects);
    for (INDEX iAspect = 0; iAspect < caAspects.Count(); iAspect++) asRejoinDomains(caAspects[iAspect], pen);
    pen->OnWorldStarted();
  }
}

void CWorld::StartSimulation(void) {
  CheckEntitySpawnFlags();
  if (wo_pndNavigation != nullptr && wo_pndNavigation->nd_ptnmTriNavMesh != nullptr) {
    wo_pndNavigation->nd_ptnmTriNavMesh->MarkCurrentAsStatic();
  }
  if (wo_psdScripting != nullptr) wo_psdScripting->Start();
  ApplyGlobalGameParams();
  StartEntities();
}
