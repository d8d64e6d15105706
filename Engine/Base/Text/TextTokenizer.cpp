/*
 * Turns a source text into tokens on demand, one per NextToken call, by looking at the character
 * under the cursor and handing over to the reader for that kind of token. The readers move the
 * cursor with Advance, which also counts lines, and most collect the token's text in one shared
 * buffer that NextToken copies into the record. Lexical errors are logged and reading goes on with
 * a token still returned; the exception context is used for reads past the end. Keywords,
 * operators and delimiters have to be set up before the text that uses them is read.
 */
#include "Engine/Base/Text/TextTokenizer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <cstdlib>
#include <cstring>

static BOOL IsWordChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}
static BOOL IsDecimal(char ch) { return ch >= '0' && ch <= '9'; }

// ---- tokenizer

CTextTokenizer::CTextTokenizer(const char *strSource, const char *strFileName)
  : CTextTokenizer(strSource, strSource != nullptr ? (INDEX)strlen(strSource) : 0, strFileName) {}

// The length is explicit, so the source needs no terminating zero and may hold zero bytes. A null
// source or a length below 1 gives an empty text, whose first token is TID_END.
CTextTokenizer::CTextTokenizer(const char *pchSource, INDEX ctLength, const char *strFileName)
  : tt_pchSource(pchSource != nullptr ? pchSource : ""), tt_ctSource(pchSource != nullptr && ctLength > 0 ? ctLength : 0),
    tt_strFileName(strFileName != nullptr ? strFileName : "") {
  tt_ptokCurrent = new CToken;
  // -1 marks a character that is no operator by itself; zeroes would read as the operator with id
  // 0.
  std::fill(tt_aiOneCharOperators, tt_aiOneCharOperators + 256, (INDEX)-1);
}

CTextTokenizer::~CTextTokenizer() {
  for (INDEX i = 0; i < tt_aptokList.Count(); i++) {
    // In list mode the current record is usually in the list as well, so it is passed over here
    // and deleted once below.
    if (tt_aptokList[i] != tt_ptokCurrent) delete tt_aptokList[i];
  }
  delete tt_ptokCurrent;
}

void CTextTokenizer::AddKeyword(INDEX iID, const char *strName) {
  tt_ktKeywords.AddWord(strName, iID);
  if (strName != nullptr && strName[0] != 0) {
    tt_ctLongestKeyword = std::max(tt_ctLongestKeyword, (INDEX)strlen(strName));
    const char ch = strName[0];
    // ReadIdentifier tests this table first, so a keyword missing from it would come out as an
    // identifier.
    tt_abKeywordStarts[(UBYTE)ch] = TRUE;
    // Either letter case may meet the keyword when the table folds case.
    if (ch >= 'a' && ch <= 'z') tt_abKeywordStarts[(UBYTE)(ch - 'a' + 'A')] = TRUE;
    if (ch >= 'A' && ch <= 'Z') tt_abKeywordStarts[(UBYTE)(ch - 'A' + 'a')] = TRUE;
  }
  // The record holds the pointer and not a copy of the text, so the name must outlive the
  // tokenizer. The same goes for operators.
  tt_atwKeywords.Push(STokenWord{iID, strName});
}

void CTextTokenizer::AddOperator(INDEX iID, const char *strName) {
  tt_ktOperators.AddWord(strName, iID);
  const INDEX ctName = strName != nullptr ? (INDEX)strlen(strName) : 0;
  tt_ctLongestOperator = std::max(tt_ctLongestOperator, ctName);
  if (ctName == 1) tt_aiOneCharOperators[(UBYTE)strName[0]] = iID;
  // With "+" and "+=" both added, '+' is set in both tables; this one takes precedence in
  // ReadOperator, which then searches for the longest match.
  if (ctName > 1) tt_abOperatorGoesOn[(UBYTE)strName[0]] = TRUE;
  tt_atwOperators.Push(STokenWord{iID, strName});
}

// A zero byte inside the source looks the same as the end here, so code that must tell them apart
// compares the cursor with tt_ctSource.
char CTextTokenizer::Peek(INDEX iAhead) const {
  const INDEX i = tt_iCursor + iAhead;
  return (i >= 0 && i < tt_ctSource) ? tt_pchSource[i] : 0;
}

char CTextTokenizer::Advance(void) {
  if (tt_iCursor >= tt_ctSource) return 0;
  const char ch = tt_pchSource[tt_iCursor++];
  if (ch == '\n') tt_iLine++;
  return ch;
}

