// The program-wide tables of mounted archives: reading central directories,
// sorting, duplicates, the folder table and lookups.

#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/FileSystems/FileListing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Sync/Sync.h"
#include <algorithm>
#include <set>
#include <string>
#include <vector>

// When set, RebuildTables logs each entry it drops for having the name of another; which one wins
// does not depend on it.
BOOL zip_bReportDuplicates = FALSE;

#define ZIP_EOCD_SIGNATURE 0x06054B50UL
#define ZIP_CDFH_SIGNATURE 0x02014B50UL
#define ZIP_LFH_SIGNATURE 0x04034B50UL
#define ZIP64_LOCATOR_SIGNATURE 0x07064B50UL
#define ZIP64_LOCATOR_SIZE 20
#define ZIP64_EXTRA_ID 0x0001
#define ZIP_FLAG_ENCRYPTED 1
#define ZIP_EOCD_SIZE 22
#define ZIP_CDFH_SIZE 46
#define ZIP_LFH_SIZE 30
// Larger than the longest possible end record, 22 bytes plus a comment of up to 65535, so a long
// archive comment cannot push the record out of the window.
#define ZIP_SCAN_WINDOW 0x20000

namespace {

// Guarded by filGetFileSystemLock; the helpers in this namespace take no lock and count on their
// caller's. Entries point at their archive, so archives are held by pointer and stay put when the
// vector grows or is reordered.
struct SZipTables {
  std::vector<SZipArchive *> zt_apzaArchives;
  std::vector<SZipEntry> zt_azeEntries;   // sorted by name after mounting
  std::vector<CString> zt_astrFolders;    // sorted folder names
};

// Made on first use and never deleted, so no destructor runs at program exit while other code may
// still look a file up.
SZipTables &Tables(void) {
  static SZipTables *pzt = new SZipTables;
  return *pzt;
}

char FoldLower(char ch) {
  return (ch >= 'A' && ch <= 'Z') ? (char)(ch - 'A' + 'a') : ch;
}

// Names compare with ASCII letters folded to lower case, bytes as signed.
int CompareNames(const char *str1, const char *str2) {
  for (;; str1++, str2++) {
    // The cast makes bytes from 0x80 up negative, so they sort before ASCII. The sort and the
    // binary search in zipFindEntry must share this exact order, or lookups would miss names that
    // are present.
    const SBYTE sb1 = (SBYTE)FoldLower(*str1), sb2 = (SBYTE)FoldLower(*str2);
    if (sb1 != sb2) return sb1 < sb2 ? -1 : 1;
    if (sb1 == 0) return 0;
  }
}

// Among equal names the archive with the greater name comes first, and RebuildTables keeps the
// first. A file in both "a.gro" and "b.gro" is thus taken from "b.gro", whatever the mount order.
bool EntryLess(const SZipEntry &ze1, const SZipEntry &ze2) {
  const int iOrder = CompareNames(ze1.ze_strName, ze2.ze_strName);
  if (iOrder != 0) return iOrder < 0;
  return CompareNames(ze1.ze_pza->za_strName, ze2.ze_pza->za_strName) > 0;
}

UWORD GetUWORD(const UBYTE *pub) { return (UWORD)(pub[0] | (pub[1] << 8)); }
ULONG GetULONG(const UBYTE *pub) {
  // Little-endian: the bytes 50 4B 05 06 give 0x06054B50. Each byte is widened before its shift,
  // since a promoted int shifted by 24 could reach the sign bit.
  return (ULONG)pub[0] | ((ULONG)pub[1] << 8) | ((ULONG)pub[2] << 16) | ((ULONG)pub[3] << 24);
}

// The trailing slash is what tells folder records from files in the entry table.
BOOL EndsWithSlash(const char *str) {
  const INDEX ct = strLength(str);
  return ct > 0 && str[ct - 1] == '/';
}

// A Zip64 record marks its fields that do not fit with all bits set, and
// holds the real values in an extra field of its own.
BOOL HasZip64Extra(const UBYTE *pubExtra, size_t ctExtra) {
  for (size_t i = 0; i + 4 <= ctExtra;) {
    if (GetUWORD(pubExtra + i) == ZIP64_EXTRA_ID) return TRUE;
    // A field is a 2-byte id, a 2-byte length and the data, so 9 data bytes advance by 13. A
    // length that runs past the end just ends the loop.
    i += 4 + (size_t)GetUWORD(pubExtra + i + 2);
  }
  return FALSE;
}

// Names that archivers write relative to the current folder ("./Content/")
// stand for the same names without the prefix.
CString WithoutCurrentFolderPrefix(const CString &strName) {
  CString str = strName;
  while (strHasPrefix(str, "./")) str.RemoveLeft(2);
  return str;
}

// Reads bytes of the archive's stream at an offset.
void ReadAt_t(CExceptionContext &ec, CStream &strm, SQUAD sqOffset, void *pv, SLONG slCount) {
  // The range is checked in SQUAD before the offset is narrowed to SLONG for the seek.
  if (sqOffset < 0 || sqOffset + slCount > strm.GetSize()) {
    ec.SetFileError("Reading past the end of file.", strm.GetDescription());
    return;
  }
  strm.SetPos_t(ec, (SLONG)sqOffset);
  if (!ec.HasException() && slCount > 0) strm.GetImp()->Read_t(ec, pv, slCount);
}

// A stream that came from the caller is let go, not deleted. The cleared name is also a signal:
// ReadNewDirectories drops an archive that has none.
void CloseArchive(SZipArchive &za) {
  if (za.za_bOwnsStream) delete za.za_pstrm;
  za.za_pstrm = nullptr;
  za.za_bOwnsStream = FALSE;
  za.za_strName.Clear();
}

// Sorts, removes duplicates and rebuilds the folder records.
void RebuildTables(void) {
  // Works on old and new entries together and replaces the table, so entry indices and pointers
  // obtained earlier no longer hold afterwards.
  SZipTables &zt = Tables();
  std::vector<SZipEntry> &aze = zt.zt_azeEntries;
  // Folder records of an earlier mount are made again below.
  aze.erase(std::remove_if(aze.begin(), aze.end(), [](const SZipEntry &ze) { return EndsWithSlash(ze.ze_strName); }),
            aze.end());
  // Stable, so two records of one name in the same archive stay in directory order and the earlier
  // one is kept.
  std::stable_sort(aze.begin(), aze.end(), EntryLess);
  std::vector<SZipEntry> azeKept;
  azeKept.reserve(aze.size());
  for (SZipEntry &ze : aze) {
    if (!azeKept.empty() && CompareNames(azeKept.back().ze_strName, ze.ze_strName) == 0) {
      if (zip_bReportDuplicates) {
        conInfo("Duplicate zip entry '%1' detected in archives '%2' and '%3'.\n", ze.ze_strName,
                ze.ze_pza->za_strName, azeKept.back().ze_pza->za_strName);
      }
      continue;
    }
    azeKept.push_back(std::move(ze));
  }
  aze.swap(azeKept);
  // Every folder that holds a file, and every folder above it.
  std::set<std::string> setFolders;
  std::vector<SZipEntry> azeFolders;
  CString strLastFolder;
  for (const SZipEntry &ze : aze) {
    const CString strFolder = ze.ze_strName.GetFileDirectory();
    // A shortcut for runs of files in one folder; the set below catches repeats that are not
    // adjacent.
    if (strFolder.IsEmpty() || CompareNames(strFolder, strLastFolder) == 0) continue;
    strLastFolder = strFolder;
    // The folder "Data/Maps/" yields "Data/" and "Data/Maps/". Keys in the set are folded, so a
    // later "data/" counts as the same folder and the first spelling stays.
    for (INDEX i = 0; i < strFolder.Length(); i++) {
      if (strFolder.GetChar(i) != '/') continue;
      const CString strPrefix = strFolder.Left(i + 1);
      std::string strKey(strPrefix.ConstData());
      for (char &ch : strKey) ch = FoldLower(ch);
      if (!setFolders.insert(strKey).second) continue;
      SZipEntry zeFolder;
      // EntryLess may read the archive's name through this pointer, so folder records need one
      // too; it is that of the first file met below the folder.
      zeFolder.ze_pza = ze.ze_pza;
      zeFolder.ze_strName = strPrefix;
      azeFolders.push_back(zeFolder);
    }
  }
  zt.zt_astrFolders.clear();
  for (const SZipEntry &ze : azeFolders) zt.zt_astrFolders.push_back(ze.ze_strName);
  std::sort(zt.zt_astrFolders.begin(), zt.zt_astrFolders.end(),
            [](const CString &str1, const CString &str2) { return CompareNames(str1, str2) < 0; });
  aze.insert(aze.end(), azeFolders.begin(), azeFolders.end());
  // zipFindEntry searches files and folders in this one table, so the appended folders must be
  // sorted in.
  std::stable_sort(aze.begin(), aze.end(), EntryLess);
}

// Mounts the archive records from iFirst on; the collected messages.
CString ReadNewDirectories(size_t iFirst) {
  SZipTables &zt = Tables();
  CString strErrors;
  const size_t ctArchives = zt.zt_apzaArchives.size();
  std::vector<size_t> aiRemove;
  // An archive that fails does not stop the rest: its message is collected, and its record stays
  // in the table without entries.
  for (size_t i = iFirst; i < ctArchives; i++) {
    SZipArchive &za = *zt.zt_apzaArchives[i];
    const size_t ctBefore = zt.zt_azeEntries.size();
    CExceptionContext ec;
    zipReadDirectory_t(ec, za);
    if (ec.HasException()) {
      zt.zt_azeEntries.resize(ctBefore);
      strErrors += ec.GetText();
      strErrors += "\n";
    } else if (za.za_strName.IsEmpty()) {
      aiRemove.push_back(i);
    }
  }
  // Goes from the highest index down because each gap is filled with the last record. To drop 1
  // and 3 of four, 3 goes first, then 2 moves into 1; in the other order, index 3 would be gone by
  // its turn. No entry points at a dropped archive, as zipReadDirectory_t returned before adding
  // any.
  for (auto it = aiRemove.rbegin(); it != aiRemove.rend(); ++it) {
    SZipArchive *pza = zt.zt_apzaArchives[*it];
    zt.zt_apzaArchives[*it] = zt.zt_apzaArchives.back();
    zt.zt_apzaArchives.pop_back();
    CloseArchive(*pza);
    delete pza;
  }
  return strErrors;
}

}  // namespace

