#pragma once
// Hit effects of surfaces: when something strikes, scrapes or steps on a
// surface, its material answers the event ("BulletHit", "StepLeft" ...) with
// a decal, a particle effect and a sound, the last two played by a
// short-lived simple effect entity. Nothing is kept between calls.
//
//   matSpawnHitEffect(IDENT("BulletHit"), penShooter, pmaHit, vHit, qHit, vDir, vNormal, 1, 1, TRUE, 0, 0);
//
// Main thread, during the simulation step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Effects/EffectConstants.h"
#include "Engine/Rendering/RenderingConstants.h"

class CEntity;
class CMaterialAttributes;

// A material other than the game's gives nothing at all. The fall off and
// hot spot are the sound's range for the step events; the other events take
// theirs from the global game parameters.
void matSpawnHitEffect(const IDENT &idEvent, CEntity *penHitter, CMaterialAttributes *pma, const Vector3f &vPosition,
                       const Quaternion &qRotation, const Vector3f &vPenetration, const Vector3f &vNormal,
                       FLOAT fStretch, FLOAT fPower, INDEX iWithSound, FLOAT fFallOff, FLOAT fHotSpot);

// The placement of a hit decal: its forward axis (the third column negated)
// along the normal, at the position.
Matrix34f matHitDecalPlacement(const Vector3f &vPosition, const Vector3f &vNormal);
