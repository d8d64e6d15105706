/*
 * Puts short-lived texts into the world as labelled points of zero radius, which go by their end
 * time.
 */
#include "Debug/Objects/DebugTexts.h"
#include "Debug/Config/DebugConfig.h"

BOOL dbgIsDebugTextChannelOpen(void) { return dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idDebugTexts); }

CDebugViewPoint *dbgDrawDebugText(const CMetaHandle &mhOwner, const CString &strText, const Vector3f &vPoint,
                                  const Time &tmNow, FLOAT fSeconds) {
  CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mhOwner, IDENT("Text"), dbg_idDebugTexts, strText, vPoint);
  // The label is the name: the text itself, with no point under it.
  pdvp->do_strText = CString();
  pdvp->do_bDrawLabel = TRUE;
  pdvp->dvp_fRadius = 0.0f;
  pdvp->do_bTimed = TRUE;
  // Time counts 4294967296 units to the second here, so 2.0 seconds add 8589934592; the product is
  // formed in DOUBLE before the cast.
  pdvp->do_tmEnd = tmNow + Time{(SQUAD)((DOUBLE)fSeconds * 4294967296.0)};
  return pdvp;
}
