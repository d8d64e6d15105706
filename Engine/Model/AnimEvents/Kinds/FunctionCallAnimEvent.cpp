/*
 * Turns a passed event into one call through the game handler and leaves nothing running. Start
 * passes the event itself, from which CallEventFunction takes the function's name and which it
 * also pushes as the argument.
 */
#include "Engine/Model/AnimEvents/Kinds/FunctionCallAnimEvent.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"

CDataType *CJorrFunctionCallAnimEvent::mdGetDataType(void) const { return mdTypeOf<CJorrFunctionCallAnimEvent>(); }

BOOL CJorrFunctionCallAnimEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  // Under a handler of another class the cast gives null and the event passes without a call.
  if (CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh)) pjaeh->CallEventFunction(this);
  return FALSE;
}

// Only a label: the name that is called is built separately, from the ident and the "OnAnimEvent"
// prefix.
CString CJorrFunctionCallAnimEvent::mdGetName(void) {
  return CString(sfcae_idFunction.GetName()) + " (Generic function)";
}

namespace {
constexpr SDeclMember _admJorrFunctionCallAnimEvent[] = {
  MD_MEMBER(CJorrFunctionCallAnimEvent, sfcae_idFunction, "IDENT").Display("Function"),
};
constexpr SDeclRecord _adrFunctionCallAnimEvent[] = {
  mdStruct<CJorrFunctionCallAnimEvent>("CJorrFunctionCallAnimEvent").Base("CAnimEvent")
    .Display("Generic function call event").Format(2).Members(_admJorrFunctionCallAnimEvent)
    .Operations(mdListOf(mdl_adoAnimEventNamed<CJorrFunctionCallAnimEvent>)),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Kinds/FunctionCall", _adrFunctionCallAnimEvent);
