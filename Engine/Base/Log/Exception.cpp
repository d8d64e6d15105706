#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"

// Constant-initialised, so contexts made by static constructors can name it.
constinit CExceptionContext exc_ecRoot(nullptr);

void *CException::operator new(size_t size, CDataType *pdt) {
  return memAllocate(size, pdt);
}
void CException::operator delete(void *pv, CDataType *pdt) noexcept {
  memFreeCounted(pv, pdt);
}
void CException::operator delete(void *pv) noexcept {
  memFree(pv);
}

void excDelete(CException *pex) { obDeleteObject(pex); }

// The strings an exception points at are blocks of their own, charged to no
// type like any plain record.
template<class T, class... Args> static T *NewRecord(Args &&...args) {
  return memNewObject<T>(static_cast<Args &&>(args)...);
}
template<class T> static void DeleteRecord(T *p) { memDeleteObject(p); }

static inline const char *OrEmpty(const char *str) { return str != nullptr ? str : ""; }

CSimpleException::CSimpleException(const char *strMessage)
  : se_pstrMessage(NewRecord<CString>(OrEmpty(strMessage))) {}
CSimpleException::CSimpleException(const CSimpleException &other)
  : CException(), se_pstrMessage(NewRecord<CString>(other.GetText())) {}
CSimpleException::~CSimpleException() {
  DeleteRecord(se_pstrMessage);
  se_pstrMessage = nullptr;
}
const char *CSimpleException::GetText(void) const {
  return se_pstrMessage != nullptr ? se_pstrMessage->ConstData() : "";
}

CFileException::CFileException(const char *strText, const char *strFileName)
  : fe_pStrings(NewRecord<SStrings>()) {
  fe_pStrings->fe_strFileName = OrEmpty(strFileName);
  fe_pStrings->fe_strMessage = CString(OrEmpty(strText)) + " (" + fe_pStrings->fe_strFileName + ")";
}
CFileException::CFileException(const CFileException &other)
  : CException(), fe_pStrings(other.fe_pStrings != nullptr ? NewRecord<SStrings>(*other.fe_pStrings) : nullptr) {}
CFileException::~CFileException() {
  DeleteRecord(fe_pStrings);  // members go last first: the file name, then the message
  fe_pStrings = nullptr;
}
const char *CFileException::GetText(void) const {
  return fe_pStrings != nullptr ? fe_pStrings->fe_strMessage.ConstData() : "";
}
const char *CFileException::GetFileName(void) const {
  return fe_pStrings != nullptr ? fe_pStrings->fe_strFileName.ConstData() : "";
}

CExceptionContext::~CExceptionContext() {
  ClearException();
}

void CExceptionContext::SetException(CException *pex) {
  if (pex == nullptr || pex == ec_pException) return;
  if (ec_pException != nullptr) {
    excDelete(pex);
    return;
  }
  ec_pException = pex;
}

void CExceptionContext::TakeException(CExceptionContext &ecOther) {
  if (&ecOther == this) return;
  CException *pex = ecOther.ec_pException;
  ecOther.ec_pException = nullptr;
  SetException(pex);
}

void CExceptionContext::ClearException(void) {
  CException *pex = ec_pException;
  ec_pException = nullptr;
  excDelete(pex);
}

void CExceptionContext::SetErrorV(const char *strTemplate, const SFormatArgs &args) {
  if (ec_pException != nullptr) return;  // the first failure stands
  ec_pException = excNew<CSimpleException>(CString::VPrintF(OrEmpty(strTemplate), args).ConstData());
}

void CExceptionContext::SetFileError(const char *strText, const char *strFileName) {
  if (ec_pException != nullptr) return;
  ec_pException = excNew<CFileException>(strText, strFileName);
}