SQUAD zipDosTimeToSeconds(UWORD uwDate, UWORD uwTime) {
  // The date packs 7 bits of years since 1980, 4 of month and 5 of day. A month or day of 0 is
  // raised to 1, and months 13 to 15 become 12.
  const SQUAD sqYear = 1980 + (uwDate >> 9);
  const SQUAD sqMonth = std::clamp((SQUAD)((uwDate >> 5) & 15), (SQUAD)1, (SQUAD)12);
  const SQUAD sqDay = std::max((SQUAD)(uwDate & 31), (SQUAD)1);
  // Days since 1970-01-01 of a civil date.
  const SQUAD y = sqYear - (sqMonth <= 2 ? 1 : 0);
  // Years run from March here, so a leap day falls at the end of its year. For 1980-01-01, y is
  // 1979, era 4, yoe 379, doy 306 and doe 138732, which makes 3652 days.
  const SQUAD era = y / 400;
  const SQUAD yoe = y - era * 400;
  const SQUAD doy = (153 * (sqMonth + (sqMonth > 2 ? -3 : 9)) + 2) / 5 + sqDay - 1;
  const SQUAD doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const SQUAD sqDays = era * 146097 + doe - 719468;
  // DOS time counts in steps of two seconds, hence the doubling. No time zone is applied.
  const SQUAD sqSeconds = (SQUAD)(uwTime >> 11) * 3600 + (SQUAD)((uwTime >> 5) & 63) * 60 + (SQUAD)(uwTime & 31) * 2;
  return sqDays * 86400 + sqSeconds;
}

