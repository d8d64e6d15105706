#pragma once
// Texts compiled into the program (shader sources, the scheduler script,
// configuration texts), each registered under a path, and the names of the
// code modules linked into the program. A file of the same path under
// "temp:/Embedded/<version>/" overrides an embedded text.

#include "Engine/Files/FileSystems/FileSystem.h"

#define FSP_EMBEDDED 200
#define FSP_MODULE 300

// Appends a text to the embedded table; both are static texts, kept as
// pointers and never copied or freed.
void filRegisterEmbeddedFile(const char *strPath, const char *strContents);
// The contents registered under a path (case ignored), or null.
const char *filFindEmbeddedFile(const char *strPath);

class CEmbeddedFileSystemImp : public CFileSystemImp {
public:
  CString efs_strOverrideFolder;
  INDEX efs_iOverrideState = -1;  // -1 not asked yet, 1 the folder exists, 0 not

  CEmbeddedFileSystemImp();

  BOOL Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) override;
  BOOL Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) override;
  BOOL Delete_t(CExceptionContext &ec, const char *strName) override;
  BOOL FileExists(const char *strName, BOOL &bExists) override;
  BOOL IsWritable(const char *strName, BOOL &bWritable) override;
  BOOL IsDeletable(const char *strName, BOOL &bDeletable) override;
  BOOL IsDirectory(const char *strName, BOOL &bDirectory) override;
  BOOL GetFileTime(const char *strName, Time &tmTime) override;
  BOOL GetFileSize(const char *strName, SQUAD &sqSize) override;
  BOOL HandlesName(const char *strName) override { return filFindEmbeddedFile(strName) != nullptr; }
  INDEX GetPriority(void) override { return FSP_EMBEDDED; }
};

// ".module" names: every one exists, none can be written; their time is the
// program's own.
class CModuleFileSystemImp : public CFileSystemImp {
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
  BOOL HandlesName(const char *strName) override;
  INDEX GetPriority(void) override { return FSP_MODULE; }
};
