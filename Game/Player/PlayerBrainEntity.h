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
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"

class CDrawPort;
class CCameraEntity;
class CPlayerPuppetEntity;
class CChapterInfoEntity;
class CPlayerSave;
class CPuppetEntity;
class CHull;
struct SDamage;
enum ChapterBootType : SLONG;

// A seat of a ride, as the ride offers it.
struct SRideSeatRef {
  Handle<CEntity> rsr_henRide;
  IDENT rsr_idSeat;
  FLOAT rsr_fScore = 0.0f;
};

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

  // ---- Chapters, respawns and use ----
  // Members the brain's own state keeps (owned by hbrain).
  Time en_tmFirstReceivedClientActionAfterBoot = Time{-TIM_ONESECOND};
  UBYTE en_ubFireButtonStates = 0;
  Vector3f en_vOperatorRelMove = Vector3f(0, 0, 0);
  Time en_tmLastPressedWayPoint = Time{-100 * TIM_ONESECOND};
  Time en_tmStartFadein = Time{0};
  Vector3f en_vHitPointFromView = Vector3f(0, 0, 0);
  FLOAT en_fHitDistanceFromView = 0.0f;
  Handle<CHull> en_hhlHitHullFromView;
  Handle<CEntity> en_henEntityHitWithViewRay;
  Handle<CEntity> en_henUsableEntity;
  BOOL en_bUsedSuccess = FALSE;
  BOOL en_bRenderView = TRUE;
  BOOL en_bRespawnInPlace = FALSE;
  QuatVect en_qvRespawnPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0));

  // The player's puppet died (the damage names the killer's kind): decides
  // whether the next respawn is in place, and tells the other players.
  virtual void OnPlayerPuppetDeath(SDamage &dmg);
  // The text that tells the others of the death; empty: nothing is shown.
  virtual CString ComposeDeathMessage(const SDamage &dmg);
  virtual void OnUse(void);
  // The free ride seat with the best score from the puppet's view; FALSE
  // when no live ride offers one.
  virtual BOOL FindRideSeatInView(SRideSeatRef &rsr);
  virtual void RenderPlayerView(void);
  // Places the puppet at the start of the current chapter and, unless the
  // boot keeps what the player has, prepares it for the chapter.
  virtual void GotoCurrentChapter(ChapterBootType cbt);
  // Fills a chapter save with what the player carries.
  virtual void StoreChapterSaveData(CPlayerSave *pps);
  // The player's inventory, health and armour for the chapter, by the boot
  // type's row of the chapter boot table.
  virtual void BootPlayerOnChapter(ChapterBootType cbt);
  virtual void ReceiveScore(SLONG slScore);
  // The player asks to respawn; cooperative games spend a respawn credit.
  virtual void DoRespawn(void);
  virtual void ExecuteRespawn(void);
  // The puppet appears at a deathmatch spawn point with its starting
  // inventory; with the flag it is shut down and booted again first.
  virtual void BootPlayerInDeathmatch(BOOL bReBootPuppet);
  // The level's script lets a hidden player in.
  virtual void PerformInitialAppear(void);
  // The placement where the player of the index starts on the chapter.
  QuatVect GetChapterStartPlacement(CChapterInfoEntity *penChapter, INDEX iPlayer, CPuppetEntity *penPuppet);
  // Respawns where the player died (en_qvRespawnPlacement).
  void RespawnInPlace(void);
  // The brain takes its puppet out of the ride it sits in.
  virtual void ExitFromRide(void);
  // The ride's best free seat as seen from the placement, with its score;
  // FALSE when it offers none (rides without seats offer none).
  virtual BOOL GetBestFreeSeat(CPuppetEntity *penRide, const QuatVect &qvView, SRideSeatRef &rsr);
  // The seat flags of the seat the puppet occupies; 0 without a seat record.
  virtual ULONG GetOccupiedSeatFlags(CPuppetEntity *penPuppet);
};

// Moves the puppet's entity to the placement at rest (nothing without one).
void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement);
