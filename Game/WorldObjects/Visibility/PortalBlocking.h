#pragma once
// Doors and wall-like moving brushes close the visibility portals their
// model covers while they are shut. The portals an entity closed belong to
// it: it opens them again before closing anew, when it moves, and when it is
// hidden, destroyed or deleted. A list kept across a rebuild of the current
// world's visibility domain names polygons that are gone, so it is only
// forgotten then.

#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"

class CRenderable;

// A model must be at least this large against a portal (box diagonals) to
// close it.
#define WOB_PORTAL_BLOCK_MIN_RATIO 0.25f
// Portal points this close outside the model's local box still touch it.
#define WOB_PORTAL_TOUCH_MARGIN 0.1f

// Opens every portal of the list again when the current world's visibility
// age still equals ulAge; empties the list in any case.
void wobReopenPortals(ULONG ulAge, CStaticStackArray<VisPolyLocator> &avplClosed);

// Reopens the list, then closes every portal the renderable covers that is
// not closed yet, appends those to the list and sets ulAge to the current
// visibility age. A null renderable closes nothing.
void wobClosePortals(ULONG &ulAge, CStaticStackArray<VisPolyLocator> &avplClosed, CRenderable *pre);
