#pragma once
// What the binding's own files share: the userdata layouts and the lookups
// of member functions, events, data members and globals.

#include "Engine/Base/Types.h"
#include "lua.h"

class CDataType;
class CDeclaredGlobal;
class CDataType_StructMember;

// An object table's userdata.
struct SLuaObjectUserdata {
  ULONG ou_ulHandle;
  CDataType *ou_pdtType;  // the object's most derived class
};
// A member function bound to an object.
struct SLuaMemberFunction {
  ULONG mf_ulHandle;
  CDataType *mf_pdtType;
  CDeclaredGlobal *mf_pdgFunction;
  ULONG mf_ulGeneration;  // of the declarations it was looked up under
};
// A global function, or a global variable of a structure type.
struct SLuaGlobalRecord {
  CDeclaredGlobal *gr_pdgGlobal;
};

struct SMemberFunction {
  CDeclaredGlobal *mf_pdgGlobal = nullptr;
  CDataType *mf_pdtFunction = nullptr;
};

// A member function of the class or its bases ("mac" prefixes warned about).
BOOL scrFindMemberFunction(CDataType *pdtClass, const char *strName, SMemberFunction &mf);
// Whether the state's environment may call it: raises when it is world or
// console data the environment may not call; FALSE when it is neither.
BOOL scrTestCallPermission(lua_State *L, const SMemberFunction &mf);
// Whether the class or a base declares the event (hint "Event").
BOOL scrHasEvent(CDataType *pdtClass, const char *strEvent);
// A data member of the class or its bases.
CDataType_StructMember *scrFindDataMember(CDataType *pdtClass, const char *strName);

// The global access metamethods.
int scrGlobalIndex(lua_State *L);
int scrGlobalNewIndex(lua_State *L);
int scrGlobalIndexChecked(lua_State *L);
int scrGlobalNewIndexChecked(lua_State *L);
int scrStructMemberIndex(lua_State *L);
int scrStructMemberNewIndex(lua_State *L);
