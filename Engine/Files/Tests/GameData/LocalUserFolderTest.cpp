// The local user's folder: "save:/" names the game-data folder; no other
// user has one here.

#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <gtest/gtest.h>

namespace {

// The user data folder is moved to a temporary one, so the real one is not touched, and is put
// back at the end.
TEST(LocalUserFolder, SaveNamesTheGameDataFolderOfTheLocalUserOnly) {
  CFileTestRoot ftr;
  CTempFolder tfUser;
  const CString strUserDataWas = filGetUserDataFolder();
  filSetUserDataFolder(tfUser.tf_strPath.c_str());
  CString strFolder;
  genvGetLocalUserFolder(strFolder, GENV_LOCAL_USER);
  EXPECT_STREQ(strFolder, gdmGetGameDataFolder());
  // rfind with position 0 can match only at the very start, so a result of 0 means that the folder
  // begins with the temporary path.
  EXPECT_EQ(std::string(strFolder).rfind(tfUser.tf_strPath, 0), 0u) << strFolder.ConstData();
  EXPECT_STREQ(filGetSystemPath("save:/PlayerProfile.dat"), strFolder + "PlayerProfile.dat");
  genvReleaseLocalUserFolder(GENV_LOCAL_USER);
  // Once released, "save:/" no longer leads to the folder.
  EXPECT_STRNE(filGetSystemPath("save:/PlayerProfile.dat"), strFolder + "PlayerProfile.dat");

  CLogLines ll(LL_ERROR);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Filled beforehand to show that a refused user gets an emptied string and not the old text.
  strFolder = "left over";
  genvGetLocalUserFolder(strFolder, GENV_LOCAL_USER + 1);
  EXPECT_STREQ(strFolder, "");
  genvReleaseLocalUserFolder(GENV_LOCAL_USER + 1);
  // One report comes from the get and one from the release.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
  filSetUserDataFolder(strUserDataWas);
}

}  // namespace
