#pragma once
// Plain disk access by engine path, for services that need whole files and
// folder listings before the mounted file systems take over. Every name is
// checked as a relative content path first: "..", a leading "/" or "$", ":"
// and "\" are refused, so names from data or peers cannot leave the base.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"
#include "Engine/Base/StaticStackArray.h"

class CExceptionContext;
class CStream;

// Files larger than this are refused (stream sizes are 32-bit).
#define DIR_MAX_FILE_SIZE ((SLONG)0x7FFFFFF0)

// What a listing returns.
#define DLF_FILES   ((ULONG)0x01)
#define DLF_FOLDERS ((ULONG)0x02)

// The system folder engine paths are relative to, ending in "/"; empty (the
// default) means the application directory. Tests point it at a fixture.
void dirSetBaseFolder(const char *strSystemFolder);
CString dirGetBaseFolder(void);

// True for a relative content path (the empty path names the base itself).
BOOL dirIsSafePath(const char *strPath);
// The system path of a checked engine path.
CString dirGetSystemPath(const char *strPath);

BOOL dirFolderExists(const char *strFolder);
BOOL dirFileExists(const char *strFileName);

// Clears the array and fills it with the engine paths (folder + name) of the
// folder's entries whose names match the pattern (ASCII case ignored), sorted
// by name ignoring case. A missing or refused folder gives an empty list.
void dirListFolder(const char *strFolder, const char *strPattern, ULONG ulKinds,
                   CStaticStackArray<CString> &astrPaths);

// Makes the stream a memory stream holding the whole file, at position 0.
void dirLoadFileToMemory_t(CExceptionContext &ec, const char *strFileName, CStream &strm);
// Replaces the file with the bytes, readable by all (filWriteFileReplacing_t).
void dirSaveFile_t(CExceptionContext &ec, const char *strFileName, const void *pvData, SLONG slSize);
