// Reflected globals, global structures and typed values in Lua, with the
// permission tests of the world environment.
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaBindingTypes.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <cstring>

namespace {

// What the binding reads and writes of a global's or member's type.
enum EScalarKind {
  // The values from SK_UBYTE to SK_SLONG, 1 to 6, index the message table in scrWriteTypedValue. A
  // kind added or moved among them needs the same change there.
  SK_NONE,
  SK_UBYTE,
  SK_SBYTE,
  SK_UWORD,
  SK_SWORD,
  SK_ULONG,  // ULONG, COLOR
  SK_SLONG,  // SLONG, INDEX, PIX
  SK_ENUM,
  SK_BOOL,
  SK_FLOAT,
  SK_DOUBLE,
  SK_STRING,
  SK_VECTOR3F,
};

// Follows a typedef chain until a type is known by kind or by name. A typedef named Count to INDEX
// matches nothing in the first round and gives SK_SLONG in the second. The depth limit ends the
// walk on a chain that leads back to itself.
EScalarKind ScalarKind(CDataType *pdt) {
  for (INDEX iDepth = 0; pdt != nullptr && iDepth < 16; iDepth++) {
    if (pdt->dt_slKind == DTK_VALUEFIELD) return SK_ENUM;
    const char *str = pdt->GetNameText();
    static const struct {
      const char *strName;
      EScalarKind sk;
    } asn[] = {{"UBYTE", SK_UBYTE}, {"SBYTE", SK_SBYTE}, {"UWORD", SK_UWORD},   {"SWORD", SK_SWORD},
               {"ULONG", SK_ULONG}, {"COLOR", SK_ULONG}, {"SLONG", SK_SLONG},   {"INDEX", SK_SLONG},
               {"PIX", SK_SLONG},   {"BOOL", SK_BOOL},   {"FLOAT", SK_FLOAT},   {"DOUBLE", SK_DOUBLE},
               {"CString", SK_STRING}, {"Vector3f", SK_VECTOR3F}};
    for (const auto &sn : asn) {
      if (strcmp(str, sn.strName) == 0) return sn.sk;
    }
    // Names are tested before this, so a typedef whose own name is in the list is recognised
    // without looking at what it stands for.
    if (pdt->dt_slKind != DTK_TYPEDEF) return SK_NONE;
    pdt = pdt->GetElementLink() != nullptr ? pdt->GetElementLink()->GetDataType() : nullptr;
  }
  return SK_NONE;
}

// Walks the same chain with the same limit as ScalarKind, so it finds a type wherever that gave
// SK_ENUM. The enum cases below rely on this and use the result without a null test.
CDataType_ValueField *ValueFieldOf(CDataType *pdt) {
  for (INDEX iDepth = 0; pdt != nullptr && iDepth < 16; iDepth++) {
    if (pdt->dt_slKind == DTK_VALUEFIELD) return static_cast<CDataType_ValueField *>(pdt);
    if (pdt->dt_slKind != DTK_TYPEDEF) return nullptr;
    pdt = pdt->GetElementLink() != nullptr ? pdt->GetElementLink()->GetDataType() : nullptr;
  }
  return nullptr;
}

BOOL IsWorldData(CDataType *pdt) { return pdt != nullptr && (pdt->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT)) != 0; }
BOOL IsConsoleData(const CDeclaredGlobal *pdg) { return (pdg->dg_ulFlags & (MDGF_CONSOLEVAR | MDGF_CONSOLEMARK)) != 0; }

EScriptEnvironment Environment(lua_State *L) {
  CLuaScriptInterface *plsi = scrGetLuaInterface(L);
  return plsi != nullptr ? plsi->si_senvEnvironment : SENV_CONSOLE;
}

