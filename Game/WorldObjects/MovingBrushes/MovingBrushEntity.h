#pragma once
// The first-episode moving brush: a model that travels a chain of moving
// brush markers, waiting at each, optionally rolling about its own axis,
// playing start, travel and stop sounds of static sound entities, sending
// events when it reaches markers, is touched or damaged, hurting what
// touches or blocks it, breaking apart when its health runs out, and
// closing the visibility portals it covers while it rests at a marker that
// blocks visibility. Doors, lifts and moving walls are built from it; two
// brushes can be the two wings of one door.
//
// Its motion is not integrated from speeds: the chain is laid out once as
// a timeline (MovingBrushPath.h) and the brush's state is the path time.
// Each step the path time advances, the wanted placement is interpolated
// on the current segment and the kinematic body gets the velocities that
// carry it there within the step. The server replicates the path time and
// a few counters; a client runs the same timeline and melts its error away.
//
//   MovingBrushEntity.cpp        life cycle, steps, events, touch and block, sounds
//   MovingBrushProperties.cpp    the placed settings and their editor answers
//   MovingBrushMarker.cpp        the markers
//   MovingBrushPath.cpp          layout, cursor, wrap
//   MovingBrushDamage.cpp        damage, destruction, stone debris
//   MovingBrushVisibility.cpp    portal blocking, the door's two wings, hide and show
//   MovingBrushReplication.cpp   server and client sides of the network update
//   MovingBrushDeclarations.cpp  reflection
//
// Main thread only.

#include "Game/WorldObjects/MovingBrushes/MovingBrushMarker.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushPath.h"
#include "Game/WorldObjects/MovingBrushes/MovingBrushProperties.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CBody;
class CDamage;
class CModelComponent;
class CSoundSource;

// No bounce pending.
constexpr Time MBR_TIME_NONE = {(SQUAD)-1};
// How long a bounce backs the brush up.
#define MBR_BOUNCE_TIME 0.101f
// The collision layer of the brush's mechanism.
#define MBR_COLLISION_LAYER "moving_brush"
// Modes of the visibility update: 2 only reopens.
#define MBR_VISIBILITY_REOPEN_ONLY 2
// The network update priority (the entity base gives 2).
#define MBR_NETWORK_PRIORITY 5.0f

