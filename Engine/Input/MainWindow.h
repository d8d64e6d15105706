#pragma once
// The main window as the application's start-up and shutdown make it, until
// display modes choose its mode: a window of the configured size made through
// the window system, then the graphics device on it.

#include "Engine/Base/Types.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"

// Makes the main window with the application's event handler, then starts
// the graphics device. FALSE when there is no window system or either failed.
BOOL appCreateMainWindow(FWindowEventHandler pfHandler);
// Deletes the main window (the graphics device is shut down before).
void winDestroyMainWindow(void);
