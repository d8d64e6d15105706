#pragma once
// The strike of a melee weapon: a fan of short thick rays from the owner's
// eyes towards points 3 m ahead (and 2 m beside them), the nearest confirmed
// hit taking the damage, the surface's hit effect and a game-pad jolt that
// weakens with the distance. The knife and the chainsaw strike this way
// with their own values. Main thread, inside the world step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CBaseWeaponEntity;
class CPuppetEntity;

// How far ahead the rays reach, and how far the jolt is felt.
inline constexpr FLOAT WPN_MELEE_REACH = 3.0f;

// What a kind strikes with.
struct SMeleeStrike {
  FLOAT ms_fRayRadius = 0.5f;
  // The knife also tests the points above and below the centre; the
  // chainsaw only those to the right and left.
  BOOL ms_bVerticalRays = TRUE;
  // The chainsaw's rays sweep their sphere and report surfaces that let
  // bullets pass.
  BOOL ms_bSweptSphere = FALSE;
  FLOAT ms_fAmount = 0.0f;  // before truncation
  EDamageType ms_dmtType = DMT_NONE;
  IDENT ms_idWeapon;
  IDENT ms_idHitEvent;
  // The chainsaw's effect lies along the surface (its rotation follows the
  // surface); the knife's has no rotation and points into the surface.
  BOOL ms_bSurfaceEffect = FALSE;
};

// TRUE when a ray found an entity, which then took the damage. Nothing
// happens without a puppet owner.
BOOL wpnMeleeStrike(CBaseWeaponEntity *pen, const SMeleeStrike &ms);

// The jolt of a hit at that distance: 1 at the eyes, 0 from the reach on.
FLOAT wpnMeleeJoltStrength(FLOAT fDistance);

// The rotation of a saw's hit effect on a surface of that normal: its
// tangent lies down a steep surface, or along the owner's view laid into a
// flat one (a view straight up or down takes the owner's body angles); the
// unit tangent (zero when there is none) in vTangent. Without an owner the
// tangent of a flat surface is (0, 0, -1).
Quaternion wpnSawEffectRotation(const Vector3f &vNormal, CPuppetEntity *penOwner, Vector3f &vTangent);