// The global a script names: "mac" prefixes warned about and dropped for
// functions, then the name, then the alias.
CDeclaredGlobal *FindGlobal(const char *strName) {
  // The prefix is dropped when the rest names a function. For "machine" the search for "hine"
  // finds none, so the whole name is looked up below as usual.
  if (strncmp(strName, "mac", 3) == 0) {
    CDeclaredGlobal *pdg = mdFindGlobal(strName + 3);
    CDataType *pdt = pdg != nullptr ? pdg->dg_dtlType.GetDataType() : nullptr;
    if (pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION) {
      conWarning("Script called the global function '%1' with a 'mac' prefix which is obsolete and should be removed.\n",
                 strName + 3);
      return pdg;
    }
  }
  CDeclaredGlobal *pdg = mdFindGlobal(strName);
  return pdg != nullptr ? pdg : mdFindGlobalByAlias(strName);
}

int GlobalRead(lua_State *L, BOOL bTest) {
  // Keys that are not strings cannot name a reflected global and read as nil, as in a plain Lua
  // table.
  if (lua_type(L, 2) != LUA_TSTRING) return 0;
  const CString strName = lua_tostring(L, 2);
  CDeclaredGlobal *pdg = FindGlobal(strName.ConstData());
  if (pdg == nullptr) return 0;
  CDataType *pdt = pdg->dg_dtlType.GetDataType();
  if (bTest) {
    // The console mark wins over the world flag: content reaches only what
    // is open to it and not to the console alone.
    const INDEX iLevel = scrGetReadLevel(Environment(L));
    // At level 2 world data can be read while console data still raises; from level 3 on both are
    // open. A global that is both is judged as console data.
    if (IsConsoleData(pdg)) {
      if (iLevel < 3) scrRaiseF(L, "Script tried to read cvar data (%1) for which it doesn't have read permission.\n", strName);
    } else if (IsWorldData(pdt)) {
      if (iLevel < 2) scrRaiseF(L, "Script tried to read world data (%1) for which it doesn't have read permission.\n", strName);
    } else {
      // A declared global that is neither console nor world data reads as nil without an error,
      // just like a name that does not exist.
      return 0;
    }
  }
  if (pdt == nullptr) scrRaiseF(L, "Attempted access from Lua to %1. This is not supported.\n", strName);
  scrMakeRoomOrRaise(L, 2);
  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
    case DTK_VALUEFIELD:
    case DTK_TYPEDEF:
      // Typedefs are resolved inside this call; one that ends in no supported scalar raises there.
      scrPushTypedValue(L, pdt, pdg->dg_pvAddress);
      return 1;
    case DTK_STRUCT: {
      if (ScalarKind(pdt) == SK_VECTOR3F) scrRaiseF(L, "Attempted to access a global Vetcor3f (%1).\n", strName);
      // The userdata names the global and holds no copy of the structure, so member reads and
      // writes through SCR_MT_MEMBERACCESS reach the live data.
      SLuaGlobalRecord *plgr = static_cast<SLuaGlobalRecord *>(lua_newuserdata(L, sizeof(SLuaGlobalRecord)));
      plgr->gr_pdgGlobal = pdg;
      lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_MEMBERACCESS);
      lua_setmetatable(L, -2);
      return 1;
    }
    case DTK_FUNCTION: {
      // Each read makes a new userdata, so reading the same function twice gives two distinct
      // values. The call goes through the __call of the metatable.
      SLuaGlobalRecord *plgr = static_cast<SLuaGlobalRecord *>(lua_newuserdata(L, sizeof(SLuaGlobalRecord)));
      plgr->gr_pdgGlobal = pdg;
      lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_GLOBALFUNCCALL);
      lua_setmetatable(L, -2);
      return 1;
    }
  }
  scrRaiseF(L, "Attempted access from Lua to %1. This is not supported.\n", strName);
}

