#pragma once
// Small writers shared by the expression and statement texts.

#include "Engine/Base/Text/String.h"

class CMacroSource;
class CMacroExpression;

// The expression's text, or "?" inside an object-expression marker.
void macWriteObjectOperand(CMacroSource &msrc, CMacroExpression *pme);
// The expression's text, or "?" inside a bool-expression marker.
void macWriteBoolOperand(CMacroSource &msrc, CMacroExpression *pme);
// The name, or "?" when it is empty.
CString macNameOrPlaceholder(const char *strName);
// The text quoted, with the three escapes the lexer reads back: backslash,
// double quote and line break.
CString macQuoteString(const char *strText);
