#pragma once
// Scheme terms of models: the sound scheme named by a model configuration's
// custom model data gives the variation for a term, which plays on a source.
//
//   if (!sndPlaySchemeSound(pmc, IDENT("Pain"), pssMouth)) ... nothing played ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"

class CJorrSoundAnimEvent;
class CModelConfiguration;
class CModelInstance;
class CSoundScheme;
class CSoundSource;
class CWeightedSound;

// The sound scheme of the configuration's custom model data; null when a
// link is missing.
CSoundScheme *sndGetModelSoundScheme(CModelConfiguration *pmc);
// The variation the configuration's scheme chooses for the term, or null.
CWeightedSound *sndGetSchemeSound(CModelConfiguration *pmc, const IDENT &idTerm);
// Plays the chosen variation on the source; false when nothing played.
BOOL sndPlaySchemeSound(CModelConfiguration *pmc, const IDENT &idTerm, CSoundSource *pss);
// Plays the variation of the event's term from the instance's configuration
// on the source; gives the variation (or null) so that the caller can look
// at its flags. A live source is passed as it is: making a handle of it
// would look it up in the handle table at every event.
CWeightedSound *sndPlayModelEventSound(CSoundSource *pss, CModelInstance *pmi, CJorrSoundAnimEvent *pjsae);
// Whether the variation an event played had a sound that loops: its event
// must stop it when it ends.
BOOL sndIsLoopingEventSound(const CWeightedSound *pws);
