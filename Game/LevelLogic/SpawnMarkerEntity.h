#pragma once
// CSpawnMarkerEntity: a place where deathmatch players appear.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CSpawnMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CSpawnMarkerEntity : public SBaseEntity {
public:
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // The marker stands where it was placed.
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
};
