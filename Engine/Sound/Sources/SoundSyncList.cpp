/*
 * Turns a list's channels and this frame's listeners into voice pitch, volume and placement.
 * Update restarts what mdPostRead or mdPostCopy flagged, settles the voice-over ducking factor,
 * passes the channels to UpdateChannel, picks a reverb environment, updates the voices and empties
 * the listeners. Listeners therefore have to be added again before the next Update, or its 3D
 * channels go silent. Update and Stop select the list with sfxSetCurrentList first, because the
 * sound system calls that follow take no list argument.
 */
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/Feeders/SoundFeeder.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sort/VolumeOrder.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

namespace {

#define SSL_DEGREES 0.017453292f

// A container's entries once each, nulls dropped, in their order.
template<class T> void SslDropNullsAndRepeats(CDynamicContainer<T> &c) {
  // Walks backwards so that a removal shifts only entries already visited. IndexOf finds the first
  // occurrence, so a later repeat goes and the first stays: A, null, B, A becomes A, B.
  for (INDEX i = c.Count() - 1; i >= 0; i--) {
    T *p = c[i];
    if (p == nullptr || c.IndexOf(p) < i) c.RemoveAtKeepOrder(i);
  }
}

// What one channel hears from one listener, summed over the listeners.
struct SSslHeard {
  Vector3f sh_vPosition = Vector3f(0, 0, 0);
  Vector3f sh_vVelocity = Vector3f(0, 0, 0);
  FLOAT sh_fVolume = 0.0f;
  FLOAT sh_fWeight = 0.0f;
};

}  // namespace

CDataType *CSoundSyncList::mdGetDataType(void) const { return mdTypeOf<CSoundSyncList>(); }

CSoundSyncList::CSoundSyncList() {
  ssl_cscChannels.SetAllocationStep(16);
  ssl_aslListeners.SetAllocationStep(16);
  ssl_aseEnvironments.SetAllocationStep(16);
}

CSoundSyncList::~CSoundSyncList() { sfxForgetList(this); }

void CSoundSyncList::mdPostRead(void) {
  // Nulls have to go before the next Update, which dereferences channel entries without a test.
  SslDropNullsAndRepeats(ssl_cscChannels);
  SslDropNullsAndRepeats(ssl_aseEnvironments);
  ssl_bMustInitialize = TRUE;
}

void CSoundSyncList::mdPostCopy(void) {
  ssl_tmListTime = Time{0};
  // Counting as suspended, the copy ignores Stop until its first Update.
  ssl_bSuspended = TRUE;
  ssl_bMustInitialize = TRUE;
}

void CSoundSyncList::AddChannel(CSoundChannel *psc) {
  ssl_cscChannels.Add(psc);
  // The slot is only a hint: removing an earlier channel shifts this one down without touching it.
  if (psc != nullptr) psc->sc_iListSlot = ssl_cscChannels.Count() - 1;
}

INDEX CSoundSyncList::IndexOfChannel(const CSoundChannel *psc) const {
  if (psc != nullptr) {
    const INDEX iHint = psc->sc_iListSlot;
    // The hint counts only if the entry there is this channel. With A, B, C in slots 0 to 2 and A
    // removed, C still says 2, which is past the end; the search then finds 1 and stores it for
    // the next call.
    if (iHint >= 0 && iHint < ssl_cscChannels.Count() && ssl_cscChannels[iHint] == psc) return iHint;
  }
  const INDEX i = ssl_cscChannels.IndexOf(psc);
  if (i >= 0 && psc != nullptr) psc->sc_iListSlot = i;
  return i;
}

void CSoundSyncList::RemoveChannel(CSoundChannel *psc) {
  // The first entry goes, also where a list read back holds one twice.
  const INDEX i = ssl_cscChannels.IndexOf(psc);
  if (CODEGUARD_CHECK(i < 0)) return;
  ssl_cscChannels.RemoveAtKeepOrder(i);
}

