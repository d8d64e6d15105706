#pragma once
// Statements that exist to keep the text of a function: comments, blank
// lines and lines that failed to parse. They do nothing when run.

#include "Macro/Program/MacroStatement.h"

class CMacroStatementComment : public CMacroStatement {
public:
  CString ms_strCommentText;  // the text after "//"

  CMacroStatementComment() = default;
  explicit CMacroStatementComment(const char *strText) : ms_strCommentText(strText) {}
  CDataType *mdGetDataType(void) const override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  CString mdGetName(void) override;
};

class CMacroStatementNewLine : public CMacroStatement {
public:
  CDataType *mdGetDataType(void) const override;
  // A blank line writes nothing; its block writes the line end.
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};

class CMacroStatementError : public CMacroStatement {
public:
  INDEX ms_iMacroError = -1;  // index in the parse-error list
  CString ms_strStatement;    // the text read for the failed statement
  CString ms_strRestOfLine;   // the rest of its line

  CMacroStatementError() = default;
  CMacroStatementError(const char *strStatement, const char *strRestOfLine, INDEX iMacroError)
    : ms_iMacroError(iMacroError), ms_strStatement(strStatement), ms_strRestOfLine(strRestOfLine) {}
  CDataType *mdGetDataType(void) const override;
  BOOL IsError(void) const override;
  // The kept text, unchanged, inside a statement and an error marker.
  void WriteText(CMacroSource &msrc) override;
  CString mdGetName(void) override;
};
