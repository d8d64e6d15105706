#pragma once
// CPlayerBrainEntity: the brain a human player operates. It takes the
// player's actions of each frame from the local input, carries them from a
// network client to the server, and keeps what the client's prediction
// needs: the reset counters, the server's last accepted position of the
// player's mover and the client's position error. Angles are radians
// (heading, pitch, bank); a relative move is (x, y, z) in -1..1.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/AI/Brains/BrainEntity.h"

class CBaseEntity;
class CDrawPort;
class CCameraEntity;
class CHull;
class CPuppetEntity;
class CPlayerPuppetEntity;
class CChapterInfoEntity;
class CGameInfoEntity;
class CPlayerSave;
class IArgumentStack;
struct CDamage;
enum ChapterBootType : SLONG;

// Fire bits of an action.
#define PAF_FIRE    0x01UL
#define PAF_ALTFIRE 0x02UL  // secondary fire or zoom
// The fire bits a client may send: the four buttons of an operated puppet.
#define PAF_CLIENT_MASK 0x0FUL

// How long a booted network player stays protected once its client acts.
#define PLAYER_BOOT_PROTECTION_SECONDS 3.0f
// The assistant screen opens this long after it was asked for.
#define PLAYER_ASSISTANT_DELAY_SECONDS 0.25f
// A recently viewed puppet counts for the network this long.
#define PLAYER_RECENT_VIEW_SECONDS 5.0f
// A switch is used, and its prompt shown, only from nearer than this.
#define PLAYER_SWITCH_USE_DISTANCE 2.0f

class CPlayerBrainProperties : public CBrainProperties {
public:
  ULONG pbp_ulReserved = 0;
  CDataType *mdGetDataType(void) const override;
};

// The arguments of one client action a peer sent, as they are checked.
struct SClientActionArgs {
  UBYTE caa_ubFireButtonStates;
  Vector3f caa_vLookDirEul;
  Vector3f caa_vRelMove;
  Vector3f caa_vClientPos;
  ULONG caa_ulFloor;  // handle values; the wrong class counts as none
  ULONG caa_ulMover;
};

// A seat of a ride, as the ride offers it.
struct SRideSeatRef {
  Handle<CEntity> rsr_henRide;
  IDENT rsr_idSeat;
  FLOAT rsr_fScore = 0.0f;
};

// A puppet the player's view ray hit lately, and when.
struct SRecentlyViewedPuppet {
  Time rvp_tmLastSeen{0};
  Handle<CEntity> rvp_henPuppet;
};

class CPlayerBrainEntity : public CBrainEntity {
public:
  // The slot of the player whose view is being drawn, -1 when no particular
  // player's: items meant for some players only show in their own views
  // (PlayerRenderedView.cpp). Main thread only.
  static INDEX en_iRenderedPlayer;
  // ---- Reflected ----
  Vector3f en_vOperatorLookDirEul = Vector3f(0, 0, 0);
  Vector3f en_vOperatorRelMove = Vector3f(0, 0, 0);
  UBYTE en_ubResetLookDir = 0;
  UBYTE en_ubLastAppliedResetLookDir = 0;
  UBYTE en_ubLastAppliedResetPosition = 0;
  Time en_tmFirstReceivedClientActionAfterBoot{(SQUAD)-1 << 32};
  UBYTE en_ubFireButtonStates = 0;
  UBYTE en_ubMustReleaseButtons = 0;
  Time en_tmOrvantaInvoked = TIME_NEVER;
  Handle<CEntity> en_henAutoAimed;
  Handle<CEntity> en_henLastAutoAimed;
  Vector3f en_vHitPointFromView = Vector3f(0, 0, 0);
  FLOAT en_fHitDistanceFromView = 0.0f;
  Handle<CHull> en_hhlHitHullFromView;
  Time en_tmFoundNewAutoAimedEntity{0};
  Time en_tmLastPressedWayPoint{(SQUAD)-100 << 32};
  Time en_tmStartFadein{0};
  INDEX en_iPlayer = -1;  // the slot, -1 without one
  CString en_strPlayerName;
  Vector3f en_vNetOperatorLookDirEul = Vector3f(0, 0, 0);
  Vector3f en_vNetOperatorRelMove = Vector3f(0, 0, 0);
  Vector3f en_vPredictedVelocityCorrection = Vector3f(0, 0, 0);
  UBYTE en_ubResetPosition = 0;
  // Relative to en_henServerLastFloor when that is set, else absolute.
  Vector3f en_vServerLastPosition = Vector3f(0, 0, 0);
  Handle<CBaseEntity> en_henServerLastFloor;
  Handle<CPuppetEntity> en_henServerLastMover;
  // Set while a network player may not be hurt right after a boot.
  BOOL en_bInvulnerablePeriodOnBootActive = TRUE;
  UBYTE en_ubNetFireButtonStates = 0;
  Handle<CEntity> en_henEntityHitWithViewRay;
  BOOL en_bEntityHitWithViewRay = FALSE;
  Handle<CEntity> en_henUsableEntity;
  Handle<CEntity> en_henAnalyzedEntity;
  Time en_tmAnalyzeStarted{0};
  BOOL en_bUsedSuccess = FALSE;
  BOOL en_bRenderView = TRUE;
  BOOL en_bRespawnInPlace = FALSE;
  QuatVect en_qvRespawnPlacement = QuatVect::Identity();
  // The puppet the server links to this brain: a client that joins after
  // the player was attached finds the player's puppet and slot by it.
  Handle<CPuppetEntity> en_henNetPuppet;

