// The saving indicator in the render step: the dimming over the game view,
// then the message and the turning indicator in its upper left corner.
#include "Game/Saving/SavingIndicator.h"
#include "Game/Instance/RenderFrame.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Engine/Core/Threads/Thread.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <algorithm>
#include <cmath>

FLOAT prj_fSavingMessageFontScale = 0.75f;

// An opacity of 0..1 as the alpha byte of a colour.
static ULONG AlphaOf(FLOAT fOpacity) {
  const FLOAT f = std::round(std::clamp(fOpacity, 0.0f, 1.0f) * 255.0f);
  return (ULONG)f << 24;
}

Vector2f CSavingIndicator::GetMessagePosition(FLOAT fWidth, FLOAT fHeight) {
  const FLOAT fScale = hudGetScale();
  // The safe area is a share of the port: what it leaves is split between
  // the two sides.
  const FLOAT fMarginX = (1.0f - gfxGetSafeAreaX()) * fWidth * 0.5f;
  const FLOAT fMarginY = (1.0f - gfxGetSafeAreaY()) * fHeight * 0.5f;
  return Vector2f(50.0f * fScale + fMarginX, 50.0f * fScale + fMarginY);
}

void CSavingIndicator::Render(CDrawPort *pdp) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pdp == nullptr || pgd == nullptr) return;
  FLOAT fMessage = 0.0f, fDimming = 0.0f;
  GetOpacities(fMessage, fDimming);
  const ULONG ulDimming = AlphaOf(fDimming), ulMessage = AlphaOf(fMessage);
  pgd->DisableDepthTest();
  pgd->DisableDepthWrite();
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  if (ulDimming != 0) {
    gfuDrawFilledRectangle(Box2f(0, 0, (FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight()), ulDimming);
  }
  if (ulMessage != 0) {
    // The HUD's scale, inside the safe area as the HUD is.
    const FLOAT fScale = hudGetScale();
    const Vector2f vPosition = GetMessagePosition((FLOAT)pdp->GetFullWidth(), (FLOAT)pdp->GetFullHeight());
    const FLOAT fX = vPosition.x, fY = vPosition.y;
    const COLOR col = 0x00FFFFFFUL | ulMessage;
    CFontInstance *pfiLarge = prjGetGameFont(GF_LARGE);
    CFontInstance fi;
    if (pfiLarge != nullptr) {
      fi = *pfiLarge;
      fi.fi_fScale *= prj_fSavingMessageFontScale * fScale;
    }
    const Vector2f vSize = prjPrintText(pfiLarge != nullptr ? &fi : nullptr,
                                        strTranslate("RORUSaving.Game=Saving game. Please wait..."), fX, fY, col);
    const FLOAT fHeight = pfiLarge != nullptr ? fi.GetSize(FNT_ABSOLUTE) : vSize.y;
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    si_aiActivity.Draw(Vector2f(fX - 0.625f * fHeight - 5.0f, fY + 0.5f * fHeight), 1.25f * fHeight, col);
  }
  // On one processor the saving job's thread runs only while this one sleeps.
  if (thrGetProcessorCount() == 1) thrSleep(0.01f);
}

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrSavingIndicator[] = {
  MD_GLOBAL(prj_fSavingMessageFontScale, "FLOAT").Flags(ulCvar),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Saving/SavingIndicatorDrawing", _adrSavingIndicator);
