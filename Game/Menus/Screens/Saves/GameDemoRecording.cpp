// What choosing a row of the demo screen does: playing its demo, or
// recording a new demo or over an old one.
#include "Game/Menus/Screens/Saves/GameDemoScreen.h"
#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SaveGameItem.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/MessageBoxes.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/ImageFiles/TgaFiles.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/NetworkConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"

namespace {

// The name a quick save would get: the level's display name, or its world
// file's base name; none while no game runs.
CString DemoQuickSaveName(void) {
  IProjectInstance *ppi = sysGetCurrentInstance();
  CSimulation *psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  if (psim == nullptr || !psim->IsRunning()) return CString();
  return GetCurrentLevelTitle();
}

// The row's "SavedGameName" label, or null.
CLabelWidget *DemoNameLabel(CWidget *pwidRow) {
  const IDENT idName(MEN_SAVED_GAME_NAME_LABEL);
  for (INDEX i = 0; pwidRow != nullptr && i < pwidRow->wid_cwidWidgets.Count(); i++) {
    CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwidRow->wid_cwidWidgets[i]);
    if (plw != nullptr && plw->wid_idIdentifier == idName) return plw;
  }
  return nullptr;
}

// The current view as an uncompressed 512 x 256 TGA beside the demo.
void WriteDemoPicture(const CString &strBase) {
  UBYTE *pubPixels = renGrabSavedGameThumbnail(MEN_DEMO_PICTURE_WIDTH, MEN_DEMO_PICTURE_HEIGHT);
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  texSaveTGA(ec, strm, (const ULONG *)pubPixels, MEN_DEMO_PICTURE_WIDTH, MEN_DEMO_PICTURE_HEIGHT, FALSE);
  memFree(pubPixels);
  if (!ec.HasException()) savWriteStreamReplacing_t(ec, (strBase + ".tga").ConstData(), strm);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

}  // namespace

void CMSGameDemo::ChooseRow(CWidget *pwidRow) {
  if (CODEGUARD_CHECK(pwidRow == nullptr || ms_plwList == nullptr || pwidRow->GetParent() != ms_plwList)) return;
  const CGameDemoCustomData *pgdcd = menGetGameDemoData(pwidRow);
  if (CODEGUARD_CHECK(pgdcd == nullptr)) return;
  const CString strBase = pgdcd->gdcd_strFileNameBase;
  const BOOL bRecorded = !strBase.IsEmpty() && filFileExists((strBase + ".dem").ConstData());
  if (ms_bPlaybackMenu) {
    if (CODEGUARD_CHECK(!bRecorded)) return;
    CProjectInstance *ppi = prjGetProjectInstance();
    if (CODEGUARD_CHECK(ppi == nullptr)) return;
    // The playback takes over from the menus, as an automatic start does.
    menCloseAllScreens();
    ppi->StartDemoPlayback(strBase + ".dem");
    return;
  }
  // The handlers that follow work on the marked row.
  MarkWidgetInGroup(pwidRow, IDENT("WidgetGroup.Default"));
  CLabelWidget *plwName = DemoNameLabel(pwidRow);
  if (pgdcd->gdcd_bNewDemo) {
    if (CODEGUARD_CHECK(plwName == nullptr)) return;
    // The editor starts from the proposal; the row keeps its own text for
    // when the editing is given up.
    const CString strShown = plwName->wid_mtxtText.GetStoredText();
    plwName->SetText(DemoQuickSaveName().ConstData());
    plwName->EditText("Save");
    plwName->SetText(strShown.ConstData());
    return;
  }
  if (CODEGUARD_CHECK(!bRecorded)) return;
  const CString strName = plwName != nullptr ? plwName->wid_mtxtText.GetText(TRUE) : CString();
  const CString strText =
    CString::PrintF(strTranslate("RORUMenu.OverwriteConfirmation=Are you sure you want to overwrite \"%1\"?"), strName);
  menShowMessageBox("OverwriteGameDemo", strText, WMBT_YESNO, FALSE, nullptr, 0);
}

void CMSGameDemo::Aux3_OnClick(void) {
  CWidget *pwidRow = menGetMarkedRow(this);
  if (pwidRow != nullptr) ChooseRow(pwidRow);
}

void CMSGameDemo::OverwriteGameDemo_OnYes(void) {
  if (GetMarkedDemoRow() != nullptr) menEditMarkedRowName(this, "Save");
}

void CMSGameDemo::SavedGameName_Save(CWidget *pwid, const CString &strText) {
  if (CODEGUARD_CHECK(dynamic_cast<CLabelWidget *>(pwid) == nullptr)) return;
  CWidget *pwidRow = GetMarkedDemoRow();
  if (pwidRow == nullptr) return;
  const CGameDemoCustomData *pgdcd = menGetGameDemoData(pwidRow);
  // Taken before the row may go: the text may be the row's.
  const CString strEntered = strText;
  CString strBase;
  if (pgdcd->gdcd_bNewDemo) {
    strBase = menMakeNewDemoBase(net_strDemoFolder);
  } else {
    strBase = pgdcd->gdcd_strFileNameBase;
    if (CODEGUARD_CHECK(strBase.IsEmpty() || !filFileExists((strBase + ".dem").ConstData()))) return;
    // A file that stays is written over; the recording goes on all the same.
    const BOOL bDeleted = menDeleteDemoFiles(strBase);
    if (!CODEGUARD_CHECK(!bDeleted)) menRemoveListRow(pwidRow);
  }
  WriteDemoPicture(strBase);
  const CString strName = strEntered.IsEmpty() ? DemoQuickSaveName() : strEntered;
  CExceptionContext ec;
  const CString strNow = timFormatDateTime(timFromCalendarTime(timGetSystemTime()));
  menWriteDemoInfoFile_t(ec, (strBase + MEN_DEMO_INFO_EXTENSION).ConstData(), strName.ConstData(), strNow.ConstData());
  if (ec.HasException()) conError("%1\n", ec.GetText());
  demStartRecording(strBase + ".dem");
  menCloseAllScreens();
}
