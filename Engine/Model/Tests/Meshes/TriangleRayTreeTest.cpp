// The ray tree of a surface: a cast finds what testing every triangle in
// order finds (the same triangle at the same distance, the first of equal
// hits), for flat and scattered triangles, repeated and degenerate ones and
// ones whose indices leave the surface, for rays along the axes, grazing
// the surface or starting inside it, within any window of distances, and in
// a pose other than the one the tree was built from.
#include "Engine/Model/Meshes/TriangleRayTree.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

struct SRttMesh {
  const char *m_strName;
  std::vector<Vector3f> m_av;
  std::vector<ULONG> m_aulIndices;
};

// What the tree stands in for: every triangle in order, each nearer hit
// beyond the minimum and before the limit replacing the one before.
BOOL RttEveryTriangle(const SRttMesh &m, const Ray3f &ray, FLOAT fMin, FLOAT &fHit, INDEX &iTriangle) {
  BOOL bHit = FALSE;
  const INDEX ctTriangles = (INDEX)m.m_aulIndices.size() / 3;
  for (INDEX i = 0; i < ctTriangles; i++) {
    const ULONG *pul = &m.m_aulIndices[(size_t)i * 3];
    if (pul[0] >= m.m_av.size() || pul[1] >= m.m_av.size() || pul[2] >= m.m_av.size()) continue;
    const FLOAT f = mthIntersectRayTriangle(ray, m.m_av[pul[0]], m.m_av[pul[1]], m.m_av[pul[2]]);
    if (f > fMin && f < fHit) {
      fHit = f;
      iTriangle = i;
      bHit = TRUE;
    }
  }
  return bHit;
}

// A grid of cells in z = 0 facing +z, x and y from -1 to 1, each cell two
// triangles; fBump lifts the vertices by a pattern.
SRttMesh RttGrid(INDEX ctCells, FLOAT fBump) {
  SRttMesh m{"grid", {}, {}};
  for (INDEX iy = 0; iy <= ctCells; iy++) {
    for (INDEX ix = 0; ix <= ctCells; ix++) {
      const FLOAT fZ = fBump * (FLOAT)((ix * 7 + iy * 3) % 5) / 5.0f;
      m.m_av.push_back(Vector3f(-1.0f + 2.0f * (FLOAT)ix / (FLOAT)ctCells, -1.0f + 2.0f * (FLOAT)iy / (FLOAT)ctCells, fZ));
    }
  }
  for (INDEX iy = 0; iy < ctCells; iy++) {
    for (INDEX ix = 0; ix < ctCells; ix++) {
      const ULONG ul0 = (ULONG)(iy * (ctCells + 1) + ix), ul1 = ul0 + 1, ul2 = ul0 + ctCells + 2, ul3 = ul0 + ctCells + 1;
      m.m_aulIndices.insert(m.m_aulIndices.end(), {ul0, ul1, ul2, ul0, ul2, ul3});
    }
  }
  return m;
}

// Triangles scattered in the cube from -1 to 1, facing every way; every
// seventh repeats an earlier one exactly (equal hits), every eleventh is
// degenerate and every thirteenth names a vertex the surface lacks.
SRttMesh RttScatter(INDEX ctTriangles, ULONG ulSeed) {
  SRttMesh m{"scatter", {}, {}};
  std::mt19937 rng(ulSeed);
  std::uniform_real_distribution<FLOAT> fdPos(-1.0f, 1.0f), fdSize(-0.3f, 0.3f);
  for (INDEX i = 0; i < ctTriangles; i++) {
    const ULONG ulFirst = (ULONG)m.m_av.size();
    if (i % 7 == 6) {
      const size_t iEarlier = (size_t)(rng() % (ULONG)i) * 3;
      const std::vector<ULONG> aulEarlier(m.m_aulIndices.begin() + iEarlier, m.m_aulIndices.begin() + iEarlier + 3);
      m.m_aulIndices.insert(m.m_aulIndices.end(), aulEarlier.begin(), aulEarlier.end());
      continue;
    }
    const Vector3f v(fdPos(rng), fdPos(rng), fdPos(rng));
    m.m_av.push_back(v);
    m.m_av.push_back(v + Vector3f(fdSize(rng), fdSize(rng), fdSize(rng)));
    m.m_av.push_back(i % 11 == 10 ? v : v + Vector3f(fdSize(rng), fdSize(rng), fdSize(rng)));
    m.m_aulIndices.insert(m.m_aulIndices.end(), {ulFirst, ulFirst + 1, i % 13 == 12 ? 100000U : ulFirst + 2});
  }
  return m;
}

