#pragma once
// The variables of script and macro properties: a name and a value (a plain
// value, a handle of properties or a group of such handles). Older files
// kept a properties target beside the value; reading moves it into the
// value.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Reflection/Variant/Variant.h"

class CEntityProperties;
class CDataType;

struct CEntityPropertyVariable {
  IDENT epv_idVar;
  Handle<CEntityProperties> epv_hepTarget;
  CVariant epv_vntValue;
  // The type an editor declared for the variable (a type comment); not stored.
  CDataType *epv_pdtDeclaredType = nullptr;

  // A void value with a target that resolves becomes a handle value of the
  // target and the target is cleared; anything else stays.
  void mdPostRead(void);
  // The variable's name.
  CString mdGetName(void);
};

struct CEntityVariable {
  IDENT ev_idVar;
  CVariant ev_vntValue;
};
