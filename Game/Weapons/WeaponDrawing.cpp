// How a held weapon draws itself in first person: the commands it queues in
// its owner's view and the drawing they call back, with a projection and a
// depth range of its own so that it stays in front of the world.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/ModelRendering.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Lights/LightList.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/WeaponRenCmd.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr FLOAT WPN_FAR_CLIP = 10000.0f;
constexpr FLOAT WPN_DEPTH_MAX = 0.1f;

// The lights of the first-person weapon: one record for every such drawing,
// emptied after each.
CLightList &WeaponLights(void) {
  static CLightList *pll = new CLightList;
  return *pll;
}

// Width over height of the viewport being drawn to (the current view's draw
// port while the device has none).
FLOAT ViewportAspect(const CGfxDevice *pgd) {
  const CDrawPort *pdp = pgd->gd_pdpCurrent != nullptr ? pgd->gd_pdpCurrent : &renGetCurrentView().vrc_dpDrawPort;
  const PIX pixW = pdp->GetFullWidth(), pixH = pdp->GetFullHeight();
  if (pixW <= 0 || pixH <= 0) return 4.0f / 3.0f;
  return (FLOAT)pixW / (FLOAT)pixH;
}

// The device's projection, view and depth range, put back when it ends.
class CWeaponViewScope {
public:
  explicit CWeaponViewScope(CGfxDevice *pgd)
    : wvs_pgd(pgd), wvs_mProjection(pgd->gd_mProjection), wvs_mView(pgd->gd_mView),
      wvs_fDepthMin(pgd->gd_fDepthMin), wvs_fDepthMax(pgd->gd_fDepthMax) {}
  ~CWeaponViewScope() {
    wvs_pgd->SetDepthRange(wvs_fDepthMin, wvs_fDepthMax);
    wvs_pgd->SetProjection(wvs_mProjection);
    wvs_pgd->SetViewPlacement(wvs_mView);
  }
  CWeaponViewScope(const CWeaponViewScope &) = delete;
  CWeaponViewScope &operator=(const CWeaponViewScope &) = delete;

private:
  CGfxDevice *wvs_pgd;
  Matrix44f wvs_mProjection;
  Matrix34f wvs_mView;
  FLOAT wvs_fDepthMin, wvs_fDepthMax;
};

// The model's stretch mirrored in x for a left-hand weapon, put back when
// it ends.
class CMirroredStretchScope {
public:
  CMirroredStretchScope(CModelInstance *pmi, BOOL bMirror) : mss_pmi(bMirror ? pmi : nullptr) {
    if (mss_pmi == nullptr) return;
    mss_vStretch = mss_pmi->GetStretch();
    mss_pmi->SetStretch(Vector3f(-mss_vStretch.x, mss_vStretch.y, mss_vStretch.z));
  }
  ~CMirroredStretchScope() {
    if (mss_pmi != nullptr) mss_pmi->SetStretch(mss_vStretch);
  }
  CMirroredStretchScope(const CMirroredStretchScope &) = delete;
  CMirroredStretchScope &operator=(const CMirroredStretchScope &) = delete;

private:
  CModelInstance *mss_pmi;
  Vector3f mss_vStretch = Vector3f(1, 1, 1);
};

// The depth pass: the model's depth alone, with the default render record
// and the object's own depth range.
void DrawWeaponDepth(CModelInstance *pmi, const Matrix34f &mPlacement) {
  static const SModelRenderParams mrpDefault;  // 0, 0, -1, 1, -1
  static const FLOAT afNoRange[2] = {3e38f, -3e38f};
  renRenderDepthSeparated(pmi, mPlacement, mrpDefault, afNoRange, FALSE);
}

// The lit pass: the lights that reach the stretched box at the placement,
// given to the shaders for this one draw.
void DrawWeaponLit(CModelInstance *pmi, const Matrix34f &mPlacement) {
  // One box for every draw, made on first use.
  static Box3f *pboxWeapon = new Box3f(Box3f::Empty());
  // The instance's box is the configuration's scaled by the stretch, per
  // axis minimum and maximum.
  *pboxWeapon = pmi->GetBoundingBox();
  CLightList &ll = WeaponLights();
  renCollectLights(ll, mPlacement, *pboxWeapon, nullptr, FALSE);
  shaSetObjectPlacement(mPlacement, *pboxWeapon, TRUE, FALSE);
  renGiveLightsToShader(ll);
  mdlRenderModel(pmi, mPlacement);
  ll.Clear();
  renResetShaderLights();
}

}  // namespace

void CBaseWeaponEntity::AddRenderCommands(void) { renAddWeaponCommands(this); }

void CBaseWeaponEntity::RenderWeapon(const Matrix34f &mEye, BOOL bDepthOnly) {
  if (GetOwnerPuppet() == nullptr) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CBaseWeaponRenderingParams *pbwrp = GetRenderingParams();
  if (pgd == nullptr || pbwrp == nullptr) return;
  const FLOAT fFOV = IsInDoubleWeaponMode() ? pbwrp->bwrp_fFOVDoubleWeapon : pbwrp->bwrp_fFOV;
  const FLOAT fNear = pbwrp->bwrp_fFrontClipDist;
  // A field of view or front clip distance that makes no frustum draws
  // nothing rather than a degenerate projection.
  if (!(fFOV > 0.0f && fFOV < 180.0f) || !(fNear > 0.0f && fNear < WPN_FAR_CLIP)) return;
  const FLOAT fHalfRad = fFOV * std::numbers::pi_v<FLOAT> / 180.0f / 2.0f;
  const FLOAT fHFOV = 2.0f * std::atan(4.0f / 3.0f * std::tan(fHalfRad));

  CWeaponViewScope wvs(pgd);
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, fHFOV, ViewportAspect(pgd), fNear, WPN_FAR_CLIP);
  pgd->SetProjection(mProjection);
  pgd->SetViewPlacement(mthInvertRigidMatrix(mEye));
  const Matrix34f mPlacement = GetWorldPlacement(mEye);
  pgd->SetDepthRange(0.0f, WPN_DEPTH_MAX);

  CModelInstance *pmi = en_hmiWeapon.Get();
  if (pmi == nullptr || pmi->GetConfiguration() == nullptr) return;
  CMirroredStretchScope mss(pmi, !en_bRightHandWeapon);
  if (bDepthOnly) {
    DrawWeaponDepth(pmi, mPlacement);
  } else {
    DrawWeaponLit(pmi, mPlacement);
  }
}

void wpnRenderFirstPerson(CBaseWeaponEntity *penWeapon, const Matrix34f &mEye, BOOL bDepthOnly) {
  if (penWeapon == nullptr || penWeapon->GetOwnerPuppet() == nullptr) return;
  penWeapon->RenderWeapon(mEye, bDepthOnly);
}

// The renderer draws weapons through the game's weapons.
static const BOOL _bWeaponRendererSet = (renSetWeaponRenderer(wpnRenderFirstPerson), TRUE);
