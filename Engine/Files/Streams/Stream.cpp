/*
 * Forwards stream operations to the one owned implementation and swaps that implementation when a
 * stream is opened, closed or turned into a memory stream. Position and size stay in the
 * implementation, so the front keeps no copy that could go stale. Reads made here add to the
 * calling thread's byte count before they run, so a failed read counts too.
 */
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Streams/DummyStream.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Streams/StreamOpen.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>

ULONG strm_ulBytesRead = 0;
constinit thread_local ULONG strm_ulBytesReadHere = 0;

CStream::CStream() : strm_pimp(new CDummyStreamImp()) {}

// Folds the count of the deleting thread, which need not be the thread that read from this stream.
CStream::~CStream() {
  strmFoldBytesRead();
  memDeleteObject(strm_pimp);
}

// Takes ownership of the argument, which must not be the current implementation, since that is
// deleted first.
void CStream::SetImp(CStreamImp *pimp) {
  strmFoldBytesRead();
  memDeleteObject(strm_pimp);
  strm_pimp = nullptr;
  strm_pimp = pimp != nullptr ? pimp : new CDummyStreamImp();
}

// The caller becomes the owner and must delete the result or hand it to a stream. The read
// position goes with it.
CStreamImp *CStream::DetachImp(void) {
  CStreamImp *pimp = strm_pimp;
  strm_pimp = new CDummyStreamImp();
  return pimp;
}

void CStream::Close(void) {
  SetImp(new CDummyStreamImp());
}

void CStream::CreateMemoryStream(void) {
  SetImp(new CMemStreamImp());
}

void CStream::CreateMemoryStream_t(CExceptionContext &ec, const void *pvData, SLONG slSize) {
  CreateMemoryStream();
  if (slSize > 0) Write_t(ec, pvData, slSize);
  // Writing leaves the position at the end, so it is moved back for the reader. A size of 0 or
  // less just leaves an empty stream.
  if (!ec.HasException()) SetPos_t(ec, 0);
}

void CStream::Open_t(CExceptionContext &ec, const char *strFileName, const char *strMode) {
  // The old stream goes before the mode is checked, so even an invalid mode leaves a dummy.
  SetImp(nullptr);

  // A suffix lowers the level for reading and raises it for writing: "r" passes 3, "rL" 2 and "rU"
  // 0, while "w" passes 0, "wL" 2 and "wO" 3.
  static const struct { const char *strMode; const char *strAccess; INDEX iCredentials; } aModes[] = {
    {"r", "r", STRM_CREDENTIALS_OFFICIAL}, {"rL", "r", STRM_CREDENTIALS_LOCAL},
    {"rU", "r", STRM_CREDENTIALS_NONE},    {"w", "w", STRM_CREDENTIALS_NONE},
    {"wL", "w", STRM_CREDENTIALS_LOCAL},   {"wO", "w", STRM_CREDENTIALS_OFFICIAL},
  };
  INDEX iMode = -1;
  for (INDEX i = 0; i < ARRAYCOUNT(aModes); i++) {
    if (strMode != nullptr && strCompareNoCase(strMode, aModes[i].strMode) == 0) {
      iMode = i;
      break;
    }
  }
  if (iMode < 0) {
    ec.SetFileError("Invalid mode selection! r|w[L|U] are only supported modes.", strFileName);
    return;
  }

  CExceptionContext ecLocal(&ec);
  CStreamImp *pimp = strmCreateStackImp_t(ecLocal, strFileName, aModes[iMode].strAccess, aModes[iMode].iCredentials);
  // Whatever was built before the failure is deleted here, as it was never installed.
  if (ecLocal.HasException()) {
    memDeleteObject(pimp);
    ec.TakeException(ecLocal);
    return;
  }
  SetImp(pimp);
}

