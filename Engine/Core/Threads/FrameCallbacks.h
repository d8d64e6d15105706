#pragma once
// Running code on the main thread: per-frame callbacks run once every frame
// of the main loop until removed, each inside the environment set it was
// posted with; generic callbacks run for the objects of one data type when
// the objects' owner asks.
//
//   sysPostToMainThread(OnResultReady, pResult, nullptr);   // any thread
//   ...                                                     // next frame:
//   sysRemovePerFrameCallback(OnResultReady, pResult);      // from the callback
//
// Registering and removing may happen from any thread and from inside a
// callback: a run visits the callbacks registered when it started, skips
// those removed meanwhile and leaves those added meanwhile to the next frame.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CExecutionEnvironmentSet;
class CObject;

typedef void (*FPerFrameCallback)(void *pvArgument);
typedef void (*FGenericCallback)(void *pvArgument, CObject *pobj);

// Appends a per-frame callback; the set (may be null) is kept as a handle.
// Returns that handle (0 for none).
ULONG sysPostToMainThread(FPerFrameCallback pf, void *pvArgument, CExecutionEnvironmentSet *pees);
// Removes the first callback with that function and argument, keeping the
// order of the rest. Returns 0 when the list was empty, the list's length
// when nothing matched, else the removed record's index.
INDEX sysRemovePerFrameCallback(FPerFrameCallback pf, void *pvArgument);
// Runs the callbacks once and counts the frame. Main thread only.
void sysRunPerFrameCallbacks(void);
// Runs of sysRunPerFrameCallbacks so far; never reset.
ULONG sysGetFrameCounter(void);
INDEX sysGetPerFrameCallbackCount(void);

// Generic callbacks by data-type name, in registration order.
void corAddGenericCallback(IDENT idDataType, FGenericCallback pf, void *pvArgument);
// Removes the first matching record; FALSE when none matched.
BOOL corRemoveGenericCallback(IDENT idDataType, FGenericCallback pf, void *pvArgument);
// Calls every callback registered for the object's data type. Main thread
// only.
void corExecuteGenericCallbacks(CObject *pobj);
