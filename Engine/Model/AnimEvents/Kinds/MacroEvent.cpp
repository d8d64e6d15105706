/*
 * Posts a named script event from the handler's entity at the moment the animation passes it.
 * Start is a chain of conditions, and the event is sent only when all of them hold; the reflected
 * name is the description text.
 */
#include "Engine/Model/AnimEvents/Kinds/MacroEvent.h"
#include "Engine/Model/AnimEvents/Kinds/KindSupport.h"
#include "ScriptLua/Interface/ScriptInterface.h"

CDataType *CJorrMacroEvent::mdGetDataType(void) const { return mdTypeOf<CJorrMacroEvent>(); }

CString CJorrMacroEvent::GetDescription(void) {
  return CString::PrintF("Throw macro event: \"%1\"", sme_idEvent.GetName());
}

BOOL CJorrMacroEvent::Start(CAnimEventHandler *paeh, CAnimQueue *, ULONG, ULONG) {
  CJorrAnimEventHandler *pjaeh = aeJorrHandler(paeh);
  // Get() resolves the handle, so an entity that is gone stops the event here, before its raw
  // value is used.
  if (pjaeh == nullptr || pjaeh->saeh_henEntity.Get() == nullptr || sme_idEvent.IsEmpty()) return FALSE;
  // Scripts hear events only where a script interface runs.
  if (conGetCurrentConsole() == nullptr) return FALSE;
  // Copied to a local because both script calls take the handle value by address.
  const ULONG ulHandle = pjaeh->saeh_henEntity.GetValue();
  if (scrHasEventHandler(&ulHandle, sme_idEvent)) scrSendEntityEvent(&ulHandle, sme_idEvent);
  return FALSE;
}

namespace {
constexpr SDeclMember _admJorrMacroEvent[] = {
  MD_MEMBER(CJorrMacroEvent, sme_idEvent, "IDENT").Display("Event"),
};
constexpr SDeclRecord _adrMacroEvent[] = {
  mdStruct<CJorrMacroEvent>("CJorrMacroEvent").Base("CAnimEvent").Display("Throw macro event").Format(1)
    .Members(_admJorrMacroEvent).Operations(mdListOf(mdl_adoAnimEventNamed<CJorrMacroEvent>)),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents/Kinds/Macro", _adrMacroEvent);
