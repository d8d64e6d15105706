// Programs as they come from stored data: through the reflection's
// post-read operation, with null children and error segments; and the
// variable markers as an editing side sees them.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Macro/Parser/MacroProgramText.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include <map>

namespace {

// The form in which a type's in-place operations are called: the type first, then the address of
// the object.
typedef void (*FStoredInPlace)(CDataType *, void *);

void StoredPostRead(CMacroProgram *pmp) {
  CDataType *pdt = mdTypeOf<CMacroProgram>();
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_NE(pdt, nullptr);
  FStoredInPlace pfPostRead = (FStoredInPlace)pdt->FindOperation(DTO_POSTREAD);
  ASSERT_NE(pfPostRead, nullptr);
  // Goes through the operation registered with the type, as a generic reader would, and not
  // through a direct call of mdPostRead.
  pfPostRead(pdt, pmp);
}

TEST_F(MacroTest, StoredProgramRebuildsOnlyAnEmptyTextThroughItsType) {
  CMacroProgram *pmp = mttParse("Macro A ?\n{\n  Break\n}\n ");
  // The reset empties the text but leaves the tree alone, so the rebuild can bring back the same
  // program.
  pmp->mp_msProgramSource.Reset();
  StoredPostRead(pmp);
  EXPECT_STREQ(pmp->mp_msProgramSource.msrc_strSource.ConstData(), "Macro A ?\n{\n  Break\n}\n ");
  // The remark exists in the text and not in the tree, so a needless rebuild would lose it and
  // fail the comparison below.
  pmp->mp_msProgramSource.msrc_strSource = "Macro A ?\n{\n  Break // as the author wrote it\n}\n ";
  StoredPostRead(pmp);
  EXPECT_STREQ(pmp->mp_msProgramSource.msrc_strSource.ConstData(), "Macro A ?\n{\n  Break // as the author wrote it\n}\n ");
  mttDelete(pmp);
}

TEST_F(MacroTest, StoredTreeWithNullChildrenAndErrorsRebuilds) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  auto *pmsb = dynamic_cast<CMacroStatementBlock *>(pmp->mp_cmfFunctions[0]->mf_pmsbStatementBlock);
  ASSERT_NE(pmsb, nullptr);
  pmsb->mp_cStatements.Add(nullptr);
  // The keyword and the rest of the line are stored apart and written with a space between them,
  // giving "Else this line".
  pmsb->mp_cStatements.Add(macNewSegment<CMacroStatementError>("Else", "this line", 3));
  // A handler straight from creation has no condition, and the writer puts "?" where the condition
  // would stand.
  COnHandler *poh = macNewSegment<COnHandler>();
  pmsb->mp_cOnHandlers.Add(poh);
  COnHandlerError *pohe = macNewSegment<COnHandlerError>();
  pohe->ms_strRestOfLine = "On (broken do {";
  pmsb->mp_cOnHandlers.Add(pohe);
  // A function without a block, a function kept as text, an empty entry.
  CMacroFunction *pmfNoBlock = memNewTypedObject<CMacroFunction>(mdTypeOf<CMacroFunction>());
  macDeleteOwned(pmfNoBlock->mf_pmsbStatementBlock);
  pmp->mp_cmfFunctions.Add(pmfNoBlock);
  CMacroFunctionError *pmfe = memNewTypedObject<CMacroFunctionError>(mdTypeOf<CMacroFunctionError>());
  pmfe->ms_strRestOfLine = "stray text";
  pmp->mp_cmfFunctions.Add(pmfe);
  pmp->mp_cmfFunctions.Add(nullptr);
  // Without an empty text the post-read step would keep the old one and never walk the damaged
  // tree.
  pmp->mp_msProgramSource.Reset();

