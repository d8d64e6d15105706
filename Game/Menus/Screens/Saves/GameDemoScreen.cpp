// The demo screen's list: its build from the demo folder, its layout, the
// files of a demo, deleting and renaming. Choosing and recording are in
// GameDemoRecording.cpp.
#include "Game/Menus/Screens/Saves/GameDemoScreen.h"
#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRowBuilders.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameList.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/Widgets/Images/InfoWidget.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Network/NetworkConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <vector>

namespace {

// The standard frame with its title, over the menu world's impostor.
constexpr INDEX _iDemoFrameKind = 0x11;
// Coded boxes: the holder inside the safe area, the list beside the pane
// (its left and right edges are set at each layout), the pane over all.
constexpr FLOAT _afDemoHolderBox[4] = {201000, 1000000, 199000, 1000000};
constexpr FLOAT _afDemoListBox[4] = {1120000, 1010000, 990000, 990000};
constexpr FLOAT _afDemoInfoBox[4] = {1000000, 1005000, 1000000, 995000};
// LayoutRoot converts the picture's pixel width into units of this width before coding it into the
// list's left edge.
constexpr FLOAT _fDemoReferenceWidth = 640.0f;

// The numbers match the screen's handlers: Aux1_OnClick deletes, Aux2_OnClick renames and
// Aux3_OnClick chooses.
#define DEMO_BUTTON_DELETE 1
#define DEMO_BUTTON_RENAME 2
#define DEMO_BUTTON_CHOOSE 3

// The picture beside a demo, handed over as the stock's proxy when the file
// is there (reading it would wait for the load).
Ptr<CTexture> ObtainDemoPicture(const CString &strBase) {
  Ptr<CTexture> ptx;
  const CString strFile = strBase + ".tga";
  // A demo without a picture gives a null pointer and still gets its row.
  if (!filFileExists(strFile.ConstData())) return ptx;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CTexture>(), 1, FALSE, TRUE, 0, strFile.ConstData(), "");
  // The reference moves from the general pointer to the typed one. Clearing the source keeps its
  // destructor from releasing what ptx now holds.
  ptx.ptr_pso = pres.ptr_pso;
  pres.ptr_pso = nullptr;
  return ptx;
}

// The bar's buttons: Back, Delete (F1 on a pad, Del on keys and mouse),
// Rename and Play or Record.
CAuxButtonHolder *CreateDemoButtons(CWidget *pwidRoot, BOOL bPlayback) {
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(pwidRoot);
  const char *strDelete = "RORUKbdMInput.Delete=Delete";
  CImageMatrix *pimPad = menGetResourceSet().GetImageMatrix(MTS_PAD_BUTTON_X_FRAME);
  // One button is set up once per input mode: the pad shows an icon, while keyboard and mouse show
  // the key's name.
  pabh->SetButton(DEMO_BUTTON_DELETE, MC_F1, IDENT(MEN_INPUT_MODE_GAMEPAD), strDelete, pimPad, "");
  pabh->SetButton(DEMO_BUTTON_DELETE, MC_DELETE, IDENT(MEN_INPUT_MODE_KEYBOARD), strDelete, nullptr, "RORUMenu.Del=Del");
  pabh->SetButton(DEMO_BUTTON_DELETE, MC_DELETE, IDENT(MEN_INPUT_MODE_MOUSE), strDelete, nullptr, "RORUMenu.Del=Del");
  pabh->SetAutoAction(DEMO_BUTTON_DELETE, ABAA_NONE);
  pabh->SetButtonLabel(DEMO_BUTTON_RENAME, MC_F2, "RORUMenu.Rename=Rename", ABAA_NONE);
  pabh->SetButtonLabel(DEMO_BUTTON_CHOOSE, MC_OK, bPlayback ? "RORUMenu.Play=Play" : "RORUMenu.Record=Record",
                       ABAA_NONE);
  pabh->SetPrimaryButton(DEMO_BUTTON_CHOOSE);
  return pabh;
}

}  // namespace

// ---- the files of a demo

