/*
 * Asks the graphics layer whether full-screen modes are limited and, if they are, builds an
 * unfocusable multi-line label whose translated text carries the largest size.
 */
#include "Game/Menus/Framework/Frame/ResolutionWarning.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Graphics/Startup/FullScreenModes.h"

CString menGetResolutionWarningText(const Vector2l &vLargest) {
  CString strText = strTranslate(
    "RORUMenu.ResolutionProblem=Your full-screen resolution seems to be limited to at most %1x%2. On some GPUs, "
    "this can be caused by TV-output being enabled. To enable higher resolutions, disable the TV-output and "
    "restart the game.");
  // The marker is looked up in the text after translation, so a translation must keep "%1x%2" in
  // one piece. A largest mode of 1280 by 720 puts "1280x720" there.
  strReplace(strText, "%1x%2", CString::PrintF("%1x%2", vLargest.x, vLargest.y));
  return strText;
}

CLabelWidget *menNewResolutionWarning(CWidget *pwidParent) {
  Vector2l vLargest;
  // vLargest is read further down only because the query returned true here; either early return
  // leaves before a widget is allocated.
  if (pwidParent == nullptr || !gfxIsFullScreenResolutionLimited(&vLargest)) return nullptr;
  CLabelWidget *plw = new CLabelWidget;
  plw->wid_idIdentifier = IDENT("ResolutionWarning");
  plw->SetRelativeBox(Box2f(211000, 1000000, 189000, 997000));
  plw->SetFontTemplate(IDENT("InfoFont"));
  if (CMenuPalette *pmp = menGetMenuPalette()) plw->SetFontSize(pmp->mp_fFontSizeSmall);
  plw->wid_bMultiline = TRUE;
  plw->SetText(menGetResolutionWarningText(vLargest).ConstData());
  plw->SetValueAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_BOTTOM);
  plw->SetFocusable(FALSE);
  plw->SetAutoFocus(FALSE);
  plw->SetParent(pwidParent);
  return plw;
}
