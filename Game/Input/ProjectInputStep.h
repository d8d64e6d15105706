#pragma once
// The input road of one simulation step of the running game: the devices
// are polled, the system map is updated and the system controller runs,
// then the player's map and controller when the game has the input (else
// the controller's idle update).

#include "Engine/Base/Types.h"

class CInputBindings;
class CInputController;
class CSystemController;

// Updates a map the project owns and makes the device that produced its
// first active command the current input device. TRUE when that changed
// the current device.
BOOL prjUpdateBindings(CInputBindings &ib);

// One step. The game controller may be null; with the game taking the input
// and a profile it gets the profile's map unless the weapon adjuster is on.
// When the current input device changes, a player controller hands the
// puppet the profile's settings again.
void prjRunInputStep(CInputBindings &ibSystem, CSystemController &sc, CInputController *picGame, BOOL bGameHasInput);

// Whether the cancel-state command ("ibcCancelState": the confirming and
// escaping keys and the pads' start and A buttons) was newly pressed in
// this input frame; polls the devices, and consumes the press.
BOOL prjIsCancelStatePressed(void);
