#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRenderableGrid::mdGetDataType(void) const { return mdTypeOf<CRenderableGrid>(); }
CDataType *CLightGrid::mdGetDataType(void) const { return mdTypeOf<CLightGrid>(); }

// The grid's 2D box of a world box: its x and z.
static Box2f GridBoxOf(const Box3f &box) { return Box2f(box.x0, box.z0, box.x1, box.z1); }

// Adds the object with the box under a new id, which goes to iEntry; the
// table grows with null slots to hold it.
template<class T>
static void AddToGrid(CGenericGrid2D &gg, CStaticStackArray<T *> &ap, T *p, INDEX &iEntry, const Box3f &box) {
  iEntry = gg.AddItem(GridBoxOf(box));
  while (ap.Count() <= iEntry) ap.Push(nullptr);
  ap[iEntry] = p;
}

// Adds the object with the first box when it has no id, else moves its
// entry to the second box.
template<class T>
static void UpdateInGrid(CGenericGrid2D &gg, CStaticStackArray<T *> &ap, T *p, INDEX &iEntry, const Box3f &boxAdd,
                         const Box3f &boxMove) {
  if (iEntry == -1) {
    AddToGrid(gg, ap, p, iEntry, boxAdd);
  } else {
    gg.MoveItem(iEntry, GridBoxOf(boxMove));
  }
}

// Frees the object's id and its table slot; nothing for an object not in
// the grid (iEntry -1).
template<class T> static void RemoveFromGrid(CGenericGrid2D &gg, CStaticStackArray<T *> &ap, INDEX &iEntry) {
  if (iEntry == -1) return;
  gg.RemoveItem(iEntry);
  if (iEntry >= 0 && iEntry < ap.Count()) ap[iEntry] = nullptr;
  iEntry = -1;
}

// Appends the objects of the ids the box's query finds whose slots are set,
// in the order found. The ids go to a list kept for the life of the
// program: grid queries are not re-entrant.
template<class T>
static void FindInGrid(CGenericGrid2D &gg, const CStaticStackArray<T *> &ap, CDynamicContainer<T> &cOut,
                       const Box3f &box) {
  static CStaticStackArray<INDEX> aiFound;
  aiFound.SetAllocationStep(16);
  aiFound.PopAll();
  gg.FindItemsInBox(aiFound, GridBoxOf(box));
  INDEX ctFound = 0;
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iEntry = aiFound[i];
    if (iEntry < ap.Count() && ap[iEntry] != nullptr) ctFound++;
  }
  cOut.Reserve(ctFound);
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iEntry = aiFound[i];
    if (iEntry < ap.Count() && ap[iEntry] != nullptr) cOut.Add(ap[iEntry]);
  }
}

CRenderableGrid::CRenderableGrid() { rg_creRenderables.SetAllocationStep(16); }

void CRenderableGrid::AddRenderable(CRenderable *pre) {
  AddToGrid(*this, rg_creRenderables, pre, pre->re_iEntry, pre->GetBoundingBoxAbs());
}

void CRenderableGrid::UpdateRenderable(CRenderable *pre) {
  UpdateInGrid(*this, rg_creRenderables, pre, pre->re_iEntry, pre->GetBoundingBoxAbs(), pre->GetCullingBoxAbs());
}

void CRenderableGrid::RemoveRenderable(CRenderable *pre) { RemoveFromGrid(*this, rg_creRenderables, pre->re_iEntry); }

void CRenderableGrid::FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box) {
  FindInGrid(*this, rg_creRenderables, cOut, box);
}

CLightGrid::CLightGrid() { lg_clsLights.SetAllocationStep(16); }

void CLightGrid::AddLight(CLightSource *pls) {
  AddToGrid(*this, lg_clsLights, pls, pls->ls_iEntry, pls->GetInfluenceBoxAbs());
}

void CLightGrid::UpdateLight(CLightSource *pls) {
  const Box3f box = pls->GetInfluenceBoxAbs();
  UpdateInGrid(*this, lg_clsLights, pls, pls->ls_iEntry, box, box);
}

void CLightGrid::RemoveLight(CLightSource *pls) { RemoveFromGrid(*this, lg_clsLights, pls->ls_iEntry); }

void CLightGrid::FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box, BOOL bActiveOnly,
                                 BOOL bNoDistant) {
  const INDEX ctBefore = cOut.Count();
  FindInGrid(*this, lg_clsLights, cOut, box);
  // Filtered in place, in the order found.
  INDEX ctKept = ctBefore;
  for (INDEX i = ctBefore; i < cOut.Count(); i++) {
    CLightSource *pls = cOut[i];
    if (bNoDistant && pls->IsDistant()) continue;
    if (bActiveOnly && !pls->IsActive()) continue;
    cOut[ctKept++] = pls;
  }
  cOut.PopUntil(ctKept);
}

