/*
 * Finds a character tool's file by identifier in a list that the first look-up fills from the
 * tools folder and later ones reuse until it is cleared. The service's start and stop add and
 * remove the browse entry of the file type.
 */
#include "Game/Loading/CharacterToolFiles.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Resources/ResourceFileType.h"

// One argument list for both calls, so that unregistering names exactly what was registered.
#define CTL_FILETYPE_NAMES "CCharacterTool", "Character tool", "*.ctl", "CCharacterTool", "Character tool"

namespace {

struct SCharacterToolFile {
  CString ctf_strFileName;
  CString ctf_strIdentifier;
};

// Main thread only, as every resource look-up.
CStaticStackArray<SCharacterToolFile> _actfFiles;
// Kept apart from the count, so that an empty folder also counts as listed and is not searched at
// each look-up.
BOOL _bToolFilesListed = FALSE;

void ListToolFiles(void) {
  _actfFiles.Clear();
  CStaticStackArray<CString> astrFiles;
  filFindFiles(astrFiles, CTL_TOOLS_FOLDER, "*.ctl");
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    CString strIdentifier = filGetFileName(astrFiles[i]);
    // "Tools/Guard.ctl" is thus found as "Guard".
    strIdentifier.RemoveSuffix(".ctl");
    SCharacterToolFile &ctf = _actfFiles.Push();
    ctf.ctf_strFileName = astrFiles[i];
    ctf.ctf_strIdentifier = strIdentifier;
  }
  _bToolFilesListed = TRUE;
}

}  // namespace

CString resGetCharacterToolFileName(const char *strIdentifier) {
  // An empty identifier returns before the folder is listed.
  if (strIsEmpty(strNonNull(strIdentifier))) return CString();
  if (!_bToolFilesListed) ListToolFiles();
  for (INDEX i = 0; i < _actfFiles.Count(); i++) {
    if (strCompareNoCase(_actfFiles[i].ctf_strIdentifier, strIdentifier) == 0) return _actfFiles[i].ctf_strFileName;
  }
  return CString();
}

void resClearCharacterToolFileList(void) {
  _actfFiles.Clear();
  _bToolFilesListed = FALSE;
}

void svcStartCharacterTool(void) {
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(CTL_FILETYPE_NAMES);
}

void svcStopCharacterTool(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(CTL_FILETYPE_NAMES);
  resClearCharacterToolFileList();
}