void menListDemoFiles(const CString &strBase, CStaticStackArray<CString> &astrFiles) {
  // Old entries of the caller's array are dropped first, so an empty base name yields an empty
  // list. Going on with it would search for ".*", which names no demo.
  astrFiles.PopAll();
  if (strBase.IsEmpty()) return;
  CStaticStackArray<CString> astrFound;
  filFindFiles(astrFound, strBase.GetFileDirectory(), strBase + ".*");
  // The pattern would also take wildcards in the name as wildcards: only
  // files of exactly this name and folder are the demo's.
  const CString strPrefix = strBase + ".";
  for (INDEX i = 0; i < astrFound.Count(); i++) {
    const CString &strFile = astrFound[i];
    // The prefix ends in the dot: for the base "Demo_0001" the file "Demo_0001.tga" is taken, and
    // "Demo_00010.tga" is not.
    if (!strHasPrefixNoCase(strFile, strPrefix) || strFile.GetFileDirectory() != strBase.GetFileDirectory()) continue;
    // An entry ending in a slash is a folder and must not reach the file deletion.
    if (strFile.GetChar(strFile.Length() - 1) == '/') continue;
    astrFiles.Push(strFile);
  }
}

// Works in two passes, so that one undeletable file leaves the whole demo in place instead of a
// part of it. A failure in the second pass does not bring back files already deleted. A base name
// without files counts as success.
BOOL menDeleteDemoFiles(const CString &strBase) {
  CStaticStackArray<CString> astrFiles;
  menListDemoFiles(strBase, astrFiles);
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    if (!filIsFileDeletable(astrFiles[i])) return FALSE;
  }
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    CExceptionContext ec;
    filDeleteFile_t(ec, astrFiles[i]);
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      return FALSE;
    }
  }
  return TRUE;
}

// Reads the number from the name alone: "Demo_0042.dem" loses its extension, leaves the four
// digits "0042" and gives 42. "Demo_12b" gives -1, since each character after the prefix must be a
// digit.
INDEX menGetDemoNumber(const CString &strFile) {
  const CString strName = strFile.GetFileName().RemoveExtension();
  if (!strHasPrefixNoCase(strName, "Demo_")) return -1;
  const INDEX ctDigits = strName.Length() - 5;
  // Nine digits reach 999999999 at most, which still fits a signed 32-bit integer.
  if (ctDigits < 1 || ctDigits > 9) return -1;
  INDEX iNumber = 0;
  for (INDEX i = 5; i < strName.Length(); i++) {
    const char ch = strName.GetChar(i);
    if (!strIsDigit(ch)) return -1;
    iNumber = iNumber * 10 + (ch - '0');
  }
  return iNumber;
}

CString menMakeNewDemoBase(const CString &strFolder) {
  // Every file of the folder counts, not only the listed demos: a recording
  // made without the menu has no information file, and its number must not
  // be taken again.
  CStaticStackArray<CString> astrFiles;
  filFindFiles(astrFiles, strFolder, strFolder + "Demo_*");
  // Starting at -1 makes a folder without numbered files begin at 0; names that are not numbered
  // also return -1 and change nothing.
  INDEX iHighest = -1;
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    if (astrFiles[i].GetFileDirectory() != strFolder) continue;
    iHighest = std::max(iHighest, menGetDemoNumber(astrFiles[i]));
  }
  // Gaps are not filled: with the numbers 3 and 12 present the new name is "Demo_0013". The
  // padding is a minimum, so 10000 is written with five digits.
  return CString::PrintF("%1Demo_%2", strFolder, fmtOption(iHighest + 1, "04"));
}

// ---- build and layout

