// The world's life: construction with its domains, the domain cycle, the
// finalisation for a target platform and destruction.

#include "Engine/World/Worlds/World.h"
#include "Game/Loading/WorldLoader.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldIndexTables.h"
#include "Engine/World/Properties/PropertiesForest.h"
#include "Engine/World/Aspects/AspectTreeCheck.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Macro/Domain/MacroDomain.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceStock.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Sync/Sync.h"

CDataType *CWorldSaveCounter::mdGetDataType(void) const { return mdTypeOf<CWorldSaveCounter>(); }
CDataType *CWorld::mdGetDataType(void) const { return mdTypeOf<CWorld>(); }

CWorld::CWorld() {
  wo_cenEntities.SetAllocationStep(16);
  wo_cepProperties.SetAllocationStep(16);
  wo_cepHidden.SetAllocationStep(16);
  wo_cepPermanentlyHidden.SetAllocationStep(16);
  wo_cslSyncLists.SetAllocationStep(16);
  CreateDomains();
  wo_pwscSaveCounter = new (mdTypeOf<CWorldSaveCounter>()) CWorldSaveCounter;
}

// ---- domains

void CWorld::CreateDomains(void) {
  // Runs from the constructor and again after DestroyDomains during finalisation. The pointers
  // down to the movie list are overwritten without a look at their old values, so whatever they
  // held must have been deleted before.
  wo_prdRendering = new (mdTypeOf<CRenderingDomain>()) CRenderingDomain;
  wo_ppdPhysics = new (mdTypeOf<CPhysicsDomain>()) CPhysicsDomain;
  wo_psdScripting = new (mdTypeOf<CScriptingDomain>()) CScriptingDomain;
  wo_pddDecals = new (mdTypeOf<CDecalDomain>()) CDecalDomain;
  wo_pmdMacro = new (mdTypeOf<CMacroDomain>()) CMacroDomain;
  wo_pprtReferences = SWorldIndexTables::New();

  wo_psslSoundList = new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  wo_psslSoundList->ssl_bSetEFX = TRUE;
  wo_pmslMovieList = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;

  CDataType *pdtBase = mdTypeOf<CBaseSyncList>();
  for (INDEX i = 0; i < wldGetSyncListTypeCount(); i++) {
    CDataType *pdt = wldGetSyncListType(i);
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    // A type that yields no object is passed over, while an object of a class not derived from
    // CBaseSyncList is deleted and ends the loop, so the types after it get no list.
    if (mp.mp_pvObject == nullptr) continue;
    if (pdtBase == nullptr || !mdIsDerivedFrom(mp.mp_pdtDataType, pdtBase)) {
      mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
      break;
    }
    wo_cslSyncLists.Add(static_cast<CBaseSyncList *>(mp.mp_pvObject));
  }

  // DestroyDomains empties the collision, visibility and navigation domains but keeps the objects,
  // so in a later cycle these three are found here and used again. The collision grid is asked for
  // in either case.
  if (wo_pcdCollision == nullptr) {
    wo_pcdCollision = new (mdTypeOf<CCollisionDomain>()) CCollisionDomain;
  }
  wo_pcdCollision->CreateGrid();
  if (wo_pvdVisibility == nullptr) {
    wo_pvdVisibility = new (mdTypeOf<CVisibilityDomain>()) CVisibilityDomain;
    wo_pvdVisibility->Reset();
  }
  if (wo_pndNavigation == nullptr) {
    wo_pndNavigation = new (mdTypeOf<CNavigationDomain>()) CNavigationDomain;
    wo_pndNavigation->Initialize(wo_iGridSubdivision, wo_fGridWorldSize);
  }
  Regrid();
}

// Clears the world's pointer first and deletes afterwards, so a destructor that looks back at the
// world finds null and not the object that is going away.
template<class T> static void DeleteOwned(T *&p) {
  T *pOld = p;
  p = nullptr;
  obDeleteObject(pOld);
}

