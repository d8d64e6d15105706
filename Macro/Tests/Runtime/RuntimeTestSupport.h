#pragma once
// For tests of the macro run time: a program parsed from text, run by one
// interpreter whose global variables the test reads and sets, and target
// objects that macros can call: each keeps a wait link that its Latent
// function arms and the test notifies.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroWaitLink.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include <initializer_list>

class CRtTarget : public CObject {
public:
  CMacroWaitLink rtt_mwlLink;
  CDataType *mdGetDataType(void) const override;
  // Arms the link: a macro caller waits until the test notifies it.
  CString Latent(void);
  // Arms the link and ends the operation before returning.
  void LatentDoneAtOnce(void);
  // Deletes the interpreter that runs the calling macro.
  void DropInterpreter(void);
  // Steps the interpreter that runs the calling macro again, from inside.
  void StepAgain(void);
  // Counts a call in rtt_ctMarks.
  void Mark(void);
  // Steps the interpreter again on the first call of a test only.
  void StepOnce(void);
};

class MacroRuntime : public MacroTest {
protected:
  CMacroInterpreter *m_pmi = nullptr;
  Ptr<CMacroProgram> m_pmp;       // the threads hold it too
  CRtTarget *m_aprt[3] = {};

  void SetUp() override;
  void TearDown() override;

  // Parses the program (which must have no errors) without starting it.
  void Load(const char *strText);
  // Starts the function with the first target as "This".
  void Start(const char *strFunction = "Main");
  // Loads the program and starts its Main.
  void Run(const char *strText) {
    Load(strText);
    Start();
  }
  BOOL Step(void) { return m_pmi->Step(); }
  void Set(const char *strName, INDEX i) { m_pmi->mi_pmii->SetVariable(IDENT(strName), CVariant::FromIndex(i)); }
  void Set(const char *strName, const CVariant &vnt) { m_pmi->mi_pmii->SetVariable(IDENT(strName), vnt); }
  // The interpreter variable's integer; -1 when it has no value.
  INDEX Get(const char *strName);
  INDEX Threads(void) { return m_pmi->mi_pmii->mi_cThreads.Count(); }
  CMetaHandle Target(INDEX i) { return CMetaHandle(m_aprt[i], mdTypeOf<CRtTarget>()); }
  static CVariant Group(std::initializer_list<CMetaHandle> amhMembers);
};

// The interpreter the target functions work on.
extern CMacroInterpreter *rtt_pmiCurrent;
extern INDEX rtt_ctMarks;
