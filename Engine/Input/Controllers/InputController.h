#pragma once
// An input controller: turns the commands of an updated binding map into
// actions, once per simulation step. The project owns a system controller
// for the whole run and, in a game, a player or an observer controller.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CInputBindings;
class CDrawPort;

class CInputController {
public:
  virtual ~CInputController() = default;
  // The name of the concrete class.
  virtual const char *GetTypeName(void) const = 0;
  // Once per step with the controller's binding map, updated this frame.
  virtual void Update(CInputBindings &ib) { (void)ib; }
  // Once per step when the controller gets no input.
  virtual void IdleUpdate(void) {}
  virtual void RenderOverlay(CDrawPort *pdp) { (void)pdp; }
  // The text shown for a name in braces of a message; empty when the
  // controller does not know it.
  virtual CString GetPlaceholderText(const char *strName, INDEX iValue) {
    (void)strName;
    (void)iValue;
    return CString();
  }
};

// The display name of a command's control on a device for messages: of the
// command's iValue-th binding on the device (0 the first), empty when none.
CString inpGetCommandControlText(CInputBindings &ib, const char *strCommand, INDEX iDevice, INDEX iValue);

// Finite or 0: look and move values handed on never carry NaN or infinity.
FLOAT inpFiniteOrZero(FLOAT f);
