#include "Game/Menus/Widgets/SavedGames/SavedGameRowBuilders.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

CSaveGameItem *NewListRow(CListWidget *plw, const char *strIdentifier) {
  CSaveGameItem *psgi = new CSaveGameItem;
  psgi->wid_idIdentifier = IDENT(strIdentifier);
  psgi->wid_wsStates |= WS_MARKABLE;
  if (const CMenuPalette *pmp = menGetMenuPalette()) psgi->SetFontSize(pmp->mp_fFontSizeSmall);
  psgi->SetFontTemplate(IDENT(MEN_ROW_FONT_TEMPLATE));
  psgi->SetParent(plw);
  return psgi;
}

}  // namespace

CSaveGameItem *menAddSavedGameRow(CListWidget *plw, CSavedGame *psg, const char *strName, const char *strStamp,
                                  BOOL bHideQuickSave, BOOL bModifiable, BOOL bNewGameMarker) {
  if (CODEGUARD_CHECK(plw == nullptr)) return nullptr;
  CSaveGameItem *psgi = NewListRow(plw, MEN_SAVED_GAME_ROW);
  psgi->HideQuickSaveIcon(bHideQuickSave);
  psgi->SetNameText(strName);
  psgi->SetTimestampText(strStamp);
  CSavedGameMenuData *psgmd = new CSavedGameMenuData;
  psgmd->sgmd_hsgSavedGame = psg;
  psgmd->sgmd_bModifiable = bModifiable;
  psgmd->sgmd_bNewGameMarker = bNewGameMarker;
  psgi->SetCustomData(psgmd);
  return psgi;
}

CSaveGameItem *menAddDemoRow(CListWidget *plw, const char *strFileName, const char *strName, const Time &tmFile,
                             const Ptr<CTexture> &ptxInfo, BOOL bFlag) {
  if (CODEGUARD_CHECK(plw == nullptr)) return nullptr;
  CSaveGameItem *psgi = NewListRow(plw, MEN_GAME_DEMO_ROW);
  psgi->HideQuickSaveIcon(TRUE);
  psgi->SetNameText(strName);
  psgi->SetTimestampText(menFormatStampDayOrTime(tmFile));
  CGameDemoCustomData *pgdcd = new CGameDemoCustomData;
  pgdcd->gdcd_strFileNameBase = strFileName != nullptr ? strFileName : "";
  pgdcd->gdcd_bNewDemo = bFlag;
  psgi->SetCustomData(pgdcd);
  if (!bFlag) {
    CWidgetInfo wi;
    wi.wi_ptxImage = ptxInfo;
    wi.AddPair("RORUMenu.Name=Name", strName != nullptr ? strName : "");
    wi.AddPair("RORUMenu.Date=Date", timFormatCalendarTime(tmFile, "%c"));
    psgi->SetInfo(wi);
  }
  return psgi;
}
