#pragma once
// The polygons of the visibility data: walls that hide, portals into other
// sectors, mirrors and classifier polygons. The visibility domain holds them
// per node and the authored visibility meshes per sector; both keep each
// polygon's points as a convex fan in a shared point array.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// VisPolyFlags (vp_ulFlags).
enum VisPolyFlags : ULONG {
  VPF_MIRROR = 1,            // its visible spans are recorded by the view pass
  VPF_FAKE_PORTAL = 2,       // a portal that counts as closed beyond its fake-portal distance
  VPF_CLOSED = 4,            // a portal that is never passed
  VPF_OCCLUDER = 8,          // takes part in the view pass (walls and portals)
  VPF_CLASSIFIER = 16,       // decides which renderables lie in its node
  VPF_PORTALCAP = 32,
  VPF_DYNAMIC_PORTAL = 64,
};

// What a mirror or fake portal adds to its polygon.
class CVisPolyExtraData {
public:
  Vector3f vped_vVisPolyPosition = Vector3f(0, 0, 0);
  FLOAT vped_fFakePortalDistance = 0.0f;
  ULONG vped_ulUsageFlags = 0;
  CDataType *mdGetDataType(void) const;
};

class CVisibilityPolygon {
public:
  ULONG vp_ulFrameStamp = 0xFFFFFFFFUL;  // not reflected: the last view pass that used it
  Plane4f vp_plPlane = Plane4f{0, 0, 0, 0};
  INDEX vp_iNodeIndex = -1;       // its node (in a visibility mesh: its sector)
  INDEX vp_iOtherPortal = -1;     // the polygon facing it through a portal; -1 for a wall
  INDEX vp_iPointOffset = 0;      // its first point
  INDEX vp_ctPoints = 0;
  ULONG vp_ulFlags = 0;           // VisPolyFlags
  CVisPolyExtraData *vp_pvpedExtraData = nullptr;  // owned; null when none

  CVisibilityPolygon() = default;
  // Copies own copies of the extra data; moves take it over.
  CVisibilityPolygon(const CVisibilityPolygon &other);
  CVisibilityPolygon(CVisibilityPolygon &&other) noexcept;
  CVisibilityPolygon &operator=(const CVisibilityPolygon &other);
  CVisibilityPolygon &operator=(CVisibilityPolygon &&other) noexcept;
  ~CVisibilityPolygon();
  CDataType *mdGetDataType(void) const;

  // The extra data, made on first request.
  CVisPolyExtraData &GetExtraData(void);
};