// ---- the domain

CRenderingDomain::CRenderingDomain() {
  rd_creRenderables.SetAllocationStep(16);
  rd_cliLights.SetAllocationStep(16);
  rd_creHiPriRenderables.SetAllocationStep(16);
  rd_creRootRenderables.SetAllocationStep(16);
  rd_aiFreeLightCaches.SetAllocationStep(256);
  rd_allLightCaches.SetAllocationStep(256);
  rd_plgLightGrid = new (mdTypeOf<CLightGrid>()) CLightGrid;
  rd_prgRenderables = new (mdTypeOf<CRenderableGrid>()) CRenderableGrid;
  rd_ulSerial = memNewObjectSerial();
}

CRenderingDomain::~CRenderingDomain() {
  // Renderables and lights that outlive the domain must not leave it later.
  for (INDEX i = 0; i < rd_creRenderables.Count(); i++) {
    CRenderable *pre = rd_creRenderables[i];
    // The visibility domain outlives this one (the world deletes it after
    // its other domains); the renderable leaves it now, while it can.
    if (pre->re_pvdDomain != nullptr) pre->re_pvdDomain->UnclassifyRenderable(pre);
    pre->re_pvdDomain = nullptr;
    pre->re_prdDomain = nullptr;
    pre->re_iEntry = -1;
    pre->re_iLightCache = -1;
    pre->as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  }
  for (INDEX i = 0; i < rd_cliLights.Count(); i++) {
    rd_cliLights[i]->ls_iEntry = -1;
    rd_cliLights[i]->ls_prdDomain = nullptr;
    rd_cliLights[i]->as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  }
  // The grids (each uncounted and deleted), the free-record stack, the
  // light-cache lists from the last to the first, then the containers.
  obDeleteObject(rd_plgLightGrid);
  rd_plgLightGrid = nullptr;
  obDeleteObject(rd_prgRenderables);
  rd_prgRenderables = nullptr;
  rd_aiFreeLightCaches.Clear();
  rd_allLightCaches.Clear();
  rd_creRootRenderables.Clear();
  rd_creHiPriRenderables.Clear();
  rd_cliLights.Clear();
  rd_creRenderables.Clear();
}

CDataType *CRenderingDomain::mdGetDataType(void) const { return mdTypeOf<CRenderingDomain>(); }

void CRenderingDomain::SetGrid(INDEX iSubdivision, FLOAT fWorldSize) {
  if (rd_prgRenderables != nullptr) rd_prgRenderables->Reset(iSubdivision, fWorldSize, -1);
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->Reset(iSubdivision, fWorldSize, -1);
  // Everything registered enters the fresh grids again.
  for (INDEX i = 0; i < rd_creRenderables.Count(); i++) rd_creRenderables[i]->re_iEntry = -1;
  for (INDEX i = 0; i < rd_creRootRenderables.Count(); i++) {
    if (rd_prgRenderables != nullptr) rd_prgRenderables->AddRenderable(rd_creRootRenderables[i]);
  }
  for (INDEX i = 0; i < rd_cliLights.Count(); i++) {
    rd_cliLights[i]->ls_iEntry = -1;
    if (rd_plgLightGrid != nullptr) rd_plgLightGrid->AddLight(rd_cliLights[i]);
  }
}

static BOOL IsRootRenderable(const CRenderable *pre) {
  return !(pre->as_ulFlags & (ASF_HIGH_PRIORITY | ASF_CHILD_RENDERABLE));
}

void CRenderingDomain::AddRenderable(CRenderable *pre) {
  if (pre->as_ulFlags & ASF_ADDEDTODOMAIN) return;
  rd_creRenderables.Add(pre);
  if (pre->as_ulFlags & ASF_HIGH_PRIORITY) {
    rd_creHiPriRenderables.Add(pre);
  } else if (!(pre->as_ulFlags & ASF_CHILD_RENDERABLE)) {
    rd_creRootRenderables.Add(pre);
    if (rd_prgRenderables != nullptr) rd_prgRenderables->AddRenderable(pre);
  }
  pre->as_ulFlags |= ASF_ADDEDTODOMAIN;
}

void CRenderingDomain::RemoveRenderable(CRenderable *pre) {
  if (!(pre->as_ulFlags & ASF_ADDEDTODOMAIN)) return;
  rd_creRenderables.Remove(pre);
  if (pre->as_ulFlags & ASF_HIGH_PRIORITY) {
    rd_creHiPriRenderables.Remove(pre);
  } else if (!(pre->as_ulFlags & ASF_CHILD_RENDERABLE)) {
    rd_creRootRenderables.Remove(pre);
  }
  // Whatever its flags became since it was added, it leaves the grid.
  if (rd_prgRenderables != nullptr) rd_prgRenderables->RemoveRenderable(pre);
  pre->as_ulFlags &= ~ASF_ADDEDTODOMAIN;
}