// Checks the whole directory before touching the shared tables: entries gather in azeNew and are
// added at the very end, so a failure leaves none behind. Returning without an error but with an
// empty za_strName means the file is no archive.
void zipReadDirectory_t(CExceptionContext &ec, SZipArchive &za) {
  if (za.za_pstrm == nullptr) {
    CStream *pstrm = new CStream();
    pstrm->Open_t(ec, za.za_strName, "rU");
    if (ec.HasException()) {
      delete pstrm;
      return;
    }
    za.za_pstrm = pstrm;
    za.za_bOwnsStream = TRUE;
  }
  CStream &strm = *za.za_pstrm;
  const char *strArchive = za.za_strName;
  // On entry a nonzero za_iStart is the end of the region to search; further down it is set to the
  // offset where the archive begins.
  const SQUAD sqRegionEnd = za.za_iStart != 0 ? za.za_iStart : strm.GetSize();
  // The end record lies in the last 128 KB; its 22 bytes must be inside.
  const SQUAD sqLowest = std::max((SQUAD)0, sqRegionEnd - 20 - ZIP_SCAN_WINDOW);
  std::vector<UBYTE> aubWindow((size_t)std::max((SQUAD)0, sqRegionEnd - sqLowest));
  if (!aubWindow.empty()) {
    ReadAt_t(ec, strm, sqLowest, aubWindow.data(), (SLONG)aubWindow.size());
    if (ec.HasException()) return;
  }
  // The search runs backwards, so the last signature in the region is taken. With fewer than 22
  // bytes it starts below sqLowest and reads nothing.
  SQUAD sqRecord = -1;
  // Down to the region's first byte: an empty archive is its end record alone.
  for (SQUAD sq = sqRegionEnd - ZIP_EOCD_SIZE; sq >= sqLowest; sq--) {
    if (GetULONG(&aubWindow[(size_t)(sq - sqLowest)]) == ZIP_EOCD_SIGNATURE) {
      sqRecord = sq;
      break;
    }
  }
  if (sqRecord < 0) {
    // Only a .gro file has to be an archive. Another file without an end record is closed and
    // dropped with no message.
    if (strCompareNoCase(za.za_strName.GetFileExtension(), ".gro") == 0) {
      ec.SetErrorF("%1: Cannot find 'end of central directory'", strArchive);
      return;
    }
    CloseArchive(za);
    return;
  }
  const UBYTE *pubRecord = &aubWindow[(size_t)(sqRecord - sqLowest)] + 4;
  const UWORD uwDisk = GetUWORD(pubRecord), uwDirDisk = GetUWORD(pubRecord + 2);
  const UWORD uwOnDisk = GetUWORD(pubRecord + 4);
  const UWORD uwTotal = GetUWORD(pubRecord + 6);
  const ULONG ulDirSize = GetULONG(pubRecord + 8), ulDirOffset = GetULONG(pubRecord + 12);
  // A Zip64 archive puts a locator of its own end record right before this one.
  const BOOL bZip64Locator = sqRecord - ZIP64_LOCATOR_SIZE >= sqLowest &&
                             GetULONG(&aubWindow[(size_t)(sqRecord - ZIP64_LOCATOR_SIZE - sqLowest)]) == ZIP64_LOCATOR_SIGNATURE;
  if (bZip64Locator || ulDirSize == 0xFFFFFFFFUL || ulDirOffset == 0xFFFFFFFFUL) {
    ec.SetErrorF("%1: Zip64 is not supported", strArchive);
    return;
  }
  if (uwDisk != 0 || uwDirDisk != 0 || uwOnDisk != uwTotal) {
    ec.SetErrorF("%1: Multi-volume zips are not supported", strArchive);
    return;
  }
  if (uwTotal == 0) {
    ec.SetErrorF("%1: Empty zip", strArchive);
    return;
  }
  // The directory lies before its end record, inside the region.
  const SQUAD sqStart = sqRecord - (SQUAD)ulDirOffset - (SQUAD)ulDirSize;
  if (sqStart < 0) {
    ec.SetErrorF("%1: Invalid 'end of central directory'", strArchive);
    return;
  }
  // Offsets in the directory count from here, which allows for data put before the archive. With
  // the end record at 1500, a directory offset of 1000 and a size of 300, the archive starts at
  // 200.
  za.za_iStart = (INDEX)sqStart;
  // Ten records need at least 460 bytes. The test of sqStart has already kept ulDirSize within the
  // stream, which bounds the allocation below.
  if ((SQUAD)ulDirSize < (SQUAD)uwTotal * ZIP_CDFH_SIZE) {
    ec.SetErrorF("%1: Central directory is cut short", strArchive);
    return;
  }
  std::vector<UBYTE> aubDir(ulDirSize);
  ReadAt_t(ec, strm, sqStart + ulDirOffset, aubDir.data(), (SLONG)ulDirSize);
  if (ec.HasException()) return;

  std::vector<SZipEntry> azeNew;
  azeNew.reserve((size_t)uwTotal);
  INDEX ctCounted = 0;
  size_t iAt = 0;
  for (INDEX iRecord = 0; iRecord < uwTotal; iRecord++) {
    if (iAt + ZIP_CDFH_SIZE > aubDir.size()) {
      ec.SetErrorF("%1: Central directory is cut short", strArchive);
      return;
    }
    const UBYTE *pub = &aubDir[iAt];
    if (GetULONG(pub) != ZIP_CDFH_SIGNATURE) {
      ec.SetErrorF("%1: Wrong signature for 'file header' number %2'", strArchive, iRecord);
      return;
    }
    // Read as signed, so lengths from 32768 up turn negative and are refused by the second test.
    const SWORD swNameLength = (SWORD)GetUWORD(pub + 28);
    if (swNameLength > ZIP_MAX_NAME) {
      ec.SetErrorF("%1: Too long filepath in zip", strArchive);
      return;
    }
    if (swNameLength <= 0) {
      ec.SetErrorF("%1: Invalid filepath length in zip", strArchive);
      return;
    }
    const size_t ctExtra = GetUWORD(pub + 30);
    const size_t ctSkip = ctExtra + GetUWORD(pub + 32);
    if (iAt + ZIP_CDFH_SIZE + (size_t)swNameLength + ctSkip > aubDir.size()) {
      ec.SetErrorF("%1: Central directory is cut short", strArchive);
      return;
    }
    CString strName;
    strName.Assign((const char *)pub + ZIP_CDFH_SIZE, swNameLength);
    const UBYTE *pubExtra = pub + ZIP_CDFH_SIZE + swNameLength;
    // Advances before the remaining checks so that each continue below lands on the next record;
    // pub and pubExtra still point into this one.
    iAt += ZIP_CDFH_SIZE + (size_t)swNameLength + ctSkip;
    const UWORD uwFlags = GetUWORD(pub + 8);
    const UWORD uwMethod = GetUWORD(pub + 10);
    const ULONG ulPacked = GetULONG(pub + 20), ulUnpacked = GetULONG(pub + 24);
    const ULONG ulLocalHeader = GetULONG(pub + 42);
    // A zero byte in the name would hide what follows it.
    const BOOL bZeroInName = strName.Length() != swNameLength;
    // Has to follow the length comparison, which would otherwise mistake a removed prefix for a
    // zero byte.
    strName = WithoutCurrentFolderPrefix(strName);
    if (ulPacked == 0xFFFFFFFFUL || ulUnpacked == 0xFFFFFFFFUL || ulLocalHeader == 0xFFFFFFFFUL ||
        HasZip64Extra(pubExtra, ctExtra)) {
      ec.SetErrorF("%1/%2: Zip64 is not supported", strArchive, strName);
      return;
    }
    if (uwFlags & ZIP_FLAG_ENCRYPTED) {
      ec.SetErrorF("%1/%2: Encrypted entries are not supported", strArchive, strName);
      return;
    }
    // The current folder itself ("./") names nothing.
    if (strName.IsEmpty() && !bZeroInName) {
      ctCounted++;
      continue;
    }
    // A name with a zero byte, "..", "\", ":" or "$" could reach outside.
    if (bZeroInName || !filIsContentPath(strName)) {
      ec.SetErrorF("%1/%2: Invalid entry name", strArchive, strName);
      return;
    }
    // Folder records carry no data; some tools store them deflated (the
    // empty deflate block, 2 bytes).
    if (EndsWithSlash(strName)) {
      if (ulUnpacked != 0) {
        ec.SetErrorF("%1/%2: Invalid directory", strArchive, strName);
        return;
      }
      // Counted but not stored: RebuildTables derives folders from file names, so a folder with no
      // file anywhere below it does not appear in the tables.
      ctCounted++;
      continue;
    }
    if (uwMethod != 0 && uwMethod != 8) {
      ec.SetErrorF("%1/%2: Only 'deflate' compression is supported", strArchive, strName);
      return;
    }
    if (ulUnpacked > ZIP_MAX_UNPACKED) {
      ec.SetErrorF("%1/%2: Unpacked size of %3 bytes is over the limit of %4 bytes", strArchive, strName,
                   (UQUAD)ulUnpacked, (UQUAD)ZIP_MAX_UNPACKED);
      return;
    }
    // Stored data is its own unpacked form, so its two sizes must agree.
    if ((uwMethod == 0 && ulPacked != ulUnpacked) || ulPacked > ZIP_MAX_UNPACKED ||
        !zipIsPlausibleSize(ulPacked, ulUnpacked)) {
      ec.SetErrorF("%1/%2: Invalid entry size", strArchive, strName);
      return;
    }
    SZipEntry &ze = azeNew.emplace_back();
    ze.ze_pza = &za;
    ze.ze_strName = strName;
    ze.ze_ulPacked = ulPacked;
    ze.ze_ulUnpacked = ulUnpacked;
    // This is the local header's offset for now. ZEF_LOCALHEADER marks that, until
    // zipSeekToEntry_t moves the offset on to the data.
    ze.ze_ulOffset = ulLocalHeader;
    ze.ze_ulCRC = GetULONG(pub + 16);
    ze.ze_ulFlags = uwMethod == 8 ? ZEF_LOCALHEADER : (ZEF_LOCALHEADER | ZEF_STORED);
    ze.ze_uwDate = GetUWORD(pub + 14);
    ze.ze_uwTime = GetUWORD(pub + 12);
    ctCounted++;
  }
  // Entries' data may neither overlap one another nor reach into the
  // directory; each entry's limit is where the next one begins.
  std::vector<size_t> aiOrder(azeNew.size());
  for (size_t i = 0; i < aiOrder.size(); i++) aiOrder[i] = i;
  std::sort(aiOrder.begin(), aiOrder.end(),
            [&](size_t i1, size_t i2) { return azeNew[i1].ze_ulOffset < azeNew[i2].ze_ulOffset; });
  for (size_t i = 0; i < aiOrder.size(); i++) {
    SZipEntry &ze = azeNew[aiOrder[i]];
    const ULONG ulLimit = i + 1 < aiOrder.size() ? azeNew[aiOrder[i + 1]].ze_ulOffset : ulDirOffset;
    // An entry at 0 with 100 packed bytes needs the next one at 130 or later, and two records with
    // the same offset fail. The local name and extra field are not counted yet; zipSeekToEntry_t
    // tests again with their lengths. UQUAD keeps the sum from wrapping.
    if ((UQUAD)ze.ze_ulOffset + ZIP_LFH_SIZE + ze.ze_ulPacked > ulLimit) {
      ec.SetErrorF("%1/%2: Entry data overlaps other data", strArchive, ze.ze_strName);
      return;
    }
    ze.ze_ulLimit = ulLimit;
  }
  SZipTables &zt = Tables();
  for (SZipEntry &ze : azeNew) zt.zt_azeEntries.push_back(std::move(ze));
  conLog("  %1: %2 files\n", strArchive, ctCounted);
}

