/*
 * Refills the browser's message list for a chosen theme. The old rows go first; the statistics
 * theme then gets its title and page text written, and after that one label row is added for each
 * message the holder has under the theme. The row builder can also be called alone to append a
 * single row. Both functions work on the browser's ms_plwMessages and return early when the
 * browser or that list is missing.
 */
#include "Game/Menus/Screens/Assistant/OrvantaThemeList.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/Patterns/FirstLine.h"
#include "Engine/Core/Translation/Translation.h"

void menAddOrvantaMessageRow(CMSOrvanta2 *pms, const COrvantaMessage2 &nm) {
  if (CODEGUARD_CHECK(pms == nullptr || pms->ms_plwMessages == nullptr)) return;
  // Message data that can't be found is treated like data with an empty text: the row is still
  // made, with an empty title, so the rows keep matching the holder's message indices.
  const COrvantaMessageData *pnmd = orvMessageData(nm);
  const CString strText = pnmd != nullptr ? orvMessageText(*pnmd) : CString();
  CString strTitle;
  if (!strText.IsEmpty()) {
    strTitle = strFirstLine(strText.ConstData());
  } else {
    // The flag is static, so the first message without text is reported and later ones stay silent
    // for the rest of the run.
    static BOOL _bOrvEmptyTextReported = FALSE;
    if (!_bOrvEmptyTextReported) {
      _bOrvEmptyTextReported = TRUE;
      conWarning("Orvanta message '%1' doesn't contain valid text!\n", pnmd != nullptr ? pnmd->GetFileName() : CString());
    }
  }
  const CMenuPalette *pmp = menGetMenuPalette();
  CLabelWidget *plw = new CLabelWidget;
  plw->SetParent(pms->ms_plwMessages);
  plw->SetText(strTitle.ConstData());
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  if (pmp != nullptr) plw->SetFontSize(pmp->mp_fOrvantaMessageFontSize);
  plw->SetFocusable(TRUE);
  plw->wid_wsStates |= WS_MARKABLE;
  plw->SetEditable(FALSE);
  plw->wid_tfmFitMode = TFM_TEXT_CLIP;
  plw->wid_pidPreferredMarkedGroup = IDENT(ORV_GROUP_MESSAGES);
  plw->SetFontTemplate(IDENT(nm.nm_bRead ? ORV_STYLE_READ : ORV_STYLE_NORMAL));
}

INDEX menFillOrvantaThemeList(CMSOrvanta2 *pms, INDEX iTheme) {
  if (CODEGUARD_CHECK(pms == nullptr || pms->ms_plwMessages == nullptr)) return 0;
  // Rows are deleted from the end. The loop relies on a deleted widget taking itself out of
  // wid_cwidWidgets; otherwise the count would never reach zero.
  CListWidget *plw = pms->ms_plwMessages;
  while (plw->wid_cwidWidgets.Count() > 0) delete plw->wid_cwidWidgets[plw->wid_cwidWidgets.Count() - 1];
  // The scroll offset belonged to the old rows; without the reset a short new list could start
  // scrolled out of view.
  plw->wid_vPhysicalOffset = Vector2f(0, 0);
  if (iTheme == NT_STATISTICS) {
    // The running level only while the game goes on under live data.
    const BOOL bForLevel = !pms->ms_bEndOfGame && !pms->ms_bLockToStats && prjIsGameRunning();
    const CString strPage = menBuildStatisticsPageText(pms, prjGetPlayerProfile(), bForLevel);
    if (pms->ms_plwMessageTitle != nullptr) {
      pms->ms_plwMessageTitle->SetText(strToUpperUTF8(strTranslate("RORUMenu.Statistics=Statistics")).ConstData());
    }
    if (pms->ms_ptwMessageText != nullptr) pms->ms_ptwMessageText->SetText(strPage.ConstData());
  }
  // A negative theme such as NT_NONE leaves the list emptied, which is why this test comes after
  // the clearing. The statistics theme passes on from here, so messages held under it are listed
  // as well.
  if (iTheme < 0) return 0;
  COrvantaMessageHolder *pnmh = pms->GetMessageHolder();
  if (CODEGUARD_CHECK(pnmh == nullptr)) return 0;
  const INDEX ctMessages = orvMessageCount(*pnmh, iTheme);
  for (INDEX i = 0; i < ctMessages; i++) menAddOrvantaMessageRow(pms, *orvMessageAt(*pnmh, iTheme, i));
  return ctMessages;
}
