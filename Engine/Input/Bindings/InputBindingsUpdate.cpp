// The per-frame update of a binding map, blocking, and the queries.
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Base/Log/CodeGuard.h"

static BOOL ContainsControl(const CStaticStackArray<ULONG> &aul, ULONG ulControl) {
  for (INDEX i = 0; i < aul.Count(); i++) {
    if (aul[i] == ulControl) return TRUE;
  }
  return FALSE;
}

// Writes a binding's reading into its command's gathered value.
static void Gather(CInputCommandValue &icv, FLOAT fValue, BOOL bTriggers, INDEX iTrigger, ULONG ulControl) {
  // Overwrites what an earlier binding gathered. A binding that no longer triggers leaves -1 as
  // trigger, so the next update does not treat it as last frame's source and it is gathered one
  // last time only.
  icv.icv_fTempValue = fValue;
  icv.icv_iTempTriggerBinding = bTriggers ? iTrigger : -1;
  icv.icv_ulDigitalState = inpGetControlState(ulControl);
}

void CInputBindings::UpdateCommandValues(void) {
  CInputBindingsImp &ibi = *ip_pibi;
  CInputCommandDescTable *picdt = ibi.ibi_picdtCommandTable;
  if (CODEGUARD_CHECK(picdt == nullptr)) return;
  CStaticStackArray<CInputCommandValue> &aicv = ibi.ibi_aicCommandValues;

  // A changed table invalidates the positions, so the list is rebuilt with one blank record per
  // command. The previous values and press times are lost with it.
  if (ibi.ibi_ulChangeAge != picdt->icdt_ulChangeAge) {
    aicv.Clear();
    for (INDEX i = 0; i < picdt->GetCommandCount(); i++) aicv.Push(CInputCommandValue());
    ibi.ibi_ulChangeAge = picdt->icdt_ulChangeAge;
  }
  // The digital state must outlive the update because the queries read it, so it is cleared here;
  // the other gathered fields were already reset at the end of the previous update.
  for (INDEX i = 0; i < aicv.Count(); i++) aicv[i].icv_ulDigitalState = 0;

  // Combos first; a control a live combo uses does not also fire its plain
  // bindings this frame.
  CStaticStackArray<ULONG> aulComboHeld;
  aulComboHeld.SetAllocationStep(16);
  CStaticStackArray<CInputCommandBinding> &aicb = ibi.ibi_aicbCommandBindings;
  CStaticStackArray<CInputCommandComboBinding> &aiccb = ibi.ibi_aiccbCommandComboBindings;
  const INDEX ctBindings = aicb.Count();
  for (INDEX j = 0; j < aiccb.Count(); j++) {
    const CInputCommandComboBinding &iccb = aiccb[j];
    const INDEX iCommand = picdt->FindCommand(iccb.iccb_idCommand);
    if (iCommand < 0 || iCommand >= aicv.Count()) continue;
    CInputCommandValue &icv = aicv[iCommand];
    const FLOAT fValue = inpGetControlValue(iccb.iccb_ulBindingGID);
    const FLOAT fModifier = inpGetControlValue(iccb.iccb_ulModifierGID);
    // Plain bindings and combos share one numbering: with 5 plain bindings, combo 2 is trigger 7.
    // GetActiveDevice undoes this, so both must agree on it.
    const INDEX iTrigger = ctBindings + j;
    // The modifier has to read at least 0.1, and the control must beat what the command has
    // gathered so far.
    const BOOL bTriggers = fModifier >= 0.1f && fValue > icv.icv_fTempValue;
    // Last frame's trigger is gathered even when it no longer triggers, so that its final state,
    // such as a release, still reaches the command.
    if (!bTriggers && icv.icv_iTriggerBinding != iTrigger) continue;
    // This also runs in the frame the modifier is let go, so the control's plain bindings are held
    // back for that frame too.
    aulComboHeld.Push(iccb.iccb_ulBindingGID);
    Gather(icv, fValue, bTriggers, iTrigger, iccb.iccb_ulBindingGID);
  }
  for (INDEX i = 0; i < ctBindings; i++) {
    const CInputCommandBinding &icb = aicb[i];
    const INDEX iCommand = picdt->FindCommand(icb.icb_idCommand);
    if (iCommand < 0 || iCommand >= aicv.Count()) continue;
    CInputCommandValue &icv = aicv[iCommand];
    const FLOAT fValue = inpGetControlValue(icb.icb_ulBindingGID);
    // The comparison is strict, so at equal readings the earlier binding keeps the command, and a
    // combo beats a plain binding. With a minimum of 0.5, a reading of 0.3 does not trigger.
    const BOOL bTriggers = fValue > icv.icv_fTempValue && fValue >= icb.icb_fMinValue &&
                           !ContainsControl(aulComboHeld, icb.icb_ulBindingGID);
    if (!bTriggers && icv.icv_iTriggerBinding != i) continue;
    Gather(icv, fValue, bTriggers, i, icb.icb_ulBindingGID);
  }

  const Time tmNow = timGetRealTime();
  // 0.3 s becomes 300 ticks at 1000 per second, and the interval 50 ticks.
  const Time tmDelay = timFromTicks((SQUAD)(INP_AUTOREPEAT_DELAY * 1000), 1000);
  const Time tmInterval = timFromTicks((SQUAD)(INP_AUTOREPEAT_INTERVAL * 1000), 1000);
  for (INDEX i = 0; i < aicv.Count(); i++) {
    CInputCommandValue &icv = aicv[i];
    // Digital controls supply their own press and release bits. A command for which nothing was
    // gathered has state 0 and takes the other branch.
    if (icv.icv_ulDigitalState & ICS_DIGITAL) {
      icv.icv_bPressed = (icv.icv_ulDigitalState & ICS_PRESSED) != 0;
      icv.icv_bReleased = (icv.icv_ulDigitalState & ICS_RELEASED) != 0;
    } else {
      // Compares last frame's value with the gathered one, so it must come before icv_fValue is
      // overwritten: 0 to 0.6 is a press, 0.6 to 0 a release, 0.6 to 0.2 neither.
      icv.icv_bPressed = icv.icv_fValue == 0.0f && icv.icv_fTempValue > 0.0f;
      icv.icv_bReleased = icv.icv_fValue > 0.0f && icv.icv_fTempValue == 0.0f;
    }
    icv.icv_iTriggerBinding = icv.icv_iTempTriggerBinding;
    icv.icv_fValue = icv.icv_fTempValue;
    icv.icv_bAutoPressed = icv.icv_bPressed;
    if (icv.icv_bPressed) {
      icv.icv_tmPressed = tmNow;
      icv.icv_bAutoRepeating = FALSE;
    }
    if (icv.icv_fValue > 0.0f) {
      const Time tmWait = icv.icv_bAutoRepeating ? tmInterval : tmDelay;
      // Each wait starts at the update that fired last. Pressed at 0 with updates every 20 ms, the
      // first repeat comes at 320 ms, as 300 is not above the delay, and the next at 380 ms.
      if (tmNow - icv.icv_tmPressed > tmWait) {
        icv.icv_bAutoPressed = TRUE;
        icv.icv_tmPressed = tmNow;
        icv.icv_bAutoRepeating = TRUE;
      }
    }
    // Gathering compares against these two fields, so they have to start the next update empty.
    icv.icv_fTempValue = 0.0f;
    icv.icv_iTempTriggerBinding = -1;
    icv.icv_bBlocked = FALSE;
    icv.icv_ulBlockTableAge = (ULONG)-1;
  }
  UpdateBlockedCommands();
}