int GlobalWrite(lua_State *L, BOOL bTest) {
  // Fixes the stack at table, key and value. The raw set needs this layout, and scrWriteTypedValue
  // takes the value from the top.
  lua_settop(L, 3);
  CDeclaredGlobal *pdg = lua_type(L, 2) == LUA_TSTRING ? FindGlobal(lua_tostring(L, 2)) : nullptr;
  const INDEX iLevel = bTest ? scrGetWriteLevel(Environment(L)) : 4;
  if (pdg == nullptr) {
    if (bTest && iLevel < 1) {
      // lua_tostring converts a number in place, so the text for the message is made from a copy
      // and the key stays untouched. A key without a text form is shown as "?".
      lua_pushvalue(L, 2);
      const CString strName = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "?";
      scrRaiseF(L, "Script tried to write to new global variable (%1), but it doesn't have permission to create global variables.\n", strName);
    }
    // An undeclared name becomes an ordinary Lua global. The set is raw so as not to enter this
    // metamethod again, and once the key is in the table later accesses no longer come here.
    lua_rawset(L, 1);
    return 0;
  }
  const CString strName = lua_tostring(L, 2);
  CDataType *pdt = pdg->dg_dtlType.GetDataType();
  // Constants are refused whatever the environment, also when no permissions are tested.
  if (pdg->dg_ulFlags & MDGF_CONSTANT) scrRaiseF(L, "Attempted to write to a const variable (%1).\n", strName);
  if (bTest) {
    if (IsConsoleData(pdg)) {
      if (iLevel < 3) scrRaiseF(L, "Script tried to write to cvar data (%1) for which it doesn't have write permission.\n", strName);
    } else if (IsWorldData(pdt)) {
      if (iLevel < 2) scrRaiseF(L, "Script tried to write to world data (%1) for which it doesn't have write permission.\n", strName);
    } else {
      // Without either flag the write is dropped silently, matching the nil that a tested read
      // gives.
      return 0;
    }
  }
  if (pdt == nullptr || pdt->dt_slKind == DTK_FUNCTION) scrRaise(L, "Attempted access from Lua to an unsupported type.\n");
  const BOOL bChanged = scrWriteTypedValue(L, pdt, pdg->dg_pvAddress);
  // Handlers run after the store, so they see the new value, and writing the value already held
  // runs none.
  if (bChanged && IsConsoleData(pdg)) cvarRunChangeHandlers(pdg);
  return 0;
}

// The member of a global structure at a key, with its address.
CDataType_StructMember *StructMember(lua_State *L, void *&pvAddress) {
  SLuaGlobalRecord *plgr = static_cast<SLuaGlobalRecord *>(lua_touserdata(L, 1));
  if (plgr == nullptr || lua_type(L, 2) != LUA_TSTRING) return nullptr;
  CDataType_StructMember *pstm = scrFindDataMember(plgr->gr_pdgGlobal->dg_dtlType.GetDataType(), lua_tostring(L, 2));
  if (pstm == nullptr) return nullptr;
  // The member's address is the global's address plus its offset in the structure. It is set on
  // success alone, so callers test the returned member first.
  pvAddress = static_cast<UBYTE *>(plgr->gr_pdgGlobal->dg_pvAddress) + pstm->stm_slOffset;
  return pstm;
}

template<class T> BOOL Store(void *pvValue, T value) {
  T &stored = *static_cast<T *>(pvValue);
  // Compares bytes and not values: writing -0.0 over 0.0 counts as a change, while writing a NaN
  // with the same bits does not.
  const BOOL bChanged = memcmp(&stored, &value, sizeof(T)) != 0;
  stored = value;
  return bChanged;
}

// The number of a number or boolean (a boolean stores 0).
BOOL NumberOrBoolean(lua_State *L, lua_Number &f) {
  // Tests the type instead of converting, so the string "5" is refused although Lua could turn it
  // into a number.
  const int iType = lua_type(L, -1);
  if (iType == LUA_TNUMBER) {
    f = lua_tonumber(L, -1);
    return TRUE;
  }
  if (iType == LUA_TBOOLEAN) {
    f = 0;
    return TRUE;
  }
  return FALSE;
}

// The integer part, kept inside the 64-bit range before it is narrowed.
SQUAD IntegerPart(lua_Number f) {
  // NaN is the one value unequal to itself and becomes 0. The limits lie just inside the 64-bit
  // range of about 9.22e18, because converting a larger floating value is undefined in C++. The
  // final cast cuts toward zero: -1.7 gives -1.
  if (!(f == f)) return 0;
  if (f >= 9.2e18) return (SQUAD)9.2e18;
  if (f <= -9.2e18) return (SQUAD)-9.2e18;
  return (SQUAD)f;
}

}  // namespace

