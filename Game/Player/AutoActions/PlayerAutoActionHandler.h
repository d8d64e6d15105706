#pragma once
// CVQ1PlayerAutoActionHandler: takes the player's body over for short
// scripted runs placed in a level as a chain of player action markers
// (run, wait, key items, materialising, beams, scrollers). The player
// puppet owns one; while a marker is current the handler drives the player
// every simulation step until the marker's action completes, then triggers
// the marker's trigger entity and moves on to the marker's target.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Ptr.h"

class CEntity;
class CPlayerPuppetEntity;
class CVQ1PlayerActionMarkerEntity;
class CCharacterTool;
class CRenderable;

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

  explicit CVQ1PlayerAutoActionHandler(CPlayerPuppetEntity *penOwner = nullptr);
  ~CVQ1PlayerAutoActionHandler() override;
  CDataType *mdGetDataType(void) const override;

  // Active while a marker is current.
  BOOL IsActive(void) const { return pah_penCurrentMarker != nullptr; }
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
};