  // ---- Not reflected ----
  CStaticStackArray<SRecentlyViewedPuppet> en_arvpRecentlyViewed;
  // The brain's own placement (it has no body).
  QuatVect en_qvPlacement = QuatVect::Identity();
  // A client's broken action was reported once already.
  BOOL en_bWarnedBadClientAction = FALSE;

  CPlayerBrainEntity();
  ~CPlayerBrainEntity() override;
  CDataType *mdGetDataType(void) const override;

  // ---- Entity operations ----
  void OnCreate(CEntityProperties *pep) override;
  void OnStep(void) override;
  // Players travel to the next world on a level change.
  BOOL PrepareForWorldChange(void) override { return TRUE; }
  void PostWorldChange(void) override;
  // The puppet is ordered first, then the brain.
  void OrderForIteration(void) override;
  ENetBehavior GetNetBehavior(void) const override { return NEB_PREDICTED; }
  FLOAT GetNetworkPriority(void) const override { return 10.0f; }
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  // The state about to be written for the network / just read from it.
  virtual void PrepareNetWrite(void);
  virtual void AfterNetRead(BOOL bInitialUpdate);
  // On a client: puts the player in its slot of the game information with
  // the puppet the server links, once both are here.
  void TakeServerLinks(void);
  // The replication's hooks of those two (the argument of the second tells
  // an initial update).
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iInitialUpdate) override;
  // The baseline of one client needs nothing of a player brain.
  virtual void AdjustBaseline(INDEX iClient, CEntity *penBaseline);
  void AdjustBaseline(CEntity *penBaseline, ULONG ulFlags) override { CBrainEntity::AdjustBaseline(penBaseline, ulFlags); }
  void OnBoot(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  using CEntity::GetPlacement;

  // ---- Brain operations ----
  BOOL IsOperatorBrain(void) const override { return TRUE; }
  // The authority moved the puppet by force: clients take the server's
  // position and view again.
  void OnPuppetTeleported(void) override;
  // The look direction as last applied.
  virtual Vector3f GetLookAngles(void) { return en_vOperatorLookDirEul; }
  BOOL CreatesFoeManager(void) override { return FALSE; }
  // Take-over: every puppet of the ride group is operated by this brain.
  void OnAttachedToPuppet(void) override;
  BOOL EntersRidesByTeleport(void) override { return TRUE; }
  void OnPuppetWounded(void) override {}

  // ---- Player operations ----
  // Passed to the puppet; nothing without one.
  virtual void PressFireButton(INDEX iButton);
  virtual void ReleaseFireButton(INDEX iButton);
  // The puppet's answer; 0 without a player puppet.
  virtual INDEX OnPrevWeapon(BOOL bShowChangeInWeaponsList);
  virtual INDEX OnNextWeapon(BOOL bShowChangeInWeaponsList);
  // The player's actions of this frame on this machine.
  virtual void ApplyActions(UBYTE ubFireButtonStates, const Vector3f &vLookDirEul, const Vector3f &vRelMove);
  // One frame's actions; on the server also a client's received call.
  virtual void ClientAction(UBYTE ubFireButtonStates, const Vector3f &vLookDirEul, const Vector3f &vRelMove,
                            const Vector3f &vClientPos, const Handle<CBaseEntity> &henClientFloor,
                            const Handle<CPuppetEntity> &henClientMover, UBYTE ubClientResetPosition,
                            UBYTE ubClientResetLookDir);
  // Drops an action with values that are not finite (FALSE, reported once
  // per client); clamps the relative move, masks the fire bits and forgets
  // handles that name no entity of the world or one of the wrong class.
  BOOL SanitizeClientAction(SClientActionArgs &caa);
  // The puppet that physically moves the player (the vehicle it sits in,
  // or its own puppet); null without one.
  CPuppetEntity *GetMover(void);
  // Asks the puppet's current weapon to reload; nothing without either.
  virtual void OnReload(void);
  // Setting it to now opens the assistant.
  virtual void SetAssistantRequestTime(const Time &tm) { en_tmOrvantaInvoked = tm; }
  // Whether something usable is targeted.
  virtual BOOL HasUseTarget(void);
  // Null when the brain has no player puppet.
  virtual CPlayerPuppetEntity *GetPuppet(void);
  // This machine's player: the profile's settings go to the puppet.
  virtual void SetUpLocalPlayer(void);
  // The player's view and HUD into the draw port.
  virtual void RenderHUD(CDrawPort *pdp);
  // Chat lines: a client's line goes to the server, which shows it on
  // every machine.
  virtual void ProcessChatMessage(const CString &cc_strChatLine);
  virtual void DisplayChatMessage(const CString &cc_strChatLine);

  // ---- Remote calls ----
  // On a network client the call goes to the server; a failed send is
  // logged. The local part runs either way.
  void SendToServer(IArgumentStack &as, const char *strFunction);
  // Whether a call of the function runs here on this brain: on the server a
  // call a client sent runs only on that client's own player's brain.
  BOOL AcceptsReceivedCall(const char *strFunction);
  // Where the game has authority the call goes to every client first and
  // runs; elsewhere it runs only while the server's call is carried out.
  BOOL RunsFromAuthority(IArgumentStack &as, const char *strFunction);
  // The argument stack of a call on this brain.
  void BeginCall(IArgumentStack &as);

  // ---- Chapters, respawns and use ----
  // Attached to a slot: the player starts out.
  virtual void StartUp(void);
  // The player's puppet died (the damage names the killer's kind): decides
  // whether the next respawn is in place, and tells the other players.
  void OnPuppetDeath(CDamage &dmg) override;
  // The text that tells the others of the death with its two names (the
  // killer first when a player killed another); empty: nothing is shown.
  virtual void ComposeDeathMessage(const CDamage &dmg, CString &strText, CString &strFirstName,
                                   CString &strSecondName);
  virtual void OnUse(void);
  // The free ride seat with the best score from the puppet's view; FALSE
  // when no live ride offers one.
  virtual BOOL FindRideSeatInView(SRideSeatRef &rsr);
  // The view of the frame (black while en_bRenderView is clear).
  virtual void RenderPlayerView(void);
  // The frame's view: through the player's current camera while the puppet
  // lives (or without a puppet), else the puppet's own view after the
  // camera was stopped; then the HUD's pass in the view. Returns the camera
  // that drew, or null.
  CCameraEntity *RenderViewOfFrame(void);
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
  virtual void BootPlayerInDeathmatch(BOOL bRebootPuppet);
  // The level's script lets a hidden player in.
  virtual void PerformInitialAppear(void);
  // A call without arguments as a player asks for it: a client sends it to
  // the server and goes on (predicting); a server runs a received call only
  // for the sender's own player (FALSE: dropped).
  BOOL RequestRunsHere(const char *strFunction);
  // The placement where the player of the index starts on the chapter.
  QuatVect GetChapterStartPlacement(CChapterInfoEntity *penChapter, INDEX iPlayer, CPuppetEntity *penPuppet);
  // Respawns where the player died (en_qvRespawnPlacement).
  void RespawnInPlace(void);
  // The ride's best free seat as seen from the placement, with its score;
  // FALSE when it offers none (rides without seats offer none).
  virtual BOOL GetBestFreeSeat(CPuppetEntity *penRide, const QuatVect &qvView, SRideSeatRef &rsr);
  // The seat flags of the seat the puppet occupies; 0 without a seat record.
  virtual ULONG GetOccupiedSeatFlags(CPuppetEntity *penPuppet);

  // ---- Aiming and use ----
  // Once per step of the puppet: what the view ray hits, the use and
  // analyse prompts, the aim assistance's target, the player named under
  // the cross-hair and the recently viewed puppets.
  virtual void StepViewRay(void);
  // How far the player reaches to use things; farther with the third-person
  // camera.
  virtual FLOAT GetUsageDistance(void);
  virtual BOOL IsAimAssistanceAllowed(void);
  // The nearest puppet in the aim window with a free line of sight becomes
  // en_henAutoAimed.
  virtual void SearchAimTarget(void);
  virtual void StartAnalyzing(CEntity *penEntity);
  virtual void UpdateTargetedPlayerName(void);
  // The hit entity's record (null for what is not a puppet) is refreshed or
  // added.
  void RememberViewedPuppet(CEntity *penHit);
};

// Moves the puppet's entity to the placement at rest (nothing without one).
void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement);
// The game information of the current world, else of the simulation.
CGameInfoEntity *plrGetGameInfo(void);
// The puppet of the first active player, or null.
CPlayerPuppetEntity *jorrGetLocalPlayer(void);
