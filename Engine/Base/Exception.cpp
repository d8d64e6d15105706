/*
 * Holds error objects and the contexts that own them: setting an error in a context deletes the
 * one it held, and destroying the context deletes the last.
 */
#include "Engine/Base/Exception.h"

CExceptionContext exc_ecRoot(nullptr);

CSimpleException::CSimpleException(const char *strMessage) : se_pstrMessage(new CString(strMessage)) {}
CSimpleException::~CSimpleException() { delete se_pstrMessage; }
const char *CSimpleException::GetText(void) const { return se_pstrMessage->ConstData(); }

CFileException::CFileException(const char *strText, const char *strFileName)
  : fe_pStrings(new SStrings{CString(strText) + " (" + strFileName + ")", CString(strFileName)}) {}
// Copies the strings themselves, since each object deletes its own in the destructor.
CFileException::CFileException(const CFileException &other) : fe_pStrings(new SStrings(*other.fe_pStrings)) {}
CFileException::~CFileException() { delete fe_pStrings; }
const char *CFileException::GetText(void) const { return fe_pStrings->fe_strMessage.ConstData(); }
const char *CFileException::GetFileName(void) const { return fe_pStrings->fe_strFileName.ConstData(); }

// Without an enclosing context the root is used; the root itself gets null, or it would enclose
// itself.
CExceptionContext::CExceptionContext(CExceptionContext *pecEnclosing)
  : ec_pecEnclosing(pecEnclosing ? pecEnclosing : (this == &exc_ecRoot ? nullptr : &exc_ecRoot)) {}
CExceptionContext::~CExceptionContext() { ClearException(); }

void CExceptionContext::SetException(CException *pex) {
  ClearException();
  ec_pException = pex;
}
void CExceptionContext::ClearException(void) {
  delete ec_pException;
  ec_pException = nullptr;
}
void CExceptionContext::SetErrorV(const char *strTemplate, const SFormatArgs &args) {
  // The text is formatted before SetException deletes the old exception, so the arguments may
  // still refer to its message.
  SetException(new CSimpleException(CString::VPrintF(strTemplate, args)));
}
void CExceptionContext::SetFileError(const char *strText, const char *strFileName) {
  SetException(new CFileException(strText, strFileName));
}
