#pragma once
// Portals of the current world's visibility domain named by locators (a
// sector and a polygon's place among the sector's polygons), for entities
// that close the openings their model covers (doors, moving walls):
//
//   CStaticStackArray<INDEX> aiSectors;
//   renGetRenderableSectors(pre, aiSectors);
//   CStaticStackArray<VisPolyLocator> avpl;
//   renGetSectorPortals(aiSectors[0], avpl);
//   if (!renIsPortalClosed(avpl[0])) renClosePortal(avpl[0]);
//
// A portal is a polygon that takes part in the view pass (VPF_OCCLUDER) and
// leads into another polygon (vp_iOtherPortal). The view pass only reads the
// closed flag of the side it looks through, so closing and opening act on
// both sides at once. Locators are valid while the domain's build age
// (renGetVisibilityAge) stays; a locator outside the domain trips the code
// guard (once for each operation) and is ignored. Without a current world
// or domain every operation does nothing. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"

class CRenderable;

// Sets VPF_CLOSED on the polygon and on the polygon facing it.
void renClosePortal(const VisPolyLocator &vpl);
// Clears VPF_CLOSED on the polygon and on the polygon facing it.
void renOpenPortal(const VisPolyLocator &vpl);
// Whether the polygon carries VPF_CLOSED.
BOOL renIsPortalClosed(const VisPolyLocator &vpl);
// Whether the polygon is a portal (see above).
BOOL renIsPortal(const VisPolyLocator &vpl);
// Appends the locators of the sector's portals, in polygon order.
void renGetSectorPortals(INDEX iSector, CStaticStackArray<VisPolyLocator> &avplOut);
// Appends the polygon's points (world space), in fan order.
void renGetPolygonVertices(const VisPolyLocator &vpl, CStaticStackArray<Vector3f> &avOut);
// Appends the sectors the renderable is linked to in the current world's
// domain, in link order; none when it is linked into another domain or
// none at all.
void renGetRenderableSectors(const CRenderable *pre, CStaticStackArray<INDEX> &aiOut);
