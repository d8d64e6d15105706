#pragma once
#include "Engine/Base/Types.h"

// The service "ScriptInterface": loads the script module, keeps its factory,
// creates the console interface, steps it once per frame with the real time
// and tells the interfaces of objects that died.

// Service operations.
void svcStartScriptInterface(void);
void svcStopScriptInterface(void);

// The per-frame step the service posts to the main thread: makes the console
// interface current, lets its scheduler run what is due at the real time,
// and makes the previous interface current again. Nothing without one.
void scrUpdateScriptInterface(void *pvUnused);

// The handle-death callback. On the main thread it releases the object's
// table in the current interface (and the console interface when that is
// another); on any other thread it only queues the handle, and the main
// thread releases the queued ones before its next Lua work.
void scrObjectDied(ULONG ulHandle);
void scrReleaseQueuedObjectReferences(void);
