#pragma once
// Sound sources and their channels. A CSoundSource is the aspect through
// which an entity plays sounds at a place of the world; it owns exactly one
// CSoundChannel, the playing instance (which sound, flags, volume, pitch,
// range and placement). A channel plays on a voice of the sound system,
// which its scheduler gives a device voice while the sound is among the
// ones heard; over the silent operations a sound ends in the scheduler's
// next pass.
//
//   CSoundSource *pss = new (mdTypeOf<CSoundSource>()) CSoundSource;
//   CSoundSource::Setup(pss, pen, pasParent, qvOffset, 10.0f, 50.0f);
//   pss->Play(pbsSound, SCF_3D | SCF_LOOPING);
//   ... pss->ss_pscChannel->IsPlaying() ...
//   pss->ss_pscChannel->Stop();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/Sound/SoundFlags.h"

class CBaseSound;
class CEntity;

class CSoundChannel : public CObject {
public:
  ULONG sc_ulFlags = 0;                  // SndFlags of the sound now playing
  Ptr<CBaseSound> sc_pbsPlaying;         // the sound now playing (or last played)
  FLOAT sc_fVolume = 1.0f;
  FLOAT sc_fPitch = 1.0f;
  FLOAT sc_fHotSpot = 0.0f;              // full volume up to here
  FLOAT sc_fFallOff = 0.0f;              // silent from here on
  FLOAT sc_fConeVolume = 1.0f;           // volume outside the outer cone
  SLONG sc_slInnerConeAngle = 360;       // degrees
  SLONG sc_slOuterConeAngle = 360;
  QuatVect sc_qvPlacement = QuatVect(Quaternion{0, 0, 0, 0}, Vector3f(0, 0, 0));
  Vector3f sc_vVelocity = Vector3f(0, 0, 0);
  CEntity *sc_penOwner = nullptr;        // the entity that owns the sound; not owned
  INDEX sc_iVoice = -1;                  // the sound system's voice; -1 for none

  CSoundChannel() = default;
  CSoundChannel(const CSoundChannel &) = delete;
  CSoundChannel &operator=(const CSoundChannel &) = delete;
  // Stops, resets and releases the sound.
  ~CSoundChannel() override;
  CDataType *mdGetDataType(void) const override;

  // Binds the sound with the flags and starts it on a voice of the sound
  // system (the channel's old voice when it had one), at the channel's
  // volume and pitch. Null stops.
  void Play(CBaseSound *pbs, ULONG ulFlags);
  // Frees the voice, releases the sound and zeroes the velocity.
  void Stop(void);
  // TRUE while a sound is bound to a voice that the sound system reports
  // playing: a looping sound until stopped, a one-shot until the scheduler
  // finds it over (at its duration on a device, at once without one).
  BOOL IsPlaying(void) const;
  // Stores the volume as given.
  void SetVolume(FLOAT fVolume) { sc_fVolume = fVolume; }
  // Pitch times a random factor of the variation when that is above 0.
  void SetPitch(FLOAT fPitch, FLOAT fVariation);
  // The range: hot spot at least 0, fall-off at least the hot spot + 0.01,
  // inner angle within 0..360, outer between the inner angle and 360, cone
  // volume within 0..1.
  void SetFalloff(FLOAT fHotSpot, FLOAT fFallOff, FLOAT fConeVolume, SLONG slInnerAngle, SLONG slOuterAngle);
  // Seconds the bound sound lasts at the channel's pitch; 0 without one.
  FLOAT GetDuration(void) const;
  // Back to the state of a new channel (the sound released, no voice).
  void Reset(void);
};

class CSoundSource : public CAspect {
public:
  CSoundChannel *ss_pscChannel = nullptr;  // owned, never null while the source lives

  CSoundSource();
  // Stops and deletes the channel.
  ~CSoundSource() override;
  CDataType *mdGetDataType(void) const override;

  // Sets the source up and starts it: volume 1, the range (no cone), the
  // owner, the parent aspect (none: a root), the placement relative to it,
  // then Activate.
  static void Setup(CSoundSource *pss, CEntity *penOwner, CAspect *pasParent, const QuatVect &qvRelative,
                    FLOAT fHotSpot, FLOAT fFallOff);
  // Plays at the aspect's place; a null sound trips the code guard once.
  void Play(CBaseSound *pbs, ULONG ulFlags);
  // Volume clamped to 0..1.
  void SetVolume(FLOAT fVolume);
  void SetPitch(FLOAT fPitch, FLOAT fVariation);
  // The channel takes the owner and the placement and velocity.
  void Activate(void) override;
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
};
