/*
 * Turns a tile's height samples into a connected triangle surface and answers questions about its
 * edges and borders. Each sample becomes a vertex, each square of four neighbouring columns is
 * triangulated, and each new triangle adds its plane to its corners and itself to its three edges.
 * An edge with a single triangle is therefore on the outline, which is how vertices are sorted
 * into corners and boundary ones. The outline then gets extra planes, so the steps must run in
 * that order. The simplifier relies on the same edge lists and on the test for locked vertices.
 */
#include "Game/AI/Navigation/Builder/NavMeshTile.h"
#include "Game/AI/Navigation/Builder/NavMeshBuilderConstants.h"
#include "Game/AI/Navigation/Builder/NavMeshTileSource.h"
#include <algorithm>
#include <cmath>

// The origin is in cells of the whole grid, while the world minimum is in metres. Vertex positions
// are origin plus cell number, and become metres only on output.
CNavMeshTile::CNavMeshTile(FLOAT fOriginX, FLOAT fOriginZ, FLOAT fWorldMinX, FLOAT fWorldMinZ, INDEX ctWorldCellsX,
                           INDEX ctWorldCellsZ)
  : nt_fOriginX(fOriginX), nt_fOriginZ(fOriginZ), nt_fWorldMinX(fWorldMinX), nt_fWorldMinZ(fWorldMinZ),
    nt_ctWorldCellsX(ctWorldCellsX), nt_ctWorldCellsZ(ctWorldCellsZ) {}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
void CNavMeshTile::FreeVertexMap(void) { std::vector<INDEX>().swap(nt_aiVertexMap); }

void CNavMeshTile::BuildFromSource(const CNavMeshTileSource &nts) {
  nt_ctSizeX = NMB_TILE_CELLS;
  nt_ctSizeZ = NMB_TILE_CELLS;
  nt_ctLevels = NMB_DEPTH_LEVELS;
  const size_t ctLevelStride = (size_t)NMB_TILE_CELLS * NMB_TILE_CELLS;
  nt_aiVertexMap.assign(ctLevelStride * NMB_DEPTH_LEVELS, -1);
  nt_anv.clear();
  nt_ane.clear();
  nt_aiTriangles.clear();
  nt_aiLinks.clear();
  nt_bManifold = TRUE;
  size_t ctSamples = 0;
  // A source with any other number of samples counts as empty, so the loops below cannot read past
  // its end.
  if (nts.nts_afSamples.size() == nt_aiVertexMap.size()) {
    for (const FLOAT f : nts.nts_afSamples) ctSamples += f != NMB_NO_SAMPLE;
  }
  nt_bEmpty = ctSamples == 0;
  if (nt_bEmpty) return;
  // Room for what a surface of this many samples makes: about three edges
  // and two triangles a vertex.
  nt_anv.reserve(ctSamples);
  nt_ane.reserve(ctSamples * 3 + 16);
  nt_aiTriangles.reserve(ctSamples * 6 + 16);
  for (INDEX l = 0; l < NMB_DEPTH_LEVELS; l++) {
    for (INDEX z = 0; z < NMB_TILE_CELLS; z++) {
      for (INDEX x = 0; x < NMB_TILE_CELLS; x++) {
        const size_t i = CNavMeshTileSource::SampleIndex(x, z, l);
        const FLOAT f = nts.nts_afSamples[i];
        if (!(f > NMB_NO_SAMPLE)) continue;
        SNavTileVertex &nv = nt_anv.emplace_back();
        nv.ntv_afPos[0] = nt_fOriginX + (FLOAT)x;
        nv.ntv_afPos[1] = nt_fOriginZ + (FLOAT)z;
        nv.ntv_afPos[2] = f;
        nv.ntv_ulFlags = NTV_ALIVE;
        nt_aiVertexMap[i] = (INDEX)nt_anv.size() - 1;
      }
    }
  }
  // Starts at 1 because each square reaches back to x - 1 and z - 1. The corners are listed around
  // the square, so neighbours in the list share a side and entries two apart are diagonal.
  for (INDEX z = 1; z < NMB_TILE_CELLS; z++) {
    for (INDEX x = 1; x < NMB_TILE_CELLS; x++) {
      const size_t aiCorner[4] = {CNavMeshTileSource::SampleIndex(x, z - 1, 0),
                                  CNavMeshTileSource::SampleIndex(x - 1, z - 1, 0),
                                  CNavMeshTileSource::SampleIndex(x - 1, z, 0),
                                  CNavMeshTileSource::SampleIndex(x, z, 0)};
      TriangulateCell(nt_aiVertexMap.data(), aiCorner, ctLevelStride, NMB_DEPTH_LEVELS);
    }
  }
  ClassifyVertices();
  AddBoundaryPlanes(nt_aiVertexMap);
}

