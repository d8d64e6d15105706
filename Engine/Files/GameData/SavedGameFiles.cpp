/*
 * Builds saved-game identifiers and paths, takes identifiers apart again, and reads and writes the
 * small files behind them. Text, stream and padded writes first gather their whole content in
 * memory and then go through savWriteFileReplacing_t, which picks between a file system of its own
 * and the disk. Failures of the writers stay in the caller's exception context, while the text
 * reader logs its own and returns an empty string. The identifier helpers rely on the fixed
 * 11-character sequence prefix, so identifiers have to come from savFormatIdentifier or match its
 * layout.
 */
#include "Engine/Files/GameData/SavedGameFiles.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include <vector>

CString savFormatIdentifier(INDEX iNumber, const char *strKind) {
  return CString::PrintF("%1_%2", fmtOption(iNumber, "010"), strNonNull(strKind));
}

CString savGameNamePrefix(const char *strIdentifier) {
  // An identifier of exactly 11 characters is refused too, because nothing would be left of it
  // after the prefix.
  if (CODEGUARD_CHECK(strIdentifier == nullptr || strLength(strIdentifier) <= SAV_SEQUENCE_PREFIX_LENGTH)) {
    return CString();
  }
  return CString(strIdentifier).Left(SAV_SEQUENCE_PREFIX_LENGTH);
}

CString savGetDisplayIdentifier(const char *strIdentifier) {
  if (CODEGUARD_CHECK(strIdentifier == nullptr || strLength(strIdentifier) <= SAV_SEQUENCE_PREFIX_LENGTH)) {
    return CString();
  }
  return CString(strIdentifier + SAV_SEQUENCE_PREFIX_LENGTH);
}

// "0000000041_QuickSave" gives 42, and null, an empty string or "QuickSave" gives 0. The scan
// stops at the first character that is not a digit, here the underscore.
INDEX savNextSequenceNumber(const char *strNewestIdentifier) {
  const char *pch = strNonNull(strNewestIdentifier);
  if (!strIsDigit((UBYTE)*pch)) return 0;
  // Digits past the largest number only keep it clamped.
  SQUAD sqNumber = 0;
  for (; strIsDigit((UBYTE)*pch); pch++) {
    // The test comes before the multiplication, so the 64-bit value cannot overflow: it is at most
    // 2147483647 * 10 + 9. Once above the limit it stays there while the loop skips the remaining
    // digits.
    if (sqNumber <= 0x7FFFFFFFLL) sqNumber = sqNumber * 10 + (*pch - '0');
  }
  const SQUAD sqNext = sqNumber + 1;
  return sqNext > 0x7FFFFFFFLL ? 0x7FFFFFFF : (INDEX)sqNext;
}

BOOL savIsQuickSaveIdentifier(const char *strIdentifier) {
  // The length test has to come first: it keeps the offset below inside the string and turns null
  // away.
  if (strLength(strNonNull(strIdentifier)) <= SAV_SEQUENCE_PREFIX_LENGTH) return FALSE;
  return strFindNoCase(strIdentifier + SAV_SEQUENCE_PREFIX_LENGTH, SAV_QUICKSAVE_KIND) >= 0;
}

CString savGetSavedGamePath(const char *strIdentifier, const char *strSuffix) {
  return CString::PrintF("%1%2%3", SAV_SAVED_GAMES_FOLDER, strNonNull(strIdentifier), strNonNull(strSuffix));
}

void savWriteTextFile_t(CExceptionContext &ec, const char *strFileName, const char *strText) {
  const INDEX ctText = strLength(strNonNull(strText));
  // The three leading bytes are the UTF-8 byte order mark. Null or empty text still writes a file,
  // of these three bytes alone.
  std::vector<UBYTE> aubBytes{0xEF, 0xBB, 0xBF};
  aubBytes.insert(aubBytes.end(), (const UBYTE *)strNonNull(strText), (const UBYTE *)strNonNull(strText) + ctText);
  savWriteFileReplacing_t(ec, strFileName, aubBytes.data(), (SLONG)aubBytes.size());
}

CString savReadTextFile(const char *strFileName) {
  // Returning here keeps a missing file out of the error log, since a game without a stored name
  // or information is an ordinary case.
  if (!filFileExists(strFileName)) return CString();
  CExceptionContext ec;
  CString strText;
  CStream strm;
  strm.Open_t(ec, strFileName, "rU");
  // The size is tested before reading, so an oversized file is never loaded into memory. It then
  // takes the same path as a failed open: close, log, empty string.
  if (!ec.HasException() && strm.GetSize() > SAV_MAX_TEXT_FILE_SIZE) {
    ec.SetFileError("Saved game text file is too large", strFileName);
  }
  if (!ec.HasException()) strText.ReadFromStream_t(ec, strm, FRK_TEXT);
  strm.Close();
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return CString();
  }
  strText.Trim();
  return strText;
}

