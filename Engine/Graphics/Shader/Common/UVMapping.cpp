/*
 * Builds texture-coordinate rows and mapping selectors as plain float arrays for the caller to
 * pass on. Both functions write the whole output array on each path and keep no state between
 * calls.
 */
#include "Engine/Graphics/Shader/Common/UVMapping.h"
#include <algorithm>
#include <cmath>

void shaMakeUVTransform(FLOAT fRotation, FLOAT fPivotU, FLOAT fPivotV, FLOAT fStretchU, FLOAT fStretchV,
                        FLOAT fOffsetU, FLOAT fOffsetV, FLOAT afTransform[8]) {
  // A whole turn in 2^18 steps, so a full turn gives exactly the unturned
  // rows.
  const ULONG ulStep = fRotation == 0.0f || !std::isfinite(fRotation)
                         ? 0UL
                         : (ULONG)(SQUAD)std::llround((DOUBLE)fRotation * 728.1778) & 0x3FFFFUL;
  // Angles are in degrees: 90 gives step 65536, -90 wraps to 196608 (270 degrees), and 360 gives
  // 0.
  if (ulStep == 0) {
    const FLOAT af[8] = {fStretchU, 0, 0, fOffsetU, 0, fStretchV, 0, fOffsetV};
    std::copy(af, af + 8, afTransform);
    return;
  }
  const DOUBLE dAngle = (DOUBLE)ulStep * 0.001373291 * M_PI / 180.0;
  const FLOAT c = (FLOAT)std::cos(dAngle), s = (FLOAT)std::sin(dAngle);
  const FLOAT su = fStretchU, sv = fStretchV, pu = fPivotU, pv = fPivotV;
  // The fourth column keeps the pivot fixed under the rotation: (pu, pv) comes out as (su * pu +
  // fOffsetU, sv * pv + fOffsetV) at any angle.
  const FLOAT af[8] = {
    c * su, -s * su, 0, su * (pu + s * pv - c * pu) + fOffsetU,
    s * sv, c * sv,  0, sv * (pv - (s * pu + c * pv)) + fOffsetV,
  };
  std::copy(af, af + 8, afTransform);
}

void shaGetPlanarMapping(const IDENT &idMapName, FLOAT afMapping[4]) {
  static const IDENT idXPlane("X-plane"), idYPlane("Y-plane"), idZPlane("Z-plane");
  static const FLOAT afX[4] = {1, 0, 1, 0}, afY[4] = {0, 0, 1, 0}, afZ[4] = {0, 1, 1, 0};
  static const FLOAT afNone[4] = {0, 0, 0, 0}, afStream[4] = {0, 0, 0, 1};
  // Starting from the stream row lets an unrecognised name fall through to it.
  const FLOAT *pf = afStream;
  if (idMapName.IsEmpty()) pf = afNone;
  else if (idMapName == idXPlane) pf = afX;
  else if (idMapName == idYPlane) pf = afY;
  else if (idMapName == idZPlane) pf = afZ;
  std::copy(pf, pf + 4, afMapping);
}
