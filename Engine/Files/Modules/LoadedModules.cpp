// The loaded-module list, the project's module list and the project's name.

#include "Engine/Files/Modules/LoadedModules.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Project/GameConstants.h"

// Keeps one list of module records, each pairing an identity with a file name and a beacon, and
// works out which project the program runs. Modules enter the list through modLoadModule, called
// directly or for the lines of a project's list, and leave it by identity or when the loader
// stops. The loader must be started before a module can be recorded; clearing and unloading do
// nothing without it. The project name is found separately from a few sources and kept in a static
// until it is reset.
static CModuleLoader *_pmlLoaded = nullptr;

CModuleLoader *modGetLoadedModules(void) { return _pmlLoaded; }

void svcStartModuleLoader(void) {
  if (CODEGUARD_CHECK(_pmlLoaded != nullptr)) return;
  // The object is built in memory from memAllocate, so modStopModuleLoader has to call the
  // destructor itself and then memFree; a plain delete would not match.
  _pmlLoaded = new (memAllocate(sizeof(CModuleLoader), nullptr)) CModuleLoader;
}

void modClearLoadedModules(void) {
  if (_pmlLoaded == nullptr) return;
  CStaticStackArray<SLoadedModule> &alm = _pmlLoaded->ml_almModules;
  // Records are released from the last to the first, so modules loaded later give up their beacons
  // before those loaded earlier.
  for (INDEX i = alm.Count() - 1; i >= 0; i--) {
    alm[i].lm_pBeacon = nullptr;
    alm[i].lm_strFile.Clear();
  }
  alm.Clear();
}

void modStopModuleLoader(void) {
  if (_pmlLoaded == nullptr) return;
  // This must come before the pointer is nulled, because modClearLoadedModules reaches the list
  // through _pmlLoaded and would return at once.
  modClearLoadedModules();
  CModuleLoader *pml = _pmlLoaded;
  _pmlLoaded = nullptr;
  pml->~CModuleLoader();
  memFree(pml);
}

// The beacon is obtained first and recorded only when nothing failed, so a failed load leaves the
// list unchanged. Loading the same file twice adds two records; duplicates are not merged.
BOOL modLoadModule(IDENT idIdentity, const char *strModuleFile, BOOL bFatal) {
  CExceptionContext ec;
  const Time tmStart = timGetRealTime();
  Ptr<CResource> pres;
  resGetDefaultOrNamedResource_t(pres, ec, mdTypeOf<CModuleBeacon>(), strModuleFile, MOD_BEACON_NAME);
  // An error from obtaining the beacon takes precedence; the missing loader is reported only when
  // that step succeeded.
  if (!ec.HasException() && _pmlLoaded == nullptr) ec.SetErrorF("No module loader to record %1.", strModuleFile);
  if (ec.HasException()) {
    if (bFatal) sysFatalError("%1\n", ec.GetText());
    conError("%1\n", ec.GetText());
    return FALSE;
  }
  SLoadedModule &lm = _pmlLoaded->ml_almModules.Push();
  lm.lm_idIdentity = idIdentity;
  lm.lm_strFile = strNonNull(strModuleFile);
  lm.lm_pBeacon = static_cast<CModuleBeacon *>(pres.Get());
  conLog("Module '%1' loaded in '%2' seconds.\n", strModuleFile,
         fmtOption((FLOAT)timToSeconds(timGetRealTime() - tmStart), ".2f"));
  return TRUE;
}

// Walking backwards lets a record be removed without skipping one: whatever moves down into slot i
// has already been checked. The order of the remaining records is kept.
void modUnloadModules(IDENT idIdentity) {
  if (_pmlLoaded == nullptr) return;
  CStaticStackArray<SLoadedModule> &alm = _pmlLoaded->ml_almModules;
  for (INDEX i = alm.Count() - 1; i >= 0; i--) {
    if (alm[i].lm_idIdentity != idIdentity) continue;
    for (INDEX j = i; j + 1 < alm.Count(); j++) {
      alm[j].lm_idIdentity = alm[j + 1].lm_idIdentity;
      alm[j].lm_strFile = alm[j + 1].lm_strFile;
      alm[j].lm_pBeacon = alm[j + 1].lm_pBeacon;
    }
    // After the shift the last slot still holds a second reference to a beacon, or the removed one
    // if it was last. Dropping it here means the popped slot holds no beacon.
    alm[alm.Count() - 1].lm_pBeacon = nullptr;
    alm.Pop();
  }
}