void CSoundSyncList::AddListener(CEntity *pen, FLOAT fFactor1, FLOAT fFactor2, const QuatVect &qvPlacement,
                                 const Vector3f &vVelocity) {
  ssl_aslListeners.Push(SoundListener{fFactor1, fFactor2, qvPlacement, vVelocity, pen});
}

void CSoundSyncList::Stop(void) {
  // A second Stop before the next Update does nothing, so the voices are suspended once.
  if (ssl_bSuspended) return;
  sfxSetCurrentList(this);
  sfxAddEnvironment(SFX_ENV_PADDEDCELL, 1.0f);
  sfxSuspendListVoices();
  ssl_bSuspended = TRUE;
}

void CSoundSyncList::Update(const Time &tmNow) {
  CProfileScope psSounds, psUpdate;
  if (prfIsProfilingActive()) {
    static const IDENT idSounds("Sounds");
    static const IDENT idUpdate("Update sounds");
    psSounds.Begin(idSounds);
    psUpdate.Begin(idUpdate);
  }
  sfxSetCurrentList(this);
  // Streams that stopped feeding while music was silent start cleanly.
  const BOOL bMusicSilent = !(snd_fMusicVolume > 0.0f) || !(sfx_fMasterVolume > 0.0f);
  // Acts only on the step from silent to audible. Silent means that the music or the master volume
  // is not above 0.
  if (ssl_bMusicWasSilent && !bMusicSilent) sfxSuspendListVoices();
  ssl_bMusicWasSilent = bMusicSilent;

  if (ssl_bMustInitialize) {
    INDEX ctHandled = 0;
    for (INDEX i = 0; i < ssl_cscChannels.Count(); i++) {
      CSoundChannel &sc = *ssl_cscChannels[i];
      // Channels that still play are left alone. The others are cleared and counted, but only
      // looping ones with a sound start again: of one playing, one finished and one looping
      // channel, two are counted and one restarts.
      if (sc.IsPlaying()) continue;
      ctHandled++;
      // Sound and flags are kept in locals because the channel's own fields are cleared before
      // Play receives them.
      Ptr<CBaseSound> pbs = sc.sc_pbsPlaying;
      const ULONG ulFlags = sc.sc_ulFlags;
      sc.sc_pbsPlaying = nullptr;
      sc.sc_ulFlags = 0;
      if ((ulFlags & SCF_LOOPING) && pbs.Get() != nullptr) sc.Play(pbs.Get(), ulFlags);
    }
    if (ctHandled > 0) conTrace("%1 sound channels reinitialized.\n", ctHandled);
    ssl_bMustInitialize = FALSE;
  }
  // From here on Stop has voices to suspend again.
  ssl_bSuspended = FALSE;

  FLOAT fDucking = 1.0f;
  for (INDEX i = 0; i < ssl_cscChannels.Count(); i++) {
    const CSoundChannel &sc = *ssl_cscChannels[i];
    // One playing voice-over louder than 0.1 is enough to duck the list, so the search ends there.
    // The setting is clamped to 0.1 to 1 and stored back, so ducking never mutes the other
    // channels completely.
    if ((sc.sc_ulFlags & SCF_VOICEOVER) && sc.sc_fVolume > 0.1f && sc.IsPlaying()) {
      sfx_fAttenuationByVoiceOver = sfxClampSetting(sfx_fAttenuationByVoiceOver, 0.1f, 1.0f);
      fDucking = sfx_fAttenuationByVoiceOver;
      break;
    }
  }
  // From the last: a channel that stops leaves the set behind the walk.
  for (INDEX i = ssl_cscChannels.Count() - 1; i >= 0; i--) {
    // The test covers a call that removes several channels, after which the index can lie past the
    // end.
    if (i < ssl_cscChannels.Count()) UpdateChannel(*ssl_cscChannels[i], fDucking);
  }
  if (ssl_bSetEFX) sfxAddEnvironment(ChooseEnvironment(), 1.0f);
  sfxUpdateVoices();
  // Emptied only after UpdateChannel and ChooseEnvironment have read the listeners.
  ssl_aslListeners.PopAll();
  // Set last, so code running earlier in this pass still reads the previous update's time.
  ssl_tmListTime = tmNow;
}

