#pragma once
// The probe's reflection cube map: a block of RGBE8 texels, face after face
// (order of CubeFaces.h), each face holding its levels top first, level L of
// a >> L texels per side down to 1 x 1, rows top first. Level 0 is the
// rendered environment; the lower levels hold it filtered with growing
// roughness, so glossy surfaces pick the level that matches theirs.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// The shape of a block for a face size a.
struct SCubeChain {
  PIX cc_pixSize = 0;         // a, texels per side at level 0
  INDEX cc_ctLevels = 0;      // floor(log2 a) + 1
  SQUAD cc_ctFaceTexels = 0;  // a^2 + (a/2)^2 + ... + 1

  // Zero for sizes below 1.
  explicit SCubeChain(PIX pixSize);
  SCubeChain() = default;
  PIX LevelSize(INDEX iLevel) const { return cc_pixSize >> iLevel; }
  // The first texel of a level within its face.
  SQUAD LevelOffset(INDEX iLevel) const;
  SQUAD BlockTexels(void) const { return cc_ctFaceTexels * 6; }
};

// The roughness of a level: (L / (levels - 2))^5 clamped to 1e-10..1.
FLOAT texProbeLevelRoughness(INDEX iLevel, INDEX ctLevels);

// The texel of one level that a direction hits: pulLevel points at the
// level's first texel on face 0, faces lie sqFaceStride texels apart, each
// level n x n.
ULONG texSampleCubeNearest(const ULONG *pulLevel, SQUAD sqFaceStride, PIX pixSize, const Vector3f &vDirection);

// Fills every level below the top of every face from the top level,
// sampling it around each texel's direction with the level's roughness. The
// sample pattern is fixed (the generator restarts for every texel), so the
// same top level always gives the same bytes.
void texFilterReflectionLevels(ULONG *pulBlock, const SCubeChain &cc);

// Divides every texel of the levels of 2 x 2 and above by the ambient colour
// (coefficient 0). A zero channel of it gives the largest RGBE value, and 0
// divided by 0 gives 0. The 1 x 1 level stays as filtered.
void texDivideReflectionByAmbient(ULONG *pulBlock, const SCubeChain &cc, const Vector3f &vAmbient);

// Blends each edge texel of every level above 1 x 1 with its neighbours
// across the face edges, then gives the six 1 x 1 texels their average.
void texFixCubeSeams(ULONG *pulBlock, const SCubeChain &cc);