// Without a stream array, or with a null stream in it, the archive is opened by its name. Streams
// passed in are read again at an entry's first seek, so they must outlive the mount. The result
// joins the messages of the archives that failed, and is empty when none did.
CString zipMountStreams(CStream **apstrm, const char **astrNames, INDEX ctArchives) {
  CSyncLock sl(filGetFileSystemLock());
  SZipTables &zt = Tables();
  const size_t iFirst = zt.zt_apzaArchives.size();
  for (INDEX i = 0; i < ctArchives; i++) {
    SZipArchive *pza = new SZipArchive;
    pza->za_pstrm = apstrm != nullptr ? apstrm[i] : nullptr;
    pza->za_strName = astrNames[i];
    zt.zt_apzaArchives.push_back(pza);
  }
  CString strErrors;
  if (ctArchives > 0) strErrors = ReadNewDirectories(iFirst);
  RebuildTables();
  return strErrors;
}

void filLoadGroupFiles(const char *strFolder) {
  CStaticStackArray<CString> astrFiles;
  filFindFiles(astrFiles, strFolder, "*.gro");
  // Points into the strings of astrFiles, which must therefore outlive the mount call.
  std::vector<const char *> astrNames;
  for (INDEX i = 0; i < astrFiles.Count(); i++) {
    if (strCompareSuffixNoCase(astrFiles[i], ".gro") == 0) astrNames.push_back(astrFiles[i]);
  }
  const CString strErrors = zipMountStreams(nullptr, astrNames.data(), (INDEX)astrNames.size());
  if (!strErrors.IsEmpty()) conError("There were group file errors:\n%1\n", strErrors);
}

