#pragma once
// CVQ1PlayerAutoActionHandler: takes the player's body over for short
// scripted runs placed in a level as a chain of player action markers
// (run, wait, key items, materialising, beams, scrollers). The player
// puppet owns one; while a marker is current the handler drives the player
// every simulation step until the marker's action completes, then triggers
// the marker's trigger entity and moves on to the marker's target.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"

class CEntity;
class CPlayerPuppetEntity;
class CVQ1PlayerActionMarkerEntity;
class CCharacterTool;
class CRenderable;
class CTextScrollHudElement;

// The step follows at most this many markers whose actions complete at
// once; a loop of such markers would otherwise never end the step.
#define PAH_MAX_MARKERS_PER_STEP 256

class CVQ1PlayerAutoActionHandler : public CObject {
public:
  CPlayerPuppetEntity *pah_penOwner = nullptr;
  CVQ1PlayerActionMarkerEntity *pah_penCurrentMarker = nullptr;  // null when idle
  FLOAT pah_fVelocityOverride = 0.0f;  // the owner's speed while running
  Time pah_tmWaitEnd{-1};              // -1 tick: no wait runs
  INDEX pah_iMiscState = 0;            // step of multi-step actions
  Ptr<CCharacterTool> pah_pctItemTool;  // the key item the owner holds
  Handle<CRenderable> pah_hreAppearingEffectRenderable;  // owned
  QuatVect pah_qvDesiredUsedItemPlacement = QuatVect::Identity();
  QuatVect pah_qvStartUsedItemPlacement = QuatVect::Identity();
  Time en_tmUsedItemAppearTime{-1};    // -1 tick: the item does not move

  // Not reflected: the current marker's liveness (a deleted marker ends the
  // chain), and the markers completed in the running step, nested steps
  // included (markers may trigger markers).
  Handle<CEntity> pah_henCurrentMarker;
  INDEX pah_ctMarkersInStep = 0;
  INDEX pah_iStepDepth = 0;

  explicit CVQ1PlayerAutoActionHandler(CPlayerPuppetEntity *penOwner = nullptr);
  ~CVQ1PlayerAutoActionHandler() override;
  CDataType *mdGetDataType(void) const override;
  // A read handler follows its marker again.
  void mdPostRead(void);

  // Active while a marker is current.
  BOOL IsActive(void) const { return pah_penCurrentMarker != nullptr; }
  // The current marker; null (and idle from now on) when it was deleted.
  CVQ1PlayerActionMarkerEntity *GetCurrentMarker(void);
  void SetCurrentMarker(CVQ1PlayerActionMarkerEntity *penMarker);
  // A marker's trigger: the player it names (or the closest one) finishes
  // its current action and starts this marker at once.
  static void StartAtMarker(CVQ1PlayerActionMarkerEntity *penMarker, CEntity *penCause);
  // Runs the current marker's action, and the following markers' while
  // actions complete at once (at most PAH_MAX_MARKERS_PER_STEP of them).
  void Step(void);
  // Ends the current action: waits, states, the item tool, the played
  // animation and the appearing effect.
  void FinishCurrentAction(void);

  // Timed waits in simulation time.
  void StartWait(FLOAT fSeconds);
  BOOL WaitPassed(void) const;
  void ClearWait(void);
  // Ends a multi-step action: no wait, back at its first step; TRUE.
  BOOL EndSteps(void);

  // The key item (PlayerAutoActionItems.cpp).
  virtual void PickUpKeyItem(void);
  virtual void DrawAndPlaceKeyItem(void);
  virtual void ReleaseItemTool(void);
  virtual BOOL StepPickItem(void);
  virtual BOOL StepUseItem(void);
  // Looking around (PlayerAutoActionHandler.cpp).
  virtual BOOL StepLookAround(void);
  // Materialising and the beam (PlayerAutoActionAppearing.cpp).
  virtual BOOL StepAppearing(void);
  // The HUD's text scroller (PlayerAutoActionHandler.cpp).
  virtual void StartIntroScroller(void);
  virtual void StartCreditsScroller(void);
  virtual void StopScroller(void);
  virtual BOOL StepTravelingInBeam(void);

  // Executes the current marker's action once; TRUE when it completed.
  BOOL ExecuteCurrentAction(void);
  // Runs the owner to the current marker; TRUE on arrival.
  BOOL RunToMarker(BOOL bStopOnArrival);
  // Teleports the owner (or, cooperatively, every living player) to the
  // current marker.
  void TeleportToMarker(void);
  // Records the level statistics under the level the marker leads to.
  void RecordStats(void);
  // The level that a record-stats marker leads to: its world link, else the
  // first world link triggered along its chain, else the world's only world
  // link; empty with bEndOfGame set when the chain reaches the end of the
  // game first.
  static CString FindNextLevel(CVQ1PlayerActionMarkerEntity *penMarker, BOOL &bEndOfGame);
  // Ends the owner's played animation on the default layer and on layer 3
  // (only while the owner is booted and alive).
  void EndPlayedAnimation(void);
  // The owner's text scroller; null (with a code guard report) without a HUD
  // or without the element.
  CTextScrollHudElement *GetScroller(void);
  // A first-episode camera that the user breaks off: while the player's
  // automatic actions run, the camera's target is triggered with the player
  // as cause. TRUE when it was.
  static BOOL TriggerOnCameraBreak(CPlayerPuppetEntity *ppup, CEntity *penCamera, CEntity *penTarget);
};

// The end of a level's statistics, for the level to go to (empty at the end
// of the game), where the game has authority: the current level's record is
// finished under the world's file name and archived, then sent to every
// machine. Nothing without a game information; an unnamed world is a code
// guard report.
void RecordLevelStats(const CString &strNextLevel);
