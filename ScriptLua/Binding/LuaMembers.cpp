// Lookups in a class and its bases: member functions, events, data members.
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Binding/LuaBindingTypes.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include <cstring>

namespace {

// Null or a type that is not a struct gives null, so the chain walks below end at once and report
// that nothing was found.
CDataType_Struct *AsStruct(CDataType *pdt) {
  return pdt != nullptr && pdt->dt_slKind == DTK_STRUCT ? static_cast<CDataType_Struct *>(pdt) : nullptr;
}

// Walks from the class towards its root and lets the first function type of that name decide, so a
// derived class hides its base's member. The global is looked up under the class that declares the
// function, not the one asked for: StartScript on a class derived from CScriptEntity gives
// "CScriptEntity::StartScript". If that global is missing the search stops with FALSE and the
// bases are not tried; mf has been written by then, so use it only after TRUE.
BOOL FindInChain(CDataType *pdtClass, const char *strName, SMemberFunction &mf) {
  const IDENT idName(strName);
  for (CDataType_Struct *pdts = AsStruct(pdtClass); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
    for (INDEX i = 0; i < pdts->dtst_ctMethods; i++) {
      CDataType *pdtFunction = pdts->dtst_adtlMethods[i].GetDataType();
      if (pdtFunction == nullptr || pdtFunction->GetName() != idName) continue;
      const CString strGlobal = CString::PrintF("%1::%2", pdts->GetName(), strName);
      mf.mf_pdgGlobal = mdFindGlobal(strGlobal.ConstData());
      mf.mf_pdtFunction = pdtFunction;
      return mf.mf_pdgGlobal != nullptr;
    }
  }
  return FALSE;
}

}  // namespace

BOOL scrFindMemberFunction(CDataType *pdtClass, const char *strName, SMemberFunction &mf) {
  // The name without its prefix is tried first: "macStartScript" finds StartScript with a warning.
  // When that finds nothing the full name is searched, so a member whose real name begins with
  // "mac" still answers.
  if (strncmp(strName, "mac", 3) == 0 && FindInChain(pdtClass, strName + 3, mf)) {
    conWarning("Script called the member function '%1::%2' with a 'mac' prefix which is obsolete and should be removed.\n",
               pdtClass->GetName(), strName + 3);
    return TRUE;
  }
  return FindInChain(pdtClass, strName, mf);
}

// TRUE means that the member is restricted and the caller's level is enough, FALSE that it carries
// no restriction; too low a level is raised as a script error. Without an interface the caller
// counts as the console environment.
BOOL scrTestCallPermission(lua_State *L, const SMemberFunction &mf) {
  CLuaScriptInterface *plsi = scrGetLuaInterface(L);
  const INDEX iLevel = scrGetCallLevel(plsi != nullptr ? plsi->si_senvEnvironment : SENV_CONSOLE);
  const char *strName = mf.mf_pdgGlobal->dg_idName.GetName();
  // The console mark wins over the world flag.
  if (mf.mf_pdgGlobal->dg_ulFlags & (MDGF_CONSOLEVAR | MDGF_CONSOLEMARK)) {
    if (iLevel < 4) scrRaiseF(L, "Script tried to call member function (%1) for which it doesn't have permission.\n", strName);
    return TRUE;
  }
  if (mf.mf_pdtFunction->dt_ulFlags & (DTF_WORLDDATA | DTF_LATENT)) {
    if (iLevel < 2) scrRaiseF(L, "Script tried to call world member function (%1) for which it doesn't have permission.\n", strName);
    return TRUE;
  }
  return FALSE;
}

BOOL scrHasEvent(CDataType *pdtClass, const char *strEvent) {
  for (CDataType_Struct *pdts = AsStruct(pdtClass); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
    for (INDEX i = 0; i < pdts->dtst_ctHints; i++) {
      const CDataType_Hint &hnt = pdts->dtst_ahntHints[i];
      // An event is a hint of the class named "Event" whose value is the event's name; both
      // comparisons heed letter case.
      if (strcmp(hnt.hnt_strName.ConstData(), "Event") == 0 && strcmp(hnt.hnt_strValue.ConstData(), strEvent) == 0) {
        return TRUE;
      }
    }
  }
  return FALSE;
}

CDataType_StructMember *scrFindDataMember(CDataType *pdtClass, const char *strName) {
  const IDENT idName(strName);
  for (CDataType_Struct *pdts = AsStruct(pdtClass); pdts != nullptr; pdts = pdts->GetBaseStruct()) {
    CDataType_StructMember *pstm = pdts->FindOwnMember(idName);
    if (pstm != nullptr) return pstm;
  }
  return nullptr;
}