void filFreeMountedArchives(void) {
  CSyncLock sl(filGetFileSystemLock());
  SZipTables &zt = Tables();
  for (SZipArchive *pza : zt.zt_apzaArchives) {
    CloseArchive(*pza);
    delete pza;
  }
  // Entries point at the archives just deleted, so all three tables are emptied under the same
  // lock.
  zt.zt_apzaArchives.clear();
  zt.zt_azeEntries.clear();
  zt.zt_astrFolders.clear();
}

// Gives -1 for a null, empty or unknown name. A folder is found only with its trailing slash. Some
// callers already hold the lock, so it must let the same thread enter again. The index is good
// until the next mount or free.
INDEX zipFindEntry(const char *strName) {
  CSyncLock sl(filGetFileSystemLock());
  if (strName == nullptr || strName[0] == 0) return -1;
  const std::vector<SZipEntry> &aze = Tables().zt_azeEntries;
  auto it = std::lower_bound(aze.begin(), aze.end(), strName,
                             [](const SZipEntry &ze, const char *str) { return CompareNames(ze.ze_strName, str) < 0; });
  if (it == aze.end() || CompareNames(it->ze_strName, strName) != 0) return -1;
  return (INDEX)(it - aze.begin());
}

BOOL filIsInGroupArchive(const char *strName) { return zipFindEntry(strName) >= 0; }

