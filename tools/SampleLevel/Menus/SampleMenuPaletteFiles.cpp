#include "tools/SampleLevel/Menus/SampleMenuPaletteFiles.h"
#include "tools/SampleLevel/Menus/SampleMenuArt.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One colour over the cover of a drawing, as straight (not premultiplied)
// colours with the cover as alpha.
std::vector<ULONG> CoverInColour(const std::vector<FLOAT> &afCover, UBYTE ubR, UBYTE ubG, UBYTE ubB) {
  std::vector<ULONG> aul(afCover.size());
  for (size_t i = 0; i < afCover.size(); i++) aul[i] = colFromRGBA(ubR, ubG, ubB, smpIconByte(afCover[i]));
  return aul;
}

// The layers painted one over the other, each in its colour (its alpha
// scaling the cover).
struct SPaintLayer {
  SIconLayer pl_il;
  COLOR pl_col;
};
std::vector<ULONG> PaintLayers(const std::vector<SPaintLayer> &apl, INDEX iW, INDEX iH) {
  std::vector<FLOAT> afR((size_t)(iW * iH), 0.0f), afG(afR), afB(afR), afA(afR);
  for (const SPaintLayer &pl : apl) {
    const std::vector<FLOAT> afCover = smpIconCover({pl.pl_il}, iW, iH);
    const FLOAT fR = colRed(pl.pl_col) / 255.0f, fG = colGreen(pl.pl_col) / 255.0f;
    const FLOAT fB = colBlue(pl.pl_col) / 255.0f, fAlpha = colAlpha(pl.pl_col) / 255.0f;
    for (size_t i = 0; i < afCover.size(); i++) {
      const FLOAT f = afCover[i] * fAlpha;
      afR[i] = afR[i] * (1 - f) + fR * f;
      afG[i] = afG[i] * (1 - f) + fG * f;
      afB[i] = afB[i] * (1 - f) + fB * f;
      afA[i] = afA[i] * (1 - f) + f;
    }
  }
  std::vector<ULONG> aul(afR.size());
  for (size_t i = 0; i < aul.size(); i++) {
    // Back from the blend's premultiplied sums to straight colours.
    const FLOAT fA = std::max(afA[i], 1e-6f);
    aul[i] = colFromRGBA(smpIconByte(afR[i] / fA), smpIconByte(afG[i] / fA), smpIconByte(afB[i] / fA),
                         smpIconByte(afA[i]));
  }
  return aul;
}

// A white triangle pointing up or down in a square of 16.
CResource *NewScrollArrow(CResourceFile *prf, BOOL bUp) {
  constexpr INDEX iSize = 16;
  const SIconPart ip = bUp ? smpQuad(8, 3, 8, 3, 13.5f, 12, 2.5f, 12) : smpQuad(2.5f, 4, 13.5f, 4, 8, 13, 8, 13);
  return smpNewMenuArtMatrix(
    prf, smpNewMenuArtTexture(prf, iSize, iSize, CoverInColour(smpIconCover({{{ip}}}, iSize, iSize), 255, 255, 255)),
    0);
}

// A dot in the corner of a tile of 16, tiled by the assistant's grid.
CResource *NewDottedGrid(CResourceFile *prf) {
  constexpr INDEX iSize = 16;
  std::vector<ULONG> aul((size_t)(iSize * iSize), colFromRGBA(255, 255, 255, 0));
  for (INDEX y = 0; y < 2; y++) {
    for (INDEX x = 0; x < 2; x++) aul[(size_t)(y * iSize + x)] = colFromRGBA(255, 255, 255, x == y ? 0xC0 : 0x60);
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iSize, iSize, aul), 0);
}

