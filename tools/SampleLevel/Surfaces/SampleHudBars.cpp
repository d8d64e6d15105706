// The sample HUD's bars: the air icon (three rising bubbles), and the frame
// and fill the bars are drawn of, white for the HUD to tint.
#include "tools/SampleLevel/Surfaces/SampleHudElements.h"
#include "tools/SampleLevel/Surfaces/SampleIconArt.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include <algorithm>
#include <vector>

namespace {

constexpr INDEX smp_iAirIconSize = 32;
// The bar's pieces: 16 texels square, the frame's border 3 of them.
constexpr INDEX smp_iBarPieceSize = 16;
constexpr INDEX smp_iBarBorder = 3;

// A square piece, its border (when iBorder > 0) opaque over a clear inside,
// or opaque all over; its outer row half clear for soft edges.
CImageMatrix *NewBarMatrix(CResourceFile *prf, INDEX iBorder) {
  const INDEX iSize = smp_iBarPieceSize;
  std::vector<ULONG> aul((size_t)(iSize * iSize));
  for (INDEX y = 0; y < iSize; y++) {
    for (INDEX x = 0; x < iSize; x++) {
      const INDEX iEdge = std::min(std::min(x, y), std::min(iSize - 1 - x, iSize - 1 - y));
      UBYTE ubAlpha = iEdge == 0 ? 160 : 255;
      if (iBorder > 0 && iEdge >= iBorder) ubAlpha = 0;
      aul[(size_t)(y * iSize + x)] = colFromRGBA(255, 255, 255, ubAlpha);
    }
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(iSize, iSize, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  CImageMatrix *pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
  // The corners keep their texels; edges and inside stretch.
  const INDEX iCorner = smp_iBarBorder;
  pim->wim_slHLine2 = pim->wim_slVLine2 = iCorner;
  pim->wim_slHLine3 = pim->wim_slVLine3 = iSize - iCorner;
  prf->AssignResourceID(ptx, -1);
  prf->AssignResourceID(pim, -1);
  return pim;
}

CStaticTexture *NewAirIcon(void) {
  return smpPaintIcon({{{smpDisc(12, 23, 7), smpDisc(12, 23, 4, TRUE), smpDisc(21, 12, 5), smpDisc(21, 12, 2.5f, TRUE),
                         smpDisc(13, 5, 3)}}},
                      smp_iAirIconSize, smp_iAirIconSize);
}

}  // namespace

void smpDressHudBars(CResourceFile *prf, CHudElementsParamsDatabase *phed) {
  CCommonSimpleHudElmParams &cshep = phed->hed_chpCommonSimpleHudElmParams;
  if (cshep.cshep_pimBarBorder.Get() == nullptr) cshep.cshep_pimBarBorder = NewBarMatrix(prf, smp_iBarBorder);
  if (cshep.cshep_pimBarFill.Get() == nullptr) cshep.cshep_pimBarFill = NewBarMatrix(prf, 0);
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    auto *pabhep = dynamic_cast<CAirBarHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (pabhep == nullptr || pabhep->hep_ptxAirIcon.Get() != nullptr) continue;
    CStaticTexture *ptx = NewAirIcon();
    prf->AssignResourceID(ptx, -1);
    pabhep->hep_ptxAirIcon = ptx;
  }
}
