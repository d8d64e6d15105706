#pragma once
// The two game-pad option screens: "CMSGamepad" (look, vibration, aiming
// and crouching) and "CMSGamepadLayout" (the stick and button layouts over
// a labelled picture of the pad). Both only edit console variables that
// the player profile keeps; leaving after a change stores them in the
// profile, rebuilds its "GamepadX" bindings from the two layouts and saves
// it (unless it is the temporary profile).

#include "Engine/Base/Types.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CInputBindings;
class CListWidget;
class CMapWidget;
class CMultichoiceWidget;

class CMSGamepad : public CMenuScreen {
public:
  CListWidget *ms_plwOptions = nullptr;  // owned by the tree; null until built

  CDataType *mdGetDataType(void) const override;
  // The frame, the option rows and the link to the layout screen; without a
  // profile, its bindings or the main panel only the frame (code guard).
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnClosing(void) override;
  // Asks whether to reset; Yes puts every row's variable to its default.
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
};

class CMSGamepadLayout : public CMenuScreen {
public:
  // All owned by the tree; null until built.
  CListWidget *ms_plwOptions = nullptr;
  CMultichoiceWidget *ms_pmwStickLayout = nullptr;
  CMultichoiceWidget *ms_pmwButtonLayout = nullptr;
  // The pad with the command of each control (layer 1) over its picture
  // (layer 0), and the sticks' pictures, a layer per stick layout.
  CMapWidget *ms_pmwButtonPicture = nullptr;
  CMapWidget *ms_pmwStickPicture = nullptr;
  // The layouts the pictures show; no layout at first.
  INDEX ms_iShownStickLayout = -1;
  INDEX ms_iShownButtonLayout = -1;

  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  void OnClosing(void) override;
  // A changed layout rebinds the pad and redraws its picture; the pictures
  // fill the panel below the rows, and the focused row decides which shows.
  void LayoutRoot(void) override;
  void Aux1_OnClick(void);
  void ResetToDefaults_OnYes(void);
};

// Layer 1 of the pad's picture anew: for each control the text of the
// command the bindings give it, in its box with a line to the control (none
// for a control without a command), and the fixed labels of the start
// button ("Game Menu") and the direction pad ("Direct Weapon Selection").
void menLayOutGamepadLabels(CMapWidget &mw, CInputBindings &ib);

// The layout values the screens offer and their display texts, in order:
// the stick layouts 14 to 17 and the button layouts 3 to 6.
class CGamepadLayoutNames {
public:
  CStaticStackArray<INDEX> gln_aiValues;
  CStaticStackArray<CString> gln_astrTexts;

  // Replaces the value's text, or appends the value with it.
  void SetName(INDEX iValue, const char *strText);
  // A copy of the value's text; empty for a value not in the table.
  CString GetName(INDEX iValue) const;
  INDEX Count(void) const { return gln_aiValues.Count(); }
};
const CGamepadLayoutNames &menGetStickLayoutNames(void);
const CGamepadLayoutNames &menGetButtonLayoutNames(void);
