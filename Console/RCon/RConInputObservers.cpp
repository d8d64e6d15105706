/*
 * Turns an edit of a session's input line into output for its client: either a queued message with
 * the new line or a queued request to redraw it. The input wrapper calls OnInputChanged after each
 * edit, even one that changed nothing, so both reports return early when neither flag is set.
 */
#include "Console/RCon/RConInputObservers.h"
#include "Console/RCon/RConInputLine.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/RCon/RConSession.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRCInputObserver::mdGetDataType(void) const { return mdTypeOf<CRCInputObserver>(); }
CDataType *CRCSessionInputObserver::mdGetDataType(void) const { return mdTypeOf<CRCSessionInputObserver>(); }
CDataType *CRCTelnetInputObserver::mdGetDataType(void) const { return mdTypeOf<CRCTelnetInputObserver>(); }

void CRCInputObserver::OnInputChanged(INDEX iFlags) { (void)iFlags; }

void CRCSessionInputObserver::OnInputChanged(INDEX iFlags) {
  CRConSession *prcs = rcio_prcsSession;
  if (CODEGUARD_CHECK(prcs == nullptr)) return;
  if ((iFlags & (RCIL_TEXTCHANGED | RCIL_CURSORCHANGED)) == 0) return;
  // -1 (and the code guard) without a server.
  const INDEX iRequestID = rconCurrentRequestID();
  CRConMessage rcm;
  rcm.WriteIndex(RMT_INPUTCHANGED);
  // The order of these writes is the message's layout. Text and cursor are both sent whichever of
  // them changed, so the field count stays the same.
  rcm.WriteIndex(iFlags & RCIL_TEXTCHANGED);
  rcm.WriteString(prcs->rcs_rciwInput.GetString());
  rcm.WriteIndex(iFlags & RCIL_CURSORCHANGED);
  rcm.WriteIndex(prcs->rcs_rciwInput.GetCursor());
  rcm.WriteIndex(iRequestID);
  prcs->QueueForClient(rcm);
}

void CRCTelnetInputObserver::OnInputChanged(INDEX iFlags) {
  CRConSession *prcs = m_rctsSession;
  if (CODEGUARD_CHECK(prcs == nullptr)) return;
  if ((iFlags & (RCIL_TEXTCHANGED | RCIL_CURSORCHANGED)) == 0) return;
  prcs->QueueCustomForClient(RCON_CUSTOM_UPDATEUSERLINE);
}
