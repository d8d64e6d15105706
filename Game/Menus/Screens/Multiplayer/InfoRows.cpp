/*
 * Makes label rows for tables, either complete with title and text or blank for the caller to
 * fill, and attaches them to the parent in call order.
 */
#include "Game/Menus/Screens/Multiplayer/InfoRows.h"
#include "Game/Menus/DifficultyNames.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Base/Log/CodeGuard.h"

CLabelWidget *menAddInfoRow(CWidget *pwidParent, const char *strTitle, const char *strText,
                            const IDENT &idFontTemplate) {
  if (CODEGUARD_CHECK(pwidParent == nullptr)) return nullptr;
  CLabelWidget *plw = new CLabelWidget;
  plw->SetParent(pwidParent);
  plw->SetFocusable(TRUE);
  plw->SetEditable(FALSE);
  plw->SetFontTemplate(idFontTemplate);
  plw->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  // A null title or text becomes an empty string, so a caller may leave out either one.
  plw->SetTitle(strTitle != nullptr ? strTitle : "", TRUE);
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plw->SetText(strText != nullptr ? strText : "");
  return plw;
}

CLabelWidget *menAddDifficultyInfoRow(CWidget *pwidParent, const char *strTitle, INDEX iDifficulty,
                                      const IDENT &idFontTemplate) {
  // The parent is not tested here: menAddInfoRow does that, and its null result is passed on.
  return menAddInfoRow(pwidParent, strTitle, GetDifficultyName(iDifficulty), idFontTemplate);
}

void menAddLabelRows(INDEX ctRows, CWidget *pwidParent, FLOAT fFontSize, const IDENT &idFontTemplate) {
  if (CODEGUARD_CHECK(pwidParent == nullptr)) return;
  // A count of zero or less adds nothing. The new rows are not returned, so the caller has to
  // reach them through the parent.
  for (INDEX i = 0; i < ctRows; i++) {
    CLabelWidget *plw = new CLabelWidget;
    plw->SetParent(pwidParent);
    plw->SetFontTemplate(idFontTemplate);
    plw->SetFontSize(fFontSize);
    plw->SetBoxSplit(0.5f);
    plw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
    plw->SetValueAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  }
}
