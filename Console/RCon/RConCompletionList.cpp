/*
 * Finds the word left of the cursor, narrows the declared globals to console variables that start
 * with it, and builds a complete replacement line for each, so that a client can show a choice
 * without editing the text itself. No session state is read or changed.
 */
#include "Console/RCon/RConCompletionList.h"
#include "Console/RCon/RConChoiceItem.h"
#include "Console/RConCommandHandlers.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include <cstring>

namespace {
BOOL IsCompletionNameChar(char ch) {
  const UBYTE ub = (UBYTE)ch;
  return (ub >= 'a' && ub <= 'z') || (ub >= 'A' && ub <= 'Z') || (ub >= '0' && ub <= '9') || ub == '_' || ub == '.';
}
}  // namespace

void rconBuildCompletionList(const char *strText, INDEX iCursor, CStaticStackArray<CRConChoiceItem> &arcci,
                             CString &strWord) {
  arcci.PopAll();
  if (strText == nullptr) strText = "";
  const INDEX ctLength = (INDEX)strlen(strText);
  if (iCursor < 0) iCursor = 0;
  if (iCursor > ctLength) iCursor = ctLength;
  INDEX iStart = iCursor;
  while (iStart > 0 && IsCompletionNameChar(strText[iStart - 1])) iStart--;
  // For "set net_i 5" with the cursor at 9, the start is 4 and the word is "net_i"; a variable
  // net_iPort then gives "set net_iPort 5" with the cursor at 13.
  strWord.Assign(strText + iStart, iCursor - iStart);
  CString strBefore, strAfter;
  strBefore.Assign(strText, iStart);
  strAfter = strText + iCursor;
  // This name is among the kinds rconReadChoiceList accepts, so it is not read back as the empty
  // identifier.
  static const IDENT idType("CvarType.Variable");
  const CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (!cvarIsConsoleVariable(apdg[i])) continue;
    const char *strName = apdg[i]->dg_idName.GetName();
    if (!strHasPrefixNoCase(strName, strWord)) continue;
    CRConChoiceItem &rcci = arcci.Push();
    rcci.rcci_strName = strName;
    rcci.rcci_idType = idType;
    rcci.rcci_strFullLine = CString::PrintF("%1%2%3", strBefore, strName, strAfter);
    rcci.rcci_iCursorOffset = iStart + (INDEX)strlen(strName);
    rcci.rcci_bHighPriority = FALSE;
  }
}

CString rconGetCommandHelp(const char *strWord) {
  if (strWord == nullptr || strWord[0] == 0) return CString();
  return cvarBuildHelpText(strWord);
}
