// The static sound's states: what each one plays or stops, the commands of
// scripts and macros that ask for them, and the fade of a play-once-wait.
// Timed ends run as the entity's one scheduled think.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The pass of a stopping loop ends this much before the loop would start
// again, so that the next pass is not heard.
constexpr FLOAT _fLoopEndMargin = 0.05f;

FLOAT SecondsSince(const Time &tm) { return (FLOAT)timToSeconds(tim_tmCurrentTime - tm); }

}  // namespace

// Guards the five commands: while en_bAutoPlay is set it returns TRUE, and the caller must then
// leave the sound as it is. The command is matched by its text against the table, so a new command
// needs a row of its own; one without a row is still refused, only without the warning.
BOOL CStaticSoundEntity::RefusedUnderAutoPlay(const char *strCommand) const {
  if (!en_bAutoPlay) return FALSE;
  static const char *const astrTemplates[][2] = {
    {"PlayOnce", "Can't execute macro command \"PlayOnce\" on static sound entity (ID %1) that has enabled AutoPlay "
                 "option.\n"},
    {"PlayOnceWait", "Can't execute macro command \"PlayOnceWait\" on static sound entity (ID %1) that has enabled "
                     "AutoPlay option.\n"},
    {"PlayLooping", "Can't execute macro command \"PlayLooping\" on static sound entity (ID %1) that has enabled "
                    "AutoPlay option.\n"},
    {"Stop", "Can't execute macro command \"Stop\" on static sound entity (ID %1) that has enabled AutoPlay option.\n"},
    {"StopLooping", "Can't execute macro command \"StopLooping\" on static sound entity (ID %1) that has enabled "
                    "AutoPlay option.\n"},
  };
  for (const auto &astr : astrTemplates) {
    if (std::strcmp(astr[0], strCommand) == 0) conWarning(astr[1], en_ulEntityID);
  }
  return TRUE;
}

void CStaticSoundEntity::SetUpChannel(CSoundSource *pss) {
  // Only the value handed to the source is clamped: an en_fVolume of 1.5 plays at 1.0 while the
  // field keeps 1.5.
  pss->SetVolume(std::clamp(en_fVolume, 0.0f, 1.0f));
  pss->SetPitch(en_fPitch, en_fPitchRnd);
}

void CStaticSoundEntity::Play(void) {
  CSoundSource *pss = en_hss.Get();
  if (pss == nullptr) return;
  SetUpChannel(pss);
  // The flags go through unchanged, so here en_ulSoundFlags alone decides about looping, unlike in
  // the states that clear or set SCF_LOOPING.
  pss->Play(en_pbs.Get(), en_ulSoundFlags);
}

void CStaticSoundEntity::ChangeState(StaticSoundState sss) {
  // After destruction only a stop still goes through; another request leaves the state as it was.
  if (en_bDestroyed && sss != SSS_STOP) return;
  en_sssState = sss;
  CSoundSource *pss = en_hss.Get();
  CBaseSound *pbs = en_pbs.Get();
  switch (sss) {
    case SSS_PLAY_ONCE:
      if (pbs == nullptr) {
        Stop();
        break;
      }
      if (pss == nullptr) break;
      SetUpChannel(pss);
      pss->Play(pbs, en_ulSoundFlags & ~(ULONG)SCF_LOOPING);
      // The sound's own length: the pitch does not shorten the wait.
      ScheduleThink(pbs->bs_fDuration > 0.0f ? pbs->bs_fDuration : 0.0f, &mdMethodThunk<&CStaticSoundEntity::Stop>);
      break;
    case SSS_PLAY_ONCE_WAIT: {
      // Stepping drives the fade in OnStep and goes on until OnPlayFadingSoundEnd stops it.
      StartStepping(0);
      en_tmStartTime = tim_tmCurrentTime;
      en_fSoundLength = 0.0f;
      if (pss != nullptr) {
        pss->SetVolume(0.0f);
        pss->SetPitch(en_fPitch, en_fPitchRnd);
        // Without a sound nothing plays and the wait ends at once.
        if (pbs != nullptr) pss->Play(pbs, en_ulSoundFlags & ~(ULONG)SCF_LOOPING);
        en_fSoundLength = pss->ss_pscChannel->GetDuration();
      }
      // Fades are cut to the length of the sound: a 5 s fade-in on a 2 s sound becomes 2 s, so its
      // ramp reaches 1 at the end instead of breaking off at 0.4.
      en_fFadeInLength = std::min(en_fFadeInLength, en_fSoundLength);
      en_fFadeOutLength = std::min(en_fFadeOutLength, en_fSoundLength);
      // Scheduled even without a source, then with a length of 0, so that a macro already armed is
      // still notified.
      ScheduleThink(en_fSoundLength, &mdMethodThunk<&CStaticSoundEntity::OnPlayFadingSoundEnd>);
      break;
    }
    case SSS_PLAY_LOOPING:
      if (pss == nullptr) break;
      SetUpChannel(pss);
      pss->Play(pbs, en_ulSoundFlags | SCF_LOOPING);
      // SSS_STOP_LOOPING counts the passes from this time.
      en_tmStartTime = tim_tmCurrentTime;
      break;
    case SSS_STOP:
      if (pss != nullptr) pss->ss_pscChannel->Stop();
      break;
    case SSS_STOP_LOOPING: {
      if (pss == nullptr) break;
      const FLOAT fPass = pss->ss_pscChannel->GetDuration();
      // The negated test turns away a NaN length along with 0 and less, before the division below.
      if (!(fPass > 0.0f)) break;
      const FLOAT tPlayed = SecondsSince(en_tmStartTime);
      // Whole passes already played. With a pass of 2 s and 5 s played this is 2, so the third
      // pass ends at 6 s and the stop comes in 6 - 5 - 0.05 = 0.95 s. Within the last 0.05 s of a
      // pass the result would be negative, and the max makes it 0.
      const FLOAT fPasses = std::floor(tPlayed / fPass);
      ScheduleThink(std::max(0.0f, (fPasses + 1.0f) * fPass - tPlayed - _fLoopEndMargin),
                    &mdMethodThunk<&CStaticSoundEntity::Stop>);
      break;
    }
    case SSS_PLAY:
      if (pbs == nullptr) {
        Stop();
        break;
      }
      Play();
      break;
    default: break;
  }
}

