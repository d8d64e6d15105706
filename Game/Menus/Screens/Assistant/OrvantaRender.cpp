// The assistant browser's drawing: the background turning both ways under
// the band, the assistant's world into the preview's texture, the widgets,
// the fade from black; and the close once the panels have slid out.

#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Screens/MenuSimulationView.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <cmath>

namespace {

constexpr FLOAT _fOrvBackgroundSpeed = 0.2f;  // radians a second

// An angle into [-pi, pi).
FLOAT WrapOrvAngle(FLOAT fAngle) {
  if (!std::isfinite(fAngle)) return 0.0f;
  const DOUBLE d2Pi = 2.0 * M_PI;
  DOUBLE d = std::fmod((DOUBLE)fAngle + M_PI, d2Pi);
  if (d < 0.0) d += d2Pi;
  FLOAT f = (FLOAT)(d - M_PI);
  // Rounding to a float may land on pi itself.
  if (f >= (FLOAT)M_PI) f = -(FLOAT)M_PI;
  return f;
}

}  // namespace

void CMSOrvanta2::AdvanceBackground(void) {
  const Time tmNow = timGetRealTime();
  ms_fBackgroundAngle = WrapOrvAngle(ms_fBackgroundAngle + _fOrvBackgroundSpeed * timToSeconds(tmNow - ms_tmLastFrame));
  ms_tmLastFrame = tmNow;
}

void CMSOrvanta2::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  AdvanceBackground();
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CMenuPalette *pmp = menGetMenuPalette();

  // The background, both ways round, in the band's draw port.
  if (pgd != nullptr && ms_phwBackground != nullptr && ms_ptexBackgound.Get() != nullptr) {
    CDrawPort dpBand;
    pdp->GetSubDrawPort(dpBand, widGetPixelRect(ms_phwBackground));
    if (dpBand.GetVisibleWidth() > 0 && dpBand.GetVisibleHeight() > 0) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, &dpBand, GFX_DRAW_2D);
      pgd->SetBlendType(GFU_BT_TRANSLUCENT);
      const FLOAT fW = (FLOAT)dpBand.GetFullWidth(), fH = (FLOAT)dpBand.GetFullHeight();
      const FLOAT fSide = std::round(std::sqrt(fW * fW + fH * fH));
      const COLOR col = pmp != nullptr ? pmp->mp_colMessageBoxBorder : 0xFFFFFFFFUL;
      const Vector2f vCentre(fW * 0.5f, fH * 0.5f);
      // A square turned in the screen's plane is as sharp along every
      // direction: anisotropic filtering has nothing to add.
      const BOOL bFlatWas = gfxSetFlatSampling(TRUE);
      gfxDrawTexturedQuad(ms_ptexBackgound.Get(), vCentre, fSide, fSide, ms_fBackgroundAngle, col);
      gfxDrawTexturedQuad(ms_ptexBackgound.Get(), vCentre, fSide, fSide, -ms_fBackgroundAngle, col);
      gfxSetFlatSampling(bFlatWas);
    }
  }

  // The assistant's world into the preview's texture, at the picture's size.
  if (pgd != nullptr && ms_bRenderWorldSim && ms_phwRenderPanel != nullptr && ms_pctxWorld.Get() != nullptr) {
    const Vector2l vSize = widPixelBoxSize(ms_phwRenderPanel->wid_boxAbsolute);
    menRenderSimulationView(orvGetAssistantSimulation(), vSize.x, vSize.y, ms_pctxWorld.Get(), FALSE);
  }

  CMenuScreen::Render(pdp);

  // Black over everything during the first half of the slide in and the
  // second half of the slide out.
  const FLOAT fProgress = ComputeSlideProgress();
  const FLOAT fFade = std::max(0.0f, 1.0f - 2.0f * fProgress);
  const ULONG ulAlpha = (ULONG)std::lround(255.0f * fFade);
  if (pgd != nullptr && ulAlpha != 0) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    gfxFillDrawPort(ulAlpha << 24);
  }

  if (fProgress == 0.0f) CloseWhenSlidOut();
}

BOOL CMSOrvanta2::CloseWhenSlidOut(void) {
  if (!ms_bExitOrvanta || ComputeSlideProgress() != 0.0f || !menGetScreenStack().Contains(this)) return FALSE;
  // Slid out: the screen goes and the game's view fades back in.
  Close(ORV_CLOSE_COMMAND);
  CProjectInstance *ppi = prjGetProjectInstance();
  CPlayerController *ppc = ppi != nullptr ? dynamic_cast<CPlayerController *>(ppi->pi_picController) : nullptr;
  if (CPlayerBrainEntity *penBrain = ppc != nullptr ? ppc->GetBrain() : nullptr) {
    penBrain->en_tmStartFadein = timGetRealTime();
  }
  return TRUE;
}