// Rays of every kind the tree must not lose a hit of.
std::vector<Ray3f> RttRays(ULONG ulSeed, INDEX ct) {
  std::mt19937 rng(ulSeed);
  std::uniform_real_distribution<FLOAT> fdPos(-1.5f, 1.5f), fdDir(-1.0f, 1.0f), fdUnit(0.0f, 1.0f);
  std::vector<Ray3f> aray;
  for (INDEX i = 0; i < ct; i++) {
    Vector3f vOrigin(fdPos(rng), fdPos(rng), fdPos(rng));
    Vector3f vDirection(fdDir(rng), fdDir(rng), fdDir(rng));
    switch (i % 6) {
      case 0: break;  // anywhere, any way, starting inside the cube or not
      case 1:         // along an axis: two components exactly 0
        vDirection = Vector3f(0, 0, 0);
        (&vDirection.x)[rng() % 3] = rng() % 2 ? 1.0f : -2.0f;
        break;
      case 2:  // down onto the grid
        vOrigin.z = 3.0f;
        vDirection = Vector3f(fdDir(rng) * 0.2f, fdDir(rng) * 0.2f, -1.0f);
        break;
      case 3:  // grazing the plane z = 0
        vOrigin = Vector3f(-3.0f, fdPos(rng), std::pow(10.0f, -6.0f * fdUnit(rng)));
        vDirection = Vector3f(1.0f, fdDir(rng) * 0.1f, -vOrigin.z / (2.0f + 2.0f * fdUnit(rng)));
        break;
      case 4:  // in the plane z = 0 itself, one component exactly 0
        vOrigin = Vector3f(-3.0f, fdPos(rng), 0.0f);
        vDirection = Vector3f(1.0f, fdDir(rng), 0.0f);
        break;
      default:  // short and long directions from far away
        vOrigin = vOrigin * 40.0f;
        vDirection = (Vector3f(fdPos(rng), fdPos(rng), fdPos(rng)) * 0.5f - vOrigin) * (rng() % 2 ? 1e-3f : 1e3f);
        break;
    }
    aray.push_back(Ray3f(vOrigin, vDirection));
  }
  return aray;
}

// The indices as the surface stores them: 16-bit or 32-bit.
std::vector<UBYTE> RttIndexBytes(const SRttMesh &m, BOOL bWide) {
  std::vector<UBYTE> aub;
  for (ULONG ul : m.m_aulIndices) {
    const ULONG ulStored = bWide ? ul : std::min<ULONG>(ul, 0xFFFF);
    for (INDEX i = 0; i < (bWide ? 4 : 2); i++) aub.push_back((UBYTE)(ulStored >> (8 * i)));
  }
  return aub;
}