// Recomputes the flag of every command from the injected buttons, so one stale record refreshes
// the whole list. One matching binding is enough to block a command.
void CInputBindings::UpdateBlockedCommands(void) {
  CInputBindingsImp &ibi = *ip_pibi;
  CInjectedButtons *pib = inpGetInjectedButtons();
  CStaticStackArray<CInputCommandValue> &aicv = ibi.ibi_aicCommandValues;
  const ULONG ulAge = pib != nullptr ? pib->GetChangeCounter() : (ULONG)-1;
  for (INDEX i = 0; i < aicv.Count(); i++) {
    aicv[i].icv_bBlocked = FALSE;
    // Stamped before the early return below, so the records carry a current age even when nothing
    // can be blocked.
    aicv[i].icv_ulBlockTableAge = ulAge;
  }
  if (pib == nullptr || ibi.ibi_picdtCommandTable == nullptr) return;
  CInputCommandDescTable &icdt = *ibi.ibi_picdtCommandTable;
  CStaticStackArray<CInputCommandBinding> &aicb = ibi.ibi_aicbCommandBindings;
  for (INDEX i = aicb.Count() - 1; i >= 0; i--) {
    if (!pib->Contains(aicb[i].icb_ulBindingGID)) continue;
    const INDEX iCommand = icdt.FindCommand(aicb[i].icb_idCommand);
    if (iCommand >= 0 && iCommand < aicv.Count()) aicv[iCommand].icv_bBlocked = TRUE;
  }
  CStaticStackArray<CInputCommandComboBinding> &aiccb = ibi.ibi_aiccbCommandComboBindings;
  for (INDEX i = aiccb.Count() - 1; i >= 0; i--) {
    // Only the main control decides; an injected modifier alone does not block the combo.
    if (!pib->Contains(aiccb[i].iccb_ulBindingGID)) continue;
    const INDEX iCommand = icdt.FindCommand(aiccb[i].iccb_idCommand);
    if (iCommand >= 0 && iCommand < aicv.Count()) aicv[iCommand].icv_bBlocked = TRUE;
  }
}

