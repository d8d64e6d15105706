/*
 * Finds the name before the cursor, walks the declared globals from the last match in the asked
 * direction and puts the first fitting name into the text. Complete cuts the text at the cursor
 * and turns away words it does not handle, CompleteName does the walk, and OfferedName judges each
 * global. Position and typed word live in the one con_csState, so all callers share a single walk.
 * To step on, a caller passes the text as first typed, not the completed one.
 */
#include "Console/ConsoleCompletion.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataType.h"
#include <algorithm>
#include <cstring>

namespace {

struct SCompletionState {
  INDEX cs_iMatch = -1;  // the declared global offered last
  CString cs_strLastWord;
};
SCompletionState con_csState;

BOOL IsNameChar(char ch, BOOL bWithPoint) {
  return strIsCharOfClass((UBYTE)ch, CCF_LETTER | CCF_DIGIT) || ch == '_' || (bWithPoint && ch == '.');
}

// Where the run of name characters that ends the text starts.
INDEX WordStart(const CString &strText, BOOL bWithPoint) {
  // For "set r_f" the scan runs back from 7 to 4. A text that ends in another character gives its
  // own length, which means an empty word.
  INDEX i = strText.Length();
  while (i > 0 && IsNameChar(strText[i - 1], bWithPoint)) i--;
  return i;
}

// The name a console global is offered under (with "()" for a function),
// or empty when it does not begin with the word.
CString OfferedName(const CDeclaredGlobal &dg, const char *strWord) {
  if ((dg.dg_ulFlags & MDGF_CONSOLEVAR) == 0) return CString();
  const char *strName = dg.dg_idName.GetName();
  if (!strHasPrefixNoCase(strName, strWord)) {
    strName = dg.dg_idAlias.GetName();
    // An alias with a blank is not offered, as WordStart ends a word at a blank and could not find
    // it again.
    if (dg.dg_idAlias.IsEmpty() || strchr(strName, ' ') != nullptr || !strHasPrefixNoCase(strName, strWord)) {
      return CString();
    }
  }
  CString strOffered(strName);
  const CDataType *pdt = dg.dg_dtlType.GetDataType();
  if (pdt != nullptr && pdt->dt_slKind == DTK_FUNCTION) strOffered += "()";
  return strOffered;
}

CString CompleteName(const CString &strBefore, BOOL bForward) {
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  const INDEX ctGlobals = apdg.Count();
  SCompletionState &cs = con_csState;
  if (ctGlobals == 0) {
    cs.cs_iMatch = -1;
    return strBefore;
  }
  const INDEX iWord = WordStart(strBefore, FALSE);
  const CString strPrefix = strBefore.Left(iWord);
  const CString strWord = strBefore.Right(strBefore.Length() - iWord);
  const BOOL bSameWord = strCompareNoCase(strWord, cs.cs_strLastWord) == 0;
  if (!bSameWord) cs.cs_iMatch = -1;
  // A fresh backward walk stands one past the end, so the last global is tried first.
  if (!bForward && (!bSameWord || cs.cs_iMatch == -1)) cs.cs_iMatch = ctGlobals;
  // Each step moves at most to one past either end, so a walk never wraps.
  cs.cs_iMatch = std::clamp<INDEX>(cs.cs_iMatch, -1, ctGlobals);
  const INDEX iStep = bForward ? 1 : -1;
  for (INDEX i = cs.cs_iMatch + iStep; i >= 0 && i < ctGlobals; i += iStep) {
    if (apdg[i] == nullptr) continue;
    const CString strOffered = OfferedName(*apdg[i], strWord);
    if (strOffered.IsEmpty()) continue;
    // Stored as typed: after "he" has given "health", another call with "he" goes on, while one
    // with "health" starts over.
    cs.cs_strLastWord = strWord;
    cs.cs_iMatch = i;
    return strPrefix + strOffered;
  }
  // With nothing found the position still moves one step: from a match at 5 of 10 it goes to 6, so
  // turning back offers 5 again.
  cs.cs_iMatch = bForward ? std::min(cs.cs_iMatch + 1, ctGlobals) : std::max<INDEX>(cs.cs_iMatch - 1, -1);
  return strBefore;
}

CString Complete(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence, BOOL bForward) {
  const CString strInput(strText != nullptr ? strText : "");
  iCursor = std::clamp<INDEX>(iCursor, 0, strInput.Length());
  iNewCursor = iCursor;
  if (bNewSequence) conResetCompletion();
  const CString strBefore = strInput.Left(iCursor);
  const CString strAfter = strInput.Right(strInput.Length() - iCursor);
  const INDEX iWord = WordStart(strBefore, TRUE);
  const CString strWord = strBefore.Right(strBefore.Length() - iWord);
  if (strWord.IsEmpty() || strchr(strWord, '.') != nullptr) return strInput;
  const CString strCompleted = CompleteName(strBefore, bForward);
  // With "he 5", the cursor at 2 and the candidate "health", the result is "health 5" with the
  // cursor at 6. Without a candidate strBefore comes back unchanged, so the cursor stays.
  iNewCursor = strCompleted.Length();
  return strCompleted + strAfter;
}

}  // namespace

void conResetCompletion(void) {
  con_csState.cs_iMatch = -1;
  con_csState.cs_strLastWord = "";
}

CString conCompleteForward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence) {
  return Complete(strText, iCursor, iNewCursor, bNewSequence, TRUE);
}

CString conCompleteBackward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence) {
  return Complete(strText, iCursor, iNewCursor, bNewSequence, FALSE);
}