void CTextTokenizer::BufferAdd(char ch) {
  // Characters past the limit are consumed but not kept. The buffer is two bytes longer than
  // TOKEN_MAX_TEXT, which leaves room for the terminator written at tt_ctBuffer.
  if (tt_ctBuffer < TOKEN_MAX_TEXT) tt_achBuffer[tt_ctBuffer++] = ch;
}

void CTextTokenizer::Error(const char *strMessage, const CString &strArgument) {
  if (!tt_bReportErrors) return;
  const CString strText = CString::PrintF(strMessage, strArgument);
  conError("%1(%2) : error : %3\n", tt_strFileName, tt_iLine, strText);
}

BOOL CTextTokenizer::MatchText(const char *strText) {
  // Asked at every character of a string or comment: the first character
  // turns most places down before the text is measured.
  if (strText[0] == 0 || strText[0] != Peek()) return FALSE;
  const INDEX ct = (INDEX)strlen(strText);
  if (ct == 0 || tt_iCursor + ct > tt_ctSource) return FALSE;
  if (memcmp(tt_pchSource + tt_iCursor, strText, ct) != 0) return FALSE;
  // Stepping with Advance keeps the line number right when the text contains a line feed.
  for (INDEX i = 0; i < ct; i++) Advance();
  return TRUE;
}

// Moves the cursor and the line number and nothing else: tokens pushed back stay queued, and the
// mark that the end was returned stays set.
void CTextTokenizer::StepBack(INDEX ct) {
  for (; ct > 0 && tt_iCursor > 0; ct--) {
    tt_iCursor--;
    if (tt_pchSource[tt_iCursor] == '\n') tt_iLine--;
  }
}

INDEX CTextTokenizer::FindDelimiter(ULONG ulFlags, BOOL bClosing) const {
  if (tt_atdDelimiters == nullptr) return -1;
  if (!bClosing) {
    // The first-character index is rebuilt when the table pointer changes. A table altered in
    // place under the same pointer is not noticed, so its contents must stay fixed once searched.
    if (tt_patdIndexed != tt_atdDelimiters) {
      memset(tt_aubDelimiterStarts, 0, sizeof(tt_aubDelimiterStarts));
      for (INDEX i = 0; tt_atdDelimiters[i].td_strOpen != nullptr; i++) {
        const STokenDelimiter &td = tt_atdDelimiters[i];
        tt_aubDelimiterStarts[(UBYTE)td.td_strOpen[0]] |= (UBYTE)td.td_iKind;
      }
      tt_patdIndexed = tt_atdDelimiters;
    }
    if ((tt_aubDelimiterStarts[(UBYTE)Peek()] & ulFlags) == 0) return -1;
  }
  INDEX iBest = -1;
  INDEX ctBest = 0;
  for (INDEX i = 0; tt_atdDelimiters[i].td_strOpen != nullptr; i++) {
    const STokenDelimiter &td = tt_atdDelimiters[i];
    if (((ULONG)td.td_iKind & ulFlags) == 0) continue;
    const char *strText = bClosing ? td.td_strClose : td.td_strOpen;
    // Most places start no delimiter: the first character decides cheaply.
    if (strText == nullptr || strText[0] != Peek()) continue;
    const INDEX ct = (INDEX)strlen(strText);
    // A longer match replaces a shorter one whatever the table order, so """ wins over " where
    // both are listed. Among equal lengths the earlier record stays.
    if (ct == 0 || ct <= ctBest || tt_iCursor + ct > tt_ctSource) continue;
    if (memcmp(tt_pchSource + tt_iCursor, strText, ct) != 0) continue;
    iBest = i;
    ctBest = ct;
  }
  return iBest;
}

void CTextTokenizer::PushBack(const CToken &tok) {
  tt_atokPushedBack.Push(tok);
}

const char *CTextTokenizer::NameOfID(INDEX iID) const {
  if (tt_atwNames == nullptr) return "?";
  for (INDEX i = 0; i < tt_ctNames; i++) {
    if (tt_atwNames[i].tw_iID == iID) return tt_atwNames[i].tw_strName;
  }
  return "VELMORA_UNKNOWN";
}

