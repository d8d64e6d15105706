// The particle effect entity's effect state: started, terminated, stopped,
// emitting on and off, from scripts, events and the replicated state.
#include "Game/Environment/ParticleEffects/ParticleEffectEntity.h"
#include "Game/Environment/ParticleEffects/EffectEntityLife.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Effects/Instances/EffectAnimEvents.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Events/EntityEvents.h"
#include <algorithm>

BOOL CParticleEffectEntity::IsScriptControlled(const char *strFunction) const {
  if (en_bControlledFromScript) return TRUE;
  conError("Can't execute script function \"%1\" on effect entity which is not marked \"Controlled by script\".\n",
           strFunction);
  return FALSE;
}

void CParticleEffectEntity::PlaySound(void) {
  CBaseSound *pbs = en_pbsSound.Get();
  if (pbs == nullptr) return;
  if (en_pss == nullptr) {
    CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
    const QuatVect qv = en_pre != nullptr ? en_pre->GetAbsolutePlacement() : QuatVect::Identity();
    CSoundSource::Setup(pss, this, nullptr, qv, 10.0f, 100.0f);
    en_pss = pss;
  }
  en_pss->SetPitch(en_fPitch, en_fPitchRnd);
  en_pss->Play(pbs, en_ulSndFlags);
}

void CParticleEffectEntity::StopSound(void) {
  if (en_pss != nullptr) en_pss->ss_pscChannel->Stop();
}

void CParticleEffectEntity::StartEffect(BOOL bStartValue) {
  if (en_pre != nullptr) {
    en_pre->StartEffect(bStartValue ? 1 : 0);
    en_pre->Show();
  }
  en_bEmitting = TRUE;
  PlaySound();
  // A spawned once effect goes when both its particles and its sound are
  // over; a looping one is for whoever spawned it to end.
  if (!en_bSpawnedEffect || en_pre == nullptr || en_fxltLifeType != FXLT_ONCE || (en_ulSndFlags & SCF_LOOPING)) {
    return;
  }
  FLOAT fLife = CBaseEntity::GetParticleEffectDuration(en_pre);
  if (en_pss != nullptr && en_pbsSound.Get() != nullptr) fLife = std::max(fLife, en_pss->ss_pscChannel->GetDuration());
  envStartLife(this, en_tmEnd, fLife);
}

void CParticleEffectEntity::SetEffectState(ParticleEffectState pesNew) {
  en_pesEffectState = pesNew;
  switch (pesNew) {
    case PES_STARTED: StartEffect(en_bAutoStart); break;
    case PES_TERMINATING: TerminateEffect(); break;
    case PES_STOPPED:
      CBaseEntity::StopParticleEffect(en_pre);
      StopSound();
      break;
    default: break;
  }
}

// Effects that animation events spawned end through their entity's states.
static void StopAnimEventEffect(CParticleEffectEntity *penEffect, INDEX iStopMode) {
  if (iStopMode >= PES_NONE && iStopMode <= PES_STOPPED) penEffect->SetEffectState((ParticleEffectState)iStopMode);
}
static const BOOL _bAnimEventEffectStopperSet = (pfxSetEffectEntityStopper(StopAnimEventEffect), TRUE);

void CParticleEffectEntity::TerminateEffect(void) {
  if (en_pre == nullptr) {
    if (en_bSpawnedEffect && !IsBeingDeleted()) Delete();
    return;
  }
  en_pre->DisableEmitting();
  StopSound();
  // The particles still flying run out first.
  if (en_bSpawnedEffect && !IsBeingDeleted()) envStartLife(this, en_tmEnd, en_pre->GetDyingTime());
}

void CParticleEffectEntity::Terminate(void) {
  if (!IsScriptControlled("Terminate()")) return;
  en_pesEffectState = PES_TERMINATING;
  TerminateEffect();
}

void CParticleEffectEntity::Stop(void) {
  if (!IsScriptControlled("Stop()")) return;
  SetEffectState(PES_STOPPED);
}

void CParticleEffectEntity::EnableEmitting(void) {
  if (!IsScriptControlled("EnableEmitting()")) return;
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

INDEX CParticleEffectEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID == EEID_ACTIVATE) {
    if (IsScriptControlled("Start()")) SetEffectState(PES_STARTED);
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
  en_pesNetEffectState = en_pesEffectState;
  en_bNetEmitting = en_bEmitting;
}

void CParticleEffectEntity::ApplyReceivedState(INDEX iArgument) {
  SBaseEntity::ApplyReceivedState(iArgument);
  // A state from a packet may be anything.
  en_pesNetEffectState = (ParticleEffectState)gmSafeEnum(en_pesNetEffectState, PES_NONE, PES_STOPPED, en_pesEffectState,
                                                         "CParticleEffectEntity", "en_pesNetEffectState");
  if (en_pesNetEffectState != en_pesEffectState) SetEffectState(en_pesNetEffectState);
  // Emitting follows without the script check: the server already made it.
  const BOOL bNetEmitting = en_bNetEmitting != 0;
  if (bNetEmitting != (en_bEmitting != 0)) {
    en_bEmitting = bNetEmitting;
    if (bNetEmitting) {
      CBaseEntity::RestartParticleEmission(en_pre, en_bAutoStart);
      PlaySound();
    } else {
      if (en_pre != nullptr) en_pre->DisableEmitting();
      StopSound();
    }
  }
}
