/*
 * Stands between a script editor and the script properties being edited: it splits the Lua source
 * into tokens, gives each name a kind, and reads and writes the entity variables those names refer
 * to. Refresh reads the source and fills the token list; Classify then sets the kinds from the
 * variables, the selection and the type comments. SetVariable changes a variable, has the entity
 * made again and classifies once more. The properties are held by a handle that each method
 * resolves anew, so with none attached the methods do nothing or give an empty answer.
 */
#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "Engine/World/Properties/EntityVariableEditing.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstring>
#include <string_view>
#include <unordered_map>

CDataType *CSelectionProvider::mdGetDataType(void) const { return mdTypeOf<CSelectionProvider>(); }
CDataType *CScriptSourceEditInterface::mdGetDataType(void) const { return mdTypeOf<CScriptSourceEditInterface>(); }
CDataType *CEntityScriptSourceEditInterface::mdGetDataType(void) const {
  return mdTypeOf<CEntityScriptSourceEditInterface>();
}

// The selection provider is optional: it is made only if a class of that name is registered and
// derives from CSelectionProvider. Otherwise the pointer is left alone and the methods that use it
// test it for null.
CEntityScriptSourceEditInterface::CEntityScriptSourceEditInterface() {
  esei_astTokens.SetAllocationStep(16);
  esei_asdtDeclaredTypes.SetAllocationStep(16);
  // Looked up without adding a name: the program itself declares no such class.
  CDataType *pdt = mdFindDataTypeByName("CEntitySelectionProvider");
  if (pdt == nullptr || !mdIsDerivedFrom(pdt, mdTypeOf<CSelectionProvider>())) return;
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  if (ec.HasException() || mp.mp_pvObject == nullptr) return;
  // The derivation test above is what permits this cast from an untyped pointer.
  esei_pspSelection = static_cast<CSelectionProvider *>(mp.mp_pvObject);
}

CEntityScriptSourceEditInterface::~CEntityScriptSourceEditInterface() {
  if (esei_pspSelection != nullptr) obDeleteObject(esei_pspSelection);
  esei_pspSelection = nullptr;
}

// Only attaches the properties; the tokens stay those of the previous source until Refresh is
// called.
void CEntityScriptSourceEditInterface::SetProperties(CScriptProperties *psp) { esei_hspProperties = psp; }

namespace {

// The expected class handed to the variable functions, kept in one place so that naming, type and
// selection queries agree.
CDataType *ScriptEditExpectedClass(void) { return mdTypeOf<CEntityProperties>(); }

}  // namespace

// Writes the value, then has the entity made again and the tokens classified again, in that order.
// A name shown as an empty variable thus becomes a variable once its value is no longer void.
void CEntityScriptSourceEditInterface::SetVariable(const IDENT &idName, CVariant vntValue) {
  CScriptProperties *psp = esei_hspProperties.Get();
  if (psp == nullptr) {
    conError("Error seting variable \"%1\". Edited script is not attached to valid script entity!\n", idName);
    return;
  }
  evaObtainVariable(psp->ep_aevEntityVariables, idName).epv_vntValue = vntValue;
  // The entity binds the variables when it is made.
  psp->RecreateEntity();
  Classify();
}

IDENT CEntityScriptSourceEditInterface::MakeVariableName(CVariant vntValue) {
  CScriptProperties *psp = esei_hspProperties.Get();
  if (psp == nullptr) return IDENT();
  return evaMakeVariableName(psp->ep_aevEntityVariables, vntValue, ScriptEditExpectedClass());
}

// Changes only a variable that exists and, unlike SetVariable, neither makes the entity again nor
// classifies the tokens.
void CEntityScriptSourceEditInterface::SetVariableType(const IDENT &idName, CDataType *pdtType) {
  CScriptProperties *psp = esei_hspProperties.Get();
  if (psp == nullptr) return;
  if (CEntityPropertyVariable *pepv = evaFindVariable(psp->ep_aevEntityVariables, idName)) {
    pepv->epv_pdtDeclaredType = pdtType;
  }
}

CDataType *CEntityScriptSourceEditInterface::GetVariableType(const IDENT &idName) {
  CScriptProperties *psp = esei_hspProperties.Get();
  if (psp == nullptr) return nullptr;
  return evaGetVariableType(psp->ep_aevEntityVariables, idName, ScriptEditExpectedClass());
}

BOOL CEntityScriptSourceEditInterface::IsVariable(const IDENT &idName) {
  CScriptProperties *psp = esei_hspProperties.Get();
  return psp != nullptr && evaFindVariable(psp->ep_aevEntityVariables, idName) != nullptr;
}