class CVQ1MovingBrushEntity : public SBaseEntity {
public:
  CModelComponent *en_pecoModel = nullptr;  // owned
  CSoundSource *en_pssStartSound = nullptr;  // owned; made on first use
  CSoundSource *en_pssFollowSound = nullptr;
  CSoundSource *en_pssStopSound = nullptr;
  CSoundSource *en_pssDestruction = nullptr;
  BOOL en_bDestroyed = FALSE;  // replicated
  BOOL en_bHidden = FALSE;     // replicated
  FLOAT en_fPathDurationToLoopTarget = 0.0f;  // where the loop begins
  FLOAT en_fTotalPathDuration = 0.0f;
  FLOAT en_fCurrentPathDuration = 0.0f;  // the path time
  FLOAT en_fNetCurrentPathDuration = 0.0f;
  ULONG en_ulNetCurrentPathDuration = 0;  // replicated: the bits of the server's path time
  FLOAT en_fPredictedPathDurationError = 0.0f;  // client: own minus server's
  UBYTE en_ubMovementStateChangeCounter = 0;    // starts and stops with authority
  UBYTE en_ubNetMovementStateChangeCounter = 0;  // replicated
  BOOL en_bNetMoving = FALSE;                    // replicated
  FLOAT en_fStopMovingPathDuration = -1.0f;      // client: where to stop; -1 none
  UBYTE en_ubTeleportMovingBrushCounter = 0;
  UBYTE en_ubNetTeleportMovingBrushCounter = 0;  // replicated
  Handle<CVQ1MovingBrushMarkerEntity> en_penTarget;  // the first marker
  // Copies of the properties.
  BOOL en_bAutoStart = FALSE;
  FLOAT en_fSpeed = 1.0f;
  FLOAT en_fWaitTime = 0.0f;
  BOOL en_bMoveOnTouch = FALSE;
  BlockAction en_ebaAction = BA_NONE;
  FLOAT en_fBlockDamage = 10.0f;
  BOOL en_bPlayersOnly = TRUE;
  BOOL en_bDynamicShadows = FALSE;
  EventEType en_eetTouchEvent = EET_IGNORE;
  Handle<SBaseEntity> en_henTouchEvent;
  TouchOrDamageEvent en_tdeSendEventOnDamage = TDE_TOUCHONLY;
  Handle<CEntity> en_henSwitch;  // the switch the player's use goes through
  FLOAT en_fBankingRotationTime = 0.0f;  // replicated
  Handle<CEntity> en_henSoundStart;
  Handle<CEntity> en_henSoundStop;
  Handle<CEntity> en_henSoundFollow;
  FLOAT en_fHealth = -1.0f;
  BOOL en_bBlowupByBull = FALSE;
  EventEType en_eetBlowupEvent = EET_IGNORE;
  Handle<SBaseEntity> en_henBlowupEvent;
  BOOL en_bMoveOnDamage = FALSE;
  FLOAT en_fTouchDamage = 0.0f;
  COLOR en_colDebrises = 0x00FFFFFFUL;
  INDEX en_ctDebrises = 12;
  FLOAT en_fCandyEffect = 0.0f;
  FLOAT en_fCubeFactor = 1.0f;
  BOOL en_bBlowupByDamager = FALSE;
  // Kept at these values; saved with the rest.
  EventEType en_eetMarkerEvent = EET_IGNORE;
  Handle<SBaseEntity> en_henMarkerEvent;
  BOOL en_bMoving = FALSE;
  BOOL en_bRotating = FALSE;  // replicated
  BOOL en_bForceStop = FALSE;
  BOOL en_bNoRotation = FALSE;  // seeds the cursor
  Vector3f en_vDesiredTranslation = Vector3f(0, 0, 0);
  Vector3f en_vDesiredRotationEul = Vector3f(0, 0, 0);
  BOOL en_bInverseRotate = FALSE;  // seeds the cursor
  BOOL en_bMoveToMarker = FALSE;
  BOOL en_bSkipMarker = FALSE;
  BOOL en_bValidMarker = FALSE;  // the current marker has a next one
  FLOAT en_fXLimitSign = 0.0f;
  FLOAT en_fYLimitSign = 0.0f;
  FLOAT en_fZLimitSign = 0.0f;
  FLOAT en_fHLimitSign = 0.0f;
  FLOAT en_fPLimitSign = 0.0f;
  FLOAT en_BLimitSign = 0.0f;
  Vector3f en_vStartTranslation = Vector3f(0, 0, 0);
  Vector3f en_vStartRotationEul = Vector3f(0, 0, 0);
  FLOAT en_fCourseLength = 0.0f;
  FLOAT en_fHeadLenght = 0.0f;
  FLOAT en_fPitchLenght = 0.0f;
  FLOAT en_fBankLenght = 0.0f;
  Time en_tmBounceEndTime = MBR_TIME_NONE;
  Handle<CBody> en_pbo;  // the body of the mechanism's first part
  // The portals this brush closed, and the visibility age then.
  CStaticStackArray<VisPolyLocator> en_avplClosedPortals;
  ULONG en_ulVisibilityAge = 0xFFFFFFFFUL;
  BOOL en_bBlockingVisibility = FALSE;
  Handle<CVQ1MovingBrushEntity> en_henOtherDoorWing;
  BOOL en_bHasOtherDoorWing = FALSE;
  // The model component is not saved: what a restore builds it from.
  Ptr<CModelConfiguration> en_pmcSavedModel;
  QuatVect en_qvSavedPlacement = QuatVect::Identity();

