#pragma once
// Navigation markers: placed waypoints with up to six linked waypoints. The
// markers and their links form a grid that flying bosses plan their moves
// over, one marker at a time.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

#define NAVIGATION_MARKER_TARGETS 6

class CVQ1NavigationMarkerProperties : public SBaseProperties {
public:
  FLOAT ep_fMarkerRange = 1.0f;
  Handle<CVQ1NavigationMarkerProperties> ep_ahepTargets[NAVIGATION_MARKER_TARGETS];

  CDataType *mdGetDataType(void) const override;
};

class CVQ1NavigationMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // owned, not saved
  FLOAT en_fMarkerRange = 1.0f;
  Handle<CVQ1NavigationMarkerEntity> en_ahenTargets[NAVIGATION_MARKER_TARGETS];

  CDataType *mdGetDataType(void) const override;
};

// The first step from the start marker on the cheapest path (summed
// distances between linked markers) to the marker that is nearest the
// target of all markers the start reaches. Of equally near markers the
// first met breadth first is the goal, and of open markers of equal cost
// the first opened is taken. Null when the start is the goal or no path
// leads there; each marker is visited once per search, so link cycles end.
CVQ1NavigationMarkerEntity *navFindNextGridMarker(CVQ1NavigationMarkerEntity *penStart, const Vector3f &vTarget);
