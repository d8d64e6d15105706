#pragma once
// A ".module" file exists only as a name: modules are linked into the
// program. Every data operation is refused; the name is fully trusted.

#include "Engine/Files/Stream.h"

class CModuleFileStreamImp : public CStreamImp {
public:
  CString mfs_strName;

  explicit CModuleFileStreamImp(const char *strName);

  void Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;
  void Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) override;
  void SetPos_t(CExceptionContext &ec, SLONG slOffset) override;
  void SeekEnd_t(CExceptionContext &ec, SLONG slOffset) override;
  void SeekRelative_t(CExceptionContext &ec, SLONG slOffset) override;
  void SetSize_t(CExceptionContext &ec, SLONG slSize) override;
  INDEX ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) override;
  SLONG GetSize(void) override { return 0; }
  SLONG GetPos(void) override { return 0; }
  BOOL IsAtEOF(void) override { return TRUE; }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override { return STRM_CREDENTIALS_OFFICIAL; }
  void GetDescription(CString &strDescription) override { strDescription = mfs_strName; }
};
