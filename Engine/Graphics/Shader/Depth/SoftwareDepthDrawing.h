#pragma once
// Drawing the geometry of the draw state into the software device's depth
// buffer: the streams are read from wherever the draw state keeps them
// (memory or buffers of the current device) and handed to the software
// device, whose depth-only routine writes the nearer depth, alpha tested
// with a texture image where one is given.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Graphics/GfxEnums.h"
#include <vector>

class CGfxDeviceSWR;
class CTexture;

// Whether depth drawn on the software device is pushed back by its depth
// bias and per-draw offsets (setting).
extern BOOL swr_bDepthOffsets;

// A stream of the draw state made readable; unlocked by the destructor.
struct SLockedShaderStream {
  INDEX lss_iBuffer = 0;      // locked device buffer, 0 for memory
  const void *lss_pvData = nullptr;
  INDEX lss_ctBytes = 0;

  SLockedShaderStream() = default;
  SLockedShaderStream(const SLockedShaderStream &) = delete;
  SLockedShaderStream &operator=(const SLockedShaderStream &) = delete;
  ~SLockedShaderStream() { Unlock(); }
  // The channel's bytes; FALSE (nothing locked) for an unset channel or a
  // buffer that does not hold the described range.
  BOOL Lock(INDEX iChannel);
  void Unlock(void);
};

// What one software depth draw reads.
struct SSoftwareDepthGeometry {
  SLockedShaderStream sdg_lssPositions;
  SLockedShaderStream sdg_lssIndices;
  SLockedShaderStream sdg_lssCoordinates;
  std::vector<Vector2f> sdg_avTransformed;  // coordinates after stretch and offset
  const Vector2f *sdg_pvCoordinates = nullptr;
  INDEX sdg_ctVertices = 0;
  INDEX sdg_ctTriangles = 0;
  GfxUsageType sdg_gutIndices = GFX_UWORD;
  BOOL sdg_bDoubleSided = FALSE;
  // The alpha-test image (power-of-two sides), null for none.
  const ULONG *sdg_pulTexels = nullptr;
  PIX sdg_pixTexWidth = 0, sdg_pixTexHeight = 0;

  // The channel's coordinates when they are two floats with stride 8,
  // stretched and offset by (su, sv, ou, ov) unless that is (1, 1, 0, 0).
  BOOL LockCoordinates(INDEX iChannel, const FLOAT afTransform[4]);
  void UnlockCoordinates(void);
  // Positions (three floats, stride 12) and indices (16 or 32 bits); FALSE
  // when either is missing or holds no whole triangle.
  BOOL LockGeometry(void);
};

// The software device depth is drawn on: the shared software renderer, else
// the current device when it is the software one; null when neither.
CGfxDeviceSWR *shaGetSoftwareDepthDevice(void);
// Draws the triangles' depth with the object placement of the draw state,
// seen by the view (absolute to view) and projection given.
void shaDrawSoftwareDepth(CGfxDeviceSWR *pgd, const SSoftwareDepthGeometry &sdg, const Matrix34f &mViewPlacement,
                          const Matrix44f &mProjection);
