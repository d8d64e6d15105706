// The least Lua tokenizer of the script editing interface: names (by where
// they stand) and comments. Strings, long strings, numbers, keywords and
// operators are read only to be skipped.

#include "Debug/ScriptEdit/ScriptSourceEditInterface.h"
#include "Engine/Base/Containers/KeywordTrie.h"
#include <cstring>
#include <strings.h>

namespace {

const char *const astrLuaKeywords[] = {
  "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
  "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while",
};

BOOL IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
BOOL IsDigit(char c) { return c >= '0' && c <= '9'; }
BOOL IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

// Lua's keywords are case sensitive: "End" is a name.
BOOL IsKeyword(const char *str, size_t ctLength) {
  static CKeywordTrie _ktKeywords(TRUE);
  static const BOOL _bFilled = [] {
    for (SLONG i = 0; i < (SLONG)(sizeof(astrLuaKeywords) / sizeof(astrLuaKeywords[0])); i++) {
      _ktKeywords.AddWord(astrLuaKeywords[i], i);
    }
    return TRUE;
  }();
  (void)_bFilled;
  return _ktKeywords.FindWord(str, (INDEX)ctLength) >= 0;
}

// The reading position over the text, counting lines.
struct SLuaCursor {
  const char *lc_str;
  size_t lc_iAt = 0;
  INDEX lc_iLine = 1;

  char Peek(size_t iAhead = 0) const {
    // The text ends at its terminating zero: never look past it.
    for (size_t i = 0; i < iAhead; i++) {
      if (lc_str[lc_iAt + i] == 0) return 0;
    }
    return lc_str[lc_iAt + iAhead];
  }
  void Advance(void) {
    if (lc_str[lc_iAt] == 0) return;
    if (lc_str[lc_iAt] == '\n') lc_iLine++;
    lc_iAt++;
  }
};

// At "[" of a long bracket: its level ("=" count) when it opens one, else -1.
INDEX LongBracketLevel(const SLuaCursor &lc) {
  if (lc.Peek() != '[') return -1;
  INDEX iLevel = 0;
  while (lc.Peek(iLevel + 1) == '=') iLevel++;
  return lc.Peek(iLevel + 1) == '[' ? iLevel : -1;
}

// Skips a long bracket of the level from its opening "[" through its closing
// "]"; to the end of the text when it is not closed.
void SkipLongBracket(SLuaCursor &lc, INDEX iLevel) {
  for (INDEX i = 0; i < iLevel + 2; i++) lc.Advance();
  while (lc.Peek() != 0) {
    if (lc.Peek() == ']') {
      INDEX iEquals = 0;
      while (lc.Peek(iEquals + 1) == '=') iEquals++;
      if (iEquals == iLevel && lc.Peek(iEquals + 1) == ']') {
        for (INDEX i = 0; i < iLevel + 2; i++) lc.Advance();
        return;
      }
    }
    lc.Advance();
  }
}

// A quoted string from its opening quote through its closing one; a line
// break or the end of the text ends an unfinished string.
void SkipQuoted(SLuaCursor &lc) {
  const char cQuote = lc.Peek();
  lc.Advance();
  while (lc.Peek() != 0 && lc.Peek() != cQuote && lc.Peek() != '\n') {
    if (lc.Peek() == '\\') lc.Advance();
    lc.Advance();
  }
  if (lc.Peek() == cQuote) lc.Advance();
}

void SkipNumber(SLuaCursor &lc) {
  while (lc.Peek() != 0) {
    const char c = lc.Peek();
    if ((c == 'e' || c == 'E') && (lc.Peek(1) == '+' || lc.Peek(1) == '-')) {
      lc.Advance();
      lc.Advance();
    } else if (IsNameChar(c) || c == '.') {
      lc.Advance();
    } else {
      break;
    }
  }
}

void AddToken(CStaticStackArray<SScriptToken> &ast, SLONG slType, const char *strText, size_t iBegin, size_t iEnd,
              INDEX iLine) {
  SScriptToken &st = ast.Push();
  st.st_slType = slType;
  st.st_strText.Assign(strText + iBegin, (INDEX)(iEnd - iBegin));
  st.st_iLine = iLine;
  st.st_iOffset = (INDEX)iBegin;
}

}  // namespace

void scrTokenizeLua(const char *strText, CStaticStackArray<SScriptToken> &astTokens) {
  if (strText == nullptr) return;
  SLuaCursor lc{strText};
  // The punctuation before the next name: '.' or ':' make a field or a method.
  char cBefore = 0;
  while (lc.Peek() != 0) {
    const char c = lc.Peek();
    const size_t iBegin = lc.lc_iAt;
    const INDEX iLine = lc.lc_iLine;
    if (c == '-' && lc.Peek(1) == '-') {
      lc.Advance();
      lc.Advance();
      const INDEX iLevel = LongBracketLevel(lc);
      if (iLevel >= 0) {
        SkipLongBracket(lc, iLevel);
      } else {
        while (lc.Peek() != 0 && lc.Peek() != '\n') lc.Advance();
      }
      AddToken(astTokens, STT_COMMENT, strText, iBegin, lc.lc_iAt, iLine);
      continue;  // a comment does not change what a following name is
    }
    if (IsNameStart(c)) {
      while (IsNameChar(lc.Peek())) lc.Advance();
      const size_t ctLength = lc.lc_iAt - iBegin;
      if (!IsKeyword(strText + iBegin, ctLength)) {
        const SLONG slType = cBefore == '.' ? STT_FIELD : cBefore == ':' ? STT_METHOD : STT_IDENTIFIER;
        AddToken(astTokens, slType, strText, iBegin, lc.lc_iAt, iLine);
      }
      cBefore = 0;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      lc.Advance();
      continue;
    }
    cBefore = 0;
    if (IsDigit(c) || (c == '.' && IsDigit(lc.Peek(1)))) {
      SkipNumber(lc);
    } else if (c == '"' || c == '\'') {
      SkipQuoted(lc);
    } else if (c == '[' && LongBracketLevel(lc) >= 0) {
      SkipLongBracket(lc, LongBracketLevel(lc));
    } else if (c == '.' && lc.Peek(1) == '.') {
      // Concatenation or varargs: no field follows.
      while (lc.Peek() == '.') lc.Advance();
    } else {
      if (c == '.' || c == ':') cBefore = c;
      lc.Advance();
    }
  }
}

BOOL scrTextHasWord(const char *strText, const char *strWord, BOOL bIgnoreCase) {
  if (strText == nullptr || strWord == nullptr || strWord[0] == 0) return FALSE;
  const size_t ctWord = strlen(strWord);
  const size_t ctText = strlen(strText);
  for (size_t i = 0; i + ctWord <= ctText; i++) {
    const BOOL bSame = bIgnoreCase ? strncasecmp(strText + i, strWord, ctWord) == 0
                                   : strncmp(strText + i, strWord, ctWord) == 0;
    if (!bSame) continue;
    if (i > 0 && IsNameChar(strText[i - 1])) continue;
    if (IsNameChar(strText[i + ctWord])) continue;
    return TRUE;
  }
  return FALSE;
}
