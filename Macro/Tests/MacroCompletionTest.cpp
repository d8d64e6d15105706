// Completion lists of the source markers: object names, member functions
// of reflected classes, templates of the segment classes, function names.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Markers/MacroSourceMarkers.h"
#include "Macro/Parser/MacroOperators.h"
#include "Macro/Parser/MacroTokens.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Macro/Program/MacroStatement.h"
#include <map>

// Supplies three functions whose records below differ in their flags. The bodies are empty because
// only the declarations matter to completion.
class CCompletionBase : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCompletionBase>(); }
  void Shared(INDEX) {}
  void Latent(FLOAT) {}
  void Hidden(void) {}
};

// Declares Shared again with other parameters, so a list for this class has two candidates of the
// same name and must show just one.
class CCompletionDerived : public CCompletionBase {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCompletionDerived>(); }
  void Shared(FLOAT, INDEX) {}
};

// A statement class offered for insertion, and an abstract one that never is.
class CCompletionAbstractStatement : public CMacroStatement {
public:
  // The pure virtual function makes the class impossible to create. Its record below sets no flag
  // by hand to say so.
  virtual void MustBeDefined(void) = 0;
};
class CCompletionStatement : public CMacroStatement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCompletionStatement>(); }
  // This text comes back as the insert text of the "Probe" entry in the template list.
  CString GetTemplateText(void) override { return "Probe ^?\n"; }
};

namespace {

// Type and name of each argument appear in the display text of a completion, as in "Latent(FLOAT
// fTime)".
constexpr SDeclArgument _adaCompletionIndex[] = {{"INDEX", "iCount"}};
constexpr SDeclArgument _adaCompletionFloat[] = {{"FLOAT", "fTime"}};
constexpr SDeclArgument _adaCompletionTwo[] = {{"FLOAT", "fScale"}, {"INDEX", "iCount"}};
// The numbers refer to the function types in _adrCompletion, where each mdFunctionType takes its
// own number as first argument. Links and records have to be renumbered together.
constexpr SDeclTypeLink _adtlCompletionBase[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2)};
// Only the function the class itself declares is linked; the inherited ones are reached through
// its base.
constexpr SDeclTypeLink _adtlCompletionDerived[] = {mdByIndex(3)};

// Each function has a type record and a global record that share one number. The flags decide what
// completion offers: Shared and Latent carry one and are listed, while Hidden carries none and is
// left out.
constexpr SDeclRecord _adrCompletion[] = {
  mdFunctionType<&CCompletionBase::Shared, _adaCompletionIndex>(0, "CCompletionBase", "Shared", "void").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CCompletionBase::Shared>("CCompletionBase::Shared", 0),
  mdFunctionType<&CCompletionBase::Latent, _adaCompletionFloat>(1, "CCompletionBase", "Latent", "void").Flags(DTF_LATENT),
  mdFunctionGlobal<&CCompletionBase::Latent>("CCompletionBase::Latent", 1),
  mdFunctionType<&CCompletionBase::Hidden>(2, "CCompletionBase", "Hidden", "void"),
  mdFunctionGlobal<&CCompletionBase::Hidden>("CCompletionBase::Hidden", 2),
  mdFunctionType<&CCompletionDerived::Shared, _adaCompletionTwo>(3, "CCompletionDerived", "Shared", "void").Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CCompletionDerived::Shared>("CCompletionDerived::Shared", 3),
  mdStruct<CCompletionBase>("CCompletionBase").Base("CObject").Methods(_adtlCompletionBase),
  mdStruct<CCompletionDerived>("CCompletionDerived").Base("CCompletionBase").Methods(_adtlCompletionDerived),
  mdStruct<CCompletionAbstractStatement>("CCompletionAbstractStatement").Base("CMacroStatement").Display("Abstract probe"),
  mdStruct<CCompletionStatement>("CCompletionStatement").Base("CMacroStatement").Display("Probe"),
};
// SetUp declares the block by its first name, so the two strings must agree.
MD_DECLARE_BLOCK("MacroCompletionTest", "Classes", _adrCompletion);

class MacroCompletionTest : public MacroTest {
protected:
  void SetUp() override {
    MacroTest::SetUp();
    rttDeclareCore("MacroCompletionTest");
  }
};

// Keeps the order of the list, so a comparison with the result checks the contents, the count and
// the order together.
std::vector<std::string> CompletionDisplays(const CMacroCompletionList &amci) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < amci.Count(); i++) astr.push_back(amci[i].mci_strDisplay.ConstData());
  return astr;
}

