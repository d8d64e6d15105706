/*
 * Gives a menu text its default font from the palette, sets its alignment and builds the string to
 * show.
 */
#include "Game/Menus/Widgets/MenuText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Core/Translation/Translation.h"

CMenuText::CMenuText() {
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) mtxt_idFontTemplate = pmp->mp_idDefaultFontTemplate;
}

void CMenuText::SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
  mtxt_taTextAlignH = tah;
  mtxt_taTextAlignV = tav;
  mtxt_vTextOffset = Vector2f(0, 0);
}

CString CMenuText::GetDisplayText(void) const {
  CString strText = strTranslate(mtxt_strText.ts_strValue);
  // Added after translation, so the lookup sees the text without the colon.
  if (mtxt_bColonSuffix) strText += ":";
  return strText;
}
