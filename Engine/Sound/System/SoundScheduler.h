#pragma once
// The sound system's per-frame work, called by the sound sync list whose
// update runs: the list made current, the environment offers of the frame,
// taking a list's voices off the device, and the scheduler that decides
// which voices are heard and which of them get a device voice.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"

class CSoundSyncList;

// The list whose voices the scheduler works on and whose clock new voices
// take (null: none).
void sfxSetCurrentList(CSoundSyncList *pssl);
CSoundSyncList *sfxGetCurrentList(void);
// The current list's clock; null without a list.
const Time *sfxGetCurrentListClock(void);
// A list that goes: its voices end (their slots stay while a channel owns
// them) and lose their clock, and it is no longer current.
void sfxForgetList(CSoundSyncList *pssl);

// Offers a reverb environment for this frame; ignored past four offers.
void sfxAddEnvironment(INDEX iEnvironment, FLOAT fWeight);
// Drops the frame's offers.
void sfxClearEnvironments(void);
// How many offers the frame holds.
INDEX sfxGetEnvironmentOfferCount(void);

// Takes the current list's playing voices (every list's without one) off
// the device without ending them; the scheduler realises them again.
void sfxSuspendListVoices(void);
// The scheduler: one pass over the voices, ending with the back end's
// commit.
void sfxUpdateVoices(void);

// The scheduler's order: TRUE when the first voice is more important.
struct SfxVoice;
BOOL sfxCompareVoices(const SfxVoice &sv1, const SfxVoice &sv2);
// What the scheduler hears of a voice: effective volume times its volume
// (0 when that is not a number).
FLOAT sfxGetVoiceLoudness(const SfxVoice &sv);
// Frees the scheduler's sort array.
void sfxFreeSchedulerArrays(void);
