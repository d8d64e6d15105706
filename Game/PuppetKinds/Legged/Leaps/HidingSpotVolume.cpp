#include "Game/PuppetKinds/Legged/Leaps/HidingSpotVolume.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include <cmath>

namespace {
// A column is touched a little outside its own surface.
constexpr FLOAT LGD_COLUMN_MARGIN = 0.1f;
}  // namespace

BOOL lgdIsInHidingSpotVolume(const CHidingSpot &hs, const Vector3f &vPoint) {
  // In the spot's own axes, from its position.
  const Vector3f v = hs.hs_qvAbsPlacement.q.Conjugate().Rotate(vPoint - hs.hs_qvAbsPlacement.v);
  if (hs.hs_hstHidingSpotType == HST_COLUMN) {
    const FLOAT fRadius = hs.hs_fWidth * 0.5f + LGD_COLUMN_MARGIN;
    return std::fabs(v.y) <= hs.hs_fHeight * 0.5f && v.x * v.x + v.z * v.z <= fRadius * fRadius;
  }
  return std::fabs(v.x) <= hs.hs_fWidth * 0.5f && std::fabs(v.y) <= hs.hs_fHeight * 0.5f &&
         std::fabs(v.z) <= hs.hs_fLength * 0.5f;
}
