#pragma once
// Looping sounds started by animation events, remembered until the event
// ends. An entity keeps the records in a script-object container of its own;
// on a sound event whose sound loops it adds one with the event's serial, and
// when the event ends it terminates the record with that serial.
//
//   CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), en_csoSoundAnimEventsToTerminate, ulSerial);
//   ...
//   sndTerminateAnimEventSound(en_csoSoundAnimEventsToTerminate, ulSerial);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"

class CSoundSource;

class CSoundAnimEventToTerminate : public CScriptObject {
public:
  Handle<CSoundSource> saett_hssSoundSource;  // the source that plays the looping sound
  ULONG saett_ulEvent = 0;                    // the serial of the event's firing

  CDataType *mdGetDataType(void) const override;
  // Appends a new record of the source and serial to the container.
  static void Add(const Handle<CSoundSource> &hssSource, CScriptObjectContainer &cso, ULONG ulEvent);
};

// Stops the channel of the first record with the serial, then removes and
// deletes the record; other kinds of objects in the container are passed
// over, and nothing happens when no record matches. A record whose source
// is gone is removed without stopping anything.
void sndTerminateAnimEventSound(CScriptObjectContainer &cso, ULONG ulEvent);
