/*
 * Reads and replaces small text files by system path, and works out the folder for user data.
 * Reading gathers the whole file before it hands over any text; writing fills a temporary file
 * next to the target and renames it at the end, so a failure before that leaves the old file in
 * place. The folder comes from the override if one is set, else from the environment, else from
 * filGetSystemPath.
 */
#include "Engine/Files/TextFileIO.h"
#include "Engine/Files/FileSystemServices.h"
#include "Engine/Base/Exception.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Settings files are small; anything far larger is not one of ours.
#define TFIO_MAXSIZE (16 * 1024 * 1024)

BOOL filTextFileExists(const char *strSystemPath) {
  if (strSystemPath == nullptr || strSystemPath[0] == 0) return FALSE;
  struct stat st;
  return stat(strSystemPath, &st) == 0 && S_ISREG(st.st_mode);
}

void filReadTextFile_t(CExceptionContext &ec, const char *strSystemPath, CString &strText) {
  // Cleared first, so every failure below leaves the caller with an empty text.
  strText.Clear();
  if (strSystemPath == nullptr || strSystemPath[0] == 0) {
    ec.SetFileError("Cannot open file", "");
    return;
  }
  const int fd = open(strSystemPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ec.SetFileError(CString::PrintF("Cannot open file: %1", strerror(errno)), strSystemPath);
    return;
  }
  std::string strData;
  char achBuffer[4096];
  for (;;) {
    const ssize_t ctRead = read(fd, achBuffer, sizeof(achBuffer));
    if (ctRead < 0) {
      if (errno == EINTR) continue;
      ec.SetFileError(CString::PrintF("Cannot read file: %1", strerror(errno)), strSystemPath);
      close(fd);
      return;
    }
    if (ctRead == 0) break;
    // Counts the bytes really read, before they are added; a file of exactly 16 MiB still passes.
    if (strData.size() + (size_t)ctRead > TFIO_MAXSIZE) {
      ec.SetFileError("File is too large", strSystemPath);
      close(fd);
      return;
    }
    strData.append(achBuffer, (size_t)ctRead);
  }
  close(fd);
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
    // For /a/b/c.txt this makes /a and then /a/b, but not the last name. The result is ignored
    // because a folder that exists fails here too; a real failure shows when the file is created.
    mkdir(strPath.c_str(), 0700);
    strPath[i] = '/';
  }
}

void filWriteTextFileReplacing_t(CExceptionContext &ec, const char *strSystemPath, const char *strText,
                                 ULONG ulMode) {
  if (strSystemPath == nullptr || strSystemPath[0] == 0) {
    ec.SetFileError("Cannot create file", "");
    return;
  }
  if (strText == nullptr) strText = "";
  MakeParentFolders(strSystemPath);
  const CString strTemp = CString::PrintF("%1.tmp", strSystemPath);
  // O_EXCL below refuses a name that exists, so a leftover temporary file has to go first.
  unlink(strTemp);
  const int fd = open(strTemp, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, (mode_t)(ulMode & 07777));
  if (fd < 0) {
    ec.SetFileError(CString::PrintF("Cannot create file: %1", strerror(errno)), strTemp);
    return;
  }
  // The umask must not widen or narrow what the caller asked for.
  fchmod(fd, (mode_t)(ulMode & 07777));
  const size_t ctTotal = strlen(strText);
  size_t ctDone = 0;
  while (ctDone < ctTotal) {
    const ssize_t ctWritten = write(fd, strText + ctDone, ctTotal - ctDone);
    if (ctWritten < 0) {
      if (errno == EINTR) continue;
      ec.SetFileError(CString::PrintF("Cannot write file: %1", strerror(errno)), strTemp);
      close(fd);
      unlink(strTemp);
      return;
    }
    // write may take fewer bytes than asked, so the next round goes on from ctDone.
    ctDone += (size_t)ctWritten;
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    ec.SetFileError(CString::PrintF("Cannot write file: %1", strerror(errno)), strTemp);
    unlink(strTemp);
    return;
  }
  // The new content takes the name in one step, so readers find the old file or the new one, and
  // only after fsync has passed.
  if (rename(strTemp, strSystemPath) != 0) {
    ec.SetFileError(CString::PrintF("Cannot replace file: %1", strerror(errno)), strSystemPath);
    unlink(strTemp);
    return;
  }
}

// Gives a reference so that setter and getter share one string; empty means no override.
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
  // Null or empty text removes the override. Trailing slashes go, but a lone one stays: /data//
  // becomes /data, while / remains /.
  CString strFolder(strSystemPath != nullptr ? strSystemPath : "");
  while (strFolder.Length() > 1 && strFolder.GetChar(strFolder.Length() - 1) == '/') strFolder.RemoveRight(1);
  UserDataOverride() = strFolder;
}
