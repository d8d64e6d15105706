// What statements tell the parser about variables while a function is
// parsed: "var" and "global" type a variable, a Foreach over a group of a
// known element type types its iterator, an assignment to a variable the
// editor knows takes its value's type, and names the editor does not know
// get error-variable markers.

#include "Macro/Tests/MacroTestSupport.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Macro/Parser/MacroProgramText.h"

namespace {

// An editing side that knows "group" (an array of handles) and "known".
class CHintEditInterface : public CMacroProgramEditInterface {
public:
  std::vector<std::pair<std::string, CDataType *>> hei_aSet;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  BOOL IsVariable(const IDENT &idVar) override { return idVar == IDENT("group") || idVar == IDENT("known"); }
  BOOL HasVariableValue(const IDENT &idVar) override { return IsVariable(idVar); }
  CDataType *GetVariableType(const IDENT &idVar) override {
    return idVar == IDENT("group") ? mdFindDataTypeByName("CStaticStackArray<CMetaHandle>") : nullptr;
  }
  BOOL SetVariableType(const IDENT &idVar, CDataType *pdt) override {
    hei_aSet.emplace_back(idVar.GetName(), pdt);
    return TRUE;
  }
};

std::string HintTypeOf(CMacroProgram *pmp, const char *strVar) {
  CDataType *pdt = pmp->mp_msProgramSource.GetHintedVariableType(strVar);
  return pdt != nullptr ? pdt->GetNameText() : "";
}

INDEX HintErrorMarkers(CMacroProgram *pmp, const char *strVar) {
  INDEX ct = 0;
  CDynamicContainer<CMacroSourceMarker> &cmsm = pmp->mp_msProgramSource.msrc_cmsmMarkers;
  for (INDEX i = 0; i < cmsm.Count(); i++) {
    auto *pmsm = dynamic_cast<CErrorVarSourceMarker *>(cmsm[i]);
    ct += pmsm != nullptr && pmsm->vsm_idVar == IDENT(strVar);
  }
  return ct;
}

TEST_F(MacroTest, StmtHintStatementsTypeTheirVariables) {
  ASSERT_NE(mdFindDataTypeByName("CStaticStackArray<CMetaHandle>"), nullptr);
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CHintEditInterface *phei = memNewObject<CHintEditInterface>();
  pmp->mp_msProgramSource.msrc_hEditInterface = Handle<CMacroProgramEditInterface>(phei);
  macParseProgramText(pmp,
    "Macro Main ?\n{\n  var INDEX count\n  global var FLOAT speed\n  foreach e in group {\n  }\n"
    "  foreach f in nowhere {\n  }\n  known=\"text\"\n}\n");
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  EXPECT_EQ(HintTypeOf(pmp, "count"), "INDEX");
  EXPECT_EQ(HintTypeOf(pmp, "speed"), "FLOAT");
  EXPECT_EQ(HintTypeOf(pmp, "e"), "CMetaHandle");
  EXPECT_EQ(HintTypeOf(pmp, "f"), "");
  EXPECT_EQ(HintTypeOf(pmp, "known"), "CString");
  // The editor is told the declared and the iterator's types.
  const std::vector<std::pair<std::string, CDataType *>> aExpected = {
    {"count", mdFindDataTypeByName("INDEX")}, {"speed", mdFindDataTypeByName("FLOAT")},
    {"e", mdFindDataTypeByName("CMetaHandle")}};
  EXPECT_EQ(phei->hei_aSet, aExpected);
  // Names the editor does not know are marked; known ones are not.
  EXPECT_EQ(HintErrorMarkers(pmp, "count"), 1);
  EXPECT_EQ(HintErrorMarkers(pmp, "e"), 1);
  EXPECT_EQ(HintErrorMarkers(pmp, "nowhere"), 1);
  EXPECT_EQ(HintErrorMarkers(pmp, "group"), 0);
  pmp->mp_msProgramSource.msrc_hEditInterface = Handle<CMacroProgramEditInterface>();
  memDeleteObject(phei);
  mttDelete(pmp);
}

}  // namespace
