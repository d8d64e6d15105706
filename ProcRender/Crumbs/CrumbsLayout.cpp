/*
 * Guards the sizes by which other code indexes a layout: one check compares the texel array with
 * the stated map size, one clamp bounds the tile counts, and the destructor frees the owned baker.
 */
#include "ProcRender/Crumbs/CrumbsLayout.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/Texture.h"

CCrumbMapMask::CCrumbMapMask() = default;

CCrumbsLayout::~CCrumbsLayout() {
  if (cl_cmbMapBaker != nullptr) obDeleteObject(cl_cmbMapBaker);
  cl_cmbMapBaker = nullptr;
}

BOOL CCrumbsLayout::HasValidCrumbMap(void) const {
  // Two negative sizes would pass a product check alone.
  if (cl_slCrumbMapWidth <= 0 || cl_slCrumbMapHeight <= 0) return FALSE;
  return (SQUAD)cl_slCrumbMapWidth * (SQUAD)cl_slCrumbMapHeight == (SQUAD)cl_acmdCrumbMap.Count();
}

void CCrumbsLayout::ClampTileCounts(void) {
  if (cl_ctTilesX > CRM_MAX_TILES || cl_ctTilesZ > CRM_MAX_TILES) {
    conWarning("CCrumbsLayout::ClampTileCounts(): %1 x %2 tiles are too many, using at most %3 along each axis.\n",
               cl_ctTilesX, cl_ctTilesZ, (INDEX)CRM_MAX_TILES);
  }
  // A count below 1 is raised without a warning of its own: 0 x 2000 becomes 1 x 1024.
  cl_ctTilesX = std::clamp<INDEX>(cl_ctTilesX, 1, CRM_MAX_TILES);
  cl_ctTilesZ = std::clamp<INDEX>(cl_ctTilesZ, 1, CRM_MAX_TILES);
}
