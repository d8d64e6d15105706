// The registered atlas textures, the current atlases and the assignment.

#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

// Consulted by texAssignAtlasGroups when the global atlas is not finalized. CStaticAtlas::Finalize
// turns it on for its own assignment and then restores it. Writing it forgets no placement, so a
// new value counts from the next assignment.
BOOL tex_bDynamicAtlasUpdates = TRUE;

namespace {

// Shared by all functions here and guarded by the atlas lock. The pointers own nothing, so
// textures and atlases must take themselves out before they go.
struct SAtlasState {
  CStaticStackArray<CStaticTexture *> as_aptxRegistered;
  CStaticAtlas *as_psaGlobal = nullptr;
  CStaticAtlas *as_psaLevel = nullptr;
  // TRUE from the end of an assignment until the next reset.
  BOOL as_bAssigned = FALSE;
  SAtlasState() { as_aptxRegistered.SetAllocationStep(256); }
};

// Never destroyed: static textures held by other statics leave it at exit.
SAtlasState &AtlasState(void) {
  static SAtlasState *pas = new SAtlasState;
  return *pas;
}

// The caller must hold the atlas lock, or the index may be stale by the time it is used.
INDEX RegisteredIndexOf(const CStaticTexture *ptx) {
  CStaticStackArray<CStaticTexture *> &aptx = AtlasState().as_aptxRegistered;
  for (INDEX i = 0; i < aptx.Count(); i++) {
    if (aptx[i] == ptx) return i;
  }
  return -1;
}

void SetCurrentAtlas(CStaticAtlas *&psaCurrent, CStaticAtlas *psa) {
  CSyncLock sl(texGetAtlasLock());
  // Setting the atlas that is already current keeps the placements, which saves a needless new
  // assignment.
  if (psaCurrent == psa) return;
  psaCurrent = psa;
  texResetAtlasAssignment();
}

// A static texture with an atlas group cannot be a page: drawing it would
// ask its own page again.
BOOL IsUsablePage(CTexture *ptxPage) {
  if (ptxPage == nullptr) return FALSE;
  CStaticTexture *ptxStatic = dynamic_cast<CStaticTexture *>(ptxPage);
  return ptxStatic == nullptr || !ptxStatic->HasAtlasGroup();
}

// From the saved parts: the global atlas first, then the level atlas.
void PlaceFromSavedParts(CStaticTexture *ptx) {
  SAtlasState &as = AtlasState();
  const CString strFile = ptx->GetFileName();
  CStaticAtlas *apsa[2] = {as.as_psaGlobal, as.as_psaLevel};
  for (CStaticAtlas *psa : apsa) {
    CStaticAtlasGroup *psag = nullptr;
    CStaticAtlasPart *psap = nullptr;
    if (psa == nullptr || !psa->FindPart(strFile, psag, psap)) continue;
    CTexture *ptxPage = psag->GetPageFor(*psap);
    // An unusable page does not end the search: a texture whose global part fails here can still
    // be placed by the level atlas.
    if (!IsUsablePage(ptxPage)) continue;
    // Page and mapping are set together, because the scale and offset mean something only on that
    // page.
    ptx->tx_ptxAtlasPage = ptxPage;
    ptx->tx_vUVmad = psap->sap_vUVmad;
    return;
  }
}

}  // namespace

CSyncMutex &texGetAtlasLock(void) {
  // Held by pointer and not destroyed, so textures and atlases that go at exit can still lock it.
  static CSyncMutex *psmAtlas = new CSyncMutex;
  return *psmAtlas;
}

void texRegisterAtlasTexture(CStaticTexture *ptx) {
  if (ptx == nullptr || !ptx->IsInFile()) return;
  CSyncLock sl(texGetAtlasLock());
  // Registering twice adds no second entry, but still clears the mark and forgets the placements.
  if (RegisteredIndexOf(ptx) < 0) AtlasState().as_aptxRegistered.Push(ptx);
  // Without the mark, the next assignment may warn about this texture again.
  ptx->tx_ulFlags &= ~(ULONG)TXF_ATLASINGCHECKED;
  texResetAtlasAssignment();
}

