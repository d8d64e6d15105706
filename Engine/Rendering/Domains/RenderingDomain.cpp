#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRenderableGrid::mdGetDataType(void) const { return mdTypeOf<CRenderableGrid>(); }
CDataType *CLightGrid::mdGetDataType(void) const { return mdTypeOf<CLightGrid>(); }

// The grid's 2D box of a world box: its x and z.
static Box2f GridBoxOf(const Box3f &box) { return Box2f(box.x0, box.z0, box.x1, box.z1); }

// Stores the object under its id, growing the table with null slots.
template<class T> static void StoreAtEntry(CStaticStackArray<T *> &ap, INDEX iEntry, T *p) {
  while (ap.Count() <= iEntry) ap.Push(nullptr);
  ap[iEntry] = p;
}

// The objects of the ids a query found whose slots are set, in that order.
template<class T>
static void AppendFound(CDynamicContainer<T> &cOut, const CStaticStackArray<INDEX> &aiFound,
                        const CStaticStackArray<T *> &ap) {
  INDEX ctFound = 0;
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iEntry = aiFound[i];
    if (iEntry < ap.Count() && ap[iEntry] != nullptr) ctFound++;
  }
  cOut.Reserve(cOut.Count() + ctFound);
  for (INDEX i = 0; i < aiFound.Count(); i++) {
    const INDEX iEntry = aiFound[i];
    if (iEntry < ap.Count() && ap[iEntry] != nullptr) cOut.Add(ap[iEntry]);
  }
}

// The ids of one query, kept for the life of the program: queries are not
// re-entrant.
static CStaticStackArray<INDEX> &GridQueryScratch(void) {
  static CStaticStackArray<INDEX> aiScratch;
  aiScratch.SetAllocationStep(16);
  aiScratch.PopAll();
  return aiScratch;
}

CRenderableGrid::CRenderableGrid() { rg_creRenderables.SetAllocationStep(16); }

void CRenderableGrid::AddRenderable(CRenderable *pre) {
  pre->re_iEntry = AddItem(GridBoxOf(pre->GetBoundingBoxAbs()));
  StoreAtEntry(rg_creRenderables, pre->re_iEntry, pre);
}

void CRenderableGrid::UpdateRenderable(CRenderable *pre) {
  if (pre->re_iEntry == -1) {
    AddRenderable(pre);
    return;
  }
  MoveItem(pre->re_iEntry, GridBoxOf(pre->GetCullingBoxAbs()));
}

void CRenderableGrid::RemoveRenderable(CRenderable *pre) {
  const INDEX iEntry = pre->re_iEntry;
  if (iEntry == -1) return;
  RemoveItem(iEntry);
  if (iEntry >= 0 && iEntry < rg_creRenderables.Count()) rg_creRenderables[iEntry] = nullptr;
  pre->re_iEntry = -1;
}

void CRenderableGrid::FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box) {
  CStaticStackArray<INDEX> &aiFound = GridQueryScratch();
  FindItemsInBox(aiFound, GridBoxOf(box));
  AppendFound(cOut, aiFound, rg_creRenderables);
}

CLightGrid::CLightGrid() { lg_clsLights.SetAllocationStep(16); }

void CLightGrid::AddLight(CLightSource *pls) {
  pls->ls_iEntry = AddItem(GridBoxOf(pls->GetInfluenceBoxAbs()));
  StoreAtEntry(lg_clsLights, pls->ls_iEntry, pls);
}

void CLightGrid::UpdateLight(CLightSource *pls) {
  if (pls->ls_iEntry == -1) {
    AddLight(pls);
    return;
  }
  MoveItem(pls->ls_iEntry, GridBoxOf(pls->GetInfluenceBoxAbs()));
}

void CLightGrid::RemoveLight(CLightSource *pls) {
  const INDEX iEntry = pls->ls_iEntry;
  if (iEntry == -1) return;
  RemoveItem(iEntry);
  if (iEntry >= 0 && iEntry < lg_clsLights.Count()) lg_clsLights[iEntry] = nullptr;
  pls->ls_iEntry = -1;
}

void CLightGrid::FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box) {
  CStaticStackArray<INDEX> &aiFound = GridQueryScratch();
  FindItemsInBox(aiFound, GridBoxOf(box));
  AppendFound(cOut, aiFound, lg_clsLights);
}

// ---- the domain

CRenderingDomain::CRenderingDomain() {
  rd_creRenderables.SetAllocationStep(16);
  rd_cliLights.SetAllocationStep(16);
  rd_creHiPriRenderables.SetAllocationStep(16);
  rd_creRootRenderables.SetAllocationStep(16);
  rd_aiFreeLightCaches.SetAllocationStep(16);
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
    if (pre->re_pvdDomain != nullptr) pre->re_pvdDomain->RemoveRenderable(pre);
    pre->re_pvdDomain = nullptr;
    pre->re_prdDomain = nullptr;
    pre->re_iEntry = -1;
    pre->re_iLightCache = -1;
    pre->as_ulFlags &= ~ASF_ADDEDTODOMAIN;
  }
  for (INDEX i = 0; i < rd_cliLights.Count(); i++) {
    rd_cliLights[i]->ls_iEntry = -1;
    rd_cliLights[i]->ls_bAddedToDomain = FALSE;
  }
  obDeleteObject(rd_plgLightGrid);
  obDeleteObject(rd_prgRenderables);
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
  if (pls->ls_bAddedToDomain) return;
  pls->ls_bAddedToDomain = TRUE;
  rd_cliLights.Add(pls);
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->AddLight(pls);
}

