#pragma once
// Menu texts that name player commands in braces ("{plcmdUse}") shown with
// the key or button that a binding map gives the command on one input
// device, so that hints follow the player's own bindings. The one place that
// turns command names into key names; the game's prompts call it too.
//
//   menExpandCommandNames(*pib->ip_pibi, inpFindDevice("GamepadX"), "{plcmdUse} to use")

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Input/Bindings/InputCommandTable.h"

class CInputBindingsImp;

// A control of a binding and, for a combination, the control held with it
// (0 for none). Controls are packed: device index << 16 | control index.
struct SCommandBinding {
  ULONG cb_ulControl = 0;
  ULONG cb_ulModifier = 0;
};

// Appends the command's plain bindings (from the last to the first), then its
// combinations (from the last to the first).
void menCollectCommandBindings(const CInputBindingsImp &ibi, const IDENT &idCommand,
                               CStaticStackArray<SCommandBinding> &acb);
// The name of the first collected binding of the command on the device:
// "Modifier+Control" for a combination; empty when it has none there.
CString menGetCommandKeyName(const CInputBindingsImp &ibi, INDEX iDevice, const char *strCommand);
// Every "{a,b,...}" becomes the key name of the first listed command bound
// on the device, else the translated display text of the first command, else
// that command's name as written. An unclosed "{" and the rest are copied.
// A map without a command table trips the code guard and leaves the text.
CString menExpandCommandNames(CInputBindingsImp &ibi, INDEX iDevice, const CString &strText);

// The command flag queries, inpIsCommandLocked and inpIsCommandHidden, are
// the input system's (Engine/Input/Bindings/InputCommandTable.h).
