// What the load and save screens share: the build, the jobs polled each
// frame that fill the list and the rows' data, the layout of the list and
// the bar, and the mouse press that finds the marked row again.

#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Saves/SavedGameInfoLines.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameList.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRowBuilders.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameTimestamp.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// The menu world as an impostor behind the main panel.
constexpr INDEX _iSgsFrameKind = 0x11;
// Coded boxes: the holder inside the safe area, the list beside the pane
// (its left and right edges are set at each layout), the pane over all.
constexpr Box2f _boxSgsHolder(201000, 1000000, 199000, 1000000);
constexpr Box2f _boxSgsList(1120000, 1010000, 990000, 990000);
constexpr Box2f _boxSgsInfo(1000000, 1005000, 1000000, 995000);
constexpr FLOAT _fSgsReferenceWidth = 640.0f;
// Renaming saved games is offered.
constexpr BOOL _bSgsRenameAllowed = TRUE;

#define SGS_LOAD_TOOLTIP "RORUMenu.SavedGameLoadTooltip=Select a saved game to load."
#define SGS_SAVE_TOOLTIP "RORUMenu.SavedGameOverwriteTooltip=Select a saved game to overwrite."
#define SGS_DAMAGED_INFO "RORUSimulation.DamagedSaveGameInfo=Saved game appears to be damaged."
#define SGS_UNAVAILABLE_INFO \
  "RORUSimulation.SaveGameContentUnavailable=Content required to load this save game is currently not available."

enum ESgsButton : INDEX { SGSB_DELETE = 1, SGSB_RENAME = 2, SGSB_PRIMARY = 3 };

BOOL SgsHasStorage(void) {
  CGameEnvInterface *pgei = genvGetCurrent();
  return pgei != nullptr && pgei->gei_pgdmManager != nullptr;
}

// Back, Delete, Rename and Load or Save.
CAuxButtonHolder *SgsCreateButtonBar(CMenuScreen &ms, const char *strPrimary) {
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms.ms_pwidRoot);
  // The standard bar marks Back; here the marked widget is the chosen row.
  ms.MarkWidget(nullptr);
  if (pabh == nullptr) return nullptr;
  const char *strDelete = "RORUKbdMInput.Delete=Delete";
  CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_X_FRAME);
  pabh->SetButton(SGSB_DELETE, MC_F1, IDENT(MEN_INPUT_MODE_GAMEPAD), strDelete, pimPad, "");
  pabh->SetButton(SGSB_DELETE, MC_DELETE, IDENT(MEN_INPUT_MODE_KEYBOARD), strDelete, nullptr, "RORUMenu.Del=Del");
  pabh->SetButton(SGSB_DELETE, MC_DELETE, IDENT(MEN_INPUT_MODE_MOUSE), strDelete, nullptr, "RORUMenu.Del=Del");
  pabh->SetAutoAction(SGSB_DELETE, ABAA_NONE);
  if (_bSgsRenameAllowed) pabh->SetButtonLabel(SGSB_RENAME, MC_F2, "RORUMenu.Rename=Rename", ABAA_NONE);
  pabh->SetButtonLabel(SGSB_PRIMARY, MC_OK, strPrimary, ABAA_SELECT);
  pabh->SetPrimaryButton(SGSB_PRIMARY);
  return pabh;
}