// Runs after the token is read, so the line printed is the one the cursor has reached: for a
// comment over several lines, its last.
void CTextTokenizer::Trace(const CToken &tok, const char *strIntForm) {
  if (!tt_bTrace) return;
  switch (tok.tok_iID) {
    case TID_CONST_INT:
      conLog(CString::PrintF("%1: TID_CONST_INT(%2) %3\n", tt_iLine, strIntForm, tok.tok_ulValue)); break;
    case TID_CONST_FLOAT: conLog("%1: TID_CONST_FLOAT %2\n", tt_iLine, tok.tok_fValue); break;
    case TID_CONST_CHAR: conLog("%1: TID_CONST_CHAR\n", tt_iLine); break;
    case TID_CONST_STRING: conLog("%1: TID_CONST_STRING\n", tt_iLine); break;
    case TID_IDENTIFIER: conLog("%1: TID_IDENTIFIER %2\n", tt_iLine, tok.tok_strText); break;
    case TID_COMMENT:
      conLog(tt_bMultiLineComment ? "%1: COMMENT: multi line\n" : "%1: COMMENT: single line\n", tt_iLine);
      break;
    case TID_INVALID: conLog("TID_INVALID\n"); break;
    case TID_LINE_END: case TID_END: break;
    default: conLog("%1: %2\n", tt_iLine, NameOfID(tok.tok_iID)); break;
  }
}

// The order of the tests decides what a character means. Comments and strings are tried before
// operators, so "//" is not cut into two divisions, and words are tried before operators too, so
// an operator spelled with letters has to be added as a keyword.
CToken *CTextTokenizer::NextToken(CExceptionContext &ec) {
  CToken *ptok = tt_ptokCurrent;
  if (tt_bListMode) {
    // Every token read stays in the list; the next read gets a new record.
    if (tt_aptokList.Count() > 0 && tt_aptokList[tt_aptokList.Count() - 1] == ptok) {
      ptok = tt_ptokCurrent = new CToken;
    }
  }
  CToken &tok = *ptok;
  // Tokens pushed back come out last in, first out: after pushing A and then B, the reads give B,
  // then A. This stands before the end test, so they can still be read after TID_END.
  if (tt_atokPushedBack.Count() > 0) {
    tok = tt_atokPushedBack.Pop();
    if (tt_bListMode) tt_aptokList.Push(ptok);
    return ptok;
  }
  // TID_END is returned once; a further read is an error, which stops a caller that loops past the
  // end.
  if (tt_bEndReturned) {
    ec.SetErrorF("Cannot read tokens past the end of file. File: %1\n", CString::PrintF("\"%1\"", tt_strFileName));
    return nullptr;
  }
  tok = CToken();
  // Points at the tokenizer's own string, so a copied token must not use it after the tokenizer is
  // gone.
  tok.tok_pstrFileName = &tt_strFileName;
  const char *strIntForm = "dec";
  for (;;) {
    tok.tok_iStart = tt_iCursor;
    BufferClear();
    const char ch = Peek();
    // The cursor is tested and not the character, because a zero byte in the source is not its
    // end; such a byte becomes a TID_INVALID token.
    if (tt_iCursor >= tt_ctSource) {
      tok.tok_iID = TID_END;
      tt_bEndReturned = TRUE;
      break;
    }
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      Advance();
      if (ch == '\n' && tt_bLineEndTokens) {
        tok.tok_iID = TID_LINE_END;
        tok.tok_strText = "\n";
        break;
      }
      continue;
    }
    // ".5" is a number, while a point without a digit after it goes on to the operators.
    if (IsDecimal(ch) || (ch == '.' && IsDecimal(Peek(1)))) {
      if (ch == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) strIntForm = "hex";
      else if (ch == '0' && (Peek(1) == 'b' || Peek(1) == 'B')) strIntForm = "bin";
      else if (ch == '0' && Peek(1) >= '0' && Peek(1) <= '7') strIntForm = "oct";
      ReadNumber(tok);
      break;
    }
    const INDEX iComment = FindDelimiter(TDF_COMMENT);
    if (iComment >= 0) {
      // FALSE means the comment was skipped; the loop then starts over and sets the token's start
      // anew.
      if (ReadComment(tok, iComment)) break;
      continue;
    }
    const INDEX iString = FindDelimiter(TDF_STRING);
    if (iString >= 0) {
      ReadString(tok, iString);
      break;
    }
    if (ch == '\'') {
      ReadCharacter(tok);
    } else if (IsWordChar(ch)) {
      ReadIdentifier(tok);
    } else if (ch == '#') {
      // The character is not put in the buffer, so this token has an empty text. Operators
      // beginning with '#' are not reached.
      Advance();
      tok.tok_iID = TID_INVALID;
    } else {
      ReadOperator(tok);
    }
    break;
  }
  tok.tok_iEnd = tt_iCursor;
  // The readers of these kinds, and the line end above, have already set the text themselves;
  // copying the buffer would overwrite it.
  if (tok.tok_iID != TID_CONST_STRING && tok.tok_iID != TID_COMMENT && tok.tok_iID != TID_LINE_END &&
      tok.tok_iID != TID_CONST_CHAR) {
    tt_achBuffer[tt_ctBuffer] = 0;
    tok.tok_strText = tt_achBuffer;
  }
  Trace(tok, strIntForm);
  if (tt_bListMode) tt_aptokList.Push(ptok);
  if (ec.HasException()) return nullptr;
  return ptok;
}

