#pragma once
// Rendering the world around a point into six cube faces (order +X, -X, +Y,
// -Y, -Z, +Z), for the probe-light baker. Each face is a square 90-degree
// view, world-aligned, drawn by the view renderer into an off-screen canvas
// and read back. The renderer settings that would spoil a bake (reduced
// resolution, size ratios, switched-off passes) are forced for the duration
// and restored on every way out.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CEntity;

// One value forced for a scope and put back when the scope ends, however
// it ends.
template<class T> class CForcedSetting {
public:
  CForcedSetting(T &tSetting, T tForced) : fs_ptSetting(&tSetting), fs_tOld(tSetting) { tSetting = tForced; }
  ~CForcedSetting() { *fs_ptSetting = fs_tOld; }
  CForcedSetting(const CForcedSetting &) = delete;
  CForcedSetting &operator=(const CForcedSetting &) = delete;

private:
  T *fs_ptSetting;
  T fs_tOld;
};

// Draws the world's view of one face into the current draw port; the view
// placement and projection are set on the device and the viewer entity is
// set. The default calls renRenderView; tests put in one of their own.
typedef void (*FProbeViewRenderer)(INDEX iFace, const Matrix34f &mViewPlacement);
// Puts in a view renderer (null: the default) and returns the one before.
FProbeViewRenderer texSetProbeViewRenderer(FProbeViewRenderer pfRenderer);

// The rotation of face i's view (the view looks down its -Z axis).
Matrix33f texProbeFaceRotation(INDEX iFace);

// Renders the six faces of pixSize x pixSize seen from vPosition, with pen
// as the viewer (its own model is not drawn), into pulBlock (face after
// face, rows top first). FALSE, with "Cannot create off-screen rendering
// canvas." logged and the block untouched, when the canvas cannot be made.
BOOL renRenderCubeFaces(CEntity *pen, const Vector3f &vPosition, PIX pixSize, ULONG *pulBlock);