// The frame, the holder with the list, its scroll bar and the info pane,
// and the bar. Stops after the frame without a main panel.
template<class T> void SgsBuild(T &ms, const char *strTitle, const char *strPrimary) {
  ms.ms_hSavedGamesList = nullptr;
  ms.ms_abhButtonBar = nullptr;
  ms.ms_piwInfo = nullptr;
  ms.ms_pswScrollbar = nullptr;
  menBuildScreenFrame(&ms, strTitle, nullptr, _iSgsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms.ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;

  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(_boxSgsHolder);
  phw->SetParent(pwidPanel);
  CListWidget *plw = menCreateSavedGameList(phw);
  if (plw != nullptr) plw->SetRelativeBox(_boxSgsList);
  ms.ms_hSavedGamesList = plw;
  ms.ms_pswScrollbar = dynamic_cast<CScrollbarWidget *>(CWidget::FindChild(phw, IDENT("SavedGameScroller")));

  ms.ms_piwInfo = new CInfoWidget;
  ms.ms_piwInfo->wid_fAspectRatio = 2.0f;
  ms.ms_piwInfo->SetRelativeBox(_boxSgsInfo);
  ms.ms_piwInfo->SetParent(phw);
  ms.ms_abhButtonBar = SgsCreateButtonBar(ms, strPrimary);
}

// The rows: "<save a new one>" first when asked, then every game in the
// enumeration's order, quick saves only when asked (with their picture
// hidden); the first row marked and focused.
template<class T>
void SgsFillList(T &ms, const CSavedGameList &apsg, const CStaticStackArray<CString> &astrNames, BOOL bQuickSaves,
                 BOOL bNewGameRow) {
  CListWidget *plw = ms.GetSavedGamesList();
  if (CODEGUARD_CHECK(plw == nullptr)) return;
  if (CODEGUARD_CHECK(!SgsHasStorage())) return;
  if (bNewGameRow) {
    const CString strNow = timFormatCalendarTime(menGetLocalTimeNow(), "%X");
    menAddSavedGameRow(plw, nullptr, "RORUMenu.SaveNewOne=<save a new one>", strNow, FALSE, FALSE, TRUE);
  }
  for (INDEX i = 0; i < apsg.Count(); i++) {
    CSavedGame *psg = apsg[i];
    if (psg == nullptr) continue;
    const BOOL bQuickSave = savIsQuickSaveIdentifier(psg->sg_strIdentifier);
    if (bQuickSave && !bQuickSaves) continue;
    const CString strName = i < astrNames.Count() ? astrNames[i] : CString();
    menAddSavedGameRow(plw, psg, strName, "", bQuickSave, TRUE, FALSE);
  }
  if (plw->wid_cwidWidgets.Count() == 0) return;
  CWidget *pwidFirst = plw->wid_cwidWidgets[0];
  ms.MarkWidget(pwidFirst);
  ms.SetFocusedWidget(pwidFirst, FALSE);
}

// Starts the data query for the first saved-game row that has no info yet
// (rows get theirs in list order, so it is the one after the last queried,
// also when rows were deleted meanwhile). Nothing without one.
template<class T> void SgsQueryNextRow(T &ms) {
  ms.ms_hwidQueryDataItem = nullptr;
  const CListWidget *plw = ms.GetSavedGamesList();
  for (CWidget *pwid = menNextSavedGameItem(plw, nullptr); pwid != nullptr; pwid = menNextSavedGameItem(plw, pwid)) {
    if (pwid->wid_pwiInfo != nullptr) continue;
    const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwid);
    CSavedGame *psg = psgmd != nullptr ? psgmd->sgmd_hsgSavedGame.Get() : nullptr;
    if (psg == nullptr) continue;
    ms.ms_hwidQueryDataItem = pwid;
    gdjStartQuerySavedGameData(ms.ms_gdjidQueryData, psg);
    if (ms.ms_gdjidQueryData.IsPending()) ms.ms_ctBusyCounter++;
    return;
  }
}

// What a row shows of its query's result: the stamp and the statistics,
// the thumbnail, and the damaged and missing-content marks with their note
// in place of the tooltip.
void SgsApplyRowData(CWidget *pwidRow, const CGetSavedGameDataJob &job, const char *strTooltip) {
  CWidgetInfo wi;
  CString strStamp;
  const BOOL bStats = menFillSavedGameInfoLines(job.gsgdj_strInfo, wi, strStamp);
  CSaveGameItem *psgi = dynamic_cast<CSaveGameItem *>(pwidRow);
  if (bStats && psgi != nullptr) psgi->SetTimestampText(strStamp);
  wi.wi_ptxImage = dynamic_cast<CTexture *>(job.gsgdj_pThumbnail.Get());
  const char *strNote = strTooltip;
  if (psgi != nullptr) {
    const CSavedGame *psg = job.gsgdj_hSavedGame.Get();
    psgi->wid_bDamagedSave = job.gsgdj_bWorldNameFailed || (psg != nullptr && psg->sg_bDamagedSave);
    psgi->wid_bContentAvailable = job.gsgdj_bWorldExists;
    if (psgi->wid_bDamagedSave) strNote = SGS_DAMAGED_INFO;
    else if (!psgi->wid_bContentAvailable) strNote = SGS_UNAVAILABLE_INFO;
  }
  wi.wi_mtxtToolTip.SetStoredText(strNote);
  pwidRow->SetInfo(wi);
}