// Eight dots round a ring, fading behind the brightest one: the indicator
// turns it while something goes on.
CResource *NewActivityIndicator(CResourceFile *prf) {
  constexpr INDEX iSize = 64;
  std::vector<SPaintLayer> apl;
  for (INDEX i = 0; i < 8; i++) {
    const FLOAT fAngle = (FLOAT)i * (FLOAT)M_PI / 4.0f;
    const SIconPart ip = smpDisc(32 + 22 * std::sin(fAngle), 32 - 22 * std::cos(fAngle), 6);
    apl.push_back({{{ip}}, colFromRGBA(255, 255, 255, (UBYTE)(255 - 28 * i))});
  }
  return smpNewMenuArtTexture(prf, iSize, iSize, PaintLayers(apl, iSize, iSize));
}

// Soft blue-grey clouds, opaque, that tile both ways.
CResource *NewClouds(CResourceFile *prf) {
  constexpr INDEX iSize = 128;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  const FLOAT fK = 2.0f * (FLOAT)M_PI / (FLOAT)iSize;
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      // Whole periods over the tile only, so that the edges meet.
      FLOAT f = 0.5f + 0.22f * std::sin(fK * (x + 2 * y)) + 0.16f * std::sin(fK * (3 * x - y) + 1.3f) +
                0.1f * std::sin(fK * (5 * x + 4 * y) + 0.4f) + 0.06f * std::sin(fK * (9 * y - 7 * x) + 2.1f);
      f = std::clamp(f, 0.0f, 1.0f);
      aul[(size_t)(y * iSize + x)] =
        colFromRGBA(smpIconByte(0.12f + 0.45f * f), smpIconByte(0.16f + 0.5f * f), smpIconByte(0.22f + 0.55f * f), 255);
    }
  }
  return smpNewMenuArtTexture(prf, iSize, iSize, aul);
}

// A controller seen from above and a little behind: a grey body with two
// grips, two sticks, a pad of four directions and four coloured buttons.
CResource *NewGamepad(CResourceFile *prf) {
  constexpr INDEX iW = 256, iH = 160;
  const std::vector<SIconPart> aipBody = {
    smpRect(60, 30, 196, 100), smpDisc(64, 64, 44), smpDisc(192, 64, 44),
    smpQuad(22, 70, 102, 86, 84, 146, 42, 142), smpQuad(154, 86, 234, 70, 214, 142, 172, 146),
  };
  const std::vector<SIconPart> aipRim = {smpDisc(64, 64, 46), smpDisc(192, 64, 46), smpRect(60, 28, 196, 102),
                                         smpQuad(20, 68, 104, 84, 86, 148, 40, 144),
                                         smpQuad(152, 84, 236, 68, 216, 144, 170, 148)};
  const std::vector<SIconPart> aipSticks = {smpDisc(64, 60, 17), smpDisc(158, 96, 17)};
  const std::vector<SIconPart> aipStickTops = {smpDisc(64, 60, 11), smpDisc(158, 96, 11)};
  const std::vector<SIconPart> aipPad = {smpRect(92, 86, 100, 110), smpRect(84, 94, 108, 102)};
  std::vector<SPaintLayer> apl = {
    {{aipRim}, 0xFFA8B4BCUL}, {{aipBody}, 0xFF4A545CUL}, {{aipSticks}, 0xFF22282CUL},
    {{aipStickTops}, 0xFF6A747CUL}, {{aipPad}, 0xFF22282CUL},
    {{{smpRect(112, 58, 124, 64), smpRect(132, 58, 144, 64)}}, 0xFF8A949CUL},
  };
  // A green below, red right, blue left and yellow above.
  const struct {
    FLOAT fX, fY;
    COLOR col;
  } abtn[] = {{192, 78, 0xFF3EC834UL}, {206, 64, 0xFFE03A30UL}, {178, 64, 0xFF3A6EE0UL}, {192, 50, 0xFFE8D03AUL}};
  for (const auto &btn : abtn) apl.push_back({{{smpDisc(btn.fX, btn.fY, 6.5f)}}, btn.col});
  return smpNewMenuArtTexture(prf, iW, iH, PaintLayers(apl, iW, iH));
}

