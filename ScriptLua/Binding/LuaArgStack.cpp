/*
 * Carries arguments and results between reflected functions and a Lua state. Each access turns an
 * argument position into a Lua index, then converts between the engine's value and a Lua number,
 * string, table or userdata. Pushes other than the math ones first secure stack room, from the
 * caller's allowance or by asking the state. Most gets raise a Lua error on a wrong kind, which
 * leaves the function at once, while resources and typed values give null or leave the target
 * alone. Enumerations, pointer containers and all-FLOAT structs go through the typed calls.
 */
#include "ScriptLua/Binding/LuaArgStack.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaMath.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Variant/Variant.h"
#include <cstring>

namespace {
void LogUnknownType(void) { conError("Unknown type couldn't be recognized\n"); }
// Containers of any element class are accessed through this one list of raw pointers; the class of
// the elements comes from ContainerElement.
typedef CStaticStackArray<void *> CPointerList;
CDataType *ContainerElement(CDataType *pdt) {
  return static_cast<CDataType_CDynamicContainer *>(pdt)->dtdc_dtlElement.GetDataType();
}
}  // namespace

CLuaArgStack::CLuaArgStack() : las_bBorrowed(FALSE), las_pState(scrNewLuaState()) {
  // Fills Lua index 1, the slot the called userdata has in a real call, so that the first push
  // lands at index 2, which is position 0.
  lua_pushinteger(las_pState, 666);
}

CLuaArgStack::~CLuaArgStack() {
  // A borrowed state belongs to the running script and must outlive this view.
  if (!las_bBorrowed) scrCloseLuaState(las_pState);
}

CDataType *CLuaArgStack::mdGetDataType(void) const { return mdTypeOf<CLuaArgStack>(); }

// With las_iFirst at 2, position 0 is index 2 and position 3 is index 5; -1 stays -1, as Lua
// itself counts negative indices from the top.
int CLuaArgStack::LuaIndex(INDEX iArgument) const { return iArgument >= 0 ? (int)iArgument + las_iFirst : (int)iArgument; }
// A position from the top is shown as it would be with the called userdata
// below the arguments, whichever way the call came.
INDEX CLuaArgStack::ShownPosition(INDEX iArgument) const {
  // With three arguments, -1 gives 3 either way: -1 + 4 + 2 - 2 with the userdata below them, -1 +
  // 3 + 2 - 1 for a closure called directly.
  return iArgument >= 0 ? iArgument : iArgument + (INDEX)lua_gettop(las_pState) + 2 - las_iFirst;
}
BOOL CLuaArgStack::Room(void) {
  // The allowance is spent first, which saves asking the state; once it is used up, each push asks
  // for one slot and is dropped if that fails.
  if (las_ctRoom > 0) {
    las_ctRoom--;
    return TRUE;
  }
  return scrMakeRoomOrLog(las_pState, 1);
}

void CLuaArgStack::PushINDEX(INDEX i) {
  if (Room()) lua_pushnumber(las_pState, (lua_Number)i);
}
void CLuaArgStack::PushSWORD(SWORD sw) { PushINDEX(sw); }
void CLuaArgStack::PushSBYTE(SBYTE sb) { PushINDEX(sb); }
void CLuaArgStack::PushFLOAT(FLOAT f) {
  if (Room()) lua_pushnumber(las_pState, (lua_Number)f);
}
void CLuaArgStack::PushCString(const CString &str) { PushString(str.ConstData()); }
void CLuaArgStack::PushString(const char *str) {
  if (!Room()) return;
  // A null text still takes a slot, as nil, so the arguments pushed after it keep their positions.
  if (str == nullptr) {
    lua_pushnil(las_pState);
  } else {
    lua_pushstring(las_pState, str);
  }
}
// Only logs: nothing is pushed, so the top of the stack stays what it was.
void CLuaArgStack::PushVariant(const CVariant &) {
  conError("Trying to push variant type to lua argument stack (that type is not supported by lua)!");
}
void CLuaArgStack::PushVector3f(const Vector3f &v) { scrPushVector3f(las_pState, v); }
void CLuaArgStack::PushQuaternion(const Quaternion &q) { scrPushQuaternion(las_pState, q); }
void CLuaArgStack::PushQuatVect(const QuatVect &qv) { scrPushQuatVect(las_pState, qv); }
void CLuaArgStack::PushHandle(const CMetaHandle &mh) {
  if (Room()) scrPushObject(las_pState, mh);
}
void CLuaArgStack::PushPointer(const CMetaPointer &mp) {
  // A null object becomes an empty handle and loses its type. Mind the argument order: CMetaHandle
  // takes the object first, CMetaPointer the type.
  PushHandle(mp.mp_pvObject != nullptr ? CMetaHandle(mp.mp_pvObject, mp.mp_pdtDataType) : CMetaHandle());
}
void CLuaArgStack::PushResource(CSmartObject *psoResource) {
  if (Room()) scrPushResource(las_pState, psoResource);
}

