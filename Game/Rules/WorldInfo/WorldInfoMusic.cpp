// The level's music: six musics between which the world information
// cross-fades. The machine with authority chooses (relaxing while nothing
// happens, fight music while an evil puppet has a foe, the scripted ones
// when scripts ask); clients follow the music it sends.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include <algorithm>
#include <cmath>

// The fade-in times of the musics, by type.
static const FLOAT _afMusicFadeInTimes[WORLD_MUSIC_COUNT] = {2.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f};
// The position of a name is its DynamicMusicType value, because wieMusicTypeFromName casts the
// index it finds. Both this table and the fade times must keep the order of the enum.
static const char *const _astrMusicTypeNames[WORLD_MUSIC_COUNT] = {"Relaxing", "Tense", "Fight", "War", "Event",
                                                                   "Continuous"};

// Returns the index of the matching name as the type. The comparison ignores ASCII case, so
// "fight" gives index 2 just as "Fight" does. An unknown name gives DMT_NO_MUSIC, which callers
// must test before they index en_admDynamicMusics.
DynamicMusicType wieMusicTypeFromName(const CString &strName) {
  for (INDEX i = 0; i < WORLD_MUSIC_COUNT; i++) {
    if (strName == _astrMusicTypeNames[i]) return (DynamicMusicType)i;
  }
  conWarning("Invalid music type is given in macro: \"%1\"\n", strName);
  conInfo("Use: \"Relaxing\", \"Tense\", \"Fight\", \"War\", \"Event\" and \"Continuous\"\n");
  return DMT_NO_MUSIC;
}

// A source's channel at the fade level of its music.
static void ApplySourceVolume(const CDynamicMusic &dm, const CDynamicMusicSource &dms) {
  // The fade level and the music's own volume stay separate and meet only here: level 0.5 with
  // multiplier 0.8 plays at 0.4.
  dms.dms_pssSource->SetVolume(dms.dms_fCurrentVolume * dm.dm_fVolumeMultiplier);
}

void CWorldInfoEntity::InitMusicFromProperties(CWorldInfoProperties *pwip) {
  en_dmtCurrentMusic = DMT_NO_MUSIC;
  // Fade times and flags come before the null test, so a world without properties still fades the
  // musics that scripts set later.
  for (INDEX i = 0; i < WORLD_MUSIC_COUNT; i++) en_admDynamicMusics[i].dm_fFadeInTime = _afMusicFadeInTimes[i];
  en_admDynamicMusics[DMT_EVENT].dm_ulFlags = SCF_MUSIC;
  if (pwip == nullptr) return;
  const struct {
    DynamicMusicType dmt;
    // A reference, so the table borrows the pointers held in the properties. It may be built only
    // after pwip has been tested.
    const Ptr<CBaseSound> &pbs;
    FLOAT fVolume;
  } amusics[] = {
    {DMT_RELAXING, pwip->ep_pbsRelaxingMusic, pwip->ep_fRelaxingMusicVol},
    {DMT_TENSE, pwip->ep_pbsTenseMusic, pwip->ep_fTenseMusicVol},
    {DMT_FIGHT, pwip->ep_pbsFightMusic, pwip->ep_fFightMusicVol},
    {DMT_WAR, pwip->ep_pbsWarMusic, pwip->ep_fWarMusicVol},
  };
  for (const auto &m : amusics) {
    en_admDynamicMusics[m.dmt].dm_pbsMusic = m.pbs;
    en_admDynamicMusics[m.dmt].dm_fVolumeMultiplier = m.fVolume;
  }
}

