// Placed drops (see DropPlacement.h): a vertex program that includes this
// places a corner of a rain drop from its record and the frame's constants,
// as the rain's quad writer would have written it.
//   record a  x and z in the tile, 1 / fall period, part of the period at the base time
//   record b  fall period, splash rate key (0..1), corner 0..3
//   constants from register 8:
//     0  tile origin x, z; visible square start x, z
//     1  range, 1 / range, column top, seconds since the base time
//     2  area min x, max x, min z, max z
//     3  viewer x, y, z; splash frames
//     4  falling width, falling height, splash side
//     5  splash rate min, rate span
//     6  ground map corner x, z; 1 / pixel size x, z
//     7  map pixels x, z; area top, area height
//     8  spread of the samples past which the ground is a step
//     9  drop colour
//     10 on: each frame's rectangle (u0, v0, u1, v1)
//   s12 the ground map: at each pixel the depths 0..1 of it, of the next one
//       along x, of the next one along z and of the one next to both (held
//       at the map's last row and column)
#ifndef DROP_PLACEMENT_HS
#define DROP_PLACEMENT_HS

#define DROP_REG(n) REG(8 + (n))
#define c_vDropColor DROP_REG(9)

uniform sampler2D s12;

// A map index from a cell coordinate, truncated and held inside the map.
int DropCellIndex(float f, float fCount) {
  if (!(f >= 0.0)) return 0;
  if (f >= fCount - 1.0) return int(fCount) - 1;
  return int(f);
}

float DropFraction(float f) { return clamp(f, 0.0, 1.0); }

// The ground under a point: the bilinear value of the four samples around
// it, or their highest across a step.
float DropGround(float fX, float fZ) {
  vec4 vMap = DROP_REG(6), vSize = DROP_REG(7);
  float fK = (fX - vMap.x) * vMap.z;
  float fL = (fZ - vMap.y) * vMap.w;
  float fI = trunc(fK - 0.5), fJ = trunc(fL - 0.5);
  // Inside the area the four samples are a pixel and its next ones.
  vec4 vSamples = texelFetch(s12, ivec2(DropCellIndex(fI, vSize.x), DropCellIndex(fJ, vSize.y)), 0);
  float fA = vSamples.x, fB = vSamples.y, fC = vSamples.z, fD = vSamples.w;
  // Samples are depths: the smallest is the highest ground.
  float fHighest = min(min(fA, fB), min(fC, fD));
  float fLowest = max(max(fA, fB), max(fC, fD));
  float fS = fHighest;
  if ((fLowest - fHighest) * vSize.w <= DROP_REG(8).x) {
    float fU = DropFraction(fK - (fI + 0.5));
    float fV = DropFraction(fL - (fJ + 0.5));
    float fP = fA + (fB - fA) * fU;
    float fQ = fC + (fD - fC) * fU;
    fS = fP + (fQ - fP) * fV;
  }
  return vSize.z - fS * vSize.w;
}

// The copy of a tile position inside the visible square.
float DropVisibleCopy(float f, float fOrigin, float fStart) {
  vec4 vRange = DROP_REG(1);
  float fShifted = f + fOrigin;
  return fShifted - vRange.x * trunc((fShifted - fStart) * vRange.y);
}

// The corner's place and texture coordinates; FALSE when the drop is not
// shown (outside the area, or its splash is over).
bool PlaceDrop(vec4 vRecordA, vec4 vRecordB, out vec3 vCorner, out vec2 vUV) {
  vec4 vTile = DROP_REG(0), vRange = DROP_REG(1), vArea = DROP_REG(2), vViewer = DROP_REG(3);
  vec4 vSizes = DROP_REG(4), vImpact = DROP_REG(5);
  vCorner = vec3(0.0);
  vUV = vec2(0.0);
  float fX = DropVisibleCopy(vRecordA.x, vTile.x, vTile.z);
  float fZ = DropVisibleCopy(vRecordA.y, vTile.y, vTile.w);
  if (!(vArea.x < fX && fX < vArea.y && vArea.z < fZ && fZ < vArea.w)) return false;
  float fPeriod = vRecordB.x;
  float fY = vRange.z - fract(vRecordA.w + vRange.w * vRecordA.z) * vRange.x;
  float fGround = DropGround(fX, fZ);
  float fWidth = vSizes.x, fHeight = vSizes.y;
  int iFrame = 0;
  if (fY <= fGround) {
    // Landed: the splash plays from the moment the drop passed the ground.
    float fSinceLanding = (fGround - fY) * fPeriod * vRange.y;
    float fRate = vImpact.x + vImpact.y * vRecordB.y;
    float fFrame = fRate * fSinceLanding + 1.0;
    if (!(fFrame < vViewer.w)) return false;
    iFrame = fFrame >= 1.0 ? int(fFrame) : 1;
    fY = fGround;
    fWidth = fHeight = vSizes.z;
  }
  // Vertical, half the width to each side across the line of sight.
  vec2 vAcross = vec2(-(fZ - vViewer.z), fX - vViewer.x);
  float fLength2 = dot(vAcross, vAcross);
  vec2 vSide = fLength2 > 0.0 ? vAcross * (inversesqrt(fLength2) * fWidth * 0.5) : vec2(0.0);
  int iCorner = int(vRecordB.z + 0.5);
  float fSide = iCorner < 2 ? -1.0 : 1.0;
  float fUp = (iCorner == 0 || iCorner == 3) ? fHeight : 0.0;
  vCorner = vec3(fX + fSide * vSide.x, fY + fUp, fZ + fSide * vSide.y);
  vec4 vFrame = DROP_REG(10 + iFrame);
  vUV = vec2(iCorner < 2 ? vFrame.x : vFrame.z, (iCorner == 1 || iCorner == 2) ? vFrame.w : vFrame.y);
  return true;
}

#endif