void CWorld::DestroyDomains(void) {
  // The current state manager and atlas must not outlive what they belong to.
  if (wldIsCurrentWorld(this) && wo_psdScripting != nullptr) wo_psdScripting->Deactivate();
  DeleteOwned(wo_prdRendering);
  DeleteOwned(wo_ppdPhysics);
  DeleteOwned(wo_pddDecals);
  DeleteOwned(wo_pmdMacro);
  DeleteOwned(wo_psdScripting);
  SWorldIndexTables::Delete(wo_pprtReferences);
  wo_pprtReferences = nullptr;
  // The current lists must not outlive the world's.
  if (wldGetSoundSyncList() == wo_psslSoundList || wldGetMovieSyncList() == wo_pmslMovieList) {
    wldSetCurrentSyncLists(nullptr, nullptr, nullptr);
  }
  DeleteOwned(wo_psslSoundList);
  DeleteOwned(wo_pmslMovieList);
  while (wo_cslSyncLists.Count() > 0) {
    CBaseSyncList *psl = wo_cslSyncLists[0];
    // The list leaves the container before it is deleted, so wo_cslSyncLists holds no dead pointer
    // at any time.
    wo_cslSyncLists.RemoveAtKeepOrder(0);
    if (static_cast<void *>(wldGetVibroSyncList()) == static_cast<void *>(psl)) {
      // Only the vibration slot is cleared; the sound and movie lists that are current are handed
      // back unchanged.
      wldSetCurrentSyncLists(wldGetSoundSyncList(), nullptr, wldGetMovieSyncList());
    }
    obDeleteObject(psl);
  }
  // These three live on empty for the next CreateDomains; the destructor deletes them itself after
  // this method.
  if (wo_pcdCollision != nullptr) wo_pcdCollision->Clear();
  if (wo_pndNavigation != nullptr) wo_pndNavigation->Clear();
  if (wo_pvdVisibility != nullptr) wo_pvdVisibility->Clear();
}

void CWorld::Regrid(void) {
  // Rendering, collision and navigation take the same subdivision and world size, so a change to
  // either value needs a call of this method to reach all of them.
  if (wo_prdRendering != nullptr) wo_prdRendering->SetGrid(wo_iGridSubdivision, wo_fGridWorldSize);
  if (wo_pcdCollision != nullptr && wo_pcdCollision->cd_pcgCollisionGrid != nullptr) {
    wo_pcdCollision->cd_pcgCollisionGrid->Setup(wo_iGridSubdivision, wo_fGridWorldSize);
    // Setup empties the grid: the registered hulls go back in.
    CDynamicContainer<CHull> &chu = wo_pcdCollision->cd_chuHulls;
    for (INDEX i = 0; i < chu.Count(); i++) {
      // Each hull drops the cells it had before AddHull enters it under the new layout.
      chu[i]->ClearGridCells();
      wo_pcdCollision->cd_pcgCollisionGrid->AddHull(chu[i]);
    }
  }
  if (wo_pndNavigation != nullptr) wo_pndNavigation->SetGrid(wo_iGridSubdivision, wo_fGridWorldSize);
}

void CWorld::FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box) {
  // Without a rendering domain or its grid nothing is added, and cOut stays as the caller passed
  // it.
  if (wo_prdRendering == nullptr || wo_prdRendering->rd_prgRenderables == nullptr) return;
  wo_prdRendering->rd_prgRenderables->FindRenderablesInBox(cOut, box);
}

void CWorld::FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box) {
  if (wo_prdRendering != nullptr) wo_prdRendering->FindLightsInBox(cOut, box, FALSE, FALSE);
}

// ---- destruction

// Takes one properties object out of the world for good: out of the
// reference table, its entity deleted, the object deleted (which releases
// its class).
static void DeletePlacedProperties(CWorld *pwo, CDynamicContainer<CEntityProperties> &cep) {
  // The loop takes the first object until none is left and does not walk by index, so it stays
  // correct if a deletion shortens the list further. Each object is out of the list before
  // anything is done to it.
  while (cep.Count() > 0) {
    CEntityProperties *pep = cep[0];
    cep.RemoveAtKeepOrder(0);
    if (pwo->wo_pprtReferences != nullptr) {
      // An object can stand on either side of a pair, so both sides are searched; a pair left
      // behind would point to a deleted object.
      pwo->wo_pprtReferences->RemovePairsByFirst(pep);
      pwo->wo_pprtReferences->RemovePairsBySecond(pep);
    }
    pep->DeleteEntity();
    obDeleteObject(pep);
  }
}

