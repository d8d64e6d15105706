// The running game's render step: the game view, the world's per-frame
// outputs and the pause text, the read-outs, the current state, the saving
// indicator, the overlays, the console, the border bars and the mouse
// cursor, into the draw port the main loop gives. A level behind a menu
// screen is dimmed (Game/Menus/Framework/Palette/MenuRenderStep.h).

#include "Game/Instance/ProjectInstance.h"
#include "Game/Instance/RenderFrame.h"
#include "Game/Hud/DebugOverlays.h"
#include "Game/Hud/Core/HudCvars.h"
#include "Debug/Testing/BenchmarkReport.h"
#include "Debug/Testing/Benchmark.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Palette/MenuRenderStep.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Input/Controllers/SystemController.h"
#include "Engine/Input/MainWindow.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/SyncLists.h"
#include "Network/Interfaces/NetworkInterface.h"

namespace {

// Made once, refilled every frame: the window's draw port and the game
// view's part of it.
CDrawPort &FullDrawPort(void) {
  static CDrawPort dp;
  return dp;
}
CDrawPort &MainDrawPort(void) {
  static CDrawPort dp;
  return dp;
}

// The current draw port's rectangles cleared to opaque black (colour only).
void ClearRectangles(const Box2l *pbox, INDEX ct) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  for (INDEX i = 0; i < ct; i++) {
    pgd->Clear(GFX_COLOR_BUFFER, pbox[i].x0, pbox[i].y0, pbox[i].x1 - pbox[i].x0, pbox[i].y1 - pbox[i].y0,
               0xFF000000UL, 1.0f, 0);
  }
}

// The full draw port's borders around the inner rectangle, cleared.
void ClearBorders(CDrawPort &dpFull, const Box2l &boxInner) {
  Box2l aboxBorders[4];
  const INDEX ct = prjGetUncoveredBorders(dpFull.GetFullWidth(), dpFull.GetFullHeight(), boxInner, aboxBorders);
  if (ct == 0) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, &dpFull, GFX_DRAW_2D);
  ClearRectangles(aboxBorders, ct);
}

// Whether an open menu screen hides the game's view.
BOOL IsGameViewHidden(void) {
  for (CMenuScreen *pms = menGetActiveScreen(); pms != nullptr; pms = pms->ms_pmsBelow) {
    if (pms->HidesGameView()) return TRUE;
  }
  return FALSE;
}

// One of the interface's traffic figures (1: total, 2: outgoing, 3:
// incoming), each in its own colour, at the game view's top right.
void DrawBandwidthReadout(CNetworkInterface *pni, PIX pixWidth) {
  if (pni == nullptr || hud_iShowBandwidth < 1 || hud_iShowBandwidth > 3) return;
  FLOAT fFigure = 0.0f;
  COLOR col = 0xFFFFFFFFUL;
  switch (hud_iShowBandwidth) {
    case 1: fFigure = pni->GetTotalBPS(); break;
    case 2:
      fFigure = pni->GetOutgoingBPS();
      col = 0xFF0000FFUL;
      break;
    default:
      fFigure = pni->GetIncomingBPS();
      col = 0xFFFF0000UL;
      break;
  }
  prjPrintText(prjGetGameFont(GF_LARGE), CString::PrintF("%1", fFigure), (FLOAT)(pixWidth - 75), 20.0f, col);
}

void ShowWindowCursor(BOOL bShow) {
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws == nullptr || pws->IsMouseCursorVisible() == bShow) return;
  if (bShow) pws->ShowMouseCursor();
  else pws->HideMouseCursor();
}

}  // namespace