// Goes by table order, not by the strongest value. A command whose trigger is -1 is passed over,
// even if it still has a value.
INDEX CInputBindings::GetActiveDevice(void) {
  CInputBindingsImp &ibi = *ip_pibi;
  if (CODEGUARD_CHECK(ibi.ibi_picdtCommandTable == nullptr)) return -1;
  CStaticStackArray<CInputCommandValue> &aicv = ibi.ibi_aicCommandValues;
  const INDEX ctBindings = ibi.ibi_aicbCommandBindings.Count();
  for (INDEX i = 0; i < aicv.Count(); i++) {
    if (aicv[i].icv_fValue <= 0.0f) continue;
    const INDEX iTrigger = aicv[i].icv_iTriggerBinding;
    if (iTrigger >= 0 && iTrigger < ctBindings) {
      return (INDEX)(ibi.ibi_aicbCommandBindings[iTrigger].icb_ulBindingGID >> 16);
    }
    if (iTrigger >= ctBindings && iTrigger - ctBindings < ibi.ibi_aiccbCommandComboBindings.Count()) {
      return (INDEX)(ibi.ibi_aiccbCommandComboBindings[iTrigger - ctBindings].iccb_ulBindingGID >> 16);
    }
  }
  return -1;
}

// Without an injected-buttons object the answer is FALSE, so the value queries keep working
// unblocked.
BOOL CInputBindings::IsCommandBlocked(IDENT idCommand, const SInputCallSite &sl) {
  CInjectedButtons *pib = inpGetInjectedButtons();
  if (inpGuardAtSite(pib == nullptr, sl)) return FALSE;
  CInputCommandValue *picv = ip_pibi->FindCommandValue(idCommand, sl);
  if (picv == nullptr) return FALSE;
  // The flags are trusted only for the counter they were computed at. The refresh does not resize
  // the list, so picv stays valid.
  if (picv->icv_ulBlockTableAge != pib->GetChangeCounter()) UpdateBlockedCommands();
  return picv->icv_bBlocked;
}

// The command's value record when it is known and not blocked.
#define UNBLOCKED_VALUE(idCommand, picv)                                                   \
  CInputCommandValue *picv = ip_pibi->FindCommandValue(idCommand, sl);                     \
  if (picv == nullptr || IsCommandBlocked(idCommand, sl)) return 0;

