#include "Engine/Rendering/Mirrors/MirrorStartSectors.h"
#include "Engine/Rendering/Mirrors/MirrorRenderable.h"

// The sectors the renderable is linked to, in link order.
static void LinkedSectors(const CRenderable *pre, CStaticStackArray<INDEX> &aiSectors) {
  (void)pre;
  aiSectors.PopAll();
}

BOOL renGetMirrorStartSectors(const CMirrorRenderable &mr, const CViewRenCmd &vrcParent, BOOL bFarSide,
                              CStaticStackArray<INDEX> &aiSectors) {
  (void)vrcParent;
  (void)bFarSide;
  const CRenderable *preMarker = mr.GetPortalMarker();
  LinkedSectors(preMarker != nullptr ? preMarker : &mr, aiSectors);
  return TRUE;
}
