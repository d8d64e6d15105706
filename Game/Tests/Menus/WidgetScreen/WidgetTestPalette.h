#pragma once
// A menu palette made in code for the widget screens of the tests, the fuzz
// entry and the benchmark: the content has no menu images, so the frame,
// fill and arrow images are small textures of our own, and the font
// template every text falls back to is the built-in font.
//
//   CWidgetTestPalette wtp;   // current while it lives; the one before comes back

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include <cstdlib>
#include <functional>
#include <vector>

#define WTP_FONT_TEMPLATE "Font.WidgetTest"

// A texture of the size whose texel at (x, y) (row 0 on top, 0xAARRGGBB)
// the function gives.
inline Ptr<CStaticTexture> wtpTexture(INDEX ctWidth, INDEX ctHeight, const std::function<ULONG(INDEX, INDEX)> &fTexel) {
  std::vector<ULONG> aul((size_t)(ctWidth * ctHeight));
  for (INDEX y = 0; y < ctHeight; y++) {
    for (INDEX x = 0; x < ctWidth; x++) aul[(size_t)(y * ctWidth + x)] = fTexel(x, y);
  }
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(ctWidth, ctHeight, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}

// The texture cut into nine cells with borders of the width on every side.
inline Ptr<CImageMatrix> wtpImageMatrix(CTexture *ptx, SLONG slBorder) {
  Ptr<CImageMatrix> pim = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx);
  pim->wim_slHLine2 = pim->wim_slVLine2 = slBorder;
  pim->wim_slHLine3 = pim->wim_slVSize - slBorder;
  pim->wim_slVLine3 = pim->wim_slHSize - slBorder;
  return pim;
}

// A frame: an opaque white rim 3 texels wide round a faint inside.
inline Ptr<CImageMatrix> wtpFrameImage(void) {
  Ptr<CStaticTexture> ptx = wtpTexture(16, 16, [](INDEX x, INDEX y) {
    return x < 3 || y < 3 || x >= 13 || y >= 13 ? 0xFFFFFFFFUL : 0x30FFFFFFUL;
  });
  return wtpImageMatrix(ptx.Get(), 3);
}

// A fill: opaque white, its outer texel half transparent.
inline Ptr<CImageMatrix> wtpFillImage(void) {
  Ptr<CStaticTexture> ptx = wtpTexture(8, 8, [](INDEX x, INDEX y) {
    return x < 1 || y < 1 || x >= 7 || y >= 7 ? 0x80FFFFFFUL : 0xFFFFFFFFUL;
  });
  return wtpImageMatrix(ptx.Get(), 1);
}

// An arrow pointing up or down, drawn whole (no borders).
inline Ptr<CImageMatrix> wtpArrowImage(BOOL bUp) {
  Ptr<CStaticTexture> ptx = wtpTexture(16, 16, [bUp](INDEX x, INDEX y) {
    const INDEX iRow = bUp ? y : 15 - y;
    return iRow >= 3 && iRow <= 12 && std::abs(2 * x - 15) <= 2 * (iRow - 3) + 1 ? 0xFFFFFFFFUL : 0x00FFFFFFUL;
  });
  return new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
}

// Installs such a palette for its life, then puts back the one before.
class CWidgetTestPalette {
public:
  Ptr<CMenuPalette> wtp_pmpWas;
  Ptr<CMenuPalette> wtp_pmp;
  Ptr<CFont> wtp_pfnt;

  CWidgetTestPalette() {
    wtp_pmpWas = menGetMenuPalette();
    wtp_pfnt = fntCreateBuiltInFont();
    CMenuPalette *pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
    wtp_pmp = pmp;
    pmp->mp_pimWidgetBorder = wtpFrameImage();
    pmp->mp_pimWidgetBorderSharp = pmp->mp_pimWidgetBorder;
    pmp->mp_pimWidgetFill = wtpFillImage();
    pmp->mp_pimScrollBarArrowUp = wtpArrowImage(TRUE);
    pmp->mp_pimScrollBarArrowDown = wtpArrowImage(FALSE);
    CFontInstance &fi = pmp->mp_cfiFontTemplates.Push();
    fi.SetFont(wtp_pfnt.Get());
    fi.fi_idName = IDENT(WTP_FONT_TEMPLATE);
    pmp->mp_idDefaultFontTemplate = IDENT(WTP_FONT_TEMPLATE);
    menSetMenuPalette(pmp);
  }
  ~CWidgetTestPalette() { menSetMenuPalette(wtp_pmpWas.Get()); }
  CWidgetTestPalette(const CWidgetTestPalette &) = delete;
  CWidgetTestPalette &operator=(const CWidgetTestPalette &) = delete;
};
