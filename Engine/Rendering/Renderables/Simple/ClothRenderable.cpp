/*
 * Draws a simulated cloth through the soft-body geometry helpers and, on request, its nodes and
 * grid edges on top. Render builds the triangles in a geometry object obtained by reference from
 * renGetClothGeometry and hands them on with the soft body's normals and the preset. The debug
 * views read the soft body's arrays directly, each after a check that these are usable. The soft
 * body belongs to the owner and may be null, so each method that reads it through cr_pcsb tests
 * that first.
 */
#include "Engine/Rendering/Renderables/Simple/ClothRenderable.h"
#include "Engine/Rendering/Renderables/Simple/SoftBodyDrawing.h"
#include "Engine/Rendering/Renderables/Simple/SoftBodyGeometry.h"
#include "Engine/Rendering/Drawing/DebugDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"

CClothRenderable::CClothRenderable() { re_mlMirrorLevel = ML_DESTRUCTABLES; }

CClothRenderable::~CClothRenderable() { cr_pspShaderPreset = nullptr; }

Box3f CClothRenderable::GetBoundingBox(void) const {
  if (cr_pcsb == nullptr) return Box3f(0, 0, 0, 0.1f, 0.1f, 0.1f);
  Box3f box;
  cr_pcsb->GetNodeBox(box);
  return box;
}

CObjRenCmd *CClothRenderable::CollectRenderCommands(void) { return renCollectSoftBodyCommand(this, cr_bOpaque); }

void renDrawClothNodes(const CClothSoftBody &csb, const Matrix34f &mPlacement) {
  if (!renClothNodesUsable(csb)) return;
  renSetNodeDebugStates();
  const INDEX ctNodes = csb.csb_ctNodesWidth * csb.csb_ctNodesHeight;
  for (INDEX i = 0; i < ctNodes; i++) {
    // The inverse mass is tested before the index, so a fixed node 0 shows red, not green.
    const COLOR col = csb.csb_afNodeInvMasses[i] == 0.0f ? 0xFFFF0000UL : i == 0 ? 0xFF00FF00UL : 0xFFFFFF00UL;
    renDrawNodeBox(mPlacement, csb.csb_avNodesCurrent[i], 0.05f, col);
  }
  // The device ends at the identity placement, no longer at the cloth's; whatever draws next has
  // to bring its own.
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetObjectPlacement(Matrix34f::Identity());
}

// The cloth's constraints as the edges between grid neighbours, in a
// scratch list that keeps its capacity.
static void DrawClothConstraints(const CClothSoftBody &csb, const QuatVect &qvPlacement) {
  if (!renClothNodesUsable(csb)) return;
  static CStaticStackArray<UWORD> auwEdges;
  // The list is static and shared by all cloths, so the edges of the last call must go first.
  auwEdges.PopAll();
  const INDEX ctW = csb.csb_ctNodesWidth, ctH = csb.csb_ctNodesHeight;
  for (INDEX iRow = 0; iRow < ctH; iRow++) {
    for (INDEX iColumn = 0; iColumn < ctW; iColumn++) {
      const INDEX i = iRow * ctW + iColumn;
      // Each node links only to its right and lower neighbour, which gives every edge once. A grid
      // 3 wide and 2 high yields 4 edges along the rows and 3 between them: 14 indices, 7 edges.
      if (iColumn < ctW - 1) {
        auwEdges.Push((UWORD)i);
        auwEdges.Push((UWORD)(i + 1));
      }
      if (iRow < ctH - 1) {
        auwEdges.Push((UWORD)i);
        auwEdges.Push((UWORD)(i + ctW));
      }
    }
  }
  // A single node has no edges, and element 0 below needs a list that is not empty.
  if (auwEdges.Count() == 0) return;
  gfuDrawClothEdges(qvPlacement, &csb.csb_avNodesCurrent[0], ctW * ctH, &auwEdges[0], auwEdges.Count() / 2);
}

void CClothRenderable::Render(CObjRenCmd *) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || cr_pcsb == nullptr) return;
  const QuatVect &qvPlacement = GetAbsolutePlacement();
  pgd->SetObjectPlacement(qvPlacement.ToMatrix());
  SSoftBodyGeometry &sbg = renGetClothGeometry();
  renBuildClothGeometry(sbg, *cr_pcsb);
  if (sbg.GetTriangleCount() > 0) {
    renDrawSoftBodyGeometry(this, sbg, &cr_pcsb->csb_avNodesNormals[0], cr_pspShaderPreset.Get());
  }
  if (cr_bRenderNodes) renDrawClothNodes(*cr_pcsb, qvPlacement.ToMatrix());
  if (cr_bRenderConstraints) DrawClothConstraints(*cr_pcsb, qvPlacement);
}