  CVQ1MovingBrushEntity();
  CVQ1MovingBrushEntity(const CVQ1MovingBrushEntity &) = delete;
  CVQ1MovingBrushEntity &operator=(const CVQ1MovingBrushEntity &) = delete;
  // Reopens what it still holds closed.
  ~CVQ1MovingBrushEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saving: the model and placement are taken before writing; values the
  // brush cannot use take safe ones after reading; the restore builds the
  // model component again.
  void mdPreWrite(void);
  void mdPostRead(void) override;
  void OnAfterRestore(void) override;

  // ---- life cycle (MovingBrushEntity.cpp)
  // The model component with the collision layer "moving_brush", the
  // settings, the body and the visibility.
  void OnCreate(CEntityProperties *pep) override;
  // Links, the door's other wing, the path's layout and the visibility.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnBoot(void) override;
  void OnStep(void) override;
  void OnTouch(const SContactNotification &cn) override;
  void OnBlocked(const SContactNotification &cn) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  ENetBehavior GetNetBehavior(void) const override;
  FLOAT GetNetworkPriority(void) const override;
  FLOAT GetRelevantDistance(void) const override;
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // The model component from the properties (none: the saved copies), with
  // the brush's collision.
  void CreateModelComponent(CVQ1MovingBrushProperties *pbp);
  // The model component again when the brush has none (read from a file).
  void RebuildModelComponent(void);

  // ---- movement (MovingBrushEntity.cpp)
  void StartMoving(void);
  void StopMoving(void);
  // The banking roll of the current segment, or its end.
  void ApplyBanking(void);
  // Puts the brush at the path time at once (clients snap so).
  void SetPathPosition(FLOAT fPathTime);
  // To the next marker that stops the brush.
  void TeleportToStopMarker(void);
  // A fresh cursor walked to the path time, without events.
  void WalkCursor(SMovingBrushCursor &mbc) const;
  // The player always, anyone when not players only; a character only
  // while alive.
  BOOL IsValidActivator(CEntity *pen) const;
  // Plays the static sound entity's sound on the source (made on first
  // use); nothing when the entity does not resolve.
  void PlaySound(const Handle<CEntity> &henSound, CSoundSource *&pss);
  static void StopSource(CSoundSource *pss);
  CBody *GetBody(void) const;

  // ---- damage and destruction (MovingBrushDamage.cpp)
  void OnReceiveDamage(CDamage &dmg) override;
  BOOL IsDamageable(void) const override;
  // While the health is above 0.
  BOOL CanBeDestroyed(void) const;
  void OnDestroy(INDEX iReason) override;
  BOOL IsDestroyed(void) const override;
  // The stone debris of a brush whose model has no destruction entries.
  void BreakIntoStones(void);

  // ---- visibility (MovingBrushVisibility.cpp)
  // The visibility refresh: reopens what the brush holds closed and, unless
  // the mode only reopens, closes again what its model covers when it rests
  // at a marker that blocks visibility (with the other wing resting at one
  // too); then the same for the other wing when asked.
  void UpdateVisibilitySectors(INDEX iMode, BOOL bOtherWing);
  // The model renderable linked into the domain's sectors refreshes as
  // above; taken out of them, it only reopens.
  void OnRenderableNotify(CRenderable *pre, INDEX iKind) override;
  // Whether it rests exactly at a marker that blocks visibility.
  BOOL IsBlockingVisibility(void) const;
  void ReopenPortals(void);
  // The first-episode effect marker makes brushes disappear and come back.
  void Hide(void);
  void Show(void);

  // ---- replication (MovingBrushReplication.cpp)
  void PrepareNetSync(void) override;
  void ApplyReceivedState(INDEX iArgument) override;
  // Client: moves the path time toward the server's before it advances;
  // TRUE when it snapped.
  BOOL CorrectClientPathTime(void);
};

// The stone models a brush breaks into without destruction entries.
#define MBR_STONE_MODELS 4
extern const char *const mbr_astrStoneModels[MBR_STONE_MODELS];