FLOAT CInputBindings::GetCommandValue(IDENT idCommand, const SInputCallSite &sl) {
  UNBLOCKED_VALUE(idCommand, picv);
  return picv->icv_fValue;
}

BOOL CInputBindings::WasCommandPressed(IDENT idCommand, const SInputCallSite &sl) {
  UNBLOCKED_VALUE(idCommand, picv);
  return picv->icv_bPressed;
}

// A blocked command reports no release either, so code waiting for the end of a consumed press
// will not see it here.
BOOL CInputBindings::WasCommandReleased(IDENT idCommand, const SInputCallSite &sl) {
  UNBLOCKED_VALUE(idCommand, picv);
  return picv->icv_bReleased;
}

BOOL CInputBindings::WasCommandAutoPressed(IDENT idCommand, const SInputCallSite &sl) {
  UNBLOCKED_VALUE(idCommand, picv);
  return picv->icv_bAutoPressed;
}

BOOL CInputBindings::WasCommandAutoPressed(IDENT idCommand, BOOL &bAutoRepeating, const SInputCallSite &sl) {
  // May return before bAutoRepeating is written, so the caller must initialise it.
  UNBLOCKED_VALUE(idCommand, picv);
  bAutoRepeating = picv->icv_bAutoRepeating;
  return picv->icv_bAutoPressed;
}

ULONG CInputBindings::GetCommandDigitalState(IDENT idCommand, const SInputCallSite &sl) {
  UNBLOCKED_VALUE(idCommand, picv);
  return picv->icv_ulDigitalState;
}

BOOL CInputBindings::IsCommandHeld(IDENT idCommand, const SInputCallSite &sl) {
  UNBLOCKED_VALUE(idCommand, picv);
  // A digital control is judged by its down bit and not by its value.
  if (picv->icv_ulDigitalState & ICS_DIGITAL) return (picv->icv_ulDigitalState & ICS_DOWN) != 0;
  return picv->icv_fValue > 0.0f;
}

// Once the command is blocked, a second call in the same frame returns FALSE, so one press serves
// one consumer.
BOOL CInputBindings::ConsumeCommandPress(IDENT idCommand, const SInputCallSite &sl) {
  if (!WasCommandPressed(idCommand, sl)) return FALSE;
  BlockCommand(idCommand, sl);
  return TRUE;
}

// Injects each control bound to the command, modifiers included, so other commands on those
// controls can become blocked as well.
void CInputBindings::BlockCommand(IDENT idCommand, const SInputCallSite &sl) {
  CInputBindingsImp &ibi = *ip_pibi;
  if (inpGuardAtSite(ibi.ibi_picdtCommandTable == nullptr, sl)) return;
  CInjectedButtons *pib = inpGetInjectedButtons();
  if (inpGuardAtSite(pib == nullptr, sl)) return;
  CStaticStackArray<CInputCommandBinding> &aicb = ibi.ibi_aicbCommandBindings;
  for (INDEX i = 0; i < aicb.Count(); i++) {
    if (aicb[i].icb_idCommand == idCommand) inpInjectButton(aicb[i].icb_ulBindingGID);
  }
  CStaticStackArray<CInputCommandComboBinding> &aiccb = ibi.ibi_aiccbCommandComboBindings;
  for (INDEX i = 0; i < aiccb.Count(); i++) {
    if (aiccb[i].iccb_idCommand != idCommand) continue;
    inpInjectButton(aiccb[i].iccb_ulBindingGID);
    inpInjectButton(aiccb[i].iccb_ulModifierGID);
  }
  CInputCommandValue *picv = ibi.FindCommandValue(idCommand, sl);
  if (picv == nullptr) return;
  picv->icv_bBlocked = TRUE;
  // Read after the injections, so the mark just set matches the current counter. Other records
  // keep their older age and are refreshed when next asked about, if the counter has moved.
  picv->icv_ulBlockTableAge = pib->GetChangeCounter();
}
