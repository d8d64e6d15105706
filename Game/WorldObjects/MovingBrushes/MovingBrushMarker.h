#pragma once
// One point of a first-episode moving brush's path. Markers form a chain
// through their targets, which may end or loop back to an earlier marker.
// A marker does nothing itself: the brush reads its placement and, from
// this marker on, its overrides of the brush's travel and wait times,
// block damage, banking, touch behaviour, touch event and sounds. The
// defaults leave the brush's values as they are. In the editor it shows as
// a small box.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/AI/Navigation/Markers/EnemyMarkerEntity.h"

class CEditorPrimitiveRenderable;

// The editor box of a marker.
#define MBM_BOX_SIZE 0.5f
#define MBM_BOX_COLOR 0xFFBFBFFFUL

class CVQ1MovingBrushMarkerProperties : public SBaseProperties {
public:
  Handle<CEntityProperties> ep_hepTarget;  // the next marker; none ends the path
  BOOL ep_bInverseRotate = FALSE;          // carried along; nothing reads it
  FLOAT ep_fSpeed = -1.0f;                 // travel time on from here when > 0
  FLOAT ep_fWaitTime = -1.0f;              // wait here when >= 0
  BOOL ep_bStopMoving = FALSE;
  BoolEType ep_betMoveOnTouch = BET_IGNORE;
  FLOAT ep_fBlockDamage = -1.0f;           // when >= 0
  FLOAT ep_fBankingRotationTime = -1.0f;   // when >= 0; 0 ends the roll
  BOOL ep_bBankingClockwise = TRUE;        // FALSE negates the banking time
  BOOL ep_bNoRotation = FALSE;
  BOOL ep_bBlockVisibility = FALSE;
  EventEType ep_eetMarkerEvent = EET_IGNORE;
  Handle<CEntityProperties> ep_hepMarkerEvent;
  EventEType ep_eetTouchEvent = EET_IGNORE;
  Handle<CEntityProperties> ep_hepTouchEvent;
  Handle<CEntityProperties> ep_hepSoundStart;
  Handle<CEntityProperties> ep_hepSoundStop;
  Handle<CEntityProperties> ep_hepSoundFollow;

  CDataType *mdGetDataType(void) const override;
  // Enumerations outside their values take their defaults, numbers that
  // are not finite theirs.
  void mdPostRead(void) override;
  // ±0.25.
  Box3f GetEditorBox(void) override;
};

class CVQ1MovingBrushMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // owned; holds the placement
  Handle<CVQ1MovingBrushMarkerEntity> en_penTarget;
  BOOL en_bInverseRotate = FALSE;
  FLOAT en_fSpeed = -1.0f;
  FLOAT en_fWaitTime = -1.0f;
  BOOL en_bStopMoving = FALSE;
  BoolEType en_betMoveOnTouch = BET_IGNORE;
  FLOAT en_fBlockDamage = -1.0f;
  FLOAT en_fBankingRotationTime = -1.0f;
  BOOL en_bBankingClockwise = TRUE;
  BOOL en_bNoRotation = FALSE;
  EventEType en_eetMarkerEvent = EET_IGNORE;
  Handle<SBaseEntity> en_henMarkerEvent;
  EventEType en_eetTouchEvent = EET_IGNORE;
  Handle<SBaseEntity> en_henTouchEvent;
  Handle<CEntity> en_henSoundStart;
  Handle<CEntity> en_henSoundStop;
  Handle<CEntity> en_henSoundFollow;
  BOOL en_bBlockVisibility = FALSE;
  // The box is not copied with the entity: where it stands.
  QuatVect en_qvSavedPlacement = QuatVect::Identity();

  CVQ1MovingBrushMarkerEntity() = default;
  CVQ1MovingBrushMarkerEntity(const CVQ1MovingBrushMarkerEntity &) = delete;
  CVQ1MovingBrushMarkerEntity &operator=(const CVQ1MovingBrushMarkerEntity &) = delete;
  ~CVQ1MovingBrushMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Copies the settings and makes the editor box at the placement.
  void OnCreate(CEntityProperties *pep) override;
  // Resolves the next marker (refused when its spawn flags are more
  // restrictive) and the links to entities.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A marker read or copied without its box gets it again.
  void OnBoot(void) override;
  void mdPostRead(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The editor box's absolute placement; the identity without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
};
