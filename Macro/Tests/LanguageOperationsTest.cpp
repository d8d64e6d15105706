// Small operations of the macro language: the inequality of values, a
// statement list run under a context of its own, and the records that
// start out unset (wait links, interpreter lists).

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Program/MacroExpression.h"
#include "Macro/Program/MacroRunContext.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

// Notes which run context was current each time it ran.
class CLangOpsProbe : public CMacroStatement {
public:
  // One entry is added per run, so the length tells how often the statement ran and each entry
  // tells under which context. The pointers are only compared.
  std::vector<CMacroRunContext *> lop_apmrcSeen;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CLangOpsProbe>(); }
  BOOL Execute(BOOL) override {
    lop_apmrcSeen.push_back(macGetCurrentRunContext());
    return TRUE;
  }
};

namespace {

// Gives the probe a type record under CMacroStatement, which its mdGetDataType refers to.
constexpr SDeclRecord _adrLanguageOperations[] = {
  mdStruct<CLangOpsProbe>("CLangOpsProbe").Base("CMacroStatement"),
};
// The first name is the one SetUp passes to rttDeclareCore; the two must stay the same.
MD_DECLARE_BLOCK("LanguageOperationsTest", "Probes", _adrLanguageOperations);

class LanguageOperations : public MacroTest {
protected:
  void SetUp() override {
    MacroTest::SetUp();
    rttDeclareCore("LanguageOperationsTest");
  }
};

// Covers equal and different values, and the void value on either side and on both. The last row
// shows that a void value is not taken for the number 0.
TEST_F(LanguageOperations, InequalityIsTheNegatedEqualityTest) {
  const struct {
    CVariant vntA, vntB;
    BOOL bDiffer;
  } acases[] = {
    {CVariant::FromIndex(2), CVariant::FromIndex(2), FALSE},
    {CVariant::FromIndex(2), CVariant::FromIndex(3), TRUE},
    {CVariant::FromString("a"), CVariant::FromString("a"), FALSE},
    // A void value is equal to nothing, itself included.
    {CVariant(), CVariant(), TRUE},
    {CVariant(), CVariant::FromIndex(0), TRUE},
    {CVariant::FromIndex(0), CVariant(), TRUE},
  };
  for (const auto &c : acases) {
    EXPECT_EQ(macIsNotEqual(c.vntA, c.vntB), c.bDiffer) << c.vntA.ToString().ConstData() << " " << c.vntB.ToString().ConstData();
  }
}

// The context must be current while the statements run, and neither current nor referenced any
// longer once they are done.
TEST_F(LanguageOperations, StatementsRunUnderTheirContextWhichIsLetGoAfterwards) {
  Ptr<CMacroRunContext> pmrc = memNewTypedObject<CMacroRunContext>(mdTypeOf<CMacroRunContext>());
  // The statement list holds the addresses of these two locals. They are declared after pmrc and
  // so are destroyed before it, and the Clear further down empties the list in time.
  CLangOpsProbe lopFirst, lopSecond;
  pmrc->mrc_apmsStatements.Push(&lopFirst);
  pmrc->mrc_apmsStatements.Push(&lopSecond);
  macRunStatementsUnderContext(pmrc.Get());
  // Comparing with a vector of one element checks two things at once: the probe ran exactly once,
  // and pmrc was the current context.
  EXPECT_EQ(lopFirst.lop_apmrcSeen, std::vector<CMacroRunContext *>{pmrc.Get()});
  EXPECT_EQ(lopSecond.lop_apmrcSeen, std::vector<CMacroRunContext *>{pmrc.Get()});
  EXPECT_EQ(macGetCurrentRunContext(), nullptr);
  // The one reference left is that of the local Ptr. A higher count would mean that the run had
  // kept one.
  EXPECT_EQ(pmrc->so_ctReferences, 1);

  // An empty list: the context is taken and let go again.
  pmrc->mrc_apmsStatements.Clear();
  macRunStatementsUnderContext(pmrc.Get());
  EXPECT_EQ(macGetCurrentRunContext(), nullptr);
  EXPECT_EQ(pmrc->so_ctReferences, 1);
}

// Both objects are examined straight after creation, before anything has been assigned to them.
TEST_F(LanguageOperations, WaitLinksAndInterpreterListsStartUnset) {
  CMacroWaitLink mwl;
  // An unset link still answers with a label, a fixed text rather than an empty one.
  EXPECT_STREQ(mwl.GetLabel().ConstData(), "__LInvalid");
  EXPECT_EQ(mwl.mwl_hmtThread.Get(), nullptr);
  EXPECT_EQ(mwl.mwl_iSerial, -1);
  EXPECT_FALSE(mwl.IsArmed());

  CMacroInterpreterImp *pmii = memNewTypedObject<CMacroInterpreterImp>(mdTypeOf<CMacroInterpreterImp>());
  EXPECT_EQ(pmii->mi_cVariables.Count(), 0);
  // The growth step is set while the list is still empty, and is the same for variables and
  // threads.
  EXPECT_EQ(pmii->mi_cVariables.sa_ctAllocationStep, 16);
  EXPECT_EQ(pmii->mi_cThreads.Count(), 0);
  EXPECT_EQ(pmii->mi_cThreads.sa_ctAllocationStep, 16);
  EXPECT_EQ(pmii->mi_ctIDCounter, 0);
  EXPECT_EQ(pmii->mi_ctRecursionPass, 0);
  EXPECT_FALSE(pmii->mi_bDeleteSelf);
  EXPECT_EQ(pmii->mi_pmiMacroInterpreter.Get(), nullptr);
  // pmii is a raw pointer, so nothing deletes the interpreter when the scope ends.
  obDeleteObject(pmii);
}

}  // namespace
