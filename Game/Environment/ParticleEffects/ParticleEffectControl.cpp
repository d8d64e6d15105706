// The particle effect entity's effect state: started, terminated, stopped,
// emitting on and off, from scripts, events and the replicated state.
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include <algorithm>

BOOL CParticleEffectEntity::IsScriptControlled(const char *strFunction) const {
  if (en_bControlledFromScript) return TRUE;
  conError("Can't execute script function \"%1\" on effect entity which is not marked \"Controlled by script\".\n",
           strFunction);
  return FALSE;
}

// TRUE means that en_pss exists and was told to play. StartEffect relies on this when it asks the
// channel for its duration.
BOOL CParticleEffectEntity::PlaySound(void) {
  CBaseSound *pbs = en_pbsSound.Get();
  if (en_pss == nullptr || pbs == nullptr) return FALSE;
  en_pss->SetPitch(en_fPitch, en_fPitchRnd);
  en_pss->Play(pbs, en_ulSndFlags);
  return TRUE;
}

void CParticleEffectEntity::StopSound(void) {
  if (en_pss != nullptr) en_pss->ss_pscChannel->Stop();
}

void CParticleEffectEntity::StopEffectAndSound(void) {
  CBaseEntity::StopParticleEffect(en_pre);
  StopSound();
}

// Starts particles and sound together, then plans the deletion of a spawned entity. Durations of
// -1 mean that there is nothing to wait for: no renderable, an effect that is not of the once
// kind, or no sound played.
void CParticleEffectEntity::StartEffect(void) {
  FLOAT fEffect = -1.0f;
  if (en_pre != nullptr) {
    en_pre->StartEffect(en_bAutoStart ? 1 : 0);
    en_bEmitting = TRUE;
    en_pre->Show();
    if (en_fxltLifeType == FXLT_ONCE) fEffect = CBaseEntity::GetParticleEffectDuration(en_pre);
  }
  const FLOAT fSound = PlaySound() ? en_pss->ss_pscChannel->GetDuration() : -1.0f;
  // A spawned once effect goes when both its particles and its sound are
  // over; a looping one is for whoever spawned it to end.
  if ((en_ulSndFlags & SCF_LOOPING) || en_fxltLifeType != FXLT_ONCE || !en_bSpawnedEffect || fEffect == -1.0f) {
    return;
  }
  // The longer of the two counts. Particles of 2 s with a sound of 3.5 s give 3.5 s; without a
  // sound, max(2, -1) gives 2 s.
  ScheduleThink(std::max(fEffect, fSound), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
}

// Records the state and acts on it without the script check that Start, Terminate and Stop make,
// as animation events and received states come through here. PES_NONE is recorded and nothing else
// happens.
void CParticleEffectEntity::ChangeEffectState(ParticleEffectState pesNew) {
  en_pesEffectState = pesNew;
  switch (pesNew) {
    case PES_STARTED: StartEffect(); break;
    case PES_TERMINATING: TerminateEffect(); break;
    case PES_STOPPED: StopEffectAndSound(); break;
    default: break;
  }
}

// Effects that animation events spawned end through their entity's states.
static void StopAnimEventEffect(CParticleEffectEntity *penEffect, INDEX iStopMode) {
  // The mode arrives as a plain number, so it is checked before the cast; values outside the range
  // are ignored.
  if (iStopMode >= PES_NONE && iStopMode <= PES_STOPPED) penEffect->ChangeEffectState((ParticleEffectState)iStopMode);
}
// The variable exists for its initializer: the comma expression registers the stopper while the
// program's statics are set up, and then yields TRUE.
static const BOOL _bAnimEventEffectStopperSet = (pfxSetEffectEntityStopper(StopAnimEventEffect), TRUE);

// A soft end: emission and sound stop at once, but particles already in the air live out their
// time. StopEffectAndSound is the immediate counterpart.
void CParticleEffectEntity::TerminateEffect(void) {
  if (en_pre == nullptr) {
    // With no particles to wait for, a spawned entity goes right away. The IsBeingDeleted test
    // keeps a deletion under way from being started again.
    if (en_bSpawnedEffect && !IsBeingDeleted()) Delete();
    return;
  }
  en_pre->DisableEmitting();
  StopSound();
  // The particles still flying run out first.
  if (en_bSpawnedEffect && !IsBeingDeleted()) {
    ScheduleThink(en_pre->GetDyingTime(), &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  }
}

void CParticleEffectEntity::Start(void) {
  if (!IsScriptControlled("Start()")) return;
  en_pesEffectState = PES_STARTED;
  StartEffect();
}

void CParticleEffectEntity::Terminate(void) {
  if (!IsScriptControlled("Terminate()")) return;
  en_pesEffectState = PES_TERMINATING;
  TerminateEffect();
}

void CParticleEffectEntity::Stop(void) {
  if (!IsScriptControlled("Stop()")) return;
  en_pesEffectState = PES_STOPPED;
  StopEffectAndSound();
}

void CParticleEffectEntity::EnableEmitting(void) {
  if (!IsScriptControlled("EnableEmitting()")) return;
  // Emission is tracked apart from the effect state, so en_pesEffectState stays as it was.
  en_bEmitting = TRUE;
  CBaseEntity::RestartParticleEmission(en_pre, en_bAutoStart);
  PlaySound();
}

void CParticleEffectEntity::DisableEmitting(void) {
  if (!IsScriptControlled("DisableEmitting()")) return;
  en_bEmitting = FALSE;
  if (en_pre != nullptr) en_pre->DisableEmitting();
  StopSound();
}

// Unlike the commands above, this one works without the script mark and changes neither the state
// nor the sound.
void CParticleEffectEntity::ClearEmittedParticles(void) {
  if (en_pre != nullptr) en_pre->Clear();
}

INDEX CParticleEffectEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_ACTIVATE) {
    Start();
    // The event counts as handled even when Start refuses because the entity is not script
    // controlled; the base class does not see it.
    return 1;
  }
  if (ee.ee_iEventID == EEID_DEACTIVATE) {
    Stop();
    return 1;
  }
  return SBaseEntity::HandleEvent(ee);
}

void CParticleEffectEntity::PrepareNetSync(void) {
  SBaseEntity::PrepareNetSync();
  // The replicated copies are separate from the live values, so a receiver can compare the two and
  // act on a difference.
  en_pesNetEffectState = en_pesEffectState;
  en_bNetEmitting = en_bEmitting;
}

void CParticleEffectEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // A state from a packet may be anything: one out of range changes nothing.
  en_pesNetEffectState = (ParticleEffectState)gmSafeEnum(en_pesNetEffectState, PES_NONE, PES_STOPPED, en_pesEffectState,
                                                         "CParticleEffectEntity", "en_pesNetEffectState");
  // Comes before the emitting check because starting sets en_bEmitting to TRUE. If the sender has
  // started but is not emitting, the comparison below then still sees the difference.
  if (en_pesNetEffectState != en_pesEffectState) ChangeEffectState(en_pesNetEffectState);
  // Comparing with 0 first makes differing nonzero values count as the same: a received 2 against
  // a local 1 is no change.
  if ((en_bNetEmitting != 0) != (en_bEmitting != 0)) {
    if (en_bNetEmitting) {
      EnableEmitting();
    } else {
      DisableEmitting();
    }
  }
}
