#pragma once
// The sounds of secrets and mission objectives. A secret that becomes
// fulfilled, and an objective that is accomplished or failed, play their
// sound as music on their own sound source; the owner then schedules its
// next step.

#include "Engine/Base/Types.h"

class CBaseSound;
class CSoundSource;

// FALSE (nothing played) without a source or a sound.
BOOL llPlaySecretFoundSound(CSoundSource *pssSecret, CBaseSound *pbsFound);
// The accomplished or the failed sound, by the outcome.
BOOL llPlayObjectiveSound(CSoundSource *pssObjective, CBaseSound *pbsAccomplished, CBaseSound *pbsFailed,
                          BOOL bAccomplished);
