#pragma once
// The sample level's rotating cannon, built in code: a steel turret on the
// floor behind and right of "Start" that sweeps its barrel 60 degrees wide about
// the start, and aims at and fires on a player its barrel finds there.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CMesh;
class CResourceFile;
class CModelConfiguration;
class CPuppetEntity;
class CWorld;

// Where the sample archive keeps the cannon's puppet parameters.
#define SMP_CANNON_PARAMS_FILE "Content/BrovikVimo/Databases/Characters/SampleCannon.ep"
// Where the cannon's 1 m cube stands on the floor: 7 m from "Start", behind and right of it, clear
// of the hunter's way to the player and of the walker's line.
inline const Vector3f smp_vCannon(4.0f, 0.5f, 6.0f);

// The cannon's look, centred on its origin as the 1 m cube it stands in: a
// base on the floor, a turret on it and a barrel reaching out along -z to
// the cube's front and a little past it, made in the file.
CMesh *smpNewCannonMesh(CResourceFile *prf);
// The cannonball's parameters' file (the name both cannons fire from): a
// falling generic projectile of the model the maker gives (kept in the same
// file), 0.3 m across, that explodes on what it meets without damage.
CResourceFile *smpNewCannonballParamsFile(CModelConfiguration *(*pfnNewModel)(CResourceFile *));
// The cannon's parameters' file: 100 health and the model the maker gives
// (kept in the same file).
CResourceFile *smpNewCannonParamsFile(CModelConfiguration *(*pfnNewModel)(CResourceFile *));
// The rotating cannon with the parameters, its sweep centred on "Start",
// made as the level's placed properties make it, with that entity ID.
CPuppetEntity *smpAddRotatingCannon(CWorld *pwo, CResourceFile *prfParams, ULONG ulEntityID);