// The finished data query of a row, then the next row's.
template<class T> void SgsStepQuery(T &ms, const char *strTooltip) {
  if (!ms.ms_gdjidQueryData.IsPending()) return;
  {
    CGameDataJobResult<CGetSavedGameDataJob> res(ms.ms_gdjidQueryData);
    const CGetSavedGameDataJob *pjob = res.Get();
    if (pjob == nullptr) return;
    if (CWidget *pwidRow = ms.ms_hwidQueryDataItem.Get()) SgsApplyRowData(pwidRow, *pjob, strTooltip);
    ms.ms_ctBusyCounter--;
  }
  SgsQueryNextRow(ms);
}

// The finished enumeration: the list filled and the first row's query.
template<class T> void SgsStepEnumeration(T &ms, BOOL bSaveScreen, BOOL bNewGameRow) {
  if (!ms.ms_gdjidEnumGames.IsPending()) return;
  CSavedGameList apsg;
  CStaticStackArray<CString> astrNames;
  if (!gdjTakeSavedGamesAndNames(ms.ms_gdjidEnumGames, apsg, astrNames)) return;
  ms.ms_ctBusyCounter--;
  SgsFillList(ms, apsg, astrNames, !bSaveScreen, bNewGameRow);
  SgsQueryNextRow(ms);
}

void SgsStartEnumeration(CGameDataJobID &jid, INDEX &ctBusy) {
  gdjStartEnumerateSavedGames(jid);
  if (jid.IsPending()) ctBusy++;
}

// The list between the pane's picture and the scroll bar, then the bar's
// buttons for the marked row.
template<class T> void SgsLayout(T &ms) {
  CListWidget *plw = ms.GetSavedGamesList();
  if (plw != nullptr && ms.ms_pswScrollbar != nullptr && ms.ms_piwInfo != nullptr) {
    const Vector2l vClient = plw->GetClientSize();
    FLOAT fImage = 0.0f;
    if (ms.ms_piwInfo->wid_piwImage != nullptr && vClient.x > 0) {
      fImage = (FLOAT)widPixelBoxSize(ms.ms_piwInfo->wid_piwImage->wid_boxAbsolute).x * _fSgsReferenceWidth /
               (FLOAT)vClient.x;
    }
    Box2f box = plw->wid_boxRelative;
    box.x0 = 1000000.0f + 1000.0f * fImage;
    box.x1 = 1000000.0f - 2000.0f * ms.ms_pswScrollbar->wid_fScrollbarWidth;
    plw->SetRelativeBox(box);
    plw->wid_boxAbsolute = CWidget::GetPixelBoxInParent(plw);
    plw->Layout();
    ms.ms_pswScrollbar->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms.ms_pswScrollbar);
    ms.ms_pswScrollbar->Layout();
  }
  CAuxButtonHolder *pabh = ms.ms_abhButtonBar;
  if (pabh == nullptr) return;
  BOOL bSelect = FALSE, bModify = FALSE;
  if (CWidget *pwidMarked = ms.GetMarkedWidget(IDENT("WidgetGroup.Default"))) {
    const CSavedGameMenuData *psgmd = menGetSavedGameMenuData(pwidMarked);
    if (!CODEGUARD_CHECK(psgmd == nullptr)) {
      bSelect = TRUE;
      bModify = psgmd->sgmd_bModifiable;
    }
  }
  pabh->EnableButton(SGSB_DELETE, bModify);
  if (_bSgsRenameAllowed) pabh->EnableButton(SGSB_RENAME, bModify);
  pabh->EnableButton(SGSB_PRIMARY, bSelect);
}