// Null and empty names are refused, as are dots, slashes, spaces and non-ASCII letters, so the
// name cannot lead out of the directory it is appended to.
BOOL modIsSafeModuleName(const char *strName) {
  const char *pch = strNonNull(strName);
  if (*pch == 0) return FALSE;
  for (; *pch != 0; pch++) {
    const char ch = *pch;
    const BOOL bOK = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                     ch == '-';
    if (!bOK) return FALSE;
  }
  return TRUE;
}

// ---- the module list

namespace {

// One module line: its tags must all occur in the tag text. The name, with
// "/" made "_", or "" for a line to skip.
CString ModuleOfLine(CString strLine, const char *strTags, const char *strList) {
  // Each pass takes the text up to and including the next '>' as one tag and cuts it off. With
  // "<a><b>Sub/Game" the tags are "<a>" and "<b>", and the name becomes "Sub_Game". A line without
  // tags is always accepted, while one whose tag is absent is skipped without a message.
  for (INDEX iTag = strFindCharExact(strLine, '>'); iTag >= 0; iTag = strFindCharExact(strLine, '>')) {
    const CString strTag = strLine.Left(iTag + 1);
    if (strFindNoCase(strNonNull(strTags), strTag) < 0) return CString();
    strLine.RemoveLeft(iTag + 1);
  }
  strLine.Trim();
  // This has to precede the name check, which refuses '/'.
  strLine.ReplaceAll("/", "_");
  if (!modIsSafeModuleName(strLine)) {
    conError("Invalid module name '%1' in %2\n", strLine, strList);
    return CString();
  }
  return strLine;
}

}  // namespace

// For project "Game" the direct path is "Bin/Game_Project.module" and the tags are not used; with
// bReadList the list is "Content/Game.mod". With a list, bFatal covers only failures to open or
// read it, not a single module's failure.
BOOL appRegisterIdentity(IDENT idIdentity, const char *strProject, const char *strTags, BOOL bReadList,
                         BOOL bFatal) {
  if (!bReadList) {
    return modLoadModule(idIdentity, CString("Bin/") + strNonNull(strProject) + "_Project.module", bFatal);
  }
  const CString strList = CString("Content/") + strNonNull(strProject) + ".mod";
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strList, "r");
  if (ec.HasException()) {
    const CString strMessage = CString::PrintF("Cannot load modules from %1: %2\n", strList, ec.GetText());
    if (bFatal) sysFatalError("%1", strMessage);
    conError("%1", strMessage);
    return FALSE;
  }
  return modLoadModuleList(idIdentity, strm, strList, strTags, bFatal);
}

BOOL modLoadModuleList(IDENT idIdentity, CStream &strm, const char *strList, const char *strTags, BOOL bFatal) {
  CExceptionContext ec;
  INDEX ctLoaded = 0;
  BOOL bFailed = FALSE;
  BOOL bHeader = TRUE;
  BOOL bEnded = FALSE;
  while (!ec.HasException() && !strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) break;
    strLine.Trim();
    if (strLine.IsEmpty() || strLine[0] == '#') continue;
    // Lines after the closing ";" are reported and ignored, and they do not change the result.
    if (bEnded) {
      conError("Unknown command '%1' in %2\n", strLine, strList);
      continue;
    }
    // The first line that is neither empty nor a comment is used up as the header even when it
    // does not match, so a module named there is not loaded.
    if (bHeader) {
      bHeader = FALSE;
      if (strCompareNoCase(strLine, "MODULES =") != 0) conError("Expecting keyword 'MODULES' in %1\n", strList);
      continue;
    }
    if (strLine == ";") {
      bEnded = TRUE;
      continue;
    }
    const CString strModule = ModuleOfLine(strLine, strTags, strList);
    if (strModule.IsEmpty()) continue;
    // A failing module does not stop the loop. If one of three fails, the other two stay loaded
    // and recorded, but the result is FALSE.
    if (modLoadModule(idIdentity, CString("Bin/") + strModule + ".module", FALSE)) {
      ctLoaded++;
    } else {
      bFailed = TRUE;
    }
  }
  if (ec.HasException()) {
    const CString strMessage = CString::PrintF("Cannot load modules from %1: %2\n", strList, ec.GetText());
    if (bFatal) sysFatalError("%1", strMessage);
    conError("%1", strMessage);
    return FALSE;
  }
  if (!bEnded) conError("Unexpected end of file found in %1\n", strList);
  // A list whose lines were all skipped by their tags also gives FALSE, since nothing was loaded.
  return ctLoaded > 0 && !bFailed;
}

