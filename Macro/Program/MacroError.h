#pragma once
// Parse errors of macro programs: one process-wide list of records that the
// error segments and exceptions refer to by index, and the exception that
// carries an error out of a failed parse routine.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Log/Exception.h"

struct CMacroError {
  CString mer_strErrorDescription;
  CString mer_strSourceCode;  // left empty by the parser
  INDEX mer_iLineNumber = 0;
};

class CMacroException : public CException {
public:
  struct SRecord { CString mex_strText; INDEX mex_iError = -1; };
  SRecord *mex_prec;  // separately allocated

  // The text of the offending region and the index of its error record.
  CMacroException(const char *strText, INDEX iError);
  CMacroException(const CMacroException &) = delete;
  CMacroException &operator=(const CMacroException &) = delete;
  ~CMacroException() override;
  CDataType *mdGetDataType(void) const override;
  const char *GetText(void) const override;
  INDEX GetErrorIndex(void) const { return mex_prec != nullptr ? mex_prec->mex_iError : -1; }
};

// Appends a record; returns its index.
INDEX macAppendError(const char *strMessage, INDEX iLine);
INDEX macGetErrorCount(void);
// The record at an index; null outside the list.
const CMacroError *macGetError(INDEX iError);
// The pending exception of the context when it is a macro exception.
CMacroException *macGetMacroException(CExceptionContext &ec);
// Empties the list (the process's end, and tests).
void macClearErrors(void);