// Ends the wait that SSS_PLAY_ONCE_WAIT scheduled. On a destroyed entity ChangeState refuses
// SSS_NONE, but the macro has been notified by then.
void CStaticSoundEntity::OnPlayFadingSoundEnd(void) {
  StopStepping();
  en_mlidMacroLatentID.Notify();
  ChangeState(SSS_NONE);
}

void CStaticSoundEntity::OnStep(void) {
  SBaseEntity::OnStep();
  if (en_sssState != SSS_PLAY_ONCE_WAIT) return;
  CSoundSource *pss = en_hss.Get();
  if (pss == nullptr) return;
  const FLOAT tPlayed = SecondsSince(en_tmStartTime);
  // The ramp divides only while the fade is longer than the time played, so a fade of 0 gives 1
  // and is never a divisor. For a 10 s sound with a 2 s fade-in and a 4 s fade-out, the lesser
  // ramp is 0.5 at 1 s, 1 at 5 s and 0.5 again at 8 s.
  const FLOAT fFadeIn = en_fFadeInLength > tPlayed ? tPlayed / en_fFadeInLength : 1.0f;
  // Held at 0 so that a step after the end of the sound gives no negative volume.
  const FLOAT fLeft = std::max(0.0f, en_fSoundLength - tPlayed);
  const FLOAT fFadeOut = en_fFadeOutLength > fLeft ? fLeft / en_fFadeOutLength : 1.0f;
  pss->SetVolume(en_fVolume * std::min(fFadeIn, fFadeOut));
}

// ---- commands

void CStaticSoundEntity::PlayOnce(void) {
  if (RefusedUnderAutoPlay("PlayOnce")) return;
  ChangeState(SSS_PLAY_ONCE);
}

CString CStaticSoundEntity::PlayOnceWait(FLOAT fFadeInLen, FLOAT fFadeOutLen) {
  if (RefusedUnderAutoPlay("PlayOnceWait")) return CString(MWL_UNSET_LABEL);
  // A destroyed sound plays no more: a macro waiting for it would wait forever.
  if (en_bDestroyed) return CString(MWL_UNSET_LABEL);
  // A length that is no number fades not at all.
  en_fFadeInLength = fFadeInLen > 0.0f ? fFadeInLen : 0.0f;
  en_fFadeOutLength = fFadeOutLen > 0.0f ? fFadeOutLen : 0.0f;
  // Armed before the state change, because that change schedules the think which notifies this
  // label.
  const CString strLabel = en_mlidMacroLatentID.Arm();
  ChangeState(SSS_PLAY_ONCE_WAIT);
  return strLabel;
}

void CStaticSoundEntity::PlayLooping(void) {
  if (RefusedUnderAutoPlay("PlayLooping")) return;
  ChangeState(SSS_PLAY_LOOPING);
}

void CStaticSoundEntity::Stop(void) {
  if (RefusedUnderAutoPlay("Stop")) return;
  ChangeState(SSS_STOP);
}

void CStaticSoundEntity::StopLooping(void) {
  if (RefusedUnderAutoPlay("StopLooping")) return;
  ChangeState(SSS_STOP_LOOPING);
}
