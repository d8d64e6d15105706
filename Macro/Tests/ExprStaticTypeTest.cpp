// The types object expressions are known to have while a program is parsed
// or written: constants, "This" (the function's hint class), variables the
// editor or a "var" line types, and calls of a class's own functions. The
// text writer hands them to the function and event markers.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Parser/MacroParser.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// Makes the program current with a hint class while it lives.
class CStaticTypeScope {
public:
  CMacroProgram *sts_pmp;
  CStaticTypeScope(CMacroProgram *pmp, CDataType *pdtHint) : sts_pmp(pmp) {
    macSetCurrentProgram(pmp);
    macSetCurrentHintClass(pdtHint);
  }
  ~CStaticTypeScope() {
    macSetCurrentHintClass(nullptr);
    macSetCurrentProgram(nullptr);
  }
};

// An editing side that types one variable.
class CStaticTypeEditInterface : public CMacroProgramEditInterface {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  CDataType *GetVariableType(const IDENT &idVar) override {
    return idVar == IDENT("graph") ? mdFindDataTypeByName("CGraph") : nullptr;
  }
};

TEST_F(MacroTest, ExprStaticTypesOfConstantsThisAndCalls) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CDataType *pdtGraph = mdFindDataTypeByName("CGraph");
  ASSERT_NE(pdtGraph, nullptr);
  {
    CStaticTypeScope sts(pmp, pdtGraph);
    EXPECT_EQ(CIntegerConstObjectExpression(1).GetStaticType(), mdFindDataTypeByName("SLONG"));
    EXPECT_EQ(CFloatConstObjectExpression(1.0f).GetStaticType(), mdFindDataTypeByName("FLOAT"));
    EXPECT_EQ(CStringConstObjectExpression("a").GetStaticType(), mdFindDataTypeByName("CString"));
    EXPECT_EQ(CThisObjectExpression().GetStaticType(), pdtGraph);
    EXPECT_EQ(CNullObjectExpression().GetStaticType(), nullptr);

    // A function the class itself declares gives its return type.
    CFunctionObjectExpression foe;
    foe.foe_poeObject = macNewSegment<CThisObjectExpression>();
    foe.foe_idFunction = IDENT("mdGetName");
    EXPECT_EQ(foe.GetStaticType(), mdFindDataTypeByName("CString"));
    // Names compare exactly; unknown names and global calls have no type.
    foe.foe_idFunction = IDENT("mdgetname");
    EXPECT_EQ(foe.GetStaticType(), nullptr);
    foe.foe_idFunction = IDENT();
    EXPECT_EQ(foe.GetStaticType(), nullptr);
    CFunctionObjectExpression foeGlobal;
    foeGlobal.foe_idFunction = IDENT("mdGetName");
    EXPECT_EQ(foeGlobal.GetStaticType(), nullptr);
  }
  {
    // Functions of a base class are not searched.
    CStaticTypeScope sts(pmp, mdFindDataTypeByName("CStepGraph"));
    CFunctionObjectExpression foe;
    foe.foe_poeObject = macNewSegment<CThisObjectExpression>();
    foe.foe_idFunction = IDENT("mdGetName");
    EXPECT_EQ(foe.GetStaticType(), nullptr);
  }
  mttDelete(pmp);
}

TEST_F(MacroTest, ExprStaticTypesOfVariablesComeFromTheEditorOrAVarLine) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CStaticTypeEditInterface *pmpei = memNewObject<CStaticTypeEditInterface>();
  pmp->mp_msProgramSource.msrc_hEditInterface = Handle<CMacroProgramEditInterface>(pmpei);
  {
    CStaticTypeScope sts(pmp, nullptr);
    EXPECT_EQ(CVarObjectExpression(IDENT("graph")).GetStaticType(), mdFindDataTypeByName("CGraph"));
    EXPECT_EQ(CVarObjectExpression(IDENT("other")).GetStaticType(), nullptr);
    pmp->mp_msProgramSource.AddHintedVariable("other");
    pmp->mp_msProgramSource.SetHintedVariableType("other", IDENT("INDEX"));
    EXPECT_EQ(CVarObjectExpression(IDENT("other")).GetStaticType(), mdFindDataTypeByName("INDEX"));
  }
  pmp->mp_msProgramSource.msrc_hEditInterface = Handle<CMacroProgramEditInterface>();
  memDeleteObject(pmpei);
  mttDelete(pmp);
}

// Writing a function with a hint class: the event and function markers
// carry the class "This" stands for.
TEST_F(MacroTest, ExprStaticTypesReachTheWrittenMarkers) {
  CMacroProgram *pmp = mttParse("Macro Main CGraph\n{\n  Send event This.Changed\n  Action This.SetStretchX(2)\n}\n ");
  EXPECT_EQ(mttErrors(), std::vector<std::string>{});
  mttText(pmp);
  CDataType *pdtGraph = mdFindDataTypeByName("CGraph");
  BOOL bEvent = FALSE, bFunction = FALSE;
  CDynamicContainer<CMacroSourceMarker> &cmsm = pmp->mp_msProgramSource.msrc_cmsmMarkers;
  for (INDEX i = 0; i < cmsm.Count(); i++) {
    if (auto *pesm = dynamic_cast<CEventSourceMarker *>(cmsm[i])) bEvent |= pesm->esm_pdtClass == pdtGraph;
    if (auto *pfsm = dynamic_cast<CFunctionSourceMarker *>(cmsm[i])) bFunction |= pfsm->fsm_pdtClass == pdtGraph;
  }
  EXPECT_TRUE(bEvent);
  EXPECT_TRUE(bFunction);
  mttDelete(pmp);
}

}  // namespace
