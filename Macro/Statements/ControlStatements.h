#pragma once
// The statements that steer a macro thread: If with its clauses, For and
// Foreach loops, Break and the thread exits. Their blocks are owned; a
// block made while parsing may not hold On-handlers.

#include "Macro/Program/MacroStatement.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CBoolMacroExpression;
class CObjectExpression;
class CMacroStatementBlock;

// One condition with the block it guards (not a code segment).
class CMacroStatementIfClause {
public:
  CBoolMacroExpression *ifc_pbmeCondition = nullptr;   // owned
  CMacroStatementBlock *ifc_pmsStatementBlock = nullptr;  // owned

  CMacroStatementIfClause() = default;
  CMacroStatementIfClause(const CMacroStatementIfClause &) = delete;
  CMacroStatementIfClause &operator=(const CMacroStatementIfClause &) = delete;
  CDataType *mdGetDataType(void) const;
  ~CMacroStatementIfClause();
};

class CMacroStatementIf : public CMacroStatement {
public:
  // The single-clause form of older data; empty once upgraded.
  CBoolMacroExpression *if_pbmeCondition = nullptr;   // owned
  CMacroStatementBlock *if_pmsStatementBlock = nullptr;  // owned
  CDynamicContainer<CMacroStatementIfClause, true> if_cifcClauses;  // owned
  CMacroStatementIfClause *if_pifcElseClause = nullptr;  // owned; null without "else"

  CMacroStatementIf();
  ~CMacroStatementIf() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  // The first clause whose condition holds has its block entered; else the
  // else block, when some clause had a condition.
  BOOL Proceed(void) override;
  BOOL OnChildFinished(void) override;
  void OnEnter(void) override;
  void OnLeave(void) override;
  // Older data: the single condition and block become the first clause.
  virtual void UpgradeAfterRead(void);
  void mdPostRead(void) { UpgradeAfterRead(); }
};

class CMacroStatementFor : public CMacroStatement {
public:
  CObjectExpression *ms_poeInitializer = nullptr;    // owned
  CBoolMacroExpression *ms_pbmeCondition = nullptr;  // owned
  CObjectExpression *ms_poeStepper = nullptr;        // owned
  CMacroStatementBlock *ms_pmsStatementBlock = nullptr;  // owned

  ~CMacroStatementFor() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  BOOL IsLoop(void) override;
  // Arrival: the initializer, then the block while the condition holds.
  BOOL Proceed(void) override;
  // The block ended: the stepper, then the block again while it holds.
  BOOL OnChildFinished(void) override;
};

class CMacroStatementForeach : public CMacroStatement {
public:
  IDENT ms_idIteratorVar;
  IDENT ms_idGroupVar;
  CMacroStatementBlock *ms_pmsStatementBlock = nullptr;  // owned

  ~CMacroStatementForeach() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  BOOL IsLoop(void) override;
  // Arrival: copies the group's handles into the thread's instance of the
  // statement and runs the block for the first live one.
  BOOL Proceed(void) override;
  // The block ended: the next live element, or on after the loop.
  BOOL OnChildFinished(void) override;
  // Drops the thread's instance of the statement.
  void OnLeave(void) override;
};

// A statement made of its keyword alone.
class CMacroKeywordStatement : public CMacroStatement {
public:
  // Reads past the line end that ends the statement, when there is one.
  void Parse(CExceptionContext &ec) override;
};

class CMacroStatementBreak : public CMacroKeywordStatement {
public:
  CDataType *mdGetDataType(void) const override;
  // Leaves every statement up to the nearest loop and goes on after it.
  BOOL Proceed(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CMacroStatementExitThread : public CMacroKeywordStatement {
public:
  CDataType *mdGetDataType(void) const override;
  // Finishes the current thread.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CMacroStatementExitAllThreads : public CMacroKeywordStatement {
public:
  CDataType *mdGetDataType(void) const override;
  // Finishes every thread of the current interpreter and suspends.
  BOOL Execute(BOOL bEntering) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};
