/*
 * Works out which part of the window the game's picture fills, and supplies the fonts and text
 * printing drawn with it. The size ratio shrinks the view around the centre, the aspect ratio then
 * narrows or flattens it, and whatever is left over comes back as border boxes. Fonts are made at
 * first request and shared from a cache until prjForgetGameFonts empties it.
 */
#include "Game/Instance/RenderFrame.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/RenderingRatios.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <memory>

BOOL hud_bShowPause = TRUE;
BOOL hud_bShowLevelName = FALSE;
BOOL prj_bHardwareMouseCursor = TRUE;

// Brings settings that may hold anything into the range the drawing expects. An aspect of 0 means
// none is forced, because prjGetAspectBox then returns the whole area.
void prjClampRenderSettings(void) {
  gfx_iFinish = std::clamp<INDEX>(gfx_iFinish, 0, 3);
  // NaN compares false against both bounds: it is replaced first.
  if (!std::isfinite(gfx_fAspectRatio)) gfx_fAspectRatio = 0.0f;
  gfx_fAspectRatio = std::max(gfx_fAspectRatio, 0.0f);
  if (!std::isfinite(ren_fRenderingSizeRatio)) ren_fRenderingSizeRatio = 1.0f;
  ren_fRenderingSizeRatio = std::clamp(ren_fRenderingSizeRatio, 0.25f, 1.0f);
}

Box2l prjGetAspectBox(PIX pixWidth, PIX pixHeight, FLOAT fAspect) {
  Box2l box(0, 0, pixWidth, pixHeight);
  // Written as a negation so that NaN, too, returns the whole area.
  if (!(fAspect >= 0.001f) || pixWidth <= 0 || pixHeight <= 0) return box;
  const FLOAT fRatio = (FLOAT)pixWidth / (FLOAT)pixHeight;
  // A near match within 0.1% keeps the full area: 1366x768 at 16:9 would otherwise lose a single
  // column of pixels.
  if (std::fabs(fRatio - fAspect) < 0.001f * fAspect) return box;
  if (fRatio > fAspect) {
    // Adding 0.5 rounds to the nearest pixel, as the cast truncates. When an odd number of pixels
    // is left over, the extra one falls on the right.
    const PIX pixNewWidth = (PIX)((FLOAT)pixHeight * fAspect + 0.5f);
    box.x0 = (pixWidth - pixNewWidth) / 2;
    box.x1 = box.x0 + pixNewWidth;
  } else {
    // Too tall for the aspect: 1280x1024 at 16:9 gives a height of 720, from y 152 to 872.
    const PIX pixNewHeight = (PIX)((FLOAT)pixWidth / fAspect + 0.5f);
    box.y0 = (pixHeight - pixNewHeight) / 2;
    box.y1 = box.y0 + pixNewHeight;
  }
  return box;
}

// With 1920x1080, a size ratio of 0.5 and 4:3, the first stage gives x 480 to 1440 and y 270 to
// 810; the aspect then cuts the width of 960 to 720, so x runs from 600 to 1320.
Box2l prjGetMainViewBox(PIX pixWidth, PIX pixHeight, FLOAT fSizeRatio, FLOAT fAspect) {
  Box2l box(0, 0, pixWidth, pixHeight);
  if (fSizeRatio < 1.0f) {
    const FLOAT f0 = 0.5f - fSizeRatio / 2.0f, f1 = 0.5f + fSizeRatio / 2.0f;
    box = Box2l(std::clamp<PIX>((PIX)(pixWidth * f0), 0, pixWidth), std::clamp<PIX>((PIX)(pixHeight * f0), 0, pixHeight),
                std::clamp<PIX>((PIX)(pixWidth * f1), 0, pixWidth), std::clamp<PIX>((PIX)(pixHeight * f1), 0, pixHeight));
  }
  const Box2l boxAspect = prjGetAspectBox(box.x1 - box.x0, box.y1 - box.y0, fAspect);
  // The aspect box is relative to the shrunken box's corner and has to be moved back into window
  // coordinates.
  return Box2l(box.x0 + boxAspect.x0, box.y0 + boxAspect.y0, box.x0 + boxAspect.x1, box.y0 + boxAspect.y1);
}

