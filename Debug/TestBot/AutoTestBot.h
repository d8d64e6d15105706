#pragma once
// The automatic test bot: an entity that plays a level in place of the
// local player. Each step it works on the top goal of its stack, which the
// route of test bot markers fills, and hands the player's brain the
// actions a player would. While it runs, god mode and infinite ammunition
// are forced on; it gives up by pausing the game (mode 1) or by going back
// to its current marker (mode 2).

#include "Debug/TestBot/AutoTestBotGoals.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Time/Time.h"

class CPlayerBrainEntity;
class CPlayerPuppetEntity;
class CAutoTestBotMarkerEntity;
class CRecoverFromBeingStuckGoalInfo;
class CBaseItemEntity;

enum ATBCircleStrafeDirection : INDEX {
  ACSD_NONE = 0,
  ACSD_RIGHT = 1,
  ACSD_LEFT = 2,
};

// Fixed settings of the bot.
#define ATB_TURN_DEGREES_PER_SECOND 180.0f
#define ATB_BLOCKED_MINUTES 1.0f
#define ATB_OUT_OF_GOALS_MINUTES 2.0f
#define ATB_SUSPEND_PERIOD_START 0.5f
#define ATB_SUSPEND_PERIOD_STEP 0.5f
#define ATB_MARKER_PRIORITY_START 1.0f
#define ATB_MARKER_PRIORITY_STEP 1.0f
#define ATB_NAVIGATION_SEARCH_DISTANCE 5.0f
// The stuck detection: a distance that stays within this many metres of
// one value for longer than this many seconds.
#define ATB_STUCK_DISTANCE 2.0f
#define ATB_STUCK_SECONDS 5.0f
// Bit of a start marker's entity flags that picks the marker of the chain
// nearest to the puppet, whatever the navigation says.
#define ATB_START_NEAREST_FLAG 4UL

typedef CStaticStackArray<Handle<CEntity>> CAtbEntityArray;

class CAutoTestBotProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CAutoTestBotEntity : public SBaseEntity {
public:
  Handle<CPlayerBrainEntity> en_henControlledPlayerBrain;
  Vector3f en_vGoalPoint = atbUndefinedVector();
  Vector3f en_vLookTarget = atbUndefinedVector();
  BOOL en_bSavedGodCheat = FALSE;
  BOOL en_bSavedInfiniteAmmoCheat = FALSE;
  CDynamicContainer<CBaseGoalInfo> en_cbgiGoalInfoStack;  // owns the goals; the last is the top
  CAtbEntityArray en_eaUnreachableItems;
  Vector3f en_vLastValidPos = atbUndefinedVector();
  ULONG en_ulMarkerFlags = 0;  // AutoTestBotMarkerFlags
  Vector3f en_vStuckGoalPoint = atbUndefinedVector();
  FLOAT en_fStuckDistanceToGoalPoint = -1.0f;
  Time en_tmStuckDistanceToGoalPointLastUpdate = Time{-1};
  CAtbEntityArray en_eaSuspendedTargets;
  Time en_tmUnsuspendTargets = Time{-1};
  UBYTE en_ubLastFireButtonStates = 0;
  Handle<SBaseEntity> en_henLastAimedEntity;
  Handle<SBaseEntity> en_henLastShotEntity;
  Time en_tmLastRegisteredWeaponFireTime = Time{-1};
  ATBCircleStrafeDirection en_acsdLastBadCircleStrafeDirection = ACSD_NONE;
  BOOL en_bForceBulletFiringWeapon = FALSE;
  FLOAT en_fSuspendTargetPeriod = ATB_SUSPEND_PERIOD_START;
  // Weak: a chapter reset may delete the marker; a vanished one is none.
  Handle<CAutoTestBotMarkerEntity> en_penCurrentMarker;
  Time en_tmForceCurrentMarkerPriorityUntil = Time{-1};
  FLOAT en_fForceCurrentMarkerPriorityPeriod = ATB_MARKER_PRIORITY_START;
  BOOL en_bCurrentMarkerReached = FALSE;
  Time en_tmConsideredBlockedAtCurrentMarker = Time{-1};
  Time en_tmDummyTimeout = Time{-1};
  BOOL en_bRunning = FALSE;

  CAutoTestBotEntity();
  ~CAutoTestBotEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Stops the bot, which gives the cheats back.
  void OnDelete(void) override;
  void OnStep(void) override;

  // ---- Life (the player controller) ----
  // A running bot logs "Attempted to run auto test bot while it was
  // already running!\n" and changes nothing.
  // Saves god mode and infinite ammunition and forces both on, drops the
  // goals and starts stepping (first of the steppers).
  void Start(void);
  // Gives back the cheats a running bot forced (a stopped one holds none),
  // drops the goals and stops stepping.
  void Stop(void);
  BOOL IsRunning(void) const { return en_bRunning; }
  // The brain to steer; the controller hands over its current one at each
  // update.
  void SetPlayerBrain(CPlayerBrainEntity *penBrain);
  CPlayerBrainEntity *GetBrain(void) const;
  CPlayerPuppetEntity *GetPuppet(void) const;

  // ---- Script functions ----
  // A marker argument of another kind is none: only the current marker is
  // cleared then.
  void SetInitialPathMarker(const Handle<CEntity> &henFirstPathMarker);
  void UseKillBossCheat(void);

