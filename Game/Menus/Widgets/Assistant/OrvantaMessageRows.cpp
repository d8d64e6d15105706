/*
 * Fills the browser's message list for a chosen theme. A fill deletes the old rows, writes the
 * statistics page if that theme was picked, and then creates one label for each message the holder
 * has in the theme. The page text is built elsewhere and asks its questions through a small
 * adapter that forwards to the browser screen. The browser's widgets are the shared state, so a
 * fill must come before rows are counted on to match a theme.
 */
#include "Game/Menus/Widgets/Assistant/OrvantaMessageRows.h"
#include "Game/Menus/MenuConstants.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/StatisticsPageText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/Running/ProjectTimer.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/Case/UpperCaseUTF8.h"
#include "Engine/Base/Text/Patterns/FirstLine.h"

namespace {

// The page covers the level being played only while the game goes on.
BOOL OrvantaRowsShowRunningLevel(const CMSOrvanta2 *pms) {
  // The cheap tests on the browser and the timer come first, and the world is asked for its game
  // info only when both pass. FALSE makes the page use the saved data.
  if (pms->ms_bEndOfGame || prjGetCurrentTimer() == nullptr) return FALSE;
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr && !IsGameOver();
}

// What the statistics page asks of the browser that shows it.
class COrvantaRowsStatisticsPage : public IStatisticsPageBrowser {
public:
  explicit COrvantaRowsStatisticsPage(CMSOrvanta2 &ms) : orsp_ms(ms) {}
  BOOL IsEndOfGame(void) override { return orsp_ms.ms_bEndOfGame; }
  void CollectLevelMessages(std::vector<std::pair<INDEX, INDEX>> &aThemeAndIndex) override {
    COrvantaMessageHolder *pnmh = orsp_ms.GetMessageHolder();
    CProjectInstance *ppi = prjGetProjectInstance();
    CSimulation *psim = ppi != nullptr ? ppi->pi_psimSimulation : nullptr;
    // Without a holder, a simulation or a simulation name the caller's vector is left as it was.
    if (pnmh == nullptr || psim == nullptr || psim->GetName().IsEmpty()) return;
    COrvantaMessagePaths anmp;
    pnmh->AddLevelMessages(psim->GetName().ConstData(), anmp);
    // Appends a theme and message index pair for each path, keeping the holder's order and
    // whatever the vector already held.
    for (INDEX i = 0; i < anmp.Count(); i++) aThemeAndIndex.emplace_back((INDEX)anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex);
  }
  void SetStatisticsPicture(INDEX iTheme, INDEX iMessage) override {
    // Only records which picture belongs to the page; nothing is drawn or loaded here.
    orsp_ms.ms_nmpStatisticsPicture.nmp_ntTheme = (OrvantaTheme)iTheme;
    orsp_ms.ms_nmpStatisticsPicture.nmp_iMessageIndex = iMessage;
  }

private:
  CMSOrvanta2 &orsp_ms;
};

void OrvantaRowsShowStatistics(CMSOrvanta2 *pms) {
  // Lives on the stack and refers to the browser, so it must not be kept beyond this call.
  COrvantaRowsStatisticsPage orsp(*pms);
  const CString strPage = menBuildStatisticsPageText(&orsp, prjGetPlayerProfile(), OrvantaRowsShowRunningLevel(pms));
  if (pms->ms_plwMessageTitle != nullptr) {
    // Upper-casing comes after translation, so it works on the text in the player's language and
    // needs the UTF-8 version.
    pms->ms_plwMessageTitle->SetText(strToUpperUTF8(strTranslate("RORUMenu.Statistics=Statistics")));
  }
  if (pms->ms_ptwMessageText != nullptr) pms->ms_ptwMessageText->SetText(strPage);
}

}  // namespace

CLabelWidget *menAddOrvantaMessageRow(CMSOrvanta2 *pms, const COrvantaMessage2 &nm) {
  if (CODEGUARD_CHECK(pms == nullptr || pms->ms_plwMessages == nullptr)) return nullptr;
  COrvantaMessageData *pnmd = nm.nm_nmdMessage.Get();
  CTextResource *ptr = pnmd != nullptr ? pnmd->nmd_ptrText.Get() : nullptr;
  CString strTitle;
  // Missing data, a missing text resource and an empty text are treated alike. The row is still
  // added, so the list keeps one row for each message.
  if (ptr == nullptr || ptr->tr_str.IsEmpty()) {
    conWarning("Orvanta message '%1' doesn't contain valid text!\n",
               pnmd != nullptr ? pnmd->GetFileName() : CString());
  } else {
    strTitle = strFirstLine(ptr->tr_str);
    // A text written with CR LF line ends keeps its CR before the LF.
    if (strTitle.Length() > 0 && strTitle.ConstData()[strTitle.Length() - 1] == '\r') {
      strTitle.Assign(strTitle.ConstData(), strTitle.Length() - 1);
    }
  }
  CLabelWidget *plw = new CLabelWidget;
  plw->SetParent(pms->ms_plwMessages);
  plw->SetText(strTitle);
  plw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  // Without a palette the label keeps its own default font size.
  if (const CMenuPalette *pmp = menGetMenuPalette()) plw->SetFontSize(pmp->mp_fOrvantaMessageFontSize);
  plw->SetFocusable(TRUE);
  plw->wid_wsStates |= WS_MARKABLE;
  plw->SetEditable(FALSE);
  plw->wid_tfmFitMode = TFM_TEXT_CLIP;
  plw->wid_pidPreferredMarkedGroup = men_idWidgetGroupMessages;
  // The read state is sampled once, when the row is made; a later change of nm_bRead does not by
  // itself restyle this row.
  plw->SetFontTemplate(IDENT(nm.nm_bRead ? MEN_ORVANTA_ROW_READ : MEN_ORVANTA_ROW_UNREAD));
  return plw;
}

INDEX menFillOrvantaThemeList(CMSOrvanta2 *pms, INDEX iTheme) {
  if (CODEGUARD_CHECK(pms == nullptr || pms->ms_plwMessages == nullptr)) return 0;
  // Pop takes a row out of the array before it is deleted, and the loop ends when the count
  // reaches 0. Pointers to old rows are invalid after this.
  CListWidget *plw = pms->ms_plwMessages;
  while (plw->wid_cwidWidgets.Count() > 0) delete plw->wid_cwidWidgets.Pop();
  // Stands ahead of the project and holder checks, so the page is written even when no rows can
  // follow.
  if (iTheme == NT_STATISTICS) OrvantaRowsShowStatistics(pms);
  // Tested only after the old rows are gone, so -1 empties the list without tripping the guard
  // below.
  if (iTheme == -1) return 0;
  if (CODEGUARD_CHECK(prjGetProjectInstance() == nullptr)) return 0;
  COrvantaMessageHolder *pnmh = pms->GetMessageHolder();
  // With five themes the indices 0 to 4 pass.
  if (CODEGUARD_CHECK(pnmh == nullptr || iTheme < 0 || iTheme >= pnmh->nmh_antThemes.Count())) return 0;
  const CStaticStackArray<COrvantaMessage2> &anm = pnmh->nmh_antThemes[iTheme].nt_anmMessages;
  INDEX ctRows = 0;
  for (INDEX i = 0; i < anm.Count(); i++) {
    if (menAddOrvantaMessageRow(pms, anm[i]) != nullptr) ctRows++;
  }
  return ctRows;
}
