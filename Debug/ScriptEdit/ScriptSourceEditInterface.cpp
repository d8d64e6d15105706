/*
 * Declares the two script editing interfaces to the reflection system and hands their tokenizing
 * to scrTokenizeLua.
 */
#include "Debug/ScriptEdit/ScriptSourceEditInterface.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CScriptSourceEditInterface::mdGetDataType(void) const { return mdTypeOf<CScriptSourceEditInterface>(); }
CDataType *CEntityScriptSourceEditInterface::mdGetDataType(void) const {
  return mdTypeOf<CEntityScriptSourceEditInterface>();
}

// Virtual, so a derived interface can read its text differently. Tokens are appended: a caller
// that reuses the array must clear it first.
void CScriptSourceEditInterface::Tokenize(const char *strText, CStaticStackArray<SScriptToken> &astTokens) {
  scrTokenizeLua(strText, astTokens);
}

void CEntityScriptSourceEditInterface::SetProperties(CEntityProperties *pep) { esei_hepProperties = pep; }

namespace {
// mdByIndex(0) refers to the handle type, record 0 of _adrScriptEdit, so the two must be kept in
// step. esei_pwoWorld is not declared, so reflection does not know of it.
constexpr SDeclMember _admEntityEditInterface[] = {
  MD_MEMBER(CEntityScriptSourceEditInterface, esei_hepProperties, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
constexpr SDeclRecord _adrScriptEdit[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStruct<CScriptSourceEditInterface>("CScriptSourceEditInterface").Base("CObject"),
  mdStruct<CEntityScriptSourceEditInterface>("CEntityScriptSourceEditInterface").Base("CScriptSourceEditInterface")
    .Members(_admEntityEditInterface),
};
}  // namespace

MD_DECLARE_BLOCK("ScriptLua", "Debug/ScriptEdit", _adrScriptEdit);
