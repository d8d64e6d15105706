#pragma once
// Particle effects started by animation events, remembered until the event
// ends. An entity keeps the records in a script-object container of its
// own; when it spawns an effect that must end with its event it adds one
// with the event's serial.
//
//   CEffectAnimEventToTerminate::Add(Handle<CParticleEffectEntity>(penEffect), smaed_csoEffectAnimEventsToTerminate, ulSerial);
//   ... when the event ends:
//   CEffectAnimEventToTerminate::Terminate(smaed_csoEffectAnimEventsToTerminate, ulSerial);

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "ScriptLua/Interface/ScriptObjectContainer.h"

class CParticleEffectEntity;

// How an effect entity is stopped: the particle-effect entity lives above the
// engine and registers it at start-up. The mode is one of the entity's
// effect states (2: the emission ends and the particles still flying run
// out).
typedef void (*FStopEffectEntity)(CParticleEffectEntity *penEffect, INDEX iStopMode);
void pfxSetEffectEntityStopper(FStopEffectEntity pfStop);

class CEffectAnimEventToTerminate : public CScriptObject {
public:
  Handle<CParticleEffectEntity> eaett_hpfxen;  // the effect the event spawned
  ULONG eaett_ulEvent = 0;                     // the serial of the event's firing

  CDataType *mdGetDataType(void) const override;
  // Appends a new record of the effect and serial to the container; the
  // record gets a handle of its own, as script objects do.
  static void Add(const Handle<CParticleEffectEntity> &hpfxen, CScriptObjectContainer &cso, ULONG ulEvent);
  // Removes the first record of the serial from the container and answers
  // TRUE with its effect in hpfxen (which may no longer exist); FALSE and
  // nothing removed when none has that serial.
  static BOOL Take(CScriptObjectContainer &cso, ULONG ulEvent, Handle<CParticleEffectEntity> &hpfxen);
  // Takes the first record of the serial and stops its effect, when it
  // still exists, in mode 2; FALSE when no record has that serial.
  static BOOL Terminate(CScriptObjectContainer &cso, ULONG ulEvent);
};
