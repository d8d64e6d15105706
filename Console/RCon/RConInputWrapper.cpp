/*
 * Carries out the edits of one input line. Each change of text or cursor passes through Edit,
 * which saves the old state, applies the change, ends completion and browsing, and tells the
 * observers. HistoryStep and AutoComplete write through the same setters, but raise their own
 * suspend counter first so that their sequence survives. The history and favourites are borrowed:
 * they are not freed here, and the calls that need them do nothing when they are null.
 */
#include "Console/RCon/RConInputWrapper.h"
#include "Console/RCon/RConInputLine.h"
#include "Console/RCon/RConInputObservers.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Console/Completion/NameCompleter.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CRConInputWrapper::CRConInputWrapper()
  : rciw_prcilInput(memNewTypedObject<CRConInputLine>(mdTypeOf<CRConInputLine>())),
    rciw_prcacAC(memNewTypedObject<CRConAutoComplete>(mdTypeOf<CRConAutoComplete>())) {}

// Observers given to AddObserver belong to the wrapper and are deleted with it.
CRConInputWrapper::~CRConInputWrapper() {
  rciw_crcioObservers.DeleteAll();
  memDeleteTypedObject(rciw_prcacAC, mdTypeOf<CRConAutoComplete>());
  memDeleteTypedObject(rciw_prcilInput, mdTypeOf<CRConInputLine>());
}

void CRConInputWrapper::AddObserver(CRCInputObserver *prcio) {
  if (CODEGUARD_CHECK(prcio == nullptr)) return;
  rciw_crcioObservers.Add(prcio);
}

void CRConInputWrapper::EndSequences(void) {
  rciw_prcacAC->Reset();
  if (rciw_prcchHistory != nullptr) rciw_prcchHistory->ResetBrowsing();
}

void CRConInputWrapper::Notify(INDEX iFlags) {
  // An observer may queue messages but never edits the line, so the list
  // stays as it is while it is walked.
  for (INDEX i = 0; i < rciw_crcioObservers.Count(); i++) rciw_crcioObservers[i]->OnInputChanged(iFlags);
}

// Save comes first because the flags are the difference from the saved pair. The cursor is clamped
// before Notify, so observers read a valid one: SetCursor(10) on "abc" gives 3. The sequences end
// even when the change had no effect.
template<class F> void CRConInputWrapper::Edit(F fChange) {
  CRConInputLine &rcil = *rciw_prcilInput;
  rcil.Save();
  fChange(rcil);
  rcil.rcil_iCursor = std::clamp<INDEX>(rcil.rcil_iCursor, 0, rcil.rcil_strText.Length());
  EndSequences();
  Notify(rcil.GetChangeFlags());
}

void CRConInputWrapper::SetString(const char *strText) {
  Edit([&](CRConInputLine &rcil) {
    rcil.rcil_strText = strText != nullptr ? strText : "";
    rcil.rcil_iCursor = rcil.rcil_strText.Length();
  });
}

void CRConInputWrapper::SetCursor(INDEX iPosition) {
  Edit([&](CRConInputLine &rcil) { rcil.rcil_iCursor = iPosition; });
}

void CRConInputWrapper::InsertString(const char *strText) {
  Edit([&](CRConInputLine &rcil) {
    const CString &strOld = rcil.rcil_strText;
    const INDEX iAt = rcil.rcil_iCursor;
    rcil.rcil_strText = strOld.Left(iAt) + (strText != nullptr ? strText : "") + strOld.Right(strOld.Length() - iAt);
  });
}

void CRConInputWrapper::InsertChar(char ch) {
  if (CODEGUARD_CHECK(!strIsPrintable((UBYTE)ch))) return;
  Edit([&](CRConInputLine &rcil) { rcil.rcil_strText.InsertChar(rcil.rcil_iCursor, ch); });
}

