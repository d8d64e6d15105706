#pragma once
// The placeholder a CStream holds when it has nothing else: every data
// operation fails, it is always at its end and carries no data.

#include "Engine/Files/Streams/Stream.h"

class CDummyStreamImp : public CStreamImp {
public:
  CString ds_strDescription;

  explicit CDummyStreamImp(const char *strDescription = "<dummy>");

  STREAMIMP_DATA_OVERRIDES
  BOOL IsValid(void) override { return FALSE; }
  SLONG GetSize(void) override { return 0; }
  SLONG GetPos(void) override { return 0; }
  BOOL IsAtEOF(void) override { return TRUE; }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override { return STRM_CREDENTIALS_NONE; }
  void GetDescription(CString &strDescription) override { strDescription = ds_strDescription; }
};