// The entry returned lies in the shared table: the pointer ends with the next mount or free.
// Folder records count as not found.
SZipEntry *zipSeekToEntry_t(CExceptionContext &ec, const char *strName) {
  CSyncLock sl(filGetFileSystemLock());
  const INDEX iEntry = zipFindEntry(strName);
  if (iEntry < 0 || EndsWithSlash(strName)) {
    ec.SetErrorF("File not found: %1", strNonNull(strName));
    return nullptr;
  }
  SZipEntry &ze = Tables().zt_azeEntries[(size_t)iEntry];
  if (ze.ze_ulFlags & ZEF_LOCALHEADER) {
    SZipArchive &za = *ze.ze_pza;
    UBYTE aubHeader[ZIP_LFH_SIZE];
    ReadAt_t(ec, *za.za_pstrm, (SQUAD)za.za_iStart + ze.ze_ulOffset, aubHeader, ZIP_LFH_SIZE);
    if (ec.HasException()) return nullptr;
    if (GetULONG(aubHeader) != ZIP_LFH_SIGNATURE) {
      ec.SetErrorF("%1/%2: Wrong signature for 'local file header'", za.za_strName, ze.ze_strName);
      return nullptr;
    }
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's place is known only now. A header at 1000 with an 8-byte name and 20 extra
    // bytes puts the data at 1058.
    const UQUAD uqData = (UQUAD)ze.ze_ulOffset + ZIP_LFH_SIZE + GetUWORD(aubHeader + 26) + GetUWORD(aubHeader + 28);
    if (uqData + ze.ze_ulPacked > ze.ze_ulLimit) {
      ec.SetErrorF("%1/%2: Entry data overlaps other data", za.za_strName, ze.ze_strName);
      return nullptr;
    }
    // Stays relative to za_iStart. Clearing the flag along with it makes later seeks skip this
    // step; doing one without the other would misplace the data.
    ze.ze_ulOffset = (ULONG)uqData;
    ze.ze_ulFlags &= ~ZEF_LOCALHEADER;
  }
  return &ze;
}

