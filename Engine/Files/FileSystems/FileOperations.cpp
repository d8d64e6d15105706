/*
 * Copies and reads streams, times loads, looks up file sizes, and loads or saves whole content
 * files by name. Failures are reported through the CExceptionContext, which the longer functions
 * test between steps so that the first error ends the work. Loading joins several pieces: the name
 * is checked, the file opened and held against the limit of its kind, and only then copied through
 * filCopyStream_t into memory. Speed reports compare two snapshots of running byte counters.
 */
#include "Engine/Files/FileSystems/FileOperations.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/DiskStreams/SectorCache.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <vector>
#include <sys/stat.h>
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Base/Sync/Sync.h"

#define FIL_COPY_BLOCK 16384

void filCopyStream_t(CExceptionContext &ec, CStream &strmTarget, CStream &strmSource) {
  const SLONG slSize = strmSource.GetSize();
  const SLONG slOldPos = strmSource.GetPos();
  std::vector<UBYTE> aubBlock(FIL_COPY_BLOCK);
  strmSource.SetPos_t(ec, 0);
  if (ec.HasException()) return;
  // Writing starts at the target's current position. A source of 40000 bytes goes over in blocks
  // of 16384, 16384 and 7232.
  for (SLONG slDone = 0; slDone < slSize;) {
    const SLONG slChunk = slSize - slDone < FIL_COPY_BLOCK ? slSize - slDone : FIL_COPY_BLOCK;
    strmSource.Read_t(ec, aubBlock.data(), slChunk);
    if (ec.HasException()) return;
    strmTarget.Write_t(ec, aubBlock.data(), slChunk);
    if (ec.HasException()) return;
    slDone += slChunk;
  }
  strmSource.SetPos_t(ec, slOldPos);
}

void filReadRest_t(CExceptionContext &ec, CStream &strm, SDataBuffer &db, INDEX ctBytes) {
  const INDEX ctLeft = strm.GetSize() - strm.GetPos();
  if (ctBytes == -1 || ctBytes >= ctLeft) ctBytes = ctLeft;
  db.Clear();
  // Nothing left, or a position past the end, gives an empty buffer and no error.
  if (ctBytes <= 0) return;
  db.Resize(ctBytes);
  strm.Read_t(ec, db.db_pubData, ctBytes);
}

CString ReadChunkID(CExceptionContext &ec, CStream &strm) {
  char achID[5] = "    ";
  // Counted before the read, so a failed read adds its four bytes too.
  strmCountBytesRead(4);
  strm.GetImp()->Read_t(ec, achID, 4);
  if (ec.HasException()) return CString("    ");
  CString strID;
  strID.Assign(achID, 4);
  return strID;
}

void filLogWriteError(const char *strFileName) {
  conError("Error writing in file %1.\n", CString::PrintF("\"%1\"", strNonNull(strFileName)));
}

SLoadSpeedStart filStartLoadSpeed(void) {
  SLoadSpeedStart lss;
  lss.lss_tmStart = timGetRealTime();
  lss.lss_ulBytesRead = strmGetBytesRead();
  lss.lss_ulDiskBytesRead = filGetDiskBytesRead();
  return lss;
}

CString filFormatLoadSpeed(const SLoadSpeedStart &lss) {
  const DOUBLE dSeconds = (DOUBLE)(timGetRealTime() - lss.lss_tmStart).value / 4294967296.0;
  // The unsigned difference survives one wrap of the counter: a start 16 below the wrap and an end
  // at 240 give 256 bytes.
  const DOUBLE dMB = (DOUBLE)(ULONG)(strmGetBytesRead() - lss.lss_ulBytesRead) / 1048576.0;
  const DOUBLE dDiskMB = (DOUBLE)(ULONG)(filGetDiskBytesRead() - lss.lss_ulDiskBytesRead) / 1048576.0;
  // Keeps the divisions below from dividing by zero when no time has passed.
  const DOUBLE dTime = dSeconds > 0 ? dSeconds : 1e-9;
  return CString::PrintF("%1 seconds, %2MB, %3MB/s (%4MB/s disk speed)", (FLOAT)dSeconds, (FLOAT)dMB,
                         (FLOAT)(dMB / dTime), (FLOAT)(dDiskMB / dTime));
}

BOOL fil_bArchivesFirst = FALSE;

// The size of the archive entry of a path, or -1.
static SLONG ArchiveSize(const char *strPath) {
  // Held across both calls, because the index must still name the same entry when its size is
  // read.
  CSyncLock sl(filGetFileSystemLock());
  const INDEX iEntry = zipFindEntry(strPath);
  if (iEntry < 0) return -1;
  return (SLONG)zipGetEntry(iEntry).ze_ulUnpacked;
}

static SLONG DiskSize(const char *strPath) {
  struct stat st;
  if (stat(dnxResolve(filGetSystemPath(strPath)), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  // A size that would not fit an SLONG counts as unknown, so filGetFileSize treats such a file as
  // absent from the disk.
  return st.st_size > 0x7FFFFFF0 ? -1 : (SLONG)st.st_size;
}

SLONG filGetFileSize(const char *strPath) {
  if (fil_bArchivesFirst) {
    const SLONG slArchive = ArchiveSize(strPath);
    return slArchive >= 0 ? slArchive : DiskSize(strPath);
  }
  const SLONG slDisk = DiskSize(strPath);
  return slDisk >= 0 ? slDisk : ArchiveSize(strPath);
}

void filLoadContentToMemory_t(CExceptionContext &ec, const char *strFileName, CStream &strm, FileReadKind frk) {
  // Made first, so the caller gets an empty memory stream even when the name is refused.
  strm.CreateMemoryStream();
  if (!filIsContentPath(strFileName)) {
    ec.SetFileError("Refusing a file name outside the content folders", strNonNull(strFileName));
    return;
  }
  CStream strmFile;
  strmFile.Open_t(ec, strFileName, "rU");
  if (ec.HasException() || !filCheckWholeRead_t(ec, strmFile, frk)) return;
  filCopyStream_t(ec, strm, strmFile);
  if (!ec.HasException()) strm.SetPos_t(ec, 0);
  // Drops a partly copied file.
  if (ec.HasException()) strm.CreateMemoryStream();
}

void filSaveContentFile_t(CExceptionContext &ec, const char *strFileName, const void *pvData, SLONG slSize) {
  if (!filIsContentPath(strFileName) || slSize < 0) {
    ec.SetFileError("Refusing a file name outside the content folders", strNonNull(strFileName));
    return;
  }
  if (!filMakeDirectoryTree(CString(strFileName).GetFileDirectory())) {
    ec.SetFileError("Could not create file path!", strFileName);
    return;
  }
  const CString strSystem = dnxResolve(filGetSystemPath(strFileName));
  filWriteFileReplacing_t(ec, strSystem, pvData, slSize, 0644);
  // The write may have added a name to the folder, so what is remembered of its listing is
  // dropped.
  dnxForgetFolder(strSystem.GetFileDirectory());
}
