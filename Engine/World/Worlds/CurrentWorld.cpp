/*
 * Keeps the one current world together with its counted reference, and moves the engine-wide state
 * that depends on it (scripting, sync lists, level atlas) from the old world to the new one. A
 * normal change goes through wldSetCurrentWorld; a world's destructor uses the uncounted swap
 * instead and must swap back before it ends. The deleting flag is plain state beside this and is
 * not touched by a change of world.
 */
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Game/Project/Project.h"

// The current world; holds one reference (except while a world that is
// being destroyed stands in for the time).
static CWorld *wld_pwoCurrent = nullptr;
static BOOL wld_bDeletingWorld = FALSE;

void wldSetDeletingWorld(BOOL bDeleting) { wld_bDeletingWorld = bDeleting; }
BOOL wldIsDeletingWorld(void) { return wld_bDeletingWorld; }

CWorld *wldGetCurrentWorld(void) {
  CWorld *pwo = wld_pwoCurrent;
  if (pwo != nullptr && pwo->IsReplaced()) {
    CWorld *pwoNext = static_cast<CWorld *>(pwo->Resolve());
    // The successor is stored and counted before the old world is released, since that release may
    // destroy the old world.
    wld_pwoCurrent = pwoNext;
    CSmartObject::AddReference(pwoNext);
    CSmartObject::RemoveReference(pwo);
  }
  return wld_pwoCurrent;
}

CWorld *wldSwapCurrentWorldUncounted(CWorld *pwo) {
  CWorld *pwoOld = wld_pwoCurrent;
  wld_pwoCurrent = pwo;
  return pwoOld;
}

BOOL wldIsCurrentWorld(const CWorld *pwo) { return pwo != nullptr && wld_pwoCurrent == pwo; }

// The world's vibration list: the first of its further lists of that class.
static CVibroSyncList *VibroListOf(CWorld *pwo) {
  CDataType *pdtVibro = mdTypeOf<CVibroSyncList>();
  if (pdtVibro == nullptr) return nullptr;
  for (INDEX i = 0; i < pwo->wo_cslSyncLists.Count(); i++) {
    CBaseSyncList *psl = pwo->wo_cslSyncLists[i];
    // A class derived from CVibroSyncList counts as well; the first match in list order wins.
    if (mdIsDerivedFrom(psl->mdGetDataType(), pdtVibro)) return static_cast<CVibroSyncList *>(psl);
  }
  return nullptr;
}

void wldSetCurrentWorld(CWorld *pwo, BOOL bActivate) {
  CWorld *pwoOld = wldGetCurrentWorld();
  if (pwoOld != nullptr) {
    if (pwoOld->wo_psdScripting != nullptr) pwoOld->wo_psdScripting->Deactivate();
    wldSetCurrentSyncLists(nullptr, nullptr, nullptr);
  }
  // The new reference is taken before the old one is dropped. When the same world is set again, a
  // count of 1 goes to 2 and back to 1; the other way round it would touch 0 and the world could
  // be deleted.
  CSmartObject::AddReference(pwo);
  wld_pwoCurrent = pwo;
  CSmartObject::RemoveReference(pwoOld);
  // Set once, so making the same world current again keeps the placements.
  texSetLevelAtlas(pwo != nullptr ? pwo->wo_psaStaticAtlas.Get() : nullptr);
  if (pwo != nullptr) {
    if (pwo->wo_psdScripting != nullptr) pwo->wo_psdScripting->Activate();
    wldSetCurrentSyncLists(pwo->wo_psslSoundList, VibroListOf(pwo), pwo->wo_pmslMovieList);
  }
  CProject *pprj = prjGetCurrentProject();
  if (bActivate && pwo != nullptr && pprj != nullptr && pwo->GetFile() != nullptr && pwo->wo_penWorldInfo == nullptr) {
    pprj->CreateWorldInfoEntity();
  }
}
