#pragma once
// The speed controller: an oriented box of a level inside which players
// move at a set speed. It has no behaviour of its own: the world
// information lists every controller when the world starts, and the player
// looks the point 1 m above its placement up in that list. The box is
// centred on the controller's placement, sized and turned by it; a sphere
// marks it in the editor. Nothing is replicated: every machine has the
// level's controllers.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;

// The editor marker's colour, and the box's default colour.
#define SCE_MARKER_COLOR 0xFF0000FFUL
#define SCE_BOX_COLOR    0x60FFBF7FUL

class CSpeedControllerProperties : public CBaseProperties {
public:
  COLOR ep_colSpeedController = SCE_BOX_COLOR;         // "Color"
  Vector3f ep_vSize = Vector3f(16.0f, 4.0f, 16.0f);    // "Size", metres
  FLOAT ep_fSpeed = 10.0f;                             // "Speed"

  CDataType *mdGetDataType(void) const override;
  // A size or speed that is not finite takes its default.
  void mdPostRead(void) override;
  // The box from -size/2 to +size/2.
  Box3f GetEditorBox(void) override;
  // The editor's resizing writes and reads the size; both succeed.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CSpeedControllerEntity : public CBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned; the marker and the placement
  COLOR en_colSpeedController = SCE_BOX_COLOR;
  Vector3f en_vSize = Vector3f(16.0f, 4.0f, 16.0f);  // the box's extent
  FLOAT en_fSpeed = 10.0f;                           // the speed of players inside

  CSpeedControllerEntity() = default;
  CSpeedControllerEntity(const CSpeedControllerEntity &) = delete;
  CSpeedControllerEntity &operator=(const CSpeedControllerEntity &) = delete;
  ~CSpeedControllerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved copies of the settings that are not finite take the defaults.
  void mdPostRead(void) override;
  // Copies the settings and makes the marker at the properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  // Leaves the world information's list, which players read every step;
  // other entities' aspects hung on the marker stay.
  void OnDelete(void) override;
  // The marker's; without one the identity, after an information line.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CBaseEntity::GetPlacement;
  // The box, see-through, in its colour.
  void RenderDebugTranslucent3D(void) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // Whether the point lies in the box (the placement's, half extents
  // en_vSize / 2).
  BOOL ContainsPoint(const Vector3f &vPoint) const;
};
