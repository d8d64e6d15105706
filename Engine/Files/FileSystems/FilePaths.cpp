// Path aliases, the mapping between engine and system paths, and the
// application folders.

#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Log/LogFilePaths.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One prefix and the text that replaces it. The lengths are taken when the alias is added;
// pa_ctPrefix tells filResolvePathAliases how much of a path to skip.
struct SPathAlias {
  INDEX pa_ctPrefix = 0;
  CString pa_strPrefix;
  INDEX pa_ctFolder = 0;
  CString pa_strFolder;
};

// Never destroyed: the log and the reports may map paths while the program's
// statics are being torn down.
struct SPathState {
  // The aliases in force, at most one moved out per added alias; lookups run from the front, so
  // order matters.
  CStaticStackArray<SPathAlias> ps_apaAliases;
  // Aliases displaced by a later one, newest last, waiting for filRemovePathAlias to bring them
  // back.
  CStaticStackArray<SPathAlias> ps_apaShadowed;
  CString ps_strRoot;        // system path ending in "/", or "<forbidden>"
  CString ps_strBinaryName;
  // The executable's folder with the root candidate cut off its front, such as "Bin/";
  // ps_strBinaryHard holds the same folder as a full system path.
  CString ps_strBinarySoft;
  CString ps_strBinaryHard;
  CString ps_strLogFolder;   // system folder of "log:/" when overridden
};

// Built on the first call, so that it also works for callers that run during static
// initialization, whatever the order of the source files.
SPathState &Paths(void) {
  static SPathState *pps = nullptr;
  if (pps == nullptr) {
    pps = new SPathState;
    pps->ps_apaAliases.SetAllocationStep(16);
    pps->ps_apaShadowed.SetAllocationStep(16);
  }
  return *pps;
}

// An empty string stays empty because the root and log folders use it for "not set"; a slash added
// here would turn it into the system's root.
CString WithSlash(const CString &str) {
  if (str.IsEmpty() || str.GetChar(str.Length() - 1) == '/') return str;
  return str + "/";
}

// The parent of a system folder path ending in "/" (also ending in "/"), or
// empty when no separator is left above it.
CString ParentFolder(const CString &strFolder) {
  // The closing "/" has to go first, or the search would find it instead of the one above:
  // "/opt/game/Bin/" becomes "/opt/game/Bin" and then "/opt/game/".
  CString str = strFolder;
  if (!str.IsEmpty()) str.RemoveRight(1);
  const INDEX i = str.FindLastChar('/');
  return i < 0 ? CString() : str.Left(i + 1);
}

// The last component of a folder path ending in "/".
CString FolderName(const CString &strFolder) {
  CString str = strFolder;
  if (!str.IsEmpty()) str.RemoveRight(1);
  return str.GetFileName();
}

}  // namespace

CString filFindRootCandidate(const CString &strExeFolder) {
  CString strFolder = strExeFolder;
  // For "/opt/game/Bin/a/b/" the rounds look at "b", "a" and "Bin", and the third returns
  // "/opt/game/". One level deeper "Bin" is not reached and the executable's own folder is the
  // answer.
  for (INDEX i = 0; i < 3 && !strFolder.IsEmpty(); i++) {
    if (strCompareNoCase(FolderName(strFolder), "Bin") == 0) return ParentFolder(strFolder);
    strFolder = ParentFolder(strFolder);
  }
  return strExeFolder;
}

// ---- aliases

void filAddPathAlias(const char *strPrefix, const char *strFolder) {
  SPathState &ps = Paths();
  for (INDEX i = ps.ps_apaAliases.Count() - 1; i >= 0; i--) {
    if (!strHasPrefixNoCase(ps.ps_apaAliases[i].pa_strPrefix, strNonNull(strPrefix))) continue;
    ps.ps_apaShadowed.Push(ps.ps_apaAliases[i]);
    // Closes the gap by shifting rather than swapping, so the remaining aliases keep their search
    // order.
    for (INDEX j = i; j + 1 < ps.ps_apaAliases.Count(); j++) ps.ps_apaAliases[j] = ps.ps_apaAliases[j + 1];
    ps.ps_apaAliases.Pop();
    break;
  }
  // The new alias goes to the end. As lookups take the first match, an older alias wins over a
  // newer one when both prefixes fit a path.
  SPathAlias &pa = ps.ps_apaAliases.Push();
  pa.pa_strPrefix = strNonNull(strPrefix);
  pa.pa_ctPrefix = pa.pa_strPrefix.Length();
  pa.pa_strFolder = strNonNull(strFolder);
  pa.pa_ctFolder = pa.pa_strFolder.Length();
}

