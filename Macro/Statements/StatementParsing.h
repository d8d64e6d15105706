#pragma once
// Small steps shared by the statements' own Parse operations.

#include "Macro/Parser/MacroParser.h"

class CMacroExpression;

// Whether the current token has the kind; otherwise reports the message at
// the token's line and answers false.
BOOL macExpectToken(CExceptionContext &ec, INDEX iKind, const char *strMessage);
// Reads the next token, then an expression (minimum precedence 0); null
// with the exception pending on failure.
CMacroExpression *macParseNextExpression(CExceptionContext &ec);
// A name at the current token: an identifier, or '?' for none (empty).
// Otherwise reports the message and answers false.
BOOL macReadNameToken(CExceptionContext &ec, IDENT &idName, const char *strMessage);
// The end of a statement's line: the current token must be a line end,
// which is read past; otherwise the message is reported.
void macExpectLineEnd(CExceptionContext &ec, const char *strMessage);
// Ends a statement's own Parse: a failure pending in its context is
// recorded once more and dropped, and the line end where the failure
// stopped is read past, as a statement that succeeded would have done (a
// line end left current would read as a blank line of its own).
void macEndStatementParse(CExceptionContext &ecOwn);
