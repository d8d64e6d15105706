#pragma once
// Remote storage: files by plain name in the folder "Cloud/" of the
// service's folder (made on the first write). A name with a path separator
// ("/", "\\" or ":"), "..", a leading dot, a control character or more than
// 255 characters is refused; a file is at most 100 MiB. Every call answers
// FALSE or 0 while the service does not run.

#include "Engine/Base/Types.h"

#define STO_REMOTE_FILE_MAX (100 * 1024 * 1024)

class CStoreService;

class CStoreRemoteStorage {
public:
  explicit CStoreRemoteStorage(CStoreService &ss);
  // Writes the whole file (atomically); FALSE for a refused name or size or
  // a failed write.
  BOOL FileWrite(const char *strName, const void *pvData, INDEX ctBytes);
  BOOL FileExists(const char *strName) const;
  // 0 for a missing file.
  INDEX GetFileSize(const char *strName) const;
  // The bytes read (at most the buffer's), 0 on failure.
  INDEX FileRead(const char *strName, void *pvBuffer, INDEX ctBufferBytes) const;
  BOOL FileDelete(const char *strName);

private:
  CStoreService &srs_ss;
};
