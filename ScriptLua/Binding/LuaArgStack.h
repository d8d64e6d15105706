#pragma once
// CLuaArgStack: the argument stack of Lua callers, a view on the calling Lua
// state's stack. Argument position p is Lua index p + 2 (index 1 holds the
// called userdata), or p + 1 for a C closure called directly (las_iFirst); a
// negative position counts from the top. Reads of the
// wrong kind of value raise Lua errors; pushes that find no room log the
// stack overflow and push nothing.

#include "ScriptLua/ArgumentStack.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "lua.h"

class CLuaArgStack : public IArgumentStack {
public:
  BOOL las_bBorrowed = TRUE;
  lua_State *las_pState = nullptr;
  // The object at position 0 when the caller has resolved it already (a
  // member call checks its "self"); GetMetaPointer(0) then gives it without
  // reading the object table again.
  CMetaPointer las_mpSelf;
  // Pushes the caller knows there is room for (a C function is entered with
  // LUA_MINSTACK free slots); pushes beyond them check the state.
  INDEX las_ctRoom = 0;
  // The Lua index of position 0.
  int las_iFirst = 2;

  // A view on a state its owner keeps.
  explicit CLuaArgStack(lua_State *L) : las_pState(L) {}
  // A stack with a fresh state of its own, the first position at index 2 as
  // in a call.
  CLuaArgStack();
  CLuaArgStack(const CLuaArgStack &) = delete;
  CLuaArgStack &operator=(const CLuaArgStack &) = delete;
  ~CLuaArgStack() override;

  CDataType *mdGetDataType(void) const override;

  void PushINDEX(INDEX i) override;
  void PushSWORD(SWORD sw) override;
  void PushSBYTE(SBYTE sb) override;
  void PushFLOAT(FLOAT f) override;
  void PushCString(const CString &str) override;
  void PushString(const char *str) override;
  void PushVariant(const CVariant &vnt) override;
  void PushVector3f(const Vector3f &v) override;
  void PushQuaternion(const Quaternion &q) override;
  void PushQuatVect(const QuatVect &qv) override;
  void PushHandle(const CMetaHandle &mh) override;
  void PushPointer(const CMetaPointer &mp) override;
  void PushResource(CSmartObject *psoResource) override;
  void PushTyped(CDataType *pdt, const void *pvValue) override;

  INDEX GetINDEX(INDEX iArgument) override;
  SWORD GetSWORD(INDEX iArgument) override;
  SBYTE GetSBYTE(INDEX iArgument) override;
  FLOAT GetFLOAT(INDEX iArgument) override;
  IDENT GetIDENT(INDEX iArgument) override;
  CString GetString(INDEX iArgument) override;
  CVariant GetVariant(INDEX iArgument) override;
  Vector3f GetVector3f(INDEX iArgument) override;
  Quaternion GetQuaternion(INDEX iArgument) override;
  QuatVect GetQuatVect(INDEX iArgument) override;
  CMetaHandle GetMetaHandle(INDEX iArgument) override;
  CMetaPointer GetMetaPointer(INDEX iArgument) override;
  Ptr<CSmartObject> GetResource(INDEX iArgument) override;
  void GetTyped(INDEX iArgument, CDataType *pdt, void *pvValue) override;
  void GetTypedContainer(INDEX iArgument, CDataType *pdt, void *pvContainer) override;

private:
  int LuaIndex(INDEX iArgument) const;
  // The position as the messages show it.
  INDEX ShownPosition(INDEX iArgument) const;
  BOOL Room(void);
};