INDEX CSoundSyncList::ChooseEnvironment(void) {
  if (ssl_aslListeners.Count() != 1) return SFX_ENV_PADDEDCELL;
  CDynamicContainer<CSoundEnvironment> &c = ssl_aseEnvironments;
  if (c.Count() == 0) return SFX_ENV_PADDEDCELL;
  // Sorts the list's own container, so its order changes for good. With the smallest box first,
  // the first hit is the innermost one: a listener inside boxes of volume 50 and 1000 gets the
  // type of the 50 one. Taking the address of entry 0 needs the test for an empty container above.
  std::sort(&c[0], &c[0] + c.Count(), [](CSoundEnvironment *pse1, CSoundEnvironment *pse2) {
    return mthCompareBoxVolumes(pse1->se_boxInfluence, pse2->se_boxInfluence) < 0;
  });
  const Vector3f &vListener = ssl_aslListeners[0].sl_qvPlacement.v;
  for (INDEX i = 0; i < c.Count(); i++) {
    if (c[i]->Contains(vListener)) return c[i]->se_iEnvironment;
  }
  return SFX_ENV_PADDEDCELL;
}

void CSoundSyncList::UpdateChannel(CSoundChannel &sc, FLOAT fDucking) {
  if (sc.sc_psfFeeder == nullptr || sc.sc_pbsPlaying.Get() == nullptr || sc.sc_iVoice < 0 ||
      !sfxIsVoicePlaying(sc.sc_iVoice)) {
    return;
  }
  const BOOL bProfiling = prfIsProfilingActive();
  static const IDENT idActive("active sound sources");
  static const IDENT idActive3D("Active 3D sounds");
  if (bProfiling) prfAddToScope(idActive, 1.0f);
  const ULONG ulFlags = sc.sc_ulFlags;
  // Feeding comes before the volume work, so a channel that nobody hears still advances. FALSE
  // from Feed ends the channel.
  if (!sc.sc_psfFeeder->Feed((ulFlags & SCF_MUSIC) != 0)) {
    sc.Stop();
    return;
  }
  // A voice-over is not ducked by itself or by another voice-over.
  if (ulFlags & SCF_VOICEOVER) fDucking = 1.0f;
  snd_fEffectsVolume = sfxClampSetting(snd_fEffectsVolume, 0.0f, 1.0f);
  snd_fMusicVolume = sfxClampSetting(snd_fMusicVolume, 0.0f, 1.0f);
  snd_fMovieVolume = sfxClampSetting(snd_fMovieVolume, 0.0f, 1.0f);
  snd_fVoiceCommVolume = sfxClampSetting(snd_fVoiceCommVolume, 0.0f, 1.0f);
  const SFXHANDLE iVoice = sc.sc_iVoice;
  sfxSetVoicePitch(iVoice, sc.sc_fPitch);
  // The first matching flag wins: a channel marked both movie and music follows the movie volume.
  const FLOAT fClass = (ulFlags & SCF_MOVIE)       ? snd_fMovieVolume
                       : (ulFlags & SCF_MUSIC)     ? snd_fMusicVolume
                       : (ulFlags & SCF_VOICECOMM) ? snd_fVoiceCommVolume
                                                   : snd_fEffectsVolume;
  // Channels without SCF_3D ignore listeners. Class 0.8, channel 0.5 and ducking 0.5 give 0.2.
  if (!(ulFlags & SCF_3D)) {
    sfxSetVoiceVolume(iVoice, fClass * sc.sc_fVolume * fDucking, FALSE);
    return;
  }
  if (bProfiling) prfAddToScope(idActive3D, 1.0f);
  // Distance and cone are the channel's to apply.
  sfxSetVoiceRange(iVoice, sc.sc_fHotSpot, sc.sc_fFallOff, 1.0f, 360.0f, 360.0f);
  if (ssl_aslListeners.Count() == 0) {
    sfxSetVoiceVolume(iVoice, 0.0f, FALSE);
    return;
  }
  const BOOL bCone = sc.sc_fConeVolume != sc.sc_fVolume && sc.sc_slInnerConeAngle < 360;
  // The angles are full cone widths, hence the halves. Cosines are compared instead of angles, and
  // a larger cosine means closer to the axis: an inner cone of 90 degrees gives about 0.707, an
  // outer one of 180 gives 0.
  const FLOAT fCi = cosf((FLOAT)sc.sc_slInnerConeAngle * 0.5f * SSL_DEGREES);
  const FLOAT fCo = cosf((FLOAT)sc.sc_slOuterConeAngle * 0.5f * SSL_DEGREES);
  const FLOAT fH = sc.sc_fHotSpot, fF = sc.sc_fFallOff;
  const Vector3f vFacing = sc.sc_qvPlacement.q.Rotate(Vector3f(0, 0, -1));
  SSslHeard sh;
  for (INDEX i = 0; i < ssl_aslListeners.Count(); i++) {
    const SoundListener &sl = ssl_aslListeners[i];
    // A local channel is heard only by its owner's listener. Without an owner nobody hears it, not
    // even a listener whose own entity is null.
    if ((ulFlags & SCF_LOCAL) && (sc.sc_penOwner == nullptr || sl.sl_penListener != sc.sc_penOwner)) continue;
    const Vector3f vD = sc.sc_qvPlacement.v - sl.sl_qvPlacement.v;
    const FLOAT fD = Length(vD);
    if (!(fD <= fF)) continue;
    // The weight is 1 up to the hot spot and drops linearly to 0 at the fall-off. With 10 and 30,
    // a distance of 20 gives 0.5. If both radii are equal, a distance that passed the test above
    // is within the hot spot, so the division by zero is never reached.
    const FLOAT fW = fD <= fH ? 1.0f : (fF - fD) / (fF - fH);
    // Spread factor for volumetric channels: 0 in the hot spot, 1 after a third of the way to the
    // fall-off. With 10 and 40, a distance of 15 gives 0.5.
    const FLOAT fS = fD <= fH ? 0.0f : 3.0f * (fD - fH) / (fF - fH);
    FLOAT fG = 1.0f;
    if (bCone) {
      // At distance 0 there is no direction to the listener, so it counts as on the axis.
      const FLOAT fC = fD > 0.0f ? Dot(vFacing, vD * (-1.0f / fD)) : 1.0f;
      if (fC >= fCi) {
        fG = 1.0f;
      } else if (fC <= fCo) {
        fG = sc.sc_fConeVolume;
      } else {
        // Blends from the cone volume at the outer edge to 1 at the inner edge. With cosines 0.707
        // and 0, a cone volume of 0.2 and fC at 0.354, the gain is about 0.6.
        fG = sc.sc_fConeVolume + (1.0f - sc.sc_fConeVolume) * (fCo - fC) / (fCo - fCi);
      }
    }
    // For a unit quaternion the conjugate is the inverse, so offset and velocity turn into the
    // listener's own axes, where -z is ahead.
    const Quaternion qInverse = sl.sl_qvPlacement.q.Conjugate();
    Vector3f vP = qInverse.Rotate(vD);
    Vector3f vU = qInverse.Rotate(sc.sc_vVelocity - sl.sl_vVelocity);
    if ((ulFlags & SCF_VOLUMETRIC) && fS < 1.0f) {
      // Within the hot spot a volumetric sound has no direction: it sits straight ahead at full
      // cone gain and without relative velocity.
      if (fS == 0.0f) {
        vP = Vector3f(0, 0, -1);
        fG = 1.0f;
        vU = Vector3f(0, 0, 0);
      } else {
        const Vector3f vN = vP * (1.0f / Length(vP));
        const FLOAT fA = acosf(std::clamp(-vN.z, -1.0f, 1.0f));
        // A source directly behind has no sideways part to swing along, so the path is bent over
        // the top. For a direction of (0, 0, 1) this gives fQx 0 and fQy 1, and half spread places
        // the sound directly above.
        const FLOAT fBehind = std::max(0.0f, vN.z);
        const FLOAT fQx = vN.x * (1.0f - fBehind);
        const FLOAT fQy = vN.y + fBehind * (1.0f - vN.y);
        // Swings the direction from straight ahead towards the true one by the share fS of the
        // angle. A source 90 degrees to the right with fS 0.5 lands at about (0.707, 0, -0.707).
        vP = Vector3f(fQx * sinf(fS * fA), fQy * sinf(fS * fA), -cosf(fS * fA));
        fG = (fG - 1.0f) * fS + 1.0f;
        vU = vU * fS;
      }
    }
    sh.sh_vPosition = sh.sh_vPosition + vP * fW;
    sh.sh_vVelocity = sh.sh_vVelocity + vU * fW;
    // The weight enters twice, once as distance attenuation and once for the average, which is
    // divided by the weight sum below. Two listeners of weights 1 and 0.5, with the other factors
    // at 1, give 1.25 / 1.5, about 0.83.
    sh.sh_fVolume += fW * (fG * fW * sc.sc_fVolume * sl.sl_fFactor1);
    sh.sh_fWeight += fW;
  }
  Vector3f vPosition(0, 0, 10000);
  Vector3f vVelocity(0, 0, 0);
  FLOAT fVolume = 0.0f;
  // With next to no weight the division is skipped, and the voice stays far away at volume 0.
  if (sh.sh_fWeight > 0.001f) {
    vPosition = sh.sh_vPosition * (1.0f / sh.sh_fWeight);
    vVelocity = sh.sh_vVelocity * (1.0f / sh.sh_fWeight);
    fVolume = std::min(1.0f, sh.sh_fVolume / sh.sh_fWeight) * fClass * fDucking;
  }
  // The placement is already relative to the listener, hence the identity rotation.
  sfxSetVoicePlacement(iVoice, QuatVect(Quaternion::Identity(), vPosition), vVelocity);
  sfxSetVoiceVolume(iVoice, fVolume, FALSE);
}

