#include "Engine/Graphics/Texture/Bakers/ProbeLight/ProbeCubeRender.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Probes/CubeFaces.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cstring>

namespace {

void DefaultProbeViewRenderer(INDEX, const Matrix34f &) { renRenderView(); }

FProbeViewRenderer _pfProbeViewRenderer = &DefaultProbeViewRenderer;

// Rows of each face's view rotation.
const FLOAT _aafProbeFaceRotations[CUBE_FACES][9] = {
  {0, 0, -1, 0, 1, 0, 1, 0, 0}, {0, 0, 1, 0, 1, 0, -1, 0, 0}, {1, 0, 0, 0, 0, -1, 0, 1, 0},
  {1, 0, 0, 0, 0, 1, 0, -1, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 1, 0, 0, 0, -1},
};

// The renderer settings a cube render forces: full-size rendering at a
// one-to-one ratio, and every pass that the frame may switch off switched on.
struct SProbeRenderSettings {
  CForcedSetting<INDEX> prs_fsWidth{ren_pixRenderingWidth, 0};
  CForcedSetting<INDEX> prs_fsHeight{ren_pixRenderingHeight, 0};
  CForcedSetting<FLOAT> prs_fsSizeRatio{ren_fRenderingSizeRatio, 1.0f};
  CForcedSetting<FLOAT> prs_fsPixelRatio{ren_fRenderingPixelRatio, 1.0f};
  CForcedSetting<BOOL> prs_fsToneMapping{ren_bToneMapping, TRUE};
  CForcedSetting<BOOL> prs_fsFlares{ren_bFlares, TRUE};
  CForcedSetting<BOOL> prs_fsDepthPrepass{renSwitchDepthPrepass, TRUE};
  CForcedSetting<BOOL> prs_fsShadowBuffers{renSwitchShadowBuffers, TRUE};
  CForcedSetting<BOOL> prs_fsCameraEffects{renSwitchCameraEffects, TRUE};
  CForcedSetting<BOOL> prs_fsImageProcessing{renSwitchImageProcessing, TRUE};
  CForcedSetting<BOOL> prs_fsBackgrounds{renSwitchBackgrounds, TRUE};
  CForcedSetting<BOOL> prs_fsHaze{renSwitchHaze, TRUE};
  CForcedSetting<BOOL> prs_fsFogVolumes{renSwitchFogVolumes, TRUE};
  CForcedSetting<INDEX> prs_fsDebugView{renDebugViewMode, 0};
};

// The viewer entity for a scope.
class CProbeViewerScope {
public:
  explicit CProbeViewerScope(CEntity *pen) : pvs_penOld(renGetViewerEntity()) { renSetViewerEntity(pen); }
  ~CProbeViewerScope() { renSetViewerEntity(pvs_penOld); }
  CProbeViewerScope(const CProbeViewerScope &) = delete;
  CProbeViewerScope &operator=(const CProbeViewerScope &) = delete;

private:
  CEntity *pvs_penOld;
};

// The off-screen canvas of a cube render; deleted when the scope ends, after
// which the device lets go of its managed resources.
class CProbeCanvasScope {
public:
  CGfxDevice *pcs_pgd;
  CRenderCanvas *pcs_prc;
  CProbeCanvasScope(CGfxDevice *pgd, PIX pixSize, INDEX ctSamples)
    : pcs_pgd(pgd),
      pcs_prc(pgd != nullptr ? pgd->CreateRenderCanvas(pixSize, pixSize, TRUE, GFX_RGBA8, GFX_DMAIN, ctSamples)
                             : nullptr) {}
  ~CProbeCanvasScope() {
    if (pcs_prc == nullptr) return;
    pcs_pgd->DeleteCanvas(pcs_prc);
    pcs_pgd->EvictManagedResources();
  }
  CProbeCanvasScope(const CProbeCanvasScope &) = delete;
  CProbeCanvasScope &operator=(const CProbeCanvasScope &) = delete;
};

// Where a face is read back: with HDR rendering the renderer's HDR result
// when it is the face's size, else the canvas itself.
CDrawPort *ProbeFaceSource(CDrawPort *pdpCanvas, BOOL bHDR, PIX pixSize) {
  if (!bHDR) return pdpCanvas;
  CDrawPort *pdpHDR = renGetHDRBufferDrawPort();
  if (pdpHDR == nullptr || pdpHDR->dp_pcvCanvas == nullptr) return pdpCanvas;
  if (pdpHDR->GetVisibleWidth() != pixSize || pdpHDR->GetVisibleHeight() != pixSize) return pdpCanvas;
  return pdpHDR;
}

// Copies the top-left pixSize x pixSize of a grabbed picture into a face.
void CopyGrabbedFace(CGfxDevice *pgd, CDrawPort *pdp, PIX pixSize, ULONG *pulFace) {
  PIX pixWidth = 0, pixHeight = 0;
  ULONG *pulGrab = (ULONG *)pgd->GrabDrawPort(pdp, pixWidth, pixHeight, TRUE);
  if (pulGrab == nullptr) return;
  if (pixWidth >= pixSize && pixHeight >= pixSize) {
    for (PIX y = 0; y < pixSize; y++) {
      memcpy(pulFace + (SQUAD)y * pixSize, pulGrab + (SQUAD)y * pixWidth, (size_t)pixSize * 4);
    }
  }
  memFree(pulGrab);
}

}  // namespace

