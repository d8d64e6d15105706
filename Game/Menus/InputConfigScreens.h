#pragma once
// What the input configuration screens derive from the binding maps: the
// pair text of two game-pad controls, a control's command text, the
// profile's controls of a command and the items of the game-pad layout
// pages.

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
