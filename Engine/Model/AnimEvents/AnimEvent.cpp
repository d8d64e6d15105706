#include "Engine/Model/AnimEvents/AnimEvent.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Macro/Runtime/MacroInterpreter.h"

CDataType *CAnimEvent::mdGetDataType(void) const { return mdTypeOf<CAnimEvent>(); }

CString CAnimEvent::GetDescription(void) {
  CDataType *pdt = mdGetDataType();
  if (pdt == nullptr || !pdt->IsStruct()) return CString();
  const IDENT &idDisplay = static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName;
  return CString(idDisplay.IsEmpty() ? pdt->GetNameText() : idDisplay.GetName());
}

void CAnimEvent::Fire(CEntity *) {}

BOOL CAnimEvent::Start(CAnimEventHandler *, CAnimQueue *, ULONG, ULONG) { return FALSE; }

CDataType *CAnimEventHandler::mdGetDataType(void) const { return mdTypeOf<CAnimEventHandler>(); }

CDataType *CJorrMacroEvent::mdGetDataType(void) const { return mdTypeOf<CJorrMacroEvent>(); }

CString CJorrMacroEvent::GetDescription(void) {
  return CString::PrintF("Throw macro event: \"%1\"", jme_idEvent.GetName());
}

void CJorrMacroEvent::Fire(CEntity *penOwner) {
  if (penOwner == nullptr || jme_idEvent.IsEmpty()) return;
  macThrowEvent(penOwner, jme_idEvent);
}

namespace {

constexpr SDeclMember _admJorrMacroEvent[] = {
  MD_MEMBER(CJorrMacroEvent, jme_idEvent, "IDENT").Display("Event"),
};
constexpr SDeclTypeLink _adtlAnimEventMethods[] = {mdByIndex(0)};
constexpr SDeclRecord _adrAnimEvents[] = {
  MD_METHOD(0, CAnimEvent, GetDescription, "CString"),
  mdStruct<CAnimEventHandler>("CAnimEventHandler").Base("CObject"),
  mdStruct<CAnimEvent>("CAnimEvent").Base("CObject").Methods(_adtlAnimEventMethods),
  mdStruct<CJorrMacroEvent>("CJorrMacroEvent").Base("CAnimEvent").Display("Throw macro event").Members(_admJorrMacroEvent),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/AnimEvents", _adrAnimEvents);
