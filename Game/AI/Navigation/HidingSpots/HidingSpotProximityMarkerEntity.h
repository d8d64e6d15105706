#pragma once
// CHidingSpotProximityMarkerEntity: marks the neighbourhood of hiding spots
// for characters' brains. The world information lists the markers of the
// world: a marker joins the list once its properties are applied and
// leaves it when it is deleted.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CHidingSpotProximityMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CHidingSpotProximityMarkerEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
};