// Without a selection provider nothing counts as selected.
BOOL CEntityScriptSourceEditInterface::IsVariableSelected(const IDENT &idName) {
  CScriptProperties *psp = esei_hspProperties.Get();
  if (psp == nullptr || esei_pspSelection == nullptr) return FALSE;
  CSelectionProvider *psps = esei_pspSelection;
  return evaIsVariableSelected(psp->ep_aevEntityVariables, idName, ScriptEditExpectedClass(),
                               [psps](CObject *pob) { return psps->IsObjectSelected(pob); });
}

// FALSE both for a missing variable and for one whose value is void; IsVariable tells the two
// apart.
BOOL CEntityScriptSourceEditInterface::HasVariableValue(const IDENT &idName) {
  CScriptProperties *psp = esei_hspProperties.Get();
  CEntityPropertyVariable *pepv = psp != nullptr ? evaFindVariable(psp->ep_aevEntityVariables, idName) : nullptr;
  return pepv != nullptr && !pepv->epv_vntValue.IsVoid();
}

CVariant CEntityScriptSourceEditInterface::GetVariable(const IDENT &idName) {
  CScriptProperties *psp = esei_hspProperties.Get();
  CEntityPropertyVariable *pepv = psp != nullptr ? evaFindVariable(psp->ep_aevEntityVariables, idName) : nullptr;
  return pepv != nullptr ? pepv->epv_vntValue : CVariant();
}

// Compares with case and gives the first match, so an earlier declaration of a name hides later
// ones.
CDataType *CEntityScriptSourceEditInterface::FindDeclaredType(const char *strName) {
  if (strName == nullptr) return nullptr;
  for (INDEX i = 0; i < esei_asdtDeclaredTypes.Count(); i++) {
    if (strcmp(esei_asdtDeclaredTypes[i].sdt_strName.ConstData(), strName) == 0) return esei_asdtDeclaredTypes[i].sdt_pdtType;
  }
  return nullptr;
}

void CEntityScriptSourceEditInterface::Refresh(void) {
  CScriptProperties *psp = esei_hspProperties.Get();
  // A failed check leaves the tokens and declared types of the last successful refresh in place.
  if (CODEGUARD_CHECK(psp == nullptr || psp->ep_pssScriptSource.Get() == nullptr)) return;
  CScriptSource *pss = psp->ep_pssScriptSource.Get();
  // Resolving may give another object or null, hence the second check.
  if (pss->NeedsResolving()) pss = static_cast<CScriptSource *>(pss->Resolve());
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  // Both lists are emptied together, since the declared types come from comments among these
  // tokens.
  esei_astTokens.PopAll();
  esei_asdtDeclaredTypes.PopAll();
  const CString strText = pss->GetText();
  scrTokenizeLuaSource(strText.ConstData(), strText.Length(), esei_astTokens);
  Classify();
}

namespace {

// Relies on the order of the token kinds: every kind from STK_NAME to STK_EMPTY_VARIABLE counts as
// a name, so a new kind placed between them becomes one too.
BOOL ScriptEditIsNameKind(ULONG ulKind) { return ulKind >= STK_NAME && ulKind <= STK_EMPTY_VARIABLE; }
// The kinds whose following name can be a method or member. An empty variable is not among them,
// so a name after it stays a plain name.
BOOL ScriptEditIsHolderKind(ULONG ulKind) {
  return ulKind == STK_VARIABLE || ulKind == STK_SELECTED_VARIABLE || ulKind == STK_DECLARED;
}

// The text of a comment without its "--" and long brackets.
std::string_view ScriptEditCommentBody(const CString &strComment) {
  // Works on a view into the comment's text, which must outlive the result. "--[==[ a : T ]==]"
  // loses its dashes, then "[==[" with level 2, and last the matching "]==]", which leaves " a : T
  // ".
  std::string_view sv(strComment.ConstData(), (size_t)strComment.Length());
  if (sv.substr(0, 2) == "--") sv.remove_prefix(2);
  if (!sv.empty() && sv[0] == '[') {
    size_t ctEquals = 1;
    while (ctEquals < sv.size() && sv[ctEquals] == '=') ctEquals++;
    // Without a second bracket this is a plain comment that happens to start with one: "--[x]"
    // gives "[x]".
    if (ctEquals < sv.size() && sv[ctEquals] == '[') {
      const size_t ctLevel = ctEquals - 1;
      sv.remove_prefix(ctEquals + 1);
      const std::string strClose = "]" + std::string(ctLevel, '=') + "]";
      // The closing bracket is cut only if it is there with the same level.
      if (sv.size() >= strClose.size() && sv.substr(sv.size() - strClose.size()) == strClose) {
        sv.remove_suffix(strClose.size());
      }
    }
  }
  return sv;
}

// Strips spaces, tabs and newlines at both ends; text made of nothing else comes back empty, which
// Classify tests for.
std::string_view ScriptEditTrim(std::string_view sv) {
  while (!sv.empty() && (sv.front() == ' ' || sv.front() == '\t' || sv.front() == '\n')) sv.remove_prefix(1);
  while (!sv.empty() && (sv.back() == ' ' || sv.back() == '\t' || sv.back() == '\n')) sv.remove_suffix(1);
  return sv;
}

}  // namespace

