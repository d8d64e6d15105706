/*
 * Lists the ".cb" files of the behaviours folder into one shared array and finds a file there by
 * its base name. The service start fills the array and the stop clears it, so after the stop a
 * look-up finds nothing until the next fill. Filling, look-up and clearing all reach the array
 * through Index().
 */
#include "Game/AI/Behaviors/CharacterBehaviorFiles.h"
#include "Game/Menus/MenuServices.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/Resources/ResourceFileType.h"

// One argument list for both calls, so that the stop unregisters exactly what the start
// registered.
#define CB_FILETYPE_NAMES "CCharacterBehavior", "Character behavior", "*.cb", "CCharacterBehavior", "CharacterBehavior"

namespace {
// Main thread only, as every resource look-up.
CStaticStackArray<SBehaviorFile> &Index(void) {
  static CStaticStackArray<SBehaviorFile> _abfIndex = [] {
    CStaticStackArray<SBehaviorFile> abf;
    abf.SetAllocationStep(16);
    return abf;
  }();
  return _abfIndex;
}
}  // namespace

const CStaticStackArray<SBehaviorFile> &aiGetBehaviorFileIndex(void) { return Index(); }

void FillBehaviorFileIndex(void) {
  CStaticStackArray<SBehaviorFile> &abf = Index();
  // Without this a second fill would append the listed files again.
  abf.Clear();
  const CString strFolder = prjRemapDatabasesPath(CB_BEHAVIORS_FOLDER);
  CStaticStackArray<CString> astrFiles;
  filListFiles(strFolder, "*.cb", astrFiles);
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    SBehaviorFile &bf = abf.Push();
    bf.bf_strFileName = astrFiles[i];
    bf.bf_idName = IDENT::FromString(astrFiles[i].GetFileBaseName());
  }
}

CString FindBehaviorFile(const IDENT &idName) {
  const CStaticStackArray<SBehaviorFile> &abf = Index();
  for (INDEX i = 0; i < abf.Count(); i++) {
    if (abf[i].bf_idName == idName) return abf[i].bf_strFileName;
  }
  return CString();
}

void svcStartCharacterBehavior(void) {
  // Only the file type depends on the browse info; the index is filled either way.
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(CB_FILETYPE_NAMES);
  FillBehaviorFileIndex();
}

void svcStopCharacterBehavior(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(CB_FILETYPE_NAMES);
  Index().Clear();
}
