// The puppet's voice: which source a one-shot sound takes, sounds of
// animation events, the moving and not-moving sounds, the ranges and the
// idle-sound timer, and silencing everything at once.

#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Schemes/SchemeSounds.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

namespace {

CModelInstance *PuppetModelInstance(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelInstance() : nullptr;
}

CModelConfiguration *PuppetModelConfiguration(CPuppetEntity *pen) {
  CModelRenderable *pmr = pen->GetModelRenderable();
  return pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
}

// The moving source's channel volume after a start, 1 when nothing played.
FLOAT PlayedVolume(CSoundSource *pss, BOOL bPlayed) {
  // The volume is that of the sound just started, since the caller's Play has already run when
  // this body reads the channel.
  return bPlayed && pss != nullptr ? pss->ss_pscChannel->sc_fVolume : 1.0f;
}

}  // namespace

// Hands out the four pooled sources in turn, so a source comes round again after four calls and a
// sound still playing there may be cut off.
CSoundSource *CPuppetEntity::GetNextSoundSource(void) {
  const INDEX a = en_iLastSoundSrc;
  // The stored position is that of the last source used: 0 gives en_pss1, while 3 gives en_pss0
  // and stores 0. A position outside 0 to 3 also gives en_pss0, and the unsigned 64-bit sum cannot
  // overflow for any stored value.
  CSoundSource *pss = a == 0 ? en_pss1.Get() : a == 1 ? en_pss2.Get() : a == 2 ? en_pss3.Get() : en_pss0.Get();
  // Any stored position wraps into the four sources.
  en_iLastSoundSrc = (INDEX)(((UQUAD)(ULONG)a + 1) % 4);
  return pss;
}

CWeightedSound *CPuppetEntity::PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae) {
  CModelInstance *pmi = PuppetModelInstance(this);
  if (pmi == nullptr || pss == nullptr) return nullptr;
  return sndPlayModelEventSound(pss, pmi, pjsae);
}

// Picks a source for the event and plays its sound there. TRUE means that a looping sound was
// started and noted under the key, to be ended later by TerminateSoundAnimEvent; a sound that ends
// by itself, or one that failed to start, gives FALSE.
BOOL CPuppetEntity::OnSoundAnimEvent(CJorrSoundAnimEvent *pjsae, ULONG ulKey) {
  if (pjsae == nullptr) return FALSE;
  // Events that are not of the puppet's own type carry no source choice and take the next pooled
  // source.
  INDEX iSelector = PSST_AVAILABLE;
  if (mdIsDerivedFrom(pjsae->mdGetDataType(), mdTypeOf<CPuppetSoundAnimEvent>())) {
    iSelector = static_cast<CPuppetSoundAnimEvent *>(pjsae)->psae_psstSoundSourceType;
  }
  CSoundSource *pss = nullptr;
  // A missing mouth source is not replaced, so the event stays silent, while a missing moving
  // source falls back to the pool.
  if (iSelector == PSST_MOUTH) {
    pss = en_pssMouth.Get();
  } else if (iSelector == PSST_MOVE && en_pssMoving.Get() != nullptr) {
    pss = en_pssMoving.Get();
  } else {
    pss = GetNextSoundSource();
  }
  if (pss != nullptr) pss->as_penOwner = this;
  CWeightedSound *pws = PlayEventSound(pss, pjsae);
  if (pws == nullptr || pss == nullptr) return FALSE;
  if (!sndIsLoopingEventSound(pws)) return FALSE;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(pss), en_csoSoundAnimEventsToTerminate, ulKey);
  return TRUE;
}

void CPuppetEntity::TerminateSoundAnimEvent(ULONG ulKey) {
  // The key has to be the one given to OnSoundAnimEvent, since the list is searched by it.
  sndTerminateAnimEventSound(en_csoSoundAnimEventsToTerminate, ulKey);
}

FLOAT CPuppetEntity::GetDesiredSpeed(void) {
  // While driving, only the tempo along z counts, and its sign is dropped so that reversing has a
  // speed too: a top speed of 10 with a tempo of -0.5 gives 5.
  if (en_mtMoveType == MT_DRIVE_STEER_LOOK) return std::fabs(GetMaxSpeed() * en_vDesiredTempoAbs.z);
  Vector3f vTempo = en_vDesiredTempoAbs;
  // A puppet bound to the ground gains no speed from a vertical wish.
  if (!MovesIn3D()) vTempo.y = 0.0f;
  return std::sqrt(vTempo.x * vTempo.x + vTempo.y * vTempo.y + vTempo.z * vTempo.z) * GetMaxSpeed();
}

// Gives the wanted speed as a share of the top speed, from 0 to 1. A tempo of (0.3, 0, 0.4) has
// length 0.5, so at a top speed of 6 the speed is 3 and the ratio 0.5.
FLOAT CPuppetEntity::GetDesiredSpeedRatio(void) {
  const FLOAT fMax = GetMaxSpeed();
  // A puppet that cannot move has no ratio; never n / 0.
  if (!(fMax > 0.0f)) return 0.0f;
  const FLOAT fRatio = GetDesiredSpeed() / fMax;
  // The negated test also turns NaN into 0, which std::min alone would not do reliably.
  if (!(fRatio > 0.0f)) return 0.0f;
  return std::min(fRatio, 1.0f);
}

