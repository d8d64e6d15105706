#pragma once
// A ".module" file exists only as a name: modules are linked into the
// program. Every data operation is refused; the name is fully trusted.

#include "Engine/Files/Streams/Stream.h"

class CModuleFileStreamImp : public CStreamImp {
public:
  CString mfs_strName;

  explicit CModuleFileStreamImp(const char *strName);

  STREAMIMP_DATA_OVERRIDES
  SLONG GetSize(void) override { return 0; }
  SLONG GetPos(void) override { return 0; }
  BOOL IsAtEOF(void) override { return TRUE; }
  void GetSizes(SStreamSizes &ss) override;
  INDEX GetCredentials(void) override { return STRM_CREDENTIALS_OFFICIAL; }
  void GetDescription(CString &strDescription) override { strDescription = mfs_strName; }
};
