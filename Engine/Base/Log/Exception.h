#pragma once
// Errors of operations that can fail (names ending in _t) travel through an
// explicit context: the failing operation leaves an exception in it and
// returns; each caller tests the context after every such call and stops at
// the first failure, passing the same context up.
//
//   void LoadThing_t(CExceptionContext &ec, const char *strFile) {
//     ReadHeader_t(ec, strm);
//     if (ec.HasException()) return;
//     ...
//   }
//
// A caller that handles errors itself keeps a context of its own on the stack
// (enclosed by the root context), logs GetText() and lets the context go.
//
// Exceptions live in the engine heap charged to their own data type, so they
// show in the memory statistics; make them with excNew and let a context (or
// excDelete) destroy them.

#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <new>

class CDataType;
class CExceptionContext;

// The root of every chain of contexts.
extern CExceptionContext exc_ecRoot;

// The data type that exceptions of a class are charged to: the class's type
// slot, null (the unknown data type) while the reflection declares no type
// for the class.
template<class T> inline CDataType *excGetDataType(void) { return md_pdtTypeSlot<T>; }

class CException {
public:
  // Blocks come from the memory manager, charged to the given type; plain
  // `new` is not offered so that no exception escapes the statistics.
  static void *operator new(size_t size, CDataType *pdt);
  static void operator delete(void *pv, CDataType *pdt) noexcept;
  // Frees the block only; the caller uncounts it first (see excDelete).
  static void operator delete(void *pv) noexcept;

  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~CException() = default;
  virtual const char *GetText(void) const = 0;
};

// A message.
class CSimpleException : public CException {
public:
  CString *se_pstrMessage;  // separately allocated

  explicit CSimpleException(const char *strMessage);
  CSimpleException(const CSimpleException &other);
  CSimpleException &operator=(const CSimpleException &) = delete;
  ~CSimpleException() override;
  CDataType *mdGetDataType(void) const override { return excGetDataType<CSimpleException>(); }
  const char *GetText(void) const override;
};

// A file error: the message is the text followed by " (", the file name, ")".
class CFileException : public CException {
public:
  struct SStrings { CString fe_strMessage; CString fe_strFileName; };
  SStrings *fe_pStrings;  // separately allocated

  CFileException(const char *strText, const char *strFileName);
  CFileException(const CFileException &other);
  CFileException &operator=(const CFileException &) = delete;
  ~CFileException() override;
  CDataType *mdGetDataType(void) const override { return excGetDataType<CFileException>(); }
  const char *GetText(void) const override;
  const char *GetFileName(void) const;
};

// A new exception of class T charged to T's data type.
template<class T, class... Args> T *excNew(Args &&...args) {
  return new (excGetDataType<T>()) T(static_cast<Args &&>(args)...);
}
// Uncounts an exception from its data type and destroys it. Null is ignored.
void excDelete(CException *pex);

class CExceptionContext {
public:
  CException *ec_pException = nullptr;  // pending exception, owned
  CExceptionContext *ec_pecEnclosing;   // the caller's context; null only for the root

  // Without an enclosing context the root encloses it.
  explicit constexpr CExceptionContext(CExceptionContext *pecEnclosing = nullptr)
    : ec_pecEnclosing(pecEnclosing != nullptr ? pecEnclosing : (this == &exc_ecRoot ? nullptr : &exc_ecRoot)) {}
  // Deletes the pending exception.
  ~CExceptionContext();
  CExceptionContext(const CExceptionContext &) = delete;
  CExceptionContext &operator=(const CExceptionContext &) = delete;

  BOOL HasException(void) const { return ec_pException != nullptr; }
  // The pending message; empty when there is none.
  const char *GetText(void) const { return ec_pException != nullptr ? ec_pException->GetText() : ""; }
  // Takes ownership. The first failure is the one reported: while an
  // exception is pending, a further one is deleted unseen.
  void SetException(CException *pex);
  // Deletes the pending exception, if any.
  void ClearException(void);
  // Moves the other context's pending exception here (as SetException
  // does); the other context is left without one.
  void TakeException(CExceptionContext &ecOther);

  // A CSimpleException with the formatted message.
  template<class... Args> void SetErrorF(const char *strTemplate, const Args &...args) {
    SetErrorV(strTemplate, SFormatArgArray<Args...>(args...).Get());
  }
  void SetErrorV(const char *strTemplate, const SFormatArgs &args);
  // A CFileException: "<text> (<file name>)".
  void SetFileError(const char *strText, const char *strFileName);
};
