/*
 * Tests characters and scans text against a set, which is how the completers find where the
 * identifier at the cursor begins. Null text or a null set counts as empty.
 */
#include "Console/Completion/CompletionCharacters.h"
#include "Engine/Base/Text/StringFunctions.h"

BOOL conIsIdentifierChar(SLONG ch) {
  return strIsCharOfClass(ch, CCF_LETTER | CCF_DIGIT) || ch == '_' || ch == '.';
}

namespace {

BOOL IsInSetNoCase(char ch, const char *strSet) {
  const char chFolded = strFoldChar(ch);
  for (const char *pch = strSet; *pch != 0; pch++) {
    if (strFoldChar(*pch) == chFolded) return TRUE;
  }
  return FALSE;
}

}  // namespace

// For "set sv" and the identifier characters this gives 3, the blank, so callers add 1 to get the
// word's start; a result of -1 then gives 0.
INDEX conLastNotInSet(const char *strText, const char *strSet) {
  const char *strSafeSet = strNonNull(strSet);
  const char *strSafeText = strNonNull(strText);
  for (INDEX i = strLength(strSafeText) - 1; i >= 0; i--) {
    if (!IsInSetNoCase(strSafeText[i], strSafeSet)) return i;
  }
  return -1;
}

INDEX conFirstInSet(const char *strText, const char *strSet) {
  const char *strSafeSet = strNonNull(strSet);
  const char *strSafeText = strNonNull(strText);
  for (INDEX i = 0; strSafeText[i] != 0; i++) {
    if (IsInSetNoCase(strSafeText[i], strSafeSet)) return i;
  }
  return -1;
}