// Expects an index from zipFindEntry that is still current; the reference lasts no longer than the
// table does.
const SZipEntry &zipGetEntry(INDEX iEntry) {
  return Tables().zt_azeEntries[(size_t)iEntry];
}

INDEX filGetZipEntryCount(void) {
  CSyncLock sl(filGetFileSystemLock());
  // Folder records are included, so this is not the number of files.
  return (INDEX)Tables().zt_azeEntries.size();
}

CString filGetZipEntryName(INDEX iEntry) {
  CSyncLock sl(filGetFileSystemLock());
  const std::vector<SZipEntry> &aze = Tables().zt_azeEntries;
  if (CODEGUARD_CHECK(iEntry < 0 || (size_t)iEntry >= aze.size())) return CString();
  return aze[(size_t)iEntry].ze_strName;
}

INDEX filGetZipFolderCount(void) {
  CSyncLock sl(filGetFileSystemLock());
  return (INDEX)Tables().zt_astrFolders.size();
}

CString filGetZipFolderName(INDEX iFolder) {
  CSyncLock sl(filGetFileSystemLock());
  const std::vector<CString> &astr = Tables().zt_astrFolders;
  if (CODEGUARD_CHECK(iFolder < 0 || (size_t)iFolder >= astr.size())) return CString();
  return astr[(size_t)iFolder];
}

