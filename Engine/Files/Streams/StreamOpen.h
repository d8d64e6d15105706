#pragma once
// Where streams meet the file systems: building the stream stack of a file
// and opening a file as the lowest layer of a stack.

#include "Engine/Files/Streams/Stream.h"

// Builds the stream stack of a file for CStream::Open_t. Access is "r" or
// "w"; the level is what the data must satisfy when reading and the key that
// signs when writing. Returns a new implementation, or null with the
// exception in the context.
CStreamImp *strmCreateStackImp_t(CExceptionContext &ec, const char *strFileName, const char *strAccess,
                                 INDEX iCredentials);

// Opens a file through the file systems as the lowest layer of a stack; mode
// "r", "w" or "a" (case ignored). Writing needs a writable name and makes the
// folder tree; an English localized path opens the current locale's copy. A
// ".module" path is not opened: the stream gets a dummy named by the path. On
// success the stream's old implementation is replaced; on failure it is kept.
void strmOpenFile_t(CExceptionContext &ec, CStream &strm, const char *strFileName, const char *strMode);