void CLuaArgStack::PushTyped(CDataType *pdt, const void *pvValue) {
  // Values of this kind are read as one INDEX, so pvValue must point at storage of that size.
  if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_VALUEFIELD) {
    PushINDEX(*static_cast<const INDEX *>(pvValue));
  } else if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_CDYNAMICCONTAINER) {
    // The need does not grow with the count: lua_rawseti pops each element as it is stored, and
    // only the table remains as the pushed value.
    if (!scrMakeRoomOrLog(las_pState, 3)) return;
    CDataType *pdtElement = ContainerElement(pdt);
    const CPointerList &apv = *static_cast<const CPointerList *>(pvValue);
    lua_createtable(las_pState, apv.Count(), 0);
    for (INDEX i = 0; i < apv.Count(); i++) {
      scrPushObject(las_pState, CMetaHandle(apv[i], pdtElement));
      lua_rawseti(las_pState, -2, i + 1);
    }
  } else {
    SLONG aslOffsets[SCR_MAX_FLOAT_FIELDS];
    // A null value counts as no fields, so it ends in the same log message as an unsupported type,
    // with nothing pushed.
    const INDEX ct = pvValue != nullptr ? scrGetFloatFields(pdt, aslOffsets) : 0;
    if (ct == 0) {
      LogUnknownType();
      return;
    }
    // An array of its numbers in member order.
    if (!scrMakeRoomOrLog(las_pState, 2)) return;
    lua_createtable(las_pState, ct, 0);
    for (INDEX i = 0; i < ct; i++) {
      FLOAT f;
      // Reads by the reflected byte offset: for four FLOATs at 0, 4, 8 and 12, the one at offset 8
      // becomes entry 3 of the table.
      memcpy(&f, static_cast<const UBYTE *>(pvValue) + aslOffsets[i], sizeof(f));
      lua_pushnumber(las_pState, (lua_Number)f);
      lua_rawseti(las_pState, -2, i + 1);
    }
  }
}

// A number, a text that reads as one, or a boolean (1 or 0, as GetINDEX
// reads it); numbers are tested first, being what callers pass most.
static BOOL NumberOrBooleanAt(lua_State *L, int i, lua_Number &f) {
  const int iType = lua_type(L, i);
  // lua_isnumber is asked only for strings: "12" passes as 12, while "abc" falls through to FALSE
  // and leaves f unset.
  if (iType == LUA_TNUMBER || (iType == LUA_TSTRING && lua_isnumber(L, i))) {
    f = lua_tonumber(L, i);
    return TRUE;
  }
  if (iType == LUA_TBOOLEAN) {
    f = lua_toboolean(L, i) ? 1 : 0;
    return TRUE;
  }
  return FALSE;
}

INDEX CLuaArgStack::GetINDEX(INDEX iArgument) {
  lua_Number f;
  // The cast cuts the fraction toward zero, so 3.9 gives 3 and -3.9 gives -3. No return follows
  // scrRaiseF because it does not come back.
  if (NumberOrBooleanAt(las_pState, LuaIndex(iArgument), f)) return (INDEX)f;
  scrRaiseF(las_pState, "Invalid argument (%1)! Number or boolean expected!", ShownPosition(iArgument));
}

SWORD CLuaArgStack::GetSWORD(INDEX iArgument) {
  lua_Number f;
  if (NumberOrBooleanAt(las_pState, LuaIndex(iArgument), f)) return (SWORD)(INDEX)f;
  scrRaiseF(las_pState, "Invalid argument (%1)! Number expected!", ShownPosition(iArgument));
}
SBYTE CLuaArgStack::GetSBYTE(INDEX iArgument) {
  lua_Number f;
  // Goes through INDEX before narrowing, so a value too large for the type keeps its low bits: 300
  // comes back as 44.
  if (NumberOrBooleanAt(las_pState, LuaIndex(iArgument), f)) return (SBYTE)(INDEX)f;
  scrRaiseF(las_pState, "Invalid argument (%1)! Number expected!", ShownPosition(iArgument));
}
FLOAT CLuaArgStack::GetFLOAT(INDEX iArgument) {
  lua_Number f;
  if (NumberOrBooleanAt(las_pState, LuaIndex(iArgument), f)) return (FLOAT)f;
  scrRaiseF(las_pState, "Invalid argument (%1)! Number expected!", ShownPosition(iArgument));
}

