#pragma once
// A script entity's edit interface refreshed over any text with a variable
// list made from the input: every token lies in the text (carriage returns
// dropped) where its line and column say, in order, with a known kind;
// variable kinds only on variable names, keyword and operator kinds only on
// their own texts.
//
// Input: variable names separated by ",", a zero byte, then the source. A
// name of even length holds a value, one of odd length none.

#include "Debug/Editor/ScriptEdit/ScriptSourceEditInterface.h"
#include "ScriptLua/Entities/ScriptEntity.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

inline void dbgfuzzRefreshScript(const uint8_t *pubData, size_t ctSize) {
  const std::string strInput(reinterpret_cast<const char *>(pubData), ctSize);
  const size_t iSplit = strInput.find('\0');
  const std::string strNames = iSplit == std::string::npos ? std::string() : strInput.substr(0, iSplit);
  const std::string strSource = iSplit == std::string::npos ? strInput : strInput.substr(iSplit + 1);

  CScriptProperties *psp = memNewTypedObject<CScriptProperties>(mdTypeOf<CScriptProperties>());
  std::set<std::string> setNames;
  size_t iName = 0;
  while (iName <= strNames.size() && setNames.size() < 32) {
    size_t iComma = strNames.find(',', iName);
    if (iComma == std::string::npos) iComma = strNames.size();
    const std::string strName = strNames.substr(iName, iComma - iName);
    iName = iComma + 1;
    if (strName.empty() || setNames.count(strName) != 0) continue;
    setNames.insert(strName);
    CEntityPropertyVariable &epv = psp->ep_aevEntityVariables.Push();
    epv.epv_idVar = IDENT(strName.c_str());
    if (strName.size() % 2 == 0) epv.epv_vntValue = CVariant::FromIndex((INDEX)strName.size());
  }
  psp->ep_pssScriptSource = memNewTypedObject<CScriptSource>(mdTypeOf<CScriptSource>());
  // The source keeps text up to its first zero byte.
  psp->ep_pssScriptSource->SetText(strSource.c_str());
  std::string strText;
  for (const char ch : std::string(psp->ep_pssScriptSource->GetText().ConstData())) {
    if (ch != '\r') strText += ch;
  }
  std::vector<size_t> aiLines = {0};
  for (size_t i = 0; i < strText.size(); i++) {
    if (strText[i] == '\n') aiLines.push_back(i + 1);
  }

  CEntityScriptSourceEditInterface *pei = psp->ep_pesseiEditInterface;
  pei->Refresh();
  static const char *const astrWords[47] = {
    "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in", "local", "nil", "not",
    "or", "repeat", "return", "then", "true", "until", "while", ".", ",", ":", ";", "(", ")", "{", "}", "[", "]",
    "<", ">", "=", "+", "-", "*", "/", "%", "^", "#", "<=", ">=", "==", "~=", "..", "...",
  };
  const CStaticStackArray<SScriptToken> &ast = pei->GetTokens();
  size_t iAfterLast = 0;
  for (INDEX i = 0; i < ast.Count(); i++) {
    const SScriptToken &st = ast[i];
    FUZZ_CHECK(st.st_ulKind <= STK_TYPE_COMMENT);
    FUZZ_CHECK(st.st_iStartLine >= 0 && (size_t)st.st_iStartLine < aiLines.size());
    FUZZ_CHECK(st.st_iEndLine >= st.st_iStartLine && (size_t)st.st_iEndLine < aiLines.size());
    const size_t iStart = aiLines[st.st_iStartLine] + (size_t)st.st_iStartColumn;
    const size_t iEnd = aiLines[st.st_iEndLine] + (size_t)st.st_iEndColumn;
    FUZZ_CHECK(st.st_iStartColumn >= 0 && st.st_iEndColumn >= 0);
    FUZZ_CHECK(iStart >= iAfterLast && iEnd >= iStart && iEnd <= strText.size() + 1);
    // The closing blank of the tokenizer's buffer is no part of the text.
    const std::string strAt = strText.substr(iStart, iEnd - iStart);
    FUZZ_CHECK(strAt == st.st_strText.ConstData());
    if (st.st_ulKind >= STK_AND && st.st_ulKind <= STK_ELLIPSIS) FUZZ_CHECK(strAt == astrWords[st.st_ulKind - 1]);
    if (st.st_ulKind >= STK_VARIABLE && st.st_ulKind <= STK_EMPTY_VARIABLE) {
      FUZZ_CHECK(setNames.count(strAt) != 0);
      FUZZ_CHECK((st.st_ulKind == STK_EMPTY_VARIABLE) == (strAt.size() % 2 == 1));
      FUZZ_CHECK(pei->IsVariableToken(i));
    }
    if (st.st_ulKind == STK_COMMENT || st.st_ulKind == STK_TYPE_COMMENT) FUZZ_CHECK(strAt.compare(0, 2, "--") == 0);
    iAfterLast = iEnd;
  }
  obDeleteObject(psp);
}
