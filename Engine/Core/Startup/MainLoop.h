#pragma once
// The main loop: between the application's start-up and its shutdown it runs
// the project's instance one frame at a time (window pump, queued window
// events, per-frame callbacks, simulation step, render step, present) until
// the simulation step returns FALSE. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"

class IProjectInstance;

// Frames after which the loop asks the instance to quit, for runs that must
// end by themselves (tests, CI); 0 runs until a quit. Console variable,
// e.g. "+sys_iQuitAfterFrames 100".
extern INDEX sys_iQuitAfterFrames;

// Makes the project's instance (the null instance without a project), makes
// it the current application object, tells it the project loaded and the
// application is active, runs it until its simulation step returns FALSE,
// then ends its game and deletes it.
void sysMainLoop(void);
// The instance of the running loop; null outside it.
IProjectInstance *sysGetCurrentInstance(void);
// Makes an instance current outside the loop (a test's own game); null
// clears it. The caller keeps ownership.
void sysSetCurrentInstance(IProjectInstance *ppi);
// Frames begun by the running loop (or the last one).
ULONG sysGetMainLoopFrames(void);

// The main window's event handler: queues moves, mouse and key events and
// the application's activation changes (handled) and close requests
// (unhandled, so the window is not destroyed); paint events are handled
// without queueing; others are not handled.
INDEX appOnWindowEvent(CWindow *pwnd, const SWindowEvent &we, void *pvUserData);
// Applies one queued event. Alt+Enter toggles full screen, restarts the
// graphics device and injects the Enter key; without an instance only that
// and moves and resizes are applied.
void sysDispatchWindowEvent(const SWindowEvent &we);
// Applies the queued events, those that dispatching queues included, then
// empties the queue.
void sysDispatchQueuedWindowEvents(void);
INDEX sysGetQueuedWindowEventCount(void);