CString CLuaArgStack::GetString(INDEX iArgument) {
  const int i = LuaIndex(iArgument);
  const int iType = lua_type(las_pState, i);
  if (iType == LUA_TSTRING || iType == LUA_TNUMBER) {
    // A copy of the value, so a number at the index stays a number.
    lua_pushvalue(las_pState, i);
    // The string must be built before the pop, since Lua may free the text once its value has left
    // the stack.
    CString str(lua_tostring(las_pState, -1));
    lua_pop(las_pState, 1);
    return str;
  }
  scrRaiseF(las_pState, "Invalid argument (%1)! String expected!", ShownPosition(iArgument));
}
IDENT CLuaArgStack::GetIDENT(INDEX iArgument) {
  const CString str = GetString(iArgument);
  // Empty text gives the default identifier; a wrong kind has already raised in GetString.
  return str.IsEmpty() ? IDENT() : IDENT(str.ConstData());
}
CVariant CLuaArgStack::GetVariant(INDEX) {
  scrRaise(las_pState, "Trying to get variant type from lua argument stack (that type is not supported by lua)!");
}

Vector3f CLuaArgStack::GetVector3f(INDEX iArgument) {
  const Vector3f *pv = scrToVector3f(las_pState, LuaIndex(iArgument));
  if (pv == nullptr) scrRaiseF(las_pState, "Invalid argument (%1)! Vector3f expected!", ShownPosition(iArgument));
  // Reached only with a valid pointer, as the raise above does not return.
  return *pv;
}
Quaternion CLuaArgStack::GetQuaternion(INDEX iArgument) {
  const Quaternion *pq = scrToQuaternion(las_pState, LuaIndex(iArgument));
  if (pq == nullptr) scrRaiseF(las_pState, "Invalid argument (%1)! Quaternion4f expected!", ShownPosition(iArgument));
  // The form is converted on a local copy, so the quaternion held by the script stays unchanged.
  Quaternion q = *pq;
  scrToQuaternionForm(q);
  return q;
}
QuatVect CLuaArgStack::GetQuatVect(INDEX iArgument) {
  const QuatVect *pqv = scrToQuatVect(las_pState, LuaIndex(iArgument));
  if (pqv == nullptr) scrRaiseF(las_pState, "Invalid argument (%1)! QuatVect expected!", ShownPosition(iArgument));
  QuatVect qv = *pqv;
  scrToQuaternionForm(qv.q);
  return qv;
}

CMetaHandle CLuaArgStack::GetMetaHandle(INDEX iArgument) {
  const int i = LuaIndex(iArgument);
  // Nil or a missing argument is a valid empty handle; any other value that is not an object table
  // raises.
  if (lua_isnoneornil(las_pState, i)) return CMetaHandle();
  CMetaHandle mh;
  if (!scrGetObjectTable(las_pState, i, mh)) {
    scrRaiseF(las_pState, "Invalid argument (%1)! Object table expected!", ShownPosition(iArgument));
  }
  return mh;
}
CMetaPointer CLuaArgStack::GetMetaPointer(INDEX iArgument) {
  // Only position 0 takes the shortcut; a negative position that reaches the same slot still reads
  // the object table.
  if (iArgument == 0 && las_mpSelf.mp_pvObject != nullptr) return las_mpSelf;
  const CMetaHandle mh = GetMetaHandle(iArgument);
  void *pvObject = mh.GetObject();
  // A handle whose object is gone gives an empty pointer, without the type, so typed gets built on
  // it return null.
  return pvObject != nullptr ? CMetaPointer(mh.mh_pdtDataType, pvObject) : CMetaPointer();
}

Ptr<CSmartObject> CLuaArgStack::GetResource(INDEX iArgument) {
  const int i = LuaIndex(iArgument);
  // Unlike most gets, a wrong kind gives null here instead of raising.
  if (!scrIsResourceUserdata(las_pState, i)) return Ptr<CSmartObject>();
  return Ptr<CSmartObject>(scrGetResource(las_pState, i));
}

