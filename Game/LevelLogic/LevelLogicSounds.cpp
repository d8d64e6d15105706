/*
 * Obtains sounds from the resource stock and plays them as music on a source the caller supplies;
 * both play calls go through one helper, which refuses a null source or sound.
 */
#include "Game/LevelLogic/LevelLogicSounds.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Base/Text/StringFunctions.h"

Ptr<CBaseSound> resObtainSound(const char *strFile) {
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CBaseSound>(), 0, FALSE, FALSE, 3, strSkipFileNameMarker(strFile), "");
  // A resource of another class fails the cast and comes back as null.
  return Ptr<CBaseSound>(dynamic_cast<CBaseSound *>(pres.Get()));
}

static BOOL PlayAsMusic(CSoundSource *pss, CBaseSound *pbs) {
  if (pss == nullptr || pbs == nullptr) return FALSE;
  pss->Play(pbs, SCF_MUSIC);
  return TRUE;
}

BOOL llPlaySecretFoundSound(CSoundSource *pssSecret, CBaseSound *pbsFound) { return PlayAsMusic(pssSecret, pbsFound); }

BOOL llPlayObjectiveSound(CSoundSource *pssObjective, CBaseSound *pbsAccomplished, CBaseSound *pbsFailed,
                          BOOL bAccomplished) {
  // Just the chosen sound is checked: an accomplished objective still plays when pbsFailed is
  // null.
  return PlayAsMusic(pssObjective, bAccomplished ? pbsAccomplished : pbsFailed);
}
