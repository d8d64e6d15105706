// The menus' fonts: font templates found by name with their fallbacks, and
// texts measured and fitted at menu sizes.
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, CFontInstance *> &RegisteredFonts(void) {
  static std::map<std::string, CFontInstance *> mapFonts;
  return mapFonts;
}

// The palette's template of the name, else the registered one; null for
// an empty name or none.
CFontInstance *FindTemplate(const char *strTemplate) {
  if (strTemplate == nullptr || strTemplate[0] == 0) return nullptr;
  CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) {
    CStaticStackArray<CFontInstance> &afi = pmp->mp_cfiFontTemplates;
    for (INDEX i = 0; i < afi.Count(); i++) {
      if (strcmp(afi[i].fi_idName.GetName(), strTemplate) == 0) return &afi[i];
    }
  }
  const auto it = RegisteredFonts().find(strTemplate);
  return it != RegisteredFonts().end() ? it->second : nullptr;
}

// The application's default font instance; before it is made (and after it
// is gone) one of the built-in font, made once and kept for the run.
CFontInstance *EngineFontInstance(void) {
  CFontInstance *pfi = fntGetDefaultFontInstance();
  if (pfi != nullptr) return pfi;
  static CFontInstance *pfiBuiltIn = nullptr;
  if (pfiBuiltIn == nullptr) {
    pfiBuiltIn = new CFontInstance;
    pfiBuiltIn->SetFont(fntCreateBuiltInFont());
    pfiBuiltIn->SetSize(FNT_ABSOLUTE, 23.0f);
  }
  return pfiBuiltIn;
}

}  // namespace

void menRegisterFontInstance(const char *strName, CFontInstance *pfi) {
  const std::string strKey = strName != nullptr ? strName : "";
  if (pfi == nullptr) {
    RegisteredFonts().erase(strKey);
  } else {
    RegisteredFonts()[strKey] = pfi;
  }
}

CFontInstance *menFindFontInstance(const char *strTemplate) {
  if (strTemplate == nullptr) strTemplate = "";
  CFontInstance *pfi = FindTemplate(strTemplate);
  if (pfi != nullptr) return pfi;
  const CMenuPalette *pmp = menGetMenuPalette();
  const char *strDefault = pmp != nullptr ? pmp->mp_idDefaultFontTemplate.GetName() : "";
  // The default template was looked for already when it was the one asked.
  if (strcmp(strDefault, strTemplate) != 0) pfi = FindTemplate(strDefault);
  return pfi != nullptr ? pfi : EngineFontInstance();
}

CMenuFontScope::CMenuFontScope(CFontInstance *pfi, FLOAT fPixelSize)
  : mfs_pfi(pfi != nullptr && pfi->GetFont() != nullptr ? pfi : nullptr), mfs_pfiDefaultWas(gfxGetDefaultFont()) {
  // An instance without a font has no size to set (and draws nothing).
  if (mfs_pfi == nullptr) return;
  // The scale itself comes back: a size's round trip may not be exact.
  mfs_fScaleWas = pfi->fi_fScale;
  pfi->SetSize(FNT_ABSOLUTE, menPositiveOrOne(fPixelSize));
  gfxSetDefaultFont(pfi);
}

CMenuFontScope::~CMenuFontScope() {
  if (mfs_pfi == nullptr) return;
  gfxSetDefaultFont(mfs_pfiDefaultWas);
  mfs_pfi->fi_fScale = mfs_fScaleWas;
}

Vector2f menMeasureText(const char *strText, FLOAT fSize, const char *strTemplate, FLOAT fScale) {
  CFontInstance *pfi = menFindFontInstance(strTemplate);
  CMenuFontScope mfs(pfi, menPositiveOrOne(fSize) * menPositiveOrOne(fScale));
  Vector2f vSize(0, 0);
  txtMeasureText(vSize, strText != nullptr ? strText : "", pfi);
  return vSize;
}

FLOAT menFitCaptionSize(CFontInstance *pfi, FLOAT fBoxWidth, FLOAT fBoxHeight, const char *strText) {
  if (strText == nullptr || strText[0] == 0) return 0.0f;
  const FLOAT fHeight = menPositiveOrOne(fBoxHeight);
  const CFont *pfnt = pfi != nullptr ? pfi->GetFont() : nullptr;
  // Without a font nothing is drawn, so anything fits.
  if (pfnt == nullptr || pfnt->fnt_pixScrCellHeight <= 0) return fHeight;
  const FLOAT fScaleWas = pfi->fi_fScale;
  // Steps counted, not subtracted: the last one is exactly 0, and a box
  // too narrow for any glyph ends there.
  FLOAT fSize = 0.0f;
  for (INDEX iStep = 0; iStep < 100; iStep++) {
    const FLOAT fTry = fHeight * (FLOAT)(100 - iStep) / 100.0f;
    pfi->SetSize(FNT_ABSOLUTE, fTry);
    if (fntGetTextWidth(strText, pfi) < fBoxWidth) {
      fSize = fTry;
      break;
    }
  }
  pfi->fi_fScale = fScaleWas;
  return fSize;
}