int scrGlobalIndex(lua_State *L) { return GlobalRead(L, FALSE); }
int scrGlobalIndexChecked(lua_State *L) { return GlobalRead(L, TRUE); }
int scrGlobalNewIndex(lua_State *L) { return GlobalWrite(L, FALSE); }
int scrGlobalNewIndexChecked(lua_State *L) { return GlobalWrite(L, TRUE); }

int scrStructMemberIndex(lua_State *L) {
  void *pvAddress = nullptr;
  CDataType_StructMember *pstm = StructMember(L, pvAddress);
  // A key that names no member reads as nil, and a write to it is ignored, in both cases without
  // an error.
  if (pstm == nullptr) return 0;
  scrMakeRoomOrRaise(L, 2);
  scrPushTypedValue(L, pstm->stm_dtlType.GetDataType(), pvAddress);
  return 1;
}

int scrStructMemberNewIndex(lua_State *L) {
  lua_settop(L, 3);
  void *pvAddress = nullptr;
  CDataType_StructMember *pstm = StructMember(L, pvAddress);
  if (pstm != nullptr) scrWriteTypedValue(L, pstm->stm_dtlType.GetDataType(), pvAddress);
  return 0;
}

void scrPushTypedValue(lua_State *L, CDataType *pdt, const void *pvValue) {
  switch (ScalarKind(pdt)) {
    case SK_UBYTE: lua_pushnumber(L, *static_cast<const UBYTE *>(pvValue)); return;
    case SK_SBYTE: lua_pushnumber(L, *static_cast<const SBYTE *>(pvValue)); return;
    case SK_UWORD: lua_pushnumber(L, *static_cast<const UWORD *>(pvValue)); return;
    case SK_SWORD: lua_pushnumber(L, *static_cast<const SWORD *>(pvValue)); return;
    case SK_ULONG:
    case SK_SLONG: lua_pushnumber(L, *static_cast<const SLONG *>(pvValue)); return;
    case SK_ENUM: {
      const SLONG sl = *static_cast<const SLONG *>(pvValue);
      // An enum value is given as its entry's name. A value without an entry, or with an unnamed
      // one, comes out as a number, which scrWriteTypedValue accepts as well.
      const CDataType_ValueFieldEntry *pvfe = ValueFieldOf(pdt)->FindEntryByValue(sl);
      if (pvfe != nullptr && !pvfe->vfe_strName.IsEmpty()) {
        lua_pushstring(L, pvfe->vfe_strName.ConstData());
      } else {
        lua_pushnumber(L, sl);
      }
      return;
    }
    case SK_BOOL: lua_pushboolean(L, *static_cast<const BOOL *>(pvValue) != 0); return;
    case SK_FLOAT: lua_pushnumber(L, *static_cast<const FLOAT *>(pvValue)); return;
    case SK_DOUBLE: lua_pushnumber(L, *static_cast<const DOUBLE *>(pvValue)); return;
    // Lua copies the text, so a later change of the variable does not alter the string a script
    // already has.
    case SK_STRING: lua_pushstring(L, static_cast<const CString *>(pvValue)->ConstData()); return;
    default: break;
  }
  scrRaise(L, "Attempted access from Lua to an unsupported type.\n");
}