  StoredPostRead(pmp);
  // Identifiers and variables are gathered by separate walks over the same tree, and each has to
  // get past the null entries. The variable list is not examined; finishing the walk is the test.
  pmp->mdPostChange();
  CMacroVariableList aidVariables;
  pmp->CollectVariables(aidVariables);
  const std::string strText = pmp->mp_msProgramSource.msrc_strSource.ConstData();
  EXPECT_NE(strText.find("Else this line"), std::string::npos);
  EXPECT_NE(strText.find("} On ? do {"), std::string::npos);
  EXPECT_NE(strText.find("On (broken do {"), std::string::npos);
  // The line end in front matters: the program's first function opens the text, so this can only
  // match the header of the later function without a block.
  EXPECT_NE(strText.find("\nMacro Main ?\n"), std::string::npos);
  EXPECT_NE(strText.find("\nstray text\n"), std::string::npos);
  EXPECT_GE(poh->mcs_iID, 0);
  // The rebuilt text parses again.
  CMacroProgram *pmpAgain = mttParse(strText.c_str());
  // The rebuilt text has two functions called Main, and the search must return the first.
  EXPECT_EQ(pmpAgain->FindFunction(IDENT("Main")), pmpAgain->mp_cmfFunctions[0]);
  mttDelete(pmpAgain);
  mttDelete(pmp);
}

// An editing side that knows two variables; "enemy" holds a selected entity.
class CStoredEditInterface : public CMacroProgramEditInterface {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  // "unset" is known but has no value, while "enemy" is known, has one and is selected. That gives
  // the markers three cases to tell apart, counting names that are not known at all.
  BOOL IsVariable(const IDENT &idVar) override { return idVar == IDENT("enemy") || idVar == IDENT("unset"); }
  BOOL HasVariableValue(const IDENT &idVar) override { return idVar == IDENT("enemy"); }
  BOOL IsVariableSelected(const IDENT &idVar) override { return idVar == IDENT("enemy"); }
};
class CStoredSelection : public CEntitySelectionProvider {
public:
  // Can be switched during the test to change the answer between two queries.
  BOOL ss_bEmpty = FALSE;
  BOOL IsSelectionEmpty(void) override { return ss_bEmpty; }
};

TEST_F(MacroTest, VariableMarkersFollowWhatTheEditorKnows) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CStoredEditInterface *pmpei = memNewObject<CStoredEditInterface>();
  CStoredSelection *pss = new CStoredSelection;
  pmpei->mpei_pespSelection = pss;
  // The editing side is reached through a handle, so the source can notice later that it has been
  // deleted.
  pmp->mp_msProgramSource.msrc_hEditInterface = Handle<CMacroProgramEditInterface>(pmpei);
  ASSERT_TRUE(macParseProgramText(pmp, "Macro M ?\n{\n  Wait enemy == unset or other == 1\n}\n "));
  // Variable operands by name: known ones get the plain marker.
  std::map<std::string, INDEX> mapKinds;
  CMacroSource &msrc = pmp->mp_msProgramSource;
  for (INDEX i = 0; i < msrc.msrc_cmsmMarkers.Count(); i++) {
    auto *pvsm = dynamic_cast<CVarSourceMarker *>(msrc.msrc_cmsmMarkers[i]);
    // Keyed by name, which works because each variable occurs once in the condition. Both an
    // unknown name and a known one without a value are expected to give the error kind.
    if (pvsm != nullptr) mapKinds[pvsm->GetHint().GetName()] = pvsm->GetKind();
  }
  EXPECT_EQ(mapKinds, (std::map<std::string, INDEX>{{"enemy", MSMK_SELECTEDVAR}, {"unset", MSMK_ERRORVAR}, {"other", MSMK_ERRORVAR}}));
  // Nothing is parsed again after this change, so the new kind shows that GetKind asks the editing
  // side on each call and stores no answer.
  pss->ss_bEmpty = TRUE;
  for (INDEX i = 0; i < msrc.msrc_cmsmMarkers.Count(); i++) {
    auto *pvsm = dynamic_cast<CVarSourceMarker *>(msrc.msrc_cmsmMarkers[i]);
    if (pvsm != nullptr && pvsm->GetHint() == IDENT("enemy")) {
      EXPECT_EQ(pvsm->GetKind(), MSMK_VAR);
    }
  }
  // Once the editing side is gone the markers keep their plain kinds.
  memDeleteObject(pmpei);
  for (INDEX i = 0; i < msrc.msrc_cmsmMarkers.Count(); i++) {
    auto *pvsm = dynamic_cast<CVarSourceMarker *>(msrc.msrc_cmsmMarkers[i]);
    if (pvsm != nullptr && pvsm->GetHint() == IDENT("enemy")) {
      EXPECT_EQ(pvsm->GetKind(), MSMK_VAR);
    }
  }
  mttDelete(pmp);
}

}  // namespace