// A stick's layout: its ring and the two arrows it moves along, white so
// that the map's colour tints it; the strafe layouts have a filled centre,
// the look layouts a hollow one.
CResource *NewStickLayout(CResourceFile *prf, BOOL bVertical, BOOL bLook) {
  constexpr INDEX iSize = 64;
  std::vector<SIconPart> aip = {smpDisc(32, 32, 15), smpDisc(32, 32, 12, TRUE)};
  if (bVertical) {
    aip.push_back(smpQuad(32, 1, 32, 1, 40, 12, 24, 12));
    aip.push_back(smpQuad(24, 52, 40, 52, 32, 63, 32, 63));
  } else {
    aip.push_back(smpQuad(1, 32, 1, 32, 12, 24, 12, 40));
    aip.push_back(smpQuad(52, 24, 63, 32, 63, 32, 52, 40));
  }
  std::vector<SIconPart> aipCentre = {smpDisc(32, 32, 7)};
  if (bLook) aipCentre.push_back(smpDisc(32, 32, 4, TRUE));
  const std::vector<FLOAT> afCover = smpIconCover({{aip}, {aipCentre}}, iSize, iSize);
  return smpNewMenuArtTexture(prf, iSize, iSize, CoverInColour(afCover, 255, 255, 255));
}

// A white line with soft edges across a strip 4 texels high.
CResource *NewMapLine(CResourceFile *prf) {
  constexpr INDEX iW = 32, iH = 4;
  constexpr FLOAT afRow[iH] = {0.25f, 1.0f, 1.0f, 0.25f};
  std::vector<ULONG> aul((size_t)(iW * iH));
  for (INDEX y = 0; y < iH; y++) {
    for (INDEX x = 0; x < iW; x++) aul[(size_t)(y * iW + x)] = colFromRGBA(255, 255, 255, smpIconByte(afRow[y]));
  }
  return smpNewMenuArtTexture(prf, iW, iH, aul);
}

// A dialog's frame: a dark translucent face inside a paler line, cut so
// that the line keeps its texel size.
CResource *NewDialogFrame(CResourceFile *prf) {
  constexpr INDEX iSize = 16, iBorder = 4;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      const INDEX iEdge = std::min({x, y, iSize - 1 - x, iSize - 1 - y});
      aul[(size_t)(y * iSize + x)] = iEdge == 0 ? colFromRGBA(0x90, 0xA8, 0x98, 0xE0) : colFromRGBA(0x10, 0x18, 0x14, 0xC8);
    }
  }
  return smpNewMenuArtMatrix(prf, smpNewMenuArtTexture(prf, iSize, iSize, aul), iBorder);
}

// The level behind a menu: half as light and greyer; the menu's own
// post-processing: a set that overrides nothing.
CResource *NewPreset(CResourceFile *prf, BOOL bDimming) {
  CPostProcessingPreset *pppp = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  if (bDimming) {
    pppp->ppp_ppp.ppp_ulFlags = PPPF_LIGHTNESSADJUST | PPPF_SATURATIONADJUST;
    pppp->ppp_ppp.ppp_fLightnessAdjust = -0.5f;
    pppp->ppp_ppp.ppp_fSaturationAdjust = -0.6f;
  } else {
    pppp->ppp_ppp.ppp_ulFlags = 0;
  }
  prf->AssignResourceID(pppp, -1);
  return pppp;
}