// Walks the entries after a folder's own record that lie below it.
template<class F> static void ForEntriesBelow(const char *strFolder, F f) {
  // Held during the whole walk, callbacks included, so f must not mount or free archives.
  CSyncLock sl(filGetFileSystemLock());
  const INDEX iFolder = zipFindEntry(strFolder);
  if (iFolder < 0) return;
  const std::vector<SZipEntry> &aze = Tables().zt_azeEntries;
  const INDEX ctFolder = strLength(strFolder);
  for (size_t i = (size_t)iFolder + 1; i < aze.size(); i++) {
    // Names with a common prefix are neighbours in the sorted table, so the first one without it
    // ends the walk.
    if (!strHasPrefixNoCase(aze[i].ze_strName, strFolder)) break;
    f(aze[i].ze_strName, aze[i].ze_strName.ConstData() + ctFolder);
  }
}

void filListZipFiles(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern) {
  astrOut.PopAll();
  astrOut.SetAllocationStep(16);
  ForEntriesBelow(strNonNull(strFolder), [&](const CString &strName, const char *strRest) {
    // A slash in the rest means a subfolder or something inside it: below "Data/", "Data/a.txt"
    // passes and "Data/Maps/" does not.
    if (strFindChar(strRest, '/') >= 0) return;
    if (strMatchesWildcard(strName.GetFileName(), strNonNull(strPattern))) astrOut.Push(strName);
  });
}

// Adds to what the array already holds, and matches the mask against the full name, where
// filListZipFiles uses the file name alone. Subfolder records are tested like files.
void filListZipTree(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strMask) {
  ForEntriesBelow(strNonNull(strFolder), [&](const CString &strName, const char *) {
    if (strMatchesWildcard(strName, strNonNull(strMask))) astrOut.Push(strName);
  });
}

void filListZipFolders(CStaticStackArray<CString> &astrOut, const char *strFolder, const char *strPattern) {
  CSyncLock sl(filGetFileSystemLock());
  astrOut.PopAll();
  astrOut.SetAllocationStep(16);
  for (const CString &strName : Tables().zt_astrFolders) {
    CString strParent = strName;
    // Without its last slash, "Data/Maps" has the parent "Data/", so strFolder must be given with
    // a trailing slash. A top folder has an empty parent and is listed for an empty strFolder.
    strParent.RemoveRight(1);
    strParent = strParent.GetFileDirectory();
    if (strCompareNoCase(strParent, strNonNull(strFolder)) != 0) continue;
    if (strMatchesWildcard(strName, strNonNull(strPattern))) astrOut.Push(strName);
  }
}