namespace {
constexpr SDeclMember _admSoundListener[] = {
  MD_MEMBER(SoundListener, sl_fFactor1, "FLOAT"),
  MD_MEMBER(SoundListener, sl_fFactor2, "FLOAT"),
  MD_MEMBER(SoundListener, sl_qvPlacement, "QuatVect"),
  MD_MEMBER(SoundListener, sl_vVelocity, "Vector3f"),
  MD_MEMBER(SoundListener, sl_penListener, mdByIndex(3)),
};
// ssl_bMusicWasSilent and ssl_fAppliedMasterVolume are not declared here.
constexpr SDeclMember _admSoundSyncList[] = {
  MD_MEMBER(CSoundSyncList, ssl_bSetEFX, "BOOL").Alias("9"),
  MD_MEMBER(CSoundSyncList, ssl_tmListTime, "Time").Alias("5"),
  MD_MEMBER(CSoundSyncList, ssl_bSuspended, "BOOL").Alias("6"),
  MD_MEMBER(CSoundSyncList, ssl_bMustInitialize, "BOOL").Alias("8"),
  MD_MEMBER(CSoundSyncList, ssl_cscChannels, mdByIndex(0)).Alias("3"),
  MD_MEMBER(CSoundSyncList, ssl_aslListeners, mdByIndex(1)).Alias("4"),
  MD_MEMBER(CSoundSyncList, ssl_aseEnvironments, mdByIndex(2)).Alias("7"),
};
// The numbers 0 to 3 are what mdByIndex names in the member tables above, so both sides have to
// change together.
constexpr SDeclRecord _adrSoundSyncList[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CSoundChannel>", "CSoundChannel"),
  mdStaticStackArrayType(1, "CStaticStackArray<SoundListener>", "SoundListener"),
  mdDynamicContainerType(2, "CDynamicContainer<CSoundEnvironment>", "CSoundEnvironment"),
  mdPointerType(3, "CEntity*", "CEntity"),
  mdStruct<SoundListener>("SoundListener").Members(_admSoundListener),
  mdStruct<CSoundSyncList>("CSoundSyncList").Base("CBaseSyncList").Members(_admSoundSyncList),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/SoundSyncList", _adrSoundSyncList);