void texUnregisterAtlasTexture(CStaticTexture *ptx) {
  CSyncLock sl(texGetAtlasLock());
  const INDEX i = RegisteredIndexOf(ptx);
  // Order is kept because the packer takes images of equal size in the order the textures were
  // registered.
  if (i >= 0) AtlasState().as_aptxRegistered.RemoveAtKeepOrder(i);
  texResetAtlasAssignment();
  // A texture leaving the list leaves its page too; the reset only reaches
  // the ones still listed.
  if (ptx != nullptr) {
    ptx->tx_ptxAtlasPage = nullptr;
    ptx->tx_vUVmad = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
  }
}

INDEX texGetAtlasTextureCount(void) {
  CSyncLock sl(texGetAtlasLock());
  return AtlasState().as_aptxRegistered.Count();
}

// The lock is released on return. A loop over count and index must hold it throughout, as
// texBuildDynamicAtlas does; an index out of range gives null.
CStaticTexture *texGetAtlasTexture(INDEX i) {
  CSyncLock sl(texGetAtlasLock());
  CStaticStackArray<CStaticTexture *> &aptx = AtlasState().as_aptxRegistered;
  return i >= 0 && i < aptx.Count() ? aptx[i] : nullptr;
}

void texSetGlobalAtlas(CStaticAtlas *psa) { SetCurrentAtlas(AtlasState().as_psaGlobal, psa); }
void texSetLevelAtlas(CStaticAtlas *psa) { SetCurrentAtlas(AtlasState().as_psaLevel, psa); }

CStaticAtlas *texGetGlobalAtlas(void) {
  CSyncLock sl(texGetAtlasLock());
  return AtlasState().as_psaGlobal;
}

CStaticAtlas *texGetLevelAtlas(void) {
  CSyncLock sl(texGetAtlasLock());
  return AtlasState().as_psaLevel;
}

void texResetAtlasAssignment(void) {
  CSyncLock sl(texGetAtlasLock());
  SAtlasState &as = AtlasState();
  // The flag is still FALSE while texAssignAtlasGroups is working, so a reset reached from inside
  // it does not wipe placements just made.
  if (!as.as_bAssigned) return;
  as.as_bAssigned = FALSE;
  for (INDEX i = 0; i < as.as_aptxRegistered.Count(); i++) {
    CStaticTexture *ptx = as.as_aptxRegistered[i];
    ptx->tx_ptxAtlasPage = nullptr;
    // Scale 1 and offset 0, the mapping of a texture drawn from its own pixels.
    // TXF_ATLASINGCHECKED stays set, so a reset does not bring the warning back.
    ptx->tx_vUVmad = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
  }
}

void texAssignAtlasGroups(void) {
  CSyncLock sl(texGetAtlasLock());
  SAtlasState &as = AtlasState();
  // Without a global atlas the flag stays FALSE, so the assignment can still happen once one is
  // set.
  if (as.as_bAssigned || as.as_psaGlobal == nullptr) return;
  const BOOL bSavedPages = as.as_psaGlobal->sa_bFinalized;
  if (bSavedPages) {
    // The level atlas is used on this path alone; pages built at run time come from the global
    // atlas's groups.
    for (INDEX i = 0; i < as.as_aptxRegistered.Count(); i++) PlaceFromSavedParts(as.as_aptxRegistered[i]);
  } else if (tex_bDynamicAtlasUpdates) {
    texBuildDynamicAtlas();
  }
  // Whatever stayed unplaced is marked, so it draws on its own, and named
  // once; with saved pages only when the global atlas has its group.
  for (INDEX i = 0; i < as.as_aptxRegistered.Count(); i++) {
    CStaticTexture *ptx = as.as_aptxRegistered[i];
    // Textures marked by an earlier assignment are passed over quietly until they register again.
    if (ptx->tx_ptxAtlasPage != nullptr || (ptx->tx_ulFlags & TXF_ATLASINGCHECKED)) continue;
    ptx->tx_ulFlags |= TXF_ATLASINGCHECKED;
    if (!bSavedPages || as.as_psaGlobal->FindGroup(ptx->tx_idAtlasGroup) != nullptr) {
      conWarning("Texture '%1' couldn't be assigned to atlas group '%2'.\n", ptx->GetFileName(),
                 ptx->tx_idAtlasGroup.GetName());
    }
  }
  // Set even if nothing could be placed, so the work and its warnings are not repeated on each
  // call.
  as.as_bAssigned = TRUE;
}

static constexpr SDeclRecord _adrAtlasMembership[] = {
  MD_GLOBAL(tex_bDynamicAtlasUpdates, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SAVED),
};
MD_DECLARE_BLOCK("Engine", "Graphics/AtlasMembership", _adrAtlasMembership);
