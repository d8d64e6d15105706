#pragma once
// The cut-scene camera of the first-episode levels. A trigger starts it for
// one player, who alone sees through it (the player's own camera link). It
// flies a tension-continuity-bias spline through a closed ring of camera
// markers, with the field of view, fade colour and view targets changing
// from marker to marker; or it circles a target for a time (auto rotation);
// or, with neither, it shows its placed view for ep_fTime seconds. The
// server runs it and mirrors its start and stop to the clients, which fly
// the path themselves.
//
//   VQ1CameraEntity.cpp        life cycle, events, start, stop and break
//   VQ1CameraFlight.cpp        the ring check, path step and auto rotation
//   VQ1CameraMarkerEntity.cpp  the marker
//   VQ1CameraDeclarations.cpp  reflection and the repair of what is read
//
// Main thread only.

#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Environment/Cameras/VQ1CameraMarkerEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Events/EntityEvents.h"

class CPlayerPuppetEntity;

// The aspect ratios of the two screen kinds, as levels were made for them.
#define VQ1CAM_WIDE_ASPECT 1.7778f
#define VQ1CAM_NARROW_ASPECT 1.3333f
// Links followed at most when the ring is checked.
#define VQ1CAM_MAX_RING_LINKS 500

class CVQ1CameraProperties : public CCameraProperties {
public:
  FLOAT ep_fTime = 5.0f;
  FLOAT ep_fFOV = 90.0f;
  Handle<CEntityProperties> ep_hepTarget;  // the first marker
  Handle<CEntityProperties> ep_hepOnBreak;
  BOOL ep_bWideScreen = TRUE;
  BOOL ep_bIgnoreTimeStretch = FALSE;
  BOOL ep_bAutoRotation = FALSE;
  FLOAT ep_fStartHdg = 0.0f;  // degrees
  FLOAT ep_fRotateSpeed = 180.0f;  // degrees per second
  FLOAT ep_fRotateTime = 8.0f;
  FLOAT ep_fRadX = 8.0f;
  FLOAT ep_fHeight = 4.0f;
  FLOAT ep_fRadZ = 8.0f;
  Handle<CEntityProperties> ep_hepAutoCameraEndTarget;
  EventEType ep_eetAutoCameraEndEvent = EET_STOP;

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults, an event type outside
  // the type EET_STOP.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1CameraEntity : public CCameraEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // owned; holds the placement
  FLOAT en_fTime = 5.0f;
  FLOAT en_fFOV = 90.0f;  // the current one
  Handle<CEntity> en_henTarget;  // the marker the flight heads for
  Handle<CEntity> en_henOnBreak;
  BOOL en_bWideScreen = TRUE;
  BOOL en_bIgnoreTimeStretch = FALSE;  // kept; the flight does not read it
  BOOL en_bAutoRotation = FALSE;
  FLOAT en_fStartHdg = 0.0f;
  FLOAT en_fRotateSpeed = 180.0f;
  FLOAT en_fRotateTime = 8.0f;
  FLOAT en_fRadX = 8.0f;
  FLOAT en_fHeight = 4.0f;
  FLOAT en_fRadZ = 8.0f;
  Handle<CEntity> en_henAutoCameraEndTarget;
  EventEType en_eetAutoCameraEndEvent = EET_STOP;
  Time en_tmMoveStart{0};  // of an auto rotation
  Handle<CEntity> en_henPlayer;  // replicated
  Vector3f en_vRelTargetOffset = Vector3f(0, 0, 0);  // of the circled point
  Time en_tmAtMarker{0};  // of the last arrival
  FLOAT en_fTimeDelta = 0.0f;  // seconds of the current segment
  Handle<CEntity> en_henLastMarker;  // where the segment starts
  COLOR en_colFade0 = 0;
  COLOR en_colFade1 = 0;
  Handle<CEntity> en_henViewTarget0;
  Handle<CEntity> en_henViewTarget1;
  Vector3f en_vPosRatio0 = Vector3f(0, 0, 0);
  Vector3f en_vPosRatio1 = Vector3f(0, 0, 0);
  // The segment: end positions, FOVs, rotations, their tangents and inner
  // control rotations.
  Vector3f en_vPNp0 = Vector3f(0, 0, 0);
  Vector3f en_vPNp1 = Vector3f(0, 0, 0);
  FLOAT en_fFOVp0 = 0.0f;
  FLOAT en_fFOVp1 = 0.0f;
  Quaternion en_qPNp0 = Quaternion::Identity();
  Quaternion en_qPNp1 = Quaternion::Identity();
  FLOAT en_fTFOVp0 = 0.0f;
  FLOAT en_fTFOVp1 = 0.0f;
  Quaternion en_qANp0 = Quaternion::Identity();
  Quaternion en_qANp1 = Quaternion::Identity();
  Vector3f en_vTNp0 = Vector3f(0, 0, 0);
  Vector3f en_vTNp1 = Vector3f(0, 0, 0);
  BOOL en_bStopped = FALSE;  // while TRUE the camera only leaves the stepping list

