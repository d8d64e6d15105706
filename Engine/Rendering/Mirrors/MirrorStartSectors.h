#pragma once
// Where a mirror's child views start their visibility search, and the
// mirror's reflection portals: the visibility domain's dynamic portals that
// lie in the mirror's plane.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CMirrorRenderable;
class CRenderable;
class CViewRenCmd;
class CVisibilityDomain;
struct VisPolyLocator;

// Appends the sectors the renderable is linked to in its visibility domain,
// in link order.
void renGetLinkedSectors(const CRenderable &re, CStaticStackArray<INDEX> &aiSectors);
// The domain index of a located polygon; -1 when it is not in the domain.
INDEX renGetReflectionPortalIndex(const CVisibilityDomain &vd, const VisPolyLocator &vpl);

// The start sectors of a child view of the mirror seen in the parent view.
// With visibility information in the parent and reflection portals: the
// sector of each portal the parent sees (bFarSide: the sector beyond it),
// FALSE when the parent sees none of them (the view is not used).
// Otherwise the sectors the mirror (a portal mirror: its marker) is linked
// to.
BOOL renGetMirrorStartSectors(const CMirrorRenderable &mr, const CViewRenCmd &vrcParent, BOOL bFarSide,
                              CStaticStackArray<INDEX> &aiSectors);