void filRemovePathAlias(const char *strPrefix) {
  SPathState &ps = Paths();
  INDEX iFound = -1;
  for (INDEX i = ps.ps_apaAliases.Count() - 1; i >= 0; i--) {
    if (strCompareNoCase(ps.ps_apaAliases[i].pa_strPrefix, strNonNull(strPrefix)) == 0) {
      iFound = i;
      break;
    }
  }
  // Removing a prefix that was not added leaves both lists as they are.
  if (CODEGUARD_CHECK(iFound < 0)) return;
  for (INDEX j = iFound; j + 1 < ps.ps_apaAliases.Count(); j++) ps.ps_apaAliases[j] = ps.ps_apaAliases[j + 1];
  ps.ps_apaAliases.Pop();
  // Searching from the end finds the alias that was hidden last. If a prefix was mapped to A, then
  // B, then C, the first removal brings back B and the second A. The restored alias joins the end
  // of the active list.
  for (INDEX i = ps.ps_apaShadowed.Count() - 1; i >= 0; i--) {
    if (strCompareNoCase(ps.ps_apaShadowed[i].pa_strPrefix, strNonNull(strPrefix)) != 0) continue;
    ps.ps_apaAliases.Push(ps.ps_apaShadowed[i]);
    for (INDEX j = i; j + 1 < ps.ps_apaShadowed.Count(); j++) ps.ps_apaShadowed[j] = ps.ps_apaShadowed[j + 1];
    ps.ps_apaShadowed.Pop();
    break;
  }
}

void filClearPathAliases(void) {
  Paths().ps_apaAliases.PopAll();
  Paths().ps_apaShadowed.PopAll();
}

CString filResolvePathAliases(const char *strPath) {
  SPathState &ps = Paths();
  strPath = strNonNull(strPath);
  for (INDEX i = 0; i < ps.ps_apaAliases.Count(); i++) {
    const SPathAlias &pa = ps.ps_apaAliases[i];
    if (!strHasPrefixNoCase(strPath, pa.pa_strPrefix)) continue;
    // Only one replacement is made: the result is not searched for aliases again, so a folder that
    // itself begins with an alias prefix stays unresolved. "temp:/a.txt" with the folder "Temp/"
    // gives "Temp/a.txt".
    return CString::PrintF("%1%2", pa.pa_strFolder, strPath + pa.pa_ctPrefix);
  }
  // The log folder is known before the file systems start, so that a report
  // of an early crash finds its place.
  if (strHasPrefixNoCase(strPath, "log:/")) return CString::PrintF("Log/%1", strPath + 5);
  return CString(strPath);
}

void filRegisterPathAliases(void) {
  filAddPathAlias("log:/", "Log/");
  filAddPathAlias("temp:/", "Temp/");
}

// ---- mapping

CString filGetExecutableSystemPath(void) {
  char achPath[4096];
  // readlink writes no terminating zero; the count it returns sets the length of the string.
  const ssize_t ct = readlink("/proc/self/exe", achPath, sizeof(achPath) - 1);
  // Callers take an empty path as "not known" and use their own fallback, such as "./" for the
  // root folder.
  if (ct <= 0) return CString();
  CString str;
  str.Assign(achPath, (INDEX)ct);
  return str;
}

CString filGetRootFolder(void) {
  SPathState &ps = Paths();
  if (!ps.ps_strRoot.IsEmpty()) return ps.ps_strRoot;
  const CString strExeFolder = filGetExecutableSystemPath().GetFileDirectory();
  // The derived folder is not stored. ps_strRoot stays empty, which is how
  // filSetupApplicationPaths sees that no root has been chosen yet.
  return strExeFolder.IsEmpty() ? CString("./") : filFindRootCandidate(strExeFolder);
}

void filSetRootFolder(const char *strSystemFolder) {
  Paths().ps_strRoot = WithSlash(CString(strNonNull(strSystemFolder)));
  // Names remembered from the disk were gathered while relative paths led to the old root.
  dnxForgetAll();
}

