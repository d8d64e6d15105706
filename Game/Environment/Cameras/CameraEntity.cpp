// The render through a camera, its reflection and the view listener.

#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/PuppetView.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Texture/TextureBudget.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/SyncLists.h"
#include <algorithm>

CDataType *CCameraProperties::mdGetDataType(void) const { return mdTypeOf<CCameraProperties>(); }
CDataType *CCameraEntity::mdGetDataType(void) const { return mdTypeOf<CCameraEntity>(); }

namespace {
// The bars beside the image are opaque black.
constexpr COLOR CAMERA_BAR_COLOR = 0xFF000000UL;
// Degrees to radians as the view has always converted them.
constexpr FLOAT CAMERA_DEGREES_TO_RADIANS = 0.0055555557f * 3.1415927f;
}  // namespace

void CCameraEntity::RenderView(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  const FLOAT fFOV = GetFOV();
  const FLOAT fFocus = GetFocus();
  const FLOAT fAspect = GetAspectRatio();
  QuatVect qvPlacement;
  GetPlacement(qvPlacement);

  // The full copy paints the bars; the image copy is narrowed to the aspect.
  CDrawPort dpFull = *pgd->gd_pdpCurrent;
  CDrawPort dpImage = *pgd->gd_pdpCurrent;
  gfxPushDrawPort(nullptr, 0);
  dpImage.FitToAspectRatio(fAspect);
  pgd->SetDrawPort(&dpImage, 0);

  // A NaN field of view takes the narrowest rather than reaching the matrix.
  const FLOAT fClampedFOV = std::clamp(fFOV, CAMERA_MIN_FOV, CAMERA_MAX_FOV);
  const FLOAT fRenderFOV = fClampedFOV == fClampedFOV ? fClampedFOV : CAMERA_MIN_FOV;
  const PIX pixW = dpImage.GetFullWidth(), pixH = dpImage.GetFullHeight();
  FLOAT fNear, fFar;
  renGetViewDistances(fNear, fFar);
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, fRenderFOV * CAMERA_DEGREES_TO_RADIANS,
                                  pixH > 0 ? (FLOAT)pixW / (FLOAT)pixH : 1.0f, fNear, fFar);
  pgd->SetProjection(mProjection);

  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) {
    pwie->en_qvLastRenderedView = qvPlacement;
    pwie->en_fLastRenderedFOVDeg = fFOV;
  }
  pgd->SetViewPlacement(mthInvertRigidMatrix(qvPlacement.ToMatrix()));
  renSetCameraFOVAndFocus(fFOV, fFocus);

  renSetViewerEntity(this);
  {
    // Continuous only when this camera was drawn less than 0.1 s ago.
    CViewProxyScope vps(en_tmLastRenderView);
    renRenderView();
  }
  renSetViewerEntity(nullptr);

  dpFull.FillAspectBars(fAspect, CAMERA_BAR_COLOR);
  // The image draw port is still current: the fade leaves the bars black.
  const COLOR colFade = GetFadeColor();
  if ((colFade >> 24) != 0) {
    gfxResetViewTransform();
    // An overlay of the whole image: the scene's depth has no say in it.
    pgd->DisableDepthTest();
    pgd->DisableDepthWrite();
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxFillDrawPort(colFade);
  }
  gfxPopViewTransform(0);

  Vector3f vVelocity(0.0f, 0.0f, 0.0f);
  GetLinearVelocity(vVelocity);
  sndSetViewListener(qvPlacement, vVelocity);
}

void sndSetViewListener(const QuatVect &qvPlacement, const Vector3f &vVelocity) {
  CSimulation *psim = prjGetRunningSimulation();
  if (psim == nullptr || psim->sim_bPaused) return;
  if (CSoundSyncList *pssl = wldGetSoundSyncList()) pssl->AddListener(nullptr, 1.0f, 1.0f, qvPlacement, vVelocity);
  vibAddFeeler(nullptr, qvPlacement.v, 0.5f, inpGetDevice(prjCurrentInputDevice));
}

namespace {
constexpr SDeclMember _admCameraEntity[] = {
  MD_MEMBER(CCameraEntity, en_tmLastRenderView, "Time").Flags(MDF_NOTSAVEDORCOPIED),
};

constexpr SDeclRecord _adrCameraEntity[] = {
  mdStruct<CCameraProperties>("CCameraProperties").Base("SBaseProperties"),
  mdStruct<CCameraEntity>("CCameraEntity").Base("SBaseEntity").Members(_admCameraEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Cameras/CameraEntity", _adrCameraEntity);
