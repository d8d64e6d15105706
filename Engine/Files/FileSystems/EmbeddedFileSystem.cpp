/*
 * Serves two kinds of content that live in the program itself: registered texts and module names.
 * Texts sit in one shared table, and opening one copies it, or a developer's override, into a
 * memory stream positioned at its start. Module names need no table, since the suffix alone
 * decides. Neither kind can be written, renamed or deleted, and the refusals differ in their
 * result: the rename and delete of texts return FALSE with an error set, those of modules TRUE
 * with an error set.
 */
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/FileSystems/DiskFileSystem.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Modules/ModuleFileStream.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

namespace {

struct SEmbeddedFile {
  const char *ef_strPath;
  const char *ef_strContents;
};

CStaticStackArray<SEmbeddedFile> &EmbeddedTable(void) {
  // Created on first use, so files can be registered during static initialization in whatever
  // order it runs. It is never destroyed.
  static CStaticStackArray<SEmbeddedFile> *pa = new CStaticStackArray<SEmbeddedFile>;
  return *pa;
}

BOOL IsWriteMode(const char *strMode) {
  return strCompareNoCase(strMode, "w") == 0 || strCompareNoCase(strMode, "a") == 0;
}

}  // namespace

void filRegisterEmbeddedFile(const char *strPath, const char *strContents) {
  CStaticStackArray<SEmbeddedFile> &a = EmbeddedTable();
  a.SetAllocationStep(16);
  a.Push(SEmbeddedFile{strPath, strContents});
}

const char *filFindEmbeddedFile(const char *strPath) {
  CStaticStackArray<SEmbeddedFile> &a = EmbeddedTable();
  for (INDEX i = 0; i < a.Count(); i++) {
    // The first match wins, so registering a path a second time does not replace its text.
    if (strCompareNoCase(a[i].ef_strPath, strNonNull(strPath)) == 0) return a[i].ef_strContents;
  }
  return nullptr;
}

// ---- embedded texts

CEmbeddedFileSystemImp::CEmbeddedFileSystemImp() {
  // The version becomes a single folder name, so characters with a meaning in paths must go. A
  // version "1:2$a/b" would give "temp:/Embedded/1;2ab/"; a "/" left in would split it into two
  // folders.
  CString strVersion = sysFormatVersionString(sys_vrVersion);
  strVersion.ReplaceAll(":", ";");
  strVersion.ReplaceAll("$", "");
  strVersion.ReplaceAll("/", "");
  efs_strOverrideFolder = CString::PrintF("temp:/Embedded/%1/", strVersion);
}

BOOL CEmbeddedFileSystemImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode,
                                    CStreamImp *&pimp) {
  const char *strContents = filFindEmbeddedFile(strName);
  // Writing to a registered path is declined without an error.
  if (strContents == nullptr || IsWriteMode(strMode)) return FALSE;
  CMemStreamImp *pms = new CMemStreamImp();
  CExceptionContext ecLocal(&ec);
  // The folder is looked for once per object, so one created after the first open goes unnoticed.
  // The file inside it is tested at each open.
  if (efs_iOverrideState == -1) efs_iOverrideState = filIsDirectory(efs_strOverrideFolder) ? 1 : 0;
  const CString strOverride = efs_strOverrideFolder + strName;
  if (efs_iOverrideState == 1 && filFileExists(strOverride)) {
    // A developer's copy: served without the program's credentials.
    CStream strm;
    strm.Open_t(ecLocal, strOverride, "rU");
    // An override replaces the text completely: an empty one gives an empty stream, and one that
    // cannot be read fails the open instead of falling back to the built-in text.
    const SLONG slSize = ecLocal.HasException() ? 0 : strm.GetSize();
    if (!ecLocal.HasException() && slSize > 0) {
      UBYTE *pub = new UBYTE[(size_t)slSize];
      strm.Read_t(ecLocal, pub, slSize);
      if (!ecLocal.HasException()) pms->Write_t(ecLocal, pub, slSize);
      delete[] pub;
    }
  } else {
    // The text ends at its first zero byte, so binary content cannot be registered this way.
    const SLONG slLength = (SLONG)strlen(strContents);
    if (slLength > 0) pms->Write_t(ecLocal, strContents, slLength);
    // Set in this branch only, so the credentials vouch for the compiled-in text and never for an
    // override.
    pms->ms_iCredentials = STRM_CREDENTIALS_OFFICIAL;
  }
  // The writes leave the position at the end; without this a reader would find nothing to read.
  if (!ecLocal.HasException()) pms->SetPos_t(ecLocal, 0);
  if (ecLocal.HasException()) {
    // The stream has not been handed out yet, so it is freed here.
    delete pms;
    ec.TakeException(ecLocal);
    return FALSE;
  }
  pimp = pms;
  return TRUE;
}

