#pragma once
// Whole-file reads and safe replacing writes of small text files (settings,
// snapshots) through the C runtime, for use before and beside the file
// systems. Paths are operating-system paths.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;

// Whether a regular file exists at the path.
BOOL filTextFileExists(const char *strSystemPath);
// Reads the whole file. A missing or unreadable file, or one that holds a
// zero byte, leaves a file error in the context.
void filReadTextFile_t(CExceptionContext &ec, const char *strSystemPath, CString &strText);
// Writes the text with filWriteFileReplacing_t; missing folders of the path
// are made first.
void filWriteTextFileReplacing_t(CExceptionContext &ec, const char *strSystemPath, const char *strText,
                                 ULONG ulMode);

// Takes each chunk of a file being read; an exception it leaves stops the read.
typedef void FileChunkSink(CExceptionContext &ec, void *pvSink, const void *pvData, SLONG slSize);
// Reads the whole regular file in chunks handed to the sink, refusing one of
// more than sqMaxSize bytes. Errors name strShownName.
void filReadWholeFile_t(CExceptionContext &ec, const char *strSystemPath, const char *strShownName,
                        SQUAD sqMaxSize, FileChunkSink *pfnSink, void *pvSink);
// Writes the bytes to a temporary file of this writer alone beside the path
// ("<path>.<process>-<n>.tmp") with the mode, flushes it to disk and
// renames it over the path, then flushes the folder; on any failure the old
// file stays and the temporary file is removed.
void filWriteFileReplacing_t(CExceptionContext &ec, const char *strSystemPath, const void *pvData, SLONG slSize,
                             ULONG ulMode);

// The user's data folder: $XDG_DATA_HOME/Vimo, else $HOME/.local/share/Vimo,
// else the application's "UserData" folder; without a trailing "/".
CString filGetUserDataFolder(void);
// Replaces the folder (tests, a setting); null or empty goes back to the
// default.
void filSetUserDataFolder(const char *strSystemPath);
