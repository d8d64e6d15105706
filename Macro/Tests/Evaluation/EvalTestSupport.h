#pragma once
// For tests of expression evaluation: a running game whose time the test
// sets, a current world (for event registrations), and one interpreter
// with one thread that is the current macro thread. Expressions are built
// as trees and numbered like a program numbers its segments.

#include "Macro/Tests/MacroTestSupport.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroThread.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <optional>

class CWorld;

class EvalFixture : public MacroTest {
protected:
  CFixedTimeGame m_game;
  CWorld *m_pwo = nullptr;
  CMacroInterpreterImp *m_pmii = nullptr;
  CMacroThread *m_pmt = nullptr;
  std::optional<CMacroContextSwitch> m_mcs;
  INDEX m_iNextID = 0;

  void SetUp() override;
  void TearDown() override;

  // A new thread of the interpreter (not made current).
  CMacroThread *NewThread(void);
  // Numbers every segment of the tree that has no identifier yet; returns
  // the tree.
  template<class T> T *Numbered(T *pme) {
    NumberTree(pme);
    return pme;
  }
  void NumberTree(CMacroCodeSegment *pmcs);
  // The simulation time, in seconds.
  void SetTime(double dSeconds);
  // Sets a variable of the current thread.
  void SetVar(const char *strName, const CVariant &vnt);
  CVariant GetVar(const char *strName);
};

// A new world made current, with the script interface its scripting domain
// asks for; evtEndWorld releases (and so deletes) it.
CWorld *evtBeginWorld(void);
void evtEndWorld(void);

// Tree builders (each a new segment owned by whatever it is put into).
CObjectExpression *evtInt(SLONG sl);
CObjectExpression *evtFloat(FLOAT f);
CObjectExpression *evtString(const char *str);
CObjectExpression *evtVar(const char *strName);
// A condition that is the integer variable's value.
CBoolMacroExpression *evtFlag(const char *strName);
// A condition whose evaluation sets the variable to 1 (and is true).
CBoolMacroExpression *evtMarks(const char *strName);
