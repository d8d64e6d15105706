// The scene pass of a puppet's view: the projection, the placement the
// renderer gets (never a broken one), and the render itself.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/View/ScreenProjection.h"
#include "Game/Puppet/View/LastRenderedView.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <algorithm>

namespace {
// Both limits are in degrees.
constexpr FLOAT FOV_MIN = 45.0f;
constexpr FLOAT FOV_MAX = 135.0f;
constexpr FLOAT ASPECT_WITHOUT_DRAW_PORT = 4.0f / 3.0f;

// Shared by all puppet views. It starts as identity, so even a broken first view has something to
// fall back to.
QuatVect _qvLastRenderedView = QuatVect::Identity();
}  // namespace

const QuatVect &pupGetLastRenderedView(void) { return _qvLastRenderedView; }
// Stores the placement unchecked; it has to be finite, because it is what a broken view falls back
// to.
void pupSetLastRenderedView(const QuatVect &qv) { _qvLastRenderedView = qv; }

QuatVect pupCheckViewPlacement(const QuatVect &qvView, Matrix34f &mView) {
  mView = mthInvertRigidMatrix(qvView.ToMatrix());
  // The matrix is tested as well, since finite but huge values can overflow while it is computed.
  // Only a placement that passes both tests is remembered.
  if (mthIsPlacementFinite(qvView) && mthIsMatrixFinite(mView)) {
    _qvLastRenderedView = qvView;
    return qvView;
  }
  conError("Infinite view bug detected and is fixed\n");
  // The matrix is rebuilt from the fallback, so that it matches the placement returned.
  mView = mthInvertRigidMatrix(_qvLastRenderedView.ToMatrix());
  return _qvLastRenderedView;
}

FLOAT CPuppetEntity::GetFOVMultiplier(void) { return 1.0f; }

void CPuppetEntity::GetProjection(Matrix44f &mProjection) {
  FLOAT fAspect = ASPECT_WITHOUT_DRAW_PORT;
  const CDrawPort *pdp = gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->gd_pdpCurrent : nullptr;
  // A draw port without height keeps 4:3 rather than dividing by zero.
  if (pdp != nullptr && pdp->GetFullHeight() > 0) fAspect = (FLOAT)pdp->GetFullWidth() / (FLOAT)pdp->GetFullHeight();
  // The clamp comes before the multiplier, so the multiplier can take the result out of the
  // limits: 150 is cut to 135, and a multiplier of 0.5 then gives 67.5.
  const FLOAT fFOV = std::clamp(GetFOV(), FOV_MIN, FOV_MAX) * GetFOVMultiplier();
  FLOAT fNear, fFar;
  renGetViewDistances(fNear, fFar);
  mthPerspectiveFromHorizontalFOV(mProjection, fFOV * MTH_PI / 180.0f, fAspect, fNear, fFar);
}

// Does nothing here; RenderView calls it between preparing and rendering the scene.
void CPuppetEntity::BeforeRenderScene(void) {}

void CPuppetEntity::RenderView(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  Matrix44f mProjection;
  GetProjection(mProjection);
  if (pgd != nullptr) pgd->SetProjection(mProjection);
  // In first person the puppet's own model would fill the view.
  renSetViewerEntity(UsesThirdPersonView() ? nullptr : this);

  const QuatVect qvView = GetViewPlacement();
  const FLOAT fFOV = GetFOV();
  Matrix34f mView;
  const QuatVect qvChecked = pupCheckViewPlacement(qvView, mView);
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    // The world info receives the checked placement, not the raw one, but the angle as GetFOV gave
    // it, without the clamp or the multiplier of the projection. This happens even without a
    // graphics device.
    pwie->en_qvLastRenderedView = qvChecked;
    pwie->en_fLastRenderedFOVDeg = fFOV;
  }
  if (pgd != nullptr) pgd->SetViewPlacement(mView);

  // Projection, viewer entity and view placement are all set before this point, so that
  // preparation and rendering work from the same view.
  renPrepareScene();
  BeforeRenderScene();
  renRenderScene();
  // Cleared so that this puppet is not still taken for the viewer in whatever is rendered next.
  renSetViewerEntity(nullptr);
}
