#include "tools/SampleLevel/Surfaces/SampleHudGauges.h"
#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "tools/SampleLevel/Surfaces/SampleWeaponIcons.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Text/Font.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Hud/Elements/Texts/HudLogElement.h"
#include "Game/Hud/Elements/Texts/SavingHudElement.h"
#include "Game/Hud/Elements/Texts/SubtitlesHudElement.h"
#include "Game/Hud/Elements/Texts/TextScrollHudElement.h"
#include "Game/Weapons/AmmoTypes.h"
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The ammunition in its type order, each drawn in a 32 x 32 icon.
std::vector<SIconLayer> AmmoLayers(INDEX iAmmo) {
  switch (iAmmo) {
    case AI_SHELLS: {
      // Two shells side by side, their brass bases cut off by a groove.
      const std::vector<SIconPart> aipShell = {smpRect(0, 0, 8, 18), smpRect(-1, 19, 9, 24), smpRect(0, 18, 8, 19, TRUE)};
      return {{aipShell, 7, 4}, {aipShell, 18, 4}};
    }
    case AI_BULLETS: {
      const std::vector<SIconPart> aipBullet = {smpDisc(3, 5, 3), smpRect(0, 5, 6, 11), smpRect(0, 12, 6, 22)};
      return {{aipBullet, 5, 5}, {aipBullet, 13, 5}, {aipBullet, 21, 5}};
    }
    case AI_ROCKETS:
      return {{{smpQuad(16, 1, 20, 7, 20, 24, 12, 24), smpQuad(16, 1, 16.5f, 2, 12, 24, 12, 7), smpQuad(12, 18, 12, 27, 7, 30, 7, 24),
                smpQuad(20, 18, 25, 24, 25, 30, 20, 27), smpRect(13, 24, 19, 30)}}};
    case AI_GRENADES:
      return {{{smpDisc(16, 19, 10), smpRect(12, 5, 20, 10), smpRect(15, 2, 17, 5), smpDisc(16, 19, 3, TRUE)}}};
    case AI_NAPALM:
      return {{{smpRect(8, 8, 24, 30), smpDisc(16, 8, 8), smpRect(13, 1, 19, 4), smpRect(11, 14, 21, 16, TRUE),
                smpRect(11, 22, 21, 24, TRUE)}}};
    case AI_ELECTRICITY:
      return {{{smpQuad(18, 1, 22, 1, 15, 15, 9, 17), smpQuad(9, 15, 23, 15, 23, 17, 9, 17),
                smpQuad(17, 15, 23, 15, 14, 31, 10, 31)}}};
    case AI_CANNON_BALLS:
      return {{{smpDisc(16, 17, 13), smpDisc(11, 12, 3, TRUE)}}};
    case AI_SNIPER_BULLETS: {
      const std::vector<SIconPart> aipBullet = {smpQuad(2.5f, 0, 3.5f, 0, 5, 9, 1, 9), smpRect(1, 9, 5, 28)};
      return {{aipBullet, 8, 2}, {aipBullet, 19, 2}};
    }
    case AI_BROVIK_BOMBS:
      return {{{smpDisc(15, 19, 11), smpRect(13, 6, 19, 10), smpQuad(18, 2, 20, 1, 22, 5, 19, 7), smpDisc(12, 15, 3, TRUE)}}};
    default: return {};
  }
}

// A texture of the size painted texel by texel.
CStaticTexture *PaintTexture(INDEX iW, INDEX iH, const std::function<COLOR(INDEX, INDEX)> &fColor) {
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) aul[(size_t)(y * iW + x)] = fColor(x, y);
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iW, iH, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

COLOR White(UBYTE ubAlpha) { return colFromRGBA(255, 255, 255, ubAlpha); }

// A band of the height, opaque inside, its top and bottom rows half clear
// (soft edges at any stretch).
COLOR Band(INDEX y, INDEX iH) { return White(y == 0 || y == iH - 1 ? 128 : 255); }