// The fixed entries come first, followed by the variables. The same list object is filled twice,
// and the second result has four entries and not six, so filling replaces what was there.
TEST_F(MacroCompletionTest, ObjectNamesBeginWithThisAndNull) {
  CMacroProgram *pmp = memNewTypedObject<CMacroProgram>(mdTypeOf<CMacroProgram>());
  CMacroCompletionList amci;
  macListObjectCompletions(pmp->mp_msProgramSource, amci);
  EXPECT_EQ(CompletionDisplays(amci), (std::vector<std::string>{"This", "NULL"}));
  mttDelete(pmp);

  // After a parse: the variables the function named, in order.
  pmp = mttParse("Macro M ?\n{\n  x = 1\n  Wait y == x\n}\n ");
  // This refers into the program, as do the markers found through it, so none of them may be used
  // after mttDelete.
  CMacroSource &msrc = pmp->mp_msProgramSource;
  CMacroSourceMarker *pmsmVar = nullptr;
  // The markers are of mixed classes, hence the dynamic_cast. The search ends at the first
  // variable marker; any would do, since the list covers the variables of the function and not
  // only its own.
  for (INDEX i = 0; i < msrc.msrc_cmsmMarkers.Count() && pmsmVar == nullptr; i++) {
    if (dynamic_cast<CVarSourceMarker *>(msrc.msrc_cmsmMarkers[i]) != nullptr) pmsmVar = msrc.msrc_cmsmMarkers[i];
  }
  ASSERT_NE(pmsmVar, nullptr);
  // The macro names x twice, in the assignment and in the comparison, yet x is listed once. y
  // follows because it is first named later.
  pmsmVar->GetCompletions(amci);
  EXPECT_EQ(CompletionDisplays(amci), (std::vector<std::string>{"This", "NULL", "x", "y"}));
  mttDelete(pmp);
}

// The two classes declare four functions between them. The base's Shared is hidden by the derived
// one and Hidden has no flag, which leaves two entries, the derived class's own first.
TEST_F(MacroCompletionTest, MemberFunctionsOfAClassAndItsBases) {
  CMacroCompletionList amci;
  CFunctionSourceMarker fsm(mdFindDataTypeByName("CCompletionDerived"));
  fsm.GetCompletions(amci);
  // The entries are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(amci.Count(), 2);
  // The derived declaration hides the base's, with its own parameters.
  EXPECT_STREQ(amci[0].mci_strDisplay.ConstData(), "Shared(FLOAT fScale, INDEX iCount)");
  // Only the bare name is inserted; the parameters are for display.
  EXPECT_STREQ(amci[0].mci_strInsert.ConstData(), "Shared");
  // The icon marks latent functions: Shared gets none, and Latent gets the clock.
  EXPECT_TRUE(amci[0].mci_idIcon.IsEmpty());
  EXPECT_STREQ(amci[1].mci_strDisplay.ConstData(), "Latent(FLOAT fTime)");
  EXPECT_STREQ(amci[1].mci_idIcon.GetName(), "Icon.Clock");

  // A class without flagged functions, and a global call, list nothing.
  CFunctionSourceMarker fsmPlain(mdFindDataTypeByName("CMacroProgram"));
  // The list still holds the two entries from above, so a count of 0 also shows that it was
  // cleared.
  fsmPlain.GetCompletions(amci);
  EXPECT_EQ(amci.Count(), 0);
  // A marker with no class stands for a global call and must cope with the null type.
  CFunctionSourceMarker fsmGlobal(nullptr);
  fsmGlobal.GetCompletions(amci);
  EXPECT_EQ(amci.Count(), 0);
}

// GetCompletionEntries returns a list of its own instead of filling one passed in. The growth step
// is 16 even when the marker has nothing to offer, as with the comment and error markers.
TEST_F(MacroCompletionTest, CompletionEntriesComeInAListGrowingBySixteen) {
  CFunctionSourceMarker fsm(mdFindDataTypeByName("CCompletionDerived"));
  CCommentSourceMarker csm;
  CStatementErrorMarker sem;
  const struct {
    CMacroSourceMarker *pmsm;
    std::vector<std::string> astrDisplays;
  } acases[] = {
    {&fsm, {"Shared(FLOAT fScale, INDEX iCount)", "Latent(FLOAT fTime)"}},
    {&csm, {}},
    {&sem, {}},
  };
  // The calls go through the base pointer, so each marker's own completions are reached by virtual
  // dispatch.
  for (const auto &c : acases) {
    const CMacroCompletionList amci = c.pmsm->GetCompletionEntries();
    EXPECT_EQ(CompletionDisplays(amci), c.astrDisplays);
    EXPECT_EQ(amci.sa_ctAllocationStep, 16);
  }
}

// The marker must be there, and must know the hint class, both after parsing and after the text
// has been written out again. The second pass checks the same program, not a new one.
TEST_F(MacroCompletionTest, ThisHintListsTheHintClassAfterTheParse) {
  CMacroProgram *pmp = mttParse("Macro M CCompletionDerived\n{\n}\n ");
  for (const bool bRebuilt : {false, true}) {
    SCOPED_TRACE(bRebuilt);
    if (bRebuilt) mttText(pmp);
    CMacroSource &msrc = pmp->mp_msProgramSource;
    CThisHintSourceMarker *pthsm = nullptr;
    // The search is repeated in each pass instead of keeping the pointer from the first, since
    // writing the text comes between them.
    for (INDEX i = 0; i < msrc.msrc_cmsmMarkers.Count() && pthsm == nullptr; i++) {
      pthsm = dynamic_cast<CThisHintSourceMarker *>(msrc.msrc_cmsmMarkers[i]);
    }
    ASSERT_NE(pthsm, nullptr);
    EXPECT_EQ(pthsm->GetKind(), MSMK_THISHINT);
    CMacroCompletionList amci;
    pthsm->GetCompletions(amci);
    // These are the Shared and Latent that a function marker for CCompletionDerived lists.
    EXPECT_EQ(amci.Count(), 2);
  }
  mttDelete(pmp);
}

