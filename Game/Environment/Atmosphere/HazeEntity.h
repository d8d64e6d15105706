#pragma once
// The haze: distance haze filling a box, its colour and distances chosen
// by the viewing direction from a list of entries, one per heading. The
// entries go, sorted by heading, to one haze renderable; the box edges fade
// over the fade distance. It does not step.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CGenericAnimator;
class CHazeEffectRenderable;

// The editor marker and the haze box drawn for debugging.
#define HAZE_MARKER_COLOR 0xFFFFFFFFUL
#define HAZE_BOX_COLOR    0x40FFFFFFUL
// Properties stored below this format hold one direction in their older
// members.
#define HAZE_DIRECTIONS_FORMAT 8

// The haze seen along one heading.
struct CHazeParams {
  INDEX hp_iAngle = 0;                             // "Angle", degrees
  Color4f hp_vcolHaze = Color4f(100, 100, 100, 1);  // "Color"; alpha within [0, 1]
  FLOAT hp_fNear = 0.0f;                           // "Near": where the haze starts
  FLOAT hp_fFar = 100.0f;                          // "Far": full haze, at least max(0.01, near)
  FLOAT hp_fFarClip = 0.0f;                        // "Far clip distance"
};

class CHazeProperties : public CBaseProperties {
public:
  FLOAT ep_fSizeX = 100.0f;                     // "Width"
  FLOAT ep_fSizeY = 100.0f;                     // "Height"
  FLOAT ep_fSizeZ = 100.0f;                     // "Depth"
  FLOAT ep_fFadeDistance = 10.0f;               // "Fade", at most 0.4999 x the smallest size
  CStaticStackArray<CHazeParams> ep_ahpDirections;  // "Directions"
  IDENT ep_idParentPart;                        // "Parent part"
  // The single direction of older data; emptied when it is moved over.
  Color4f ep_vcolHaze = Color4f(0, 0, 0, 0);
  FLOAT ep_fNear = 0.0f;
  FLOAT ep_fFar = 1.0f;
  FLOAT ep_fFarClip = 0.0f;
  Ptr<CGenericAnimator> ep_pgaGenericAnimator;  // "Animator"

  // One direction of the defaults.
  CHazeProperties();
  ~CHazeProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Older data moves its single direction into the first entry (or into a
  // new one when there is none); FLOAT members that are not finite take
  // their defaults (a direction's near 0), a broken colour its default.
  void mdPostRead(void) override;
  // (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5).
  Box3f GetEditorBox(void) override;
  // The three sizes.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
  BOOL IsImportant(void) override;
};

class CHazeEntity : public CBaseEntity {
public:
  CHazeEffectRenderable *en_pre = nullptr;  // owned, with the editor marker under it
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  CHazeEntity() = default;
  CHazeEntity(const CHazeEntity &) = delete;
  CHazeEntity &operator=(const CHazeEntity &) = delete;
  ~CHazeEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Corrects the fade, the alphas, the far distances and the angles
  // (written back) and makes the haze renderable with the directions in
  // ascending heading (equal headings in stored order).
  void OnCreate(CEntityProperties *pep) override;
  // Hangs the haze from the parent's part.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OrderForIteration(void) override;
  // The haze box.
  void RenderDebugTranslucent3D(void) override;
  void OnBoot(void) override;
  // A read world's haze joins the rendering again.
  void OnWorldStarted(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  void DeleteRenderable(void);
};
