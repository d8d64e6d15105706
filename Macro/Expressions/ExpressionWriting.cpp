/*
 * Writes the pieces that expression and statement texts share. An operand that is present writes
 * itself through WriteText; a missing one leaves a marked "?", whose marker class tells an object
 * place from a bool place.
 */
#include "Macro/Expressions/ExpressionWriting.h"
#include "Macro/Program/MacroExpression.h"
#include "Macro/Program/MacroSource.h"

void macWriteObjectOperand(CMacroSource &msrc, CMacroExpression *pme) {
  if (pme != nullptr) {
    pme->WriteText(msrc);
  } else {
    msrc.WriteMarked(macNewMarker<CObjectExpressionSourceMarker>(), "?");
  }
}

void macWriteBoolOperand(CMacroSource &msrc, CMacroExpression *pme) {
  if (pme != nullptr) {
    pme->WriteText(msrc);
  } else {
    msrc.WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), "?");
  }
}

CString macNameOrPlaceholder(const char *strName) {
  return (strName == nullptr || strName[0] == 0) ? CString("?") : CString(strName);
}

// Null is treated as empty text and gives just the two quotes. The input a"b comes out as "a\"b".
CString macQuoteString(const char *strText) {
  CString strQuoted = "\"";
  for (const char *pch = strText != nullptr ? strText : ""; *pch != 0; pch++) {
    switch (*pch) {
      case '\\': strQuoted += "\\\\"; break;
      case '"': strQuoted += "\\\""; break;
      case '\n': strQuoted += "\\n"; break;
      default: {
        const char achChar[2] = {*pch, 0};
        strQuoted += achChar;
      }
    }
  }
  strQuoted += "\"";
  return strQuoted;
}
