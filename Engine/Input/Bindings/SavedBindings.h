#pragma once
// The saved form of a binding map: its version, the plain bindings (command,
// device, control, minimum value) and the combos (command, two devices, two
// controls), by names only. Resolved identifiers are never stored; a map
// read back has no table until it is attached, which resolves them again.

#include "Engine/Input/Bindings/InputBindings.h"

struct SSavedBinding {
  CString sb_strCommand;
  CString sb_strDevice;
  CString sb_strControl;
  FLOAT sb_fMinValue = 0.0f;
};

struct SSavedComboBinding {
  CString scb_strCommand;
  CString scb_strDevice;
  CString scb_strControl;
  CString scb_strModifierDevice;
  CString scb_strModifierControl;
};

struct SSavedBindings {
  INDEX sbs_iVersion = 1;
  CStaticStackArray<SSavedBinding> sbs_asbBindings;
  CStaticStackArray<SSavedComboBinding> sbs_ascbCombos;
};

void inpStoreBindings(CInputBindings &ib, SSavedBindings &sbs);
// A new map, owned by the caller, holding the saved bindings unresolved and
// no table.
CInputBindings *inpRestoreBindings(const SSavedBindings &sbs);
