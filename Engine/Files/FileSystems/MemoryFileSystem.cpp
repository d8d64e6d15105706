/*
 * Keeps each file as a record holding a name, an in-use flag and a memory stream, and serves the
 * file operations from a table of such records. Open_t finds or makes a record and hands out a
 * stream object that forwards to the record's own stream, so the bytes outlive the stream object
 * and the next open can read them. The in-use flag allows one stream object per record at a time,
 * because the read position lives in the record and could not be shared. Open_t, Rename_t and
 * Delete_t test the flag.
 */
#include "Engine/Files/FileSystems/MemoryFileSystem.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"

// ---- the stream

CMemoryFileStreamImp::CMemoryFileStreamImp(SMemoryFile *pmf) : mfs_pmf(pmf) {
  pmf->mf_bInUse = TRUE;
  // A constructor has no caller's context to report to, so a failed rewind is only logged here;
  // Open_t repeats the seek with its own context and so can fail the open.
  CExceptionContext ec;
  pmf->mf_strm.SetPos_t(ec, 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

// Writes to the record, so the file system that owns the record must outlive its streams.
CMemoryFileStreamImp::~CMemoryFileStreamImp() {
  mfs_pmf->mf_bInUse = FALSE;
}

void CMemoryFileStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  mfs_pmf->mf_strm.Peek_t(ec, pvBuffer, slCount);
}
void CMemoryFileStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  // The front above counted the bytes already.
  mfs_pmf->mf_strm.GetImp()->Read_t(ec, pvBuffer, slCount);
}
void CMemoryFileStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  mfs_pmf->mf_strm.Write_t(ec, pvBuffer, slCount);
}
void CMemoryFileStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  mfs_pmf->mf_strm.SetPos_t(ec, slOffset);
}
void CMemoryFileStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  mfs_pmf->mf_strm.SeekEnd_t(ec, slOffset);
}
void CMemoryFileStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  mfs_pmf->mf_strm.SeekRelative_t(ec, slOffset);
}
void CMemoryFileStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  mfs_pmf->mf_strm.SetSize_t(ec, slSize);
}
// Nothing is ever read ahead: the buffer stays untouched and the count is 0.
INDEX CMemoryFileStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  (void)ec; (void)slCount; (void)pvBuffer;
  return 0;
}

// ---- the file system

CMemoryFileSystemImp::CMemoryFileSystemImp(const char *strPrefix) : mfs_strPrefix(strNonNull(strPrefix)) {
  mfs_apmfFiles.SetAllocationStep(16);
}

// Frees every record whatever its in-use flag says.
CMemoryFileSystemImp::~CMemoryFileSystemImp() {
  for (INDEX i = 0; i < mfs_apmfFiles.Count(); i++) delete mfs_apmfFiles[i];
}

// Linear search over full names, prefix included. With case ignored, "ramdrive:A.txt" and
// "ramdrive:a.txt" are the same file.
SMemoryFile *CMemoryFileSystemImp::Find(const char *strName) {
  for (INDEX i = 0; i < mfs_apmfFiles.Count(); i++) {
    if (strCompareNoCase(mfs_apmfFiles[i]->mf_strName, strName) == 0) return mfs_apmfFiles[i];
  }
  return nullptr;
}

BOOL CMemoryFileSystemImp::HandlesName(const char *strName) {
  return strHasPrefixNoCase(strName, mfs_strPrefix);
}

BOOL CMemoryFileSystemImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) {
  SMemoryFile *pmf = Find(strName);
  // Any mode other than "w" and "a" counts as reading.
  const BOOL bWrite = strCompareNoCase(strMode, "w") == 0 || strCompareNoCase(strMode, "a") == 0;
  // A missing file is passed on without an exception, unlike a file in use below, which also
  // returns FALSE but sets an error.
  if (!bWrite && pmf == nullptr) return FALSE;
  if (pmf == nullptr) {
    pmf = new SMemoryFile;
    pmf->mf_strName = strName;
    // The record joins the table before the stream exists, so a new file stays listed even when a
    // later step fails or nothing is written.
    mfs_apmfFiles.Push(pmf);
  }
  // Must be tested before the stream is recreated below, or a refused write would wipe the
  // contents under the stream that holds the file.
  if (pmf->mf_bInUse) {
    ec.SetFileError("Memory file is already in use!", strName);
    return FALSE;
  }
  // Appending starts from an empty file, just like writing.
  if (bWrite) pmf->mf_strm.CreateMemoryStream();
  CMemoryFileStreamImp *pmfs = new CMemoryFileStreamImp(pmf);
  pmfs->SetPos_t(ec, 0);
  if (ec.HasException()) {
    // Deleting the stream object also clears the in-use flag, so the file can be opened again.
    delete pmfs;
    return FALSE;
  }
  pimp = pmfs;
  return TRUE;
}

BOOL CMemoryFileSystemImp::Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) {
  SMemoryFile *pmf = Find(strOldName);
  if (pmf == nullptr) return FALSE;
  if (pmf->mf_bInUse) {
    ec.SetErrorF("Cannot rename %1 to %2 because it is already in use", strOldName, strNonNull(strNewName));
    return FALSE;
  }
  // Only the name changes; the contents stay in the same record.
  pmf->mf_strName = strNonNull(strNewName);
  return TRUE;
}

BOOL CMemoryFileSystemImp::Delete_t(CExceptionContext &ec, const char *strName) {
  for (INDEX i = 0; i < mfs_apmfFiles.Count(); i++) {
    SMemoryFile *pmf = mfs_apmfFiles[i];
    if (strCompareNoCase(pmf->mf_strName, strName) != 0) continue;
    if (pmf->mf_bInUse) {
      ec.SetErrorF("Cannot delate file %1 because it is already in use", strName);
      return FALSE;
    }
    // The last record fills the gap, so the order changes: deleting B from A, B, C, D leaves A, D,
    // C.
    mfs_apmfFiles[i] = mfs_apmfFiles[mfs_apmfFiles.Count() - 1];
    mfs_apmfFiles.Pop();
    delete pmf;
    return TRUE;
  }
  return FALSE;
}

BOOL CMemoryFileSystemImp::FileExists(const char *strName, BOOL &bExists) {
  // A missing file is still an answer, so the TRUE below ends the search instead of passing the
  // name to a lower file system.
  bExists = Find(strName) != nullptr;
  return TRUE;
}

BOOL CMemoryFileSystemImp::IsWritable(const char *strName, BOOL &bWritable) {
  (void)strName;
  // Holds for names without a record too, since opening one for writing creates it.
  bWritable = TRUE;
  return TRUE;
}

BOOL CMemoryFileSystemImp::IsDeletable(const char *strName, BOOL &bDeletable) {
  bDeletable = Find(strName) != nullptr;
  return TRUE;
}

BOOL CMemoryFileSystemImp::IsDirectory(const char *strName, BOOL &bDirectory) {
  (void)strName;
  bDirectory = FALSE;
  return TRUE;
}

BOOL CMemoryFileSystemImp::GetFileTime(const char *strName, Time &tmTime) {
  if (Find(strName) == nullptr) return FALSE;
  // No times are kept, so an existing file reports 0, while a missing one is passed on.
  tmTime = Time{0};
  return TRUE;
}

BOOL CMemoryFileSystemImp::GetFileSize(const char *strName, SQUAD &sqSize) {
  SMemoryFile *pmf = Find(strName);
  if (pmf == nullptr) return FALSE;
  SStreamSizes ss;
  pmf->mf_strm.GetSizes(ss);
  sqSize = ss.ss_slBacking;
  return TRUE;
}