void CMSGameDemo::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName;
  // The pointers are cleared before anything can return early; LayoutRoot and GetMarkedDemoRow
  // test them for null after an incomplete build.
  ms_plwList = nullptr;
  ms_pswScrollbar = nullptr;
  ms_piwInfo = nullptr;
  ms_abhButtonBar = nullptr;
  ms_bPlaybackMenu = TRUE;
  CString strTitle = "RORUMenu.DemoPlayback=Demo Playback";
  if (pmph != nullptr) {
    const CString strGiven = pmph->GetNamedString("MenuTitle");
    if (!strGiven.IsEmpty()) strTitle = strGiven;
    const CString strFunction = pmph->GetNamedString("Function");
    if (strCompareNoCase(strFunction, "Recording") == 0) ms_bPlaybackMenu = FALSE;
  }
  // The frame comes first, because the panel that holds everything below is looked up in the tree
  // under the root.
  menBuildScreenFrame(this, strTitle.ConstData(), nullptr, _iDemoFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;

  CHolderWidget *phw = new CHolderWidget;
  phw->SetRelativeBox(Box2f(_afDemoHolderBox[0], _afDemoHolderBox[1], _afDemoHolderBox[2], _afDemoHolderBox[3]));
  phw->SetParent(pwidPanel);
  ms_plwList = menCreateSavedGameList(phw);
  if (CODEGUARD_CHECK(ms_plwList == nullptr)) return;
  ms_plwList->SetRelativeBox(Box2f(_afDemoListBox[0], _afDemoListBox[1], _afDemoListBox[2], _afDemoListBox[3]));
  // The scroll bar is looked up under the holder only after the list has been created there. If it
  // is not found, LayoutRoot leaves the list's box as it is.
  ms_pswScrollbar = dynamic_cast<CScrollbarWidget *>(CWidget::FindChild(phw, IDENT("SavedGameScroller")));

  const Time tmNow = timFromCalendarTime(timGetSystemTime());
  // Added before the folder is read, so it stays on top and becomes the row marked at the start.
  // Its empty base name means it has no files.
  if (!ms_bPlaybackMenu) menAddDemoRow(ms_plwList, "", "RORUMenu.SaveNewOne=<save a new one>", tmNow, nullptr, TRUE);

  const CString strFolder = net_strDemoFolder;
  CStaticStackArray<CString> astrFound;
  // The information files decide what is listed; a recording without one gets no row.
  filFindFiles(astrFound, strFolder, strFolder + "*" + MEN_DEMO_INFO_EXTENSION);
  std::vector<CString> astrInfo;
  for (INDEX i = 0; i < astrFound.Count(); i++) {
    const CString &strFile = astrFound[i];
    if (strFile.GetFileDirectory() != strFolder || strFile.GetChar(strFile.Length() - 1) == '/') continue;
    astrInfo.push_back(strFile);
  }
  // Descending order without regard to case puts "Demo_0012" above "Demo_0003". This is text
  // order, which agrees with the numbers as long as they have equally many digits.
  std::sort(astrInfo.begin(), astrInfo.end(),
            [](const CString &str1, const CString &str2) { return strCompareNoCase(str1, str2) > 0; });
  for (const CString &strInfo : astrInfo) {
    const CString strBase = strInfo.RemoveExtension();
    // An information file whose recording is gone is passed over, as there would be nothing to
    // play or record over.
    if (!filFileExists((strBase + ".dem").ConstData())) continue;
    CExceptionContext ec;
    SDemoInfo di;
    menReadDemoInfoFile_t(ec, strInfo.ConstData(), di);
    // An unreadable information file costs only its own row; the loop goes on with a fresh
    // exception context.
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      continue;
    }
    menAddDemoRow(ms_plwList, strBase.ConstData(), di.di_strName.ConstData(), di.di_tmTimestamp, ObtainDemoPicture(strBase), FALSE);
  }

  ms_piwInfo = new CInfoWidget;
  // The same ratio as the recorded pictures, 512 by 256.
  ms_piwInfo->wid_fAspectRatio = 2.0f;
  ms_piwInfo->SetRelativeBox(Box2f(_afDemoInfoBox[0], _afDemoInfoBox[1], _afDemoInfoBox[2], _afDemoInfoBox[3]));
  ms_piwInfo->SetParent(phw);

  ms_abhButtonBar = CreateDemoButtons(ms_pwidRoot, ms_bPlaybackMenu);
  // The first row is marked and focused in place of Back.
  if (ms_plwList->wid_cwidWidgets.Count() > 0) {
    CWidget *pwidFirst = ms_plwList->wid_cwidWidgets[0];
    MarkWidgetInGroup(pwidFirst, IDENT("WidgetGroup.Default"));
    SetFocusedWidget(pwidFirst, FALSE);
  }
}

