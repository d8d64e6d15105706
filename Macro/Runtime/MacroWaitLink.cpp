#include "Macro/Runtime/MacroWaitLink.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroStepNesting.h"
#include "Macro/Program/MacroStatement.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Interface/ScriptInterface.h"

static INDEX mwl_ctLabels = 0;  // labels handed out so far

CString CMacroWaitLink::Arm(void) {
  if (netIsClient()) return mwl_strLabel;
  if (IsWaitStanding()) return mwl_strLabel;
  // A label left by a wait that is over still tells the scripts waiting for
  // it before a new one is taken.
  Notify();
  mwl_strLabel = CString::PrintF("__L%1", mwl_ctLabels++);
  CMacroThread *pmt = macGetCurrentThread();
  mwl_hmtThread = pmt;
  mwl_iSerial = -1;
  if (pmt != nullptr) {
    pmt->mt_ctLatentBlock++;
    mwl_iSerial = pmt->mt_ctLatentBlock;
    pmt->mt_bBlockedByLatent = TRUE;
    macSetWaitArmed(TRUE);
  }
  return mwl_strLabel;
}

void CMacroWaitLink::Unset(void) {
  mwl_hmtThread = nullptr;
  mwl_iSerial = -1;
  mwl_strLabel = MWL_UNSET_LABEL;
}

BOOL CMacroWaitLink::IsArmed(void) const { return mwl_hmtThread.Get() != nullptr && mwl_iSerial >= 0; }

BOOL CMacroWaitLink::IsWaitStanding(void) const {
  if (mwl_strLabel == MWL_UNSET_LABEL) return FALSE;
  if (mwl_iSerial < 0) return TRUE;
  const CMacroThread *pmt = mwl_hmtThread.Get();
  return pmt != nullptr && !pmt->mt_bDeleted && pmt->mt_bBlockedByLatent && pmt->mt_ctLatentBlock == mwl_iSerial;
}

void CMacroWaitLink::Notify(void) {
  if (netIsClient()) return;
  if (mwl_strLabel != MWL_UNSET_LABEL) {
    // Scripts that called the waiting operation wait for the label's event.
    if (conGetCurrentConsole() != nullptr) {
      const ULONG ulNoSender = 0;
      scrSendEntityEvent(&ulNoSender, IDENT(mwl_strLabel.ConstData()));
    }
    mwl_strLabel = MWL_UNSET_LABEL;
  }
  CMacroThread *pmt = mwl_hmtThread.Get();
  if (pmt == nullptr || mwl_iSerial < 0) return;
  if (!pmt->mt_bBlockedByLatent || mwl_iSerial != pmt->mt_ctLatentBlock) return;
  CMacroStatement *pms = pmt->GetCurrentStatement();
  if (pms == nullptr) return;
  if (pmt == macGetCurrentThread()) {
    // The operation ended inside the call that started it, while the
    // waiting statement still runs: it completes as if nothing had been
    // armed, rather than waiting for a notification that already came.
    pmt->mt_bBlockedByLatent = FALSE;
    Unset();
    macSetWaitArmed(FALSE);
    return;
  }
  CMacroStepNesting msn;
  if (!msn.IsAllowed()) return;
  CMacroInterpreterImp *pmii = pmt->mt_pmiiMacroInterpreterImp.Get();
  CMacroStepGuard msg(pmii);
  CMacroContextSwitch cs;
  cs.SwitchToThread(pmt);
  pmt->mt_bBlockedByLatent = FALSE;
  Unset();
  if (!pms->Proceed()) {
    macFinishThread(pmt);
  } else {
    pmt->Step();
  }
}
