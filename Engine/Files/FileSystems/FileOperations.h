#pragma once
// Small operations on files and streams: copying, reading the rest, chunk
// identifiers, the load-speed report, and whole content files read and
// written by name.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Files/FileSystems/WholeReads.h"

class CExceptionContext;
class CStream;
struct SDataBuffer;

// Copies the whole source into the target in blocks of 16384 bytes and puts
// the source back where it was.
void filCopyStream_t(CExceptionContext &ec, CStream &strmTarget, CStream &strmSource);
// Reads n bytes (the rest for -1 or more than is left) into the buffer.
void filReadRest_t(CExceptionContext &ec, CStream &strm, SDataBuffer &db, INDEX ctBytes);
// A four-character chunk identifier; four blanks when the read failed.
CString ReadChunkID(CExceptionContext &ec, CStream &strm);
// Logs "Error writing in file %1.\n" with the name in quotes.
void filLogWriteError(const char *strFileName);

// The start of a timed load.
struct SLoadSpeedStart {
  Time lss_tmStart{0};
  ULONG lss_ulBytesRead = 0;
  ULONG lss_ulDiskBytesRead = 0;
};
SLoadSpeedStart filStartLoadSpeed(void);
// "%1 seconds, %2MB, %3MB/s (%4MB/s disk speed)".
CString filFormatLoadSpeed(const SLoadSpeedStart &lss);

// The size of a file on disk or in the mounted archives, -1 when neither
// knows it; the disk is asked first unless fil_bArchivesFirst is set.
extern BOOL fil_bArchivesFirst;
SLONG filGetFileSize(const char *strPath);

// Whole files named by data. The name must be a relative content path
// (filIsContentPath); others fail with "Refusing a file name outside the
// content folders". Reading accepts unsigned data, and refuses a file over
// the ceiling of its kind.
void filLoadContentToMemory_t(CExceptionContext &ec, const char *strFileName, CStream &strm, FileReadKind frk);
// Replaces the file with the bytes (written beside it, then renamed over it).
void filSaveContentFile_t(CExceptionContext &ec, const char *strFileName, const void *pvData, SLONG slSize);
