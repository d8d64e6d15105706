#pragma once
// CMacroStatement: the base of every statement of a macro function. Its
// operations after those of the code segment drive a macro thread: a thread
// keeps its current statement, calls Execute, and on completion Proceed,
// which decides (through the parents' OnChildFinished) what runs next.

#include "Macro/Program/MacroCodeSegment.h"

class CMacroStatement : public CMacroCodeSegment {
public:
  CMacroStatement *ms_pmsParent = nullptr;  // enclosing statement; not owned

  // The statement becomes current / stops being current.
  virtual void OnEnter(void);
  virtual void OnLeave(void);
  // Once per thread step on the current statement: OnTick here, then the
  // parent's Tick.
  virtual void Tick(void);
  virtual void OnTick(void);
  // After Execute completed: true when the thread has a current statement
  // to execute next. The base asks the parent's OnChildFinished.
  virtual BOOL Proceed(void);
  // A child completed; the base answers false.
  virtual BOOL OnChildFinished(void);
  virtual BOOL IsLoop(void);
};