// Walks the tokens once from first to last and settles each kind in steps: variable or plain name,
// then method or member, then declared name, and last type comments. The order matters, as each
// later step for names takes only those still plain, and looks back at tokens already settled.
void CEntityScriptSourceEditInterface::Classify(void) {
  CScriptProperties *psp = esei_hspProperties.Get();
  if (psp == nullptr) return;
  // The variables by name, made again whenever the list changes.
  std::unordered_map<std::string_view, INDEX> mapVariables;
  // No list has this count, so the first name token builds the map, and a source without names
  // never does.
  INDEX ctMapped = -1;
  std::unordered_map<std::string_view, CDataType *> mapDeclared;
  // First characters of the variables and declared names: most names start
  // with none of them and need no look-up.
  BOOL abVariableStarts[256] = {};
  BOOL abDeclaredStarts[256] = {};
  const IDENT idWorldInfo("worldInfo");
  for (INDEX i = 0; i < esei_astTokens.Count(); i++) {
    SScriptToken &st = esei_astTokens[i];
    // Measured only for names: most tokens are not.
    const BOOL bName = ScriptEditIsNameKind(st.st_ulKind);
    const std::string_view svText = bName ? std::string_view(st.st_strText.ConstData(), (size_t)st.st_strText.Length())
                                          : std::string_view();
    if (bName) {
      CStaticStackArray<CEntityPropertyVariable> &aepv = psp->ep_aevEntityVariables;
      if (ctMapped != aepv.Count()) {
        mapVariables.clear();
        memset(abVariableStarts, 0, sizeof(abVariableStarts));
        // Walked backwards so that the first of several equal names wins: with the same name at 1
        // and 4, index 4 is stored first and then overwritten by 1.
        for (INDEX iVar = aepv.Count() - 1; iVar >= 0; iVar--) {
          const char *strVar = aepv[iVar].epv_idVar.GetName();
          mapVariables[strVar] = iVar;
          // The cast keeps characters above 127 from becoming negative indices.
          abVariableStarts[(UBYTE)strVar[0]] = TRUE;
        }
        ctMapped = aepv.Count();
      }
      const auto itVar = abVariableStarts[(UBYTE)st.st_strText.ConstData()[0]] ? mapVariables.find(svText)
                                                                              : mapVariables.end();
      if (itVar != mapVariables.end()) {
        const IDENT idVar = aepv[itVar->second].epv_idVar;
        // The value is tested first, so a void variable is shown as empty whether selected or not.
        st.st_ulKind = !HasVariableValue(idVar) ? STK_EMPTY_VARIABLE
                       : IsVariableSelected(idVar) ? STK_SELECTED_VARIABLE : STK_VARIABLE;
      } else {
        // Undoes a kind from an earlier pass, so that a name whose variable is gone is judged
        // afresh below.
        st.st_ulKind = STK_NAME;
        CWorld *pwo = wldGetCurrentWorld();
        CEntity *penInfo = pwo != nullptr ? pwo->wo_penWorldInfo : nullptr;
        // The name worldInfo gets its variable by being used: if the current world has a world
        // info entity, its properties are looked up and stored as the variable's value.
        if (svText == "worldInfo" && penInfo != nullptr) {
          CEntityProperties *pepInfo = nullptr;
          CDynamicContainer<CEntityProperties> *acep[3] = {&pwo->wo_cepProperties, &pwo->wo_cepHidden,
                                                           &pwo->wo_cepPermanentlyHidden};
          // Searches the ordinary, hidden and permanently hidden properties in turn and stops at
          // the first whose entity is the world info.
          for (INDEX iList = 0; iList < 3 && pepInfo == nullptr; iList++) {
            for (INDEX iProps = 0; iProps < acep[iList]->Count(); iProps++) {
              CEntityProperties *pep = (*acep[iList])[iProps];
              if (pep->ep_penEntity == penInfo) { pepInfo = pep; break; }
            }
          }
          // If no properties belong to the world info entity, the name goes on as a plain one.
          if (pepInfo != nullptr) {
            // Made once: later uses find the variable.
            SetVariable(idWorldInfo, CVariant::FromHandle(CMetaHandle(pepInfo, pepInfo->mdGetDataType())));
            return;  // SetVariable classified the whole list again
          }
        }
      }
    }
    // In "enemy:Attack", with enemy a variable, Attack has the colon at i - 1 and enemy at i - 2
    // and becomes a method; with a dot it becomes a member. In "a.b.c" only b does, because a
    // member is no holder.
    if (i >= 2 && st.st_ulKind == STK_NAME && ScriptEditIsHolderKind(esei_astTokens[i - 2].st_ulKind)) {
      const ULONG ulBefore = esei_astTokens[i - 1].st_ulKind;
      if (ulBefore == STK_COLON) st.st_ulKind = STK_METHOD;
      else if (ulBefore == STK_DOT) st.st_ulKind = STK_MEMBER;
    }
    // Declarations are collected on the way, so one counts only for names after its comment.
    // Methods and members are no longer plain names here and keep their kind.
    if (st.st_ulKind == STK_NAME && abDeclaredStarts[(UBYTE)st.st_strText.ConstData()[0]] &&
        mapDeclared.count(svText) != 0) {
      st.st_ulKind = STK_DECLARED;
    }
    if (st.st_ulKind == STK_COMMENT) {
      const std::string_view svBody = ScriptEditCommentBody(st.st_strText);
      // The spaces around the colon are required. "-- target : CEntity" gives the name "target"
      // and the type "CEntity", the 3 below skipping the separator; "target: CEntity" stays an
      // ordinary comment.
      const size_t iColon = svBody.find(" : ");
      if (iColon == std::string_view::npos) continue;
      const std::string_view svName = ScriptEditTrim(svBody.substr(0, iColon));
      const std::string_view svType = ScriptEditTrim(svBody.substr(iColon + 3));
      if (svName.empty() || svType.empty()) continue;
      // Only a type that exists: looking it up adds no name.
      CDataType *pdt = mdFindDataTypeByName(std::string(svType).c_str());
      // Prose that contains the separator ends here unless its right side is exactly the name of a
      // type.
      if (pdt == nullptr) continue;
      SScriptDeclaredType &sdt = esei_asdtDeclaredTypes.Push();
      sdt.sdt_strName.Assign(svName.data(), (INDEX)svName.size());
      sdt.sdt_pdtType = pdt;
      // The first declaration of a name wins, as FindDeclaredType answers.
      mapDeclared.emplace(std::string_view(sdt.sdt_strName.ConstData(), svName.size()), pdt);
      abDeclaredStarts[(UBYTE)svName[0]] = TRUE;
      st.st_ulKind = STK_TYPE_COMMENT;
    }
  }
}

