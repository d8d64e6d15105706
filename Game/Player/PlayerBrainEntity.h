#pragma once
// What the input controllers use of the player's brain and puppet: the
// operations the player character's classes provide. Angles are radians
// (heading, pitch, bank); a move is (x, y, z) in -1..1.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Math/Quaternion.h"

class CDrawPort;
class CCameraEntity;
class CPlayerPuppetEntity;
class CChapterInfoEntity;

// Fire bits of an action.
#define PAF_FIRE    0x01UL
#define PAF_ALTFIRE 0x02UL  // secondary fire or zoom

class CPlayerBrainEntity {
public:
  virtual ~CPlayerBrainEntity() = default;

  // The player's action of this step (sent to the server on clients).
  virtual void ApplyActions(ULONG ulFireBits, const Vector3f &vLookAngles, const Vector3f &vMove) = 0;
  virtual Vector3f GetLookAngles(void) = 0;
  virtual void NextWeapon(INDEX iStep) = 0;
  virtual void PrevWeapon(INDEX iStep) = 0;
  virtual void Use(void) = 0;
  // Asks the puppet's current weapon to reload; nothing without either.
  virtual void OnReload(void) = 0;
  virtual void RenderHUD(CDrawPort *pdp) = 0;
  // Setting it to now opens the assistant.
  virtual void SetAssistantRequestTime(const Time &tm) = 0;
  // Whether something usable is targeted.
  virtual BOOL HasUseTarget(void) = 0;
  // Null when the brain has no puppet.
  virtual CPlayerPuppetEntity *GetPuppet(void) = 0;
  virtual void DoRespawn(void) = 0;
  virtual void PerformInitialAppear(void) = 0;
  // The player starts on the chapter (a world reset booted it for the boot
  // type): the puppet stands at the chapter's first player start.
  virtual void BootOnChapter(CChapterInfoEntity *penChapter, INDEX iBootType);
};

// Moves the puppet's entity to the placement at rest (nothing without one).
void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement);