// Whether the name reaches a file system of its own (a "name:" prefix that
// no alias maps to a folder) rather than the disk.
static BOOL IsOnOwnFileSystem(const char *strFileName) {
  const CString strResolved = filResolvePathAliases(strFileName);
  const INDEX iColon = strFindChar(strResolved, ':');
  const INDEX iSlash = strFindChar(strResolved, '/');
  // The colon must come after at least one character and before any slash. "mem:/a.sav" has its
  // colon at 3 and its slash at 4 and gives TRUE; "dir/a:b" gives FALSE.
  return iColon > 0 && (iSlash < 0 || iColon < iSlash);
}

void savWriteFileReplacing_t(CExceptionContext &ec, const char *strFileName, const void *pvData, SLONG slSize) {
  if (IsOnOwnFileSystem(strFileName)) {
    CStreamImp *pimp = filOpenFile_t(ec, strFileName, "w");
    if (ec.HasException()) return;
    CStream strm;
    strm.SetImp(pimp);
    if (slSize > 0) strm.Write_t(ec, pvData, slSize);
    // Finishing is tried only after a good write, while the close below runs either way.
    if (!ec.HasException()) strm.Finish_t(ec);
    strm.Close();
    return;
  }
  // The name is checked before any folder is made, so a refused name leaves no trace on disk.
  if (!filIsServablePath(strFileName)) {
    ec.SetFileError("Refusing a game-data file name", strNonNull(strFileName));
    return;
  }
  if (!filMakeDirectoryTree(CString(strFileName).GetFileDirectory())) {
    ec.SetFileError("Could not create file path!", strFileName);
    return;
  }
  const CString strSystem = dnxResolve(filGetSystemPath(strFileName));
  // The player's own data: readable by the player only.
  filWriteFileReplacing_t(ec, strSystem, pvData, slSize, 0600);
  // This runs after a failed write as well; the exception stays in the context for the caller.
  dnxForgetFolder(strSystem.GetFileDirectory());
}

// The stream's whole content followed by zeros up to slSize bytes.
static void ReadPadded_t(CExceptionContext &ec, CStream &strm, SLONG slSize, std::vector<UBYTE> &aubBytes) {
  const SLONG slContent = strm.GetSize();
  // The buffer takes the larger size: 300 bytes of content with slSize 1024 give 1024 bytes, the
  // last 724 zero, and slSize 0 gives just the 300.
  aubBytes.assign((size_t)(slContent > slSize ? slContent : slSize), 0);
  const SLONG slPos = strm.GetPos();
  strm.SetPos_t(ec, 0);
  if (!ec.HasException() && slContent > 0) strm.Read_t(ec, aubBytes.data(), slContent);
  if (!ec.HasException()) strm.SetPos_t(ec, slPos);
}

void savWriteStreamReplacing_t(CExceptionContext &ec, const char *strFileName, CStream &strm) {
  std::vector<UBYTE> aubBytes;
  ReadPadded_t(ec, strm, 0, aubBytes);
  if (!ec.HasException()) savWriteFileReplacing_t(ec, strFileName, aubBytes.data(), (SLONG)aubBytes.size());
}

// ssWritten is changed only when the whole write succeeded; after a refusal or an error it keeps
// the caller's values.
void savWritePaddedFile_t(CExceptionContext &ec, const char *strFileName, CStream &strm, SLONG slFileSize,
                          BOOL bAllowLonger, SStreamSizes &ssWritten) {
  const SLONG slContent = strm.GetSize();
  if (slContent > slFileSize) {
    if (!bAllowLonger) {
      ec.SetFileError(CString::PrintF("Content of %1 bytes exceeds the file size of %2 bytes", slContent, slFileSize),
                      strNonNull(strFileName));
      return;
    }
    // With 3 MB of content and a file size of 2 MB this reports an excess of 1 MB over a maximum
    // of 2 MB.
    conError("File stream '%1' exceeded max file size for %2 MB, while max size is set to %3 MB!\n",
             CString(strNonNull(strFileName)), (FLOAT)((DOUBLE)(slContent - slFileSize) / 1048576.0),
             (FLOAT)((DOUBLE)slFileSize / 1048576.0));
  }
  std::vector<UBYTE> aubBytes;
  ReadPadded_t(ec, strm, slFileSize, aubBytes);
  if (!ec.HasException()) savWriteFileReplacing_t(ec, strFileName, aubBytes.data(), (SLONG)aubBytes.size());
  if (ec.HasException()) return;
  ssWritten.ss_slWritten = ssWritten.ss_slWrittenAgain = slContent;
  // The padded size: 300 bytes of content in a 1024-byte file give 300 written and 1024 backing.
  ssWritten.ss_slBacking = (SLONG)aubBytes.size();
}