namespace {

// With "abcd" and the cursor at 2, a negative direction gives "acd" and cursor 1; zero or a
// positive one gives "abd" and leaves the cursor. At the matching end of the text nothing happens.
void DeleteOne(CRConInputLine &rcil, INDEX iDirection) {
  const INDEX ctLength = rcil.rcil_strText.Length();
  if (iDirection < 0) {
    if (rcil.rcil_iCursor > 0 && rcil.rcil_iCursor <= ctLength) {
      rcil.rcil_strText.DeleteChar(rcil.rcil_iCursor - 1);
      rcil.rcil_iCursor--;
    }
  } else if (rcil.rcil_iCursor >= 0 && rcil.rcil_iCursor < ctLength) {
    rcil.rcil_strText.DeleteChar(rcil.rcil_iCursor);
  }
}

}  // namespace

void CRConInputWrapper::DeleteChar(INDEX iDirection) {
  Edit([&](CRConInputLine &rcil) { DeleteOne(rcil, iDirection); });
}

void CRConInputWrapper::DeleteChars(INDEX ctCount) {
  Edit([&](CRConInputLine &rcil) {
    // Past the end of the text nothing more goes.
    ctCount = std::min(ctCount, rcil.rcil_strText.Length());
    // Each round deletes at the unmoved cursor: from cursor 1, two rounds turn "abcd" into "ad".
    // All of them share one Edit, so observers are told once.
    for (INDEX i = 0; i < ctCount; i++) DeleteOne(rcil, 0);
  });
}

void CRConInputWrapper::HistoryStep(INDEX iDirection) {
  CRConCommandHistory *prcch = rciw_prcchHistory;
  if (CODEGUARD_CHECK(prcch == nullptr)) return;
  // The current line matters only on the first step after a reset. With the history "map a",
  // "quit", "map b" and "ma" typed, two steps of +1 show "map b" and then "map a".
  const INDEX iFound = prcch->Step(GetString(), iDirection);
  if (iFound < 0) return;
  const CString strEntry = prcch->rcch_rcclList.Get(iFound);
  // Showing the entry is no edit of the user's: browsing goes on from it.
  prcch->rcch_ctSuspend++;
  SetString(strEntry);
  prcch->rcch_ctSuspend--;
}

// Repeated requests complete the saved line, not the candidate now shown. Only completion is
// suspended below, so history browsing starts over.
void CRConInputWrapper::AutoComplete(INDEX iDirection) {
  CRConAutoComplete &rcac = *rciw_prcacAC;
  const BOOL bNewSequence = rcac.rcac_bReset;
  if (bNewSequence) {
    rcac.rcac_bReset = FALSE;
    rcac.rcac_strSavedText = rciw_prcilInput->rcil_strText;
    rcac.rcac_iSavedCursor = rciw_prcilInput->rcil_iCursor;
  }
  INDEX iNewCursor = rcac.rcac_iSavedCursor;
  const CString strNew =
    conComplete(rcac.rcac_ncWalk, rcac.rcac_strSavedText, rcac.rcac_iSavedCursor, iDirection, iNewCursor, bNewSequence);
  rcac.rcac_ctSuspend++;
  SetString(strNew);
  // This must follow SetString, which puts the cursor at the end. Observers hear two edits.
  SetCursor(iNewCursor);
  rcac.rcac_ctSuspend--;
}

CString CRConInputWrapper::GetString(void) const { return rciw_prcilInput->rcil_strText; }

INDEX CRConInputWrapper::GetCursor(void) const { return rciw_prcilInput->rcil_iCursor; }

void CRConInputWrapper::AddToHistory(const char *strText) {
  CRConCommandHistory *prcch = rciw_prcchHistory;
  if (CODEGUARD_CHECK(prcch == nullptr)) return;
  prcch->rcch_rcclList.Add(strText);
  // Add can move or drop entries, so the old browsing position may no longer mean the same
  // command.
  prcch->ResetBrowsing();
}

void CRConInputWrapper::AddFavorite(void) {
  if (CODEGUARD_CHECK(rciw_prcclFavorites == nullptr)) return;
  rciw_prcclFavorites->Add(GetString());
}

void CRConInputWrapper::RemoveFavorite(void) {
  if (CODEGUARD_CHECK(rciw_prcclFavorites == nullptr)) return;
  // Find gives -1 for a line that is no favourite, and RemoveAt ignores that index.
  rciw_prcclFavorites->RemoveAt(rciw_prcclFavorites->Find(GetString()));
}
