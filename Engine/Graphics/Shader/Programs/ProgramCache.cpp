/*
 * Keeps compiled GPU programs in files named by program key, so that a later run can hand the
 * driver a binary instead of source text. Loading narrows step by step: the file is read, its MAC
 * and layout are checked, the key, driver identity and include CRC are compared, and only then
 * does the driver get the binary. Storing first applies the limits that decoding applies, then
 * signs the entry with the installation's secret and replaces the file. The reason for a miss
 * travels in a string that stays empty when there was simply no file.
 */
#include "Engine/Graphics/Shader/Programs/ProgramCache.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Graphics/Shader/Programs/ProgramCacheSecret.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include <atomic>
#include <cstdio>
#include <cstring>
#include <zlib.h>

// No cache file is larger than its largest binary and lists.
#define SHA_CACHE_MAX_FILE (SHA_CACHE_MAX_BINARY + 1024 * 1024)

// Numbers the report lines of cache hits. It advances only while sha_bReportCreating is set, so it
// is not a count of all hits.
static std::atomic<INDEX> sha_ctCacheLoads{0};

// The top byte of the key picks one of 256 folders: 0x1A2B3C4D gives
// "temp:/ShaderCache/0x1a/0x1a2b3c4d.shc". The digits are lower-case here, unlike those of
// shaKeyToHex.
CString shaGetProgramCacheFileName(ULONG ulKey) {
  char ach[64];
  snprintf(ach, sizeof(ach), "temp:/ShaderCache/0x%02x/0x%08x.shc", (unsigned)(ulKey >> 24), (unsigned)ulKey);
  return CString(ach);
}

// Sink of filReadWholeFile_t: chunks are appended in the order they arrive, so decoding sees one
// contiguous buffer.
static void TakeFileChunk(CExceptionContext &, void *pvSink, const void *pvData, SLONG slSize) {
  std::vector<UBYTE> &aub = *(std::vector<UBYTE> *)pvSink;
  const UBYTE *pub = (const UBYTE *)pvData;
  aub.insert(aub.end(), pub, pub + slSize);
}

// One CRC is chained through the texts in list order, so the order of the names counts as well as
// their content. An empty list gives 0 and matches only a stored CRC of 0; a name without its
// closing newline is a mismatch.
BOOL shaIncludesAreUnchanged(const CString &strIncludeList, ULONG ulIncludeCRC) {
  ULONG ulCRC = 0;
  const char *pch = strIncludeList;
  while (*pch != 0) {
    const char *pchEnd = strchr(pch, '\n');
    if (pchEnd == nullptr) return FALSE;
    CString strName;
    strName.Assign(pch, (INDEX)(pchEnd - pch));
    pch = pchEnd + 1;
    CExceptionContext ec;
    const CString strText = shaGetSourceText(ec, strName);
    if (ec.HasException()) return FALSE;
    ulCRC = (ULONG)crc32(ulCRC, (const Bytef *)strText.ConstData(), (uInt)strText.Length());
  }
  return ulCRC == ulIncludeCRC;
}

// The sound entry of the key's file, or FALSE (with the reason when the
// file exists).
static BOOL ReadCacheEntry(ULONG ulKey, SProgramCacheEntry &pce, CString &strWhy) {
  const CString strPath = filGetSystemPath(shaGetProgramCacheFileName(ulKey));
  // The ordinary miss: strWhy stays empty, so the caller logs nothing.
  if (!filTextFileExists(strPath)) return FALSE;
  std::vector<UBYTE> aubFile;
  CExceptionContext ec;
  filReadWholeFile_t(ec, strPath, shaGetProgramCacheFileName(ulKey), SHA_CACHE_MAX_FILE, TakeFileChunk, &aubFile);
  if (ec.HasException()) {
    strWhy = ec.GetText();
    return FALSE;
  }
  UBYTE aubSecret[SHA_CACHE_SECRET_SIZE];
  if (!shaGetProgramCacheSecret(aubSecret)) {
    strWhy = "no cache secret";
    return FALSE;
  }
  const BOOL bDecoded =
    shaDecodeProgramCacheFile(aubFile.data(), (SQUAD)aubFile.size(), aubSecret, sizeof(aubSecret), pce, strWhy);
  // Wiped before the result is looked at, so a refused file clears the copy too.
  memset(aubSecret, 0, sizeof(aubSecret));
  if (!bDecoded) return FALSE;
  // The MAC does not cover the file name, so a validly signed file renamed to another key's name
  // is caught only by the key stored inside it.
  if (pce.pce_ulKey != ulKey) {
    strWhy = "made for another program";
    return FALSE;
  }
  return TRUE;
}

