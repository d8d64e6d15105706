#include "Console/RCon/RConChoiceItem.h"
#include "Console/RCon/RConMessage.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

// Three empty strings and two INDEX fields: the least a choice takes.
static constexpr SLONG RCCI_MIN_BYTES = 5 * (SLONG)sizeof(INDEX);

namespace {

// The kinds a list names. Identifiers are never freed, so a name that came
// over the wire is not made one unless it is among them.
IDENT KnownChoiceKind(const char *strKind) {
  static const char *const astrKinds[] = {
    "CvarType.Function", "CvarType.Variable", "CvarType.Member", "HistoryCommand", "FavoriteCommand",
  };
  for (const char *str : astrKinds) {
    if (strcmp(str, strKind) == 0) return IDENT::FromNonNull(str);
  }
  return IDENT();
}

}  // namespace

void rconWriteChoiceList(CRConMessage &rcm, const CStaticStackArray<CRConChoiceItem> &arcci) {
  rcm.WriteIndex(arcci.Count());
  for (INDEX i = 0; i < arcci.Count(); i++) {
    const CRConChoiceItem &rcci = arcci[i];
    rcm.WriteString(rcci.rcci_strName);
    rcm.WriteString(rcci.rcci_idType.GetName());
    rcm.WriteString(rcci.rcci_strFullLine);
    rcm.WriteIndex(rcci.rcci_iCursorOffset);
    rcm.WriteIndex(rcci.rcci_bHighPriority ? 1 : 0);
  }
}

BOOL rconReadChoiceList(CRConMessage &rcm, CStaticStackArray<CRConChoiceItem> &arcci) {
  arcci.PopAll();
  const INDEX ctErrorsBefore = rcm.rcm_ctFieldErrors;
  const INDEX ctChoices = rcm.ReadIndex();
  if (rcm.rcm_ctFieldErrors != ctErrorsBefore) return FALSE;
  if (ctChoices < 0 || (SQUAD)ctChoices * RCCI_MIN_BYTES > rcm.GetBytesLeft()) {
    conWarning("%1\n", "Invalid choice count in a remote console message.");
    rcm.rcm_ctFieldErrors++;
    return FALSE;
  }
  for (INDEX i = 0; i < ctChoices; i++) {
    CRConChoiceItem &rcci = arcci.Push();
    rcci.rcci_strName = rcm.ReadString();
    const CString strType = rcm.ReadString();
    rcci.rcci_strFullLine = rcm.ReadString();
    rcci.rcci_iCursorOffset = rcm.ReadIndex();
    rcci.rcci_bHighPriority = rcm.ReadIndex() != 0;
    if (rcm.rcm_ctFieldErrors != ctErrorsBefore) {
      arcci.PopAll();
      return FALSE;
    }
    rcci.rcci_idType = KnownChoiceKind(strType);
  }
  return TRUE;
}
