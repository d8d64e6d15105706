#include "Engine/Files/FileSystemServices.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/StringFunctions.h"
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The executable's full system path; empty when the system will not say.
static CString GetExecutableSystemPath(void) {
  char achPath[4096];
  const ssize_t ct = readlink("/proc/self/exe", achPath, sizeof(achPath) - 1);
  if (ct <= 0) return CString();
  CString str;
  str.Assign(achPath, (INDEX)ct);
  return str;
}

// The application directory with a trailing "/"; the working directory when
// the executable's path is unknown.
static CString GetApplicationDirectory(void) {
  CString strDir = GetExecutableSystemPath().GetFileDirectory();
  return strDir.IsEmpty() ? CString("./") : strDir;
}

// The folder "log:/" maps to when it is not the default, with a trailing "/".
// Never destroyed: reports may still be written while the program's statics
// are being torn down.
static CString *fil_pstrLogFolder = nullptr;

void filSetLogFolder(const char *strSystemFolder) {
  CString strFolder(strSystemFolder != nullptr ? strSystemFolder : "");
  if (!strFolder.IsEmpty() && strFolder.GetChar(strFolder.Length() - 1) != '/') strFolder += "/";
  if (fil_pstrLogFolder == nullptr) fil_pstrLogFolder = memNewObject<CString>();
  *fil_pstrLogFolder = strFolder;
}

CString filGetSystemPath(const char *strEnginePath) {
  CString strPath(strEnginePath != nullptr ? strEnginePath : "");
  if (strPath.RemovePrefix("log:/")) {
    const BOOL bDefault = fil_pstrLogFolder == nullptr || fil_pstrLogFolder->IsEmpty();
    return (bDefault ? GetApplicationDirectory() + "Log/" : *fil_pstrLogFolder) + strPath;
  }
  if (strPath.GetChar(0) == '$') {
    strPath.RemoveLeft(1);
    return strPath;
  }
  if (strPath.GetChar(0) == '/') return strPath;
  return GetApplicationDirectory() + strPath;
}

BOOL filMakeDirectoryTree(const char *strEnginePath) {
  CString strPath = filGetSystemPath(strEnginePath);
  const INDEX ctLength = strPath.Length();
  if (ctLength == 0) return TRUE;
  // Make every prefix that ends at a separator, then the whole path.
  for (INDEX i = 1; i <= ctLength; i++) {
    if (i < ctLength && strPath.str_pchText[i] != '/') continue;
    const char chSaved = strPath.str_pchText[i];
    strPath.str_pchText[i] = 0;
    struct stat st;
    BOOL bMade = stat(strPath.str_pchText, &st) == 0 && S_ISDIR(st.st_mode);
    if (!bMade) bMade = mkdir(strPath.str_pchText, 0777) == 0 || errno == EEXIST;
    strPath.str_pchText[i] = chSaved;
    if (!bMade) return FALSE;
  }
  struct stat st;
  return stat(strPath, &st) == 0 && S_ISDIR(st.st_mode);
}

CString filGetExecutablePath(void) {
  CString strExe = GetExecutableSystemPath();
  if (strExe.IsEmpty()) return CString("Vimo");
  return strExe.GetFileName();
}
