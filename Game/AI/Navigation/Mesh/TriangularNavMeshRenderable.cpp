/*
 * Shows the current world's navigation mesh in editing mode and rebuilds it on request.
 * CollectRenderCommands() issues a command, and Render() later fetches the mesh afresh, gathers
 * the corners of the triangles in use and draws them twice, filled and as lines. RequestRebuild()
 * has the world rebuild its mesh and then refills the arrays of centroids and link pairs, which
 * Render() does not read. The tables at the end declare both renderable classes to the reflection
 * system.
 */
#include "Game/AI/Navigation/Mesh/TriangularNavMeshRenderable.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/World/Worlds/CurrentWorld.h"

BOOL nav_bShowNavigationMesh = TRUE;

CTriangularNavMeshRenderable::CTriangularNavMeshRenderable() {
  nmr_avTriangleCenters.SetAllocationStep(256);
  nmr_auwLinkIndices.SetAllocationStep(256);
}

CTriangularNavMeshRenderable::~CTriangularNavMeshRenderable() {}

CDataType *CTriangularNavMeshRenderable::mdGetDataType(void) const {
  return mdTypeOf<CTriangularNavMeshRenderable>();
}

// A fixed box a million units to each side needs no update when a rebuild changes the mesh's
// extent.
Box3f CTriangularNavMeshRenderable::GetBoundingBox(void) const {
  return Box3f(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f);
}

CObjRenCmd *CTriangularNavMeshRenderable::CollectRenderCommands(void) {
  if (!renIsEditingMode()) return nullptr;
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, FALSE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = NAV_RENDER_SORT_KEY;
  return porc;
}

// The mesh is fetched only after the rebuild, since a domain that had none creates it there.
void CTriangularNavMeshRenderable::RequestRebuild(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return;
  wldRebuildNavigationMesh(TRUE);
  // Both arrays are emptied before the mesh is tested, so without a mesh they do not keep data of
  // an earlier one.
  nmr_avTriangleCenters.PopAll();
  nmr_auwLinkIndices.PopAll();
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(pwo);
  if (ptnm == nullptr) return;
  const INDEX ctTriangles = ptnm->GetTriangleCount();
  // No triangle is skipped, so a centroid's position in the array is its triangle's index.
  for (INDEX i = 0; i < ctTriangles; i++) nmr_avTriangleCenters.Push() = ptnm->GetTriangleCentroid((UWORD)i);
  for (INDEX i = 0; i < ctTriangles * 3 && i < ptnm->tnm_auwNodeLinks.Count(); i++) {
    const UWORD uwNeighbour = ptnm->tnm_auwNodeLinks[i];
    if (uwNeighbour == NAV_NONE) continue;
    // Three links belong to each triangle, so link 7 is triangle 2's and gives the pair (2,
    // neighbour). Two triangles linked both ways appear as two pairs.
    nmr_auwLinkIndices.Push() = (UWORD)(i / 3);
    nmr_auwLinkIndices.Push() = uwNeighbour;
  }
}

// Takes nothing from the command and tests the editing mode again. The display switch is tested
// only here, so a command is still issued while it is off.
void CTriangularNavMeshRenderable::Render(CObjRenCmd *) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || !renIsEditingMode() || !nav_bShowNavigationMesh) return;
  const CTriangularNavMesh *ptnm = wldGetNavigationMesh(wldGetCurrentWorld());
  // The address of the first vertex is taken below, which needs at least one. The test of the
  // index count further down does the same for the indices.
  if (ptnm == nullptr || ptnm->GetVertexCount() == 0) return;
  CStaticStackArray<UWORD> auwIndices;
  auwIndices.SetAllocationStep(3 * 256);
  for (INDEX i = 0; i < ptnm->GetTriangleCount(); i++) {
    // Only what the arrays hold reaches the device.
    if (!ptnm->IsTriangleInUse(i)) continue;
    for (INDEX j = 0; j < 3; j++) auwIndices.Push() = ptnm->tnm_auwNodeVertices[i * 3 + j];
  }
  if (auwIndices.Count() == 0) return;
  const INDEX ctVertices = ptnm->GetVertexCount();
  const INDEX ctTriangles = auwIndices.Count() / 3;
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->ResetStreams(0xFFFF);
  pgd->SetTexture(0, 0, FALSE);
  gfuSetSimpleShader(GFU_SHD_POS);
  // A vertex is three floats of 4 bytes, so the stride is 12 and 100 vertices make 1200 bytes. The
  // whole vertex array goes in, unused slots included, so that the mesh's own indices fit
  // unchanged.
  pgd->SetStreamFromMemory(GFU_SSI_POS, &ptnm->tnm_avVertices[0], GFX_FLOAT3, ctVertices * 12, 12);
  pgd->SetIndicesFromMemory(&auwIndices[0], auwIndices.Count(), GFX_UWORD);
  gfuSetSimpleColor(NAV_RENDER_SOLID_COLOR);
  pgd->SetPolygonMode(GFX_FILL);
  // Shifts the fill in depth so that it does not flicker against the floor it lies on. The lines
  // get a larger shift to stay visible over the fill.
  pgd->SetPolygonOffset(-2.0f, -1.0f);
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, ctTriangles, ctVertices, 0);
  gfuSetSimpleColor(NAV_RENDER_WIRE_COLOR);
  pgd->SetPolygonMode(GFX_LINE);
  pgd->SetPolygonOffset(-3.0f, -2.0f);
  pgd->DrawIndexedPrimitives(GFX_TRIANGLES, ctTriangles, ctVertices, 0);
  // Puts fill mode and zero offset back, as later drawing would otherwise inherit the lines and
  // the shift.
  pgd->SetPolygonMode(GFX_FILL);
  pgd->SetPolygonOffset(0.0f, 0.0f);
}

CNavMeshRenderable::~CNavMeshRenderable() {}

CDataType *CNavMeshRenderable::mdGetDataType(void) const { return mdTypeOf<CNavMeshRenderable>(); }

namespace {
// The numbers refer to records of the table below: 0 is the vector array type, 1 the index array
// type. Moving a record there means changing them here.
constexpr SDeclMember _admTriNavMeshRenderable[] = {
  MD_MEMBER(CTriangularNavMeshRenderable, nmr_avTriangleCenters, mdByIndex(0)),
  MD_MEMBER(CTriangularNavMeshRenderable, nmr_auwLinkIndices, mdByIndex(1)),
};
constexpr SDeclRecord _adrTriNavMeshRenderable[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(1, "CStaticStackArray<UWORD>", "UWORD"),
  mdStruct<CTriangularNavMeshRenderable>("CTriangularNavMeshRenderable").Base("CRenderable")
    .Members(_admTriNavMeshRenderable),
  mdStruct<CNavMeshRenderable>("CNavMeshRenderable").Base("CRenderable"),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Navigation/TriangularNavMeshRenderable", _adrTriNavMeshRenderable);
