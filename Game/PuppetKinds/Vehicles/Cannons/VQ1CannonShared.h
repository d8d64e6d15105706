#pragma once
// What the rotating and the static cannon do alike: the lobbed elevation
// they pick, how they turn the barrel to it, which players they may see,
// the cannonball they fire, the barrel bones their spine adjuster turns,
// and how they are switched on and off.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/Ident.h"

class CEntityEvent;
class CPlayerPuppetEntity;
class CPuppetEntity;
class CSpineAdjuster;

// The cannonball both cannons fire.
#define VQ1_CANNONBALL_PARAMS_FILE "Content/BrovikVimo/Databases/Projectiles/Canonball_CannonStaticAndRotating.ep"
// The model attachment the ball leaves from.
#define VQ1_CANNON_BARREL "Barrel01"

// Degrees as the placed records hold them, in radians.
FLOAT vq1CannonRadians(FLOAT fDegrees);
// The placed health as a puppet's health: 0 to the largest 32-bit value.
SLONG vq1CannonHealth(FLOAT fHealth);

// The elevation of a lob at the point seen from the cannon (vToTarget =
// target - cannon): 5 degrees below the cannon; within the close range 5
// degrees above the direct elevation; beyond it the direct elevation plus a
// lift that reaches fMaxPitch at the far range (and grows past it), 10
// degrees more when the target is at least fMaxPitch above, all within 1 to
// 60 degrees. A far range not beyond the close one lifts by the whole
// fMaxPitch. A point that is not finite gives no number (NaN).
FLOAT vq1CannonLobPitch(const Vector3f &vToTarget, FLOAT fClose, FLOAT fFar, FLOAT fMaxPitch);
// The signed barrel speed towards the pitch: 45 degrees a second, upwards
// when already there.
FLOAT vq1CannonPitchSpeed(FLOAT fDesired, FLOAT fCurrent);
// Turns the barrel one step of fDt seconds at the speed; TRUE when it
// reached or passed the desired pitch in its direction, where it then rests
// (speed 0). A barrel at rest does nothing.
BOOL vq1StepCannonPitch(FLOAT &fPitch, FLOAT &fSpeed, FLOAT fDesired, FLOAT fDt);

// A player the cannon may aim at: alive and hidden from monsters neither by
// the invisibility power-up nor by its hiding flag.
BOOL vq1IsCannonPrey(CPlayerPuppetEntity *ppup);
// The game's player of the slot (0 to 16) when the cannon may aim at it;
// null without game information or such a player.
CPlayerPuppetEntity *vq1CannonPreyInSlot(INDEX iSlot);
// Whether the cannon sees the player along the barrel's heading (absolute,
// radians): between 0.01 m and the far range, within the view angle either
// side of the barrel, and with a free "character_sees_character" line.
BOOL vq1CannonSees(CPuppetEntity *penCannon, CPuppetEntity *penPlayer, FLOAT fBarrelHeading, FLOAT fFar,
                   FLOAT fViewAngle);

// Fires a cannonball from the barrel at the target with the pitch: the speed
// of the lob, straight at the target whatever the barrel's heading. No ball
// on a network client, nor when no lob reaches the target. TRUE when a ball
// was made.
BOOL vq1FireCannonball(CPuppetEntity *penCannon, const Vector3f &vTarget, FLOAT fPitch);

// A bone turned by the aim angles (heading, pitch, bank) through its matrix.
struct SCannonBone {
  const char *cb_strBone;
  Matrix33f cb_mTransform;
};
// A new adjuster with the bones, on the model's handler list when there is
// a model.
CSpineAdjuster *vq1NewCannonAdjuster(CPuppetEntity *penCannon, const SCannonBone *acb, INDEX ctBones);
// Off the model's list and freed; null afterwards.
void vq1FreeCannonAdjuster(CPuppetEntity *penCannon, CSpineAdjuster *&psa);

// The cannon's bodies halted.
void vq1HaltCannon(CPuppetEntity *penCannon);
// EActivate while inactive starts it (and its stepping), EDeactivate while
// active stops it and halts it; everything else is ignored. 1 when handled.
INDEX vq1HandleCannonEvent(CPuppetEntity *penCannon, BOOL &bActive, const CEntityEvent &ee);
// Takes the brain's abilities away: a cannon's step does all it does.
void vq1DisableCannonBrain(CPuppetEntity *penCannon);
