/*
 * Runs a frame in two halves that share ren_sfFrame. renPrepareScene clamps the settings, chooses
 * the target and has the root view collect its commands; renRenderScene executes shadow buffers,
 * global commands and the root view, frees the frame and rescales a reduced image to the real
 * target. They must run in that order, as renRenderView does. Prepare may stop early, and the
 * render half still has to run then, since it frees the frame and takes back a pushed draw port.
 */
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/FrameEnvironment.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/PreparedScene.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/Passes/DebugObjectPasses.h"
#include "Engine/Rendering/Passes/RescalePass.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Rendering/Shadows/ShadowBufferDebug.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Physics/Collision/ContactDebug.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/Ident.h"

SSceneFrame ren_sfFrame;
BOOL renSwitchDepthPrepass = TRUE;
BOOL renSwitchShadowBuffers = TRUE;
BOOL renSwitchCameraEffects = TRUE;
BOOL renSwitchImageProcessing = TRUE;
BOOL renSwitchBackgrounds = TRUE;
BOOL renSwitchHaze = TRUE;
BOOL renSwitchFogVolumes = TRUE;

static CEntity *_penViewer = nullptr;

// Returns the entity just set, not the previous one.
CEntity *renSetViewerEntity(CEntity *pen) { return _penViewer = pen; }
CEntity *renGetViewerEntity(void) { return _penViewer; }

// Opens a profiler scope for the life of the object while profiling is on.
class CRenderProfileScope {
public:
  // Whether the scope was opened is remembered, so begin and end stay paired even if profiling is
  // switched on or off in between.
  explicit CRenderProfileScope(const IDENT &idScope) : rps_bOpen(prfIsProfilingActive()) {
    if (rps_bOpen) prfBeginScope(idScope);
  }
  ~CRenderProfileScope() {
    if (rps_bOpen) prfEndScope();
  }
private:
  BOOL rps_bOpen;
};

static void CountInProfile(const char *strName, INDEX ctCount) {
  if (!prfIsProfilingActive()) return;
  prfAddToScope(IDENT(strName), (FLOAT)ctCount);
}

// The domains' debug visualisations; each owner adds its drawer.
static CStaticStackArray<RenCmdCallbackFunction> _apDomainDebugDrawers;

// Duplicates are not filtered: a function added twice draws twice.
void renAddDomainDebugDrawer(RenCmdCallbackFunction pFunction) { _apDomainDebugDrawers.Push(pFunction); }

void renDrawDomainDebugVisualisations(void *pvDomain) {
  for (INDEX i = 0; i < _apDomainDebugDrawers.Count(); i++) _apDomainDebugDrawers[i](pvDomain);
  // The physics display draws the current world's contacts in the view.
  phyDrawPhysicsDebug();
}

// The prepare's reduced-resolution canvas: when the view asks for
// one; a lease that fails leaves the view at full size.
static void SetUpReducedTarget(CGfxDevice *pgd, CDrawPort *pdpTarget, FLOAT fScale) {
  SSceneFrame &sf = ren_sfFrame;
  sf.sf_dpScaled = CDrawPort();
  PIX pixW, pixH;
  if (!renGetReducedCanvasSize(pdpTarget->GetFullWidth(), pdpTarget->GetFullHeight(), fScale, pixW, pixH)) return;
  BOOL bCreated = FALSE;
  CCanvas *pcv = renLeaseFrameCanvas(renScaledCanvasKey(pixW, pixH), pixW, pixH, pdpTarget->dp_pcvCanvas->GetFormat(),
                                     bCreated);
  if (pcv == nullptr) return;
  if (bCreated) renReleaseHDRBuffers();
  sf.sf_dpScaled.InitForCanvas(pcv);
  // A non-null sf_pdpPushed tells renRenderScene that a draw port was pushed here and where the
  // image has to go, so it must be set exactly when the push is made.
  sf.sf_pdpPushed = pdpTarget;
  gfxPushDrawPort(&sf.sf_dpScaled, 0);
  (void)pgd;
}

