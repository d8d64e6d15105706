#pragma once
// Any text through the completion list with any cursor: the first four
// bytes (little-endian) are the cursor, the rest the line. Every choice's
// cursor lies in its full line, suggestions stay at most twenty and of low
// priority, no name repeats, the list reads back from a message as written,
// and the shell's completer leaves its cursor inside its text.

#include "Console/Completion/CompletionCharacters.h"
#include "Console/Completion/CompletionList.h"
#include "Console/Completion/NameCompleter.h"
#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstddef>
#include <cstdint>
#include <cstring>

inline void confuzzBuildChoices(const uint8_t *pubData, size_t ctSize) {
  INDEX iCursor = 0;
  if (ctSize >= 4) {
    iCursor = (INDEX)((ULONG)pubData[0] | (ULONG)pubData[1] << 8 | (ULONG)pubData[2] << 16 | (ULONG)pubData[3] << 24);
    pubData += 4;
    ctSize -= 4;
  }
  CString strText;
  strText.Assign((const char *)pubData, (INDEX)ctSize);
  const INDEX ctText = (INDEX)strlen(strText);

  CRConInputChoices rcic;
  CString strWord;
  BuildChoices(strText, iCursor, rcic, strWord);
  FUZZ_CHECK(strWord.Length() <= ctText);
  for (INDEX i = 0; i < strWord.Length(); i++) FUZZ_CHECK(conIsIdentifierChar((UBYTE)strWord[i]));
  INDEX ctSuggestions = 0;
  for (INDEX i = 0; i < rcic.Count(); i++) {
    const CRConChoiceItem &rcci = rcic[i];
    FUZZ_CHECK(rcci.rcci_iCursorOffset >= 0 && rcci.rcci_iCursorOffset <= rcci.rcci_strFullLine.Length());
    FUZZ_CHECK(!rcci.rcci_idType.IsEmpty());
    if (!rcci.rcci_bHighPriority) ctSuggestions++;
    for (INDEX j = 0; j < i; j++) FUZZ_CHECK(strCompareNoCase(rcic[j].rcci_strName, rcci.rcci_strName) != 0);
  }
  FUZZ_CHECK(ctSuggestions <= 20);

  CRConMessage rcm;
  rcic.Write(rcm);
  rcm.Rewind();
  CRConInputChoices rcicRead;
  FUZZ_CHECK(rcicRead.Read(rcm));
  FUZZ_CHECK(rcicRead.Count() == rcic.Count());
  for (INDEX i = 0; i < rcic.Count(); i++) {
    FUZZ_CHECK(strcmp(rcicRead[i].rcci_strFullLine, rcic[i].rcci_strFullLine) == 0);
    FUZZ_CHECK(rcicRead[i].rcci_iCursorOffset == rcic[i].rcci_iCursorOffset);
    FUZZ_CHECK(rcicRead[i].rcci_idType == rcic[i].rcci_idType);
  }

  (void)CommandHelp(strWord);
  for (INDEX iStep = 0; iStep < 3; iStep++) {
    INDEX iNewCursor = -1;
    const CString strCompleted = iStep == 1 ? conCompleteBackward(strText, iCursor, iNewCursor, FALSE)
                                            : conCompleteForward(strText, iCursor, iNewCursor, iStep == 0);
    FUZZ_CHECK(iNewCursor >= 0 && iNewCursor <= strCompleted.Length());
  }
  conResetCompletion();
}