// Steps down the four columns together, like a merge: each round joins the corners that are close
// enough in height, and the columns that were used move to their next level. The rest wait, to be
// matched with a later level of their neighbours.
void CNavMeshTile::TriangulateCell(const INDEX *aiMap, const size_t *aiCorner, size_t ctLevelStride, INDEX ctLevels) {
  INDEX aiLevel[4] = {-1, -1, -1, -1};
  INDEX aiVertex[4] = {-1, -1, -1, -1};
  BOOL abAdvance[4] = {TRUE, TRUE, TRUE, TRUE};
  const auto Height = [&](INDEX iCorner) { return nt_anv[(size_t)aiVertex[iCorner]].ntv_afPos[2]; };
  const auto Acceptable = [&](INDEX i0, INDEX i1, INDEX i2) -> BOOL {
    if (aiVertex[i0] < 0 || aiVertex[i1] < 0 || aiVertex[i2] < 0) return FALSE;
    const FLOAT f0 = Height(i0), f1 = Height(i1), f2 = Height(i2);
    return std::max({f0, f1, f2}) - std::min({f0, f1, f2}) <= NMB_CORNER_HEIGHT_TOLERANCE;
  };
  for (;;) {
    INDEX ctWithVertex = 0;
    for (INDEX i = 0; i < 4; i++) {
      if (abAdvance[i]) {
        aiLevel[i]++;
        // A column ends at its first missing level, because only a corner with a vertex is ever
        // told to advance.
        aiVertex[i] = aiLevel[i] < ctLevels ? aiMap[aiCorner[i] + ctLevelStride * (size_t)aiLevel[i]] : -1;
        abAdvance[i] = FALSE;
      }
      ctWithVertex += aiVertex[i] >= 0;
    }
    if (ctWithVertex < 3) return;
    INDEX d = -1;
    for (INDEX i = 0; i < 4; i++) {
      if (aiVertex[i] >= 0 && (d < 0 || Height(i) > Height(d))) d = i;
    }
    // The highest corner leads and h is the one diagonal to it. The split along that diagonal is
    // tried first, then the triangle that leaves h out. With heights 0.6, 0.5, 0.0 and 0.5 in this
    // order, both triangles with h span 0.6 and fail, while m, f, e spans 0.1 and is added; h
    // stays for the next round.
    const INDEX f = d, e = (d + 1) % 4, h = (d + 2) % 4, m = (d + 3) % 4;
    if (Acceptable(f, e, h)) {
      AddTriangle(aiVertex[f], aiVertex[e], aiVertex[h]);
      abAdvance[f] = abAdvance[e] = abAdvance[h] = TRUE;
      if (Acceptable(f, h, m)) {
        AddTriangle(aiVertex[f], aiVertex[h], aiVertex[m]);
        abAdvance[m] = TRUE;
      }
    } else if (Acceptable(f, h, m)) {
      AddTriangle(aiVertex[f], aiVertex[h], aiVertex[m]);
      abAdvance[f] = abAdvance[h] = abAdvance[m] = TRUE;
    } else if (Acceptable(m, f, e)) {
      AddTriangle(aiVertex[m], aiVertex[f], aiVertex[e]);
      abAdvance[m] = abAdvance[f] = abAdvance[e] = TRUE;
    }
    // The highest corner moves on even when no triangle fitted; without this the same round would
    // repeat forever.
    abAdvance[d] = TRUE;
  }
}

// Looks only through iA's list, so that list must be up to date. The order of the ends does not
// matter, which lets two triangles running opposite ways along a side share one edge.
INDEX CNavMeshTile::FindEdge(INDEX iA, INDEX iB) {
  const CNavIndexList<6> &ai = nt_anv[(size_t)iA].ntv_aiEdges;
  for (INDEX i = 0; i < ai.Count(); i++) {
    const SNavTileEdge &ne = nt_ane[(size_t)ai[i]];
    if (ne.nte_bRemoved) continue;
    if ((ne.nte_aiVertices[0] == iA && ne.nte_aiVertices[1] == iB) ||
        (ne.nte_aiVertices[0] == iB && ne.nte_aiVertices[1] == iA)) {
      return ai[i];
    }
  }
  return -1;
}

