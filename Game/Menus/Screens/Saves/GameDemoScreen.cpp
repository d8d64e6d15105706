#include "Game/Menus/Screens/Saves/GameDemoScreen.h"
#include "Game/Menus/Screens/Saves/SaveGameScreens.h"
#include "Game/Menus/Widgets/SavedGames/DemoInfoFile.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameMenuData.h"
#include "Game/Menus/Widgets/SavedGames/SavedGameRows.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

void menListDemoFiles(const CString &strBase, CStaticStackArray<CString> &astrFiles) {
  astrFiles.PopAll();
  if (strBase.IsEmpty()) return;
  CStaticStackArray<CString> astrFound;
  filFindFiles(astrFound, strBase.GetFileDirectory(), strBase + ".*");
  // The pattern would also take wildcards in the name as wildcards: only
  // files of exactly this name and folder are the demo's.
  const CString strPrefix = strBase + ".";
  for (INDEX i = 0; i < astrFound.Count(); i++) {
    const CString &strFile = astrFound[i];
    if (!strHasPrefixNoCase(strFile, strPrefix) || strFile.GetFileDirectory() != strBase.GetFileDirectory()) continue;
    if (strFile.GetChar(strFile.Length() - 1) == '/') continue;
    astrFiles.Push(strFile);
  }
}

void CMSGameDemo::AskDeleteGameDemo(void) {
  if (CODEGUARD_CHECK(menGetGameDemoData(menGetMarkedRow(this)) == nullptr)) return;
  menAskDeleteConfirmation("DeleteGameDemo", "RORUMenu.DeletedFilesCannotBeRecovered=(deleted files cannot be recovered)");
}

void CMSGameDemo::EditDemoName(void) { menEditMarkedRowName(this, "SetText"); }

void CMSGameDemo::DeleteMarkedDemo(void) {
  CWidget *pwidRow = menGetMarkedRow(this);
  if (CODEGUARD_CHECK(pwidRow == nullptr || ms_plwList == nullptr || pwidRow->GetParent() != ms_plwList)) return;
  const CGameDemoCustomData *pgdcd = menGetGameDemoData(pwidRow);
  if (CODEGUARD_CHECK(pgdcd == nullptr)) return;

  CStaticStackArray<CString> astrFiles;
  menListDemoFiles(pgdcd->gdcd_strFileNameBase, astrFiles);
  BOOL bAllDeletable = TRUE;
  for (INDEX i = 0; i < astrFiles.Count() && bAllDeletable; i++) bAllDeletable = filIsFileDeletable(astrFiles[i]);
  if (bAllDeletable) {
    for (INDEX i = 0; i < astrFiles.Count(); i++) {
      CExceptionContext ec;
      filDeleteFile_t(ec, astrFiles[i]);
      if (ec.HasException()) {
        conError("%1\n", ec.GetText());
        break;
      }
    }
  }
  // The row goes whether or not its files did.
  menRemoveListRow(pwidRow);
}

void CMSGameDemo::SavedGameName_SetText(CWidget *pwid, const CString &strText) {
  CLabelWidget *plw = dynamic_cast<CLabelWidget *>(pwid);
  if (CODEGUARD_CHECK(plw == nullptr)) return;
  CWidget *pwidRow = plw->GetParent();
  if (CODEGUARD_CHECK(pwidRow == nullptr)) return;
  const CString &strName = strText;
  if (menRenameGameDemoItem(pwidRow, strName)) plw->SetText(strName);
}
