/*
 * Gives a macro variable its reflected type and, after a read, turns an object pointer from older
 * data into a handle value, unless a value exists already.
 */
#include "Macro/Runtime/MacroVariableInstance.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"

CDataType *CMacroVariableInstance::mdGetDataType(void) const { return mdTypeOf<CMacroVariableInstance>(); }

void CMacroVariableInstance::mdPostRead(void) {
  if (mvi_pobObject == nullptr) return;
  if (!mvi_vntValue.HasValue()) {
    mvi_vntValue = CVariant::FromHandle(CMetaHandle(mvi_pobObject, mvi_pobObject->mdGetDataType()));
  }
  mvi_pobObject = nullptr;
}