void CPuppetEntity::StartMovingSound(void) {
  // The old sound is stopped before the lookup, so it ends even when the scheme has no moving
  // sound to follow it.
  pupStopSoundSource(en_pssMoving);
  CModelConfiguration *pmc = PuppetModelConfiguration(this);
  CWeightedSound *pws = nullptr;
  // A scheme without a sound of its own for a puppet with a foe falls back to the common one
  // below.
  if (en_pnfNetFlags & PNF_HAS_FOE) pws = sndGetSchemeSound(pmc, IDENT("MovingHasFoe"));
  if (pws == nullptr) pws = sndGetSchemeSound(pmc, IDENT("Moving"));
  if (pws == nullptr) {
    en_fMovingSoundVolume = 1.0f;
    return;
  }
  CSoundSource *pss = en_pssMoving.Get();
  // The start volume is kept as the sound's own level; when nothing plays it is 1.
  en_fMovingSoundVolume = PlayedVolume(pss, pws->Play(pss));
}

// Uses the same source as StartMovingSound, so the two sounds replace each other and never
// overlap.
void CPuppetEntity::StartNotMovingSound(void) {
  pupStopSoundSource(en_pssMoving);
  CSoundSource *pss = en_pssMoving.Get();
  const BOOL bPlayed = pss != nullptr && sndPlaySchemeSound(PuppetModelConfiguration(this), IDENT("NotMoving"), pss);
  en_fMovingSoundVolume = PlayedVolume(pss, bPlayed);
}

void CPuppetEntity::StopAllSounds(void) {
  if (CEffectRenderable *per = en_hfxAlive) per->StopEffect();
  // The mouth source stands for the whole group here; the moving source is stopped outside this
  // test.
  if (en_pssMouth.Get() != nullptr) {
    pupStopSoundSource(en_pssMouth);
    pupStopSoundSource(en_pssAlive);
    pupStopSoundSource(en_pss0);
    pupStopSoundSource(en_pss1);
    pupStopSoundSource(en_pss2);
    pupStopSoundSource(en_pss3);
  }
  pupStopSoundSource(en_pssMoving);
}

// Fills the ranges in layers: the defaults of CPuppetSoundRanges, then the game's values for the
// puppet's side, then the puppet's own values.
void CPuppetEntity::GetSoundRanges(FLOAT &fHotSpot, FLOAT &fFallOff) const {
  CPuppetSoundRanges psr;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    psr = en_baAlignment == BA_EVIL ? pggp->gpp_psrEvil : pggp->gpp_psrOther;
  }
  fHotSpot = psr.psr_fPuppetSoundsHotSpot;
  fFallOff = psr.psr_fPuppetSoundsFallOff;
  // -1 in the puppet's parameters keeps the game's range for its side.
  if (const CPuppetParams *ppp = en_pppPuppetParams.Get()) {
    const CPuppetEffectParams &pfx = ppp->pp_pfxEffectParams;
    // Each range is replaced separately: with an own hot spot of 5 and a fall-off of -1, the hot
    // spot is 5 and the fall-off remains the game's.
    if (pfx.pfx_fPuppetSoundsHotSpot != -1.0f) fHotSpot = pfx.pfx_fPuppetSoundsHotSpot;
    if (pfx.pfx_fPuppetSoundsFallOff != -1.0f) fFallOff = pfx.pfx_fPuppetSoundsFallOff;
  }
}

void CPuppetEntity::ScheduleNextIdleSound(void) {
  FLOAT fMin = 5.0f;
  FLOAT fMax = 20.0f;
  if (const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams()) {
    fMin = pggp->ggp_fMinIdlePeriod;
    fMax = pggp->ggp_fMaxIdlePeriod;
  }
  // With the built-in limits of 5 and 20 seconds, a random factor of 0.4 gives 5 + 0.4 * 15 = 11
  // seconds.
  const FLOAT fSeconds = fMin + mthRndF() * (fMax - fMin);
  // Periods from content that are not finite leave the timer unset for a
  // long while rather than overflowing the time.
  const DOUBLE dTicks = std::isfinite(fSeconds) ? std::round((DOUBLE)fSeconds * (DOUBLE)TIM_ONESECOND) : 0.0;
  // A finite but huge period is held to a million seconds either way, because converting a double
  // beyond the range of the integer type is undefined.
  const DOUBLE dLimit = 1e6 * (DOUBLE)TIM_ONESECOND;
  en_tmNextIdleSound = prjGetCurrentTime() + Time{(SQUAD)std::clamp(dTicks, -dLimit, dLimit)};
}

// Speaks through the mouth source, so a new sound takes the place of one the puppet is still
// uttering there.
void CPuppetEntity::PlaySound(const Ptr<CBaseSound> &pbsSound, FLOAT fVolume, FLOAT fPitch, FLOAT fPitchRandom) {
  CSoundSource *pss = en_pssMouth.Get();
  if (pss == nullptr) return;
  // NaN is tested for separately because std::clamp would let it through to the source.
  pss->SetVolume(std::isnan(fVolume) ? 0.0f : std::clamp(fVolume, 0.0f, 1.0f));
  pss->SetPitch(fPitch, fPitchRandom);
  pss->Play(pbsSound.Get(), 2);
}

BOOL CPuppetEntity::PlaySchemeSound(const IDENT &idName) {
  CModelConfiguration *pmc = PuppetModelConfiguration(this);
  // FALSE tells the caller that nothing was played because the puppet has no model configuration
  // to look the name up in.
  if (pmc == nullptr) return FALSE;
  return sndPlaySchemeSound(pmc, idName, en_pssMouth.Get());
}