BOOL CEmbeddedFileSystemImp::Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) {
  (void)strNewName;
  ec.SetFileError("Cannot rename embedded files!", strOldName);
  return FALSE;
}

BOOL CEmbeddedFileSystemImp::Delete_t(CExceptionContext &ec, const char *strName) {
  ec.SetFileError("Cannot delete embedded files!", strName);
  return FALSE;
}

BOOL CEmbeddedFileSystemImp::FileExists(const char *strName, BOOL &bExists) {
  (void)strName;
  // No lookup is made, so the answer holds only for names HandlesName has accepted.
  bExists = TRUE;
  return TRUE;
}

BOOL CEmbeddedFileSystemImp::IsWritable(const char *strName, BOOL &bWritable) {
  (void)strName;
  bWritable = FALSE;
  return TRUE;
}

BOOL CEmbeddedFileSystemImp::IsDeletable(const char *strName, BOOL &bDeletable) {
  return IsWritable(strName, bDeletable);
}

BOOL CEmbeddedFileSystemImp::IsDirectory(const char *strName, BOOL &bDirectory) {
  (void)strName; (void)bDirectory;
  // Leaves the question unanswered and bDirectory untouched.
  return FALSE;
}

BOOL CEmbeddedFileSystemImp::GetFileTime(const char *strName, Time &tmTime) {
  (void)strName;
  tmTime = Time{0};
  return TRUE;
}

BOOL CEmbeddedFileSystemImp::GetFileSize(const char *strName, SQUAD &sqSize) {
  sqSize = (SQUAD)strlen(strNonNull(filFindEmbeddedFile(strName)));
  return TRUE;
}

// ---- module names

BOOL CModuleFileSystemImp::HandlesName(const char *strName) {
  return strMatchesWildcard(strNonNull(strName), "*.module");
}

BOOL CModuleFileSystemImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode,
                                  CStreamImp *&pimp) {
  if (IsWriteMode(strMode)) {
    // The result is TRUE although nothing was opened: pimp is not set, and the refusal shows only
    // in the context.
    ec.SetFileError("Cannot write into module files!", strName);
    return TRUE;
  }
  // The name is not checked here; the stream is created for whatever module name was asked for.
  pimp = new CModuleFileStreamImp(strName);
  return TRUE;
}

BOOL CModuleFileSystemImp::Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) {
  (void)strNewName;
  ec.SetFileError("Cannot rename module files!", strOldName);
  return TRUE;
}

BOOL CModuleFileSystemImp::Delete_t(CExceptionContext &ec, const char *strName) {
  ec.SetFileError("Cannot delete module files!", strName);
  return TRUE;
}

BOOL CModuleFileSystemImp::FileExists(const char *strName, BOOL &bExists) {
  // The disk test says TRUE for each ".module" name without looking at the disk.
  bExists = filDiskExists(strName);
  return TRUE;
}

BOOL CModuleFileSystemImp::IsWritable(const char *strName, BOOL &bWritable) {
  (void)strName;
  bWritable = FALSE;
  return TRUE;
}

BOOL CModuleFileSystemImp::IsDeletable(const char *strName, BOOL &bDeletable) {
  return IsWritable(strName, bDeletable);
}

BOOL CModuleFileSystemImp::IsDirectory(const char *strName, BOOL &bDirectory) {
  // Borrows the fixed FALSE of IsWritable: a module name is never a folder.
  return IsWritable(strName, bDirectory);
}

BOOL CModuleFileSystemImp::GetFileTime(const char *strName, Time &tmTime) {
  return filDiskFileTime(strName, tmTime);
}

BOOL CModuleFileSystemImp::GetFileSize(const char *strName, SQUAD &sqSize) {
  (void)strName;
  sqSize = 0;
  return TRUE;
}
