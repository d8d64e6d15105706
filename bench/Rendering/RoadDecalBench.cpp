// A road laid as a decal: a 1 km road of 1,000 knots, 8 m wide, winding
// over a 1,024 m terrain model of 256 x 256 quads (131,072 triangles, in 16
// surfaces of 64 x 64 quads, each with its own octree, as a terrain's tiles
// come). Ours builds the road's regions from its knots and cuts every
// triangle through renAddModelDecal; the peer, Clipper, intersects the same
// triangles, projected on the horizontal plane, with the same quadrilateral
// regions (the regions are built once, untimed, for it).
//
// Candidate search: the peer is handed the terrain's own grid, so for each
// region it visits exactly the triangles of the cells under the region's
// box (a lookup no octree query beats), rejects those whose box misses the
// region's box, and intersects the rest. Ours finds its candidates with the
// surfaces' octrees. The decal's geometry is taken off the model between
// iterations (untimed).
//
//   ./VimoBench --benchmark_filter=RoadDecal
#include "bench/Runner/BenchGoals.h"
#include "Game/Environment/Roads/RoadRegions.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Geometry/TriangleClassifier.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Meshes/RenderMesh.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Decals/RegionDecals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr SBenchGoal _abgRoadDecal[] = {
  {"1 km road laid on a 131,072-triangle terrain: regions and clipping ÷ Clipper", "RoadDecalRegions",
   "RoadDecalClipper", 1.0},
};
BENCH_GOALS(_abgRoadDecal);

constexpr INDEX _ctQuads = 256;        // per side
constexpr INDEX _ctTileQuads = 64;     // per side of one surface
constexpr FLOAT _fQuad = 4.0f;         // metres
constexpr FLOAT _fHalf = _ctQuads * _fQuad * 0.5f;
constexpr INDEX _ctKnots = 1000;
constexpr FLOAT _fRoadWidth = 8.0f;
// The peer's fixed point: a millimetre.
constexpr double _dClipperScale = 1000.0;

class CRdbShader : public CShader {
public:
  explicit CRdbShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

// The corner of the terrain's grid at (x, z) in quads from its -x, -z corner.
Vector3f GridCorner(INDEX x, INDEX z) { return Vector3f(-_fHalf + x * _fQuad, 0.0f, -_fHalf + z * _fQuad); }

// A quadtree over a tile of cells (x0..x1, z0..z1 exclusive), in the
// octree's form: leaves of 4 x 4 cells list their triangles.
struct SRdbQuadtree {
  CTriangleClassifier &rq_tc;
  const std::vector<UWORD> &rq_auwIndices;  // the tile's, two triangles a cell in row order
  INDEX rq_iTileX, rq_iTileZ;

  INDEX Build(INDEX x0, INDEX z0, INDEX x1, INDEX z1) {
    const INDEX iNode = rq_tc.tc_atcnNodes.Count();
    rq_tc.tc_atcnNodes.Push();
    const Vector3f vMin = GridCorner(rq_iTileX + x0, rq_iTileZ + z0);
    const Vector3f vMax = GridCorner(rq_iTileX + x1, rq_iTileZ + z1);
    const FLOAT fSize = std::max(vMax.x - vMin.x, vMax.z - vMin.z) * 0.5f + 0.01f;
    if (x1 - x0 <= 4) {
      CTCNode &tcn = rq_tc.tc_atcnNodes[iNode];
      tcn.tcn_vCenter = (vMin + vMax) * 0.5f;
      tcn.tcn_fSize = fSize;
      tcn.tcn_iOffset = rq_tc.tc_auwClassifiedPolygons.Count();
      for (INDEX z = z0; z < z1; z++) {
        for (INDEX x = x0; x < x1; x++) {
          const INDEX iFirst = (z * _ctTileQuads + x) * 6;
          for (INDEX k = 0; k < 6; k++) rq_tc.tc_auwClassifiedPolygons.Push() = rq_auwIndices[iFirst + k];
        }
      }
      tcn.tcn_iSize = rq_tc.tc_auwClassifiedPolygons.Count() - tcn.tcn_iOffset;
      return iNode;
    }
    const INDEX xm = (x0 + x1) / 2, zm = (z0 + z1) / 2;
    const INDEX aiChild[4] = {Build(x0, z0, xm, zm), Build(xm, z0, x1, zm), Build(x0, zm, xm, z1),
                              Build(xm, zm, x1, z1)};
    CTCNode &tcn = rq_tc.tc_atcnNodes[iNode];
    tcn.tcn_vCenter = (vMin + vMax) * 0.5f;
    tcn.tcn_fSize = fSize;
    for (INDEX i = 0; i < 4; i++) tcn.tcn_aiChild[i] = aiChild[i];
    return iNode;
  }
};

// The terrain, the road's knots and the decal, on a recording device.
struct SRoadBenchScene {
  CCurrentDevice rbs_cd;
  Ptr<CRdbShader> rbs_psh;
  Ptr<CShaderPreset> rbs_psp;
  Ptr<CMesh> rbs_pmesh;
  Ptr<CModelConfiguration> rbs_pmc;
  Ptr<CDecalConfig> rbs_pdc;
  CModelRenderable *rbs_pmr = nullptr;
  // Every triangle of the terrain in the horizontal plane, by cell: two a
  // cell, cells in row order (z, then x), for the peer.
  std::vector<Vector3f> rbs_avTriangles;
  CStaticStackArray<Vector3f> rbs_avKnots;
  CStaticStackArray<FLOAT> rbs_afWidths;

