/*
 * Each call turns a plain file name into a path under the service's "Cloud/" folder and works on
 * the disk directly, keeping no state but the service reference. RemoteIsValidName runs before any
 * path is built, so a name cannot lead out of that folder. Reading and writing go through the
 * statistics file's helpers, which bring the size bound and the atomic replacement.
 */
#include "Platform/Store/StoreRemoteStorage.h"
#include "Platform/Store/StoreService.h"
#include "Platform/Store/StoreStatsFile.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A plain name of the folder: no separator or drive colon, no "..", no
// leading dot (the folder's own temporary files start with one), no control
// characters, at most 255 bytes.
BOOL RemoteIsValidName(const char *strName) {
  if (strName == nullptr || strName[0] == 0 || strName[0] == '.') return FALSE;
  const size_t ct = strlen(strName);
  // ".." is refused anywhere in the name, so "a..b" fails as well.
  if (ct > 255 || strstr(strName, "..") != nullptr) return FALSE;
  for (size_t i = 0; i < ct; i++) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and count as
    // control characters.
    const unsigned char ch = (unsigned char)strName[i];
    if (ch < 0x20 || ch == 0x7F || ch == '/' || ch == '\\' || ch == ':') return FALSE;
  }
  return TRUE;
}

std::string RemoteFolder(const CStoreService &ss) {
  const std::string &strFolder = ss.GetFolder();
  return strFolder + (!strFolder.empty() && strFolder.back() == '/' ? "" : "/") + "Cloud/";
}

}  // namespace

CStoreRemoteStorage::CStoreRemoteStorage(CStoreService &ss) : srs_ss(ss) {}

BOOL CStoreRemoteStorage::FileWrite(const char *strName, const void *pvData, INDEX ctBytes) {
  if (!srs_ss.IsRunning() || srs_ss.GetFolder().empty() || !RemoteIsValidName(strName)) return FALSE;
  // Zero bytes with a null pointer is allowed and makes an empty file.
  if (ctBytes < 0 || ctBytes > STO_REMOTE_FILE_MAX || (ctBytes > 0 && pvData == nullptr)) return FALSE;
  const std::string strFolder = RemoteFolder(srs_ss);
  // An existing folder is the usual case, hence EEXIST passes. mkdir makes one level only, so the
  // service's folder must already be there.
  if (mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST) {
    stoLog(STO_LOG_ERROR, "Cannot make the remote storage folder \"" + strFolder + "\" (" + strerror(errno) + ")\n");
    return FALSE;
  }
  std::string strReason;
  if (stoDataWriteFileAtomically(strFolder + strName, pvData, (size_t)ctBytes, strReason)) return TRUE;
  stoLog(STO_LOG_ERROR, "Cannot write the remote file \"" + std::string(strName) + "\" (" + strReason + ")\n");
  return FALSE;
}

BOOL CStoreRemoteStorage::FileExists(const char *strName) const {
  if (!srs_ss.IsRunning() || !RemoteIsValidName(strName)) return FALSE;
  struct stat st;
  return stat((RemoteFolder(srs_ss) + strName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

INDEX CStoreRemoteStorage::GetFileSize(const char *strName) const {
  if (!srs_ss.IsRunning() || !RemoteIsValidName(strName)) return 0;
  struct stat st;
  if (stat((RemoteFolder(srs_ss) + strName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  // A file past the bound (put there by hand) is no remote file.
  return st.st_size > STO_REMOTE_FILE_MAX ? 0 : (INDEX)st.st_size;
}

// The whole file is loaded before the part that fits is copied, so a file over STO_REMOTE_FILE_MAX
// gives 0 even for a small buffer. An empty file gives 0 as well, the same as a failure.
INDEX CStoreRemoteStorage::FileRead(const char *strName, void *pvBuffer, INDEX ctBufferBytes) const {
  if (!srs_ss.IsRunning() || !RemoteIsValidName(strName) || pvBuffer == nullptr || ctBufferBytes <= 0) return 0;
  std::string strBytes, strReason;
  BOOL bMissing;
  if (!stoDataReadFile(RemoteFolder(srs_ss) + strName, STO_REMOTE_FILE_MAX, strBytes, bMissing, strReason)) {
    // A missing file is an ordinary answer and is not logged.
    if (!bMissing) {
      stoLog(STO_LOG_ERROR, "Cannot read the remote file \"" + std::string(strName) + "\" (" + strReason + ")\n");
    }
    return 0;
  }
  const size_t ct = std::min(strBytes.size(), (size_t)ctBufferBytes);
  if (ct > 0) memcpy(pvBuffer, strBytes.data(), ct);
  return (INDEX)ct;
}

BOOL CStoreRemoteStorage::FileDelete(const char *strName) {
  if (!srs_ss.IsRunning() || !RemoteIsValidName(strName)) return FALSE;
  return unlink((RemoteFolder(srs_ss) + strName).c_str()) == 0;
}
