#pragma once
// Where streams meet the file systems: building the stream stack of a file
// and opening a file as the lowest layer of a stack.

#include "Engine/Files/Stream.h"

// Builds the stream stack of a file for CStream::Open_t. Access is "r" or
// "w"; the level is what the data must satisfy when reading and the key that
// signs when writing. Returns a new implementation, or null with the
// exception in the context.
CStreamImp *strmCreateStackImp_t(CExceptionContext &ec, const char *strFileName, const char *strAccess,
                                 INDEX iCredentials);

// Opens a file through the file systems as the lowest layer of a stack; mode
// "r", "w" or "a" (case ignored). A ".module" path is not opened: the stream
// gets a dummy named by the path. On success the stream's old implementation
// is replaced; on failure it is kept.
void strmOpenFile_t(CExceptionContext &ec, CStream &strm, const char *strFileName, const char *strMode);

// The file systems' open of a checked path and mode: a new implementation,
// or null with the exception in the context. Installed when the file systems
// are mounted (and by tests, over memory); without one every open fails with
// "Cannot open file: no file system is mounted.".
typedef CStreamImp *(*FFileSystemOpen)(CExceptionContext &ec, const char *strPath, const char *strMode);
void strmSetFileSystemOpen(FFileSystemOpen pfOpen);
FFileSystemOpen strmGetFileSystemOpen(void);