// ---- numbers

void CTextTokenizer::ReadNumber(CToken &tok) {
  const char ch = Peek();
  if (ch == '.') { ReadFloat(tok); return; }
  if (ch == '0') {
    const char chNext = Peek(1);
    if (chNext == '.') { ReadFloat(tok); return; }
    // A zero followed by 0 to 7 starts an octal number, so "017" is 15, while "08" falls through
    // to decimal and gives 8.
    if (chNext >= '0' && chNext <= '7') { BufferAdd(Advance()); ReadInteger(tok, 8); return; }
    if (chNext == 'b' || chNext == 'B') { BufferAdd(Advance()); BufferAdd(Advance()); ReadInteger(tok, 2); return; }
    if (chNext == 'x' || chNext == 'X') { BufferAdd(Advance()); BufferAdd(Advance()); ReadInteger(tok, 16); return; }
  }
  // Decimal: a point or an exponent after the digits makes it a float.
  INDEX iAhead = 0;
  while (IsDecimal(Peek(iAhead))) iAhead++;
  const char chAfter = Peek(iAhead);
  if (chAfter == '.' || chAfter == 'e' || chAfter == 'E') { ReadFloat(tok); return; }
  ReadInteger(tok, 10);
}

static INDEX DigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  // Larger than any base used, so the digit loop stops here, also on the 0 that Peek gives at the
  // end.
  return 99;
}

void CTextTokenizer::ReadInteger(CToken &tok, INDEX iBase) {
  tok.tok_iID = TID_CONST_INT;
  UQUAD uqValue = 0;
  while (DigitValue(Peek()) < iBase) {
    const char ch = Advance();
    BufferAdd(ch);
    // A constant beyond 32 bits saturates.
    uqValue = uqValue * (UQUAD)iBase + (UQUAD)DigitValue(ch);
    // Holding the value at 2^32 keeps the 64-bit product from overflowing however many digits
    // follow, and it stays above the limit: 4294967296 and anything longer end as 0xFFFFFFFF.
    if (uqValue > 0xFFFFFFFFull) uqValue = 0x100000000ull;
  }
  tok.tok_ulValue = uqValue > 0xFFFFFFFFull ? 0xFFFFFFFFUL : (ULONG)uqValue;
  // One u and then one l are accepted, in that order: "10ul" is fine, but "10lu" leaves the u
  // behind and is reported below.
  if (Peek() == 'u' || Peek() == 'U') BufferAdd(Advance());
  if (Peek() == 'l' || Peek() == 'L') BufferAdd(Advance());
  if (IsWordChar(Peek())) {
    switch (iBase) {
      case 16: Error("a non-hexadecimal digit in a hexadecimal number."); break;
      case 8: Error("a non Oct digit in an Oct number."); break;
      case 2: Error("a non-binary digit in a binary number."); break;
      default: Error("a non-decimal digit in a decimal number."); break;
    }
    // The rest of the run belongs to the faulty constant.
    while (IsWordChar(Peek())) BufferAdd(Advance());
  }
}

