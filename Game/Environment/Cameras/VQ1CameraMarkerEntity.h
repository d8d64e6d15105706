#pragma once
// A point on the first-episode camera's ring: where the camera passes, how
// long it takes to the next marker, the spline's tension, continuity and
// bias there, the FOV and fade colour, what to look at, whom to trigger,
// and whether the camera stops here or passes straight through.

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

// The editor marker's colour, shared with the camera.
#define VQ1CAM_MARKER_COLOR 0xFF3F0000UL

class CVQ1CameraMarkerProperties : public SBaseProperties {
public:
  FLOAT ep_fDeltaTime = 5.0f;  // seconds to the next marker
  FLOAT ep_fBias = 0.0f;
  FLOAT ep_fTension = 0.0f;
  FLOAT ep_fContinuity = 0.0f;
  BOOL ep_bStopMoving = FALSE;
  FLOAT ep_fFOV = 90.0f;
  BOOL ep_bSkipToNext = FALSE;
  COLOR ep_colFade = 0;
  Handle<CEntityProperties> ep_hepTrigger;
  Handle<CEntityProperties> ep_hepViewTarget;
  FLOAT ep_fRatioX = 0.5f;
  FLOAT ep_fRatioY = 0.5f;
  FLOAT ep_fRatioZ = 0.5f;
  BOOL ep_bTargetCaller = FALSE;
  Handle<CEntityProperties> ep_hepTarget;  // the next marker

  CDataType *mdGetDataType(void) const override;
  // Values that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1CameraMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // owned, with the arrow; holds the placement
  FLOAT en_fDeltaTime = 5.0f;
  FLOAT en_fBias = 0.0f;
  FLOAT en_fTension = 0.0f;
  FLOAT en_fContinuity = 0.0f;
  BOOL en_bStopMoving = FALSE;
  FLOAT en_fFOV = 90.0f;
  BOOL en_bSkipToNext = FALSE;
  COLOR en_colFade = 0;
  Handle<CEntity> en_henTrigger;
  Handle<CEntity> en_henViewTarget;
  Vector3f en_vPosRatio = Vector3f(0.5f, 0.5f, 0.5f);
  BOOL en_bTargetCaller = FALSE;  // look at the camera's player
  Handle<CEntity> en_henTarget;  // the next marker

  CVQ1CameraMarkerEntity() = default;
  CVQ1CameraMarkerEntity(const CVQ1CameraMarkerEntity &) = delete;
  CVQ1CameraMarkerEntity &operator=(const CVQ1CameraMarkerEntity &) = delete;
  ~CVQ1CameraMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values that cannot be used take safe ones.
  void mdPostRead(void) override;
  void OnAfterRestore(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;

private:
  void MakeMarker(const QuatVect &qvPlacement);
};
