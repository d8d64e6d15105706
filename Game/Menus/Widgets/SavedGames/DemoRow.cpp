/*
 * Builds the rows of a demo list and words their time stamps. The time is compared with the
 * present day to pick a clock time or a date, and the finished row carries its file base name as
 * custom data, where menGetGameDemoData finds it again.
 */
#include "Game/Menus/Widgets/SavedGames/DemoRow.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Base/Log/CodeGuard.h"

// Compares the formatted dates, not a span of hours: 23:59 and 00:01 two minutes later are
// different days.
BOOL menIsDemoFromToday(const Time &tmRecorded, const Time &tmNow) {
  return timFormatCalendarTime(tmRecorded, "%x") == timFormatCalendarTime(tmNow, "%x");
}

CString menDemoRowTimestamp(const Time &tmRecorded, const Time &tmNow) {
  return timFormatCalendarTime(tmRecorded, menIsDemoFromToday(tmRecorded, tmNow) ? "%X" : "%x");
}

CSaveGameItem *menAddDemoRow(CListWidget *plw, const CString &strBase, const char *strName,
                             const Time &tmRecorded, const Ptr<CTexture> &ptxPicture, BOOL bNewDemo) {
  if (CODEGUARD_CHECK(plw == nullptr)) return nullptr;
  CSaveGameItem *psgi = new CSaveGameItem;
  psgi->wid_idIdentifier = IDENT("GameDemo");
  psgi->wid_wsStates |= WS_MARKABLE;
  if (const CMenuPalette *pmp = menGetMenuPalette()) psgi->SetFontSize(pmp->mp_fFontSizeSmall);
  psgi->SetFontTemplate(IDENT(MEN_INFO_FONT_TEMPLATE));
  psgi->HideQuickSaveIcon(TRUE);
  psgi->SetNameText(strName);
  // The present time has to be on the same footing as the recorded one, local time read as UTC, or
  // the day would change at the wrong hour.
  const Time tmNow = timFromCalendarTime(timGetSystemTime());
  psgi->SetTimestampText(menDemoRowTimestamp(tmRecorded, tmNow).ConstData());
  CGameDemoCustomData *pgdcd = new CGameDemoCustomData;
  pgdcd->gdcd_strFileNameBase = strBase;
  pgdcd->gdcd_bNewDemo = bNewDemo;
  psgi->SetCustomData(pgdcd);
  // The row for a new demo has no recording to describe yet.
  if (!bNewDemo) {
    CWidgetInfo wi;
    wi.wi_ptxImage = ptxPicture;
    wi.AddPair("RORUMenu.Name=Name", CString(strName));
    wi.AddPair("RORUMenu.Date=Date", timFormatCalendarTime(tmRecorded, "%c"));
    psgi->SetInfo(wi);
  }
  // Joins the list only once it is completely filled.
  psgi->SetParent(plw);
  return psgi;
}
