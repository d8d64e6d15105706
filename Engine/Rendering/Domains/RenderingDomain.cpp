#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRenderableGrid::mdGetDataType(void) const { return mdTypeOf<CRenderableGrid>(); }
CDataType *CLightGrid::mdGetDataType(void) const { return mdTypeOf<CLightGrid>(); }

void CRenderableGrid::FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box) {
  rg_aiScratch.PopAll();
  FindItemsInBox(rg_aiScratch, Box2f(box.x0, box.z0, box.x1, box.z1));
  INDEX ctFound = 0;
  for (INDEX i = 0; i < rg_aiScratch.Count(); i++) {
    const INDEX iEntry = rg_aiScratch[i];
    if (iEntry < rg_creRenderables.Count() && rg_creRenderables[iEntry] != nullptr) ctFound++;
  }
  cOut.Reserve(ctFound);
  for (INDEX i = 0; i < rg_aiScratch.Count(); i++) {
    const INDEX iEntry = rg_aiScratch[i];
    if (iEntry < rg_creRenderables.Count() && rg_creRenderables[iEntry] != nullptr) cOut.Add(rg_creRenderables[iEntry]);
  }
}

CRenderingDomain::CRenderingDomain() {
  rd_prgRenderables = new (mdTypeOf<CRenderableGrid>()) CRenderableGrid;
  rd_plgLightGrid = new (mdTypeOf<CLightGrid>()) CLightGrid;
}

CRenderingDomain::~CRenderingDomain() {
  obDeleteObject(rd_prgRenderables);
  obDeleteObject(rd_plgLightGrid);
}

CDataType *CRenderingDomain::mdGetDataType(void) const { return mdTypeOf<CRenderingDomain>(); }

void CRenderingDomain::SetGrid(INDEX iSubdivision, FLOAT fWorldSize) {
  if (rd_prgRenderables != nullptr) rd_prgRenderables->Reset(iSubdivision, fWorldSize, -1);
  if (rd_plgLightGrid != nullptr) rd_plgLightGrid->Reset(iSubdivision, fWorldSize, -1);
}

CDataType *CVisibilityDomain::mdGetDataType(void) const { return mdTypeOf<CVisibilityDomain>(); }
void CVisibilityDomain::Reset(void) { vd_ulGeneration++; }
void CVisibilityDomain::Clear(void) { vd_ulGeneration++; }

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
  mdStruct<CRenderableGrid>("CRenderableGrid").Base("CGenericGrid2D"),
  mdStruct<CLightGrid>("CLightGrid").Base("CGenericGrid2D"),
  mdStruct<CRenderingDomain>("CRenderingDomain").Base("CObject").Members(_admRenderingDomain),
  mdStruct<CVisibilityDomain>("CVisibilityDomain").Base("CObject").Members(_admVisibilityDomain),
  mdStruct<CDecalGroup>("CDecalGroup").Base("CObject"),
  mdStruct<CDecalDomain>("CDecalDomain").Base("CObject").Members(_admDecalDomain),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Domains", _adrRenderingDomains);
