#pragma once
// CMacroVariableInstance: one named macro variable of a thread or of an
// interpreter (the macro entity's global variables).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Variant/Variant.h"

class CDataType;
class CObject;

class CMacroVariableInstance {
public:
  IDENT mvi_idName;
  INDEX mvi_iID = -1;                 // serial from the interpreter's counter
  CObject *mvi_pobObject = nullptr;   // older data only; see mdPostRead
  CVariant mvi_vntValue;

  CDataType *mdGetDataType(void) const;
  // Older data kept an object pointer: with no value, the value becomes a
  // handle to that object and the pointer is cleared.
  void mdPostRead(void);
};
