#pragma once
// Navigation markers: placed waypoints with up to six linked waypoints. The
// markers and their links form a grid that the larva plans its moves over,
// one marker at a time. The marker stands where its editor box stands.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

#define NAVIGATION_MARKER_TARGETS 6

// The look of the editor box.
#define NAVIGATION_MARKER_KIND PRT_BOX
#define NAVIGATION_MARKER_SIZE 0.5f
#define NAVIGATION_MARKER_COLOR 0xFFFFBFBFUL

class CVQ1NavigationMarkerProperties : public SBaseProperties {
public:
  FLOAT ep_fMarkerRange = 1.0f;
  Handle<CVQ1NavigationMarkerProperties> ep_ahepTargets[NAVIGATION_MARKER_TARGETS];

  CDataType *mdGetDataType(void) const override;
  // A range that is not finite counts as 0.
  void mdPostRead(void) override;
};

class CVQ1NavigationMarkerEntity : public SBaseEntity {
public:
  // Owned and saved with the marker: a marker read or copied without
  // properties stands only where its box stands.
  Handle<CEditorPrimitiveRenderable> en_pre;
  // Kept at 1.0: nothing reads a navigation marker's range, so the
  // properties' range is not taken over.
  FLOAT en_fMarkerRange = 1.0f;
  Handle<CVQ1NavigationMarkerEntity> en_ahenTargets[NAVIGATION_MARKER_TARGETS];

  // The grid search's record of this marker (NavigationGridSearch.cpp):
  // its node in the grid the search keeps. Not reflected.
  ULONG en_ulSearchStamp = 0;
  INDEX en_iSearchNode = -1;

  // Lets go of the six targets and of a box still there.
  ~CVQ1NavigationMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The box at the properties' placement (at the identity without them).
  void OnCreate(CEntityProperties *pep) override;
  // Each target takes the entity of the properties' target in the same
  // slot, or none (also for properties of another class).
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The box goes with the marker.
  void OnDelete(void) override;
  // The box's placement (the box is made first when missing).
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The box's placement; the identity without a box.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // The box's bounds; the entity's default without a box.
  void GetBoundingBox(Box3f &boxBounds) const override;
  // A range that is not finite counts as 0.
  void mdPostRead(void) override;

private:
  void CreateVisual(const QuatVect &qvPlacement);
  void DeleteVisual(void);
};

// Drops what the grid search keeps of the markers between searches: called
// when a marker or its box is made, moved or deleted. Links need no call.
void navGridChanged(void);

// The first step from the start marker on the cheapest path (summed
// distances between linked markers) to the marker that is nearest the
// target of all markers the start reaches. Of equally near markers the
// first met breadth first is the goal, and of open markers of equal cost
// the first opened is taken. Null when the start is the goal or no path
// leads there; each marker is visited once per search, so link cycles end.
CVQ1NavigationMarkerEntity *navFindNextGridMarker(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget);