  SRoadBenchScene() {
    rttDeclareCore("Engine");
    rbs_psh = memNewTypedObject<CRdbShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    rbs_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    rbs_psp->sc_ascShaderConfigs.New(1);
    rbs_psp->sc_ascShaderConfigs[0].sc_pshShader = rbs_psh.Get();
    rbs_psp->sc_ascShaderConfigs[0].sc_pspParams = rbs_psh->GetDefaultArgs()->Clone();
    MakeTerrain();
    rbs_pmc = tstNewModelConfiguration(rbs_pmesh, 10000.0f);
    rbs_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    rbs_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    rbs_pmr->as_ulFlags |= ASF_OWNERLESS;
    rbs_pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
    rbs_pmr->SetModelConfiguration(rbs_pmc);
    MakeKnots();
  }
  ~SRoadBenchScene() {
    rbs_pmr->DeleteSubtree();
    dcl_dbdBuildData.Clear();
  }

  void MakeTerrain(void) {
    const INDEX ctTiles = _ctQuads / _ctTileQuads;
    const INDEX ctTileVertices = (_ctTileQuads + 1) * (_ctTileQuads + 1);
    rbs_pmesh = mdlNewMesh();
    rbs_pmesh->NewLODs(1);
    rbs_pmesh->NewSurfaces(0, ctTiles * ctTiles, 1.0e6f,
                           Box3f(-_fHalf, -0.01f, -_fHalf, _fHalf, 0.01f, _fHalf));
    for (INDEX iTile = 0; iTile < ctTiles * ctTiles; iTile++) {
      const INDEX iTileX = (iTile % ctTiles) * _ctTileQuads, iTileZ = (iTile / ctTiles) * _ctTileQuads;
      // Positions, normals, UVs and tangents one after the other in one buffer.
      std::vector<FLOAT> afPositions, afNormals, afUVs, afTangents;
      for (INDEX z = 0; z <= _ctTileQuads; z++) {
        for (INDEX x = 0; x <= _ctTileQuads; x++) {
          const Vector3f v = GridCorner(iTileX + x, iTileZ + z);
          afPositions.insert(afPositions.end(), {v.x, v.y, v.z});
          afNormals.insert(afNormals.end(), {0.0f, 1.0f, 0.0f});
          afUVs.insert(afUVs.end(), {(FLOAT)x / _ctTileQuads, (FLOAT)z / _ctTileQuads});
          afTangents.insert(afTangents.end(), {1.0f, 0.0f, 0.0f, 1.0f});
        }
      }
      // Counter-clockwise seen from above (+y).
      std::vector<UWORD> auwIndices;
      for (INDEX z = 0; z < _ctTileQuads; z++) {
        for (INDEX x = 0; x < _ctTileQuads; x++) {
          const UWORD uw0 = (UWORD)(z * (_ctTileQuads + 1) + x), uw1 = (UWORD)(uw0 + 1);
          const UWORD uw3 = (UWORD)(uw0 + _ctTileQuads + 1), uw2 = (UWORD)(uw3 + 1);
          for (UWORD uw : {uw0, uw3, uw2, uw0, uw2, uw1}) auwIndices.push_back(uw);
        }
      }
      std::vector<FLOAT> afVertices = afPositions;
      afVertices.insert(afVertices.end(), afNormals.begin(), afNormals.end());
      afVertices.insert(afVertices.end(), afUVs.begin(), afUVs.end());
      afVertices.insert(afVertices.end(), afTangents.begin(), afTangents.end());
      const INDEX ctTriangles = (INDEX)auwIndices.size() / 3;
      const INDEX iIndices = rbs_pmesh->AddIndexBuffer(GFX_UWORD, auwIndices.data(), ctTriangles * 6);
      const INDEX iVertices =
        rbs_pmesh->AddVertexBuffer(afVertices.data(), (SLONG)(afVertices.size() * sizeof(FLOAT)));
      CRenderMeshSurface &rms = rbs_pmesh->GetRenderSurface(0, iTile);
      rms.rms_ctTriangles = ctTriangles;
      rms.rms_ctVertices = ctTileVertices;
      rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
      rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
      rms.rms_rmepNormals.Set(RMET_FLOAT3, iVertices, ctTileVertices * 12);
      rms.rms_rmepTangents.Set(RMET_FLOAT4, iVertices, ctTileVertices * 32);
      rms.rms_ctUVMaps = 1;
      rms.rms_aidUVMapIDs[0] = IDENT("Default");
      rms.rms_armepUVMaps[0].Set(RMET_FLOAT2, iVertices, ctTileVertices * 24);
      rms.SetShaderPreset(rbs_psp, nullptr);
      SRdbQuadtree rq{rms.rms_tcOctTree, auwIndices, iTileX, iTileZ};
      rq.Build(0, 0, _ctTileQuads, _ctTileQuads);
    }
    CRenderMesh &rm = *rbs_pmesh->GetRenderMesh();
    rm.rm_fMaxDistance = 1.0e6f;
    rm.rm_fFadeLength = 0.0f;
    rm.rm_aMeshLODs[0].UpdateFlags();
    rbs_pmesh->Finish();

    // The same triangles for the peer, by cell of the whole grid.
    rbs_avTriangles.reserve((size_t)_ctQuads * _ctQuads * 6);
    for (INDEX z = 0; z < _ctQuads; z++) {
      for (INDEX x = 0; x < _ctQuads; x++) {
        const Vector3f v0 = GridCorner(x, z), v1 = GridCorner(x + 1, z);
        const Vector3f v2 = GridCorner(x + 1, z + 1), v3 = GridCorner(x, z + 1);
        for (const Vector3f &v : {v0, v3, v2, v0, v2, v1}) rbs_avTriangles.push_back(v);
      }
    }
  }

