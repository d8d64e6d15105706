#pragma once
// What the input configuration screens derive from the binding maps: the
// stick-layout preview of the game-pad layout screen, the pair text of two
// game-pad controls, the reserved controls of the key-binding screen and the
// reset of the key-configuration screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CDataType;
class CInputBindings;
class CMapWidget;
class CPlayerProfile;
class CWidget;

// "%1 / %2" of the command texts of two "GamepadX" controls.
void inpGetControlPairText(CString &strText, CInputBindings &ib, const char *strFirst, const char *strSecond);

// The translated text of the command the map binds last to the "GamepadX"
// control of that name; empty when the control is unbound or its command is
// not in the map's table.
CString menGetGamepadControlActionText(const char *strControl, CInputBindings &ib);
// Appends the controls the current player profile's map binds to the
// command on the device of that index (the upper 16 bits of a control's
// code); nothing without a profile or its map.
void menGetProfileControlsForCommand(CStaticStackArray<ULONG> &aulControls, const IDENT &idCommand, INDEX iDevice);

// What a page of the game-pad layout screens shows in one row: texts with
// their boxes, each with the object it stands for.
struct SGamepadLayoutItem {
  CString gli_strText;
  Box2f gli_box;
  CMetaPointer gli_mpObject;
};
struct SGamepadLayoutRow {
  CStaticStackArray<SGamepadLayoutItem> glr_agliItems;
};
struct SGamepadLayoutPage {
  CStaticStackArray<SGamepadLayoutRow> glp_aglrRows;
};
// Appends an item of the text (translated), the box and the object to the
// row of the page; a row outside the page's rows trips the code guard and
// adds nothing.
void menAddGamepadLayoutItem(SGamepadLayoutPage &glp, INDEX iRow, const char *strLocalised, const Box2f &box,
                             CDataType *pdtObject, void *pvObject);

class CMSInputBindingMenu {
public:
  CStaticStackArray<ULONG> ibm_aulReservedControls;

  CMSInputBindingMenu() { ibm_aulReservedControls.SetAllocationStep(16); }
  // Appends the keyboard and mouse controls of the commands that cannot be
  // rebound, of the system map (flag set) or the player's map.
  static void CollectReservedControls(CStaticStackArray<ULONG> &aulControls, BOOL bSystem);
  // The screen's build hook: the reserved controls of the system map, then
  // of the player's.
  void BuildWidgets(void);
  // On top the screen reads the devices for the key to bind: the menu's
  // command poll is blocked.
  void OnActivate(void);
  void OnDeactivate(void);
};

class CMSConfigureKeys {
public:
  BOOL ck_bChanged = FALSE;
  // The signed-in profile's keys back to the defaults.
  void ResetToDefaults_OnYes(void);
  // One "BindingWidget" row under the parent for every command of the
  // system map (flag set) or the player's map that the map does not hide;
  // a command that cannot be rebound gets a grayed row. A map without a
  // command table trips the code guard and adds nothing.
  static void AddBindingWidgets(CWidget *pwidParent, BOOL bSystemController);
};
