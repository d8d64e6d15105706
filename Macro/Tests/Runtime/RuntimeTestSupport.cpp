/*
 * Gives macros a set of native functions to call and builds the fixture around them. The functions
 * reach the interpreter and the mark count through file-level globals, which SetUp resets for each
 * test. A test loads a program, starts threads on it with the first target as their object, then
 * steps the interpreter.
 */
#include "Macro/Tests/Runtime/RuntimeTestSupport.h"
#include "Macro/Program/MacroProgram.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"

CMacroInterpreter *rtt_pmiCurrent = nullptr;
INDEX rtt_ctMarks = 0;

CDataType *CRtTarget::mdGetDataType(void) const { return mdTypeOf<CRtTarget>(); }

CString CRtTarget::Latent(void) { return rtt_mwlLink.Arm(); }

void CRtTarget::LatentDoneAtOnce(void) {
  rtt_mwlLink.Arm();
  rtt_mwlLink.Notify();
}

void CRtTarget::DropInterpreter(void) {
  obDeleteObject(rtt_pmiCurrent);
  rtt_pmiCurrent = nullptr;
}

void CRtTarget::StepAgain(void) {
  if (rtt_pmiCurrent != nullptr) rtt_pmiCurrent->Step();
}

void CRtTarget::Mark(void) { rtt_ctMarks++; }

static BOOL rtt_bSteppedOnce = FALSE;

void CRtTarget::StepOnce(void) {
  if (rtt_bSteppedOnce) return;
  // Set before stepping, so a call made from inside the nested pass returns at once.
  rtt_bSteppedOnce = TRUE;
  StepAgain();
}

namespace {
// The indices match the numbers given to the method records below, 0 for Latent up to 5 for
// StepOnce.
constexpr SDeclTypeLink _adtlRtTarget[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5)};
constexpr SDeclRecord _adrRuntimeTest[] = {
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 0, CRtTarget, Latent, "CString"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 1, CRtTarget, LatentDoneAtOnce, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 2, CRtTarget, DropInterpreter, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 3, CRtTarget, StepAgain, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 4, CRtTarget, Mark, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 5, CRtTarget, StepOnce, "void"),
  mdStruct<CRtTarget>("CRtTarget").Base("CObject").Methods(_adtlRtTarget),
};
}  // namespace
MD_DECLARE_BLOCK("RuntimeTest", "Targets", _adrRuntimeTest);

void MacroRuntime::SetUp() {
  MacroTest::SetUp();
  rttDeclareCore("RuntimeTest");
  for (CRtTarget *&prt : m_aprt) prt = memNewTypedObject<CRtTarget>(mdTypeOf<CRtTarget>());
  m_pmi = memNewTypedObject<CMacroInterpreter>(mdTypeOf<CMacroInterpreter>());
  rtt_pmiCurrent = m_pmi;
  rtt_ctMarks = 0;
  rtt_bSteppedOnce = FALSE;
}

// After DropInterpreter m_pmi still holds the old address, so only rtt_pmiCurrent tells whether
// there is an interpreter left to delete.
void MacroRuntime::TearDown() {
  // A test may have let a macro delete the interpreter.
  if (rtt_pmiCurrent != nullptr) obDeleteObject(m_pmi);
  rtt_pmiCurrent = nullptr;
  m_pmp = nullptr;
  // A test that deletes a target itself must null its slot, or it would be deleted twice.
  for (CRtTarget *prt : m_aprt) obDeleteObject(prt);
  MacroTest::TearDown();
}

void MacroRuntime::Load(const char *strText) {
  m_pmp = mttParse(strText);
  // A failed assertion leaves only Load, so callers check HasFatalFailure before going on.
  ASSERT_EQ(mttErrors(), std::vector<std::string>{});
  // As the editor does after a parse: identifiers and parents.
  m_pmp->mdPostChange();
}

void MacroRuntime::Start(const char *strFunction) {
  m_pmi->StartFunction(m_pmp, IDENT(strFunction), CVariant::FromHandle(Target(0)), FALSE);
}

INDEX MacroRuntime::Get(const char *strName) {
  const CVariant vnt = m_pmi->mi_pmii->GetVariable(IDENT(strName));
  // A stored -1 reads the same as a variable without a value.
  return vnt.HasValue() ? GetVariantInt(vnt) : -1;
}

CVariant MacroRuntime::Group(std::initializer_list<CMetaHandle> amhMembers) {
  CStaticStackArray<CMetaHandle> amh;
  for (const CMetaHandle &mh : amhMembers) amh.Push(mh);
  return CVariant::FromMetaHandleArray(amh);
}
