/*
 * Serves engine names straight from the disk. A name is turned into a system path and then into
 * the real spelling on disk before the operating system sees it, so the calls that touch files
 * here share one route through SystemPath. Open, rename and delete report FALSE without an error
 * when the source is missing, and FALSE with an error in the context when the operation itself
 * failed. Rename and delete also drop the cached names of the folders they touch.
 */
#include "Engine/Files/FileSystems/DiskFileSystem.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/DiskStreams/DiskFileStream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A file that does not exist yet still lands in the right folder: with "Textures" on disk,
// "textures/new.tex" becomes "Textures/new.tex", since only the unmatched part stays as given.
static CString SystemPath(const char *strName) {
  return dnxResolve(filGetSystemPath(strName));
}

static BOOL IsWriteMode(const char *strMode) {
  return strCompareNoCase(strMode, "w") == 0 || strCompareNoCase(strMode, "a") == 0;
}

BOOL filDiskExists(const char *strName) {
  if (strCompareSuffixNoCase(strName, ".module") == 0) return TRUE;
  struct stat st;
  return stat(SystemPath(strName), &st) == 0;
}

BOOL filDiskFileTime(const char *strName, Time &tmTime) {
  struct stat st;
  if (stat(SystemPath(strName), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
  // The low 32 bits hold the fraction of a second: 500000000 ns gives 2147483648, exactly half of
  // 2^32. Shifting before dividing keeps the precision, and the product stays below 2^62.
  const SQUAD sqNanoFraction = ((SQUAD)st.st_mtim.tv_nsec << 32) / 1000000000;
  tmTime.value = ((SQUAD)st.st_mtim.tv_sec << 32) + sqNanoFraction;
  return TRUE;
}

BOOL CDiskFileSystemImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) {
  // Write modes skip the test because they may create the file.
  if (!IsWriteMode(strMode) && !filDiskExists(strName)) return FALSE;
  CDiskFileStreamImp *pdfs = new CDiskFileStreamImp();
  // Only this open's errors land in the local context, so the check below cannot be misled by an
  // earlier one. pimp is set on success alone.
  CExceptionContext ecLocal(&ec);
  pdfs->Open_t(ecLocal, strName, strMode);
  if (ecLocal.HasException()) {
    delete pdfs;
    ec.TakeException(ecLocal);
    return FALSE;
  }
  pimp = pdfs;
  return TRUE;
}

BOOL CDiskFileSystemImp::Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) {
  if (!filDiskExists(strOldName)) return FALSE;
  const CString strOld = SystemPath(strOldName);
  const CString strNew = SystemPath(strNewName);
  struct stat st;
  // An existing target proves its folder exists, so the tree is made only when the target is
  // missing.
  if (stat(strNew, &st) != 0 && !filMakeDirectoryTree(CString(strNewName).GetFileDirectory())) {
    ec.SetErrorF("Cannot create directory path %1. %2", strNew, strerror(errno));
    return FALSE;
  }
  // The move fails when the target exists, atomically.
  if (renameat2(AT_FDCWD, strOld, AT_FDCWD, strNew, RENAME_NOREPLACE) != 0) {
    ec.SetErrorF("Cannot rename file %1 to %2. %3", strOld, strNew, strerror(errno));
  }
  // Both folders may have changed, and a stale index would go on resolving the old name. This runs
  // after a failed move too.
  dnxForgetFolder(strOld.GetFileDirectory());
  dnxForgetFolder(strNew.GetFileDirectory());
  return !ec.HasException();
}

BOOL CDiskFileSystemImp::Delete_t(CExceptionContext &ec, const char *strName) {
  if (!filDiskExists(strName)) return FALSE;
  const CString strPath = SystemPath(strName);
  // unlink removes no folders, so a folder name ends in this error.
  if (unlink(strPath) != 0) ec.SetErrorF("Cannot delete file %1. %2", strPath, strerror(errno));
  dnxForgetFolder(strPath.GetFileDirectory());
  return !ec.HasException();
}

BOOL CDiskFileSystemImp::FileExists(const char *strName, BOOL &bExists) {
  if (!filDiskExists(strName)) return FALSE;
  bExists = TRUE;
  return TRUE;
}

BOOL CDiskFileSystemImp::IsWritable(const char *strName, BOOL &bWritable) {
  // Read-only means not writable by this process.
  bWritable = !filDiskExists(strName) || access(SystemPath(strName), W_OK) == 0;
  return TRUE;
}

BOOL CDiskFileSystemImp::IsDeletable(const char *strName, BOOL &bDeletable) {
  BOOL bWritable = FALSE;
  IsWritable(strName, bWritable);
  if (!bWritable) {
    bDeletable = FALSE;
    return TRUE;
  }
  BOOL bExists = FALSE;
  // A missing file counts as writable above, so it gets this far and is left unanswered, with
  // bDeletable untouched.
  if (!FileExists(strName, bExists)) return FALSE;
  bDeletable = TRUE;
  return TRUE;
}

BOOL CDiskFileSystemImp::IsDirectory(const char *strName, BOOL &bDirectory) {
  if (!filDiskExists(strName)) return FALSE;
  bDirectory = filIsFolder(strName);
  return TRUE;
}

BOOL CDiskFileSystemImp::GetFileTime(const char *strName, Time &tmTime) {
  return filDiskFileTime(strName, tmTime);
}

BOOL CDiskFileSystemImp::GetFileSize(const char *strName, SQUAD &sqSize) {
  struct stat st;
  // Asks the system directly, so a ".module" name with no file behind it has no size here.
  if (stat(SystemPath(strName), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
  sqSize = (SQUAD)st.st_size;
  return TRUE;
}
