#pragma once
// A stream over a growable block of memory: loaded files, in-memory saved
// games and every stream made by CStream::CreateMemoryStream. Optionally
// limited to a maximum size that is preallocated once.

#include "Engine/Files/Stream.h"

class CMemStreamImp : public CStreamImp {
public:
  UBYTE *ms_pubData = nullptr;  // the block, or none
  SLONG ms_slPos = 0;
  SLONG ms_slCapacity = 0;      // size of the block
  SLONG ms_slSize = 0;          // valid bytes
  SLONG ms_slMaxSize = 0;       // 0 when unlimited
  INDEX ms_iCredentials = STRM_CREDENTIALS_NONE;

  CMemStreamImp() = default;
  ~CMemStreamImp() override;
  CMemStreamImp(const CMemStreamImp &) = delete;
  CMemStreamImp &operator=(const CMemStreamImp &) = delete;

  void Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;
  void Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) override;
  void SetPos_t(CExceptionContext &ec, SLONG slOffset) override;
  void SeekEnd_t(CExceptionContext &ec, SLONG slOffset) override;
  void SeekRelative_t(CExceptionContext &ec, SLONG slOffset) override;
  // Limits the stream to a size and preallocates it; once, on an unused stream.
  void SetSize_t(CExceptionContext &ec, SLONG slSize) override;
  INDEX ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) override;
  SLONG GetSize(void) override { return ms_slSize; }
  SLONG GetPos(void) override { return ms_slPos; }
  BOOL IsAtEOF(void) override { return ms_slSize == ms_slPos; }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override { return ms_iCredentials; }
  void GetDescription(CString &strDescription) override { strDescription = "<memory stream>"; }

private:
  void Fail(CExceptionContext &ec, const char *strText);
  void MoveTo_t(CExceptionContext &ec, SQUAD sqPos);
  BOOL CheckCount(CExceptionContext &ec, SLONG slCount);
};
