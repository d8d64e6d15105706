#pragma once
// The registry of platform layers by name, and the services that fill it and
// make the window system. Lookup takes the last registration of a name, so
// "WindowSystem.Standard" means the SDL layer whenever its service registered
// it, and the windowless layer otherwise.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CWindowSystemImp;
class IWindowSystem;

typedef CWindowSystemImp *(*FNewWindowSystemImp)(void);

// Console variable (alias "windowless"): run without an operating-system window.
extern BOOL wnd_bWindowlessMode;
// Whether the application's windows are made for an OpenGL context (the
// hardware graphics device draws into them).
extern BOOL wnd_bOpenGLWindows;

// An empty name or a null factory trips the code guard.
void wndRegisterImplementation(IDENT idName, FNewWindowSystemImp pfNew);
// Removes the last pair of that name; the code guard trips when there is none.
void wndUnregisterImplementation(IDENT idName);
// Deletes the current platform layer (after deleting the main window), then,
// unless the name is empty, makes a new one with the last factory of that
// name (none when the name is unknown).
void wndSelectImplementation(IWindowSystem *pws, IDENT idName);
// Registrations present now (for tests and reports).
INDEX wndCountImplementations(IDENT idName);

// Whether the SDL layer can run: a display, or SDL_VIDEODRIVER naming a
// driver explicitly.
BOOL wndIsDisplayAvailable(void);

// Service operations.
void wndStartWindowSystemImpNull(void);
void wndStopWindowSystemImpNull(void);
void wndStartWindowSystemImpStd(void);
void wndStopWindowSystemImpStd(void);
void wndStartWindowSystem(void);
void wndStopWindowSystem(void);
