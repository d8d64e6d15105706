/*
 * Lays the built road as a decal on the model it is glued to. BuildDecal takes the earlier decal
 * off, looks up the target's model in the current world, turns the knots into clipped regions in
 * that model's space and adds them as one decal. The model handle and decal ID are stored as a
 * pair, from which RemoveDecals works later. The knots must be built first; the editor strip draws
 * from the same arrays.
 */
#include "Game/Environment/Roads/RoadEntity.h"
#include "Game/Environment/Roads/RoadRegions.h"
#include "Game/WorldObjects/WorldObjectConstants.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Decals/RegionDecals.h"
#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <algorithm>
#include <numbers>

namespace {

// Advances once per build: which region's planes the clip-plane view shows.
INDEX _iRoadClipPlaneRegion = 0;

// The first model renderable of the current world that the entity owns.
CModelRenderable *FindTargetRenderable(CEntity *penTarget) {
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || penTarget == nullptr) return nullptr;
  CDynamicContainer<CRenderable> cre;
  // The unbounded box asks for the renderables wherever they stand, so the cost grows with the
  // world and not with the road.
  pwo->FindRenderablesInBox(cre, Box3f(-MTH_INFINITY, -MTH_INFINITY, -MTH_INFINITY, MTH_INFINITY, MTH_INFINITY,
                                       MTH_INFINITY));
  for (INDEX i = 0; i < cre.Count(); i++) {
    CRenderable *pre = cre[i];
    if (pre == nullptr || pre->as_penOwner != penTarget) continue;
    if (CModelRenderable *pmr = dynamic_cast<CModelRenderable *>(pre)) return pmr;
  }
  return nullptr;
}

// Each minimum below its maximum again (a negative stretch swaps them).
Box3f Ordered(const Box3f &box) {
  return Box3f(std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::min(box.z0, box.z1), std::max(box.x0, box.x1),
               std::max(box.y0, box.y1), std::max(box.z0, box.z1));
}

}  // namespace

void CRoadEntity::RemoveDecals(void) {
  // IDs pair with targets by index, which is why both arrays are emptied together. A model that
  // has gone gives a null handle and needs no removal.
  for (INDEX i = en_ahmiTargets.Count() - 1; i >= 0; i--) {
    CModelInstance *pmi = en_ahmiTargets[i].Get();
    if (pmi != nullptr && i < en_aulDecalIDs.Count()) mdlRemoveModelDecals(pmi, en_aulDecalIDs[i]);
  }
  en_ahmiTargets.PopAll();
  en_aulDecalIDs.PopAll();
}