void CTextTokenizer::ReadFloat(CToken &tok) {
  tok.tok_iID = TID_CONST_FLOAT;
  while (IsDecimal(Peek())) BufferAdd(Advance());
  if (Peek() == '.') {
    BufferAdd(Advance());
    while (IsDecimal(Peek())) BufferAdd(Advance());
  }
  BOOL bExponent = FALSE;
  if (Peek() == 'e' || Peek() == 'E') {
    bExponent = TRUE;
    BufferAdd(Advance());
    if (Peek() == '+' || Peek() == '-') BufferAdd(Advance());
    while (IsDecimal(Peek())) BufferAdd(Advance());
  }
  // The value is the text read so far, before any suffix or faulty rest.
  tt_achBuffer[tt_ctBuffer] = 0;
  // A value too large for a float becomes infinity without a message, as for "1e50".
  tok.tok_fValue = strtof(tt_achBuffer, nullptr);
  if (Peek() == 'f' || Peek() == 'F' || Peek() == 'l' || Peek() == 'L') {
    BufferAdd(Advance());
  } else if (bExponent && Peek() == '.') {
    // For "1e2.5" the value stays 100. The ".5" is taken into the same token, or the next read
    // would return it as a float of its own.
    Error("floating point exponent must be integral");
    BufferAdd(Advance());
    while (IsDecimal(Peek())) BufferAdd(Advance());
    return;
  }
  if (IsWordChar(Peek())) {
    Error("illegal character in a floating point number.");
    while (IsWordChar(Peek())) BufferAdd(Advance());
  }
}

// ---- strings, characters, comments

char CTextTokenizer::ReadEscape(void) {
  // At the character after the backslash.
  const char ch = Advance();
  switch (ch) {
    case '"': case '\'': case '?': case '\\': return ch;
    // Takes a single digit, so "\012" gives a zero byte followed by the characters 1 and 2.
    case '0': return 0;
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: {
      char achChar[2] = {ch, 0};
      Error("Unknown escape sequence \\%1.", CString(achChar));
      return ch;
    }
  }
}

void CTextTokenizer::ReadString(CToken &tok, INDEX iDelimiter) {
  tok.tok_iID = TID_CONST_STRING;
  // A separate string and not the shared buffer, because escapes can put zero bytes into the value
  // and the buffer is copied as zero-terminated text.
  std::string strValue;
  INDEX iCurrent = iDelimiter;
  for (;;) {
    const STokenDelimiter &td = tt_atdDelimiters[iCurrent];
    MatchText(td.td_strOpen);
    // Without a closing text the line feed is the one thing besides the end of the source that can
    // stop the string, and joined strings have to close on their own line.
    const BOOL bEndsAtLine = tt_bJoinStrings || (td.td_iKind & TDF_SINGLELINE) != 0 || td.td_strClose == nullptr;
    BOOL bClosed = FALSE;
    for (;;) {
      if (tt_iCursor >= tt_ctSource) {
        Error("EOF encountered while parsing a string constant.");
        break;
      }
      if (td.td_strClose != nullptr && MatchText(td.td_strClose)) { bClosed = TRUE; break; }
      const char ch = Peek();
      // The line feed is left for the next read, where it can become a TID_LINE_END.
      if (ch == '\n' && bEndsAtLine) break;
      Advance();
      // The backslash and the character after it are consumed together, so an escaped quote is not
      // seen by the closing test above.
      if (ch == '\\') {
        if (tt_iCursor >= tt_ctSource) continue;
        strValue += ReadEscape();
      } else {
        strValue += ch;
      }
    }
    if (!bClosed || !tt_bJoinStrings) break;
    // Joining: white space, then another opening text continues the string.
    const INDEX iSaved = tt_iCursor;
    const INDEX iSavedLine = tt_iLine;
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n') Advance();
    const INDEX iNext = FindDelimiter(TDF_STRING);
    if (iNext < 0) {
      tt_iCursor = iSaved;
      tt_iLine = iSavedLine;
      break;
    }
    // The next piece may use another delimiter from the table, and its own record then decides how
    // it ends.
    iCurrent = iNext;
  }
  tok.tok_strText.Assign(strValue.data(), (INDEX)std::min<size_t>(strValue.size(), TOKEN_MAX_TEXT));
}

BOOL CTextTokenizer::ReadComment(CToken &tok, INDEX iDelimiter) {
  const STokenDelimiter &td = tt_atdDelimiters[iDelimiter];
  const INDEX iStart = tt_iCursor;
  MatchText(td.td_strOpen);
  // Both the kind and a closing text are needed; otherwise the comment runs up to the line feed,
  // which is not consumed and so still gives its own token.
  tt_bMultiLineComment = (td.td_iKind & TDF_MULTILINE) != 0 && td.td_strClose != nullptr;
  if (tt_bMultiLineComment) {
    for (;;) {
      if (tt_iCursor >= tt_ctSource) {
        Error("EOF encountered while parsing a comment.");
        break;
      }
      // The first closing text ends the comment, so comments do not nest.
      if (MatchText(td.td_strClose)) break;
      Advance();
    }
  } else {
    while (tt_iCursor < tt_ctSource && Peek() != '\n') Advance();
  }
  if (!tt_bLineEndTokens) return FALSE;
  tok.tok_iID = TID_COMMENT;
  // Taken straight from the source, so the text includes the delimiters.
  tok.tok_strText.Assign(tt_pchSource + iStart, std::min<INDEX>(tt_iCursor - iStart, TOKEN_MAX_TEXT));
  return TRUE;
}

