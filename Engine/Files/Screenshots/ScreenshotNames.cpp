/*
 * Finds a name for the next screenshot by making the folder, choosing a base name and trying
 * numbers from 0 up. The base is looked up once per request, before the numbers are tried. Nothing
 * is created under the name, so a second request before the file is written gives the same name.
 */
#include "Engine/Files/Screenshots/ScreenshotNames.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

CString shotGetBaseName(void) {
  CString strBase = prjGetWorldFileName();
  if (strBase.IsEmpty()) {
    CWorld *pwo = wldGetCurrentWorld();
    CResourceFile *prf = pwo != nullptr ? pwo->GetFile() : nullptr;
    if (prf != nullptr) {
      const CString strFile = prf->GetName();
      // A name beginning with '<' is passed over, which leaves the default base.
      if (strFile.GetChar(0) != '<') strBase = strFile;
    }
  }
  if (strBase.IsEmpty()) return SHOT_DEFAULT_BASE;
  return strBase.GetFileBaseName();
}

CString GetScreenshotFileName(const char *strExtension) {
  if (!filMakeDirectoryTree(SHOT_FOLDER)) {
    conWarning("Cannot create folder for screenshots.\n");
    return CString();
  }
  const CString strBase = shotGetBaseName();
  for (INDEX i = 0; i < SHOT_MAX_NUMBERS; i++) {
    // With base "Level", extension ".tga" and i = 7 this is "Temp/ScreenShots/Level_0007.tga".
    const CString strName = CString::PrintF("%1%2%3%4", SHOT_FOLDER, strBase,
                                            CString::PrintF("_%1", fmtOption(i, "04")), strNonNull(strExtension));
    if (!filFileExists(strName)) return strName;
  }
  conWarning("No free screenshot name is left for '%1'.\n", strBase);
  return CString();
}