// The frame of the bar: two rows of white at the top and bottom over a clear
// inside, where the fill shows.
COLOR Frame(INDEX y) {
  if (y < 2 || y >= SMP_BAR_HEIGHT - 2) return White(y == 0 || y == SMP_BAR_HEIGHT - 1 ? 160 : 255);
  return White(0);
}

}  // namespace

CStaticTexture *smpNewHealthIcon(void) {
  return smpPaintIcon({{{smpRect(12, 3, 20, 29), smpRect(3, 12, 29, 20)}}}, SMP_GAUGE_ICON_SIZE, SMP_GAUGE_ICON_SIZE);
}

CStaticTexture *smpNewArmorIcon(void) {
  return smpPaintIcon({{{smpRect(5, 3, 27, 16), smpQuad(5, 16, 27, 16, 17, 30, 15, 30), smpRect(15, 6, 17, 25, TRUE),
                         smpRect(8, 10, 24, 12, TRUE)}}},
                      SMP_GAUGE_ICON_SIZE, SMP_GAUGE_ICON_SIZE);
}

CStaticTexture *smpNewAmmoIcon(INDEX iAmmo) {
  if (iAmmo < 0 || iAmmo >= AMMO_TYPE_COUNT) return nullptr;
  return smpPaintIcon(AmmoLayers(iAmmo), SMP_GAUGE_ICON_SIZE, SMP_GAUGE_ICON_SIZE);
}

CStaticTexture *smpNewBarPiece(ESmpBarPiece ebp) {
  // The first phase fills the frame's inside (10 rows), the second a
  // narrower band in its middle (6 rows); the highlight lies on the upper
  // half.
  constexpr INDEX iFill = SMP_BAR_HEIGHT - 4, iFill2 = 6;
  switch (ebp) {
    case SBP_FILL_TILE: return PaintTexture(4, iFill, [](INDEX, INDEX y) { return Band(y, iFill); });
    case SBP_FILL_BOX_CORNER:
      return PaintTexture(2, iFill, [](INDEX x, INDEX y) { return x == 0 ? Band(y, iFill) : White(96); });
    case SBP_FILL_CORNER:
      return PaintTexture(6, iFill, [](INDEX x, INDEX y) { return x < 4 ? Band(y, iFill) : White(0); });
    case SBP_TILE: return PaintTexture(4, SMP_BAR_HEIGHT, [](INDEX, INDEX y) { return Frame(y); });
    case SBP_CORNER:
      // The right end closes the frame.
      return PaintTexture(6, SMP_BAR_HEIGHT, [](INDEX x, INDEX y) { return x >= 4 ? White(255) : Frame(y); });
    case SBP_FILL_CORNER2:
      return PaintTexture(2, iFill2, [](INDEX x, INDEX y) { return x == 0 ? Band(y, iFill2) : White(96); });
    case SBP_FILL_TILE2: return PaintTexture(4, iFill2, [](INDEX, INDEX y) { return Band(y, iFill2); });
    case SBP_HOLDER:
      // The frame's left end.
      return PaintTexture(3, SMP_BAR_HEIGHT, [](INDEX, INDEX) { return White(255); });
    case SBP_HOLDER_TILE:
      return PaintTexture(4, SMP_BAR_HEIGHT, [](INDEX, INDEX y) {
        return y >= 3 && y < SMP_BAR_HEIGHT - 3 ? White(y == 3 || y == SMP_BAR_HEIGHT - 4 ? 160 : 230) : White(0);
      });
    case SBP_HIGHLIGHT: return PaintTexture(4, 4, [](INDEX, INDEX y) { return White((UBYTE)(72 - 16 * y)); });
    default: return nullptr;
  }
}