void filSetLogFolder(const char *strSystemFolder) {
  Paths().ps_strLogFolder = WithSlash(CString(strNonNull(strSystemFolder)));
}

CString filGetSystemPath(const char *strEnginePath) {
  SPathState &ps = Paths();
  strEnginePath = strNonNull(strEnginePath);
  // Must come before the aliases are resolved, which would turn "log:/" into a folder under the
  // root. With the log folder "/var/a/", "log:/run.log" gives "/var/a/run.log".
  if (!ps.ps_strLogFolder.IsEmpty() && strHasPrefixNoCase(strEnginePath, "log:/")) {
    return ps.ps_strLogFolder + (strEnginePath + 5);
  }
  CString strPath = filResolvePathAliases(strEnginePath);
  if (strCompareSuffixNoCase(strPath, ".module") == 0) {
    const INDEX iSlash = strPath.FindLastChar('/');
    const CString strFolder = iSlash >= 0 ? strPath.Left(iSlash + 1) : CString();
    // Every module is linked into the program.
    if (strCompareNoCase(strFolder, "Bin/") == 0) return filGetExecutableSystemPath();
  }
  // Tested after the aliases, so an alias may name a folder outside the root by starting with "$".
  // "$/tmp/a" gives "/tmp/a".
  if (strPath.GetChar(0) == '$') {
    strPath.RemoveLeft(1);
    return strPath;
  }
  // A system path given where an engine path is expected stays as it is.
  if (strPath.GetChar(0) == '/') return strPath;
  return filGetRootFolder() + strPath;
}

CString filGetEnginePath(const char *strSystemPath, BOOL bAbsolute) {
  CString strPath(strNonNull(strSystemPath));
  const CString &strRoot = Paths().ps_strRoot;
  // With the root "/opt/game/", "/opt/game/Data/a" gives "Data/a" and "/tmp/a" gives "$/tmp/a".
  // Unlike the alias prefixes, the root is compared with regard to case.
  if (bAbsolute || !strHasPrefix(strPath, strRoot)) {
    strPath = "$" + strPath;
  } else {
    strPath.RemoveLeft(strRoot.Length());
  }
  return strPath;
}

// ---- application folders

const CString &filGetBinaryName(void) { return Paths().ps_strBinaryName; }
const CString &filGetBinarySoftPath(void) { return Paths().ps_strBinarySoft; }
const CString &filGetBinaryHardPath(void) { return Paths().ps_strBinaryHard; }

CString filGetExecutablePath(void) {
  SPathState &ps = Paths();
  // Before filSetupApplicationPaths has run there is only the bare file name to give, without a
  // folder.
  if (ps.ps_strBinaryName.IsEmpty()) {
    const CString strExe = filGetExecutableSystemPath();
    return strExe.IsEmpty() ? CString("Vimo") : strExe.GetFileName();
  }
  return filGetEnginePath(ps.ps_strBinaryHard + ps.ps_strBinaryName, FALSE);
}

void filSetupApplicationPaths(void) {
  SPathState &ps = Paths();
  const CString strExe = filGetExecutableSystemPath();
  const CString strExeFolder = strExe.GetFileDirectory();
  ps.ps_strBinaryHard = strExeFolder;
  ps.ps_strBinaryName = strExe.GetFileName();
  const CString strCandidate = filFindRootCandidate(strExeFolder);
  // A root set earlier through filSetRootFolder is kept, whatever the command line says.
  if (ps.ps_strRoot.IsEmpty()) {
    if (strFindNoCase(sysGetRawCommandLine(), "norootdir") >= 0) {
      // Not being empty, the marker stops filGetRootFolder from deriving a root; relative engine
      // paths then start with the marker instead of a folder.
      ps.ps_strRoot = "<forbidden>";
    } else {
      ps.ps_strRoot = strCandidate;
    }
  }
  ps.ps_strBinarySoft = strExeFolder;
  // "/opt/game/Bin/x/" with the candidate "/opt/game/" leaves "Bin/x/". An executable outside
  // "Bin" is its own candidate, which leaves an empty path, and "bin:/" then means the root
  // folder.
  if (strHasPrefix(ps.ps_strBinarySoft, strCandidate)) ps.ps_strBinarySoft.RemoveLeft(strCandidate.Length());
  filAddPathAlias("bin:/", ps.ps_strBinarySoft);
  conLog("Binary name: %1\n", ps.ps_strBinaryName);
  conLog("Binary soft path: %1\n", ps.ps_strBinarySoft);
  conLog("Binary hard path: %1\n", ps.ps_strBinaryHard);
  conLog("Application directory: %1\n", ps.ps_strRoot);
}

