#pragma once
// Names and string settings of the menu framework and the menu screens.

#include "Engine/Core/Startup/StaticRegistration.h"

// Input modes of the menus.
IDENT_CONSTANT(men_idInputModeGamepad, "InputMode.Gamepad");
IDENT_CONSTANT(men_idInputModeKeyboard, "InputMode.Keyboard");
IDENT_CONSTANT(men_idInputModeMouse, "InputMode.Mouse");
// Widget groups of the menu screens.
IDENT_CONSTANT(men_idWidgetGroupThemes, "WidgetGroup.Themes");
IDENT_CONSTANT(men_idWidgetGroupMessages, "WidgetGroup.Messages");

// String settings; each starts empty.
extern CString men_strServerFilterLevel;
// Comma-separated names of the data types pinned in the memory statistics.
extern CString dbg_strMarkedDataTypes;
