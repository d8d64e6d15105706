#pragma once
// The disk: the last resort of the search order and the only file system
// that honours path aliases. Names resolve without ASCII case.

#include "Engine/Files/FileSystems/FileSystem.h"

#define FSP_DISK 100

class CDiskFileSystemImp : public CFileSystemImp {
public:
  BOOL Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) override;
  BOOL Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) override;
  BOOL Delete_t(CExceptionContext &ec, const char *strName) override;
  BOOL FileExists(const char *strName, BOOL &bExists) override;
  BOOL IsWritable(const char *strName, BOOL &bWritable) override;
  BOOL IsDeletable(const char *strName, BOOL &bDeletable) override;
  BOOL IsDirectory(const char *strName, BOOL &bDirectory) override;
  BOOL GetFileTime(const char *strName, Time &tmTime) override;
  BOOL GetFileSize(const char *strName, SQUAD &sqSize) override;
  BOOL HandlesName(const char *strName) override { (void)strName; return TRUE; }
  INDEX GetPriority(void) override { return FSP_DISK; }
};

// The disk's existence test: TRUE for any ".module" name, else whether the
// system knows the path.
BOOL filDiskExists(const char *strName);
// The modification time of the disk file a name maps to; FALSE when it has
// none.
BOOL filDiskFileTime(const char *strName, Time &tmTime);