CWorld::~CWorld() {
  wo_ulBeingDestroyed = 1;
  // The deletions below run code that asks for the current world, so the dying world stands in as
  // that world. The swap is uncounted because a reference taken and released here would bring the
  // count back to zero in the middle of the destructor.
  CWorld *pwoPrevious = wldSwapCurrentWorldUncounted(this);
  if (wo_psdScripting != nullptr) wo_psdScripting->Activate();

  // Entities that belong to properties go with them here, in all three lists; the loop over
  // wo_cenEntities below then takes those that are left.
  DeletePlacedProperties(this, wo_cepProperties);
  DeletePlacedProperties(this, wo_cepHidden);
  DeletePlacedProperties(this, wo_cepPermanentlyHidden);
  // A world going away takes every entity with it, the server's replicas
  // on a client too: none of these deletions is a client's own.
  const BOOL bWasAuthorized = enIsAuthorizedClientDeletion();
  enSetAuthorizedClientDeletion(TRUE);
  while (wo_cenEntities.Count() > 0) {
    CEntity *pen = wo_cenEntities[0];
    pen->Delete();
    // Delete takes the entity out of the list; one that stays would be
    // visited forever.
    if (CODEGUARD_CHECK(wo_cenEntities.Count() > 0 && wo_cenEntities[0] == pen)) wo_cenEntities.RemoveAtKeepOrder(0);
  }
  // The earlier value is put back, not FALSE, so a caller that had already authorised deletions
  // keeps its setting.
  enSetAuthorizedClientDeletion(bWasAuthorized);

  // The domains go after the entities, so an entity being deleted can still reach them.
  DestroyDomains();
  DeleteOwned(wo_pcdCollision);
  DeleteOwned(wo_pvdVisibility);
  DeleteOwned(wo_pndNavigation);
  memDeleteObject(wo_pwsdSaveData);
  wo_pwsdSaveData = nullptr;
  DeleteOwned(wo_plaLightmaps);
  // The current atlas is the current world's; a file being deleted may have
  // let go of it already, so a current world clears it unasked.
  if (pwoPrevious == this ||
      (wo_psaStaticAtlas.Get() != nullptr && texGetLevelAtlas() == wo_psaStaticAtlas.Get())) {
    texSetLevelAtlas(nullptr);
  }
  wo_psaStaticAtlas = nullptr;

  // A world destroyed while current (its file deleted under it) leaves no
  // current world rather than a dangling one; its reference dies with it.
  if (pwoPrevious == this) pwoPrevious = nullptr;
  wldSwapCurrentWorldUncounted(pwoPrevious);
  // This world's scripting domain was activated above and deactivated in DestroyDomains, so the
  // previous world's has to be activated again.
  if (pwoPrevious != nullptr && pwoPrevious->wo_psdScripting != nullptr) pwoPrevious->wo_psdScripting->Activate();
  wo_pwscSaveCounter = nullptr;
}

// ---- finalisation