// ---- folders

BOOL filCreateDirectory(const char *strSystemPath) {
  CString strPath(strNonNull(strSystemPath));
  while (strPath.Length() > 1 && strPath.GetChar(strPath.Length() - 1) == '/') strPath.RemoveRight(1);
  // A name that is already there counts as success, so two callers making the same folder at once
  // both succeed. It may also be a file; MakeSystemTree looks for that before it calls.
  if (mkdir(strPath, 0777) != 0 && errno != EEXIST) return FALSE;
  dnxForgetFolder(strPath.GetFileDirectory());
  return TRUE;
}

// Creates a system folder with its parents. Something there that is not a
// folder is a failure: the folder cannot be made.
static BOOL MakeSystemTree(const CString &strSystemFolder) {
  CString strPath = strSystemFolder;
  while (strPath.Length() > 1 && strPath.GetChar(strPath.Length() - 1) == '/') strPath.RemoveRight(1);
  if (strPath.IsEmpty()) return TRUE;
  struct stat st;
  // Anything that exists ends the climb towards the root.
  if (stat(dnxResolve(strPath), &st) == 0) return S_ISDIR(st.st_mode);
  const INDEX iSlash = strPath.FindLastChar('/');
  // The result can be ignored: when a parent is missing, creating the folder below it fails as
  // well. The test for > 0 ends the recursion at the system's root and at the first component of a
  // relative path.
  if (iSlash > 0) MakeSystemTree(strPath.Left(iSlash));
  return filCreateDirectory(dnxResolve(strPath));
}

BOOL filMakeDirectoryTree(const char *strEnginePath) {
  // The empty path means the root folder itself, for which nothing is created.
  if (strNonNull(strEnginePath)[0] == 0) return TRUE;
  const CString strSystem = filGetSystemPath(strEnginePath);
  if (CODEGUARD_CHECK(strSystem.IsEmpty())) return TRUE;
  return MakeSystemTree(strSystem);
}

BOOL filDirectoryExists(const char *strSystemPath) {
  CString strPath(strNonNull(strSystemPath));
  if (strPath.Length() > 1 && strPath.GetChar(strPath.Length() - 1) == '/') strPath.RemoveRight(1);
  struct stat st;
  // Whatever lies on the disk decides; a file of that name gives FALSE without a look into the
  // archives.
  if (stat(dnxResolve(strPath), &st) == 0) return S_ISDIR(st.st_mode);
  const CString strEngine = filGetEnginePath(strNonNull(strSystemPath), FALSE);
  // In the archives only a name ending in "/" can be a folder, so the caller's trailing "/"
  // matters here although the disk test above ignores it.
  return strEngine.GetChar(strEngine.Length() - 1) == '/' && zipFindEntry(strEngine) >= 0;
}

BOOL filIsFolder(const char *strEnginePath) {
  return filDirectoryExists(filGetSystemPath(strEnginePath));
}

CString filGetFileName(const char *strPath) {
  return CString(strNonNull(strPath)).GetFileName();
}

CString filGetParentPath(const char *strEnginePath) {
  const CString strPath(strNonNull(strEnginePath));
  const CString strSystem = filGetSystemPath(strPath);
  // The file system's root stands for a drive's root.
  if (strSystem == "/") return "$/";
  // A file's path is cut as it was given, so its alias survives: "log:/a.txt" gives "log:/".
  if (strSystem.IsEmpty() || strSystem.GetChar(strSystem.Length() - 1) != '/') return strPath.GetFileDirectory();
  const CString strParent = ParentFolder(strSystem);
  if (strParent.IsEmpty()) return strPath;
  // A folder's parent comes back in the form of its system path: with the root "/opt/game/",
  // "temp:/x/" gives "Temp/", not "temp:/".
  return filGetEnginePath(strParent, FALSE);
}

// The log and the reports name their files by engine paths ("log:/").
static const BOOL _bLogFilePathsSet =
  (logSetFilePaths({filGetSystemPath, filMakeDirectoryTree, filGetExecutablePath}), TRUE);