  // ---- Route ----
  void StartFromMarker(CAutoTestBotMarkerEntity *penMarker);
  CAutoTestBotMarkerEntity *GetCurrentMarker(void) const;
  void SetCurrentMarker(CAutoTestBotMarkerEntity *penMarker);
  void RestartBlockedTimer(void);
  // The markers of the chain from the marker on, each once (a chain may
  // loop), as far as the links lead to test bot markers.
  static void CollectChain(CAutoTestBotMarkerEntity *penFirst, CStaticStackArray<CAutoTestBotMarkerEntity *> &apen);
  CAutoTestBotMarkerEntity *FindNearestMarker(CAutoTestBotMarkerEntity *penFirst);
  CAutoTestBotMarkerEntity *FindShortestPathMarker(CAutoTestBotMarkerEntity *penFirst);
  BOOL IsCurrentMarkerPriority(void);
  BOOL IgnoresNavigation(void) const;

  // ---- Goals ----
  CBaseGoalInfo *GetTopGoal(void) const;
  void PushGoal(CBaseGoalInfo *pgi);
  void DeleteAllGoals(void);
  // Every eliminate-target and collect-item goal above the topmost
  // follow-path goal.
  void DropTargetAndItemGoals(void);
  CBaseGoalInfo *NewFollowPathMarkers(CPuppetEntity *penOwner, SBaseEntity *penGoal);
  CBaseGoalInfo *NewWaitGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal);
  CBaseGoalInfo *NewUseEntityGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal);
  CBaseGoalInfo *NewEliminateTarget(CPuppetEntity *penOwner, SBaseEntity *penGoal);
  CBaseGoalInfo *NewCollectItem(CPuppetEntity *penOwner, SBaseEntity *penGoal);
  CBaseGoalInfo *NewRecoverNavigationGoal(CPuppetEntity *penOwner, SBaseEntity *penGoal);
  // Not set up yet: the caller lays its sub-goals for the point it could
  // not approach.
  CRecoverFromBeingStuckGoalInfo *NewRecoverFromBeingStuck(CPuppetEntity *penOwner);

  // ---- Giving up and recovering ----
  BOOL IsOutOfGoalsOrBlocked(void);
  void CheckNavigation(void);
  BOOL IsPositionOnNavigationMesh(const Vector3f &vPosition);
  // The world has navigation and the puppet is farther than the search
  // distance from it.
  BOOL IsOffNavigation(void);
  BOOL IsStuck(void);
  void PushRecoverFromBeingStuck(void);

  // ---- Searches and control ----
  // The entity under the view ray first, else the nearest hostile puppet
  // it sees and has a weapon for: an eliminate-target goal.
  void LookForTarget(void);
  // The nearest visible item it may take, unless it lies beyond the top
  // goal where the bot will pass it later: a collect-item goal.
  void LookForItems(void);

  // ---- Targets, items and weapons ----
  // From the puppet's eyes to the target's aim point, the puppet left out;
  // seen when nothing or the target itself stops the line.
  BOOL CanSeeTarget(CEntity *penTarget);
  // From the puppet to the item, entity to entity.
  BOOL CanSeeItem(CBaseItemEntity *penItem);
  // The player may take it now and the bot has not given up on it.
  BOOL CanCollectItem(CBaseItemEntity *penItem);
  // The weapon for a target at the squared distance, switched to when the
  // puppet holds another; FALSE when it owns none that fits.
  BOOL SelectWeaponForDistance(FLOAT fDistance2);
  // The first weapon of the list that the puppet owns (only the
  // bullet-firing ones while those are forced); -1 for none.
  INDEX FindOwnedWeapon(const INDEX *aiWeapons, INDEX ctWeapons);
  // This step's actions for the brain.
  void Control(void);
  // One turn step of the three look angles towards the wanted ones, at the
  // bot's turning speed over this step (StepAngleTowards).
  Vector3f TurnTowards(const Vector3f &vCurrent, const Vector3f &vWanted);
  // The top goal and where it leads, as debug objects of the puppet in the
  // category "Auto test bot goal" (dbg_idAutoTestBotGoal).
  void DrawDebugInfo(void);

  // Seconds after now, as the simulation counts them.
  static Time TimeIn(FLOAT fSeconds);
  // The distance as the bot measures it for the puppet: without the height
  // unless the puppet moves in three dimensions.
  FLOAT DistanceForPuppet(const Vector3f &vFrom, const Vector3f &vTo) const;
  FLOAT GetPuppetRadius(void) const;

private:
  // The zoom button of a sniper: pressed on every other step.
  UBYTE SniperZoomButtonEveryOtherStep(void) const;
  // Notes the target under the view ray (null: none) and whether a weapon
  // fired at it since the last step.
  void RegisterFire(CPlayerPuppetEntity *ppup, SBaseEntity *penAimed);
  // The blocked / out-of-goals answer: mode 2 goes back to the current
  // marker, mode 1 pauses.
  void GiveUp(void);
  void StepTopGoal(void);
};

// One turn step from a towards b by at most s (radians): the difference
// is wrapped into (-pi, pi], the step tripled beyond 0.7 pi and times 0.3
// below 0.02 pi, and the result wrapped likewise.
FLOAT StepAngleTowards(FLOAT fAngle, FLOAT fTarget, FLOAT fStep);

// Whether this program decides the game (a server or a local game).
BOOL atbHasAuthority(void);
// Whether a bot runs: it takes every item whatever the puppet holds.
BOOL atbIsAnyBotRunning(void);