// Deletes the unused resources of the world's file; logs what was freed.
static void FreeUnusedResources(CWorld *pwo) {
  // Works in two steps: the unused resources are gathered under the stock lock, then measured and
  // deleted outside it, with the lock taken again just to unlink each one. A resource held only by
  // another unused one still has a count above 0 and is not gathered in this pass.
  CResourceFile *prf = pwo->GetFile();
  if (prf == nullptr) return;
  CStaticStackArray<CResource *> apresUnused;
  {
    CSyncLock sl(resGetStockLock());
    for (INDEX i = 0; i < prf->rf_crsShared.Count(); i++) {
      CResource *pres = prf->rf_crsShared[i];
      // The world is itself a resource of the file and must not be deleted here, whatever its
      // count.
      if (pres != pwo && pres->so_ctReferences <= 0) apresUnused.Push(pres);
    }
  }
  SQUAD sqBytes = 0;
  for (INDEX i = 0; i < apresUnused.Count(); i++) {
    CResource *pres = apresUnused[i];
    CExceptionContext ec;
    const INDEX ctBytes = resMeasureResource_t(ec, pres);
    if (ec.HasException()) {
      // A failed measurement is logged and the resource is deleted all the same, so the total can
      // fall short: with sizes 100 and 200 and one failure, the log speaks of 3 resources worth
      // 300 bytes.
      conError("%1\n", ec.GetText());
    } else {
      sqBytes += ctBytes;
    }
    {
      CSyncLock sl(resGetStockLock());
      // The file and the resource forget each other before the deletion, so the file's list never
      // holds a dead pointer.
      prf->rf_crsShared.Remove(pres);
      pres->rs_prf = nullptr;
      pres->rs_iID = -1;
    }
    smoDeleteObject(pres);
  }
  if (apresUnused.Count() > 0) {
    conLog("Deleting %1 unused resources, worth %2 bytes of memory.\n", apresUnused.Count(), sqBytes);
  }
}

// Moves every properties object of the list to the end of wo_cepProperties.
static void UnhideAll(CWorld *pwo, CDynamicContainer<CEntityProperties> &cep, const char *strWarning) {
  // An empty list gives no warning. Otherwise the objects keep their order, and those already in
  // wo_cepProperties keep their indices.
  if (cep.Count() == 0) return;
  conWarning(strWarning, cep.Count());
  for (INDEX i = 0; i < cep.Count(); i++) pwo->wo_cepProperties.Add(cep[i]);
  cep.Clear();
}

