#pragma once
// Declared globals: the run-time records that global-symbol declarations
// make (console variables, services, reflected functions), kept for the
// whole run in declaration order and in a meta index by name.
//
// Main thread only: declared and looked up without a lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Declare/DeclareData.h"
#include "Engine/Reflection/Types/DataTypeLink.h"

class CModule;
class CDataType_Hint;

// Flags of a global record.
#define MDGF_CONSTANT     0x1UL      // scripts and the console may not write it
#define MDGF_CONSOLEVAR   0x2UL      // assignable by name
#define MDGF_SAVED        0x4UL      // written to the ini file
#define MDGF_CONSOLEMARK  0x10000UL  // set with MDGF_CONSOLEVAR

class CDeclaredGlobal {
public:
  IDENT dg_idName;
  IDENT dg_idAlias;              // the empty identifier when none
  void *dg_pvAddress = nullptr;  // the variable, or the function's thunk
  FObjectCall dg_pfObjectCall = nullptr;  // a method without parameters, called straight
  SDataTypeLink dg_dtlType;
  CModule *dg_pmodModule = nullptr;
  ULONG dg_ulFlags = 0;
  void *dg_pvDefault = nullptr;  // copy of the default value; null when none
  INDEX dg_ctHints = 0;
  CDataType_Hint *dg_ahntHints = nullptr;  // owned

  CDeclaredGlobal() = default;
  CDeclaredGlobal(const CDeclaredGlobal &) = delete;
  CDeclaredGlobal &operator=(const CDeclaredGlobal &) = delete;
  ~CDeclaredGlobal();

  // The thunk of a function global (the address as a thunk).
  FFunctionThunk GetThunk(void) const;
  const CDataType_Hint *FindHint(const char *strName) const;
};

// Makes the global record of a declaration (in the current module) and
// registers it. A link by index takes the type the running block stored.
CDeclaredGlobal *mdDeclareGlobal(const SDeclGlobal &dg);
// Appends the record to the declared globals and indexes it by name.
void mdRegisterGlobal(CDeclaredGlobal *pdg);
// All declared globals in declaration order.
CStaticStackArray<CDeclaredGlobal *> &GetDeclaredGlobals(void);
// The global of that name (the newest when a name repeats); null for a null
// or empty name or when none is declared.
CDeclaredGlobal *mdFindGlobal(const char *strName);
