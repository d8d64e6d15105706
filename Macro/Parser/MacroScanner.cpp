/*
 * Turns a macro program text into a sequence of tokens that can be read again. While sc_iCurrent
 * is behind the end of sc_atokRead, Next replays kept tokens; otherwise it takes the held
 * look-ahead token or reads a new one through ReadFromLexer, and appends it. Unread just moves
 * sc_iCurrent back, so no text is lexed twice. Token offsets refer to the caller's text, which
 * lets SourceText cut out a region and the line-start table turn an offset into a line and column.
 */
#include "Macro/Parser/MacroScanner.h"
#include "Engine/Base/Log/Exception.h"
#include <algorithm>

// Used both to register the keywords and as the records that mtk_ptwKeyword points into, so the
// entries must live as long as the tokens.
constinit const STokenWord mac_atwKeywords[] = {
  {MKW_TRUE, "True"}, {MKW_FALSE, "False"}, {MKW_MACRO, "Macro"}, {MKW_VAR, "var"}, {MKW_GLOBAL, "global"},
  {MKW_ACTION, "Action"}, {MKW_ACTIONASYNC, "ActionAsync"}, {MKW_RUN, "Run"}, {MKW_RUNASYNC, "RunAsync"},
  {MKW_WAIT, "Wait"}, {MKW_SEND, "Send"}, {MKW_PRINT, "Print"}, {MKW_IF, "If"}, {MKW_ELSE, "Else"}, {MKW_ON, "On"},
  {MKW_DO, "do"}, {MKW_FOREACH, "Foreach"}, {MKW_IN, "in"}, {MKW_FOR, "For"}, {MKW_BREAK, "Break"},
  {MKW_EXITTHREAD, "ExitThread"}, {MKW_EXITALLTHREADS, "ExitAllThreads"}, {MKW_AND, "and"}, {MKW_THEN, "then"},
  {MKW_OR, "or"}, {MKW_NOT, "Not"}, {MKW_SEC, "sec"}, {MKW_TIMES, "times"}, {MKW_THIS, "This"}, {MKW_ONCE, "Once"},
  {MKW_EVERY, "every"}, {MKW_EVENT, "event"}, {MKW_NULL, "NULL"}, {MKW_THIS, "This"}, {MKW_ALL, "all"},
  {MKW_ANY, "any"}, {MKW_EACH, "each"}, {-1, ""},
};

constinit const STokenWord mac_atwOperators[] = {
  {'.', "."}, {',', ","}, {':', ":"}, {';', ";"}, {'?', "?"}, {'(', "("}, {')', ")"}, {'{', "{"}, {'}', "}"},
  {'<', "<"}, {'>', ">"}, {'=', "="}, {'+', "+"}, {'-', "-"}, {'*', "*"}, {'/', "/"},
  {MOP_LE, "<="}, {MOP_GE, ">="}, {MOP_EQ, "=="}, {MOP_NE, "!="}, {-1, ""},
};

// The "//" entry has no closing delimiter; the line end after a comment still arrives as its own
// token, which Next folds into the comment.
static constexpr STokenDelimiter _atdMacroDelimiters[] = {
  {TDF_COMMENT | TDF_SINGLELINE, "//", nullptr},
  {TDF_STRING | TDF_SINGLELINE, "\"", "\""},
  {0, nullptr, nullptr},
};

static BOOL IsOperatorKind(INDEX iKind) {
  for (const STokenWord *ptw = mac_atwOperators; ptw->tw_iID != -1; ptw++) {
    if (ptw->tw_iID == iKind) return TRUE;
  }
  return FALSE;
}

CMacroScanner::CMacroScanner(const char *pchText, INDEX ctLength, const char *strFileName)
  : sc_pchText(pchText != nullptr ? pchText : ""), sc_ctText(pchText != nullptr && ctLength > 0 ? ctLength : 0) {
  // Built from the adjusted members, not the raw arguments, so a null text or a negative length
  // reaches the tokenizer as an empty text.
  sc_ptt = memNewObject<CTextTokenizer>(sc_pchText, sc_ctText, strFileName);
  sc_ptt->tt_bLineEndTokens = TRUE;
  sc_ptt->tt_atdDelimiters = _atdMacroDelimiters;
  sc_ptt->tt_ktKeywords.kt_bExact = FALSE;
  for (const STokenWord *ptw = mac_atwKeywords; ptw->tw_iID != -1; ptw++) sc_ptt->AddKeyword(ptw->tw_iID, ptw->tw_strName);
  for (const STokenWord *ptw = mac_atwOperators; ptw->tw_iID != -1; ptw++) sc_ptt->AddOperator(ptw->tw_iID, ptw->tw_strName);
  sc_aiLineStarts.push_back(0);
  for (INDEX i = 0; i < sc_ctText; i++) {
    if (sc_pchText[i] == '\n') sc_aiLineStarts.push_back(i + 1);
  }
}