void CWorld::UnhideEntitiesAndFreeResources(ULONG ulPlatformMask) {
  // Without placed properties the method ends here: nothing is unhidden, no domain is rebuilt and
  // no resource is freed, even if the hidden lists hold something.
  if (wo_cepProperties.Count() == 0) return;
  CResourceFile *prf = GetFile();
  if (prf != nullptr) prf->rf_ulFileFlags &= ~8UL;

  // All entities go first, those of properties and then the rest, because the domains are replaced
  // below and the entities are created anew against the new ones.
  for (INDEX i = 0; i < wo_cepProperties.Count(); i++) wo_cepProperties[i]->DeleteEntity();
  while (wo_cenEntities.Count() > 0) {
    CEntity *pen = wo_cenEntities[0];
    pen->Delete();
    if (CODEGUARD_CHECK(wo_cenEntities.Count() > 0 && wo_cenEntities[0] == pen)) wo_cenEntities.RemoveAtKeepOrder(0);
  }

  // A mask with all bits set means no particular platform: hidden entities stay hidden and no
  // properties are dropped. With any other mask the hidden ones are unhidden first, so that the
  // platform test covers them too.
  if (ulPlatformMask != 0xFFFFFFFFUL) {
    UnhideAll(this, wo_cepHidden, "%1 entities were hidden, unhiding them during finalization.\n");
    UnhideAll(this, wo_cepPermanentlyHidden, "%1 entities were permanently hidden, unhiding them during finalization.\n");
    CStaticStackArray<CEntityProperties *> apepOther;
    for (INDEX i = 0; i < wo_cepProperties.Count(); i++) {
      // Properties stay if they share at least one bit with the mask. With a mask of 2, platforms
      // 3 stay (3 & 2 is 2) and platforms 1 go (1 & 2 is 0). They are gathered first because
      // removing them in this loop would shift the next one into an index already visited.
      if ((wo_cepProperties[i]->ep_ulPlatforms & ulPlatformMask) == 0) apepOther.Push(wo_cepProperties[i]);
    }
    for (INDEX i = 0; i < apepOther.Count(); i++) {
      CEntityProperties *pep = apepOther[i];
      wo_cepProperties.RemoveKeepOrder(pep);
      if (wo_pprtReferences != nullptr) {
        wo_pprtReferences->RemovePairsByFirst(pep);
        wo_pprtReferences->RemovePairsBySecond(pep);
      }
      obDeleteObject(pep);
    }
    for (INDEX i = 0; i < wo_cepProperties.Count(); i++) wo_cepProperties[i]->OnPlatformMask(ulPlatformMask);
  }

  // Relink the forest from the parent links alone, handing out the IDs that
  // are missing on the way. The sibling links are rebuilt too: a root keeps
  // none of its old chain.
  CStaticStackArray<CEntityProperties *> apepAll;
  CStaticStackArray<CEntityProperties *> apepParent;
  // The hidden lists are included because with the all-bits mask they are still filled, and their
  // objects may be parents or children of placed ones.
  for (CDynamicContainer<CEntityProperties> *pcep : {&wo_cepProperties, &wo_cepHidden, &wo_cepPermanentlyHidden}) {
    for (INDEX i = 0; i < pcep->Count(); i++) apepAll.Push((*pcep)[i]);
  }
  for (INDEX i = 0; i < apepAll.Count(); i++) {
    CEntityProperties *pep = apepAll[i];
    // apepParent runs in step with apepAll, index for index. All links are cleared before the
    // first SetParent below, so no parent is given a child while it still carries its old chain.
    apepParent.Push(pep->ep_pepParent);
    pep->ep_pepParent = nullptr;
    pep->ep_pepFirstChild = nullptr;
    pep->ep_pepNextSibling = nullptr;
    // The counter is raised before use: if wo_ulEntityID is 41, the first object without an ID
    // gets 42 and the next one 43.
    if (pep->ep_ulEntityID == 0xFFFFFFFFUL) pep->ep_ulEntityID = ++wo_ulEntityID;
  }
  for (INDEX i = 0; i < apepAll.Count(); i++) {
    if (apepParent[i] == nullptr) continue;
    CEntityProperties *pep = apepAll[i];
    const QuatVect qvPlacement = pep->ep_qvPlacement;
    pep->SetParent(apepParent[i]);
    // The placement is put back after SetParent, so relinking leaves the stored value as it was,
    // whatever SetParent makes of it.
    pep->ep_qvPlacement = qvPlacement;
  }

  DestroyDomains();
  CreateDomains();
  // DestroyDomains deleted the scripting domain that was active, so the new one has to be
  // activated before entities are created.
  wo_psdScripting->Activate();

  for (INDEX i = 0; i < wo_cepProperties.Count(); i++) wo_cepProperties[i]->CreateEntity();
  // A second loop, so that all the entities exist before the first one is told of its properties.
  // CreateEntity can leave a properties object without an entity, hence the check.
  for (INDEX i = 0; i < wo_cepProperties.Count(); i++) {
    CEntityProperties *pep = wo_cepProperties[i];
    if (pep->ep_penEntity != nullptr) pep->ep_penEntity->OnUpdateProperties(pep);
  }

  // Comes last because the reference counts tell the truth only now: the old entities and dropped
  // properties are gone, and the new entities have taken the resources they use.
  FreeUnusedResources(this);
}

void CWorld::Finalize(ULONG ulPlatformMask) {
  // The atlas has to exist before the world is made current, since wldSetCurrentWorld hands it on
  // as the level atlas.
  if (wo_psaStaticAtlas.Get() == nullptr) wo_psaStaticAtlas = new (mdTypeOf<CStaticAtlas>()) CStaticAtlas;
  wo_psaStaticAtlas.Get()->sa_bPerWorld = TRUE;
  // The counted pointer keeps the previous world alive, because wldSetCurrentWorld drops the
  // reference that the current world had.
  Ptr<CWorld> pwoPrevious = wldGetCurrentWorld();
  wldSetCurrentWorld(this, TRUE);
  UnhideEntitiesAndFreeResources(ulPlatformMask);
  CResourceFile *prf = GetFile();
  if (prf != nullptr) resExposeResources(prf);
  // Needed even if this world was current before: rebuilding the domains cleared the current sync
  // lists, and this call sets them to the new ones. With no previous world it leaves none current.
  wldSetCurrentWorld(pwoPrevious.Get(), TRUE);
}

