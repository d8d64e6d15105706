#pragma once
// The editor's access to the text of a Lua script source: the source's text
// and its tokens. The tokenizer reads Lua 5.1 text and reports the names
// the text uses and its comments; it skips strings, numbers, keywords and
// operators, so that a name inside a string is not taken for a use.
//
//   CStaticStackArray<SScriptToken> ast;
//   scrTokenizeLua("a.b:c() -- note", ast);
//   // ast: {49 "a"}, {50 "b"}, {51 "c"}, {54 "-- note"}
//
// CEntityScriptSourceEditInterface is the one a script entity's properties
// own: it also knows the properties it edits and the world they are in.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Object.h"

class CEntityProperties;
class CScriptSource;
class CWorld;

// Token types (only these are reported).
enum EScriptTokenType : SLONG {
  STT_IDENTIFIER = 49,  // a name on its own (a variable, a global, a call)
  STT_FIELD = 50,       // a name after "."
  STT_METHOD = 51,      // a name after ":"
  STT_COMMENT = 54,     // a line comment or a long comment, with its "--"
};

struct SScriptToken {
  SLONG st_slType = STT_IDENTIFIER;  // EScriptTokenType
  CString st_strText;
  INDEX st_iLine = 1;    // 1-based line of the token's first character
  INDEX st_iOffset = 0;  // byte offset in the text
};

// Appends the identifier and comment tokens of the text in order. An
// unterminated string or long comment ends the text (a long comment is
// reported up to the end).
void scrTokenizeLua(const char *strText, CStaticStackArray<SScriptToken> &astTokens);

// Whether the text holds the name as a whole word: not preceded or followed
// by a letter, a digit or "_"; ASCII letter case ignored when bIgnoreCase.
BOOL scrTextHasWord(const char *strText, const char *strWord, BOOL bIgnoreCase);

class CScriptSourceEditInterface : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
  // Tokenizes the text (the caller's copy of the source text).
  virtual void Tokenize(const char *strText, CStaticStackArray<SScriptToken> &astTokens);
};

class CEntityScriptSourceEditInterface : public CScriptSourceEditInterface {
public:
  Handle<CEntityProperties> esei_hepProperties;  // the properties that own this interface
  CWorld *esei_pwoWorld = nullptr;                // not held: the world the properties are in

  CDataType *mdGetDataType(void) const override;
  void SetProperties(CEntityProperties *pep);
  void SetWorld(CWorld *pwo) { esei_pwoWorld = pwo; }
};
