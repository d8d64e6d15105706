#pragma once
// The rendering group entity: a placed group renderable that draws the
// static models handed to it as one unit (far away as one baked batch).
// Static models name the group in their properties and hand their model
// renderable over when they are set up.
//
// Main thread only.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CModelGroupRenderable;

class CRenderingGroupProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CRenderingGroupEntity : public SBaseEntity {
public:
  CModelGroupRenderable *en_pmgrModelGroup = nullptr;  // owned; made at initialisation

  CRenderingGroupEntity() = default;
  CRenderingGroupEntity(const CRenderingGroupEntity &) = delete;
  CRenderingGroupEntity &operator=(const CRenderingGroupEntity &) = delete;
  ~CRenderingGroupEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the group renderable at the properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  // The members go back to the world before the group goes.
  void OnDelete(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};