void renPrepareScene(void) {
  static const IDENT idPrepare("Prepare scene");
  CRenderProfileScope rps(idPrepare);
  SSceneFrame &sf = ren_sfFrame;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // The root view pointer is still null from the last renFreeFrame, so a render after this return
  // executes no view.
  if (!renBeginEnvironmentFrame()) return;
  CWorld *pwo = wldGetCurrentWorld();
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  sf.sf_prdDomain = prd;

  // Has to precede the resolution and shadow scaling below, which read the clamped variables.
  renClampFrameSettings();
  ren_rfFrame.rf_lrcAll.SetAllocationStep(1024);

  CDrawPort *pdpTarget = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  const BOOL bTarget = pdpTarget != nullptr && pdpTarget->dp_pcvCanvas != nullptr;
  const PIX pixW = bTarget ? pdpTarget->GetFullWidth() : 0, pixH = bTarget ? pdpTarget->GetFullHeight() : 0;
  const FLOAT fScale = renGetResolutionScale(pixW, pixH);
  renComputeShadowScaling(pixW, pixH, fScale, sf.sf_iShadowBufferSize, sf.sf_iShadowDensity);
  // Cleared here as well because SetUpReducedTarget is skipped when there is no target.
  sf.sf_dpScaled = CDrawPort();
  if (bTarget) SetUpReducedTarget(pgd, pdpTarget, fScale);

  // With sector lighting in the visibility domain only the views that see a
  // lit sector allow shadows.
  const CVisibilityDomain *pvd = pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
  sf.sf_bShadowsAllowed = !(vis_bNoShadowsInUnlitSectors && pvd != nullptr && pvd->HasSectorLighting());
  // Without a rendering domain there are no lights either.
  sf.sf_bNoLights = prd == nullptr || prd->rd_cliLights.Count() == 0;
  sf.sf_colOverlay = 0;

  renBeginHDRRendering();

  sf.sf_bFrameActive = TRUE;
  CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
  if (pvrc == nullptr) return;
  renSetCurrentView(nullptr);
  pvrc->Activate();
  pvrc->rc_ulSortKey = 0;
  sf.sf_pvrcRootView = pvrc;
  pvrc->Submit();

  // Read only now, after a reduced target may have been pushed, so the view is set up for the port
  // it will draw to. Without a device it gets an empty port and identity matrices.
  const CDrawPort dpView = pgd != nullptr && pgd->gd_pdpCurrent != nullptr ? *pgd->gd_pdpCurrent : CDrawPort();
  const Matrix34f mView = pgd != nullptr ? pgd->gd_mView : Matrix34f::Identity();
  const Matrix44f mProjection = pgd != nullptr ? pgd->gd_mProjection : Matrix44f::Identity();
  pvrc->Setup(mView, mProjection, dpView, 0.0f, 1.0f, renGetDomainViewKey(prd));
  pvrc->vrc_eRenderingMode = (RenderingSettingsModes)renDebugViewMode;
  sf.sf_vViewerPosition = pvrc->vrc_vViewerPosition;
  sf.sf_fFieldOfViewTan = pvrc->vrc_fFOVTan;
  // Recorded before Collect, so whatever reads the viewer while collecting gets this view's
  // position and not the last one's.
  renSetPreparedViewerPosition(sf.sf_vViewerPosition);

  pvrc->vrc_ulFlags = renGetRootViewFlags(ren_bToneMapping, renSwitchCameraEffects, renSwitchImageProcessing);

  pvrc->Collect();
  pvrc->Apply();

  renAddCallbackRenCmd(RCK_DOMAINDEBUG, 0.0f, renDrawDomainDebugVisualisations, prd);
  renAddDebugObjectPasses();
}

static void ExecuteShadowBuffers(void) {
  static const IDENT idShadows("Render shadows");
  CRenderProfileScope rps(idShadows);
  // The texture settings are global, so they are saved here and put back after the loop, whether
  // or not bilinear filtering is forced.
  const INDEX iFiltering = tex_iFiltering, iAnisotropy = tex_iAnisotropy;
  const FLOAT fLODBias = tex_fLODBias;
  CRenCmdList &lrc = ren_rfFrame.rf_lrcShadowBuffers;
  if (shb_bForceBilinearFiltering) {
    tex_iFiltering = 21;
    tex_iAnisotropy = 1;
    tex_fLODBias = 0.0f;
  }
  // The depth programs write the moments in the encoding of the format now set.
  if (lrc.Count() > 0) renUpdateDepthShadowPrograms();
  // A shadow buffer may add further ones; the count is read every step.
  for (INDEX i = 0; i < lrc.Count(); i++) lrc[i]->Execute();
  // Counted after the loop, so buffers added while it ran are included.
  CountInProfile("Shadow buffers", lrc.Count());
  tex_iFiltering = iFiltering;
  tex_iAnisotropy = iAnisotropy;
  tex_fLODBias = fLODBias;
}

