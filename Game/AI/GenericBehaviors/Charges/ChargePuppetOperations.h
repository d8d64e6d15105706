#pragma once
// What the charges ask of a puppet: where it heads and looks, whether it
// faces a direction, how fast it can run, and the start of its run-over
// attack. Any puppet kind answers them from its placement and speeds.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Math/Vector.h"

class CPuppetEntity;

// Within this of a direction (cos 20 degrees) a puppet faces it.
#define CHG_FACING_COSINE 0.93969f

// The puppet heads for the point and runs on through it; with look-ahead it
// looks where it runs, else at its look target or along its way.
void aiLookAtPoint(CPuppetEntity *pen, const Vector3f &vPoint);
// Whether the puppet's horizontal front lies within 20 degrees of the
// direction's horizontal part; a vertical direction is faced from anywhere.
BOOL aiIsFacingDirection(CPuppetEntity *pen, const Vector3f &vDirection);
// The signed horizontal angle (radians, positive to the left) from the
// puppet's front to its look target; 0 without a target or a front.
FLOAT aiGetAngleToLookTarget(CPuppetEntity *pen);
// The maximal running speed with the puppet's multipliers; 0 when that is
// no finite number.
FLOAT aiGetMaxRunSpeed(CPuppetEntity *pen);
// The run-over attack of the name of the puppet's parameters: PS_RUN_OVER_FOE
// with the attack as current and synchronised one. A name the parameters
// lack is logged, ends the puppet's action and returns it to PS_DEFAULT.
void aiStartRunOverFoeAttack(CPuppetEntity *pen, const IDENT &idAttack);