// Makes dmt the current music and starts its sound; StepMusicFade then does the fading. Unforced,
// it gives way to continuous and event music, and to war music younger than
// en_fMinDurationOfWarMusic. A refused call changes nothing, so callers compare en_dmtCurrentMusic
// afterwards to learn the outcome.
void CWorldInfoEntity::SwitchMusic(DynamicMusicType dmt, BOOL bForce) {
  if (dmt < 0 || dmt >= WORLD_MUSIC_COUNT) return;
  if (!bForce) {
    if (en_dmtCurrentMusic == DMT_CONTINUOUS || en_dmtCurrentMusic == DMT_EVENT) return;
    if (en_dmtCurrentMusic == DMT_WAR && wieSecondsSince(en_tmLastMusicChange) < en_fMinDurationOfWarMusic) return;
  }
  en_tmLastMusicChange = prjGetCurrentTime();
  // The old music's target drops to 0 before the new one's rises to 1. In this order, switching to
  // the music that already plays leaves its target at 1.
  if (en_dmtCurrentMusic != DMT_NO_MUSIC) {
    CDynamicMusic &dmOld = en_admDynamicMusics[en_dmtCurrentMusic];
    dmOld.dm_admsSources[dmOld.dm_iActiveSource].dms_fDesiredVolume = 0.0f;
  }
  en_dmtCurrentMusic = dmt;
  CDynamicMusic &dm = en_admDynamicMusics[dmt];
  CDynamicMusicSource &dms = dm.dm_admsSources[dm.dm_iActiveSource];
  dms.dms_fDesiredVolume = 1.0f;
  // Without a fade time there is nothing to fade: every source is at its
  // target at once (the fade would divide by that time).
  if (!(dm.dm_fFadeInTime > 0.0f)) {
    for (CDynamicMusic &dmAny : en_admDynamicMusics) {
      for (CDynamicMusicSource &dmsAny : dmAny.dm_admsSources) dmsAny.dms_fCurrentVolume = dmsAny.dms_fDesiredVolume;
    }
  }
  // Reading through the pointer follows a reloaded sound to its successor.
  if (CBaseSound *pbs = dm.dm_pbsMusic.Get()) {
    // The volume is set before the channel starts, so the sound doesn't begin at a level left from
    // earlier use.
    ApplySourceVolume(dm, dms);
    CSoundChannel &sc = *dms.dms_pssSource->ss_pscChannel;
    // Only a paused channel that still holds this same sound resumes; a replaced sound starts
    // through Play.
    if (sc.IsPaused() && sc.sc_pbsPlaying.Get() == pbs) {
      sc.Resume();
    } else {
      dms.dms_pssSource->Play(pbs, dm.dm_ulFlags);
    }
  }
  // Every fade starts from the levels of this moment, so a switch in mid-fade makes no jump. Fight
  // music caught at 0.4 while relaxing music takes over in 2 seconds stands at 0.2 after one
  // second.
  for (CDynamicMusic &dmAny : en_admDynamicMusics) {
    for (CDynamicMusicSource &dmsAny : dmAny.dm_admsSources) dmsAny.dms_fStartFadeVolume = dmsAny.dms_fCurrentVolume;
  }
}

// Stores the sound without starting it; the next SwitchMusic to this type plays it. An empty
// pointer is ignored and the earlier sound stays.
void CWorldInfoEntity::SetMusic(const CString &strDynamicMusicType, const Ptr<CBaseSound> &pbsDynamicMusic) {
  const DynamicMusicType dmt = wieMusicTypeFromName(strDynamicMusicType);
  if (dmt == DMT_NO_MUSIC || pbsDynamicMusic.Get() == nullptr) return;
  en_admDynamicMusics[dmt].dm_pbsMusic = pbsDynamicMusic;
}

// Unlike SetMusic, an empty pointer still switches, to the sound the type already has. The forced
// switch also breaks through event, continuous and war music.
void CWorldInfoEntity::ForceMusic(const CString &strDynamicMusicType, const Ptr<CBaseSound> &pbsDynamicMusic) {
  const DynamicMusicType dmt = wieMusicTypeFromName(strDynamicMusicType);
  if (dmt == DMT_NO_MUSIC) return;
  if (pbsDynamicMusic.Get() != nullptr) en_admDynamicMusics[dmt].dm_pbsMusic = pbsDynamicMusic;
  SwitchMusic(dmt, TRUE);
}

// Heard at the next StepMusicFade, which applies the multiplier to the active source even after
// the fade has ended.
void CWorldInfoEntity::SetMusicVolume(const CString &strDynamicMusicType, FLOAT fVolume) {
  const DynamicMusicType dmt = wieMusicTypeFromName(strDynamicMusicType);
  if (dmt != DMT_NO_MUSIC) en_admDynamicMusics[dmt].dm_fVolumeMultiplier = fVolume;
}

