#pragma once
// Sound sources and their channels. A CSoundSource is the aspect through
// which an entity plays sounds at a place of the world; it owns exactly one
// CSoundChannel, the playing instance (which sound, flags, volume, pitch,
// range and placement). A channel belongs to a sound sync list, which
// updates it every frame: it feeds the channel's voice through the sound's
// feeder and turns distance, cone and listeners into the voice's volume and
// placement. A channel can be used without a source; its owner then binds
// it to a list and places it.
//
//   CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
//   CSoundSource::Setup(pss, pen, pasParent, qvOffset, 10.0f, 50.0f);
//   pss->Play(pbsSound, SCF_3D | SCF_LOOPING);
//   ... pss->ss_pscChannel->IsPlaying() ...
//   pss->ss_pscChannel->Stop();
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/System/SoundTypes.h"

class CBaseSound;
class CEntity;
class CSoundFeeder;
class CSoundSyncList;

class CSoundChannel : public CObject {
public:
  ULONG sc_ulFlags = 0;                  // SndFlags of the sound now playing
  Ptr<CBaseSound> sc_pbsPlaying;         // the sound now playing (or last played)
  CSoundFeeder *sc_psfFeeder = nullptr;  // owned; drives the voice
  Handle<CSoundSyncList> sc_hsslList;    // the list that updates the channel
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
  SFXHANDLE sc_iVoice = -1;              // the sound system's voice; -1 for none
  // Where the channel was last seen in a list's channels: a hint the list
  // checks before it trusts it, so that asking whether a channel is in a
  // list of thousands is no walk. Not stored.
  mutable INDEX sc_iListSlot = -1;

  CSoundChannel() = default;
  CSoundChannel(const CSoundChannel &) = delete;
  CSoundChannel &operator=(const CSoundChannel &) = delete;
  // Stops, resets and releases the sound.
  ~CSoundChannel() override;
  CDataType *mdGetDataType(void) const override;

  // Joins the channel's list (which must be live) and starts the sound
  // through a new feeder, on the voice of the feeder it replaces when it had
  // one. A null sound stops.
  void Play(CBaseSound *pbs, ULONG ulFlags);
  // Frees the voice, deletes the feeder, releases the sound, zeroes the
  // velocity and leaves the list.
  void Stop(void);
  // TRUE while a feeder drives a voice of a sound that the sound system
  // reports playing (or paused).
  BOOL IsPlaying(void) const;
  BOOL IsPaused(void) const;
  void Pause(void);
  void Resume(void);
  // Clears the looping flag; the current pass of the loop finishes.
  void StopLooping(void);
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
  // Back to the state of a new channel (voice and feeder let go, no list).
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
  // Plays at the aspect's place and counts the play; a null sound trips
  // the code guard once.
  void Play(CBaseSound *pbs, ULONG ulFlags);
  // Volume clamped to 0..1.
  void SetVolume(FLOAT fVolume);
  void SetPitch(FLOAT fPitch, FLOAT fVariation);
  // Binds the channel to the current world's list with the owner, placement
  // and velocity; a looping channel that still holds a sound joins the list.
  void Activate(void) override;
  void OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) override;
};

// The data type sound sources are made and counted under.
CDataType *sndGetSoundSourceDataType(void);
