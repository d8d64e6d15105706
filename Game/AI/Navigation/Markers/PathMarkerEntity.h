#pragma once
// Path markers: placed points chained into routes. Each marker names its
// next marker in its properties; the next one learns its previous marker
// from it, so a route is walked both ways. A route may loop.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CPathMarkerEntity;

class CPathMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// The markers of a route, as CollectRoute gathers them.
typedef CStaticStackArray<Handle<CPathMarkerEntity>> CPathMarkerRoute;

class CPathMarkerEntity : public SBaseEntity {
public:
  Handle<CPathMarkerEntity> en_henNextMarker;
  Handle<CPathMarkerEntity> en_henPrevMarker;
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // The marker stands where it was placed: puppets walk to it.
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  using SBaseEntity::GetPlacement;

  virtual CPathMarkerEntity *GetNextMarker(void) const { return en_henNextMarker.Get(); }
  // Empties the list, then adds this marker, the markers ahead of it along
  // the next links and the markers behind it along the previous links, each
  // way stopping at an empty link or at a marker already listed.
  virtual void CollectRoute(CPathMarkerRoute &aRoute);
};