  CVQ1CameraEntity() = default;
  CVQ1CameraEntity(const CVQ1CameraEntity &) = delete;
  CVQ1CameraEntity &operator=(const CVQ1CameraEntity &) = delete;
  ~CVQ1CameraEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that cannot be used take safe ones.
  void mdPostRead(void) override;
  // The marker, which is not saved, is made again.
  void OnAfterRestore(void) override;

  // ---- life cycle (VQ1CameraEntity.cpp)
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  void OnBoot(void) override {}
  // A received player that is no player puppet counts as none.
  void ApplyReceivedState(INDEX iArgument) override;
  // ETrigger starts the camera for the causer's player.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // ---- the camera's interface
  void UserBreak1(void) override { UserBreak_net(); }
  void UserBreak2(void) override { UserBreak_net(); }
  // Mirrored as StopCameraInternal_net.
  void StopCameraInternal(void) override { StopCameraInternal_net(); }
  void TriggerOnBreak(void) override;
  FLOAT GetAspectRatio(void) override { return en_bWideScreen ? VQ1CAM_WIDE_ASPECT : VQ1CAM_NARROW_ASPECT; }
  FLOAT GetFOV(void) override { return en_fFOV; }
  FLOAT GetFocus(void) override { return 0.0f; }
  // From the segment's start colour to its end colour over the segment.
  COLOR GetFadeColor(void) override;

  // ---- script functions; the _net ones are mirrored
  // The start for the player: the authority sends it to the clients first;
  // a player that is no player puppet starts nothing.
  void StartCameraInternal_net(const Handle<CPlayerPuppetEntity> &henPlayer);
  // Thinks cancelled and the player's camera link released; the stepping
  // goes on.
  void StopCameraInternal_net(void);
  // The player's break: a client sends it to the server and runs it too.
  void UserBreak_net(void);

  // ---- the flight (VQ1CameraFlight.cpp)
  // Checks the ring and starts stepping at its first marker; logs and stays
  // still on a broken ring.
  void StartFlight(void);
  void StepPath(void);
  void StepAutoRotation(void);
  // The path stops at a marker or a marker has gone: stepping ends and the
  // camera stops.
  void EndFlight(void);
  // The player's camera link, or the world's, lets go of this camera.
  void ReleasePlayerLink(void);

  CPlayerPuppetEntity *GetPlayer(void) const;
  static CVQ1CameraMarkerEntity *MarkerOf(const Handle<CEntity> &hen);
  // Sends from the camera on behalf of its player.
  void SendFromCamera(const Handle<CEntity> &henTarget, EventEType eet);

private:
  void MakeMarker(const QuatVect &qvPlacement);
};

// The point of the entity looked at: its bounding box at the ratios between
// its world-space corners; its position without a valid box.
Vector3f vq1camViewPoint(CEntity *pen, const Vector3f &vRatio);
// The rotation looking along the direction (not normalised; zero looks
// along heading 0 with the 1/|d| factor capped at 3e38).
Quaternion vq1camLookAlong(const Vector3f &vDirection);
