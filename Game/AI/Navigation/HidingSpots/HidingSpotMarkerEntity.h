#pragma once
// CHidingSpotMarkerEntity: a placed hiding spot. It owns the spot it makes
// from its properties and registers it with the world info once its
// properties are applied; the editor shows the spot's shape, with an arrow
// out of its front for a wall and out of its top for a ledge.
//
// Moving the marker in the editor moves the shape only: the registered spot
// keeps the placement it was made with.

#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;

// The colours of the markers' shapes.
#define HS_MARKER_COLUMN_COLOR 0xFFFF7FFFUL
#define HS_PROXIMITY_MARKER_COLOR 0xFF7FFFFFUL

class CHidingSpotMarkerProperties : public SBaseProperties {
public:
  CHidingSpotParams ep_hspHidingSpotParams;

  CDataType *mdGetDataType(void) const override;
  // A spot type that no spot has becomes a wall (the reader does not run
  // the check of a member record itself).
  void mdPostRead(void) override;
  // The spot's shape: a box of (w, h, 0.5) for a wall, a cylinder of
  // diameter w and height h for a column, a box of (w, 0.5, l) for a ledge.
  Box3f GetEditorBox(void) override;
};

class CHidingSpotMarkerEntity : public SBaseEntity {
public:
  CHidingSpot *en_phsHidingSpot = nullptr;           // owned, not saved
  CEditorPrimitiveRenderable *en_pre = nullptr;      // owned, not saved

  CHidingSpotMarkerEntity() = default;
  CHidingSpotMarkerEntity(const CHidingSpotMarkerEntity &) = delete;
  CHidingSpotMarkerEntity &operator=(const CHidingSpotMarkerEntity &) = delete;
  // A marker freed without its deletion (a world going whole) still frees
  // its shape and its spot.
  ~CHidingSpotMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Makes the spot from the properties' placement and parameters and the
  // shape that shows it.
  void OnCreate(CEntityProperties *pep) override;
  // Takes the name and registers the spot.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The shape goes; the spot is unregistered (its puppet releasing it
  // first) and deleted.
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The shape's; the identity without one.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

private:
  void FreeShapeAndSpot(void);
};
