#pragma once
// CEnvironmentDamagerEntity: a box of the level that freezes the players
// standing in it, or, marked healing, warms them. It does nothing itself:
// the world information lists these boxes when the world starts and the
// player character tests itself against them each step.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Math/Geometry/Box.h"

// What the area does to those inside.
enum EnvironmentDamagerType : INDEX {
  EDT_FREEZING = 0,
};

class CEnvironmentDamagerProperties : public SBaseProperties {
public:
  Box3f ep_boxEnvironment = Box3f(-5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f);
  EnvironmentDamagerType ep_edtType = EDT_FREEZING;
  BOOL ep_bHealing = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Box corners that are no finite numbers take the default box's, and an
  // unknown type is freezing.
  void mdPostRead(void) override;
  // The area itself.
  Box3f GetEditorBox(void) override;
  // The editor's resizing: the area becomes the box of the size centred on
  // the placement; the size read back is the area's per axis. Both succeed.
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CEnvironmentDamagerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // the editor marker and the placement
  Box3f en_boxEnvironment = Box3f(-5.0f, -5.0f, -5.0f, 5.0f, 5.0f, 5.0f);  // in its own space
  EnvironmentDamagerType en_edtType = EDT_FREEZING;
  BOOL en_bHealing = FALSE;  // warms instead of freezing

  CEnvironmentDamagerEntity() = default;
  CEnvironmentDamagerEntity(const CEnvironmentDamagerEntity &) = delete;
  CEnvironmentDamagerEntity &operator=(const CEnvironmentDamagerEntity &) = delete;
  ~CEnvironmentDamagerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // The area as a see-through box: green when it heals, red when it freezes.
  void RenderDebugTranslucent3D(void) override;
};