void smpDressHudDatabase(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  CCommonSimpleHudElmParams &cshep = phed->hed_chpCommonSimpleHudElmParams;
  cshep.cshep_pimFilter = smpNewHudFilter(prf);
  // The values in the built-in font, kept in the file.
  CFont *pfnt = fntCreateBuiltInFont();
  prf->AssignResourceID(pfnt->fnt_ptexFont.Get(), -1);
  prf->AssignResourceID(pfnt, -1);
  cshep.cshep_fiFont.SetFont(pfnt);
  // A dark shadow down and right keeps the thin digits readable over a
  // bright floor.
  cshep.cshep_fiFont.fi_colShadow = 0xC0000000UL;
  cshep.cshep_fiFont.SetShadowDirection(-45.0f);
  cshep.cshep_fiFont.SetShadowDistance(0.1f);
  // One set of bar pieces for both bars.
  CSimpleHudBarParams *pshbp = new (mdTypeOf<CSimpleHudBarParams>()) CSimpleHudBarParams;
  Ptr<CTexture> *const aptxPieces[SBP_COUNT] = {
    &pshbp->shbp_ptxBarFillTile,   &pshbp->shbp_ptxBarFillBoxCorner, &pshbp->shbp_ptxBarFillCorner,
    &pshbp->shbp_ptxBarTile,       &pshbp->shbp_ptxBarCorner,        &pshbp->shbp_ptxBarFillCorner2,
    &pshbp->shbp_ptxBarFillTile2,  &pshbp->shbp_ptxBarHolder,        &pshbp->shbp_ptxBarHolderTile,
    &pshbp->shbp_ptxBarHighlight,
  };
  for (INDEX i = 0; i < SBP_COUNT; i++) {
    CStaticTexture *ptx = smpNewBarPiece((ESmpBarPiece)i);
    prf->AssignResourceID(ptx, -1);
    *aptxPieces[i] = ptx;
  }
  prf->AssignResourceID(pshbp, -1);
  // The icons of health and armour; the ammunition's come from the icon
  // table by the ammunition type.
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CSimpleHudElementParams *pshep = dynamic_cast<CSimpleHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (pshep == nullptr) continue;
    CHudIconConfig *phic = pshep->shep_hhicIconCfg.Get();
    CStaticTexture *ptxIcon = nullptr;
    if (phic != nullptr && dynamic_cast<CHealthSimpleHudElementParams *>(pshep) != nullptr) ptxIcon = smpNewHealthIcon();
    if (phic != nullptr && dynamic_cast<CArmorSimpleHudElementParams *>(pshep) != nullptr) ptxIcon = smpNewArmorIcon();
    if (ptxIcon != nullptr) {
      prf->AssignResourceID(ptxIcon, -1);
      phic->hic_ptxTexture = ptxIcon;
    }
    if (pshep->shep_hhbcBarCfg.Get() != nullptr) pshep->shep_pshupBarParams = pshbp;
  }
  // The built-in font's cells are small: the messages are drawn at twice
  // the stretch they take for a font of the game's own.
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    auto *pvq1hep = dynamic_cast<CVQ1MessagesHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (pvq1hep == nullptr) continue;
    pvq1hep->hep_fCenterMessageFontStretch *= 2.0f;
    pvq1hep->hep_fAnalyzingMessageFontStretch *= 2.0f;
    pvq1hep->hep_fUseMessageFontStretch *= 2.0f;
  }
  // The log, the subtitles, the scrolling text and the saving notice write
  // in the gauges' font.
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
    if (auto *phlep = dynamic_cast<CHudLogElementParams *>(phep)) phlep->he_fiLog = cshep.cshep_fiFont;
    if (auto *pshep = dynamic_cast<CSubtitlesHudElementParams *>(phep)) pshep->hep_fiFont = cshep.cshep_fiFont;
    if (auto *ptshep = dynamic_cast<CTextScrollHudElementParams *>(phep)) ptshep->hep_fiFont = cshep.cshep_fiFont;
    if (auto *psep = dynamic_cast<CSavingHudElementParams *>(phep)) psep->shep_fiMessage = cshep.cshep_fiFont;
  }
  smpDressHudBars(prf, phed);
  smpDressHudAmmoAndOverlays(prf, phed);
  smpDressHudAnalyzer(prf, phed);
  smpDressHudPlayerList(prf, phed);
  smpDressHudMatch(prf, phed);
}
