/*
 * Holds the list of completion choices and carries it through a remote console message. Add
 * appends entries, Sort and RemoveDuplicates arrange them, and Write and Read are the two ends of
 * one format, so their fields must stay in the same order. Read checks the count, the field errors
 * and each cursor offset, and leaves the list empty when it fails.
 */
#include "Console/Completion/RConInputChoices.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <algorithm>
#include <cstring>

// Three empty strings and two INDEX fields: the least a choice takes.
static constexpr SLONG RCIC_MIN_CHOICE_BYTES = 5 * (SLONG)sizeof(INDEX);

namespace {

// The kinds a list names. Identifiers are never freed, so a name that came
// over the wire is not made one unless it is among them.
IDENT KnownChoiceKind(const char *strKind) {
  static const char *const astrKinds[] = {
    RCCI_KIND_FUNCTION, RCCI_KIND_VARIABLE, RCCI_KIND_MEMBER, RCCI_KIND_HISTORY, RCCI_KIND_FAVORITE,
  };
  for (const char *str : astrKinds) {
    // The match is exact, and the identifier is made from the table's own text. A name not in the
    // table gives an empty kind; Read still keeps the choice.
    if (strcmp(str, strKind) == 0) return IDENT::FromNonNull(str);
  }
  return IDENT();
}

}  // namespace

CRConInputChoices::CRConInputChoices() { rcic_arcciChoices.SetAllocationStep(16); }

void CRConInputChoices::Add(const char *strName, const char *strFullLine, INDEX iCursorOffset, const IDENT &idKind,
                            BOOL bHighPriority) {
  CRConChoiceItem &rcci = rcic_arcciChoices.Push();
  rcci.rcci_strName = strNonNull(strName);
  rcci.rcci_idType = idKind;
  rcci.rcci_strFullLine = strNonNull(strFullLine);
  rcci.rcci_iCursorOffset = iCursorOffset;
  rcci.rcci_bHighPriority = bHighPriority ? TRUE : FALSE;
}

void CRConInputChoices::Sort(void) {
  // Also keeps the access to element 0 below away from an empty list.
  if (Count() < 2) return;
  CRConChoiceItem *prcci = &rcic_arcciChoices[0];
  // The stable sort leaves names that differ only by case in the order they were added, which
  // decides the one RemoveDuplicates keeps.
  std::stable_sort(prcci, prcci + Count(), [](const CRConChoiceItem &rcci1, const CRConChoiceItem &rcci2) {
    return strCompareNoCase(rcci1.rcci_strName, rcci2.rcci_strName) < 0;
  });
}

// Keeps the first of each name, case ignored. The order behind a removed entry can change: A, a,
// B, C becomes A, C, B. j stays in place after a removal because a new entry now stands there.
void CRConInputChoices::RemoveDuplicates(void) {
  CStaticStackArray<CRConChoiceItem> &arcci = rcic_arcciChoices;
  for (INDEX i = 0; i < arcci.Count(); i++) {
    for (INDEX j = i + 1; j < arcci.Count();) {
      if (strCompareNoCase(arcci[i].rcci_strName, arcci[j].rcci_strName) != 0) {
        j++;
        continue;
      }
      // The last one takes the place and is looked at in its turn.
      const INDEX iLast = arcci.Count() - 1;
      if (j != iLast) arcci[j] = arcci[iLast];
      arcci.Pop();
    }
  }
}

void CRConInputChoices::Write(CRConMessage &rcm) const {
  rcm.WriteIndex(Count());
  for (INDEX i = 0; i < Count(); i++) {
    const CRConChoiceItem &rcci = rcic_arcciChoices[i];
    rcm.WriteString(rcci.rcci_strName);
    rcm.WriteString(rcci.rcci_idType.GetName());
    rcm.WriteString(rcci.rcci_strFullLine);
    rcm.WriteIndex(rcci.rcci_iCursorOffset);
    rcm.WriteIndex(rcci.rcci_bHighPriority ? 1 : 0);
  }
}

BOOL CRConInputChoices::Read(CRConMessage &rcm) {
  Clear();
  // The message may already carry errors from earlier fields, so only a change in the counter
  // tells of a failure here.
  const INDEX ctErrorsBefore = rcm.rcm_ctFieldErrors;
  const INDEX ctChoices = rcm.ReadIndex();
  if (rcm.rcm_ctFieldErrors != ctErrorsBefore) return FALSE;
  // Checked before anything is allocated. With a 4-byte INDEX a choice takes at least 20 bytes, so
  // 100 bytes left allow a count of 5 at most. The product is made in SQUAD so that a huge count
  // cannot overflow it.
  if (ctChoices < 0 || (SQUAD)ctChoices * RCIC_MIN_CHOICE_BYTES > rcm.GetBytesLeft()) {
    conWarning("%1\n", "Invalid choice count in a remote console message.");
    rcm.rcm_ctFieldErrors++;
    return FALSE;
  }
  for (INDEX i = 0; i < ctChoices; i++) {
    CRConChoiceItem &rcci = rcic_arcciChoices.Push();
    rcci.rcci_strName = rcm.ReadString();
    const CString strKind = rcm.ReadString();
    rcci.rcci_strFullLine = rcm.ReadString();
    rcci.rcci_iCursorOffset = rcm.ReadIndex();
    rcci.rcci_bHighPriority = rcm.ReadIndex() != 0;
    // One test covers the five reads above, and comes before any of their values is used.
    if (rcm.rcm_ctFieldErrors != ctErrorsBefore) {
      Clear();
      return FALSE;
    }
    // An offset equal to the length is valid: the cursor then stands after the last character.
    if (rcci.rcci_iCursorOffset < 0 || rcci.rcci_iCursorOffset > rcci.rcci_strFullLine.Length()) {
      conWarning("%1\n", "Invalid cursor offset of a choice in a remote console message.");
      rcm.rcm_ctFieldErrors++;
      Clear();
      return FALSE;
    }
    rcci.rcci_idType = KnownChoiceKind(strKind);
  }
  return TRUE;
}
