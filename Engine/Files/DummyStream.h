#pragma once
// The placeholder a CStream holds when it has nothing else: every data
// operation fails, it is always at its end and carries no data.

#include "Engine/Files/Stream.h"

class CDummyStreamImp : public CStreamImp {
public:
  CString ds_strDescription;

  explicit CDummyStreamImp(const char *strDescription = "<dummy>");

  void Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;
  void Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) override;
  void SetPos_t(CExceptionContext &ec, SLONG slOffset) override;
  void SeekEnd_t(CExceptionContext &ec, SLONG slOffset) override;
  void SeekRelative_t(CExceptionContext &ec, SLONG slOffset) override;
  void SetSize_t(CExceptionContext &ec, SLONG slSize) override;
  BOOL IsValid(void) override { return FALSE; }
  INDEX ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) override;
  SLONG GetSize(void) override { return 0; }
  SLONG GetPos(void) override { return 0; }
  BOOL IsAtEOF(void) override { return TRUE; }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override { return STRM_CREDENTIALS_NONE; }
  void GetDescription(CString &strDescription) override { strDescription = ds_strDescription; }
};
