#pragma once
// What the input configuration screens derive from the binding maps: the
// stick-layout preview of the game-pad layout screen, the pair text of two
// game-pad controls, the reserved controls of the key-binding screen and the
// reset of the key-configuration screen.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CInputBindings;
class CMapWidget;
class CPlayerProfile;
class CWidget;

// "%1 / %2" of the command texts of two "GamepadX" controls.
void inpGetControlPairText(CString &strText, CInputBindings &ib, const char *strFirst, const char *strSecond);

class CMSGamepadLayout {
public:
  CMapWidget *gl_pmwStickLayout = nullptr;  // owned by its parent widget

  // Builds the preview: one page per axis layout, the page of the chosen
  // layout visible. The profile's game-pad bindings end as the chosen
  // layouts.
  void CreateStickLayoutMap(CPlayerProfile *ppp, CInputBindings *pib, CWidget *pwidParent, FLOAT fOffsetY);
  // The screen's build hook for the preview: the signed-in profile's map
  // under the main panel, 30 map units down.
  void BuildWidgets(CWidget *pwidMainPanel);
  // A stick layout chosen on the screen: the profile's game-pad bindings
  // follow it and exactly its page is shown.
  void OnStickLayoutChanged(INDEX iAxisLayout);
};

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
};
