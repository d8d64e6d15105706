#pragma once
// CBulletTrailEntity: the short-lived entity that shows the path of a ray
// bullet (a static streak, a moving tracer or an electric arc) through its
// trail renderable, and deletes itself when the trail's life is over.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/Effects/TrailRenderables.h"

class CBulletTrailProperties : public SBaseProperties {
public:
  FLOAT ep_fTargetDistance = 50.0f;       // along the placement's -Z axis
  EBulletTrailType ep_bttBulletTrailType = BTT_STATIC;
  CEntity *ep_penShooter = nullptr;

  CDataType *mdGetDataType(void) const override;
};

class CBulletTrailEntity : public SBaseEntity {
public:
  Handle<CBulletTrailRenderable> en_hreBulletTrail;

  ~CBulletTrailEntity() override;
  CDataType *mdGetDataType(void) const override;
};
