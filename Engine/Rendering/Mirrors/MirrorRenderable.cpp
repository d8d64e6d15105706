/*
 * Decides whether a mirror is drawn in a frame and supplies the geometry and limits its views are
 * built from. Collection turns the mirror into at most one command per frame number. That
 * command's Submit then asks back for the plane, the portal marker, the box and the highest mirror
 * level.
 */
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"
#include "Engine/Rendering/Mirrors/MirrorSettings.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include <algorithm>

CMirrorRenderable::CMirrorRenderable() {
  re_mlMirrorLevel = ML_EVERYTHING;
  mr_avplReflPortals.SetAllocationStep(16);
  pml_apmlPlatformMirrorLevels.SetAllocationStep(16);
}

// In local space. The default size (1, 1, 0) gives a box without thickness, which is why the
// portal search widens it by a margin.
Box3f CMirrorRenderable::GetBoundingBox(void) const {
  const Vector3f vHalf = mr_vSize * 0.5f;
  return Box3f(-vHalf.x, -vHalf.y, -vHalf.z, vHalf.x, vHalf.y, vHalf.z);
}

void CMirrorRenderable::SetSizeAndTextures(const Vector3f &vSize, CTexture *ptxReflection, CTexture *ptxRefraction) {
  const BOOL bResized = vSize != mr_vSize;
  mr_vSize = vSize;
  mr_ptxReflection = ptxReflection;
  mr_ptxRefraction = ptxRefraction;
  // Classifying also rebuilds the reflection portals, which were chosen with the old box.
  if (bResized && re_pvdDomain != nullptr) re_pvdDomain->ClassifyRenderable(this);
}

void CMirrorRenderable::SetPlatformMirrorLevels(const CStaticStackArray<CPlatformMirrorLevel> &apml) {
  // The old entries go first, so the argument must not be this mirror's own list.
  pml_apmlPlatformMirrorLevels.PopAll();
  for (INDEX i = 0; i < apml.Count(); i++) pml_apmlPlatformMirrorLevels.Push() = apml[i];
}

CRenderable *CMirrorRenderable::GetPortalMarker(void) const { return mr_hrePortalMarker.Get(); }

Plane4f CMirrorRenderable::GetMirrorPlane(void) const {
  const QuatVect &qv = GetAbsolutePlacement();
  const Vector3f vNormal = qv.TransformDirection(Vector3f(0, 0, -1));
  // At (4, 1, 0) facing -x the normal is (-1, 0, 0) and w is 4; a viewer at x = 1 is then at
  // distance 3, on the visible side.
  return Plane4f(vNormal, -Dot(vNormal, qv.v));
}

INDEX CMirrorRenderable::GetMaxMirrorLevel(void) const {
  // The running platform is the PC, platform index 0.
  const INDEX iPlatform = 0;
  const ULONG ulBit = 1UL << (iPlatform % 32);
  for (INDEX i = 0; i < pml_apmlPlatformMirrorLevels.Count(); i++) {
    const CPlatformMirrorLevel &pml = pml_apmlPlatformMirrorLevels[i];
    if (!(pml.pml_ulPlatform & ulBit)) continue;
    // Added in the wider type so that an extreme bias cannot overflow before the clamp. Level 40
    // with bias -50 gives -10, hence 0.
    const SQUAD sqLevel = (SQUAD)pml.pml_mlMirrorLevel + (SQUAD)ren_iMirrorLevelBias;
    return (INDEX)std::clamp<SQUAD>(sqLevel, 0, 100);
  }
  // The bias is not applied here.
  return 100;
}

// The renderer's frame number (0 without a rendering environment).
static INDEX CurrentFrameNumber(void) {
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  return pre != nullptr ? pre->re_iFrameNumber : 0;
}

// Must run while a view is being collected, as the facing test reads the current view's viewer
// position. Portal mirrors skip that test because their views look out of the marker.
CObjRenCmd *CMirrorRenderable::CollectRenderCommands(void) {
  if (!ren_bMirrors) return nullptr;
  // One command per frame: in the first view that collects the mirror.
  const INDEX iFrame = CurrentFrameNumber();
  if (mr_iFrameNumber == iFrame) return nullptr;
  // A plain mirror seen from behind shows nothing.
  if (GetPortalMarker() == nullptr && GetMirrorPlane().PointDistance(renGetCurrentView().vrc_vViewerPosition) < 0.0f) {
    return nullptr;
  }
  CMirrorRenCmd *pmrc = renNewRenCmd<CMirrorRenCmd>();
  if (pmrc == nullptr) return nullptr;
  pmrc->Activate();
  if (!pmrc->CullObject(this, mr_fMaxDistance, 0.0f, TRUE)) {
    pmrc->Discard();
    return nullptr;
  }
  // A view that rejects the mirror leaves the number alone, so another view can still take it this
  // frame.
  mr_iFrameNumber = iFrame;
  pmrc->rc_ulSortKey = REN_MIRROR_SORT_KEY;
  return pmrc;
}

CDataType *CPortalMarkerRenderable::mdGetDataType(void) const { return mdTypeOf<CPortalMarkerRenderable>(); }

Box3f CPortalMarkerRenderable::GetBoundingBox(void) const {
  return Box3f(-0.55f, -0.55f, -0.55f, 0.55f, 0.55f, 0.55f);
}
