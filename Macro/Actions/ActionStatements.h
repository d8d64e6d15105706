#pragma once
// The statements that act: wait for a condition, send an event, print, run
// another macro function as a thread, call a reflected function of
// objects, assign a variable and declare a variable's type. Expressions
// and arguments are owned.

#include "Macro/Program/MacroStatement.h"
#include "Macro/Variants/MacroVariants.h"
#include "Engine/Base/Containers/StaticArray.h"

class CBoolMacroExpression;
class CObjectExpression;

class CMacroStatementWait : public CMacroStatement {
public:
  CBoolMacroExpression *ms_pbmeExpression = nullptr;  // owned

  ~CMacroStatementWait() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  // Suspends when reached; completes on a later step when the condition
  // holds (never without one).
  BOOL Execute(BOOL bEntering) override;
  // Begin / End of the condition.
  void OnEnter(void) override;
  void OnLeave(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
};

// "Send event sender.Event".
class CMacroStatementNotify : public CMacroStatement {
public:
  CObjectExpression *ms_poeEventSender = nullptr;  // owned
  IDENT ms_idEvent;

  ~CMacroStatementNotify() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // Throws the event for the sender, or for each object of an array.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
};

class CMacroStatementPrint : public CMacroStatement {
public:
  CString ms_strText;                        // older data only
  CObjectExpression *ms_poeValue = nullptr;  // owned

  ~CMacroStatementPrint() override;
  CDataType *mdGetDataType(void) const override;
  // Collects nothing and visits only itself.
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // Logs "Macro<n>: <value>" with a process-wide print counter.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  // Older data: the text becomes a string constant.
  virtual void UpgradeAfterRead(void);
  void mdPostRead(void) { UpgradeAfterRead(); }
};

// "Run [each] object.Function": a function of the program as a new thread.
// What a Run statement's starting did.
enum ERunMacroStart {
  RMS_NOTHING,  // nothing to start (or refused for good)
  RMS_STARTED,
  RMS_NOROOM,   // the step's thread bound is reached: try again next step
};

class CMacroStatementRunMacro : public CMacroStatement {
public:
  CObjectExpression *ms_poeObject = nullptr;  // owned
  IDENT ms_idFunction;
  BOOL ms_bRunOnEach = FALSE;

  CMacroStatementRunMacro();
  ~CMacroStatementRunMacro() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // Starts the function as a thread (one per live object with "each") and
  // waits for it.
  BOOL Execute(BOOL bEntering) override;
  ERunMacroStart StartThreads(void);
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  virtual CString GetKeyword(void);
};

class CMacroStatementRunAsyncMacro : public CMacroStatementRunMacro {
public:
  CDataType *mdGetDataType(void) const override;
  // Starts the same threads without waiting for them.
  BOOL Execute(BOOL bEntering) override;
  CString GetKeyword(void) override;
};

// "Action object.Function(arguments)": a reflected function of objects.
class CObjectActionStatement : public CMacroStatement {
public:
  CObjectExpression *ms_poeObject = nullptr;  // owned
  IDENT ms_idFunction;
  CStaticArray<CString> ms_astrInputs;        // older data only
  CMacroVariantList ms_cmvFunctionArguments;

  CObjectActionStatement();
  ~CObjectActionStatement() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // Calls the function on the object, or on each object of an array; waits
  // when a called function armed a wait of the calling thread.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  // Older data: the input strings become string arguments.
  virtual void UpgradeAfterRead(void);
  virtual CString GetKeyword(void);
  void mdPostRead(void) { UpgradeAfterRead(); }
};

class CObjectActionAsyncStatement : public CObjectActionStatement {
public:
  CDataType *mdGetDataType(void) const override;
  // Calls like the action and never waits.
  BOOL Execute(BOOL bEntering) override;
  CString GetKeyword(void) override;
};

// "variable = value".
class CVarAssignmentStatement : public CMacroStatement {
public:
  IDENT ms_idVar;
  CObjectExpression *ms_poeValue = nullptr;  // owned

  CVarAssignmentStatement() = default;
  explicit CVarAssignmentStatement(const IDENT &idVar) : ms_idVar(idVar) {}
  ~CVarAssignmentStatement() override;
  CDataType *mdGetDataType(void) const override;
  // The variable's name, not searching the value.
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // An interpreter variable of the name is assigned; else the thread's
  // variable assignment applies.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  // Entered after the '='.
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
};

// "[global] var Type name".
class CVarTypeHintStatement : public CMacroStatement {
public:
  IDENT ms_idVar;
  IDENT ms_idTypeName;
  BOOL ms_bGlobal = FALSE;

  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // A global hint empties (or makes) the interpreter variable.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
};
