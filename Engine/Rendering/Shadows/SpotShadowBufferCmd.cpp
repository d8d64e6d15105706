#include "Engine/Rendering/Shadows/SpotShadowBufferCmd.h"
#include "Engine/Rendering/Lights/PointLightSources.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include <algorithm>
#include <cmath>

// The narrowest half width of a spot shadow's frustum at the near distance.
#define SHB_MIN_SPOT_HALF_WIDTH 1e-7f

FLOAT renGetSpotShadowAngle(FLOAT fOuterConeCos) {
  // NaN from a damaged world file counts as a closed cone.
  const FLOAT fCos = std::isnan(fOuterConeCos) ? 1.0f : std::clamp(fOuterConeCos, -1.0f, 1.0f);
  return std::min(std::acos(fCos), SHB_MAX_SPOT_ANGLE);
}

BOOL renSpotShadowHasDepth(const Box3f &boxLight) {
  // Written so that NaNs count as no depth.
  return -boxLight.z0 > SHB_NEAR_DISTANCE;
}

void CSpotShadowBufferCmd::Execute(void) {
  CLightSource *pls = GetLightSource();
  if (pls == nullptr || !renSpotShadowHasDepth(pls->GetInfluenceBox())) return;
  CShadowBufferCmd::Execute();
}

void CSpotShadowBufferCmd::Prepare(INDEX iViewID) {
  (void)iViewID;
  CLightSource *pls = GetLightSource();
  if (pls == nullptr) return;
  const Box3f boxB = pls->GetInfluenceBox();
  // Without depth the projection would divide by zero; Execute renders
  // nothing for it.
  if (!renSpotShadowHasDepth(boxB)) return;
  CShadowParams &sp = sbc_spParams;
  sp.sp_amViews[0] = mthInvertRigidMatrix(pls->GetPlacementMatrix());
  const CSpotLightSource *psl = dynamic_cast<const CSpotLightSource *>(pls);
  const FLOAT fAngle = renGetSpotShadowAngle(psl != nullptr ? psl->ls_fOuterConeCos : 0.0f);
  FLOAT fA = SHB_NEAR_DISTANCE * std::tan(fAngle);
  // A closed cone (outer cosine 1) lights nothing, but its projection must
  // not divide by a zero width.
  if (std::fabs(fA) < SHB_MIN_SPOT_HALF_WIDTH) fA = SHB_MIN_SPOT_HALF_WIDTH;
  mthFrustumMatrix(sp.sp_amProjections[0], -fA, fA, fA, -fA, SHB_NEAR_DISTANCE, -boxB.z0);
  sp.sp_amViewProjections[0] = sp.sp_amProjections[0] * Matrix44f(sp.sp_amViews[0]);
  renSetLinearDepthRow(sp.sp_amViewProjections[0], sp.sp_amViews[0], boxB.z0);
}