BOOL CWorldInfoEntity::PuppetWithFoeExists(void) {
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[i];
    if (pen != nullptr && pen->TestFlag16() && pen->en_baAlignment == BA_EVIL && pen->GetFoe() != nullptr) {
      return TRUE;
    }
  }
  return FALSE;
}

// Every player who plays in the game hears of quick saves.
static void ShowQuickSaveHints(CGameInfoEntity *pgie) {
  if (pgie == nullptr) return;
  for (INDEX iSlot = 0; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    CPlayerBrainEntity *pbr = pgie->GetPlayerBrain(iSlot);
    CPlayerPuppetEntity *ppup = pbr != nullptr ? pbr->GetPuppet() : nullptr;
    if (ppup != nullptr) ppup->ShowQuickSaveHint();
  }
}

// Ends finished event music first, then lets foes decide. Fight music starts as soon as an evil
// puppet has a foe and lasts until en_fContinuePlayAfterFight seconds have passed without one.
void CWorldInfoEntity::SelectMusic(void) {
  const Time tmNow = prjGetCurrentTime();
  if (en_dmtCurrentMusic == DMT_EVENT) {
    CDynamicMusic &dm = en_admDynamicMusics[DMT_EVENT];
    // Event music ends with its sound. The switch must be forced, since SwitchMusic refuses to
    // leave event music otherwise.
    if (!dm.dm_admsSources[dm.dm_iActiveSource].dms_pssSource->ss_pscChannel->IsPlaying()) {
      SwitchMusic(DMT_RELAXING, TRUE);
    }
  }
  if (PuppetWithFoeExists()) {
    // War music already fits a fight and stays. The unforced call leaves event and continuous
    // music playing through it.
    if (en_dmtCurrentMusic != DMT_FIGHT && en_dmtCurrentMusic != DMT_WAR) SwitchMusic(DMT_FIGHT, FALSE);
    en_bPuppetWithFoeExistsInLastFrame = TRUE;
    return;
  }
  // Stamped once, on the first step without a foe; a puppet that merely lost its foe counts too.
  // With a wait of 5 seconds and the stamp at 100, relaxing music is asked for just after 105.
  if (en_bPuppetWithFoeExistsInLastFrame) en_tmLastFoeKilled = tmNow;
  en_bPuppetWithFoeExistsInLastFrame = FALSE;
  if (wieSecondsSince(en_tmLastFoeKilled) > en_fContinuePlayAfterFight &&
      (en_dmtCurrentMusic == DMT_FIGHT || en_dmtCurrentMusic == DMT_WAR)) {
    SwitchMusic(DMT_RELAXING, FALSE);
    // A refused switch is tried again next step; the hint follows the one
    // that happens.
    if (en_dmtCurrentMusic == DMT_RELAXING) ShowQuickSaveHints(GetGameInfo());
  }
}

// Moves each source from its start level to its target over the fade-in time of the current music,
// which also sets the pace for those fading out. Half a second into a 2 second fade, the new music
// has risen from 0 to 0.25 and the old has dropped from 1 to 0.75.
void CWorldInfoEntity::StepMusicFade(void) {
  if (en_dmtCurrentMusic == DMT_NO_MUSIC) return;
  const CDynamicMusic &dmCurrent = en_admDynamicMusics[en_dmtCurrentMusic];
  const FLOAT fFadeInTime = dmCurrent.dm_fFadeInTime;
  // Without a fade time any ratio above 1 will do: it marks the fade as finished.
  const FLOAT fRatio = fFadeInTime > 0.0f ? wieSecondsSince(en_tmLastMusicChange) / fFadeInTime : 2.0f;
  // A step past the end brings every source to its target before the
  // faded-out ones pause.
  const FLOAT fLerp = std::min(fRatio, 1.0f);
  for (INDEX iMusic = 0; iMusic < WORLD_MUSIC_COUNT; iMusic++) {
    CDynamicMusic &dm = en_admDynamicMusics[iMusic];
    for (INDEX iSource = 0; iSource < 2; iSource++) {
      CDynamicMusicSource &dms = dm.dm_admsSources[iSource];
      const BOOL bActive = iMusic == en_dmtCurrentMusic && iSource == dm.dm_iActiveSource;
      if (fRatio > 1.0f && !bActive) {
        // Paused, it resumes where it stopped when its music returns.
        dms.dms_pssSource->ss_pscChannel->Pause();
        // This branch skips the interpolation, so the level is zeroed by hand; the next
        // SwitchMusic takes it as the start of its fade.
        dms.dms_fCurrentVolume = 0.0f;
        continue;
      }
      dms.dms_fCurrentVolume = dms.dms_fStartFadeVolume + (dms.dms_fDesiredVolume - dms.dms_fStartFadeVolume) * fLerp;
      ApplySourceVolume(dm, dms);
    }
  }
}

