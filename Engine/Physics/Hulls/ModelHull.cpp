/*
 * Lets a triangle mesh act as a hull by passing box, ray and triangle queries to the model
 * instance it owns, each with the hull's absolute placement. SetModelConfiguration prepares the
 * collision mesh up front, so it belongs before the hull is used in collision detection. Debug
 * drawing shows the mesh in a colour that tells the hull's state, plus the box of one chosen tree
 * node.
 */
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Meshes/CollisionMeshQueries.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <utility>
#include <vector>

CModelHull::CModelHull() { hu_pmiModel = mdlCreateModelInstance(); }

CModelHull::~CModelHull() {
  mdlDeleteModelInstance(hu_pmiModel);
  hu_pmiModel = nullptr;
}

CDataType *CModelHull::mdGetDataType(void) const { return mdTypeOf<CModelHull>(); }

void CModelHull::SetStretch(const Vector3f &vStretch) {
  if (hu_pmiModel != nullptr) hu_pmiModel->SetStretch(vStretch);
}

void CModelHull::SetModelConfiguration(CModelConfiguration *pmc) {
  if (hu_pmiModel == nullptr) return;
  hu_pmiModel->SetConfiguration(pmc);
  CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
  CCollisionMesh *pcm = pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
  // The configuration stays set without a collision mesh, so the hull still takes its box from the
  // instance.
  if (pcm == nullptr) return;
  // A mesh read from a file was checked then; one built in memory is now.
  if (pcm->cm_iCheck == CMC_UNCHECKED) {
    mdlPrepareReadCollisionMesh(*pcm);
    mdlWarnBrokenCollisionMesh(*pcm, pmesh->GetFileName());
  }
  // Reading the positions here keeps a memory copy of a device buffer.
  SCollisionPositions cp;
  // The lock is released at once because only its side effect is wanted.
  if (mdlLockCollisionPositions(*pcm, pmesh->GetRenderMesh(), cp)) mdlUnlockCollisionPositions(cp);
}

void CModelHull::GetLocalBox(Box3f &box) const {
  // Without a configuration the hull is a point at its placement.
  if (hu_pmiModel == nullptr || hu_pmiModel->mi_pmcConfiguration == nullptr) {
    box = Box3f(0, 0, 0, 0, 0, 0);
    return;
  }
  box = hu_pmiModel->GetBoundingBox();
}

void CModelHull::GetAbsoluteBox(Box3f &box) const {
  Box3f boxLocal;
  GetLocalBox(boxLocal);
  box = mthTransformBox(as_qvAbsPlacement.ToMatrix(), boxLocal);
}

namespace {

// The triangle list and bit set of CollectTriangles, shared by all model
// hulls and kept for the life of the process.
struct SSharedTriangles {
  CStaticStackArray<INDEX> st_aiTriangles;
  CBitArray st_baTriangles;
  SSharedTriangles() { st_aiTriangles.SetAllocationStep(16); }
};

// Called for each gathered triangle, with the caller's corner array passed through pvData.
INDEX AppendCorners(const Vector3f &v0, const Vector3f &v1, const Vector3f &v2, INDEX, INDEX, INDEX, BOOL,
                    CMaterialAttributes *, UBYTE, void *pvData) {
  CStaticStackArray<Vector3f> &av = *static_cast<CStaticStackArray<Vector3f> *>(pvData);
  const INDEX ct = av.Count();
  if (av.sa_ctCapacity - ct < 3) {
    const INDEX ctStep = av.sa_ctAllocationStep;
    // Grows to the smallest multiple of the step that holds three more corners. With step 16, 13
    // corners give 16, an exact fit, and 15 give 32. The step is a divisor, so it must not be
    // zero.
    av.Reallocate(ctStep * ((ct + 2) / ctStep + 1));
  }
  av.Push(v0);
  av.Push(v1);
  av.Push(v2);
  return 0;
}

}  // namespace

void CModelHull::CollectTriangles(const Matrix34f &mReference, const Box3f &boxInReference,
                                  CStaticStackArray<Vector3f> &avCorners) {
  if (hu_pmiModel == nullptr) return;
  static SSharedTriangles *_pst = new SSharedTriangles;
  // Takes hull space to the world and then into the reference frame, so mReference must be rigid,
  // without scale. With the reference at x = 10 and the hull at x = 12, both unturned, the hull
  // lies at x = 2.
  const Matrix34f mHull = mthInvertRigidMatrix(mReference) * as_qvAbsPlacement.ToMatrix();
  mdlGatherCollisionTriangles(_pst->st_aiTriangles, _pst->st_baTriangles, hu_pmiModel, mHull, boxInReference,
                              &AppendCorners, &avCorners);
}

BOOL CModelHull::TestRay(CCollisionRayCaster &crc) {
  if (hu_pmiModel == nullptr) return FALSE;
  return mdlTestRayCollisionMesh(crc, hu_pmiModel, as_qvAbsPlacement.ToMatrix());
}

