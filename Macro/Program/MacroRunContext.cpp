#include "Macro/Program/MacroRunContext.h"
#include "Macro/Program/MacroStatement.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Main thread only, like everything the macros do.
Ptr<CMacroRunContext> &CurrentRunContext(void) {
  static Ptr<CMacroRunContext> pmrcCurrent;
  return pmrcCurrent;
}

}  // namespace

CMacroRunContext::CMacroRunContext() { mrc_apmsStatements.SetAllocationStep(16); }

CDataType *CMacroRunContext::mdGetDataType(void) const { return mdTypeOf<CMacroRunContext>(); }

void CMacroRunContext::OnLastReferenceReleased(void) { smoDeleteObject(this); }

CMacroRunContext *macGetCurrentRunContext(void) { return CurrentRunContext().Get(); }

void macRunStatementsUnderContext(CMacroRunContext *pmrc) {
  CurrentRunContext() = pmrc;
  if (pmrc != nullptr) {
    // The list is read afresh each time: a statement may not shorten it
    // under the loop's feet.
    for (INDEX i = 0; i < pmrc->mrc_apmsStatements.Count(); i++) {
      CMacroStatement *pms = pmrc->mrc_apmsStatements[i];
      if (pms != nullptr) pms->Execute(TRUE);
    }
  }
  CurrentRunContext() = nullptr;
}

namespace {
constexpr SDeclRecord _adrMacroRunContext[] = {
  mdStruct<CMacroRunContext>("CMacroRunContext").Base("CSmartObject"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Macro/Program/RunContext", _adrMacroRunContext);
