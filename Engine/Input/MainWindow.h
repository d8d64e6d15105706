#pragma once
// The window system and the main window, as start-up and shutdown make them.

#include "Engine/Base/Types.h"
#include "Engine/Input/WindowEvent.h"

// Makes the window system when there is none. Only the windowless window
// system exists so far, so that is the one made, display or not.
void winCreateWindowSystem(void);
void winDestroyWindowSystem(void);

// Creates the main window in the configured display mode with the event
// callback, then starts the graphics device on it (Engine/Graphics/GfxDevice.h).
// Makes the window system first when needed. FALSE when either failed.
BOOL appCreateMainWindow(FWindowEventCallback pfCallback);
// Deletes the main window (the graphics device is shut down before).
void winDestroyMainWindow(void);