BOOL shaLoadCachedProgram(CGPUProgramCompiler &gpc, GfxProgram gp, ULONG ulKey, SGPUProgramBinary &pb,
                          void *&pvObject) {
  SProgramCacheEntry pce;
  CString strWhy;
  BOOL bHit = ReadCacheEntry(ulKey, pce, strWhy);
  // A program binary means something only to the driver that produced it, so an entry from before
  // a driver change is dropped here.
  if (bHit && pce.pce_strDriver != gpc.GetDriverIdentity(gp)) {
    bHit = FALSE;
    strWhy = "made by another driver";
  }
  // The key covers the program's own source but not its includes. An edited include leaves key and
  // file name as they were, and this comparison is what notices it.
  if (bHit && !shaIncludesAreUnchanged(pce.pce_strIncludeList, pce.pce_ulIncludeCRC)) {
    bHit = FALSE;
    strWhy = "includes changed";
  }
  if (bHit) {
    pb.pb_ulFormat = pce.pce_ulBinaryFormat;
    pb.pb_aubData = std::move(pce.pce_aubBinary);
    if (!gpc.LoadBinary(gp, pb, pvObject)) {
      bHit = FALSE;
      strWhy = "refused by the driver";
      pvObject = nullptr;
    }
  }
  if (!bHit) {
    if (!strWhy.IsEmpty() && sha_bReportCreating) {
      conInfo("Shader CRC %1: cache file not used (%2)\n", shaKeyToHex(ulKey), strWhy);
    }
    return FALSE;
  }
  if (sha_bReportCreating) {
    conInfo("%1) loading shader CRC=%2 from the disk cache (%3 bytecodes)\n", sha_ctCacheLoads++, shaKeyToHex(ulKey),
            (SLONG)pb.pb_aubData.size());
  }
  return TRUE;
}

void shaStoreCachedProgram(const SProgramCacheEntry &pce) {
  const CString strName = shaGetProgramCacheFileName(pce.pce_ulKey);
  // A file that reading would refuse is not worth writing.
  const CString &strList = pce.pce_strIncludeList;
  if (!shaIsSoundIncludeList((const UBYTE *)strList.ConstData(), (size_t)strList.Length()) ||
      pce.pce_strDriver.Length() > SHA_CACHE_MAX_DRIVER || pce.pce_aubBinary.size() > SHA_CACHE_MAX_BINARY) {
    return;
  }
  UBYTE aubSecret[SHA_CACHE_SECRET_SIZE];
  if (!shaGetProgramCacheSecret(aubSecret)) return;
  const std::vector<UBYTE> aubFile = shaEncodeProgramCacheFile(pce, aubSecret, sizeof(aubSecret));
  memset(aubSecret, 0, sizeof(aubSecret));
  // An empty result means that the MAC could not be computed; an unsigned file is never written.
  if (aubFile.empty()) return;
  if (!filMakeDirectoryTree(strName.GetFileDirectory())) {
    conWarning("Cannot create the folder of %1\n", strName);
    return;
  }
  CExceptionContext ec;
  filWriteFileReplacing_t(ec, filGetSystemPath(strName), aubFile.data(), (SLONG)aubFile.size(), 0644);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
}
