#include "Engine/Base/Text/Patterns/WildcardMatch.h"

namespace {

BOOL IsWildcard(char ch) { return ch == '*' || ch == '?'; }

}  // namespace

BOOL strMatchWildcardEscaped(const char *strPattern, const char *strText) {
  if (strPattern == nullptr) strPattern = "";
  if (strText == nullptr) strText = "";
  INDEX iPattern = 0, iText = 0;
  // Where the last star was, and the text position it took up to.
  INDEX iStar = -1, iStarText = 0;
  INDEX ctSteps = 0;
  while (strText[iText] != 0) {
    if (++ctSteps > STR_WILDCARD_MAX_STEPS) return FALSE;
    const char chPattern = strPattern[iPattern];
    if (chPattern == '*') {
      iStar = iPattern++;
      iStarText = iText;
      continue;
    }
    // An escaped wildcard is one literal character of two pattern bytes.
    const BOOL bEscaped = chPattern == '\\' && IsWildcard(strPattern[iPattern + 1]);
    const char chLiteral = bEscaped ? strPattern[iPattern + 1] : chPattern;
    if ((chPattern == '?' && !bEscaped) || (chLiteral != 0 && chLiteral == strText[iText])) {
      iPattern += bEscaped ? 2 : 1;
      iText++;
      continue;
    }
    if (iStar < 0) return FALSE;
    iPattern = iStar + 1;
    iText = ++iStarText;
  }
  // Stars left over match the empty rest.
  while (strPattern[iPattern] == '*') iPattern++;
  return strPattern[iPattern] == 0;
}
