#pragma once
// The script tokenizer on any text: every token lies inside the text, in
// order, on the line it starts on, and holds the text's own bytes; names are
// never keywords and comments start with "--".

#include "Debug/ScriptEdit/ScriptSourceEditInterface.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

inline void dbgfuzzTokenizeScript(const uint8_t *pubData, size_t ctSize) {
  // The tokenizer reads up to the first zero byte, as an editor's text ends there.
  const std::string strText(reinterpret_cast<const char *>(pubData), ctSize);
  const char *strSource = strText.c_str();
  const size_t ctSource = strlen(strSource);
  CStaticStackArray<SScriptToken> ast;
  scrTokenizeLua(strSource, ast);
  size_t iEnd = 0;
  for (INDEX i = 0; i < ast.Count(); i++) {
    const SScriptToken &st = ast[i];
    const size_t ctToken = (size_t)st.st_strText.Length();
    FUZZ_CHECK(st.st_iOffset >= 0 && (size_t)st.st_iOffset >= iEnd && ctToken > 0);
    FUZZ_CHECK((size_t)st.st_iOffset + ctToken <= ctSource);
    FUZZ_CHECK(memcmp(strSource + st.st_iOffset, st.st_strText.ConstData(), ctToken) == 0);
    INDEX iLine = 1;
    for (INDEX iChar = 0; iChar < st.st_iOffset; iChar++) iLine += strSource[iChar] == '\n';
    FUZZ_CHECK(st.st_iLine == iLine);
    if (st.st_slType == STT_COMMENT) {
      FUZZ_CHECK(strncmp(st.st_strText.ConstData(), "--", 2) == 0);
    } else {
      FUZZ_CHECK(st.st_slType == STT_IDENTIFIER || st.st_slType == STT_FIELD || st.st_slType == STT_METHOD);
      FUZZ_CHECK(!scrTextHasWord("and break do else elseif end false for function if in local nil not or "
                                 "repeat return then true until while",
                                 st.st_strText, FALSE));
    }
    iEnd = (size_t)st.st_iOffset + ctToken;
  }
}
