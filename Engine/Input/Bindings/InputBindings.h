#pragma once
// Binding maps: a user's bindings of device controls to the commands of one
// command table, plain or as combinations of two controls, and the per-frame
// values of those commands. The owner updates the map once per frame after
// the devices were polled; consumers then ask by command identifier for the
// value, presses, releases, auto-repeats and whether the command is blocked
// because one of its controls is still held from a consumed press.
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Input/Bindings/InputCommandTable.h"
#include <new>

// The version of the player's bindings; older saved maps are reset.
#define INP_PLAYER_BINDINGS_VERSION 6

// The place in the code that asks a map; unknown commands and missing
// tables trip the code guard once per such place.
// (The compilers' built-ins: clang 14, which builds the fuzz targets, has no
// std::source_location.)
struct SInputCallSite {
  const char *ics_strFile;
  ULONG ics_ulLine;
  static constexpr SInputCallSite current(const char *strFile = __builtin_FILE(), ULONG ulLine = __builtin_LINE()) {
    return SInputCallSite{strFile, ulLine};
  }
  const char *file_name(void) const { return ics_strFile; }
  ULONG line(void) const { return ics_ulLine; }
};
#define INP_CALL_SITE const SInputCallSite &sl = SInputCallSite::current()

// Trips the code guard when the state is impossible, once per call site.
BOOL inpGuardAtSite(BOOL bImpossible, const SInputCallSite &sl);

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

// Binding maps come from the memory manager, charged to their data types, so
// that the metadata reader, which makes and deletes them through their
// types, and plain new and delete in code agree.
template<class T> class CInputBindingsAllocated {
public:
  static void *operator new(size_t size) { return memAllocate(size, mdTypeOf<T>()); }
  static void *operator new(size_t, void *pvBlock) noexcept { return pvBlock; }
  static void operator delete(void *pvBlock) noexcept { memFreeCounted(pvBlock, mdTypeOf<T>()); }
  static void operator delete(void *, void *) noexcept {}
};

class CInputBindingsImp : public CInputBindingsAllocated<CInputBindingsImp> {
public:
  ULONG ibi_ulChangeAge = (ULONG)-1;
  CInputCommandDescTable *ibi_picdtCommandTable = nullptr;  // not owned
  CStaticStackArray<CInputCommandBinding> ibi_aicbCommandBindings;
  CStaticStackArray<CInputCommandComboBinding> ibi_aiccbCommandComboBindings;
  CStaticStackArray<CInputCommandValue> ibi_aicCommandValues;

  CInputBindingsImp();
  // The command's value record; null (and a code-guard trip) when the
  // command is not in the table or no table is attached.
  CInputCommandValue *FindCommandValue(IDENT idCommand, INP_CALL_SITE);
};

class CInputBindings : public CInputBindingsAllocated<CInputBindings> {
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

  BOOL IsCommandBlocked(IDENT idCommand, INP_CALL_SITE);
  FLOAT GetCommandValue(IDENT idCommand, INP_CALL_SITE);
  BOOL WasCommandPressed(IDENT idCommand, INP_CALL_SITE);
  BOOL WasCommandReleased(IDENT idCommand, INP_CALL_SITE);
  BOOL WasCommandAutoPressed(IDENT idCommand, INP_CALL_SITE);
  BOOL WasCommandAutoPressed(IDENT idCommand, BOOL &bAutoRepeating, INP_CALL_SITE);
  BOOL ConsumeCommandPress(IDENT idCommand, INP_CALL_SITE);
  void BlockCommand(IDENT idCommand, INP_CALL_SITE);
  // The digital state bits of the control that produced the command's value.
  ULONG GetCommandDigitalState(IDENT idCommand, INP_CALL_SITE);
  // Not blocked, and held down (digital) or above 0 (analog).
  BOOL IsCommandHeld(IDENT idCommand, INP_CALL_SITE);

  // Command identifiers by text, for callers that name them in literals.
  FLOAT GetCommandValue(const char *strCommand, INP_CALL_SITE) { return GetCommandValue(IDENT(strCommand), sl); }
  BOOL WasCommandPressed(const char *strCommand, INP_CALL_SITE) { return WasCommandPressed(IDENT(strCommand), sl); }
  BOOL WasCommandReleased(const char *strCommand, INP_CALL_SITE) { return WasCommandReleased(IDENT(strCommand), sl); }
  BOOL WasCommandAutoPressed(const char *strCommand, INP_CALL_SITE) {
    return WasCommandAutoPressed(IDENT(strCommand), sl);
  }
  BOOL ConsumeCommandPress(const char *strCommand, INP_CALL_SITE) { return ConsumeCommandPress(IDENT(strCommand), sl); }
  BOOL IsCommandBlocked(const char *strCommand, INP_CALL_SITE) { return IsCommandBlocked(IDENT(strCommand), sl); }
  BOOL IsCommandHeld(const char *strCommand, INP_CALL_SITE) { return IsCommandHeld(IDENT(strCommand), sl); }
  void BlockCommand(const char *strCommand, INP_CALL_SITE) { BlockCommand(IDENT(strCommand), sl); }

  // The untranslated display text of the command at that position of the
  // table; "NONE" outside the table or without one (each a code-guard trip
  // once per run).
  CString GetCommandName(INDEX iCommand);
  // Pushes the control of every plain binding of the command, from the last
  // binding to the first; combos are left out.
  void CollectBoundControls(IDENT idCommand, CStaticStackArray<ULONG> &aulScratch);
  // Appends those of the controls that belong to the device index.
  void GetBoundControls(CStaticStackArray<ULONG> &aulControls, IDENT idCommand, INDEX iDevice);

private:
  void UpdateBlockedCommands(void);
};
