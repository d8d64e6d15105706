/*
 * Starts a menu text on the current palette's default font template and sets its alignments,
 * dropping any offset with them.
 */
#include "Game/Menus/Widgets/Text/MenuText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"

CMenuText::CMenuText() {
  const CMenuPalette *pmp = menGetMenuPalette();
  if (pmp != nullptr) mtxt_idFontTemplate = pmp->mp_idDefaultFontTemplate;
}

void CMenuText::SetAlignment(ETextAlignHorizontal tah, ETextAlignVertical tav) {
  mtxt_taTextAlignH = tah;
  mtxt_taTextAlignV = tav;
  mtxt_vTextOffset = Vector2f(0, 0);
}
