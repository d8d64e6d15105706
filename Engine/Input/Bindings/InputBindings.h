#pragma once
// Binding maps: a user's bindings of device controls to the commands of one
// command table, plain or as combinations of two controls, and the per-frame
// values of those commands. The owner updates the map once per frame after
// the devices were polled; consumers then ask by command identifier for the
// value, presses, releases, auto-repeats and whether the command is blocked
// because one of its controls is still held from a consumed press.
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Ident.h"
#include "Engine/Base/String.h"
#include "Engine/Base/Time.h"
#include "Engine/Base/StaticStackArray.h"
#include "Engine/Input/Bindings/InputCommandTable.h"

// The version of the player's bindings; older saved maps are reset.
#define INP_PLAYER_BINDINGS_VERSION 6

// Seconds before a held command repeats, and between repeats.
#define INP_AUTOREPEAT_DELAY    0.3
#define INP_AUTOREPEAT_INTERVAL 0.05

struct CInputCommandBinding {
  IDENT icb_idCommand;
  CString icb_strBindingDevice;
  CString icb_strBindingControl;
  ULONG icb_ulBindingGID = 0;  // resolved, not saved
  FLOAT icb_fMinValue = 0.0f;
};

struct CInputCommandComboBinding {
  IDENT iccb_idCommand;
  CString iccb_strBindingDevice;
  CString iccb_strBindingControl;
  CString iccb_strModifierDevice;
  CString iccb_strModifierControl;
  ULONG iccb_ulBindingGID = 0;   // resolved, not saved
  ULONG iccb_ulModifierGID = 0;  // resolved, not saved
};

struct CInputCommandValue {
  FLOAT icv_fValue = 0.0f;
  FLOAT icv_fTempValue = 0.0f;
  INDEX icv_iTriggerBinding = -1;
  INDEX icv_iTempTriggerBinding = -1;
  ULONG icv_ulDigitalState = 0;
  BOOL icv_bPressed = FALSE;
  BOOL icv_bAutoPressed = FALSE;
  BOOL icv_bReleased = FALSE;
  BOOL icv_bAutoRepeating = FALSE;
  Time icv_tmPressed = Time{-1};  // all bits set: never
  BOOL icv_bBlocked = FALSE;
  ULONG icv_ulBlockTableAge = (ULONG)-1;
};

class CInputBindingsImp {
public:
  ULONG ibi_ulChangeAge = (ULONG)-1;
  CInputCommandDescTable *ibi_picdtCommandTable = nullptr;  // not owned
  CStaticStackArray<CInputCommandBinding> ibi_aicbCommandBindings;
  CStaticStackArray<CInputCommandComboBinding> ibi_aiccbCommandComboBindings;
  CStaticStackArray<CInputCommandValue> ibi_aicCommandValues;

  CInputBindingsImp();
  // The command's value record; null (and a code-guard trip) when the
  // command is not in the table or no table is attached.
  CInputCommandValue *FindCommandValue(IDENT idCommand);
};

class CInputBindings {
public:
  INDEX ip_iVersion = 1;
  CInputBindingsImp *ip_pibi;  // owned

  CInputBindings();
  ~CInputBindings();
  CInputBindings(const CInputBindings &) = delete;
  CInputBindings &operator=(const CInputBindings &) = delete;

  CInputCommandDescTable *GetTable(void) const { return ip_pibi->ibi_picdtCommandTable; }

  // Attaches the table (once) and drops the bindings whose command is gone
  // or whose controls no longer resolve.
  void RemoveInvalidBindings(CInputCommandDescTable *picdt, INDEX iVersion);
  void BindControl(const char *strDevice, const char *strControl, IDENT idCommand, FLOAT fMinValue = 0.0f);
  void BindCombo(const char *strDevice, const char *strControl, const char *strModifierDevice,
                 const char *strModifierControl, IDENT idCommand);
  // Every binding and combo of a device index; -1 removes all.
  void RemoveDeviceBindings(INDEX iDevice);

  void UpdateCommandValues(void);
  // The device of the first active command after an update, -1 when none.
  INDEX GetActiveDevice(void);

  BOOL IsCommandBlocked(IDENT idCommand);
  FLOAT GetCommandValue(IDENT idCommand);
  BOOL WasCommandPressed(IDENT idCommand);
  BOOL WasCommandReleased(IDENT idCommand);
  BOOL WasCommandAutoPressed(IDENT idCommand);
  BOOL WasCommandAutoPressed(IDENT idCommand, BOOL &bAutoRepeating);
  BOOL ConsumeCommandPress(IDENT idCommand);
  void BlockCommand(IDENT idCommand);
  // The digital state bits of the control that produced the command's value.
  ULONG GetCommandDigitalState(IDENT idCommand);
  // Not blocked, and held down (digital) or above 0 (analog).
  BOOL IsCommandHeld(IDENT idCommand);

  // Command identifiers by text, for callers that name them in literals.
  FLOAT GetCommandValue(const char *strCommand) { return GetCommandValue(IDENT(strCommand)); }
  BOOL WasCommandPressed(const char *strCommand) { return WasCommandPressed(IDENT(strCommand)); }
  BOOL WasCommandReleased(const char *strCommand) { return WasCommandReleased(IDENT(strCommand)); }
  BOOL WasCommandAutoPressed(const char *strCommand) { return WasCommandAutoPressed(IDENT(strCommand)); }
  BOOL ConsumeCommandPress(const char *strCommand) { return ConsumeCommandPress(IDENT(strCommand)); }
  BOOL IsCommandBlocked(const char *strCommand) { return IsCommandBlocked(IDENT(strCommand)); }
  BOOL IsCommandHeld(const char *strCommand) { return IsCommandHeld(IDENT(strCommand)); }
  void BlockCommand(const char *strCommand) { BlockCommand(IDENT(strCommand)); }

private:
  void UpdateBlockedCommands(void);
};

// Appends the control identifiers of the command's plain bindings on the
// device index, from the last binding to the first; combos are left out.
void inpGetCommandDeviceControls(CStaticStackArray<ULONG> &aulControls, CInputBindings &ib, IDENT idCommand,
                                 INDEX iDevice);