// ---- the project's name

static CString _strProjectName;
static CString _strDefaultProject;

void prjSetDefaultProjectName(const char *strName) { _strDefaultProject = strNonNull(strName); }

void prjResetProjectName(void) { _strProjectName.Clear(); }

// The name when it is safe; the default otherwise, with an error.
static CString SafeProjectName(const CString &strName) {
  if (modIsSafeModuleName(strName)) return strName;
  conError("Invalid project name '%1'; using '%2'.\n", strName, _strDefaultProject);
  return _strDefaultProject;
}

// For "CURRENTMOD = Foo.mod ;" the key is "CURRENTMOD" and the value goes from "Foo.mod ;" to
// "Foo.mod" to "Foo". Lines with another key, without the closing ";" or with a space inside the
// name are passed over, and the scan goes on.
CString prjScanCurrentMod_t(CExceptionContext &ec, CStream &strm) {
  while (!ec.HasException() && !strm.IsAtEOF()) {
    CString strLine = strm.ReadLine_t(ec);
    if (ec.HasException()) break;
    strLine.Trim();
    if (strLine.IsEmpty() || strLine[0] == '#') continue;
    CString strValue = strLine;
    CString strKey = CString::SplitAtFirst(strValue, "=");
    strKey.Trim();
    strValue.Trim();
    if (strCompareNoCase(strKey, "CURRENTMOD") != 0 || !strValue.RemoveSuffix(";")) continue;
    // Removing ";" can leave a blank before it, which the space test below would otherwise take as
    // part of the name.
    strValue.Trim();
    if (strValue.IsEmpty() || strFindCharExact(strValue, ' ') >= 0) continue;
    strValue.RemoveSuffix(".mod");
    // ".mod" alone names nothing: a later line may still name the mod.
    if (strValue.IsEmpty()) continue;
    return strValue;
  }
  return CString();
}

// A missing file is normal and gives "" without a message; only a failure to open or read it is
// logged.
CString ReadCurrentModName(const char *strFile) {
  if (!filFileExists(strNonNull(strFile))) return CString();
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "r");
  CString strMod;
  if (!ec.HasException()) strMod = prjScanCurrentMod_t(ec, strm);
  if (ec.HasException()) conError("%1\n", ec.GetText());
  return strMod;
}

CString prjReadCurrentMod(void) { return ReadCurrentModName(PRJ_CURRENT_MOD_FILE); }

// A name once found is returned until prjResetProjectName, so a default set later has no effect
// before that.
CString prjFindProjectName(void) {
  if (!_strProjectName.IsEmpty()) return _strProjectName;
  if (!mod_strForcedMod.IsEmpty()) {
    _strProjectName = SafeProjectName(mod_strForcedMod);
  } else if (!_strDefaultProject.IsEmpty()) {
    _strProjectName = _strDefaultProject;
  } else {
    // This is reached only while the default is empty, so a refused name becomes "" here and the
    // search of "Content/" still follows.
    const CString strCurrent = prjReadCurrentMod();
    if (!strCurrent.IsEmpty()) _strProjectName = SafeProjectName(strCurrent);
  }
  if (!_strProjectName.IsEmpty()) return _strProjectName;
  CStaticStackArray<CString> astrFound;
  filFindFiles(astrFound, "Content/", "*.mod");
  if (astrFound.Count() == 0) return CString();
  // The name from the directory search is not stored, so the next call goes through the sources
  // again and can pick up a default set in the meantime.
  return SafeProjectName(astrFound[0].GetFileBaseName());
}
