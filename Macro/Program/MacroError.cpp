/*
 * Keeps parse errors in one growing list and wraps a single error as an exception. The index
 * returned by macAppendError is what links an exception or error segment to its record, and
 * macGetError turns it back into that record. Records are only appended or cleared together, so an
 * index stays right until macClearErrors runs.
 */
#include "Macro/Program/MacroError.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Macro/Program/MacroArrays.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

namespace {

// One list for the whole process; records stay until the process ends (or
// a test clears them), since error segments refer to them by index.
CStaticStackArray<CMacroError> &Errors(void) {
  // Allocated on first use and never deleted, so the list is still there while static objects are
  // destroyed at exit.
  static CStaticStackArray<CMacroError> *pa = [] {
    CStaticStackArray<CMacroError> *p = new CStaticStackArray<CMacroError>;
    p->SetAllocationStep(16);
    return p;
  }();
  return *pa;
}

}  // namespace

CMacroException::CMacroException(const char *strText, INDEX iError) : mex_prec(memNewObject<SRecord>()) {
  mex_prec->mex_strText = strText != nullptr ? strText : "";
  mex_prec->mex_iError = iError;
}

CMacroException::~CMacroException() {
  memDeleteObject(mex_prec);
  mex_prec = nullptr;
}

CDataType *CMacroException::mdGetDataType(void) const { return excGetDataType<CMacroException>(); }

const char *CMacroException::GetText(void) const { return mex_prec != nullptr ? mex_prec->mex_strText.ConstData() : ""; }

INDEX macAppendError(const char *strMessage, INDEX iLine) {
  macMakeRoomForOne(Errors());
  CMacroError &mer = Errors().Push();
  mer.mer_strErrorDescription = strMessage != nullptr ? strMessage : "";
  mer.mer_iLineNumber = iLine;
  return Errors().Count() - 1;
}

INDEX macGetErrorCount(void) { return Errors().Count(); }

const CMacroError *macGetError(INDEX iError) {
  if (iError < 0 || iError >= Errors().Count()) return nullptr;
  return &Errors()[iError];
}

CMacroException *macGetMacroException(CExceptionContext &ec) {
  return ec.HasException() ? dynamic_cast<CMacroException *>(ec.ec_pException) : nullptr;
}

// Indexes handed out earlier then give null, or a newer record once the list has refilled that
// far.
void macClearErrors(void) { Errors().Clear(); }
