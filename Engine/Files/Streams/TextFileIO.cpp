#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include "Engine/Base/Log/Exception.h"
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>


BOOL filTextFileExists(const char *strSystemPath) {
  if (strSystemPath == nullptr || strSystemPath[0] == 0) return FALSE;
  struct stat st;
  return stat(strSystemPath, &st) == 0 && S_ISREG(st.st_mode);
}

void filReadWholeFile_t(CExceptionContext &ec, const char *strSystemPath, const char *strShownName,
                        SQUAD sqMaxSize, FileChunkSink *pfnSink, void *pvSink) {
  const int fd = open(strSystemPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ec.SetFileError(CString::PrintF("Cannot open file: %1", strerror(errno)), strShownName);
    return;
  }
  // A folder or a pipe would fail or block half way.
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    ec.SetFileError("Cannot open file: not a regular file", strShownName);
    return;
  }
  if (st.st_size > sqMaxSize) {
    close(fd);
    ec.SetFileError("File is too large", strShownName);
    return;
  }
  UBYTE aubChunk[65536];
  SQUAD sqTotal = 0;
  for (;;) {
    const ssize_t ctRead = read(fd, aubChunk, sizeof(aubChunk));
    if (ctRead < 0 && errno == EINTR) continue;
    if (ctRead < 0) {
      ec.SetFileError(CString::PrintF("Cannot read file: %1", strerror(errno)), strShownName);
      break;
    }
    if (ctRead == 0) break;
    sqTotal += ctRead;
    // The file may have grown since it was measured.
    if (sqTotal > sqMaxSize) {
      ec.SetFileError("File is too large", strShownName);
      break;
    }
    pfnSink(ec, pvSink, aubChunk, (SLONG)ctRead);
    if (ec.HasException()) break;
  }
  close(fd);
}

static void AppendToString(CExceptionContext &, void *pvSink, const void *pvData, SLONG slSize) {
  ((std::string *)pvSink)->append((const char *)pvData, (size_t)slSize);
}

void filReadTextFile_t(CExceptionContext &ec, const char *strSystemPath, CString &strText) {
  strText.Clear();
  if (strSystemPath == nullptr || strSystemPath[0] == 0) {
    ec.SetFileError("Cannot open file", "");
    return;
  }
  std::string strData;
  // Settings files are small; anything far larger is not one of ours.
  filReadWholeFile_t(ec, strSystemPath, strSystemPath, filGetWholeReadCeiling(FRK_SETTINGS), AppendToString,
                     &strData);
  if (ec.HasException()) return;
  // A CString ends at its first zero byte; a text file never holds one.
  if (strData.find('\0') != std::string::npos) {
    ec.SetFileError("File is not a text file", strSystemPath);
    return;
  }
  strText.Assign(strData.data(), (INDEX)strData.size());
}

// Makes every missing folder above the file.
static void MakeParentFolders(const char *strSystemPath) {
  std::string strPath(strSystemPath);
  for (size_t i = 1; i < strPath.size(); i++) {
    if (strPath[i] != '/') continue;
    strPath[i] = 0;
    mkdir(strPath.c_str(), 0700);
    strPath[i] = '/';
  }
}

void filWriteFileReplacing_t(CExceptionContext &ec, const char *strSystemPath, const void *pvData, SLONG slSize,
                             ULONG ulMode) {
  if (strSystemPath == nullptr || strSystemPath[0] == 0) {
    ec.SetFileError("Cannot create file", "");
    return;
  }
  // A temporary name of this writer alone: two processes (or threads)
  // replacing the same file never take or remove each other's half-written
  // copy; the last rename wins with a whole file.
  static std::atomic<ULONG> ulWrites{0};
  const CString strTemp = CString::PrintF("%1.%2-%3.tmp", strSystemPath, (INDEX)getpid(),
                                          (INDEX)ulWrites.fetch_add(1, std::memory_order_relaxed));
  const int fd = open(strTemp, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, (mode_t)(ulMode & 07777));
  if (fd < 0) {
    ec.SetFileError(CString::PrintF("Cannot create file: %1", strerror(errno)), strTemp);
    return;
  }
  // The umask must not widen or narrow what the caller asked for.
  fchmod(fd, (mode_t)(ulMode & 07777));
  const UBYTE *pubData = (const UBYTE *)pvData;
  const size_t ctTotal = slSize > 0 ? (size_t)slSize : 0;
  size_t ctDone = 0;
  while (ctDone < ctTotal) {
    const ssize_t ctWritten = write(fd, pubData + ctDone, ctTotal - ctDone);
    if (ctWritten < 0) {
      if (errno == EINTR) continue;
      ec.SetFileError(CString::PrintF("Cannot write file: %1", strerror(errno)), strTemp);
      close(fd);
      unlink(strTemp);
      return;
    }
    ctDone += (size_t)ctWritten;
  }
  // Closed even when the flush failed; the first error is the one reported.
  BOOL bDone = fsync(fd) == 0;
  int iError = errno;
  if (close(fd) != 0 && bDone) {
    bDone = FALSE;
    iError = errno;
  }
  if (!bDone) {
    ec.SetFileError(CString::PrintF("Cannot write file: %1", strerror(iError)), strTemp);
    unlink(strTemp);
    return;
  }
  if (rename(strTemp, strSystemPath) != 0) {
    ec.SetFileError(CString::PrintF("Cannot replace file: %1", strerror(errno)), strSystemPath);
    unlink(strTemp);
    return;
  }
  // The rename itself lives in the folder: flushed too, a crash right after
  // cannot bring the old name back. The new file is complete either way.
  const CString strFolder = CString(strSystemPath).GetFileDirectory();
  const int fdFolder = open(strFolder.IsEmpty() ? "." : strFolder.ConstData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdFolder >= 0) {
    fsync(fdFolder);
    close(fdFolder);
  }
}

void filWriteTextFileReplacing_t(CExceptionContext &ec, const char *strSystemPath, const char *strText,
                                 ULONG ulMode) {
  if (strText == nullptr) strText = "";
  if (strSystemPath != nullptr && strSystemPath[0] != 0) MakeParentFolders(strSystemPath);
  filWriteFileReplacing_t(ec, strSystemPath, strText, (SLONG)strlen(strText), ulMode);
}

static CString &UserDataOverride(void) {
  static CString strFolder;
  return strFolder;
}

CString filGetUserDataFolder(void) {
  if (!UserDataOverride().IsEmpty()) return UserDataOverride();
  const char *strXDG = getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative value.
  if (strXDG != nullptr && strXDG[0] == '/') return CString::PrintF("%1/Vimo", strXDG);
  const char *strHome = getenv("HOME");
  if (strHome != nullptr && strHome[0] == '/') return CString::PrintF("%1/.local/share/Vimo", strHome);
  return filGetSystemPath("UserData");
}

void filSetUserDataFolder(const char *strSystemPath) {
  CString strFolder(strSystemPath != nullptr ? strSystemPath : "");
  while (strFolder.Length() > 1 && strFolder.GetChar(strFolder.Length() - 1) == '/') strFolder.RemoveRight(1);
  UserDataOverride() = strFolder;
}
