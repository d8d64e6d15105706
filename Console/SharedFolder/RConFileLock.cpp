/*
 * Names, inspects, opens and deletes the files of the shared folder and builds the lock between
 * the two programs on them. Client and server form the names through the same helpers and differ
 * only in the root, so they meet at the same files. The checks look at the directory entry itself,
 * not at what a link leads to, and deletion, opening and locking rest on them.
 */
#include "Console/SharedFolder/RConFileLock.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

CString rcfActiveMarkerName(const char *strRoot) {
  return CString::PrintF("%1%2ServerActive.rcon", strNonNull(strRoot), RCF_FOLDER);
}
CString rcfNewClientMarkerName(const char *strRoot) {
  return CString::PrintF("%1%2NewClient.rcon", strNonNull(strRoot), RCF_FOLDER);
}
CString rcfMutexName(const char *strRoot) {
  return CString::PrintF("%1%2MutexLocked.rcon", strNonNull(strRoot), RCF_FOLDER);
}
CString rcfRequestName(const char *strRoot, const char *strClientID) {
  return CString::PrintF("%1%2%3_C2S.rcon", strNonNull(strRoot), RCF_FOLDER, strNonNull(strClientID));
}
CString rcfReplyName(const char *strRoot, const char *strClientID) {
  return CString::PrintF("%1%2%3_S2C.rcon", strNonNull(strRoot), RCF_FOLDER, strNonNull(strClientID));
}

// The disk entry a name opens (matched without case, as opening does), not
// followed when it is a link.
static BOOL RcfLookAt(const char *strFileName, struct stat &st) {
  return lstat(dnxResolve(filGetSystemPath(strFileName)), &st) == 0;
}

BOOL rcfIsNameFree(const char *strFileName) {
  struct stat st;
  return !RcfLookAt(strFileName, st);
}

BOOL rcfIsPlainFile(const char *strFileName) {
  struct stat st;
  return RcfLookAt(strFileName, st) && S_ISREG(st.st_mode);
}

void rcfDeleteFile_t(CExceptionContext &ec, const char *strFileName) {
  struct stat st;
  // Only a link needs the direct way below; an ordinary entry, or none at all, is left to the file
  // layer.
  if (!RcfLookAt(strFileName, st) || !S_ISLNK(st.st_mode)) {
    filDeleteFile_t(ec, strFileName);
    return;
  }
  // The file layer follows links, and one that leads nowhere it cannot find.
  const CString strSystem = dnxResolve(filGetSystemPath(strFileName));
  if (unlink(strSystem) != 0) ec.SetErrorF("Cannot delete file %1. %2", strSystem, strerror(errno));
  // unlink does not go through the name index, so the index is told to forget this folder.
  dnxForgetFolder(strSystem.GetFileDirectory());
}

void rcfOpenMessageFile_t(CExceptionContext &ec, CRConMessage &rcm, const char *strFileName) {
  if (!rcfIsPlainFile(strFileName)) {
    ec.SetFileError("Message file is not a plain file.", strFileName);
    return;
  }
  rcm.OpenFile_t(ec, strFileName, "r");
  // A file of exactly 1048576 bytes still passes. After a refusal for size the message is still
  // open, so the caller has to close it, as both protocols do.
  if (!ec.HasException() && rcm.GetSize() > RCF_MAX_MESSAGE_SIZE) {
    ec.SetFileError("Message file is too large.", strFileName);
  }
}

BOOL CRConFileLock::TryLock(void) {
  // The lock does not nest: a second try while holding it finds its own file and returns FALSE.
  if (!rcfIsNameFree(rfl_strPath)) return FALSE;
  CExceptionContext ec;
  CStream strm;
  strmOpenFile_t(ec, strm, rfl_strPath, "w");
  if (ec.HasException()) return FALSE;
  strm.Close();
  rfl_bHeld = TRUE;
  return TRUE;
}

void CRConFileLock::Unlock(void) {
  // Cleared before the deletion, so the destructor does not try again when that fails.
  rfl_bHeld = FALSE;
  CExceptionContext ec;
  rcfDeleteFile_t(ec, rfl_strPath);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
}
