/*
 * Keeps a list of pressed device and control name pairs, and pressing, releasing and querying all
 * go through one linear search. A pair is in the list at most once, because a press looks for it
 * first, so a single release ends it however often it was pressed.
 */
#include "Engine/Input/InjectedButtons.h"
#include "Engine/Base/MemoryObjects.h"
#include "Engine/Base/StringFunctions.h"

// Null until the first injection; kept for the run.
static CStaticStackArray<SInjectedButton> *inp_paibPressed = nullptr;

static INDEX FindPressed(const char *strDevice, const char *strControl) {
  if (inp_paibPressed == nullptr) return -1;
  for (INDEX i = 0; i < inp_paibPressed->Count(); i++) {
    const SInjectedButton &ib = (*inp_paibPressed)[i];
    // Lookup and storing pass names through the same strNonNull, so a null name finds the entry it
    // made.
    if (strCompareNoCase(ib.ib_strDevice, strNonNull(strDevice)) == 0 &&
        strCompareNoCase(ib.ib_strControl, strNonNull(strControl)) == 0) {
      return i;
    }
  }
  return -1;
}

void inpInjectPress(const char *strDevice, const char *strControl) {
  if (FindPressed(strDevice, strControl) >= 0) return;
  // Created after the search, which accepts a missing list.
  if (inp_paibPressed == nullptr) inp_paibPressed = memNewObject<CStaticStackArray<SInjectedButton>>();
  SInjectedButton &ib = inp_paibPressed->Push();
  ib.ib_strDevice = strNonNull(strDevice);
  ib.ib_strControl = strNonNull(strControl);
}

BOOL inpReleaseInjected(const char *strDevice, const char *strControl) {
  const INDEX i = FindPressed(strDevice, strControl);
  if (i < 0) return FALSE;
  inp_paibPressed->RemoveAtKeepOrder(i);
  return TRUE;
}

BOOL inpIsInjectedPressed(const char *strDevice, const char *strControl) {
  return FindPressed(strDevice, strControl) >= 0;
}
