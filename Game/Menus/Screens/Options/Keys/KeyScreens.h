#pragma once
// The keyboard and mouse screens: the mouse options ("CMSKeyboardAndMouse"),
// the list of the commands and their keys ("CMSConfigureKeys") and the
// overlay that waits for the key to bind to one row's command
// ("CMSInputBindingMenu").
//
// The overlay is opened by a row (menEditInputBinding, InputBindingWidget.h)
// and takes the next key or mouse button of the "Keyboard+Mouse" device: a
// key another command holds moves to the row's command, a command that holds
// the most keys already keeps only the new one, and a key of a locked
// command (a reserved key) closes the overlay without a change.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CInputBindings;
class CInputBindingWidget;

// The system bindings of the running game (flag set) or the player
// profile's bindings, which the screens edit; null when there are none.
CInputBindings *menGetKeyBindings(BOOL bSystem);

// No control: the overlay's last control seen before any.
#define MEN_NO_CONTROL 0xFFFFFFFFUL

class CMSKeyboardAndMouse : public CMenuScreen {
public:
  CDataType *mdGetDataType(void) const override;
  // The frame, the list of the mouse options and the assistant's
  // invocation (each row linked to its console variable), the row that
  // opens "CMSConfigureKeys" and the Default button.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // After a changed option the profile takes the options and is saved
  // (menSaveOptionsOnClose).
  void OnClosing(void) override;
  // Default asks whether to reset; Yes writes every linked variable's
  // declared default.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
};

class CMSConfigureKeys : public CMenuScreen {
public:
  // A key press reached the screen since the last release it let through.
  BOOL ck_bPressSeen = FALSE;
  // The bindings changed while the screen was open.
  BOOL ck_bChanged = FALSE;

  CDataType *mdGetDataType(void) const override;
  // The frame, one row per shown command of the player's bindings, then of
  // the running game's system bindings, and the Default button.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // A key release goes on only after a press the screen saw: the release of
  // the key that closed the overlay is dropped.
  BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags) override;
  BOOL OnKeyUp(ULONG ulKey) override;
  // Back on top (the overlay closed), a press seen before vouches for no
  // release.
  void OnActivate(void) override { ck_bPressSeen = FALSE; }
  // After a change the profile is saved, unless it is the temporary one.
  void OnClosing(void) override;
  // Default asks whether to reset; Yes replaces every binding of the
  // player's bindings (all devices) by the defaults. Without a profile or its
  // bindings the code guard trips and nothing changes.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
  // A row's command got other keys.
  void BindingWidget_OnCommandModified(void) { ck_bChanged = TRUE; }
  // One "BindingWidget" row under the parent for every command of the
  // system bindings (flag set) or the player's that the bindings do not
  // hide; a command that cannot be rebound gets a grayed row. Bindings
  // without a command table trip the code guard and add nothing.
  static void AddBindingWidgets(CWidget *pwidParent, BOOL bSystemController);
};

class CMSInputBindingMenu : public CMenuScreen {
public:
  // The row whose command gets the key; gone: the overlay closes.
  Handle<CWidget> ibm_hwidRow;
  // The most "Keyboard+Mouse" keys one command keeps.
  INDEX ibm_ctMaxKeys = 1;
  // The control seen pressed last (a packed control identifier), which is
  // not taken while it stays down; MEN_NO_CONTROL for none.
  ULONG ibm_ulLastControl = MEN_NO_CONTROL;
  // The keys of the locked commands, which cannot be bound.
  CStaticStackArray<ULONG> ibm_aulReservedControls;

  CMSInputBindingMenu() { ibm_aulReservedControls.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
  // The root, the devices' controls cleared (a key held from before reads
  // as released), and the reserved keys.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // On top the overlay reads the devices itself: the menu's command poll
  // is held.
  void OnActivate(void) override;
  void OnDeactivate(void) override;
  // The row leaves its waiting state.
  void OnClosing(void) override;
  // Every input is the overlay's: nothing else sees it, and the last
  // control is forgotten, so that it can be taken once pressed again. A
  // key going up, a command released and a key the window repeats while it
  // is held are no new presses and forget nothing.
  BOOL OnCharDown(CString &strTyped) override;
  BOOL OnKeyDown(ULONG ulKey, ULONG ulFlags) override;
  BOOL OnKeyUp(ULONG ulKey) override;
  BOOL DispatchEvent(INDEX iCommand, ULONG ulFlag) override;
  BOOL OnCommandReleased(INDEX iCommand) override;
  void OnMouseEvent(INDEX iEvent) override;
  // The capture step, then the base layout.
  void LayoutRoot(void) override;
  // The screen dimmed but for the row, which shows its waiting key column,
  // framed by lines.
  void Render(CDrawPort *pdp) override;

  // The row, null when it has gone.
  CInputBindingWidget *GetRow(void) const;
  // Takes the first "Keyboard+Mouse" control that this frame's poll read
  // down and that is not the last one seen: "Mouse X" and "Mouse Y" are passed
  // over, a reserved key closes the overlay, any other key is bound to the
  // row's command and the overlay closes. Nothing without the player's
  // bindings.
  void CaptureStep(void);
  // The control bound to the row's command as the overlay binds it: the
  // command's keys dropped first when it holds the most already, the key
  // taken from every other command of the bindings.
  void BindToRow(CInputBindings &ib, ULONG ulControl);
  // Appends the keyboard and mouse controls of the commands that cannot be
  // rebound, of the system bindings (flag set) or the player's.
  static void CollectReservedControls(CStaticStackArray<ULONG> &aulControls, BOOL bSystem);
};
