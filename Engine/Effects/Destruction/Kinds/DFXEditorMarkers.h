#pragma once
// How the editing interface shows where a destruction effect spawns: the
// same shapes at every placement, in the frame of the destroyed model.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include <functional>

// One shape of the debug shapes (GFX_SHAPE_*) of a size and colour.
struct SDFXMarker {
  INDEX dm_iKind;
  Vector3f dm_vSize;
  COLOR dm_col;
  BOOL dm_bDoubleSided = FALSE;  // seen from inside too, as a light's reach is
  Matrix34f dm_mLocal = Matrix34f::Identity();  // the shape's frame at the placement
};

// Sets the current device up for depth-tested drawing in the blend type and
// calls fnDraw(i) with the device's object placement at placement i of the
// effect (hung from the distribution's bone-relative frame when asked);
// nothing without a device or placements.
void dfxDrawAtPlacements(const CBaseDFX &dfx, CModelRenderable *pmr, INDEX iBlendType, BOOL bBoneRelative,
                         const std::function<void(INDEX iPlacement)> &fnDraw);

// Draws the markers at every placement of the effect on the current device,
// depth-tested in the blend type; nothing without a device or placements.
void dfxRenderMarkers(const CBaseDFX &dfx, CModelRenderable *pmr, INDEX iBlendType, const SDFXMarker *adm,
                      INDEX ctMarkers);

// The arrow that marks where a decal or ground effect looks: one unit along
// the forward axis of every placement.
void dfxRenderForwardArrows(const CBaseDFX &dfx, CModelRenderable *pmr);
