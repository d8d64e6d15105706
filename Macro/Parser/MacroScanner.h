#pragma once
// The scanner of the macro parser: the engine lexer over a program text,
// configured for the macro language (line ends as tokens, "//" comments,
// double-quoted strings, keywords in any letter case), with every token
// read kept so that tokens can be pushed back and read again in order.

#include "Macro/Parser/MacroTokens.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <deque>
#include <vector>

class CExceptionContext;

class CMacroScanner {
public:
  // The text stays owned by the caller and must outlive the scanner.
  CMacroScanner(const char *pchText, INDEX ctLength, const char *strFileName);
  ~CMacroScanner();
  CMacroScanner(const CMacroScanner &) = delete;
  CMacroScanner &operator=(const CMacroScanner &) = delete;

  // The next token, made current; null with an exception pending when the
  // lexer fails.
  CMacroToken *Next(CExceptionContext &ec);
  // The current token; null before the first read.
  CMacroToken *Current(void);
  // Pushes the last ct tokens back (all of them for -1 or more than read).
  void Unread(INDEX ct);
  CString SourceText(INDEX iFrom, INDEX iTo) const;
  // 0-based line and column of an offset; line -1 for an empty table.
  void PositionOfOffset(INDEX iOffset, INDEX &iLine, INDEX &iColumn) const;

private:
  const char *sc_pchText;
  INDEX sc_ctText;
  CTextTokenizer *sc_ptt;
  std::deque<CMacroToken> sc_atokRead;  // every token read, in order
  INDEX sc_iCurrent = -1;               // index of the current token
  std::vector<INDEX> sc_aiLineStarts;
  CMacroToken sc_tokLookAhead;          // read from the lexer, not yet handed out
  BOOL sc_bLookAhead = FALSE;

  BOOL ReadFromLexer(CExceptionContext &ec, CMacroToken &tok);
  INDEX LineOfOffset(INDEX iOffset) const;
};
