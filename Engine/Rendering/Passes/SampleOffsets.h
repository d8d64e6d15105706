#pragma once
// The sample-offset tables of the downsampling programs: 16 entries of
// (x, y) in texture units, uploaded as pixel constants from register 8 (one
// entry a register, z and w 0).

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CDrawPort;

#define REN_SAMPLE_OFFSETS 16
#define REN_SAMPLE_OFFSETS_REGISTER 8

// 2 x 2 around the centre of a w x h source; the other 12 entries are 0.
void renGetSampleOffsets2x2(PIX pixWidth, PIX pixHeight, Vector4f avOffsets[REN_SAMPLE_OFFSETS]);
// 4 x 4 for downsampling the source draw port into w x h, in texture units
// of the source's canvas: the column step is (source width / w) / 4 texels
// (the same down), the odd rows shifted right by half a step when it
// exceeds 1.1 texels. The grid is centred on the target pixel's centre,
// where the GL device's texture coordinates point (the 4 x 4 block of a
// 4:1 reduction). Without a source draw port w x h is the source's size,
// the steps are 1 texel and the grid starts 1.5 texels up and left.
void renGetSampleOffsets4x4(const CDrawPort *pdpSource, PIX pixWidth, PIX pixHeight,
                            Vector4f avOffsets[REN_SAMPLE_OFFSETS]);
// The UV scale and offset of a source draw port within its canvas, pulled
// in by 5 texels (2.5 each side) when the source covers only part of it, so
// that no sample reaches the unused area. vTransform = (scale u, scale v,
// offset u, offset v).
Vector4f renGetGuardedUVTransform(const CDrawPort *pdpSource);
// Uploads the table as pixel constants from register 8.
void renSetSampleOffsets(const Vector4f avOffsets[REN_SAMPLE_OFFSETS]);
