/*
 * Two routes lead to a sound: a set term goes to the puppet's scheme and its result is returned as
 * it is, so the action's own sound never stands in for a term that fails.
 */
#include "Game/AI/Behaviors/BAPlaySound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Puppet/Entity/PuppetEntity.h"

BOOL CBAPlaySound::Execute(CPuppetEntity *pen) {
  if (pen == nullptr) return FALSE;
  if (!ba_idTerm.IsEmpty()) return pen->PlaySchemeSound(ba_idTerm);
  CSoundSource *pssMouth = pen->en_pssMouth.Get();
  CBaseSound *pbs = ba_pbsSound.Get();
  if (pssMouth == nullptr || pbs == nullptr) return FALSE;
  pssMouth->SetVolume(ba_fVolume);
  pssMouth->SetPitch(ba_fPitch, 0.0f);
  pssMouth->Play(pbs, 0);
  return TRUE;
}
