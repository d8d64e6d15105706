#pragma once
// The sender of the event being dispatched, for scripts that ask who sent
// it. The world's event dispatch sets it around each event it delivers; it
// is empty otherwise.

#include "Engine/Base/Memory/Handle.h"

class CObject;

extern Handle<CObject> wld_hEventSender;

// The script function: the sender's handle, typed CObject.
Handle<CObject> GetEventSender(void);
