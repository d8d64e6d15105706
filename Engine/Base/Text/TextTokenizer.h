#pragma once
// CTextTokenizer cuts a source text held in memory into the tokens of a
// C-like grammar: integers in four bases and floats, character and string
// constants with C escapes, identifiers and keywords, operators, comments and
// line ends. The user supplies keywords, operators and the string and comment
// delimiters, so one tokenizer serves any small language.
//
//   CTextTokenizer tt(strSource, "script.mac");
//   tt.tt_atdDelimiters = _atdDelimiters;       // ends with a record of kind 0
//   tt.AddKeyword(TID_MKWD_IF, "if");
//   tt.AddOperator(TID_MOP_PLUS, "+");
//   while (CToken *ptok = tt.NextToken(ec)) {
//     if (ptok->tok_iID == TID_END) break;
//   }
//
// The tokenizer never reads outside the source: every look past the end sees
// the character 0.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/KeywordTrie.h"

class CExceptionContext;

// Token ids of the tokenizer itself; users number their keywords and
// operators outside this range.
#define TID_INVALID        (-1)
#define TID_CONST_INT      1025
#define TID_CONST_FLOAT    1026
#define TID_CONST_CHAR     1027
#define TID_CONST_STRING   1028
#define TID_IDENTIFIER     1029
#define TID_LINE_END       1030
#define TID_COMMENT        1031
#define TID_END            1032

// Delimiter kinds: one of comment or string, combined with the form.
#define TDF_COMMENT    0x01UL
#define TDF_STRING     0x02UL
#define TDF_SINGLELINE 0x10UL  // ends at the end of the line
#define TDF_MULTILINE  0x20UL

// The longest token text kept; longer texts are cut.
#define TOKEN_MAX_TEXT 1022

// A string or comment delimiter; a table of them ends with a record whose
// opening text is null.
struct STokenDelimiter {
  INDEX td_iKind;
  const char *td_strOpen;
  const char *td_strClose;  // null: up to the end of the line
};

// A keyword or operator: its id and its text. Also the {id, name} records
// that name ids in trace lines.
struct STokenWord {
  INDEX tw_iID;
  const char *tw_strName;
};

class CToken {
public:
  INDEX tok_iID = TID_INVALID;
  INDEX tok_iStart = 0;             // offsets of the token in the source
  INDEX tok_iEnd = 0;
  const CString *tok_pstrFileName = nullptr;
  ULONG tok_ulValue = 0;            // integer and character constants
  FLOAT tok_fValue = 0.0f;          // float constants
  CString tok_strText;
  const STokenWord *tok_ptwWord = nullptr;  // the keyword or operator matched
};

class CTextTokenizer {
public:
  // Switches.
  BOOL tt_bTrace = FALSE;          // a trace line per token at log level
  BOOL tt_bReportErrors = TRUE;    // lexical errors to the log
  BOOL tt_bLineEndTokens = FALSE;  // line feeds and comments become tokens
  BOOL tt_bJoinStrings = FALSE;    // adjacent string constants make one
  BOOL tt_bListMode = FALSE;       // keep every token read

  // The user's tables. Keywords match exactly unless the user clears the
  // keyword table's exact flag (before adding any); operators always do.
  const STokenDelimiter *tt_atdDelimiters = nullptr;
  CKeywordTrie tt_ktKeywords{TRUE};
  CKeywordTrie tt_ktOperators{TRUE};
  CStaticStackArray<STokenWord> tt_atwKeywords;
  CStaticStackArray<STokenWord> tt_atwOperators;
  // Names of ids for the trace; null: every name is "?".
  const STokenWord *tt_atwNames = nullptr;
  INDEX tt_ctNames = 0;

  // The source stays owned by the caller and must outlive the tokenizer.
  CTextTokenizer(const char *strSource, const char *strFileName);
  CTextTokenizer(const char *pchSource, INDEX ctLength, const char *strFileName);
  ~CTextTokenizer();
  CTextTokenizer(const CTextTokenizer &) = delete;
  CTextTokenizer &operator=(const CTextTokenizer &) = delete;

  void AddKeyword(INDEX iID, const char *strName);
  void AddOperator(INDEX iID, const char *strName);

  // The next token; null when the read left an exception in the context.
  // The record is reused by the next read unless list mode keeps it.
  CToken *NextToken(CExceptionContext &ec);
  // Returns a copy of the token first on a later read.
  void PushBack(const CToken &tok);

  // The longest delimiter of the kind (any of the flag bits) whose opening
  // (or closing) text stands at the cursor, or -1.
  INDEX FindDelimiter(ULONG ulFlags, BOOL bClosing = FALSE) const;
  // When the source at the cursor begins with the text, steps over it.
  BOOL MatchText(const char *strText);
  // Moves back by ct characters (never before the start), uncounting lines.
  void StepBack(INDEX ct);

  INDEX GetLine(void) const { return tt_iLine; }
  INDEX GetCursor(void) const { return tt_iCursor; }
  const CString &GetFileName(void) const { return tt_strFileName; }
  const CStaticStackArray<CToken *> &GetTokenList(void) const { return tt_aptokList; }

private:
  const char *tt_pchSource;
  INDEX tt_ctSource;
  INDEX tt_iCursor = 0;
  INDEX tt_iLine = 1;
  BOOL tt_bEndReturned = FALSE;
  BOOL tt_bMultiLineComment = FALSE;  // of the last comment read
  CString tt_strFileName;
  CToken *tt_ptokCurrent = nullptr;
  CStaticStackArray<CToken *> tt_aptokList;
  CStaticStackArray<CToken> tt_atokPushedBack;
  char tt_achBuffer[TOKEN_MAX_TEXT + 2];
  INDEX tt_ctBuffer = 0;
  INDEX tt_ctLongestOperator = 0;
  INDEX tt_ctLongestKeyword = 0;
  // Per first character: whether an operator of two or more characters
  // starts with it, else the one-character operator's id (-1 for none).
  BOOL tt_abOperatorGoesOn[256] = {};
  INDEX tt_aiOneCharOperators[256];
  // The first characters of the keywords, and of the opening texts of the
  // delimiter table last searched (its kinds or'ed per character): most
  // places start neither, and these say so without a search.
  BOOL tt_abKeywordStarts[256] = {};
  mutable const STokenDelimiter *tt_patdIndexed = nullptr;
  mutable UBYTE tt_aubDelimiterStarts[256] = {};

  char Peek(INDEX iAhead = 0) const;
  char Advance(void);
  void BufferClear(void) { tt_ctBuffer = 0; }
  void BufferAdd(char ch);
  void Error(const char *strMessage, const CString &strArgument = CString());

  void ReadNumber(CToken &tok);
  void ReadInteger(CToken &tok, INDEX iBase);
  void ReadFloat(CToken &tok);
  void ReadString(CToken &tok, INDEX iDelimiter);
  BOOL ReadComment(CToken &tok, INDEX iDelimiter);
  void ReadCharacter(CToken &tok);
  void ReadIdentifier(CToken &tok);
  void ReadOperator(CToken &tok);
  char ReadEscape(void);
  void Trace(const CToken &tok, const char *strIntForm);
  const char *NameOfID(INDEX iID) const;
};