void CProjectInstance::Render(CDrawPort *pdp) {
  prjClampRenderSettings();
  if (pdp == nullptr || pdp->GetFullWidth() <= 0 || pdp->GetFullHeight() <= 0) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pi_psimSimulation == nullptr) {
    if (pgd != nullptr) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
      pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    }
    netSetNetworkInterface(nullptr);
    return;
  }
  MakeCurrent();
  CProfileScope psRendering;
  if (prfIsProfilingActive()) {
    static const IDENT idRendering("Rendering");
    psRendering.Begin(idRendering);
  }
  if (pgd != nullptr && gfx_iFinish == 1 && gfx_iWaitVSyncs <= 0) pgd->Finish(FALSE);

  CDrawPort &dpFull = FullDrawPort();
  CDrawPort &dpMain = MainDrawPort();
  dpFull = *pdp;
  const Box2l boxMain =
    prjGetMainViewBox(dpFull.GetFullWidth(), dpFull.GetFullHeight(), ren_fRenderingSizeRatio, gfx_fAspectRatio);
  dpFull.GetSubDrawPort(dpMain, boxMain);
  const PIX pixWidth = dpMain.GetFullWidth(), pixHeight = dpMain.GetFullHeight();
  {
    CDrawingScope dsMain;
    gfxBeginDrawingToDrawPort(dsMain, &dpMain, GFX_DRAW_2D);
    if (gfx_bTexturePretouching) texPretouchTextures(Box2l(0, 0, pixWidth, pixHeight));
    if (gfx_iShaderPretouching == 1) shaPretouchShaders();
    app_iGameScreenWidth = pixWidth;
    app_iGameScreenHeight = pixHeight;

    // The game's view: the free camera's, else the player's.
    if (pi_picController != nullptr && !IsGameViewHidden()) {
      // A level seen behind a menu screen is dimmed.
      menAddMenuPostProcessing();
      if (inp_mcManualCamera.mc_bOn) {
        DrawGameView();
      } else {
        pi_picController->RenderOverlay(&dpMain);
        const CString strAdjust = pi_pscSystem != nullptr ? pi_pscSystem->GetWeaponAdjustOverlay() : CString();
        if (strAdjust != "") {
          gfxResetViewTransform();
          prjPrintText(prjGetGameFont(GF_SMALL), strAdjust, 10.0f, 10.0f, 0xFFFFFFFFUL);
        }
      }
    }
  }
  ClearBorders(dpFull, prjGetAspectBox(dpFull.GetFullWidth(), dpFull.GetFullHeight(), gfx_fAspectRatio));

  CDrawingScope dsMain;
  gfxBeginDrawingToDrawPort(dsMain, &dpMain, GFX_DRAW_2D);
  if (pgd != nullptr && pi_jsqStates.ssq_pssCurrent == nullptr && pi_picController == nullptr) {
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
  }

  // The world's sounds, movies and vibrations follow the frames the game runs in.
  CSimulation *psim = pi_psimSimulation;
  const BOOL bInterfaceHeld = psim->sim_bInterfacePause && (pi_pniNetwork == nullptr || pi_pniNetwork->IsLocal());
  if (!psim->sim_bPaused && !bInterfaceHeld) {
    prfSetFrameSection(3);
    wldUpdateSyncLists(timGetRealTime());
    prfSetFrameSection(4);
  } else if (psim->sim_bPaused && hud_bShowInfo && hud_bShowPause) {
    CFontInstance *pfi = prjGetGameFont(GF_LARGE);
    const char *strPaused = strTranslate("RORUSimulation.Paused=PAUSED");
    Vector2f vSize(0, 0);
    txtMeasureText(vSize, strPaused, pfi);
    prjPrintText(pfi, strPaused, (FLOAT)((PIX)(pixWidth - vSize.x) / 2),
              (FLOAT)((PIX)(pixHeight - vSize.y) / 2 - 30), 0xFFFFFFFFUL);
  }

  if (hud_bShowLevelName) {
    CString strLevel = psim->GetWorldFileName().GetFileBaseName();
    strLevel.ReplaceAll("_", " ");
    if (strLevel != "") prjPrintText(prjGetGameFont(GF_LARGE), strLevel, 200.0f, 40.0f, 0xFFFFFFFFUL);
  }

  // A connected client's round trip to its server.
  CNetworkInterface *pni = pi_pniNetwork;
  if (hud_bShowPing && pni != nullptr && pni->IsClient() && !pni->IsPlayingDemo() && pni->IsConnected()) {
    const INDEX iPing = pni->GetClientPing(pni->GetLocalClientIndex());
    prjPrintText(prjGetGameFont(GF_LARGE), CString::PrintF("%1", iPing), (FLOAT)(pixWidth - 75),
                 (FLOAT)(pixHeight - 60), 0xFFFFFFFFUL);
  }

  if (pi_jsqStates.ssq_pssCurrent != nullptr) pi_jsqStates.ssq_pssCurrent->Render(&dpMain);
  if (pi_siSaving.IsActive()) pi_siSaving.Render(&dpMain);

  gfxResetViewTransform();
  DrawBandwidthReadout(pni, pixWidth);
  psRendering.End();

  // The performance read-outs over the game and the menus.
  hudDrawDebugOverlays(&dpMain, prjGetGameFont(GF_LARGE), prjGetGameFont(GF_SMALL));

  // The console over everything; closed, it shows its recent lines.
  if (!pi_gchConsole.IsOpen()) pi_ccChat.Render(&dpMain, prjGetGameFont(GF_CONSOLE));
  pi_gchConsole.Render(&dpMain, prjGetGameFont(GF_CONSOLE));

  // The borders the game's view leaves in the window.
  ClearBorders(dpFull, boxMain);

  // The window's cursor, while the input devices are free.
  if (!prjIsInputCaptured() && prjGetProjectInstance() != nullptr) {
    const BOOL bWanted = pi_gchConsole.IsOpen() || pi_ccChat.IsOpen() || pi_jsqStates.ssq_pssCurrent == nullptr ||
                         pi_jsqStates.ssq_pssCurrent->WantsMousePointer();
    if (!pi_bMouseInside) {
      ShowWindowCursor(TRUE);
    } else if (prj_bHardwareMouseCursor) {
      ShowWindowCursor(bWanted);
    } else {
      // The menus' pointer in place of the window's cursor.
      if (bWanted) menRenderMousePointer(&dpFull, pi_pixRawMouseX, pi_pixRawMouseY, menGetScale(pixHeight));
      ShowWindowCursor(FALSE);
    }
  }
  ReleaseCurrent();
}

void CProjectInstance::DrawBenchmarkReport(CDrawPort *pdp) { bmkDrawOnScreenReport(pdp); }

void CProjectInstance::EndBenchmarkFrame(void) { bmkEndFrame(); }

void CProjectInstance::DrawGameView(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pgd->gd_pdpCurrent == nullptr) return;
  const CDrawPort *pdp = pgd->gd_pdpCurrent;
  const FLOAT fAspect = (FLOAT)pdp->GetFullWidth() / (FLOAT)std::max<PIX>(pdp->GetFullHeight(), 1);
  // The far plane at 10000; the near one where every other view has it (a
  // near plane at the far distance would leave no depth range at all).
  Matrix44f mProjection;
  mthPerspectiveFromHorizontalFOV(mProjection, inp_mcManualCamera.mc_fFOV * MTH_PI / 180.0f, fAspect,
                                  ren_fNearClipDistance, 10000.0f);
  pgd->SetProjection(mProjection);
  const QuatVect qvCamera(mthAnglesToQuaternion(inp_mcManualCamera.mc_vAngles), inp_mcManualCamera.mc_vPosition);
  pgd->SetViewPlacement(mthInvertRigidMatrix(qvCamera.ToMatrix()));
  renRenderView();
}