void CRenderingDomain::OnRenderableMoved(CRenderable *pre) {
  if (!IsRootRenderable(pre) || rd_prgRenderables == nullptr) return;
  rd_prgRenderables->UpdateRenderable(pre);
}

void CRenderingDomain::AddLight(CLightSource *pls) {
  if (pls->as_ulFlags & ASF_ADDEDTODOMAIN) return;
  pls->as_ulFlags |= ASF_ADDEDTODOMAIN;
  rd_cliLights.Add(pls);
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->AddLight(pls);
}

void CRenderingDomain::RemoveLight(CLightSource *pls) {
  if (!(pls->as_ulFlags & ASF_ADDEDTODOMAIN)) return;
  pls->as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  rd_cliLights.Remove(pls);
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->RemoveLight(pls);
}

void CRenderingDomain::OnLightMoved(CLightSource *pls) {
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->UpdateLight(pls);
}

void CRenderingDomain::FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box, BOOL bActiveOnly,
                                       BOOL bNoDistant) {
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->FindLightsInBox(cOut, box, bActiveOnly, bNoDistant);
}

INDEX CRenderingDomain::AllocateLightCache(void) {
  if (rd_aiFreeLightCaches.Count() == 0) {
    // A block more; the indices go on the stack so that the lowest pops
    // first.
    const INDEX ctOld = rd_allLightCaches.Count();
    const INDEX ctBlock = rd_ctLightCacheBlock > 0 ? rd_ctLightCacheBlock : 256;
    rd_allLightCaches.Reallocate(ctOld + ctBlock);
    for (INDEX i = 0; i < ctBlock; i++) rd_allLightCaches.Push();
    for (INDEX i = ctOld + ctBlock - 1; i >= ctOld; i--) rd_aiFreeLightCaches.Push(i);
  }
  return rd_aiFreeLightCaches.Pop();
}

void CRenderingDomain::ReleaseLightCache(INDEX iRecord) {
  if (iRecord < 0 || iRecord >= rd_allLightCaches.Count()) return;
  rd_allLightCaches[iRecord].Clear();
  rd_aiFreeLightCaches.Push(iRecord);
}

CLightList *CRenderingDomain::GetLightCache(INDEX iRecord) {
  if (iRecord < 0 || iRecord >= rd_allLightCaches.Count()) return nullptr;
  return &rd_allLightCaches[iRecord];
}

void CRenderingDomain::mdPostRead(void) {
  rd_creRenderables.Clear();
  rd_cliLights.Clear();
  rd_creHiPriRenderables.Clear();
  rd_creRootRenderables.Clear();
  if (rd_prgRenderables != nullptr) {
    rd_prgRenderables->CheckAfterRead("CRenderingDomain::rd_prgRenderables");
    rd_prgRenderables->Reset(rd_prgRenderables->gg_iGridLevels, rd_prgRenderables->gg_fGridWorldSize, -1);
  }
  if (rd_plgLightGrid != nullptr) {
    rd_plgLightGrid->CheckAfterRead("CRenderingDomain::rd_plgLightGrid");
    rd_plgLightGrid->Reset(rd_plgLightGrid->gg_iGridLevels, rd_plgLightGrid->gg_fGridWorldSize, -1);
  }
}

static constexpr SDeclTypeLink _adtlRenderingDomainMethods[] = {mdByIndex(2)};
static constexpr SDeclMember _admRenderingDomain[] = {
  MD_MEMBER(CRenderingDomain, rd_prgRenderables, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CRenderingDomain, rd_plgLightGrid, mdByIndex(1)).Flags(MDF_OWNS),
};
static constexpr SDeclRecord _adrRenderingDomains[] = {
  mdPointerType(0, "CRenderableGrid*", "CRenderableGrid"),
  mdPointerType(1, "CLightGrid*", "CLightGrid"),
  MD_METHOD(2, CRenderingDomain, mdPostRead, "void"),
  mdStruct<CRenderableGrid>("CRenderableGrid").Base("CGenericGrid2D"),
  mdStruct<CLightGrid>("CLightGrid").Base("CGenericGrid2D"),
  mdStruct<CRenderingDomain>("CRenderingDomain").Base("CObject").Members(_admRenderingDomain).Methods(_adtlRenderingDomainMethods),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Domains", _adrRenderingDomains);
