#pragma once
// The sounds of secrets and mission objectives. A secret that becomes
// fulfilled, and an objective that is accomplished or failed, play their
// sound as music on their own sound source; the owner then schedules its
// next step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"

class CBaseSound;
class CSoundSource;

// The sound of the file (its "VEDO" marker skipped) from the resource
// stock, loaded now; null when it cannot be loaded (not reported).
Ptr<CBaseSound> resObtainSound(const char *strFile);

// FALSE (nothing played) without a source or a sound.
BOOL llPlaySecretFoundSound(CSoundSource *pssSecret, CBaseSound *pbsFound);
// The accomplished or the failed sound, by the outcome.
BOOL llPlayObjectiveSound(CSoundSource *pssObjective, CBaseSound *pbsAccomplished, CBaseSound *pbsFailed,
                          BOOL bAccomplished);
