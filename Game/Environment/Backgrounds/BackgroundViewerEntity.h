#pragma once
// The background viewer: the point a separate background scene is seen
// from, for the views inside its active range. Like a cube background, it
// takes over its range when activated (by script or by an EStart event).
// It never steps.
//
// Main thread only.

#include "Game/Environment/Backgrounds/CubeBackgroundEntity.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CEditorPrimitiveRenderable;

// The editor marker's colour.
#define BGV_MARKER_COLOR 0xFFFF00FFUL
// How far the background scene reaches around the viewer.
#define BGV_VIEWER_DISTANCE 100.0f

class CBackgroundViewerProperties : public SBaseProperties {
public:
  BOOL ep_bActive = TRUE;
  Box3f ep_boxActiveRange = CBG_DEFAULT_RANGE;

  CDataType *mdGetDataType(void) const override;
  // The cube from -50 to 50.
  Box3f GetEditorBox(void) override;
  // Always.
  BOOL IsImportant(void) override;
};

class CBackgroundViewerEntity : public SBaseEntity {
public:
  CSimpleBackgroundViewerRenderable *en_pbvViewer = nullptr;  // owned, while active
  CEditorPrimitiveRenderable *en_pre = nullptr;               // owned
  QuatVect en_qvPlacement = QuatVect::Identity();
  Box3f en_boxActiveRange = CBG_DEFAULT_RANGE;
  // Kept when an overlapping one takes over: the next boot brings the
  // viewer back.
  BOOL en_bActive = FALSE;

  CBackgroundViewerEntity() = default;
  CBackgroundViewerEntity(const CBackgroundViewerEntity &) = delete;
  CBackgroundViewerEntity &operator=(const CBackgroundViewerEntity &) = delete;
  ~CBackgroundViewerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  // Nothing: the viewer keeps its place.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The marker's placement.
  void GetPlacement(QuatVect &qvPlacement) const override;
  // The active range.
  void RenderDebugTranslucent3D(void) override;
  void OnShutDown(void) override;
  void OnBoot(void) override;
  // EStart activates the viewer.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // Script command: becomes the active viewer of its range.
  void Activate(void);
  // The viewer renderable at the placement; nothing when there is one.
  void CreateBackgroundViewer(void);
  void DeleteBackgroundViewer(void);
};

// ---- activation among the backgrounds and viewers of the current world

// The first distant light's properties of the current world, or null.
CEntityProperties *FindFirstDistantLight(void);
// Every other cube background's or viewer's properties whose range overlaps
// (bounds included) that of the given ones is made inactive and its entity
// made again from them.
void DeactivateOverlappingBackgrounds(CEntityProperties *pep);
// The entity (a cube background or a viewer) takes over its range: every
// other one whose range overlaps loses its viewer renderable (a cube
// background its active state too), and it makes its own.
void ActivateBackground(CEntity *pen);