FProbeViewRenderer texSetProbeViewRenderer(FProbeViewRenderer pfRenderer) {
  const FProbeViewRenderer pfOld = _pfProbeViewRenderer;
  _pfProbeViewRenderer = pfRenderer != nullptr ? pfRenderer : &DefaultProbeViewRenderer;
  return pfOld == &DefaultProbeViewRenderer ? nullptr : pfOld;
}

Matrix33f texProbeFaceRotation(INDEX iFace) {
  const FLOAT *pf = _aafProbeFaceRotations[iFace];
  return Matrix33f(pf[0], pf[1], pf[2], pf[3], pf[4], pf[5], pf[6], pf[7], pf[8]);
}

BOOL renRenderCubeFaces(CEntity *pen, const Vector3f &vPosition, PIX pixSize, ULONG *pulBlock) {
  if (pixSize < 1 || pulBlock == nullptr) return FALSE;
  SProbeRenderSettings prs;
  CProbeViewerScope pvs(pen);
  CGfxDevice *pgd = gfx_pGfxDevice;
  // HDR rendering resolves into its own target; without it the canvas takes
  // the anti-aliasing.
  const BOOL bHDR = gfx_bHDRRendering != 0;
  const INDEX ctSamples = bHDR ? 1 : 4;
  CForcedSetting<INDEX> fsSamples(gfx_iAntiAliasingSamples, ctSamples);
  CProbeCanvasScope pcs(pgd, pixSize, ctSamples);
  if (pcs.pcs_prc == nullptr) {
    conError("Cannot create off-screen rendering canvas.\n");
    return FALSE;
  }
  CDrawPort *pdp = pcs.pcs_prc->cv_pdpDrawPort;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, 0);
  Matrix44f mProjection;
  mthFrustumMatrix(mProjection, -0.1f, 0.1f, 0.1f, -0.1f, 0.1f, 25000.0f);
  pgd->SetProjection(mProjection);
  for (INDEX iFace = 0; iFace < CUBE_FACES; iFace++) {
    const Matrix34f mView(texProbeFaceRotation(iFace), vPosition);
    // The device takes the placement that brings the world into the view.
    const Matrix33f mToView = mView.Rotation().Transposed();
    pgd->SetViewPlacement(Matrix34f(mToView, -(mToView * vPosition)));
    _pfProbeViewRenderer(iFace, mView);
    CopyGrabbedFace(pgd, ProbeFaceSource(pdp, bHDR, pixSize), pixSize, pulBlock + (SQUAD)iFace * pixSize * pixSize);
  }
  return TRUE;
}
