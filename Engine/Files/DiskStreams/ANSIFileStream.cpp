/*
 * Implements the file stream on a C runtime FILE, which does the buffering and keeps the position.
 * Open_t must succeed first: the reading, writing and seeking methods go through CheckOpen, which
 * sets an error while there is no handle. The length is measured when a file is opened for reading
 * and kept in afs_sqSize; writing puts it back to -1, and GetSize then measures the file itself.
 */
#include "Engine/Files/DiskStreams/DiskFileStream.h"
#include "Engine/Files/FileSystems/DiskNameIndex.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstdio>

CANSIFileStreamImp::~CANSIFileStreamImp() {
  if (afs_pfile != nullptr) fclose(afs_pfile);
}

BOOL CANSIFileStreamImp::CheckOpen(CExceptionContext &ec) {
  if (afs_pfile != nullptr) return TRUE;
  ec.SetFileError("File not opened", afs_strName);
  return FALSE;
}

void CANSIFileStreamImp::Open_t(CExceptionContext &ec, const char *strPath, const char *strMode) {
  // A second open would overwrite the handle that the destructor has to close, so one object
  // serves one file.
  if (afs_pfile != nullptr) {
    ec.SetFileError("File is already opened", afs_strName);
    return;
  }
  const CString strMode2 = strToLower(strNonNull(strMode));
  // Lower-casing lets "R" through, but "rb" and "r+" are refused: the "b" is added below.
  if (strMode2 != "r" && strMode2 != "w" && strMode2 != "a") {
    ec.SetFileError("Cannot open file!", strNonNull(strPath));
    return;
  }
  afs_pfile = fopen(dnxResolve(filGetSystemPath(strPath)), strMode2 + "b");
  if (afs_pfile == nullptr) {
    ec.SetFileError("Cannot open file!", strNonNull(strPath));
    return;
  }
  afs_strName = strPath;
  afs_sqSize = -1;
  // For "w" and "a" the size stays -1, because writes change it.
  if (strMode2 == "r") {
    fseeko(afs_pfile, 0, SEEK_END);
    afs_sqSize = ftello(afs_pfile);
    fseeko(afs_pfile, 0, SEEK_SET);
  }
}

void CANSIFileStreamImp::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  if (!CheckOpen(ec)) return;
  // One item of slCount bytes is asked for, so a short read counts as no item and fails as a
  // whole.
  if (slCount < 0 || fread(pvBuffer, (size_t)slCount, 1, afs_pfile) != 1) {
    ec.SetFileError("Failed peeking data", afs_strName);
    return;
  }
  fseeko(afs_pfile, -(off_t)slCount, SEEK_CUR);
}

void CANSIFileStreamImp::Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  if (!CheckOpen(ec)) return;
  // A count of 0 must not reach fread, which would return 0 items and look like a failure.
  if (slCount < 0 || (slCount > 0 && fread(pvBuffer, (size_t)slCount, 1, afs_pfile) != 1)) {
    ec.SetFileError("Failed reading data", afs_strName);
  }
}

void CANSIFileStreamImp::Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
  if (!CheckOpen(ec) || slCount == 0) return;
  if (slCount < 0 || fwrite(pvBuffer, (size_t)slCount, 1, afs_pfile) != 1) {
    ec.SetFileError("Failed writting data", afs_strName);
    return;
  }
  afs_sqSize = -1;
}

void CANSIFileStreamImp::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  if (!CheckOpen(ec)) return;
  if (slOffset < 0) {
    ec.SetFileError("Positive offset is required", afs_strName);
    return;
  }
  fseeko(afs_pfile, slOffset, SEEK_SET);
}

void CANSIFileStreamImp::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  if (!CheckOpen(ec)) return;
  if (slOffset > 0) {
    ec.SetFileError("Negative offset is required", afs_strName);
    return;
  }
  fseeko(afs_pfile, slOffset, SEEK_END);
}

void CANSIFileStreamImp::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  if (!CheckOpen(ec)) return;
  fseeko(afs_pfile, slOffset, SEEK_CUR);
}

void CANSIFileStreamImp::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  if (!CheckOpen(ec)) return;
  if (slSize <= 0) {
    ec.SetFileError("Tried to set invalid size.", afs_strName);
    return;
  }
  // The seek and the one-byte write below move the position, so it is noted here and put back at
  // the end.
  const off_t iPos = ftello(afs_pfile);
  const UBYTE ubZero = 0;
  fseeko(afs_pfile, slSize - 1, SEEK_SET);
  if (fwrite(&ubZero, 1, 1, afs_pfile) != 1) ec.SetFileError("Failed writting data", afs_strName);
  fseeko(afs_pfile, iPos, SEEK_SET);
  afs_sqSize = -1;
}

// Leaves the buffer untouched and returns 0, the answer CDiskFileStreamImp also gives when it has
// not delivered the bytes.
INDEX CANSIFileStreamImp::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  (void)ec; (void)slCount; (void)pvBuffer;
  return 0;
}

SLONG CANSIFileStreamImp::GetSize(void) {
  if (CODEGUARD_CHECK(afs_pfile == nullptr)) return 0;
  if (afs_sqSize >= 0) return (SLONG)afs_sqSize;
  // Measuring goes to the end and back, so the caller's position survives. The result is not
  // stored, so a stream that writes measures at each call.
  const off_t iPos = ftello(afs_pfile);
  if (fseeko(afs_pfile, 0, SEEK_END) != 0) {
    conError("%1\n", "Cannot measure the file's size.");
    return 0;
  }
  const off_t iSize = ftello(afs_pfile);
  fseeko(afs_pfile, iPos, SEEK_SET);
  return (SLONG)iSize;
}

SLONG CANSIFileStreamImp::GetPos(void) {
  return afs_pfile == nullptr ? 0 : (SLONG)ftello(afs_pfile);
}