CMacroScanner::~CMacroScanner() { memDeleteObject(sc_ptt); }

INDEX CMacroScanner::LineOfOffset(INDEX iOffset) const {
  if (sc_aiLineStarts.empty()) return -1;
  auto it = std::upper_bound(sc_aiLineStarts.begin(), sc_aiLineStarts.end(), iOffset);
  if (it == sc_aiLineStarts.begin()) return 0;
  return (INDEX)(it - sc_aiLineStarts.begin()) - 1;
}

void CMacroScanner::PositionOfOffset(INDEX iOffset, INDEX &iLine, INDEX &iColumn) const {
  iLine = LineOfOffset(iOffset);
  iColumn = iLine >= 0 ? iOffset - sc_aiLineStarts[iLine] : 0;
}

BOOL CMacroScanner::ReadFromLexer(CExceptionContext &ec, CMacroToken &tok) {
  CToken *ptok = sc_ptt->NextToken(ec);
  if (ptok == nullptr) return FALSE;
  tok = CMacroToken();
  tok.mtk_iKind = ptok->tok_iID;
  tok.mtk_iStart = ptok->tok_iStart;
  tok.mtk_iEnd = ptok->tok_iEnd;
  tok.mtk_iLine = LineOfOffset(ptok->tok_iStart) + 1;
  tok.mtk_slValue = (SLONG)ptok->tok_ulValue;
  tok.mtk_fValue = ptok->tok_fValue;
  tok.mtk_strText = ptok->tok_strText;
  tok.mtk_bOperator = IsOperatorKind(ptok->tok_iID);
  // Relies on MKW_TRUE and MKW_EACH being the lowest and highest keyword kinds; a keyword numbered
  // outside them would get no record.
  if (ptok->tok_iID >= MKW_TRUE && ptok->tok_iID <= MKW_EACH) {
    for (const STokenWord *ptw = mac_atwKeywords; ptw->tw_iID != -1; ptw++) {
      if (ptw->tw_iID == ptok->tok_iID) { tok.mtk_ptwKeyword = ptw; break; }
    }
  }
  if (tok.mtk_iKind == TID_COMMENT) {
    // The text after "//".
    const char *pch = tok.mtk_strText.ConstData();
    // The new string is built before the assignment, because pch points into the string being
    // replaced.
    if (pch[0] == '/' && pch[1] == '/') tok.mtk_strText = CString(pch + 2);
  }
  return TRUE;
}

CMacroToken *CMacroScanner::Next(CExceptionContext &ec) {
  if (sc_iCurrent + 1 < (INDEX)sc_atokRead.size()) {
    sc_iCurrent++;
    return &sc_atokRead[sc_iCurrent];
  }
  CMacroToken tok;
  if (sc_bLookAhead) {
    tok = sc_tokLookAhead;
    sc_bLookAhead = FALSE;
  } else if (!ReadFromLexer(ec, tok)) {
    return nullptr;
  }
  if (tok.mtk_iKind == TID_COMMENT) {
    // A comment takes the line end after it, so a comment line is one
    // token and never also a blank line.
    CExceptionContext ecAhead(&ec);
    CMacroToken tokNext;
    if (ReadFromLexer(ecAhead, tokNext)) {
      if (tokNext.mtk_iKind == TID_LINE_END) {
        tok.mtk_iEnd = tokNext.mtk_iEnd;
      } else {
        // Held back instead of appended, since appending it here would put it in the list ahead of
        // the comment it follows.
        sc_tokLookAhead = tokNext;
        sc_bLookAhead = TRUE;
      }
    }
    ecAhead.ClearException();
  }
  // Growing a deque at its end leaves references to its elements valid, so token pointers returned
  // earlier survive later reads.
  sc_atokRead.push_back(tok);
  sc_iCurrent = (INDEX)sc_atokRead.size() - 1;
  return &sc_atokRead[sc_iCurrent];
}

CMacroToken *CMacroScanner::Current(void) {
  if (sc_iCurrent < 0 || sc_iCurrent >= (INDEX)sc_atokRead.size()) return nullptr;
  return &sc_atokRead[sc_iCurrent];
}

// With token 4 current, Unread(2) makes token 2 current and Next returns token 3 again. Unreading
// all of them leaves -1, where Current is null and Next starts from token 0.
void CMacroScanner::Unread(INDEX ct) {
  if (ct == 0) return;
  if (ct < 0 || ct > sc_iCurrent + 1) ct = sc_iCurrent + 1;
  sc_iCurrent -= ct;
}

// Both ends are clamped to the text, and a reversed range gives an empty string.
CString CMacroScanner::SourceText(INDEX iFrom, INDEX iTo) const {
  iFrom = std::clamp<INDEX>(iFrom, 0, sc_ctText);
  iTo = std::clamp<INDEX>(iTo, 0, sc_ctText);
  CString str;
  if (iTo > iFrom) str.Assign(sc_pchText + iFrom, iTo - iFrom);
  return str;
}