CWorldSaveData *CWorld::GetSourceInfo(CWorld *pwo) {
  // Null comes back for a null world and also for a world that has no record yet.
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  return pwo->wo_pwsdSaveData;
}

CWorldSaveData *CWorld::ResetSourceInfo(CWorld *pwo) {
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  // The old record dies here, so a pointer got earlier from GetSourceInfo must not be used after
  // this call.
  memDeleteObject(pwo->wo_pwsdSaveData);
  // A failed allocation leaves the world without a record.
  pwo->wo_pwsdSaveData = memNewObject<CWorldSaveData>();
  return pwo->wo_pwsdSaveData;
}

BOOL CWorld::IsLoadReady(ULONG ulLoaderFlags, CSmartObject *psoLoaded) {
  // Ready means that there is nothing left to wait for, so a failed load answers TRUE just like a
  // successful one, and so does a load that was never requested, which also trips the guard.
  // Before the preload is done the answer is FALSE whatever the other flags say.
  if (CODEGUARD_CHECK(!(ulLoaderFlags & WLF_REQUESTED))) return TRUE;
  if (!(ulLoaderFlags & WLF_PRELOADED)) return FALSE;
  if (ulLoaderFlags & (WLF_SUCCEEDED | WLF_FAILED)) return TRUE;
  // Requested and preloaded but neither succeeded nor failed: from here the object itself decides,
  // and no object means still waiting.
  if (psoLoaded == nullptr) return FALSE;
  // A proxy stands in while the file loads in the background.
  if (psoLoaded->IsReplaced()) return psoLoaded->IsLoaded();
  return TRUE;
}

// ---- reflected hooks

INDEX CWorld::CheckLinks(void) {
  // The forest first: the aspect check may ask properties for placements.
  const INDEX ctCut = wldRepairPropertiesForest(this);
  // The result adds up what both checks report; the hooks below call this for its repairs and drop
  // the number.
  return ctCut + wldCheckAspectTrees(this);
}

void CWorld::mdVerify(CMetaPointer) {
  CheckLinks();
  // Hidden entities are easily forgotten in a level: said on every load and save.
  const INDEX ctHidden = wo_cepHidden.Count(), ctPermanentlyHidden = wo_cepPermanentlyHidden.Count();
  // One and several have separate texts, and zero says nothing. With 2 hidden and 1 permanently
  // hidden, the second and third of these lines speak.
  if (ctHidden == 1) conWarning("There is one hidden entity.\n");
  if (ctHidden > 1) conWarning("There are %1 hidden entities.\n", ctHidden);
  if (ctPermanentlyHidden == 1) conWarning("There is one permanently hidden entity.\n");
  if (ctPermanentlyHidden > 1) conWarning("There are %1 permanently hidden entities.\n", ctPermanentlyHidden);
  // The visibility data is checked naming this world, before anything is
  // classified into it.
  if (wo_pvdVisibility != nullptr && wo_pvdVisibility->vd_bCheckPending) {
    const CString strName = GetFileName();
    const CString strWorld = strName.IsEmpty() ? CString("an unnamed world") : CString::PrintF("world %1", strName);
    wo_pvdVisibility->CheckAfterRead(strWorld.ConstData());
  }
}
// The links are repaired before the world is written, so the file gets the repaired state; a copy
// is repaired in the same way once it is made.
void CWorld::mdPreWrite(CMetaPointer) { CheckLinks(); }
void CWorld::mdPostCopy(CMetaPointer) { CheckLinks(); }

CEntity *CWorld::FindEntityByID(CWorld *pwo, ULONG ulEntityID) {
  if (pwo == nullptr) return nullptr;
  // A linear search that gives the first match in list order, so its cost grows with the number of
  // entities. Empty slots are passed over.
  for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
    CEntity *pen = pwo->wo_cenEntities[i];
    if (pen != nullptr && pen->en_ulEntityID == ulEntityID) return pen;
  }
  return nullptr;
}
