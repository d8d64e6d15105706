#pragma once
// The files of saved games and of the player profile: identifiers and their
// sequence numbers, the name and information texts, and the replacing write
// that every game-data file goes through.
//
// A saved game's identifier is "<10-digit sequence number>_<kind>"; its first
// 11 characters are the sequence prefix and the rest is the display
// identifier. Its files are the identifier plus ".sav", "_Name.nfo",
// "_Info.nfo" and "_Thumb.tga" in "save:/SavedGames/".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CStream;
struct SStreamSizes;

#define SAV_SAVED_GAMES_FOLDER "save:/SavedGames/"
#define SAV_PROFILE_FILE "save:/PlayerProfile.dat"
#define SAV_QUICKSAVE_KIND "QuickSave"
#define SAV_SEQUENCE_PREFIX_LENGTH 11
#define SAV_SUFFIX_STATE ".sav"
#define SAV_SUFFIX_NAME "_Name.nfo"
#define SAV_SUFFIX_INFO "_Info.nfo"
#define SAV_SUFFIX_THUMBNAIL "_Thumb.tga"
// Name and information files are small texts; a larger one is refused.
#define SAV_MAX_TEXT_FILE_SIZE (1024 * 1024)

// "%1_%2" with the number written as at least 10 zero-padded digits.
CString savFormatIdentifier(INDEX iNumber, const char *strKind);
// The sequence prefix (first 11 characters) of an identifier longer than 11
// characters; otherwise (or for null) the empty string and the code guard.
CString savGameNamePrefix(const char *strIdentifier);
// The display identifier: what follows the sequence prefix; the empty string
// and the code guard for an identifier of 11 characters or fewer.
CString savGetDisplayIdentifier(const char *strIdentifier);
// The sequence number after the newest identifier: its leading decimal number
// plus one, clamped to 0..2147483647; 0 when it does not begin with a digit.
INDEX savNextSequenceNumber(const char *strNewestIdentifier);
// Whether the display identifier contains "QuickSave" (case ignored).
BOOL savIsQuickSaveIdentifier(const char *strIdentifier);
// SAV_SAVED_GAMES_FOLDER + identifier + suffix.
CString savGetSavedGamePath(const char *strIdentifier, const char *strSuffix);

// A name or information file: EF BB BF, then the text's bytes, written with
// savWriteFileReplacing_t.
void savWriteTextFile_t(CExceptionContext &ec, const char *strFileName, const char *strText);
// The whole text of such a file (read in mode "rU") without leading and
// trailing blanks and line feeds. A missing file reads as the empty string;
// any other failure logs "%1\n" at the error level and gives the empty string.
CString savReadTextFile(const char *strFileName);

// Replaces a game-data file with the bytes. A file on disk is written beside
// the old one, flushed, renamed over it and its folder flushed, so that on
// any failure the old file stays whole and no temporary file is left; a file
// of another file system (the memory store's) is written through it. Missing
// folders are made.
void savWriteFileReplacing_t(CExceptionContext &ec, const char *strFileName, const void *pvData, SLONG slSize);
// Replaces the file with the whole content of the stream (its position is
// kept).
void savWriteStreamReplacing_t(CExceptionContext &ec, const char *strFileName, CStream &strm);
// The same padded with zeros to slFileSize bytes. Longer content is refused,
// or with bAllowLonger logged as "File stream '%1' exceeded max file size
// for %2 MB, while max size is set to %3 MB!\n" and written whole. The
// sizes give the bytes of content and of the file.
void savWritePaddedFile_t(CExceptionContext &ec, const char *strFileName, CStream &strm, SLONG slFileSize,
                          BOOL bAllowLonger, SStreamSizes &ssWritten);
