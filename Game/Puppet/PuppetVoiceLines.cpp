/*
 * Starts a voice line once its checks pass, resetting volume and pitch first so values left by an
 * earlier sound do not carry over.
 */
#include "Game/Puppet/PuppetVoiceLines.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Game/Profile/ProfileOptionCvars.h"

BOOL pupPlayVoiceLine(CSoundSource *pssVoice, CBaseSound *pbsLine, BOOL bConditionsHold) {
  if (!prj_bVoices || !bConditionsHold || pssVoice == nullptr || pbsLine == nullptr) return FALSE;
  pssVoice->SetVolume(1.0f);
  pssVoice->SetPitch(1.0f, 0.0f);
  pssVoice->Play(pbsLine, SCF_VOICEOVER);
  return TRUE;
}
