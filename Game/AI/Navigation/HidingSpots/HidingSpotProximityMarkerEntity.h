#pragma once
// CHidingSpotProximityMarkerEntity: marks the neighbourhood of hiding spots
// for characters' brains, which walk towards the nearest one while they look
// for a spot. The world information lists the markers of the world: a
// marker joins the list once its properties are applied and leaves it when
// it is deleted. The editor shows it as a flat cylinder.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;

class CHidingSpotProximityMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
  // The cylinder: (-1.25, -0.5, -1.25) to (1.25, 0.5, 1.25).
  Box3f GetEditorBox(void) override;
};

class CHidingSpotProximityMarkerEntity : public SBaseEntity {
public:
  CEditorPrimitiveRenderable *en_pre = nullptr;  // owned, not saved

  CHidingSpotProximityMarkerEntity() = default;
  CHidingSpotProximityMarkerEntity(const CHidingSpotProximityMarkerEntity &) = delete;
  CHidingSpotProximityMarkerEntity &operator=(const CHidingSpotProximityMarkerEntity &) = delete;
  // Frees the shape of a marker freed without its deletion.
  ~CHidingSpotProximityMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the shape at the properties' placement.
  void OnCreate(CEntityProperties *pep) override;
  // Takes the name; joins the world info's list once.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The shape goes and the marker leaves the list.
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The shape's; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
};