// A left press that leaves nothing focused gives the focus back to the
// marked row.
void SgsRefocusMarkedRow(CMenuScreen &ms, INDEX iEvent) {
  if (iEvent != WME_LMOUSE_DOWN || ms.GetFocusedWidget() != nullptr) return;
  if (CWidget *pwidMarked = menGetMarkedRow(&ms)) ms.SetFocusedWidget(pwidMarked, FALSE);
}

}  // namespace

// ---- load screen

CMSLoadGame2::~CMSLoadGame2() {
  gdjCancelJob(ms_gdjidEnumGames);
  gdjCancelJob(ms_gdjidQueryData);
}

CListWidget *CMSLoadGame2::GetSavedGamesList(void) const {
  return dynamic_cast<CListWidget *>(ms_hSavedGamesList.Get());
}

void CMSLoadGame2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  SgsBuild(*this, "RORUMenu.LoadGame=Load Game", "RORUMenu.Load=Load");
  if (GetSavedGamesList() == nullptr) return;
  SgsStartEnumeration(ms_gdjidEnumGames, ms_ctBusyCounter);
}

void CMSLoadGame2::Step(void) {
  SgsStepEnumeration(*this, FALSE, FALSE);
  SgsStepQuery(*this, SGS_LOAD_TOOLTIP);
}

void CMSLoadGame2::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  SgsLayout(*this);
}

void CMSLoadGame2::OnMouseEvent(INDEX iEvent) {
  CMenuScreen::OnMouseEvent(iEvent);
  SgsRefocusMarkedRow(*this, iEvent);
}

void CMSLoadGame2::OnClosing(void) {
  gdjCancelJob(ms_gdjidEnumGames);
  gdjCancelJob(ms_gdjidQueryData);
}

// ---- save screen

CMSSaveGame2::~CMSSaveGame2() {
  gdjCancelJob(ms_gdjidFreeSpace);
  gdjCancelJob(ms_gdjidEnumGames);
  gdjCancelJob(ms_gdjidQueryData);
}

CListWidget *CMSSaveGame2::GetSavedGamesList(void) const {
  return dynamic_cast<CListWidget *>(ms_hSavedGamesList.Get());
}

void CMSSaveGame2::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  SgsBuild(*this, "RORUMenu.SaveGame=Save Game", "RORUMenu.Save=Save");
  if (GetSavedGamesList() == nullptr) return;
  gdjStartFreeSpaceTest(ms_gdjidFreeSpace, 1);
  if (ms_gdjidFreeSpace.IsPending()) ms_ctBusyCounter++;
}

void CMSSaveGame2::Step(void) {
  if (ms_gdjidFreeSpace.IsPending()) {
    BOOL bTaken = FALSE;
    {
      CGameDataJobResult<CTestForFreeSpaceJob> res(ms_gdjidFreeSpace);
      if (const CTestForFreeSpaceJob *pjob = res.Get()) {
        ms_bEnoughFreeDiskSpace = pjob->tfsj_iResult == 1;
        bTaken = TRUE;
      }
    }
    if (bTaken) {
      ms_ctBusyCounter--;
      SgsStartEnumeration(ms_gdjidEnumGames, ms_ctBusyCounter);
    }
  }
  SgsStepEnumeration(*this, TRUE, ms_bEnoughFreeDiskSpace);
  SgsStepQuery(*this, SGS_SAVE_TOOLTIP);
}

void CMSSaveGame2::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  SgsLayout(*this);
}

void CMSSaveGame2::OnMouseEvent(INDEX iEvent) {
  CMenuScreen::OnMouseEvent(iEvent);
  SgsRefocusMarkedRow(*this, iEvent);
}

void CMSSaveGame2::OnClosing(void) {
  gdjCancelJob(ms_gdjidFreeSpace);
  gdjCancelJob(ms_gdjidEnumGames);
  gdjCancelJob(ms_gdjidQueryData);
}
