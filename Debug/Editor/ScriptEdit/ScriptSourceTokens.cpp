// Lua text through the engine's tokenizer: its keywords, operators, string
// and comment forms, and the kinds the edit interface gives its tokens.

#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "Engine/Base/Text/TextTokenizer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const char *const _astrScriptLuaKeywords[21] = {
  "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
  "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while",
};
const char *const _astrScriptLuaOperators[26] = {
  ".", ",", ":", ";", "(", ")", "{", "}", "[", "]", "<", ">", "=",
  "+", "-", "*", "/", "%", "^", "#", "<=", ">=", "==", "~=", "..", "...",
};

// Long brackets up to level 3; single quotes are left to the tokenizer's
// character constants.
const STokenDelimiter _atdScriptLuaDelimiters[] = {
  {TDF_MULTILINE | TDF_COMMENT, "--[[", "]]"},
  {TDF_MULTILINE | TDF_COMMENT, "--[=[", "]=]"},
  {TDF_MULTILINE | TDF_COMMENT, "--[==[", "]==]"},
  {TDF_MULTILINE | TDF_COMMENT, "--[===[", "]===]"},
  {TDF_SINGLELINE | TDF_COMMENT, "--", nullptr},
  {TDF_SINGLELINE | TDF_STRING, "\"", "\""},
  {TDF_MULTILINE | TDF_STRING, "[[", "]]"},
  {TDF_MULTILINE | TDF_STRING, "[=[", "]=]"},
  {TDF_MULTILINE | TDF_STRING, "[==[", "]==]"},
  {TDF_MULTILINE | TDF_STRING, "[===[", "]===]"},
  {0, nullptr, nullptr},
};

// The kind of a token as the tokenizer read it.
ULONG ScriptTokenKindOf(const CToken &tok) {
  if (tok.tok_iID >= (INDEX)STK_AND && tok.tok_iID <= (INDEX)STK_ELLIPSIS) return (ULONG)tok.tok_iID;
  switch (tok.tok_iID) {
    case TID_CONST_STRING: return STK_STRING;
    case TID_CONST_INT: case TID_CONST_FLOAT: return STK_NUMBER;
    case TID_IDENTIFIER: return STK_NAME;
    case TID_COMMENT: return STK_COMMENT;
    default: return STK_OTHER;
  }
}

// Line starts of the text: entry i is the offset of line i.
struct SScriptLineTable {
  std::vector<INDEX> slt_aiStarts;
  INDEX slt_iLast = 0;  // the line of the last look-up: tokens come in order

  void Position(INDEX iOffset, INDEX &iLine, INDEX &iColumn) {
    const INDEX ctLines = (INDEX)slt_aiStarts.size();
    if (slt_iLast >= ctLines || slt_aiStarts[slt_iLast] > iOffset) slt_iLast = 0;
    if (slt_iLast + 1 < ctLines && slt_aiStarts[slt_iLast + 1] <= iOffset) {
      // A far jump (a long comment) searches; a near one walks.
      if (slt_iLast + 8 < ctLines && slt_aiStarts[slt_iLast + 8] <= iOffset) {
        slt_iLast = (INDEX)(std::upper_bound(slt_aiStarts.begin(), slt_aiStarts.end(), iOffset) - slt_aiStarts.begin()) - 1;
      } else {
        while (slt_iLast + 1 < ctLines && slt_aiStarts[slt_iLast + 1] <= iOffset) slt_iLast++;
      }
    }
    iLine = slt_iLast;
    iColumn = iOffset - slt_aiStarts[slt_iLast];
  }
};

}  // namespace

void scrTokenizeLuaSource(const char *pchText, INDEX ctText, CStaticStackArray<SScriptToken> &astTokens) {
  if (pchText == nullptr || ctText < 0) ctText = 0;
  // One buffer without carriage returns and with a closing blank, and where
  // each line starts in it.
  std::vector<char> achSource;
  achSource.reserve((size_t)ctText + 1);
  SScriptLineTable slt;
  slt.slt_aiStarts.push_back(0);
  for (INDEX i = 0; i < ctText; i++) {
    const char ch = pchText[i];
    if (ch == '\r') continue;
    achSource.push_back(ch);
    if (ch == '\n') slt.slt_aiStarts.push_back((INDEX)achSource.size());
  }
  achSource.push_back(' ');

  CTextTokenizer tt(achSource.data(), (INDEX)achSource.size(), "script.lua");
  // The editor shows what the text holds; a half-typed constant is no error.
  tt.tt_bReportErrors = FALSE;
  tt.tt_bLineEndTokens = TRUE;
  tt.tt_atdDelimiters = _atdScriptLuaDelimiters;
  for (INDEX i = 0; i < 21; i++) tt.AddKeyword(STK_AND + i, _astrScriptLuaKeywords[i]);
  for (INDEX i = 0; i < 26; i++) tt.AddOperator(STK_DOT + i, _astrScriptLuaOperators[i]);

  CExceptionContext ec;
  for (;;) {
    CToken *ptok = tt.NextToken(ec);
    if (ptok == nullptr) {
      conError("%1\n", ec.GetText());
      break;
    }
    if (ptok->tok_iID == TID_END) break;
    if (ptok->tok_iID == TID_LINE_END) continue;
    // An unfinished comment or string runs over the closing blank, which is
    // no part of the text.
    const INDEX ctText = (INDEX)achSource.size() - 1;
    const INDEX iStart = std::min(ptok->tok_iStart, ctText);
    const INDEX iEnd = std::clamp(ptok->tok_iEnd, iStart, ctText);
    SScriptToken &st = astTokens.Push();
    st.st_ulKind = ScriptTokenKindOf(*ptok);
    // The tokenizer reads "#" as no token of its own; it is Lua's length.
    if (st.st_ulKind == STK_OTHER && iEnd == iStart + 1 && achSource[iStart] == '#') st.st_ulKind = STK_DOT + 19;
    slt.Position(iStart, st.st_iStartLine, st.st_iStartColumn);
    slt.Position(iEnd, st.st_iEndLine, st.st_iEndColumn);
    // Names, keywords and operators mostly hold their source text already
    // (taken over then); strings hold their value, comments may be cut and a
    // faulty number may not hold what was skipped, so those are copied.
    const INDEX ctToken = iEnd - iStart;
    const char *pchRead = ptok->tok_strText.ConstData();
    const BOOL bRawText = st.st_ulKind != STK_STRING && st.st_ulKind != STK_COMMENT &&
                          strncmp(pchRead, achSource.data() + iStart, (size_t)ctToken) == 0 && pchRead[ctToken] == 0;
    if (bRawText) {
      st.st_strText = std::move(ptok->tok_strText);
    } else {
      st.st_strText.Assign(achSource.data() + iStart, iEnd - iStart);
    }
  }
}