TEST_F(MacroCompletionTest, TemplatesListConcreteClassesOnly) {
  CMacroCompletionList amci;
  CStatementSourceMarker ssm;
  ssm.GetCompletions(amci);
  // Keyed by display name, so the checks do not depend on the order of the entries. Should two
  // entries share a name, the later one would win.
  std::map<std::string, std::string> mapTemplates;
  for (INDEX i = 0; i < amci.Count(); i++) mapTemplates[amci[i].mci_strDisplay.ConstData()] = amci[i].mci_strInsert.ConstData();
  EXPECT_EQ(mapTemplates["Probe"], "Probe ^?\n");
  // count is used because indexing a map with a missing key would add that key.
  EXPECT_EQ(mapTemplates.count("Abstract probe"), 0u);
  EXPECT_EQ(mapTemplates["If"], "If (^?) {\n  }\n");
  // Bool-expression templates hold no statement.
  CBoolExpressionSourceMarker bsm;
  bsm.GetCompletions(amci);
  // Without this the loop below would pass on an empty list without checking anything.
  EXPECT_GT(amci.Count(), 0);
  for (INDEX i = 0; i < amci.Count(); i++) EXPECT_NE(amci[i].mci_strDisplay, "Probe");
}

// The note ahead of the first macro yields no entry; the functions come in source order.
TEST_F(MacroCompletionTest, ProgramMarkerListsExecutableFunctions) {
  CMacroProgram *pmp = mttParse("// note\nMacro A ?\n{\n}\nMacro B ?\n{\n}\n ");
  CMacroProgramSourceMarker mpsm;
  // The marker is built by hand rather than taken from the parsed source, so its owner has to be
  // set before completions are asked for.
  mpsm.msm_pmsrcOwner = &pmp->mp_msProgramSource;
  CMacroCompletionList amci;
  mpsm.GetCompletions(amci);
  EXPECT_EQ(CompletionDisplays(amci), (std::vector<std::string>{"A", "B"}));
  mttDelete(pmp);
  // The program is gone: an empty list.
  CMacroSource msrc;
  // The old owner was part of the deleted program. The marker has to be pointed at a live source
  // before it is asked again; this one belongs to no program.
  mpsm.msm_pmsrcOwner = &msrc;
  mpsm.GetCompletions(amci);
  EXPECT_EQ(amci.Count(), 0);
}

// One minus sign stands for two operators, and the position passed to macFindOperator picks
// between negation and subtraction.
TEST_F(MacroCompletionTest, OperatorQueries) {
  const COperator *popNeg = macFindOperator('-', MOPP_PREFIX);
  const COperator *popSub = macFindOperator('-', MOPP_INFIX);
  ASSERT_TRUE(popNeg != nullptr && popSub != nullptr);
  EXPECT_EQ(popNeg->op_iID, MOPI_NEG);
  EXPECT_TRUE(popNeg->IsPrefix() && popNeg->IsUnary() && popNeg->IsRightAssociative());
  EXPECT_FALSE(popNeg->IsInfix() || popNeg->IsBinary() || popNeg->IsLeftAssociative());
  EXPECT_EQ(popSub->op_iID, MOPI_SUB);
  EXPECT_TRUE(popSub->IsInfix() && popSub->IsBinary() && popSub->IsLeftAssociative());
  // The count leaves out the closing row: the operators have the indexes 0 to 20, and index 21 is
  // the end mark.
  EXPECT_EQ(macGetOperatorCount(), 21);
  for (INDEX i = 0; i < macGetOperatorCount(); i++) {
    EXPECT_FALSE(mac_aopOperators[i].IsPostfix());
    // Each operator's ID is its row in the table, so the table can be indexed by ID. An operator
    // inserted in the middle shifts the IDs of all that follow.
    EXPECT_EQ(mac_aopOperators[i].op_iID, i);
  }
  // The row after the last operator has the precedence -1, below that of any operator looked up
  // here, which marks the end of the table.
  EXPECT_EQ(mac_aopOperators[macGetOperatorCount()].op_iPrecedence, -1);
  EXPECT_TRUE(macFindOperator(MKW_NOT, MOPP_PREFIX)->IsRightAssociative());
  // The same 1000 is the precedence of CAndThenBoolMacroExpression, so the operator table and the
  // expression class agree.
  EXPECT_EQ(macFindOperator(MKW_THEN, MOPP_INFIX)->op_iPrecedence, 1000);
}

}  // namespace