struct SPaletteFileArt {
  const char *pfa_strFile;
  CResource *(*pfa_pfnNew)(CResourceFile *prf);
};
const SPaletteFileArt _apfaArt[] = {
  {"Content/BrovikVimo/Textures/Menu/WidgetBorder.rsc", [](CResourceFile *prf) -> CResource * { return smpNewWidgetBorder(prf, FALSE); }},
  {"Content/BrovikVimo/Textures/Menu/WidgetBorderSharp.rsc", [](CResourceFile *prf) -> CResource * { return smpNewWidgetBorder(prf, TRUE); }},
  {"Content/BrovikVimo/Textures/Menu/WidgetFill.rsc", [](CResourceFile *prf) -> CResource * { return smpNewWidgetFill(prf); }},
  {"Content/BrovikVimo/Textures/Menu/ScrollBarArrowUp.rsc", [](CResourceFile *prf) { return NewScrollArrow(prf, TRUE); }},
  {"Content/BrovikVimo/Textures/Menu/ScrollBarArrowDown.rsc", [](CResourceFile *prf) { return NewScrollArrow(prf, FALSE); }},
  {"Content/BrovikVimo/Textures/Menu/MenuBackgroundOverlay.rsc", [](CResourceFile *prf) -> CResource * { return smpNewMenuPanelShade(prf); }},
  {"Content/BrovikVimo/Textures/Menu/BcgGrid.rsc", [](CResourceFile *prf) -> CResource * { return smpNewMenuPanelGrid(prf); }},
  {"Content/BrovikVimo/Textures/Menu/BlurPanelBorder.rsc", [](CResourceFile *prf) -> CResource * { return smpNewMenuPanelBorder(prf); }},
  {"Content/BrovikVimo/Textures/General/Grid16x16-dot.rsc", &NewDottedGrid},
  {"Content/BrovikVimo/Textures/Menu/ActivityIndicator.tex", &NewActivityIndicator},
  {"Content/BrovikVimo/Locales/enu/Textures/BrovikJorrLogo.tex", [](CResourceFile *prf) -> CResource * { return smpNewGameLogo(prf); }},
  {"Content/BrovikVimo/Textures/Menu/OrvantaClouds.tex", &NewClouds},
  {"Content/BrovikVimo/Textures/Menu/GamepadPerspective.tex", &NewGamepad},
  {"Content/BrovikVimo/Textures/Menu/GamepadStrafeUD.tex", [](CResourceFile *prf) { return NewStickLayout(prf, TRUE, FALSE); }},
  {"Content/BrovikVimo/Textures/Menu/GamepadStrafeLR.tex", [](CResourceFile *prf) { return NewStickLayout(prf, FALSE, FALSE); }},
  {"Content/BrovikVimo/Textures/Menu/GamepadLookUD.tex", [](CResourceFile *prf) { return NewStickLayout(prf, TRUE, TRUE); }},
  {"Content/BrovikVimo/Textures/Menu/GamepadLookLR.tex", [](CResourceFile *prf) { return NewStickLayout(prf, FALSE, TRUE); }},
  {"Content/BrovikVimo/Textures/Menu/MapWidgetLine.tex", &NewMapLine},
  {"Content/BrovikVimo/Textures/Interface/Hud/Filter.rsc", &NewDialogFrame},
  {"Content/BrovikVimo/Presets/PostProcessing/Menu.rsc", [](CResourceFile *prf) { return NewPreset(prf, TRUE); }},
  {"Content/BrovikVimo/Presets/PostProcessing/MenuDefault.rsc", [](CResourceFile *prf) { return NewPreset(prf, FALSE); }},
};

}  // namespace

CResource *smpNewBuiltInPaletteResource(CResourceFile *prf, INDEX iFile) {
  const char *strFile = menGetBuiltInPaletteFile(iFile);
  for (const SPaletteFileArt &pfa : _apfaArt) {
    if (strcmp(pfa.pfa_strFile, strFile) == 0) return pfa.pfa_pfnNew(prf);
  }
  return nullptr;
}

CResourceFile *smpNewBuiltInPaletteFile(INDEX iFile) {
  if (iFile < 0 || iFile >= menGetBuiltInPaletteFileCount()) return nullptr;
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(menGetBuiltInPaletteFile(iFile));
  CResource *pres = smpNewBuiltInPaletteResource(prf, iFile);
  if (pres != nullptr) prf->SetDefaultResource(pres);
  return prf;
}
