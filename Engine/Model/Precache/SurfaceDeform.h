#pragma once
// Morphing and skinning of the current precached surface on the processor.
// Both write into the scratch arrays and make them the current streams, so
// that the upload and the ray tests see the final vertices. Surfaces whose
// bones fit the GPU path are left to the renderer, which loads the same
// palette as program constants.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <bit>

class CSurfaceMorphMap;

// Where a surface is skinned.
enum SurfaceSkinning : INDEX {
  SSK_NONE = 0,       // no bones, or not animated, or no influences
  SSK_PROCESSOR = 1,  // mdlSkinSurfaceData
  SSK_GPU = 2,        // the renderer loads the palette
};
// The bones a surface record is skinned with: its surface-bone count when
// its model record is animated and has bones, else 0.
INDEX mdlGetSurfaceSkinBones(INDEX iSurface);
// The skinning decision the renderer and the processor share, from the
// surface's bones and the caller's settings.
SurfaceSkinning mdlDecideSkinning(INDEX iSurface);

// Applies the surface's weighted morph targets when its model is animated
// and it has active morphs.
void mdlMorphSurfaceData(void);
// Skins the surface when the decision gives it to the processor.
void mdlSkinSurfaceData(void);

// One morph target and its weight.
struct SMorphTarget {
  FLOAT mt_fWeight = 0.0f;
  const CSurfaceMorphMap *mt_psmmMap = nullptr;
};
// Adds one target to the streams in place (nothing below weight 0.001).
// Absent streams are null. Indices not below the vertex count are skipped;
// a map array shorter than its index list leaves that stream alone.
void mdlApplyMorphTarget(INDEX ctVertices, Vector3f *avPositions, Vector3f *avNormals, Vector4f *avTangents,
                         const SMorphTarget &mt);
// After the targets: renormalises every normal and tangent direction and
// turns the tangents' handedness into -1 or +1.
void mdlRenormaliseMorphed(INDEX ctVertices, Vector3f *avNormals, Vector4f *avTangents);

// What skinning reads: the bone and weight bytes (four per vertex) and the
// palette, with the influences used (1..4).
struct SSkinInput {
  INDEX si_ctVertices = 0;
  const UBYTE *si_pubBones = nullptr;
  const UBYTE *si_pubWeights = nullptr;
  const Matrix34f *si_amPalette = nullptr;
  INDEX si_ctPalette = 0;
  INDEX si_ctInfluences = 4;
};
// Skins each present stream into its output: positions with the whole
// matrices, normals and tangent directions with their rotations; a bone byte
// outside the palette uses the identity.
void mdlSkinStreams(const SSkinInput &si, const Vector3f *avPositions, Vector3f *avSkinnedPositions,
                    const Vector3f *avNormals, Vector3f *avSkinnedNormals, const Vector4f *avTangents,
                    Vector4f *avSkinnedTangents);

// The one-step inverse square root that renormalising uses, bit for bit.
inline FLOAT mdlFastInvSqrt(FLOAT x) {
  const FLOAT y0 = std::bit_cast<FLOAT>(0x5F3759DFU - (std::bit_cast<ULONG>(x) >> 1));
  return y0 * (1.5f - 0.5f * x * y0 * y0);
}