void CNavMeshTile::AddTriangle(INDEX iA, INDEX iB, INDEX iC) {
  const INDEX t = GetTriangleCount();
  nt_aiTriangles.push_back(iA);
  nt_aiTriangles.push_back(iB);
  nt_aiTriangles.push_back(iC);
  const SNavQuadric nq =
    SNavQuadric::FromPlane(nt_anv[(size_t)iA].ntv_afPos, nt_anv[(size_t)iB].ntv_afPos, nt_anv[(size_t)iC].ntv_afPos);
  for (const INDEX i : {iA, iB, iC}) nt_anv[(size_t)i].ntv_nq.Add(nq);
  const INDEX aiEnds[3][2] = {{iA, iB}, {iB, iC}, {iC, iA}};
  for (const auto &ai : aiEnds) {
    INDEX iEdge = FindEdge(ai[0], ai[1]);
    if (iEdge < 0) {
      iEdge = (INDEX)nt_ane.size();
      SNavTileEdge &ne = nt_ane.emplace_back();
      ne.nte_aiVertices[0] = ai[0];
      ne.nte_aiVertices[1] = ai[1];
      std::copy_n(nt_anv[(size_t)ai[0]].ntv_afPos, 3, ne.nte_afTarget);
      nt_anv[(size_t)ai[0]].ntv_aiEdges.Push(iEdge);
      nt_anv[(size_t)ai[1]].ntv_aiEdges.Push(iEdge);
    }
    CNavIndexList<2> &aiTris = nt_ane[(size_t)iEdge].nte_aiTriangles;
    if (aiTris.Contains(t)) continue;
    // A third triangle is still stored and keeps its planes, but this edge does not list it.
    if (aiTris.Count() >= 2) {
      nt_bManifold = FALSE;
      continue;
    }
    aiTris.Push(t);
  }
}

void CNavMeshTile::PruneEdges(INDEX iVertex) {
  CNavIndexList<6> &ai = nt_anv[(size_t)iVertex].ntv_aiEdges;
  for (INDEX i = ai.Count() - 1; i >= 0; i--) {
    if (nt_ane[(size_t)ai[i]].nte_bRemoved) ai.RemoveAt(i);
  }
}

// Returns the full count but stores only the first two edges, so the caller's array needs room for
// two and only as many entries as were counted are set.
INDEX CNavMeshTile::CountBoundaryEdges(INDEX iVertex, INDEX *aiEdges) {
  const CNavIndexList<6> &ai = nt_anv[(size_t)iVertex].ntv_aiEdges;
  INDEX ct = 0;
  for (INDEX i = 0; i < ai.Count(); i++) {
    const SNavTileEdge &ne = nt_ane[(size_t)ai[i]];
    if (ne.nte_bRemoved || ne.nte_aiTriangles.Count() != 1) continue;
    if (ct < 2) aiEdges[ct] = ai[i];
    ct++;
  }
  return ct;
}

namespace {

// Vertices sit at whole cells.
inline INDEX CellOf(FLOAT f) { return (INDEX)std::floor(f + 0.5f); }

// Whether three points lie in a line in plan, within the builder's
// tolerances.
BOOL InLine(const FLOAT *p0, const FLOAT *p1, const FLOAT *p2) {
  if (std::fabs(p0[0] - p1[0]) <= 0.01f && std::fabs(p0[0] - p2[0]) <= 0.01f) return TRUE;
  if (std::fabs(p0[1] - p1[1]) <= 0.01f && std::fabs(p0[1] - p2[1]) <= 0.01f) return TRUE;
  const FLOAT fDX = p1[0] - p0[0];
  if (std::fabs(fDX) < 1e-6f) return FALSE;
  // With p0 at (0, 0) and p1 at (10, 1), the line passes -1.1 at x = -11, so a p2 at (-11, -1) is
  // 0.1 off and in line. At x = -5 it passes -0.5, and a p2 at (-5, 0) is not.
  const FLOAT fZOnLine = p0[1] + (p1[1] - p0[1]) * (p2[0] - p0[0]) / fDX;
  return std::fabs(p2[1] - fZOnLine) <= 0.2f;
}

}  // namespace

BOOL CNavMeshTile::IsOnTileBorder(const SNavTileVertex &nv) const {
  const INDEX tx = CellOf(nv.ntv_afPos[0] - nt_fOriginX), tz = CellOf(nv.ntv_afPos[1] - nt_fOriginZ);
  return tx == 0 || tx == nt_ctSizeX - 1 || tz == 0 || tz == nt_ctSizeZ - 1;
}

BOOL CNavMeshTile::IsOnWorldBorder(const SNavTileVertex &nv) const {
  const INDEX x = CellOf(nv.ntv_afPos[0]), z = CellOf(nv.ntv_afPos[1]);
  return x == 0 || x == nt_ctWorldCellsX - 1 || z == 0 || z == nt_ctWorldCellsZ - 1;
}

