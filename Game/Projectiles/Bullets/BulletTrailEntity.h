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
  // A distance that is not finite or below 0 becomes 0, an unknown type
  // BTT_STATIC.
  void mdPostRead(void) override;
};

class CBulletTrailEntity : public SBaseEntity {
public:
  Handle<CBulletTrailRenderable> en_hreBulletTrail;

  ~CBulletTrailEntity() override;
  CDataType *mdGetDataType(void) const override;
  // A saved trail's distance and type are repaired as the properties' are.
  void mdPostRead(void) override;
  // Shows the trail at the properties' placement and schedules the
  // entity's deletion after the trail's life time.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnShutDown(void) override;
};

// A distance that is not finite or below 0 becomes 0 and a type outside
// the three BTT_STATIC, each replacement reported once per
// class and member (strPrefix is the members' prefix).
void bulRepairTrailValues(const char *strClass, const char *strPrefix, FLOAT &fTargetDistance,
                          EBulletTrailType &btt);