void CStream::LoadFileToMemory_t(CExceptionContext &ec, const char *strFileName) {
  // Done before the file is opened, so a failed open leaves an empty memory stream, not a dummy.
  CreateMemoryStream();

  CStream strmFile;
  strmFile.Open_t(ec, strFileName, "r");
  if (ec.HasException()) return;

  SLONG slSize = strmFile.GetSize();
  // An empty file is no error: the memory stream simply stays empty.
  if (slSize <= 0) return;
  UBYTE *pubBlock = (UBYTE *)memAllocateRaw((size_t)slSize);
  strmCountBytesRead((ULONG)slSize);
  strmFile.strm_pimp->Read_t(ec, pubBlock, slSize);
  if (!ec.HasException()) {
    strm_pimp->Write_t(ec, pubBlock, slSize);
  }
  if (!ec.HasException()) {
    strm_pimp->SetPos_t(ec, 0);
  }
  // Reached after a failed read or write as well, so the buffer is released on each path.
  memFree(pubBlock);
}

void CStream::ReadPastSpan_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  // A read of nothing ends here, so it cannot fail even on a dummy.
  if (slCount == 0) return;
  // A negative count is refused by the implementation and counts nothing.
  if (slCount > 0) strmCountBytesRead((ULONG)slCount);
  strm_pimp->Read_t(ec, pvBuffer, slCount);
}

// Adds nothing to the byte count, since the same bytes are counted when they are read.
void CStream::Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
  strm_pimp->Peek_t(ec, pvBuffer, slCount);
}

void CStream::SetPos_t(CExceptionContext &ec, SLONG slOffset) {
  strm_pimp->SetPos_t(ec, slOffset);
}

void CStream::SeekRelative_t(CExceptionContext &ec, SLONG slOffset) {
  strm_pimp->SeekRelative_t(ec, slOffset);
}

void CStream::SeekEnd_t(CExceptionContext &ec, SLONG slOffset) {
  strm_pimp->SeekEnd_t(ec, slOffset);
}

void CStream::SetSize_t(CExceptionContext &ec, SLONG slSize) {
  strm_pimp->SetSize_t(ec, slSize);
}

// The destructor, SetImp and Close only delete the implementation, so a writer calls this before
// letting the stream go.
void CStream::Finish_t(CExceptionContext &ec) {
  strm_pimp->Finish_t(ec);
}

void CStream::Abandon_t(CExceptionContext &ec) {
  strm_pimp->Abandon_t(ec);
}

INDEX CStream::ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) {
  INDEX iResult = strm_pimp->ReadAhead_t(ec, slCount, pvBuffer);
  // A pending exception overrides the result, so 1 is returned only without an error.
  return ec.HasException() ? 0 : iResult;
}

void CStream::GetSizes(SStreamSizes &ss) const { strm_pimp->GetSizes(ss); }
INDEX CStream::GetCredentials(void) const { return strm_pimp->GetCredentials(); }
SLONG CStream::GetPos(void) const { return strm_pimp->GetPos(); }
SLONG CStream::GetSize(void) const { return strm_pimp->GetSize(); }
BOOL CStream::IsAtEOF(void) const { return strm_pimp->IsAtEOF(); }
BOOL CStream::IsValid(void) const { return strm_pimp->IsValid(); }
void CStream::GetDescription(CString &strDescription) const { strm_pimp->GetDescription(strDescription); }

CString CStream::GetDescription(void) const {
  CString strDescription;
  strm_pimp->GetDescription(strDescription);
  return strDescription;
}

CString CStream::ReadID_t(CExceptionContext &ec) {
  char achFound[5] = {0};
  strmCountBytesRead(4);
  strm_pimp->Read_t(ec, achFound, 4);
  if (ec.HasException()) return CString("    ");
  CString strID;
  strID.Assign(achFound, 4);
  return strID;
}

void CStream::ExpectID_t(CExceptionContext &ec, const char *strID) {
  // An ID shorter than four characters is compared as if padded with zeros.
  char achExpected[5] = {0};
  // For "AB" the bytes compared are 'A', 'B', 0, 0.
  for (INDEX i = 0; i < 4 && strID[i] != 0; i++) achExpected[i] = strID[i];
  char achFound[5] = {' ', ' ', ' ', ' ', 0};
  strmCountBytesRead(4);
  strm_pimp->Read_t(ec, achFound, 4);
  if (ec.HasException()) return;
  // The four bytes are already consumed on a mismatch; a caller that wants to try another ID must
  // seek back.
  if (memcmp(achFound, achExpected, 4) != 0) {
    ec.SetErrorF("Chunk ID validation failed.\nExpected ID %1 but found %2\n", (const char *)achExpected,
                 (const char *)achFound);
  }
}