// Casts every ray through the tree in several windows and expects exactly
// the hits of testing every triangle.
void RttExpectSameHits(const SRttMesh &mBuild, const SRttMesh &mPose, BOOL bWide) {
  const std::vector<UBYTE> aubIndices = RttIndexBytes(mPose, bWide);
  const INDEX ctTriangles = (INDEX)mPose.m_aulIndices.size() / 3;
  CTriangleRayTree trt;
  trt.Build(mBuild.m_av.data(), (INDEX)mBuild.m_av.size(), aubIndices.data(), bWide, ctTriangles);
  CTriangleRayTreePose trtp;
  ASSERT_TRUE(trtp.Refit(trt, mPose.m_av.data(), (INDEX)mPose.m_av.size(), aubIndices.data(), bWide));
  const FLOAT afWindows[][2] = {{0.0f, MTH_INFINITY}, {-1e30f, MTH_INFINITY}, {0.5f, 2.0f}, {1.0f, 1.0f}};
  INDEX ctHits = 0;
  const std::vector<Ray3f> aray = RttRays(73 + (ULONG)ctTriangles, 600);
  for (const Ray3f &ray : aray) {
    for (const auto &afWindow : afWindows) {
      FLOAT fExpected = afWindow[1], fHit = afWindow[1];
      INDEX iExpected = -1, iTriangle = -1;
      const BOOL bExpected = RttEveryTriangle(mPose, ray, afWindow[0], fExpected, iExpected);
      const BOOL bHit = trtp.Cast(ray, afWindow[0], fHit, iTriangle);
      ASSERT_EQ(bHit, bExpected) << mPose.m_strName << " from " << ray.pos.x << " " << ray.pos.y << " " << ray.pos.z
                                 << " along " << ray.dir.x << " " << ray.dir.y << " " << ray.dir.z;
      ASSERT_EQ(iTriangle, iExpected) << mPose.m_strName;
      ASSERT_EQ(fHit, fExpected) << mPose.m_strName;
      ctHits += bHit;
    }
  }
  // The rays do find triangles.
  EXPECT_GT(ctHits, (INDEX)aray.size() / 4) << mPose.m_strName;
}

}  // namespace

TEST(TriangleRayTree, CastsFindWhatTestingEveryTriangleFinds) {
  const SRttMesh amMeshes[] = {RttGrid(24, 0.0f), RttGrid(19, 0.3f), RttScatter(700, 5)};
  for (const SRttMesh &m : amMeshes) {
    for (const BOOL bWide : {FALSE, TRUE}) RttExpectSameHits(m, m, bWide);
  }
}

// Built flat, tested bumped and turned over: only the boxes follow a pose.
TEST(TriangleRayTree, ATreeRefittedToAnotherPoseStaysExact) {
  const SRttMesh mFlat = RttGrid(24, 0.0f);
  SRttMesh mMoved = RttGrid(24, 0.5f);
  for (Vector3f &v : mMoved.m_av) v = Vector3f(v.y * 0.7f, -v.x, v.z + v.x * v.x);
  RttExpectSameHits(mFlat, mMoved, FALSE);
  // And a scatter tree refitted to positions shuffled among the triangles.
  const SRttMesh mScatter = RttScatter(800, 9);
  SRttMesh mShuffled = mScatter;
  std::shuffle(mShuffled.m_av.begin(), mShuffled.m_av.end(), std::mt19937(4));
  RttExpectSameHits(mScatter, mShuffled, TRUE);
}

TEST(TriangleRayTree, APoseThatIsNotFiniteIsRefused) {
  SRttMesh m = RttGrid(8, 0.0f);
  const std::vector<UBYTE> aubIndices = RttIndexBytes(m, FALSE);
  CTriangleRayTree trt;
  trt.Build(m.m_av.data(), (INDEX)m.m_av.size(), aubIndices.data(), FALSE, (INDEX)m.m_aulIndices.size() / 3);
  CTriangleRayTreePose trtp;
  EXPECT_TRUE(trtp.Refit(trt, m.m_av.data(), (INDEX)m.m_av.size(), aubIndices.data(), FALSE));
  for (const FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity()}) {
    SRttMesh mBad = m;
    mBad.m_av[40].y = f;
    EXPECT_FALSE(trtp.Refit(trt, mBad.m_av.data(), (INDEX)mBad.m_av.size(), aubIndices.data(), FALSE));
  }
  // A surface without triangles has a tree that hits nothing.
  CTriangleRayTree trtEmpty;
  trtEmpty.Build(m.m_av.data(), (INDEX)m.m_av.size(), aubIndices.data(), FALSE, 0);
  CTriangleRayTreePose trtpEmpty;
  EXPECT_TRUE(trtpEmpty.Refit(trtEmpty, m.m_av.data(), (INDEX)m.m_av.size(), aubIndices.data(), FALSE));
  FLOAT fHit = MTH_INFINITY;
  INDEX iTriangle = -1;
  EXPECT_FALSE(trtpEmpty.Cast(Ray3f(Vector3f(0, 0, 1), Vector3f(0, 0, -1)), 0.0f, fHit, iTriangle));
}