  // 1 m apart along a line that winds gently across the terrain.
  void MakeKnots(void) {
    Vector3f v(-480.0f, 0.0f, -60.0f);
    for (INDEX i = 0; i < _ctKnots; i++) {
      rbs_avKnots.Push() = v;
      rbs_afWidths.Push() = _fRoadWidth;
      const FLOAT fHeading = 0.5f * std::sin(2.0f * MTH_PI * i / 400.0f);
      v += Vector3f(std::cos(fHeading), 0.0f, std::sin(fHeading));
    }
  }

  void BuildRegions(CStaticStackArray<CRoadSegmentRegion> &arsr, Box3f &boxWorld) {
    CStaticStackArray<Vector3f> avEdgeDirs;
    CStaticStackArray<FLOAT> afLength;
    envRoadKnotFrames(rbs_avKnots, avEdgeDirs, afLength);
    boxWorld = Box3f::Empty();
    arsr.PopAll();
    envBuildRoadRegions(rbs_avKnots, rbs_afWidths, avEdgeDirs, afLength, 8.0f, Matrix34f::Identity(), arsr, boxWorld);
  }
  void ForgetDecals(void) {
    mdlClearModelDecals(rbs_pmr->GetModelInstance());
    dcl_dbdBuildData.Clear();
  }
};

void RoadDecalRegions(benchmark::State &state) {
  SRoadBenchScene rbs;
  INDEX ctTriangles = 0;
  CStaticStackArray<CRoadSegmentRegion> arsr;
  for (auto _ : state) {
    Box3f boxWorld;
    rbs.BuildRegions(arsr, boxWorld);
    ctTriangles = renAddModelDecal(arsr, 1, rbs.rbs_pmr->GetModelInstance(), rbs.rbs_pdc, 89.0f * MTH_PI / 180.0f,
                                   boxWorld, Vector3f(0, -1, 0));
    state.PauseTiming();
    rbs.ForgetDecals();
    state.ResumeTiming();
  }
  state.counters["regions"] = (double)arsr.Count();
  state.counters["triangles"] = (double)ctTriangles;
}
BENCHMARK(RoadDecalRegions)->Unit(benchmark::kMillisecond);

void RoadDecalClipper(benchmark::State &state) {
  SRoadBenchScene rbs;
  CStaticStackArray<CRoadSegmentRegion> arsr;
  Box3f boxWorld;
  rbs.BuildRegions(arsr, boxWorld);
  const auto Fixed = [](FLOAT f) { return (ClipperLib::cInt)std::llround(f * _dClipperScale); };
  ClipperLib::Clipper c;
  ClipperLib::Path pathTriangle(3), pathRegion(4);
  ClipperLib::Paths ppSolution;
  INDEX ctPolygons = 0, ctTriangles = 0;
  for (auto _ : state) {
    ctPolygons = 0;
    ctTriangles = 0;
    for (INDEX r = 0; r < arsr.Count(); r++) {
      const CRoadSegmentRegion &rsr = arsr[r];
      for (INDEX i = 0; i < 4; i++) {
        pathRegion[i] = ClipperLib::IntPoint(Fixed(rsr.rsr_avCorners[i].x), Fixed(rsr.rsr_avCorners[i].z));
      }
      const Box3f &box = rsr.rsr_boxRegion;
      // The cells under the region's box.
      const INDEX x0 = std::clamp((INDEX)std::floor((box.x0 + _fHalf) / _fQuad), (INDEX)0, _ctQuads - 1);
      const INDEX x1 = std::clamp((INDEX)std::floor((box.x1 + _fHalf) / _fQuad), (INDEX)0, _ctQuads - 1);
      const INDEX z0 = std::clamp((INDEX)std::floor((box.z0 + _fHalf) / _fQuad), (INDEX)0, _ctQuads - 1);
      const INDEX z1 = std::clamp((INDEX)std::floor((box.z1 + _fHalf) / _fQuad), (INDEX)0, _ctQuads - 1);
      for (INDEX z = z0; z <= z1; z++) {
        for (INDEX x = x0; x <= x1; x++) {
          for (INDEX t = 0; t < 2; t++) {
            const Vector3f *av = &rbs.rbs_avTriangles[((size_t)z * _ctQuads + x) * 6 + t * 3];
            if (std::max({av[0].x, av[1].x, av[2].x}) < box.x0 || std::min({av[0].x, av[1].x, av[2].x}) > box.x1 ||
                std::max({av[0].z, av[1].z, av[2].z}) < box.z0 || std::min({av[0].z, av[1].z, av[2].z}) > box.z1) {
              continue;
            }
            for (INDEX k = 0; k < 3; k++) pathTriangle[k] = ClipperLib::IntPoint(Fixed(av[k].x), Fixed(av[k].z));
            c.Clear();
            c.AddPath(pathTriangle, ClipperLib::ptSubject, true);
            c.AddPath(pathRegion, ClipperLib::ptClip, true);
            c.Execute(ClipperLib::ctIntersection, ppSolution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            for (const ClipperLib::Path &path : ppSolution) {
              ctPolygons++;
              ctTriangles += (INDEX)path.size() - 2;
            }
          }
        }
      }
    }
    benchmark::DoNotOptimize(ctTriangles);
  }
  state.counters["polygons"] = (double)ctPolygons;
  state.counters["triangles"] = (double)ctTriangles;
}
BENCHMARK(RoadDecalClipper)->Unit(benchmark::kMillisecond);

}  // namespace
