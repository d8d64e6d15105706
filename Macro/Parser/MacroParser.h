#pragma once
// The macro parser: the token stream over the current scanner, the parser
// state (current program and hint class), error reporting and recovery,
// and the statement-level grammar that statement classes plug into.
//
// Every parse routine takes an exception context; it fails by leaving a
// CMacroException pending there, and callers return as soon as one is.
// A routine that parses a construct is entered with the construct's first
// token current and leaves the token after it current. Statement Parse
// operations read on from their keyword and consume the line end that ends
// them.
//
// The state is process-wide and for the main thread: one parse (or text
// rebuild) at a time.

#include "Macro/Parser/MacroTokens.h"
#include "Macro/Program/MacroError.h"

class CDataType;
class CMacroProgram;
class CMacroSourceMarker;
class CMacroStatement;
class CMacroStatementBlock;

// ---- Parser state

// The program whose source receives markers and hinted variables; null
// outside a parse or rebuild.
CMacroProgram *macGetCurrentProgram(void);
// Installing a program while another is current trips the code guard and
// fails (false); null clears the slot.
BOOL macSetCurrentProgram(CMacroProgram *pmp);
// The class that "This" stands for in the function being parsed or written.
CDataType *macGetCurrentHintClass(void);
void macSetCurrentHintClass(CDataType *pdt);

// Installs a scanner over the text (kept by the caller until
// macEndScanner) for a parse of the current program.
void macBeginScanner(const char *strText, INDEX ctLength, const char *strFileName);
void macEndScanner(void);
BOOL macHasScanner(void);

// ---- Token stream

// Reads the next token and makes it current; null with an exception
// pending when the scanner fails (reading past the end of text).
CMacroToken *macNextToken(CExceptionContext &ec);
// The current token; null with an exception pending when there is none.
CMacroToken *macCurrentToken(CExceptionContext &ec);
// Reads the next token (it stays read) and tells whether it has the kind;
// a scanner error is logged and answers false.
BOOL macNextTokenIs(INDEX iKind);
// Pushes the last ct tokens back (all when -1 or more than were read).
void macUnreadTokens(INDEX ct);
// The current token's line; 0 when there is none.
INDEX macCurrentLine(void);
// Text offsets before and after the last token read.
INDEX macOffsetBefore(void);
INDEX macOffsetAfter(void);
// The program text between two offsets (clipped to the text).
CString macSourceText(INDEX iFrom, INDEX iTo);
CString macLastTokenText(void);
// Where the text kept for a failed line ends: after the current token, or,
// when the last error region stopped at an opening brace and nothing was
// read since, at that brace (the token after it is read again as what
// follows, so keeping it as well would double it).
INDEX macOffsetAfterError(void);
// Set by the error report: the end of a region that stops short of the
// current token, or -1.
void macSetErrorRegionEnd(INDEX iEnd);
// Reads past a current line end.
void macSkipLineEnd(CExceptionContext &ec);
// Reads past a current line end or comment (which holds its line end):
// after a failed line whose kept text already holds the comment.
void macSkipLineEndOrComment(CExceptionContext &ec);
// True when the tokens ahead, up to a line end, end of text or operator,
// reach a '(' (a call); reads nothing for good.
BOOL macLooksLikeCall(void);

// ---- Markers (into the current program's source; nothing without one)

void macPositionOfOffset(INDEX iOffset, INDEX &iLine, INDEX &iColumn);
void macMarkerStartAt(CMacroSourceMarker *pmsm, const CMacroToken *ptok);
void macMarkerEndAt(CMacroSourceMarker *pmsm, const CMacroToken *ptok);
void macMarkerOverToken(CMacroSourceMarker *pmsm, const CMacroToken *ptok);
void macMarkerEndAtCurrent(CMacroSourceMarker *pmsm);
// The source takes the marker; without a current program it is deleted.
void macAddMarker(CMacroSourceMarker *pmsm);

// ---- Variables (asked of the current program)

void macAddHintedVariable(const IDENT &idName);
BOOL macIsHintedVariable(const IDENT &idName);
void macClearHintedVariables(void);
BOOL macVariableExists(const IDENT &idName);
BOOL macVariableHasValue(const IDENT &idName);
// Exists and has a value.
BOOL macVariableIsKnown(const IDENT &idName);
CDataType *macVariableType(const IDENT &idName);
BOOL macSetVariableType(const IDENT &idName, CDataType *pdt);
// Records the type name of a hinted variable ("var" and "global").
void macSetHintedVariableType(const IDENT &idName, const IDENT &idType);

// ---- Errors

// Records an error at a line, marks the offending region (to the end of the
// line) and leaves a CMacroException pending.
void macReportError(CExceptionContext &ec, const char *strMessage, INDEX iLine);
// The recovery of a keyword's own Parse: a pending macro exception is
// recorded once more (its text as the message, line 0); whatever is pending
// is then deleted.
void macRecordOwnParseFailure(CExceptionContext &ecOwn);

// The kept text of a failed construct: without the blanks and line ends
// around it, so that a rebuilt line reads back as the same text.
CString macTrimmedText(const CString &str);

// ---- Statement grammar

// Creates the statement the first token announces, with its marker; null
// with an exception pending when there is none.
CMacroStatement *macParseStatement(CMacroStatementBlock *pmsb, CExceptionContext &ec, CMacroToken *ptokFirst);
// Statements up to '}' or the end of text, then the block end.
void macParseBlockBody(CMacroStatementBlock *pmsb, CExceptionContext &ec);
// Expects the closing '}'.
void macParseStatementBlock(CMacroStatementBlock *pmsb, CExceptionContext &ec);
// The On-handlers after a function's block.
void macParseOnHandler(CMacroStatementBlock *pmsb, CExceptionContext &ec);

// Nesting deeper than this (brackets, prefix operators, blocks, keyword
// expressions) is a parse error.
#define MAC_MAXNESTING 200
// Enter/leave one nesting level; entering past the limit reports
// "Nesting too deep." and fails.
BOOL macEnterNesting(CExceptionContext &ec);
void macLeaveNesting(void);
// Leaves a level when it goes out of scope.
class CMacroNestingLevel {
public:
  BOOL mnl_bEntered;
  explicit CMacroNestingLevel(CExceptionContext &ec) : mnl_bEntered(macEnterNesting(ec)) {}
  ~CMacroNestingLevel() { if (mnl_bEntered) macLeaveNesting(); }
  CMacroNestingLevel(const CMacroNestingLevel &) = delete;
  CMacroNestingLevel &operator=(const CMacroNestingLevel &) = delete;
};