static void ExecuteGlobalCommands(void) {
  static const IDENT idGlobal("Global commands");
  CRenderProfileScope rps(idGlobal);
  CRenCmdList &lrc = ren_rfFrame.rf_lrcGlobal;
  // Runs from the last command to the first. The start index is taken once, so a command appended
  // during the loop would not be run.
  for (INDEX i = lrc.Count() - 1; i >= 0; i--) lrc[i]->Execute();
  CountInProfile("Global commands", lrc.Count());
}

void renFreeFrame(void) {
  SSceneFrame &sf = ren_sfFrame;
  // Comes first, so the commands' destructors run while the view records and visible objects still
  // exist.
  renFreeFrameCommands();
  // The root view was among the commands just destroyed; a pointer left here would be executed if
  // the next prepare stopped early.
  sf.sf_pvrcRootView = nullptr;
  // The domain may go with its world before the next frame is prepared.
  sf.sf_prdDomain = nullptr;
  renFreeViewRecords();
  renFreeVisibleObjects();
  renEndHDRFrame();
}

void renRenderScene(void) {
  static const IDENT idRender("Render scene");
  CRenderProfileScope rps(idRender);
  SSceneFrame &sf = ren_sfFrame;
  CGfxDevice *pgd = gfx_pGfxDevice;
  // With a reduced target this is taken after the push in renPrepareScene, so the port put back
  // below is the one the scene was set up for, not the full-size target.
  CDrawPort *pdpRemembered = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  renSetCurrentView(nullptr);
  sf.sf_bFrameActive = FALSE;

  // Shadow buffer commands skipped here are still destroyed with the rest of the frame.
  if (!ren_bPrebakedDynamicLights && renSwitchShadowBuffers) ExecuteShadowBuffers();
  ExecuteGlobalCommands();
  renShowChosenShadowBuffer();
  // Without a root view (no environment) nothing runs, but the frame is
  // still freed and the draw port restored.
  if (sf.sf_pvrcRootView != nullptr) {
    // On a device that can stall there, a multisampled scene samples its
    // textures without anisotropy.
    const INDEX iAnisotropy = tex_iAnisotropy;
    if (gfx_bAnisotropyStallsMultisampled && gfx_ctMultiSamplesSet > 1) tex_iAnisotropy = 1;
    // Runs after the shadow buffers and global commands, so the view can use what they have drawn.
    sf.sf_pvrcRootView->Execute();
    tex_iAnisotropy = iAnisotropy;
  }
  // The steps below no longer touch commands or views; they need just the overlay colour, the
  // scaled port and the pushed target, which stay in ren_sfFrame.
  renFreeFrame();

  if (pgd != nullptr) pgd->SetDrawPort(pdpRemembered, 0);
  sf.sf_bShadowsAllowed = TRUE;
  sf.sf_bNoLights = TRUE;

  // The top byte is the colour's opacity: 0x80000000 darkens the image, while 0x00FFFFFF draws
  // nothing and is skipped.
  if ((sf.sf_colOverlay & 0xFF000000UL) != 0 && pgd != nullptr && pdpRemembered != nullptr) {
    gfxPushDrawPort(pdpRemembered, 0);
    gfxResetViewTransform();
    pgd->DisableDepthTest();
    pgd->DisableDepthWrite();
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxFillDrawPort(sf.sf_colOverlay);
    gfxPopViewTransform(0);
  }
  // Comes after the overlay, so the overlay is rescaled along with the scene. The pop matches the
  // push in SetUpReducedTarget, and clearing the pointer keeps a later frame at full size from
  // popping again.
  if (sf.sf_pdpPushed != nullptr) {
    renRescaleDrawPort(&sf.sf_dpScaled, sf.sf_pdpPushed, ren_iRescalingFilter);
    gfxPopViewTransform(0);
    sf.sf_pdpPushed = nullptr;
  }
}

void renRenderView(void) {
  renPrepareScene();
  renRenderScene();
}
