#pragma once
// Texts that name player commands in braces ("{plcmdUse,plcmdAltFire} to
// Use") shown with the controls of the signed-in profile's bindings.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CInputBindings;

// The key names of menExpandCommandNames (Menus/Screens/Start/KeyNames.h) on
// the current input device. Without the profile's bindings the code guard
// trips and the text stays.
CString ReplaceControlNames(const CString &strText);
// The same with the given bindings.
CString ReplaceControlNames(CInputBindings *pib, const CString &strText);