void CTextTokenizer::ReadCharacter(CToken &tok) {
  tok.tok_iID = TID_CONST_CHAR;
  Advance();  // the opening quote
  char ch = 0;
  if (tt_iCursor < tt_ctSource) {
    ch = Advance();
    if (ch == '\\' && tt_iCursor < tt_ctSource) ch = ReadEscape();
  }
  if (Peek() == '\'' && tt_iCursor < tt_ctSource) {
    Advance();
  } else {
    // The token keeps its first character: for 'ab' the value is that of a, and reading resumes at
    // b.
    Error("unterminated character constant.");
  }
  // Through UBYTE, so that a character of 0xE9 gives 233 and is not sign-extended where char is
  // signed.
  tok.tok_ulValue = (UBYTE)ch;
  char achText[2] = {ch, 0};
  tok.tok_strText = achText;
}

void CTextTokenizer::ReadIdentifier(CToken &tok) {
  while (IsWordChar(Peek())) BufferAdd(Advance());
  tt_achBuffer[tt_ctBuffer] = 0;
  // Two cheap tests spare most identifiers the search: the first character must start some
  // keyword, and the word must be no longer than the longest one.
  const BOOL bMayBeKeyword = tt_abKeywordStarts[(UBYTE)tt_achBuffer[0]] && tt_ctBuffer <= tt_ctLongestKeyword;
  const INDEX iKeyword = bMayBeKeyword ? tt_ktKeywords.FindWord(tt_achBuffer, tt_ctBuffer) : -1;
  if (iKeyword == -1) {
    tok.tok_iID = TID_IDENTIFIER;
    return;
  }
  tok.tok_iID = iKeyword;
  for (INDEX i = 0; i < tt_atwKeywords.Count(); i++) {
    const STokenWord &tw = tt_atwKeywords[i];
    if (tw.tw_iID != iKeyword) continue;
    // The search gives only an id, and several words may share one, so the text is compared as
    // well to find the record, with the same rule for letter case as the table.
    const BOOL bSame = !tt_ktKeywords.kt_bExact ? strCompareNoCase(tw.tw_strName, tt_achBuffer) == 0
                                                : strcmp(tw.tw_strName, tt_achBuffer) == 0;
    if (bSame) { tok.tok_ptwWord = &tt_atwKeywords[i]; break; }
  }
}

void CTextTokenizer::ReadOperator(CToken &tok) {
  // The longest operator that stands at the cursor wins.
  // Where no longer operator starts, the character alone decides.
  INDEX ctBest = 0;
  INDEX iBest = -1;
  const UBYTE ubFirst = (UBYTE)Peek();
  if (!tt_abOperatorGoesOn[ubFirst]) {
    iBest = tt_aiOneCharOperators[ubFirst];
    ctBest = iBest != -1 ? 1 : 0;
  } else {
    // The search is limited to what is left of the source, which need not end in a zero.
    const INDEX ctMost = std::min(tt_ctLongestOperator, tt_ctSource - tt_iCursor);
    iBest = tt_ktOperators.FindLongestPrefix(tt_pchSource + tt_iCursor, ctMost, ctBest);
  }
  if (iBest == -1) {
    tok.tok_iID = TID_INVALID;
    // One character is consumed even when nothing matches, or the next read would stand at the
    // same place again.
    BufferAdd(Advance());
    return;
  }
  for (INDEX i = 0; i < ctBest; i++) BufferAdd(Advance());
  tok.tok_iID = iBest;
  tt_achBuffer[tt_ctBuffer] = 0;
  for (INDEX i = 0; i < tt_atwOperators.Count(); i++) {
    const STokenWord &tw = tt_atwOperators[i];
    if (tw.tw_iID == iBest && strcmp(tw.tw_strName, tt_achBuffer) == 0) { tok.tok_ptwWord = &tw; break; }
  }
}