void CRenderingDomain::RemoveLight(CLightSource *pls) {
  if (!pls->ls_bAddedToDomain) return;
  pls->ls_bAddedToDomain = FALSE;
  rd_cliLights.Remove(pls);
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->RemoveLight(pls);
}

void CRenderingDomain::OnLightMoved(CLightSource *pls) {
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->UpdateLight(pls);
}

void CRenderingDomain::ReleaseLightCache(INDEX iRecord) {
  if (iRecord >= 0) rd_aiFreeLightCaches.Push(iRecord);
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

CDataType *CVisibilityDomain::mdGetDataType(void) const { return mdTypeOf<CVisibilityDomain>(); }
void CVisibilityDomain::Reset(void) { vd_ulGeneration++; }
void CVisibilityDomain::Clear(void) { vd_ulGeneration++; }

CVisibilityDomain::CVisibilityDomain() { vd_crePersistentRenderables.SetAllocationStep(16); }

CVisibilityDomain::~CVisibilityDomain() {
  for (INDEX i = 0; i < vd_crePersistentRenderables.Count(); i++) {
    CRenderable *pre = vd_crePersistentRenderables[i];
    pre->re_pvdDomain = nullptr;
    pre->as_ulFlags &= ~ASF_VIS_PERSISTENTMARK;
  }
}

void CVisibilityDomain::ClassifyRenderable(CRenderable *pre, const CEntity *penWorldInfo) {
  if (pre->as_ulFlags & ASF_VIS_DONT_CLASSIFY) {
    // The mark is cleared with every placement update, so membership is
    // asked of the list itself.
    if (!vd_crePersistentRenderables.Contains(pre)) vd_crePersistentRenderables.Add(pre);
    pre->as_ulFlags |= ASF_VIS_PERSISTENTMARK;
    return;
  }
  if ((penWorldInfo != nullptr && pre->as_penOwner == penWorldInfo) ||
      (pre->as_ulFlags & (ASF_HIGH_PRIORITY | ASF_CHILD_RENDERABLE | ASF_EDITOR_RENDERABLE))) {
    RemoveRenderable(pre);
  }
}

void CVisibilityDomain::RemoveRenderable(CRenderable *pre) {
  vd_crePersistentRenderables.Remove(pre);
  pre->as_ulFlags &= ~ASF_VIS_PERSISTENTMARK;
}

CDataType *CDecalGroup::mdGetDataType(void) const { return mdTypeOf<CDecalGroup>(); }

CDecalDomain::~CDecalDomain() { Clear(); }
CDataType *CDecalDomain::mdGetDataType(void) const { return mdTypeOf<CDecalDomain>(); }

void CDecalDomain::Step(void) {
  for (INDEX i = 0; i < dd_cdgGroups.Count(); i++) dd_cdgGroups[i]->Step();
}

void CDecalDomain::Clear(void) {
  while (dd_cdgGroups.Count() > 0) {
    CDecalGroup *pdg = dd_cdgGroups[dd_cdgGroups.Count() - 1];
    dd_cdgGroups.Pop();
    obDeleteObject(pdg);
  }
}

static constexpr SDeclTypeLink _adtlRenderingDomainMethods[] = {mdByIndex(3)};
static constexpr SDeclMember _admRenderingDomain[] = {
  MD_MEMBER(CRenderingDomain, rd_prgRenderables, mdByIndex(0)).Flags(MDF_OWNS),
  MD_MEMBER(CRenderingDomain, rd_plgLightGrid, mdByIndex(1)).Flags(MDF_OWNS),
};
static constexpr SDeclMember _admVisibilityDomain[] = {
  MD_MEMBER(CVisibilityDomain, vd_ulGeneration, "ULONG").Flags(MDF_NOTSAVED),
};
static constexpr SDeclMember _admDecalDomain[] = {
  MD_MEMBER(CDecalDomain, dd_cdgGroups, mdByIndex(2)).Flags(MDF_OWNS),
  MD_MEMBER(CDecalDomain, dd_ddhDecalHolder, "CDynamicDecalHolder"),
};
static constexpr SDeclRecord _adrRenderingDomains[] = {
  mdPointerType(0, "CRenderableGrid*", "CRenderableGrid"),
  mdPointerType(1, "CLightGrid*", "CLightGrid"),
  mdDynamicContainerType(2, "CDynamicContainer<CDecalGroup>", "CDecalGroup"),
  MD_METHOD(3, CRenderingDomain, mdPostRead, "void"),
  mdStruct<CRenderableGrid>("CRenderableGrid").Base("CGenericGrid2D"),
  mdStruct<CLightGrid>("CLightGrid").Base("CGenericGrid2D"),
  mdStruct<CRenderingDomain>("CRenderingDomain").Base("CObject").Members(_admRenderingDomain).Methods(_adtlRenderingDomainMethods),
  mdStruct<CVisibilityDomain>("CVisibilityDomain").Base("CObject").Members(_admVisibilityDomain),
  mdStruct<CDecalGroup>("CDecalGroup").Base("CObject"),
  mdStruct<CDecalDomain>("CDecalDomain").Base("CObject").Members(_admDecalDomain),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Domains", _adrRenderingDomains);
