/*
 * Clips a convex polygon by one plane at a time while carrying its vertex attributes in parallel
 * streams. ClipByPlane reads the input arrays and appends to the output arrays; TakeOutput then
 * exchanges them, so each plane works on the previous plane's result. Calling ClipByPlane again
 * without TakeOutput would append a second result to the first.
 */
#include "Engine/Base/Math/Geometry/PolygonClipper.h"
#include <algorithm>
#include <cmath>

namespace {

// Exchanges the two arrays' blocks (no element moves), then empties the
// output.
template<class T> void Swap(SClipStream<T> &cs) {
  std::swap(cs.cs_aIn.sa_pItems, cs.cs_aOut.sa_pItems);
  std::swap(cs.cs_aIn.sa_ctCount, cs.cs_aOut.sa_ctCount);
  std::swap(cs.cs_aIn.sa_ctCapacity, cs.cs_aOut.sa_ctCapacity);
  cs.cs_aOut.PopAll();
}

Vector3f Normalised(const Vector3f &v) {
  const FLOAT fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Opposite normals can interpolate to zero; the negated test returns zero for that and for a NaN
  // length instead of dividing.
  if (!(fLength > 0.0f)) return Vector3f(0, 0, 0);
  return v * (1.0f / fLength);
}

SBoneWeightRecord LerpWeights(const SBoneWeightRecord &s, const SBoneWeightRecord &e, FLOAT t) {
  // Indices and count come from the start vertex alone, so both ends must list the same bones in
  // the same order for the blend to be meaningful.
  SBoneWeightRecord r = s;
  const INDEX ct = std::clamp<INDEX>(s.bwr_ctCount, 0, PC_MAX_INFLUENCES);
  r.bwr_ctCount = ct;
  for (INDEX i = 0; i < ct; i++) r.bwr_afWeights[i] = s.bwr_afWeights[i] - t * (s.bwr_afWeights[i] - e.bwr_afWeights[i]);
  return r;
}

}  // namespace

void CPolygonClipper::ClipByPlane(const Plane4f &pl) {
  const INDEX n = GetVertexCount();
  if (n <= 0) return;
  // Optional streams take part only with one element per vertex.
  const BOOL bNormals = pc_csNormals.cs_aIn.Count() > 0 && pc_csNormals.cs_aIn.Count() >= n;
  const BOOL bWeights = pc_csWeights.cs_aIn.Count() > 0 && pc_csWeights.cs_aIn.Count() >= n;
  const BOOL bTex = pc_csTexCoords.cs_aIn.Count() > 0 && pc_csTexCoords.cs_aIn.Count() >= n;
  const BOOL bTex2 = pc_csTexCoords2.cs_aIn.Count() > 0 && pc_csTexCoords2.cs_aIn.Count() >= n;
  // n is above 0 here, so no separate emptiness test is needed. Without enough second positions,
  // zeros are pushed to keep that stream as long as the positions.
  const BOOL bPositions2 = pc_csPositions2.cs_aIn.Count() >= n;
  const CStaticStackArray<Vector3f> &avPos = pc_csPositions.cs_aIn;

  INDEX iS = n - 1;
  FLOAT fS = pl.PointDistance(avPos[iS]);
  for (INDEX iE = 0; iE < n; iE++) {
    const FLOAT fE = pl.PointDistance(avPos[iE]);
    if (fS >= 0.0f) {
      pc_csPositions.cs_aOut.Push(avPos[iS]);
      pc_csPositions2.cs_aOut.Push(bPositions2 ? pc_csPositions2.cs_aIn[iS] : Vector3f(0, 0, 0));
      if (bNormals) pc_csNormals.cs_aOut.Push(pc_csNormals.cs_aIn[iS]);
      if (bWeights) pc_csWeights.cs_aOut.Push(pc_csWeights.cs_aIn[iS]);
      if (bTex) pc_csTexCoords.cs_aOut.Push(pc_csTexCoords.cs_aIn[iS]);
      if (bTex2) pc_csTexCoords2.cs_aOut.Push(pc_csTexCoords2.cs_aIn[iS]);
    }
    if ((fS > 0.0f && fE < 0.0f) || (fS < 0.0f && fE > 0.0f)) {
      // Distances 1 and -3 give t = 0.25, a quarter of the way from start to end; every stream
      // uses this same t, which keeps attributes matched to the new position.
      const FLOAT t = fS / (fS - fE);
      const auto Lerp3 = [t](const Vector3f &s, const Vector3f &e) {
        return Vector3f(s.x - t * (s.x - e.x), s.y - t * (s.y - e.y), s.z - t * (s.z - e.z));
      };
      const auto Lerp2 = [t](const Vector2f &s, const Vector2f &e) {
        return Vector2f(s.x - t * (s.x - e.x), s.y - t * (s.y - e.y));
      };
      pc_csPositions.cs_aOut.Push(Lerp3(avPos[iS], avPos[iE]));
      pc_csPositions2.cs_aOut.Push(bPositions2 ? Lerp3(pc_csPositions2.cs_aIn[iS], pc_csPositions2.cs_aIn[iE])
                                               : Vector3f(0, 0, 0));
      if (bNormals) pc_csNormals.cs_aOut.Push(Normalised(Lerp3(pc_csNormals.cs_aIn[iS], pc_csNormals.cs_aIn[iE])));
      if (bWeights) pc_csWeights.cs_aOut.Push(LerpWeights(pc_csWeights.cs_aIn[iS], pc_csWeights.cs_aIn[iE], t));
      if (bTex) pc_csTexCoords.cs_aOut.Push(Lerp2(pc_csTexCoords.cs_aIn[iS], pc_csTexCoords.cs_aIn[iE]));
      if (bTex2) pc_csTexCoords2.cs_aOut.Push(Lerp2(pc_csTexCoords2.cs_aIn[iS], pc_csTexCoords2.cs_aIn[iE]));
    }
    iS = iE;
    fS = fE;
  }
}

void CPolygonClipper::TakeOutput(void) {
  // All six streams are exchanged together, even unused ones. An optional stream too short to take
  // part has no output, so its input becomes empty here.
  Swap(pc_csPositions);
  Swap(pc_csPositions2);
  Swap(pc_csNormals);
  Swap(pc_csWeights);
  Swap(pc_csTexCoords);
  Swap(pc_csTexCoords2);
}

void CPolygonClipper::EmptyStreams(void) {
  const auto Empty = [](auto &cs) {
    cs.cs_aIn.PopAll();
    cs.cs_aOut.PopAll();
  };
  Empty(pc_csPositions);
  Empty(pc_csPositions2);
  Empty(pc_csNormals);
  Empty(pc_csWeights);
  Empty(pc_csTexCoords);
  Empty(pc_csTexCoords2);
}

void CPolygonClipper::Clear(void) {
  const auto Free = [](auto &cs) {
    cs.cs_aIn.Clear();
    cs.cs_aOut.Clear();
  };
  Free(pc_csPositions);
  Free(pc_csPositions2);
  Free(pc_csNormals);
  Free(pc_csWeights);
  Free(pc_csTexCoords);
  Free(pc_csTexCoords2);
}