// The top and bottom strips take the full width and the side strips only the inner height, so no
// pixel is covered twice. Empty strips are skipped, and array entries from the returned count on
// are left untouched.
INDEX prjGetUncoveredBorders(PIX pixWidth, PIX pixHeight, const Box2l &boxInner, Box2l (&aboxBorders)[4]) {
  const Box2l aboxAll[4] = {
    Box2l(0, 0, pixWidth, boxInner.y0),
    Box2l(0, boxInner.y1, pixWidth, pixHeight),
    Box2l(0, boxInner.y0, boxInner.x0, boxInner.y1),
    Box2l(boxInner.x1, boxInner.y0, pixWidth, boxInner.y1),
  };
  INDEX ct = 0;
  for (const Box2l &box : aboxAll) {
    if (box.x1 > box.x0 && box.y1 > box.y0) aboxBorders[ct++] = box;
  }
  return ct;
}

// ---- The game's fonts

namespace {

struct SGameFontSpec {
  const char *gfs_strFile;
  FLOAT gfs_fSize;  // 0: the font's own
  FLOAT gfs_fShadowDistance;
};
// Indexed by EGameFont, so the rows must keep its order. The last two share a file but differ in
// shadow distance, hence an instance for each.
constexpr SGameFontSpec _agfsFonts[GF_COUNT] = {
  {GD_LARGE_FONT, 0.35f, 0.15f},
  {GD_SMALL_FONT, 0.0f, 0.15f},
  {GD_SMALL_FONT, 0.0f, 0.2f},
};
constexpr FLOAT GF_SHADOW_DIRECTION = -45.0f;

std::unique_ptr<CFontInstance> _apfiGameFonts[GF_COUNT];

}  // namespace

// The cache keeps ownership: callers must not delete the result or hold it past
// prjForgetGameFonts. Null comes back for a number out of range, or when neither the file nor a
// default font is available; that failure is not cached, so the next call tries again.
CFontInstance *prjGetGameFont(EGameFont gf) {
  if (gf < 0 || gf >= GF_COUNT) return nullptr;
  std::unique_ptr<CFontInstance> &pfi = _apfiGameFonts[gf];
  if (pfi != nullptr) return pfi.get();
  const SGameFontSpec &gfs = _agfsFonts[gf];
  // Asked for only when the file is there, so content without it logs nothing.
  Ptr<CResource> pres;
  if (filFileExists(gfs.gfs_strFile)) resObtainResource(pres, mdTypeOf<CFont>(), 0, TRUE, TRUE, 3, gfs.gfs_strFile, "");
  CFont *pfnt = dynamic_cast<CFont *>(pres.Get());
  if (pfnt != nullptr) {
    pfi = std::make_unique<CFontInstance>();
    pfi->SetFont(pfnt);
    if (gfs.gfs_fSize > 0.0f) pfi->SetSize(FNT_FONT_HEIGHT, gfs.gfs_fSize);
  } else {
    const CFontInstance *pfiDefault = gfxGetDefaultFont();
    if (pfiDefault == nullptr || pfiDefault->GetFont() == nullptr) return nullptr;
    // A copy, because the shadow settings below would otherwise change the default font for
    // everyone. It stays cached even if the font's file turns up later.
    pfi = std::make_unique<CFontInstance>(*pfiDefault);
  }
  pfi->SetShadowDirection(GF_SHADOW_DIRECTION);
  pfi->SetShadowDistance(gfs.gfs_fShadowDistance);
  return pfi.get();
}

Vector2f prjPrintText(CFontInstance *pfi, const char *strText, FLOAT fX, FLOAT fY, COLOR col) {
  // Glyphs are shapes in their texture's alpha: drawn blended, over everything.
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) {
    pgd->DisableDepthTest();
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  }
  // The drawing call takes no font, so the default is swapped for its duration and put back
  // afterwards. With a null font the current default draws the text.
  CFontInstance *pfiPrevious = gfxGetDefaultFont();
  if (pfi != nullptr) gfxSetDefaultFont(pfi);
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText, pfi);
  gfxDrawText3D(strText, Vector3f(fX, fY, 0), col);
  gfxSetDefaultFont(pfiPrevious);
  return vSize;
}

// Pointers handed out earlier become invalid; the next request builds the font anew.
void prjForgetGameFonts(void) {
  for (std::unique_ptr<CFontInstance> &pfi : _apfiGameFonts) pfi.reset();
}

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrRenderFrame[] = {
  MD_GLOBAL(hud_bShowPause, "BOOL").Alias("Show pause").Flags(ulCvar | MDGF_SAVED),
  MD_GLOBAL(hud_bShowLevelName, "BOOL").Alias("Show level name").Flags(ulCvar | MDGF_SAVED),
  MD_GLOBAL(prj_bHardwareMouseCursor, "BOOL").Flags(ulCvar | MDGF_SAVED),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Instance/RenderFrame", _adrRenderFrame);
