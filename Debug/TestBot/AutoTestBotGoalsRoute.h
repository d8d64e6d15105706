#pragma once
// The goals of the test bot's route: follow the marker chain, wait on a
// marker, use (or shoot) the entity a marker names, and teleport onto an
// entity. The follow goal pushes a marker's use and wait goals when it
// reaches the marker, so the wait comes first and the use after it.

#include "Debug/TestBot/AutoTestBotGoals.h"
#include "Engine/Base/Time/Time.h"

class CAutoTestBotMarkerEntity;

class CFollowPathMarkers : public CBaseGoalInfo {
public:
  Time en_tmStarted = Time{-1};  // when the walk to the current marker began

  CFollowPathMarkers() { bgi_gkKind = ATBGK_FOLLOW_PATH_MARKERS; }
  CDataType *mdGetDataType(void) const override;
  Vector3f GetGoalPosition(void) override;
  BOOL IsCompleted(void) override;
  void Update(void) override;
  FLOAT GetSpeedMultiplier(void) override { return GetMarkerSpeed(); }
  CString GetDescription(void) override { return "Follow path markers"; }

  CAutoTestBotMarkerEntity *GetMarker(void) const;
  // Within 1 m, or past the marker's one second when it says to abandon.
  BOOL IsMarkerReached(CAutoTestBotMarkerEntity *penMarker);
};

class CWaitGoalInfo : public CBaseGoalInfo {
public:
  Time bgi_tmTimeGoalReached = Time{-1};  // when the owner arrived at the marker

  CWaitGoalInfo() { bgi_gkKind = ATBGK_WAIT; }
  CDataType *mdGetDataType(void) const override;
  Vector3f GetGoalPosition(void) override;
  BOOL IsCompleted(void) override;
  void Update(void) override;
  void Resume(void) override;
  Vector3f GetNextGoalPoint(void) override;
  FLOAT GetSpeedMultiplier(void) override { return GetMarkerSpeed(); }
  CString GetDescription(void) override;

  CAutoTestBotMarkerEntity *GetMarker(void) const;
  BOOL IsAtMarker(void) const;
};

class CUseEntityGoalInfo : public CBaseGoalInfo {
public:
  BOOL en_bMoveToMarker = TRUE;  // still walking to the marker
  BOOL en_bDone = FALSE;
  Vector3f en_vLookTarget = atbUndefinedVector();
  INDEX en_ctUseTries = 0;

  CUseEntityGoalInfo() { bgi_gkKind = ATBGK_USE_ENTITY; }
  CDataType *mdGetDataType(void) const override;
  BOOL IsCompleted(void) override;
  void Update(void) override;
  void Resume(void) override;
  Vector3f GetLookTarget(void) override { return en_vLookTarget; }
  FLOAT GetSpeedMultiplier(void) override { return GetMarkerSpeed(); }
  CString GetDescription(void) override { return "Use entity"; }

  CAutoTestBotMarkerEntity *GetMarker(void) const;

private:
  void UseByHand(CAutoTestBotMarkerEntity *penMarker, CEntity *penUse);
  void UseByShooting(CEntity *penUse);
};

// Nothing of the bot makes this goal; scripts of tests may.
class CTeleportGoalInfo : public CBaseGoalInfo {
public:
  CTeleportGoalInfo() { bgi_gkKind = ATBGK_TELEPORT; }
  CDataType *mdGetDataType(void) const override;
  BOOL IsValid(void) override;
  BOOL IsCompleted(void) override { return TRUE; }
  void Update(void) override;
  CString GetDescription(void) override { return "Teleporting"; }
  BOOL AdvanceWaypoint(void) override;
};

