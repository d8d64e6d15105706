#pragma once
// CPlayerBrainEntity: the brain of a player's puppet, one per player slot.
// This is the least form the rules and the input controllers work with:
// the operations the controllers call, the slot and the name, and the boots
// of a chapter and of a deathmatch. Angles are radians (heading, pitch,
// bank); a move is (x, y, z) in -1..1.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CDrawPort;
class CCameraEntity;
class CPlayerPuppetEntity;
class CChapterInfoEntity;
class CPlayerSave;

// Fire bits of an action.
#define PAF_FIRE    0x01UL
#define PAF_ALTFIRE 0x02UL  // secondary fire or zoom

class CPlayerBrainProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPlayerBrainEntity : public SBaseEntity {
public:
  Handle<CEntity> en_henPuppet;
  INDEX en_iPlayer = -1;  // the slot, -1 without one
  CString en_strPlayerName;
  // Set while a network player may not be hurt right after spawning.
  BOOL en_bInvulnerablePeriodOnBootActive = FALSE;
  Vector3f en_vLookAngles = Vector3f(0, 0, 0);
  Time en_tmAssistantRequest = Time{0};
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // Players travel to the next world on a level change.
  BOOL PrepareForWorldChange(void) override { return TRUE; }
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  // Attached to a slot: the player starts out.
  virtual void StartUp(void);
  // Places the puppet at the spawn marker farthest from the other players.
  virtual void BootOnDeathmatch(void);
  // This machine's player: the profile's settings go to the puppet.
  virtual void SetUpLocalPlayer(void);

  // The player's action of this step (sent to the server on clients).
  virtual void ApplyActions(ULONG ulFireBits, const Vector3f &vLookAngles, const Vector3f &vMove);
  virtual Vector3f GetLookAngles(void);
  virtual void NextWeapon(INDEX iStep);
  virtual void PrevWeapon(INDEX iStep);
  virtual void Use(void);
  // Asks the puppet's current weapon to reload; nothing without either.
  virtual void OnReload(void);
  virtual void RenderHUD(CDrawPort *pdp);
  // Setting it to now opens the assistant.
  virtual void SetAssistantRequestTime(const Time &tm);
  // Whether something usable is targeted.
  virtual BOOL HasUseTarget(void);
  // Null when the brain has no puppet.
  virtual CPlayerPuppetEntity *GetPuppet(void);
  virtual void DoRespawn(void);
  virtual void PerformInitialAppear(void);
  // The player starts on the chapter (a world reset booted it for the boot
  // type): the puppet stands at the chapter's first player start.
  virtual void BootOnChapter(CChapterInfoEntity *penChapter, INDEX iBootType);
  // Fills a chapter save with what the player carries: the name and the
  // puppet's health (the least puppet carries nothing else).
  virtual void StoreChapterSaveData(CPlayerSave *pps);
};

// Moves the puppet's entity to the placement at rest (nothing without one).
void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement);