// Leaves the fade levels alone. In a world reset ReactivateMusicSources clears them afterwards.
void CWorldInfoEntity::StopAllMusic(void) {
  for (CDynamicMusic &dm : en_admDynamicMusics) {
    for (CDynamicMusicSource &dms : dm.dm_admsSources) dms.dms_pssSource->ss_pscChannel->Stop();
  }
  en_dmtCurrentMusic = DMT_NO_MUSIC;
}

// Used once the entities are booted again. With all levels at 0 and no current music, the next
// unforced SwitchMusic can't be refused and fades in from silence.
void CWorldInfoEntity::ReactivateMusicSources(void) {
  for (CDynamicMusic &dm : en_admDynamicMusics) {
    for (CDynamicMusicSource &dms : dm.dm_admsSources) {
      dms.dms_pssSource->as_penOwner = this;
      dms.dms_pssSource->Activate();
      dms.dms_fDesiredVolume = 0.0f;
      dms.dms_fCurrentVolume = 0.0f;
      dms.dms_fStartFadeVolume = 0.0f;
    }
  }
  en_dmtCurrentMusic = DMT_NO_MUSIC;
}

void CWorldInfoEntity::DetachMusicSources(void) {
  for (CDynamicMusic &dm : en_admDynamicMusics) {
    for (CDynamicMusicSource &dms : dm.dm_admsSources) dms.dms_pssSource->ss_pscChannel->sc_penOwner = nullptr;
  }
}

// Without music only the type is written; the other two fields keep old values, which ReadNetState
// then doesn't read.
void CWorldInfoEntity::WriteNetState(void) {
  en_dmtCurrentMusicNet = en_dmtCurrentMusic;
  if (en_dmtCurrentMusic == DMT_NO_MUSIC) return;
  const CDynamicMusic &dm = en_admDynamicMusics[en_dmtCurrentMusic];
  en_pbsCurrentMusicNet = dm.dm_pbsMusic;
  en_fCurrentMusicVolumeMultiplierNet = dm.dm_fVolumeMultiplier;
}

void CWorldInfoEntity::ReadNetState(void) {
  // The type comes from the server: one outside the six switches nothing.
  const DynamicMusicType dmt = en_dmtCurrentMusicNet;
  if (dmt < DMT_NO_MUSIC || dmt >= WORLD_MUSIC_COUNT) return;
  // Sound and volume are stored before the types are compared, so a new volume reaches music that
  // keeps playing, and SwitchMusic below finds the sound that was sent.
  if (dmt != DMT_NO_MUSIC) {
    CDynamicMusic &dm = en_admDynamicMusics[dmt];
    dm.dm_fVolumeMultiplier = en_fCurrentMusicVolumeMultiplierNet;
    dm.dm_pbsMusic = en_pbsCurrentMusicNet;
  }
  if (dmt == en_dmtCurrentMusic) return;
  if (dmt == DMT_NO_MUSIC) {
    StopAllMusic();
    return;
  }
  // Forced, because the choice was made by the sender; the local rules for war, event and
  // continuous music must not refuse it.
  SwitchMusic(dmt, TRUE);
}
