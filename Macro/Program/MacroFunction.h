#pragma once
// The entries of a program's function list (a function and the comment,
// error and blank-line entries kept between functions) and the On-handler
// that follows a function's block.

#include "Macro/Program/MacroStatement.h"
#include "Macro/Program/MacroExpression.h"

class CMacroStatementBlock;

class CMacroFunction {
public:
  // Owned: a CMacroStatementBlock, or the CMacroStatementError that keeps
  // the text of a definition that failed to parse.
  CMacroStatement *mf_pmsbStatementBlock = nullptr;
  IDENT mf_idName;
  IDENT mf_idHintClass;  // the class "This" stands for; empty: none

  // Name "Main", no hint and a new empty block that may hold On-handlers.
  CMacroFunction();
  CMacroFunction(const CMacroFunction &) = delete;
  CMacroFunction &operator=(const CMacroFunction &) = delete;

  virtual CDataType *mdGetDataType(void) const;
  virtual ~CMacroFunction();
  virtual BOOL IsExecutable(void);
  virtual void WriteText(CMacroSource &msrc);
  // Reads a definition after its "Macro" keyword (the same for all kinds).
  virtual void Parse(CExceptionContext &ec);
  virtual void AssignIds(void);
  virtual void Accept(CMacroCodeSegmentVisitor &mcsv);
  virtual IDENT GetName(void);
  virtual CString mdGetName(void);
};

class CMacroFunctionComment : public CMacroFunction {
public:
  CString mf_strCommentText;
  CDataType *mdGetDataType(void) const override;
  BOOL IsExecutable(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};

class CMacroFunctionError : public CMacroFunction {
public:
  INDEX ms_iMacroError = -1;
  CString ms_strRestOfLine;
  CDataType *mdGetDataType(void) const override;
  BOOL IsExecutable(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};

class CMacroFunctionNewLine : public CMacroFunction {
public:
  CDataType *mdGetDataType(void) const override;
  BOOL IsExecutable(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};

class COnHandler : public CMacroCodeSegment {
public:
  CBoolMacroExpression *oh_pbmeExpression = nullptr;  // owned, may be null
  CMacroStatementBlock *oh_pmsStatementBlock = nullptr;  // owned

  // With a new empty block (which may not hold handlers of its own).
  COnHandler();
  ~COnHandler() override;
  CDataType *mdGetDataType(void) const override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void AssignIds(void) override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};

class COnHandlerError : public COnHandler {
public:
  INDEX ms_iMacroError = -1;
  CString ms_strRestOfLine;
  CDataType *mdGetDataType(void) const override;
  BOOL IsError(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};

// Deletes a function entry; null is ignored.
void macDeleteFunction(CMacroFunction *pmf);
