#include "Game/LevelLogic/LevelLogicSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"

static BOOL PlayAsMusic(CSoundSource *pss, CBaseSound *pbs) {
  if (pss == nullptr || pbs == nullptr) return FALSE;
  pss->Play(pbs, SCF_MUSIC);
  return TRUE;
}

BOOL llPlaySecretFoundSound(CSoundSource *pssSecret, CBaseSound *pbsFound) { return PlayAsMusic(pssSecret, pbsFound); }

BOOL llPlayObjectiveSound(CSoundSource *pssObjective, CBaseSound *pbsAccomplished, CBaseSound *pbsFailed,
                          BOOL bAccomplished) {
  return PlayAsMusic(pssObjective, bAccomplished ? pbsAccomplished : pbsFailed);
}