// The body's state comes first; ASF_WASTESTED matters only for a hull without body and otherwise
// stays set. Reading a mark clears it, so it shows for one call. ASF_JUSTSLEPT sits on the body,
// so of several hulls sharing a body only the first one asked gets the red.
COLOR CModelHull::GetDebugColor(void) {
  if (hu_pboBody != nullptr) {
    if (hu_pboBody->as_ulFlags & ASF_ACTIVE) return 0x40FFFF00UL;
    if (hu_pboBody->as_ulFlags & ASF_JUSTSLEPT) {
      hu_pboBody->as_ulFlags &= ~(ULONG)ASF_JUSTSLEPT;
      return 0x40FF0000UL;
    }
    return 0x403F3F3FUL;
  }
  if (as_ulFlags & ASF_WASTESTED) {
    as_ulFlags &= ~(ULONG)ASF_WASTESTED;
    return 0x80FF7FFFUL;
  }
  return 0x800000BFUL;
}

namespace {

// Draws the box of the debug node (the root's when none is chosen): the
// mesh box narrowed by the splits on the way down to it.
void RenderNodeBox(CModelInstance *pmi, const Matrix34f &mHull) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CModelConfiguration *pmc = pmi->mi_pmcConfiguration.Get();
  CMesh *pmesh = pmc != nullptr ? pmc->GetMesh(0) : nullptr;
  const CCollisionMesh *pcm = pmesh != nullptr ? pmesh->msh_pcmCollision : nullptr;
  if (pgd == nullptr || pcm == nullptr || !pcm->IsQueryable()) return;
  const CCollisionMesh &cm = *pcm;
  // An index outside the node array falls back to the root, node 0.
  const INDEX iTarget = phy_iDebugCollisionNode >= 0 && phy_iDebugCollisionNode < cm.cm_aNodes.Count()
                            ? phy_iDebugCollisionNode : 0;
  // Depth first from the root, each node's box narrowed by its parent's
  // split; a sound tree reaches each node once, so the search ends.
  std::vector<std::pair<INDEX, Box3f>> aPending = {{0, cm.cm_boxMesh}};
  Box3f box;
  BOOL bFound = FALSE;
  while (!aPending.empty() && !bFound) {
    const INDEX iNode = aPending.back().first;
    const Box3f boxNode = aPending.back().second;
    aPending.pop_back();
    if (iNode == iTarget) {
      box = boxNode;
      bFound = TRUE;
      break;
    }
    const CCollisionMeshNode &nd = cm.cm_aNodes[iNode];
    if (nd.IsLeaf()) continue;
    const INDEX k = nd.GetSplitAxis();
    const FLOAT fMin = (&cm.cm_boxMesh.x0)[k], fMax = (&cm.cm_boxMesh.x1)[k];
    // The split is a fraction, in 16384ths, of the whole mesh box and not of the node's own box.
    // On an axis from -8 to 8 a value of 4096 gives -8 + 16 * 0.25 = -4.
    const FLOAT fSplit = fMin + (fMax - fMin) * (FLOAT)nd.GetSplitValue() / 16384.0f;
    Box3f boxLower = boxNode, boxUpper = boxNode;
    (&boxLower.x1)[k] = fSplit;
    (&boxUpper.x0)[k] = fSplit;
    // The two children are neighbours in the array: the front index is the lower half, the next
    // one the upper. The lower is pushed last and so visited first.
    aPending.push_back({nd.mnd_uwFrontNodeIndex + 1, boxUpper});
    aPending.push_back({nd.mnd_uwFrontNodeIndex, boxLower});
  }
  if (!bFound) return;
  const Vector3f vStretch = pmi->GetStretch();
  const Matrix33f mR = mHull.Rotation();
  // Node boxes are in unstretched mesh space. Scaling the rotation's columns applies the stretch
  // along the mesh's own axes before the turn.
  const Matrix34f mMesh(Matrix33f::FromColumns(mR.Column(0) * vStretch.x, mR.Column(1) * vStretch.y,
                                               mR.Column(2) * vStretch.z),
                        mHull.TransformPoint(Vector3f(0, 0, 0)));
  // The shape is drawn from its sizes alone, so the box's centre is added in mesh space, where the
  // stretch acts on it too.
  pgd->SetObjectPlacement(mMesh * Matrix34f(Matrix33f::Identity(), box.Center()));
  pgd->SetPolygonMode(GFX_LINE);
  const Vector3f vSize = box.Size();
  gfuDrawShapeBox(vSize.x, vSize.y, vSize.z, 0x80FFFFFFUL, TRUE);
  // Back to filled polygons, or later drawing would come out as lines.
  pgd->SetPolygonMode(GFX_FILL);
}

}  // namespace

void CModelHull::RenderDebug(void) {
  // Taken before the instance test, so the state marks are cleared even when nothing is drawn.
  const COLOR col = GetDebugColor();
  if (hu_pmiModel == nullptr) return;
  const Matrix34f mHull = as_qvAbsPlacement.ToMatrix();
  mdlRenderCollisionMesh(hu_pmiModel, mHull, col);
  RenderNodeBox(hu_pmiModel, mHull);
}

// The index counts within this block's own records: 0 is CModelInstance* here, whereas in the
// CHull block it is CBody*.
static constexpr SDeclMember _admModelHull[] = {
  MD_MEMBER(CModelHull, hu_pmiModel, mdByIndex(0)),
};
static constexpr SDeclRecord _adrModelHull[] = {
  mdPointerType(0, "CModelInstance*", "CModelInstance"),
  mdStruct<CModelHull>("CModelHull").Base("CHull").Members(_admModelHull),
};
MD_DECLARE_BLOCK("Engine", "Physics/Hulls/ModelHull", _adrModelHull);