// TRUE for every name kind, plain names included, not just for names that have a variable.
BOOL CEntityScriptSourceEditInterface::IsVariableToken(INDEX iToken) {
  if (CODEGUARD_CHECK(iToken < 0 || iToken >= esei_astTokens.Count())) return FALSE;
  return ScriptEditIsNameKind(esei_astTokens[iToken].st_ulKind);
}

BOOL CEntityScriptSourceEditInterface::IsForCurrentWorld(void) { return wldGetCurrentWorld() == esei_pwoWorld; }

void CEntityScriptSourceEditInterface::NotifySelection(void) {
  if (esei_pspSelection != nullptr) esei_pspSelection->NotifySelection();
}

namespace {
constexpr SDeclMember _admSelectionProvider[] = {
  MD_MEMBER(CSelectionProvider, sp_bIsActive, "BOOL"),
};
// The attachment is flagged as neither saved nor copied, so a copy needs its own SetProperties
// call. Index 0 is the handle record in the list below.
constexpr SDeclMember _admEntityEditInterface[] = {
  MD_MEMBER(CEntityScriptSourceEditInterface, esei_hspProperties, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrScriptEdit[] = {
  mdHandleType(0, "Handle<CScriptProperties>", "CScriptProperties"),
  mdStruct<CSelectionProvider>("CSelectionProvider").Base("CObject").Members(_admSelectionProvider),
  mdStruct<CScriptSourceEditInterface>("CScriptSourceEditInterface").Base("CObject"),
  mdStruct<CEntityScriptSourceEditInterface>("CEntityScriptSourceEditInterface").Base("CScriptSourceEditInterface")
    .Members(_admEntityEditInterface),
};
}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "Debug/Editor/ScriptEdit", _adrScriptEdit);
