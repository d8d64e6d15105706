#pragma once
// The editor's questions about a script entity's Lua source and variables.
// The properties own the interface; an editor running against the program
// asks which names are variables, what they refer to and whether that is
// selected, makes up names for dragged entities, assigns variables and has
// the source cut into classified tokens for colouring.
//
//   CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
//   pei->Refresh();                        // tokens of the current source
//   pei->GetTokens()[3].st_ulKind;         // STK_VARIABLE for "local x = door",
//                                          // when "door" is a variable with a value
//
// A comment "-- door : CDoorEntity" declares the class of a name used later:
// the name's tokens become STK_DECLARED, and names after "." or ":" that
// follow it members or methods.
//
// Main thread only; the game itself never calls these.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Variant/Variant.h"

class CScriptProperties;
class CWorld;

// Token kinds. 1 to 21 are the keywords and 22 to 47 the operators, in the
// order of the tables in the tokenizing code.
enum EScriptTokenKind : ULONG {
  STK_OTHER = 0,
  STK_AND = 1,
  STK_WHILE = 21,
  STK_DOT = 22,
  STK_COLON = 24,
  STK_ELLIPSIS = 47,
  STK_NAME = 48,              // a name that is nothing special
  STK_VARIABLE = 49,          // a variable referring to what is not selected
  STK_SELECTED_VARIABLE = 50, // a variable referring to a selection
  STK_EMPTY_VARIABLE = 51,    // a variable without a value
  STK_METHOD = 52,            // a name after ":" after a variable or declared name
  STK_MEMBER = 53,            // a name after "." after a variable or declared name
  STK_COMMENT = 54,
  STK_NUMBER = 55,
  STK_STRING = 56,
  STK_DECLARED = 57,          // a name whose class a type comment declared
  STK_TYPE_COMMENT = 58,
};

// One token of the source. Lines and columns count from 0 over the text
// without carriage returns; the end is the place just past the token.
struct SScriptToken {
  ULONG st_ulKind = STK_OTHER;
  INDEX st_iStartLine = -1;
  INDEX st_iStartColumn = -2;
  INDEX st_iEndLine = -1;
  INDEX st_iEndColumn = -2;
  CString st_strText;
};

// A name and the class a type comment gave it.
struct SScriptDeclaredType {
  CString sdt_strName;
  CDataType *sdt_pdtType = nullptr;
};

// What an editor has selected. The editor registers a class of this name
// ("CEntitySelectionProvider") deriving from it; the program has none.
class CSelectionProvider : public CObject {
public:
  BOOL sp_bIsActive = FALSE;

  CDataType *mdGetDataType(void) const override;
  virtual BOOL IsObjectSelected(CObject *pob) = 0;
  virtual void NotifySelection(void) = 0;
};

class CScriptSourceEditInterface : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
  virtual void SetVariable(const IDENT &idName, CVariant vntValue) = 0;
  virtual IDENT MakeVariableName(CVariant vntValue) = 0;
  virtual void SetVariableType(const IDENT &idName, CDataType *pdtType) = 0;
  virtual CDataType *GetVariableType(const IDENT &idName) = 0;
  virtual BOOL IsVariable(const IDENT &idName) = 0;
  virtual BOOL IsVariableSelected(const IDENT &idName) = 0;
  virtual BOOL HasVariableValue(const IDENT &idName) = 0;
  virtual CVariant GetVariable(const IDENT &idName) = 0;
  virtual CDataType *FindDeclaredType(const char *strName) = 0;
  virtual void Refresh(void) = 0;
  virtual const CStaticStackArray<SScriptToken> &GetTokens(void) = 0;
  virtual BOOL IsVariableToken(INDEX iToken) = 0;
  virtual BOOL IsForCurrentWorld(void) = 0;
  virtual void NotifySelection(void) = 0;
};

class CEntityScriptSourceEditInterface : public CScriptSourceEditInterface {
public:
  Handle<CScriptProperties> esei_hspProperties;   // set by the properties' constructor
  CSelectionProvider *esei_pspSelection = nullptr;  // owned; none without an editor
  CStaticStackArray<SScriptToken> esei_astTokens;
  CWorld *esei_pwoWorld = nullptr;                  // not held: the world the properties are in
  CStaticStackArray<SScriptDeclaredType> esei_asdtDeclaredTypes;

  // Makes the selection provider when an editor registered its class.
  CEntityScriptSourceEditInterface();
  ~CEntityScriptSourceEditInterface() override;
  CEntityScriptSourceEditInterface(const CEntityScriptSourceEditInterface &) = delete;
  CEntityScriptSourceEditInterface &operator=(const CEntityScriptSourceEditInterface &) = delete;
  CDataType *mdGetDataType(void) const override;

  void SetProperties(CScriptProperties *psp);
  void SetWorld(CWorld *pwo) { esei_pwoWorld = pwo; }

  void SetVariable(const IDENT &idName, CVariant vntValue) override;
  IDENT MakeVariableName(CVariant vntValue) override;
  void SetVariableType(const IDENT &idName, CDataType *pdtType) override;
  CDataType *GetVariableType(const IDENT &idName) override;
  BOOL IsVariable(const IDENT &idName) override;
  BOOL IsVariableSelected(const IDENT &idName) override;
  BOOL HasVariableValue(const IDENT &idName) override;
  CVariant GetVariable(const IDENT &idName) override;
  CDataType *FindDeclaredType(const char *strName) override;
  // Tokenises the properties' script and classifies the tokens.
  void Refresh(void) override;
  const CStaticStackArray<SScriptToken> &GetTokens(void) override { return esei_astTokens; }
  BOOL IsVariableToken(INDEX iToken) override;
  BOOL IsForCurrentWorld(void) override;
  void NotifySelection(void) override;

private:
  void Classify(void);
};

// Cuts Lua text into tokens (appended) with the kinds of the tokenizer only:
// keywords, operators, names, numbers, strings, comments and 0 for the rest.
// A failed read is logged and keeps the tokens read before it.
void scrTokenizeLuaSource(const char *pchText, INDEX ctText, CStaticStackArray<SScriptToken> &astTokens);