void CRoadEntity::BuildDecal(CEntityProperties *pep) {
  // This return stands before the removal, so at such a level the decal made earlier stays on its
  // model.
  if (dcl_iDynamicUpdateLevel > 1) return;
  const BOOL bDebug = dbgIsDebuggingAllowed();
  if (bDebug) {
    if (dbgIsCategoryActive(dbg_idRoad)) dbgRemoveDebugObjectsOfCategory(dbg_idRoad);
    if (dbgIsCategoryActive(dbg_idRoadClipPlanes)) dbgRemoveDebugObjectsOfCategory(dbg_idRoadClipPlanes);
  }
  // From here on the old decal is gone, even if a later return makes no new one, as when the road
  // has no target.
  RemoveDecals();
  CRoadProperties *prp = dynamic_cast<CRoadProperties *>(pep);
  if (prp == nullptr || prp->ep_pepGlueTarget == nullptr) return;
  CEntity *penTarget = prp->ep_pepGlueTarget->GetEntity();
  CModelRenderable *pmr = FindTargetRenderable(penTarget);
  if (pmr == nullptr) return;
  CModelInstance *pmi = pmr->mr_pmiModelInstance;
  if (pmi == nullptr) return;

  const QuatVect qvTarget = pmr->GetAbsolutePlacement();
  // A placement holds only rotation and position, so the rigid inverse is enough. The instance's
  // stretch is a separate value, divided out of the box below.
  const Matrix34f mWorldToModel = mthInvertRigidMatrix(qvTarget.ToMatrix());
  CStaticStackArray<CRoadSegmentRegion> arsr;
  arsr.SetAllocationStep(16);
  Box3f boxWorld = Box3f::Empty();
  envBuildRoadRegions(en_avKnots, en_afWidths, en_avEdgeDirs, en_afLength, prp->ep_fTextureCoverage, mWorldToModel,
                      arsr, boxWorld);

  const ULONG ulDecalID = wldNewDecalID();
  const Vector3f vStretch = pmi->mi_vStretch;
  // The box is divided by each stretch component, so none of them may be zero.
  if (CODEGUARD_CHECK(vStretch.x == 0.0f || vStretch.y == 0.0f || vStretch.z == 0.0f)) return;

  CDecalConfig *pdc = prp->ep_pdcDecal.Get();
  Box3f boxModel = mthTransformBox(mWorldToModel, boxWorld);
  // Dividing by a negative stretch swaps the ends: 2 to 6 with a stretch of -2 becomes -1 to -3,
  // which Ordered turns into -3 to -1.
  boxModel = Ordered(Box3f(boxModel.x0 / vStretch.x, boxModel.y0 / vStretch.y, boxModel.z0 / vStretch.z,
                           boxModel.x1 / vStretch.x, boxModel.y1 / vStretch.y, boxModel.z1 / vStretch.z));
  renAddModelDecal(arsr, ulDecalID, pmi, pdc, std::numbers::pi_v<FLOAT>, boxModel, Vector3f(0.0f, -1.0f, 0.0f));
  en_ahmiTargets.Push() = Handle<CModelInstance>(pmi);
  en_aulDecalIDs.Push() = ulDecalID;

  if (!bDebug) return;
  if (dbgIsCategoryActive(dbg_idRoad)) {
    dbgGetDebugBoundingBox(CMetaHandle(this, mdGetDataType()), CMetaHandle(pmi, mdTypeOf<CModelInstance>()), dbg_idRoad,
                           CString(), qvTarget, boxModel, 0x40FF0000UL, 0);
  }
  if (dbgIsCategoryActive(dbg_idRoadClipPlanes) && arsr.Count() > 0) {
    static const COLOR acolPlanes[4] = {0xC0FF0000UL, 0xC000FF00UL, 0xC00000FFUL, 0xC0FFFFFFUL};
    static const char *astrPlanes[4] = {"Start cap", "Minus side", "End cap", "Plus side"};
    // The counter steps through the regions from build to build: with 3 regions a count of 4 shows
    // region 1. Adding the count before the second remainder keeps a negative counter in range
    // too: -1 gives 2.
    const INDEX iRegion = (_iRoadClipPlaneRegion % arsr.Count() + arsr.Count()) % arsr.Count();
    const CRoadSegmentRegion &rsr = arsr[iRegion];
    for (INDEX iPlane = 0; iPlane < 4 && iPlane < rsr.rsr_avPlanes.Count(); iPlane++) {
      const Vector4f &v = rsr.rsr_avPlanes[iPlane];
      dbgGetDebugPlane(CMetaHandle(this, mdGetDataType()), CMetaHandle(pmi, mdTypeOf<CModelInstance>()),
                       dbg_idRoadClipPlanes, astrPlanes[iPlane], qvTarget, Plane4f(v.x, v.y, v.z, v.w),
                       acolPlanes[iPlane]);
    }
    _iRoadClipPlaneRegion++;
  }
}

void CRoadEntity::DrawEditorStrip(void) {
  // The shortest array sets the limit, so that i + 1 is a valid index in all three. One knot alone
  // makes no piece.
  const INDEX ctKnots = std::min({en_avKnots.Count(), en_afWidths.Count(), en_avEdgeDirs.Count()});
  if (ctKnots < 2) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  // The knots are already in world space.
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  for (INDEX i = 0; i + 1 < ctKnots; i++) {
    const Vector3f vH0 = en_avEdgeDirs[i] * (en_afWidths[i] * 0.5f);
    const Vector3f vH1 = en_avEdgeDirs[i + 1] * (en_afWidths[i + 1] * 0.5f);
    // The corners run round the quad, plus and minus side at this knot, then minus and plus at the
    // next. Swapping the last two would make its edges cross.
    const Vector3f av[4] = {en_avKnots[i] + vH0, en_avKnots[i] - vH0, en_avKnots[i + 1] - vH1, en_avKnots[i + 1] + vH1};
    const Vector3f avTex[4] = {Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    // Neighbouring pieces alternate in colour, so that each knot shows as a change.
    const COLOR col = (i & 1) == 0 ? 0x807F7FFFUL : 0x80FF7FFFUL;
    const COLOR acol[4] = {col, col, col, col};
    gfuDrawQuadVertices(av, avTex, acol);
  }
}
