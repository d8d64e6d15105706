#pragma once
// Errors of operations that can fail (names ending in _t) travel through an
// explicit context: the failing operation leaves an exception in it and
// returns; each caller tests the context after every such call.

#include "Engine/Base/Types.h"
#include "Engine/Base/String.h"

class CException {
public:
  virtual ~CException() = default;
  virtual const char *GetText(void) const = 0;
};

class CSimpleException : public CException {
public:
  CString *se_pstrMessage;
  explicit CSimpleException(const char *strMessage);
  ~CSimpleException() override;
  const char *GetText(void) const override;
};

// A file error: the message is the text followed by " (", the file name, ")".
class CFileException : public CException {
public:
  struct SStrings { CString fe_strMessage; CString fe_strFileName; };
  SStrings *fe_pStrings;
  CFileException(const char *strText, const char *strFileName);
  CFileException(const CFileException &other);
  ~CFileException() override;
  const char *GetText(void) const override;
  const char *GetFileName(void) const;
};

class CExceptionContext {
public:
  CException *ec_pException = nullptr;     // pending exception, owned
  CExceptionContext *ec_pecEnclosing;      // the caller's context

  explicit CExceptionContext(CExceptionContext *pecEnclosing = nullptr);
  ~CExceptionContext();
  CExceptionContext(const CExceptionContext &) = delete;
  CExceptionContext &operator=(const CExceptionContext &) = delete;

  BOOL HasException(void) const { return ec_pException != nullptr; }
  const char *GetText(void) const { return ec_pException ? ec_pException->GetText() : ""; }
  // Makes the pending exception; the context must hold none yet.
  void SetException(CException *pex);
  // Deletes the pending exception, if any.
  void ClearException(void);

  template<class... Args> void SetErrorF(const char *strTemplate, const Args &...args) {
    SetErrorV(strTemplate, SFormatArgArray<Args...>(args...).Get());
  }
  void SetErrorV(const char *strTemplate, const SFormatArgs &args);
  void SetFileError(const char *strText, const char *strFileName);
};

// The root of every chain of contexts.
extern CExceptionContext exc_ecRoot;
