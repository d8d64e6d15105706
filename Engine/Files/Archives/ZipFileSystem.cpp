/*
 * Answers file queries from the table of mounted zip entries and opens an entry as a stream that
 * unpacks while it is read. A name missing from the table, or an operation that would change an
 * archive, gives FALSE with the output argument left untouched. Opening resolves the entry's data
 * offset, checks its size and hands a copy of the entry to the inflating base class, which calls
 * OnDataEnd_t when the deflate data ends.
 */
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Sync/Sync.h"

static BOOL IsFolderName(const char *strName) {
  const INDEX ct = strLength(strName);
  return ct > 0 && strName[ct - 1] == '/';
}

// ---- entry streams

void CZipStreamImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode) {
  if (CODEGUARD_CHECK(strCompareNoCase(strMode, "r") != 0)) return;
  CSyncLock sl(filGetFileSystemLock());
  SZipEntry *pze = zipSeekToEntry_t(ec, strName);
  if (pze == nullptr) return;
  // Refused before anything is inflated: the reader would need it all.
  if (!zipCheckUnpackedSize_t(ec, pze->ze_strName, pze->ze_ulUnpacked)) return;
  if (!Initialize(*pze, 0)) ec.SetErrorF("Failed to initialized zlib stream");
}

BOOL CZipStreamImp::OnDataEnd_t(CExceptionContext &ec) {
  // Bytes fetched so far, less those zlib has not used, give the packed length really consumed.
  // With offset 100 and packed size 1500 the region is fetched up to 1600; if 6 bytes stay in the
  // buffer, 1494 were consumed and the entry is refused.
  const ULONG ulConsumed = zs_ulCompressed - zs_zs.avail_in - zs_ze.ze_ulOffset;
  if (zs_ulMemberSize < zs_ze.ze_ulUnpacked) {
    ec.SetFileError("Compressed data ends before its size.", zs_ze.ze_strName);
  } else if (ulConsumed != zs_ze.ze_ulPacked) {
    ec.SetFileError("Compressed data does not fill its compressed size.", zs_ze.ze_strName);
  } else if (zs_ulMemberCRC != zs_ze.ze_ulCRC) {
    ec.SetFileError("CRC-32 does not match the data.", zs_ze.ze_strName);
  }
  // A zip entry holds a single deflate run, so no member follows, and InflateSome_t marks the data
  // as ended unless an exception was set.
  return FALSE;
}

INDEX CZipStreamImp::GetCredentials(void) {
  if (CODEGUARD_CHECK(zs_ze.ze_pza == nullptr || zs_ze.ze_pza->za_pstrm == nullptr)) return STRM_CREDENTIALS_NONE;
  return zs_ze.ze_pza->za_pstrm->GetCredentials();
}

// ---- the file system

BOOL CZipFileSystemImp::Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) {
  if (strCompareNoCase(strMode, "w") == 0 || strCompareNoCase(strMode, "a") == 0) return FALSE;
  // Folders have no data to open.
  if (IsFolderName(strName) || zipFindEntry(strName) < 0) return FALSE;
  CZipStreamImp *pzs = new CZipStreamImp();
  // A context of its own tells whether this open failed, so the stream can be deleted, with pimp
  // still unset, before the exception is passed on.
  CExceptionContext ecLocal(&ec);
  pzs->Open_t(ecLocal, strName, "r");
  if (ecLocal.HasException()) {
    delete pzs;
    ec.TakeException(ecLocal);
    return FALSE;
  }
  pimp = pzs;
  return TRUE;
}

BOOL CZipFileSystemImp::Rename_t(CExceptionContext &ec, const char *strOldName, const char *strNewName) {
  (void)ec; (void)strOldName; (void)strNewName;
  return FALSE;
}

BOOL CZipFileSystemImp::Delete_t(CExceptionContext &ec, const char *strName) {
  (void)ec; (void)strName;
  return FALSE;
}

BOOL CZipFileSystemImp::FileExists(const char *strName, BOOL &bExists) {
  if (zipFindEntry(strName) < 0) return FALSE;
  bExists = TRUE;
  return TRUE;
}

BOOL CZipFileSystemImp::IsWritable(const char *strName, BOOL &bWritable) {
  (void)strName; (void)bWritable;
  return FALSE;
}

BOOL CZipFileSystemImp::IsDeletable(const char *strName, BOOL &bDeletable) {
  (void)strName; (void)bDeletable;
  return FALSE;
}

BOOL CZipFileSystemImp::IsDirectory(const char *strName, BOOL &bDirectory) {
  if (zipFindEntry(strName) < 0) return FALSE;
  bDirectory = IsFolderName(strName);
  return TRUE;
}

BOOL CZipFileSystemImp::GetFileTime(const char *strName, Time &tmTime) {
  // Held from the lookup to the read, because a change of the table in between would make the
  // index stale.
  CSyncLock sl(filGetFileSystemLock());
  const INDEX iEntry = zipFindEntry(strName);
  if (iEntry < 0) return FALSE;
  tmTime = Time{0};
  if (IsFolderName(strName)) return TRUE;
  const SZipEntry *pze = &zipGetEntry(iEntry);
  // Whole seconds sit in the upper 32 bits of the value: 2 seconds become 8589934592.
  tmTime.value = zipDosTimeToSeconds(pze->ze_uwDate, pze->ze_uwTime) << 32;
  return TRUE;
}

BOOL CZipFileSystemImp::GetFileSize(const char *strName, SQUAD &sqSize) {
  CSyncLock sl(filGetFileSystemLock());
  const INDEX iEntry = zipFindEntry(strName);
  if (iEntry < 0) return FALSE;
  sqSize = IsFolderName(strName) ? 0 : (SQUAD)zipGetEntry(iEntry).ze_ulUnpacked;
  return TRUE;
}
