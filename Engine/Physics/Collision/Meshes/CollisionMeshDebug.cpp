// Debug drawing of collision meshes: the triangles coloured by their
// surface, optionally one node's alone, optionally with a wireframe pass.

#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

// Draws the collision triangles of a model instance as a translucent layer over the model. For
// each queryable mesh it locks the positions, copies the wanted triangles with a colour per corner
// into temporary arrays, unlocks, and submits the arrays once filled and, if asked, once more as
// lines. The three globals are console variables read on each call, and they choose the node, the
// wireframe pass and the lift.
INDEX phy_iDebugCollisionNode = -1;
BOOL phy_bDebugCollisionWireframe = FALSE;
Vector3f phy_vDebugOffset = Vector3f(0, 1, 0);

namespace {

// The checks run from worst to mildest: a surface number out of range must be caught before it
// indexes the array, and a missing material hides the double-sided colour. A mesh given the
// default surface has no material and so shows 0xC0FF0000, which ignores the alpha of col.
COLOR SurfaceColor(const CCollisionMesh &cm, INDEX iTriangle, COLOR col) {
  const INDEX iSurface = cm.GetStoredSurface(iTriangle);
  const COLOR colAlpha = col & 0xFF000000UL;
  if (iSurface < 0 || iSurface >= cm.cm_acmsSurfaces.Count()) return colAlpha | 0x8C2717UL;
  const CCollisionMeshSurface &cms = cm.cm_acmsSurfaces[iSurface];
  if (cms.cms_pmaAttributes.Get() == nullptr) return 0xC0FF0000UL;
  return cms.cms_bDoubleSided ? (colAlpha | 0x007F00UL) : col;
}

// Both arrays need one entry per corner and must not be empty. The corners are not indexed, so 6
// entries draw 2 triangles.
void Draw(const std::vector<Vector3f> &av, const std::vector<COLOR> &acol, GfxPolyFace gpfCull) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->ResetStreams(0xFFFF);
  pgd->SetCullFace(gpfCull);
  gfuSetSimpleShader(GFU_SHD_POS_COL);
  pgd->SetStreamFromMemory(GFU_SSI_POS, av.data(), GFX_FLOAT3, (SLONG)(av.size() * sizeof(Vector3f)), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_COL, acol.data(), GFX_COLOR, (SLONG)(acol.size() * sizeof(COLOR)), sizeof(COLOR));
  pgd->DrawPrimitives(GFX_TRIANGLES, (INDEX)av.size() / 3, 0);
}

}  // namespace

void mdlRenderCollisionMesh(CModelInstance *pmi, const Matrix34f &mHull, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pmi == nullptr || pgd == nullptr) return;
  CModelConfiguration *pmc = pmi->mi_pmcConfiguration.Get();
  if (pmc == nullptr) return;
  // Declared outside the condition so that a scope begun inside it lasts until the function
  // returns.
  CProfileScope ps;
  if (prfIsProfilingActive()) {
    static const IDENT idScope("Render collision mesh");
    ps.Begin(idScope);
  }
  const Vector3f vStretch = pmi->GetStretch();
  const Matrix33f mR = mHull.Rotation();
  // Scaling the columns applies the stretch along the hull's own axes before the rotation, so the
  // mesh positions can be submitted unscaled.
  const Matrix34f mMesh(Matrix33f::FromColumns(mR.Column(0) * vStretch.x, mR.Column(1) * vStretch.y,
                                               mR.Column(2) * vStretch.z),
                        mHull.Translation());
  // Mirroring reverses the winding on screen, so the faces to cull swap as well.
  const GfxPolyFace gpfCull = pmi->IsMirrored() ? GFX_FRONT : GFX_BACK;
  // Lifted off the geometry so that it shows over the rendered model.
  // A flattened axis (stretch 0) gets no lift along it.
  auto Lift = [](FLOAT fOffset, FLOAT fStretch) { return fStretch != 0.0f ? 0.01f * fOffset / fStretch : 0.0f; };
  // The lift is added before the placement, which scales it again; dividing by the stretch cancels
  // that. An offset of 1 with stretch 2 gives 0.005 here and 0.01 once placed, along the hull's
  // axes.
  const Vector3f vOffset(Lift(phy_vDebugOffset.x, vStretch.x), Lift(phy_vDebugOffset.y, vStretch.y),
                         Lift(phy_vDebugOffset.z, vStretch.z));
  for (INDEX iMesh = 0; iMesh < pmc->mc_amshMeshes.Count(); iMesh++) {
    CMesh *pmesh = pmc->GetMesh(iMesh);
    CCollisionMesh *pcm = pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
    if (pcm == nullptr || !pcm->IsQueryable()) continue;
    const CCollisionMesh &cm = *pcm;
    SCollisionPositions cp;
    if (!mdlLockCollisionPositions(cm, pmesh->GetRenderMesh(), cp)) continue;
    std::vector<Vector3f> av;
    std::vector<COLOR> acol;
    auto AddTriangle = [&](INDEX t) {
      const COLOR colTriangle = SurfaceColor(cm, t, col);
      for (INDEX i = 0; i < 3; i++) {
        // Corners are repeated for each triangle, because neighbours that share a vertex may need
        // different colours.
        av.push_back(cp.Get(cm.GetCorner(t * 3 + i)) + vOffset);
        acol.push_back(colTriangle);
      }
    };
    const INDEX iNode = phy_iDebugCollisionNode;
    // Any number outside this mesh's nodes, such as the default -1, draws the whole mesh. The same
    // number is applied to each mesh of the model.
    if (iNode >= 0 && iNode < cm.cm_aNodes.Count()) {
      const CCollisionMeshNode &nd = cm.cm_aNodes[iNode];
      // A node names a range of the triangle list, not triangles: first 10 and count 3 read
      // entries 10 to 12 for the numbers.
      for (INDEX i = 0; i < nd.mnd_ctTriCount; i++) AddTriangle(cm.cm_aiTriangles[nd.mnd_iFirstTri + i]);
    } else {
      for (INDEX t = 0; t < cm.GetTriangleCount(); t++) AddTriangle(t);
    }
    // The arrays hold copies by now, so the lock can end before drawing, and also before the skip
    // of an empty mesh.
    mdlUnlockCollisionPositions(cp);
    if (av.empty()) continue;
    pgd->SetObjectPlacement(mMesh);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pgd->EnableDepthTest();
    // Depth is tested but not written, so this layer does not hide what is drawn after it.
    pgd->DisableDepthWrite();
    Draw(av, acol, gpfCull);
    if (phy_bDebugCollisionWireframe) {
      // The fill overwrites the surface colours, so it has to follow the filled pass.
      std::fill(acol.begin(), acol.end(), (COLOR)0x80BFBF00UL);
      pgd->SetPolygonMode(GFX_LINE);
      Draw(av, acol, gpfCull);
      pgd->SetPolygonMode(GFX_FILL);
    }
    // Draw leaves culling at the mesh's own setting, which is GFX_FRONT for a mirrored model.
    pgd->SetCullFace(GFX_BACK);
  }
}

static constexpr SDeclRecord _adrCollisionMeshDebug[] = {
  MD_GLOBAL(phy_iDebugCollisionNode, "INDEX").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(phy_bDebugCollisionWireframe, "BOOL").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(phy_vDebugOffset, "Vector3f").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "Physics/Collision/MeshDebug", _adrCollisionMeshDebug);
