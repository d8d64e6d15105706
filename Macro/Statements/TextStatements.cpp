#include "Macro/Statements/TextStatements.h"
#include "Macro/Program/MacroSource.h"

CDataType *CMacroStatementComment::mdGetDataType(void) const { return mdTypeOf<CMacroStatementComment>(); }

void CMacroStatementComment::WriteText(CMacroSource &msrc) {
  CString strText = "//";
  strText += ms_strCommentText;
  msrc.WriteMarked(macNewMarker<CCommentSourceMarker>(), strText);
}

CString CMacroStatementComment::GetTemplateText(void) { return "//"; }
CString CMacroStatementComment::mdGetName(void) { return "Comment"; }

CDataType *CMacroStatementNewLine::mdGetDataType(void) const { return mdTypeOf<CMacroStatementNewLine>(); }
void CMacroStatementNewLine::WriteText(CMacroSource &) {}
CString CMacroStatementNewLine::mdGetName(void) { return "Blank line"; }

CDataType *CMacroStatementError::mdGetDataType(void) const { return mdTypeOf<CMacroStatementError>(); }
BOOL CMacroStatementError::IsError(void) const { return TRUE; }

// The parser cuts the rest of the line from the text right after the
// statement's first word, so the two written back to back give the line as
// it was typed. Trailing blanks and the line end are left out: they are not part
// of the line's text, and writing them would make the line grow with every
// save.
void CMacroStatementError::WriteText(CMacroSource &msrc) {
  CString strRest = ms_strRestOfLine;
  while (!strRest.IsEmpty()) {
    const char ch = strRest.GetChar(strRest.Length() - 1);
    if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') break;
    strRest.RemoveRight(1);
  }
  // Nothing was kept (the text ended inside the statement): the line stays
  // empty, as a blank line does, rather than holding only its indentation.
  if (ms_strStatement.IsEmpty() && strRest.IsEmpty()) return;
  msrc.WriteMarked(macNewMarker<CStatementSourceMarker>(), ms_strStatement);
  // Stored data made elsewhere may keep the two without the blank between.
  if (!ms_strStatement.IsEmpty() && !strRest.IsEmpty() && strRest.GetChar(0) != ' ' && strRest.GetChar(0) != '\t') {
    msrc.WriteString(" ");
  }
  msrc.WriteMarked(macNewMarker<CStatementErrorMarker>(), strRest);
}

CString CMacroStatementError::mdGetName(void) { return "ERROR"; }
