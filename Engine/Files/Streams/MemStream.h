#pragma once
// A stream over a growable block of memory: loaded files, in-memory saved
// games and every stream made by CStream::CreateMemoryStream. Optionally
// limited to a maximum size that is preallocated once.

#include "Engine/Files/Streams/Stream.h"

// Its whole block is its span (Stream.h), which carries the position and the
// size between operations.
class CMemStreamImp : public CStreamImp {
public:
  UBYTE *ms_pubData = nullptr;  // the block, or none
  SLONG ms_slPos = 0;           // as of the last operation; Position() is current
  SLONG ms_slCapacity = 0;      // size of the block
  SLONG ms_slSize = 0;          // valid bytes as of the last operation; Size() is current
  SLONG ms_slMaxSize = 0;       // 0 when unlimited
  INDEX ms_iCredentials = STRM_CREDENTIALS_NONE;

  CMemStreamImp() = default;
  ~CMemStreamImp() override;
  CMemStreamImp(const CMemStreamImp &) = delete;
  CMemStreamImp &operator=(const CMemStreamImp &) = delete;

  // SetSize_t limits the stream to a size and preallocates it; once, on an
  // unused stream.
  STREAMIMP_DATA_OVERRIDES
  SLONG GetSize(void) override { return Size(); }
  SLONG GetPos(void) override { return Position(); }
  BOOL IsAtEOF(void) override { return Size() == Position(); }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override { return ms_iCredentials; }
  void GetDescription(CString &strDescription) override { strDescription = "<memory stream>"; }

  // No bytes, position 0; the block stays for the next writes.
  void Empty(void);

  // The position and the size, moved on by what the front read and wrote.
  SLONG Position(void) const { return si_pubSpanNext != nullptr ? (SLONG)(si_pubSpanNext - ms_pubData) : ms_slPos; }
  SLONG Size(void) const { return si_pubSpanEnd != nullptr ? (SLONG)(si_pubSpanEnd - ms_pubData) : ms_slSize; }

private:
  void Fail(CExceptionContext &ec, const char *strText);
  void MoveTo_t(CExceptionContext &ec, SQUAD sqPos);
  BOOL CheckCount(CExceptionContext &ec, SLONG slCount);
  // Copies bytes from the position, moving it past them when bAdvance.
  void CopyOut_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount, BOOL bAdvance);
};