void CMSGameDemo::LayoutRoot(void) {
  // The base layout must run first: the client size and the picture's pixel box read below come
  // from it.
  CMenuScreen::LayoutRoot();
  if (ms_plwList != nullptr && ms_pswScrollbar != nullptr && ms_piwInfo != nullptr) {
    // The list starts right of the pane's picture and ends left of the bar.
    const FLOAT fBar = ms_pswScrollbar->wid_fScrollbarWidth;
    const Vector2l vClient = ms_plwList->GetClientSize();
    FLOAT fImage = 0.0f;
    // Without a picture the offset stays 0, and the width test keeps the division below from
    // dividing by zero.
    if (ms_piwInfo->wid_piwImage != nullptr && vClient.x > 0) {
      // A picture 320 pixels wide in a client width of 1280 gives 320 * 640 / 1280 = 160, which
      // makes the left edge below 1160000.
      fImage = (FLOAT)widPixelBoxSize(ms_piwInfo->wid_piwImage->wid_boxAbsolute).x * _fDemoReferenceWidth /
               (FLOAT)vClient.x;
    }
    Box2f box = ms_plwList->wid_boxRelative;
    box.x0 = 1000000.0f + 1000.0f * fImage;
    // A bar width of 8 gives 984000 as the right edge.
    box.x1 = 1000000.0f - 2000.0f * fBar;
    ms_plwList->SetRelativeBox(box);
    // The base layout has already turned the relative boxes into pixels, so the new edges show
    // only after the absolute box is computed again and the list is laid out a second time.
    ms_plwList->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_plwList);
    ms_plwList->Layout();
    ms_pswScrollbar->wid_boxAbsolute = CWidget::GetPixelBoxInParent(ms_pswScrollbar);
    ms_pswScrollbar->Layout();
  }
  if (ms_abhButtonBar == nullptr) return;
  // All three start disabled at each layout, so nothing stays enabled from the row marked before.
  for (INDEX iButton : {DEMO_BUTTON_DELETE, DEMO_BUTTON_RENAME, DEMO_BUTTON_CHOOSE}) {
    ms_abhButtonBar->EnableButton(iButton, FALSE);
  }
  CWidget *pwidMarked = menGetMarkedRow(this);
  if (pwidMarked == nullptr || ms_plwList == nullptr || pwidMarked->GetParent() != ms_plwList) return;
  const CGameDemoCustomData *pgdcd = menGetGameDemoData(pwidMarked);
  if (CODEGUARD_CHECK(pgdcd == nullptr)) return;
  ms_abhButtonBar->EnableButton(DEMO_BUTTON_CHOOSE, TRUE);
  // The new-demo row can only be chosen; it has no files to delete or rename.
  if (pgdcd->gdcd_bNewDemo) return;
  ms_abhButtonBar->EnableButton(DEMO_BUTTON_DELETE, TRUE);
  ms_abhButtonBar->EnableButton(DEMO_BUTTON_RENAME, TRUE);
}

void CMSGameDemo::OnMouseEvent(INDEX iEvent) {
  // The base class handles the press first, because the test below looks at the focus it leaves
  // behind.
  CMenuScreen::OnMouseEvent(iEvent);
  if (iEvent != WME_LMOUSE_DOWN || GetFocusedWidget() != nullptr) return;
  if (CWidget *pwidMarked = menGetMarkedRow(this)) SetFocusedWidget(pwidMarked, FALSE);
}

// Callers may use the row's demo data without a null test of their own. The new-demo row passes
// too, so a caller that needs an existing demo must look at gdcd_bNewDemo.
CWidget *CMSGameDemo::GetMarkedDemoRow(void) const {
  CWidget *pwidRow = menGetMarkedRow(this);
  if (CODEGUARD_CHECK(pwidRow == nullptr || ms_plwList == nullptr || pwidRow->GetParent() != ms_plwList)) {
    return nullptr;
  }
  if (CODEGUARD_CHECK(menGetGameDemoData(pwidRow) == nullptr)) return nullptr;
  return pwidRow;
}

// ---- delete and rename

void CMSGameDemo::AskDeleteGameDemo(void) {
  if (CODEGUARD_CHECK(menGetGameDemoData(menGetMarkedRow(this)) == nullptr)) return;
  // The box's name leads its answer to DeleteGameDemo_OnYes, so the two names must change
  // together.
  menAskDeleteConfirmation("DeleteGameDemo", "RORUMenu.DeletedFilesCannotBeRecovered=(deleted files cannot be recovered)");
}

void CMSGameDemo::EditDemoName(void) { menEditMarkedRowName(this, "SetText"); }

void CMSGameDemo::DeleteMarkedDemo(void) {
  CWidget *pwidRow = GetMarkedDemoRow();
  if (pwidRow == nullptr) return;
  // The files are handled before the row is removed, since the base name is read from the row's
  // own data.
  menDeleteDemoFiles(menGetGameDemoData(pwidRow)->gdcd_strFileNameBase);
  // The row goes whether or not its files did.
  menRemoveListRow(pwidRow);
}

// Acts on the row that holds the edited label, not on the marked row.
void CMSGameDemo::SavedGameName_SetText(CWidget *pwid, const CString &strText) {
  CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwid);
  if (CODEGUARD_CHECK(plw == nullptr)) return;
  CWidget *pwidRow = plw->GetParent();
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  const CString strName = menStorableDemoName(strText);
  // The file and the label get the same storable form of the text. The label changes only when the
  // rename succeeds, so the list does not show a name that was not stored.
  if (menRenameGameDemoItem(pwidRow, strName)) plw->SetText(strName);
}