void CLuaArgStack::GetTyped(INDEX iArgument, CDataType *pdt, void *pvValue) {
  if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_VALUEFIELD) {
    *static_cast<INDEX *>(pvValue) = GetINDEX(iArgument);
  } else if (pdt != nullptr && pvValue != nullptr && pdt->dt_slKind == DTK_CDYNAMICCONTAINER) {
    const int i = LuaIndex(iArgument);
    if (!lua_istable(las_pState, i)) return;
    CDataType *pdtElement = ContainerElement(pdt);
    // Elements are appended; whatever the container already holds stays in front of them.
    CPointerList &apv = *static_cast<CPointerList *>(pvValue);
    scrMakeRoomOrRaise(las_pState, 2);
    const int ct = (int)lua_objlen(las_pState, i);
    for (int iElement = 1; iElement <= ct; iElement++) {
      lua_rawgeti(las_pState, i, iElement);
      CMetaHandle mh;
      // Only live objects of the element's class or a class derived from it.
      if (scrGetObjectTable(las_pState, -1, mh)) {
        // Entries that fail the tests are skipped without leaving a gap: a table of a live, a dead
        // and a live object adds two pointers.
        void *pvObject = mh.GetObject();
        if (pvObject != nullptr && pdtElement != nullptr &&
            (mh.mh_pdtDataType == pdtElement || mdIsDerivedFrom(mh.mh_pdtDataType, pdtElement))) {
          apv.Push(pvObject);
        }
      }
      // Popping on every turn also keeps a negative i pointing at the table.
      lua_pop(las_pState, 1);
    }
  } else {
    SLONG aslOffsets[SCR_MAX_FLOAT_FIELDS];
    const INDEX ct = pvValue != nullptr ? scrGetFloatFields(pdt, aslOffsets) : 0;
    if (ct == 0) {
      LogUnknownType();
      return;
    }
    // Only an array of as many numbers gives the value; anything else leaves it.
    const int i = LuaIndex(iArgument);
    if (!lua_istable(las_pState, i) || (INDEX)lua_objlen(las_pState, i) != ct) return;
    scrMakeRoomOrRaise(las_pState, 1);
    // Numbers are gathered here first, so a bad entry in the middle, as in {1, 2, "x", 4}, leaves
    // the target wholly unchanged instead of half written.
    FLOAT af[SCR_MAX_FLOAT_FIELDS];
    for (INDEX iField = 0; iField < ct; iField++) {
      lua_rawgeti(las_pState, i, iField + 1);
      // Stricter than GetFLOAT: a text that reads as a number is refused here.
      const BOOL bNumber = lua_type(las_pState, -1) == LUA_TNUMBER;
      af[iField] = bNumber ? (FLOAT)lua_tonumber(las_pState, -1) : 0.0f;
      lua_pop(las_pState, 1);
      if (!bNumber) return;
    }
    for (INDEX iField = 0; iField < ct; iField++) {
      memcpy(static_cast<UBYTE *>(pvValue) + aslOffsets[iField], &af[iField], sizeof(FLOAT));
    }
  }
}

void CLuaArgStack::GetTypedContainer(INDEX iArgument, CDataType *pdt, void *pvContainer) {
  if (pdt == nullptr || pvContainer == nullptr || pdt->dt_slKind != DTK_CDYNAMICCONTAINER) {
    LogUnknownType();
    return;
  }
  const int i = LuaIndex(iArgument);
  if (!lua_istable(las_pState, i)) return;
  // The pushes below move the top, so a position counted from it must be made absolute: with five
  // values on the stack, -1 becomes 5. Left at -1 it would name the object just pushed instead of
  // the table.
  const int iTable = i < 0 ? lua_gettop(las_pState) + i + 1 : i;
  scrMakeRoomOrRaise(las_pState, 2);
  CDataType *pdtElement = ContainerElement(pdt);
  const CPointerList &apv = *static_cast<const CPointerList *>(pvContainer);
  for (INDEX iElement = 0; iElement < apv.Count(); iElement++) {
    scrPushObject(las_pState, CMetaHandle(apv[iElement], pdtElement));
    lua_rawseti(las_pState, iTable, iElement + 1);
  }
  lua_pushnil(las_pState);
  // Sets the key after the last element to nil: three pointers fill keys 1 to 3 and clear key 4,
  // and an empty container clears key 1.
  lua_rawseti(las_pState, iTable, apv.Count() + 1);
}

namespace {
// Declares the class to reflection, with its base given by name.
constexpr SDeclRecord _adrLuaArgStack[] = {
  mdStruct<CLuaArgStack>("CLuaArgStack").Base("IArgumentStack"),
};
}  // namespace
MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/LuaArgStack", _adrLuaArgStack);