BOOL CNavMeshTile::IsLocked(const SNavTileVertex &nv) const {
  if (IsOnTileBorder(nv) && !IsOnWorldBorder(nv)) return TRUE;
  const INDEX x = CellOf(nv.ntv_afPos[0]), z = CellOf(nv.ntv_afPos[1]);
  const INDEX tx = CellOf(nv.ntv_afPos[0] - nt_fOriginX), tz = CellOf(nv.ntv_afPos[1] - nt_fOriginZ);
  // Catches vertices where a tile seam meets the world's edge, which the first test lets through.
  // In a world 2048 cells wide, x = 1023 at z = 0 is on the world border, yet it is the first
  // tile's last column and must stay put for the neighbour.
  if (x != 0 && x != nt_ctWorldCellsX - 1 && (tx == 0 || tx == nt_ctSizeX - 1)) return TRUE;
  if (z != 0 && z != nt_ctWorldCellsZ - 1 && (tz == 0 || tz == nt_ctSizeZ - 1)) return TRUE;
  return FALSE;
}

BOOL CNavMeshTile::IsCorner(INDEX iVertex) {
  const SNavTileVertex &nv = nt_anv[(size_t)iVertex];
  if (IsOnTileBorder(nv) && !IsOnWorldBorder(nv)) return TRUE;
  INDEX aiEdges[2];
  // With any other number of outline edges there is no single bend to measure, and the vertex can
  // at most be classed as boundary.
  if (CountBoundaryEdges(iVertex, aiEdges) != 2) return FALSE;
  const FLOAT *apf[2];
  for (INDEX k = 0; k < 2; k++) {
    const SNavTileEdge &ne = nt_ane[(size_t)aiEdges[k]];
    const INDEX iOther = ne.nte_aiVertices[0] == iVertex ? ne.nte_aiVertices[1] : ne.nte_aiVertices[0];
    apf[k] = nt_anv[(size_t)iOther].ntv_afPos;
  }
  return !InLine(nv.ntv_afPos, apf[0], apf[1]);
}

void CNavMeshTile::ClassifyVertices(void) {
  for (size_t i = 0; i < nt_anv.size(); i++) {
    SNavTileVertex &nv = nt_anv[i];
    // Old flags go first, so a dead vertex ends with neither and a live one with at most one.
    nv.ntv_ulFlags &= ~(ULONG)(NTV_CORNER | NTV_BOUNDARY);
    if (!(nv.ntv_ulFlags & NTV_ALIVE)) continue;
    INDEX aiEdges[2];
    if (IsCorner((INDEX)i)) {
      nv.ntv_ulFlags |= NTV_CORNER;
    } else if (CountBoundaryEdges((INDEX)i, aiEdges) > 0) {
      nv.ntv_ulFlags |= NTV_BOUNDARY;
    }
  }
}

// On flat ground the surface's own planes cost nothing for a move within the plane, so the outline
// could be eaten away for free. A vertical plane along each outline edge makes leaving that line
// cost something, while sliding along it stays free. Locked vertices are skipped.
void CNavMeshTile::AddBoundaryPlanes(const std::vector<INDEX> &aiMap) {
  for (const INDEX iVertex : aiMap) {
    if (iVertex < 0) continue;
    SNavTileVertex &nv = nt_anv[(size_t)iVertex];
    if (!(nv.ntv_ulFlags & (NTV_CORNER | NTV_BOUNDARY)) || IsLocked(nv)) continue;
    INDEX aiEdges[2];
    if (CountBoundaryEdges(iVertex, aiEdges) < 2) continue;
    // A point straight above the vertex, together with the vertex and the edge's other end, spans
    // the vertical plane.
    const FLOAT afRaised[3] = {nv.ntv_afPos[0], nv.ntv_afPos[1], nv.ntv_afPos[2] + 1.0f};
    for (INDEX k = 0; k < 2; k++) {
      const SNavTileEdge &ne = nt_ane[(size_t)aiEdges[k]];
      const INDEX iOther = ne.nte_aiVertices[0] == iVertex ? ne.nte_aiVertices[1] : ne.nte_aiVertices[0];
      SNavQuadric nq = SNavQuadric::FromPlane(nv.ntv_afPos, afRaised, nt_anv[(size_t)iOther].ntv_afPos);
      nq.Scale(NMB_BOUNDARY_PLANE_WEIGHT);
      nv.ntv_nq.Add(nq);
    }
  }
}