BOOL scrWriteTypedValue(lua_State *L, CDataType *pdt, void *pvValue) {
  lua_Number f = 0;
  const EScalarKind sk = ScalarKind(pdt);
  static const char *const astrNonNumber[] = {
    nullptr,
    "Attempted write of non-number value to UBYTE variable!\n",
    "Attempted write of non-number value to SBYTE variable!\n",
    "Attempted write of non-number value to UWORD variable!\n",
    "Attempted write of non-number value to SWORD variable!\n",
    "Attempted write of non-number value to ULONG variable!\n",
    "Attempted write of non-number value to SLONG variable!\n",
  };
  switch (sk) {
    case SK_UBYTE:
    case SK_SBYTE:
    case SK_UWORD:
    case SK_SWORD:
    case SK_ULONG:
    case SK_SLONG: {
      // The kind itself is the index into the messages, which fits because just the integer kinds
      // 1 to 6 reach this line.
      if (!NumberOrBoolean(L, f)) scrRaise(L, astrNonNumber[sk]);
      const SQUAD sq = IntegerPart(f);
      // Out-of-range values wrap: 300 is stored as 44 and -1 as 255. Signed and unsigned kinds
      // share the store because the bits are the same, so an SBYTE holding 255 reads back as -1.
      if (sk == SK_UBYTE || sk == SK_SBYTE) return Store<UBYTE>(pvValue, (UBYTE)(sq & 0xFF));
      if (sk == SK_UWORD || sk == SK_SWORD) return Store<UWORD>(pvValue, (UWORD)(sq & 0xFFFF));
      return Store<ULONG>(pvValue, (ULONG)(sq & 0xFFFFFFFF));
    }
    case SK_ENUM: {
      if (lua_type(L, -1) == LUA_TSTRING) {
        const char *strName = lua_tostring(L, -1);
        CDataType_ValueField *pdtvf = ValueFieldOf(pdt);
        const CDataType_ValueFieldEntry *pvfeFound = nullptr;
        for (INDEX i = 0; i < pdtvf->dtvf_ctEntries && pvfeFound == nullptr; i++) {
          // The first entry with exactly this name wins. Any string is taken as a name, so "2" is
          // not read as the number 2.
          if (pdtvf->dtvf_avfeEntries[i].vfe_strName == strName) pvfeFound = &pdtvf->dtvf_avfeEntries[i];
        }
        if (pvfeFound == nullptr) {
          scrRaiseF(L, "Attempted write of value '%1' to an enum of type '%2'. That value does not exist in that enum!\n",
                    strName, pdt->GetName());
        }
        return Store<SLONG>(pvValue, pvfeFound->vfe_slValue);
      }
      if (!NumberOrBoolean(L, f)) scrRaise(L, "Attempted write of incompatible value to valuefield-type variable!\n");
      // Numbers are not checked against the entries, so a value the enum does not name can be
      // stored this way.
      return Store<ULONG>(pvValue, (ULONG)(IntegerPart(f) & 0xFFFFFFFF));
    }
    case SK_BOOL: {
      const int iType = lua_type(L, -1);
      if (iType != LUA_TNUMBER && iType != LUA_TBOOLEAN) {
        scrRaise(L, "Attempted write of non-number and non-boolean value to BOOL variable!\n");
      }
      return Store<BOOL>(pvValue, lua_toboolean(L, -1) ? TRUE : FALSE);
    }
    case SK_FLOAT:
      if (!NumberOrBoolean(L, f)) scrRaise(L, "Attempted write of non-number value to FLOAT variable!\n");
      // Narrowed before the comparison, so writing 0.1 twice reports no change the second time
      // although a FLOAT cannot hold that number exactly.
      return Store<FLOAT>(pvValue, (FLOAT)f);
    case SK_DOUBLE:
      if (!NumberOrBoolean(L, f)) scrRaise(L, "Attempted write of non-number value to DOUBLE variable!\n");
      return Store<DOUBLE>(pvValue, (DOUBLE)f);
    case SK_STRING: {
      if (lua_type(L, -1) != LUA_TSTRING) scrRaise(L, "Attempted write of non-string value to string variable!\n");
      CString &str = *static_cast<CString *>(pvValue);
      const char *strNew = lua_tostring(L, -1);
      // Compared before the assignment replaces the old text. The difference is by exact
      // characters, so a change of case counts.
      const BOOL bChanged = strcmp(str.ConstData(), strNew) != 0;
      str = strNew;
      return bChanged;
    }
    case SK_VECTOR3F: scrRaise(L, "Attempted to write from Lua to a global Vetcor3f.\n");
    default: break;
  }
  scrRaise(L, "Attempted access from Lua to an unsupported type.\n");
}
