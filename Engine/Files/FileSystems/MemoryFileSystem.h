#pragma once
// Named files kept in memory under a name prefix ("ramdrive:"), first in the
// search order. A file opened by a stream is in use until that stream is
// deleted: it cannot be opened again, renamed or deleted meanwhile.

#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Containers/StaticStackArray.h"

#define FSP_MEMORY 10000

struct SMemoryFile {
  BOOL mf_bInUse = FALSE;
  CString mf_strName;  // prefix included
  CStream mf_strm;     // a dummy until first written
};

class CMemoryFileSystemImp : public CFileSystemImp {
public:
  CString mfs_strPrefix;
  CStaticStackArray<SMemoryFile *> mfs_apmfFiles;

  explicit CMemoryFileSystemImp(const char *strPrefix);
  ~CMemoryFileSystemImp() override;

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
  INDEX GetPriority(void) override { return FSP_MEMORY; }

  // The first record of the name (case ignored), or null.
  SMemoryFile *Find(const char *strName);
};

// A stream on one memory file; it marks the file in use while it lives.
class CMemoryFileStreamImp : public CStreamImp {
public:
  SMemoryFile *mfs_pmf;

  explicit CMemoryFileStreamImp(SMemoryFile *pmf);
  ~CMemoryFileStreamImp() override;

  STREAMIMP_DATA_OVERRIDES
  BOOL IsValid(void) override { return mfs_pmf->mf_strm.IsValid(); }
  void Finish_t(CExceptionContext &ec) override { mfs_pmf->mf_strm.Finish_t(ec); }
  void Abandon_t(CExceptionContext &ec) override { mfs_pmf->mf_strm.Abandon_t(ec); }
  SLONG GetSize(void) override { return mfs_pmf->mf_strm.GetSize(); }
  SLONG GetPos(void) override { return mfs_pmf->mf_strm.GetPos(); }
  BOOL IsAtEOF(void) override { return mfs_pmf->mf_strm.IsAtEOF(); }
  void GetSizes(SStreamSizes &ss) override { mfs_pmf->mf_strm.GetSizes(ss); }
  void GetDescription(CString &strDescription) override { strDescription = mfs_pmf->mf_strName; }
};
