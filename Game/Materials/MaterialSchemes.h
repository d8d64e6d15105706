#pragma once
// What a game material's schemes give for a term: the particle effect, the
// sound variation and the decal spawner. Each scheme reference is followed
// to its reloaded successor; a missing scheme, term or variation gives null.

#include "Engine/Base/Text/Ident.h"

class CDecalSpawnConfig;
class CEffect;
class CJorrMaterial;
class CWeightedSound;

CEffect *matGetSchemeEffect(CJorrMaterial *pjm, const IDENT &idTerm);
CWeightedSound *matGetSchemeSound(CJorrMaterial *pjm, const IDENT &idTerm);
CDecalSpawnConfig *matGetSchemeDecalSpawner(CJorrMaterial *pjm, const IDENT &idTerm);
