#pragma once
// Marks that entities put on single polygons of a visibility domain, named
// by locators (a sector and a polygon's place among the sector's polygons):
// a fake portal's substitute model standing over a dynamic portal.
//
//   if (renMarkFakePortal(pvd, vpl, vPosition, fDistance)) avpl.Push() = vpl;
//   ...
//   renUnmarkFakePortal(pvd, avpl[i]);   // while the build age is the same
//
// A locator outside the domain, or a null domain, trips the code guard
// (once for each operation) and is ignored. Locators are valid only while
// the domain's build age (vd_ulBuildAge) stays; the callers check it.
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"

// Users of a polygon's extra data (vped_ulUsageFlags); the extra data goes
// with its last user.
#define VPED_USAGE_MIRROR      1UL
#define VPED_USAGE_FAKE_PORTAL 2UL

// The located polygon; null when the locator lies outside the domain.
CVisibilityPolygon *renFindLocatedPolygon(CVisibilityDomain &vd, const VisPolyLocator &vpl);
// Sets VPF_FAKE_PORTAL on a portal polygon (one with another side), with the
// substitute's position and the distance beyond which the portal counts as
// closed (negative taken as 0). FALSE, with nothing changed, for a polygon
// that is no portal.
BOOL renMarkFakePortal(CVisibilityDomain *pvd, const VisPolyLocator &vpl, const Vector3f &vPosition, FLOAT fDistance);
// Clears VPF_FAKE_PORTAL and the fake-portal use of the extra data.
void renUnmarkFakePortal(CVisibilityDomain *pvd, const VisPolyLocator &vpl);
