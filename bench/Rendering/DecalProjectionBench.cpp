// Decals on models: one 0.5 m decal projected through renProjectDecalOnModel
// onto a 20,000-triangle grid (20 m square, 100 x 100 cells) whose surface
// carries an octree, against a brute-force loop that clips every triangle
// of the same surface against the decal's six planes with the same clipper.
// The decal's geometry is taken off the model between iterations (untimed).
//
//   ./VimoBench --benchmark_filter=DecalProjection
#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Math/Geometry/PolygonClipper.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Tests/Support/TestModels.h"
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr SBenchGoal _abgDecals[] = {
  {"decal onto a 20,000-triangle mesh: octree ÷ brute-force clipping", "DecalProjectionOctree",
   "DecalProjectionBruteForce", 0.2},
};
BENCH_GOALS(_abgDecals);

class CDpbShader : public CShader {
public:
  explicit CDpbShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *, ULONG) override { return 1; }
};

// The grid model and the decal, on a recording device.
struct SDecalBenchScene {
  CCurrentDevice dbs_cd;
  Ptr<CDpbShader> dbs_psh;
  Ptr<CShaderPreset> dbs_psp;
  Ptr<CMesh> dbs_pmesh;
  Ptr<CModelConfiguration> dbs_pmc;
  Ptr<CDecalConfig> dbs_pdc;
  CModelRenderable *dbs_pmr = nullptr;
  // The decal lies on the grid at (1.1, 0, 2.3), its z axis up.
  Matrix34f dbs_mDecal = Matrix34f(1, 0, 0, 1.1f, 0, 0, 1, 0, 0, -1, 0, 2.3f);

  SDecalBenchScene() {
    rttDeclareCore("Engine");
    dbs_psh = memNewTypedObject<CDpbShader>(mdTypeOf<CShader>(), shaObtainArgsPrototype<CDefaultShaderArgs>());
    dbs_psp = new (mdTypeOf<CShaderPreset>()) CShaderPreset;
    dbs_psp->sc_ascShaderConfigs.New(1);
    dbs_psp->sc_ascShaderConfigs[0].sc_pshShader = dbs_psh.Get();
    dbs_psp->sc_ascShaderConfigs[0].sc_pspParams = dbs_psh->GetDefaultArgs()->Clone();
    dbs_pmesh = tstNewGridMesh(10.0f, 100, TRUE, dbs_psp);
    dbs_pmc = tstNewModelConfiguration(dbs_pmesh, 1000.0f);
    dbs_pdc = new (mdTypeOf<CDecalConfig>()) CDecalConfig;
    dbs_pdc->dc_vSize = Vector2f(0.5f, 0.5f);
    dbs_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    dbs_pmr->as_ulFlags |= ASF_OWNERLESS;
    dbs_pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
    dbs_pmr->SetModelConfiguration(dbs_pmc);
  }
  ~SDecalBenchScene() {
    dbs_pmr->DeleteSubtree();
    dcl_dbdBuildData.Clear();
  }
  void ForgetDecals(void) { mdlClearModelDecals(dbs_pmr->GetModelInstance()); }
};

void DecalProjectionOctree(benchmark::State &state) {
  SDecalBenchScene dbs;
  INDEX ctTriangles = 0;
  for (auto _ : state) {
    ctTriangles = renProjectDecalOnModel(1, dbs.dbs_pmr, dbs.dbs_pdc, dbs.dbs_mDecal, Box2f(0, 0, 1, 1), 89.0f, 0.0f,
                                         Vector2f(1, 1));
    state.PauseTiming();
    dbs.ForgetDecals();
    state.ResumeTiming();
  }
  state.counters["triangles"] = (double)ctTriangles;
}
BENCHMARK(DecalProjectionOctree)->Unit(benchmark::kMicrosecond);

// Every triangle of the surface through the six planes of the same
// projection record.
void DecalProjectionBruteForce(benchmark::State &state) {
  SDecalBenchScene dbs;
  const CRenderMeshSurface &rms = dbs.dbs_pmesh->GetRenderSurface(0, 0);
  CRenderMesh &rm = *dbs.dbs_pmesh->GetRenderMesh();
  const CStaticArray<UBYTE> &aubIndices = rm.rm_avbIndexBuffers[rms.rms_rmepIndices.rmep_ubIndex].vbh_vb->GetData();
  const CStaticArray<UBYTE> &aubVertices = rm.rm_avbVertexBuffers[rms.rms_rmepPositions.rmep_ubIndex].vbh_vb->GetData();
  const Vector3f *avPositions = (const Vector3f *)(aubVertices.sa_pItems + rms.rms_rmepPositions.rmep_ulOffset);
  const UWORD *auwIndices = (const UWORD *)(aubIndices.sa_pItems + rms.rms_rmepIndices.rmep_ulOffset);
  CDecalProjection dp;
  dp.Init(0.0f, dbs.dbs_mDecal, *dbs.dbs_pdc, Box2f(0, 0, 1, 1), Vector2f(1, 1));
  CPolygonClipper pc;
  INDEX ctPolygons = 0;
  for (auto _ : state) {
    ctPolygons = 0;
    for (INDEX i = 0; i < rms.rms_ctTriangles * 3; i += 3) {
      pc.EmptyStreams();
      for (INDEX k = 0; k < 3; k++) pc.pc_csPositions.cs_aIn.Push(avPositions[auwIndices[i + k]]);
      for (INDEX p = 0; p < dp.dp_avPlanes.Count() && pc.GetVertexCount() > 0; p++) {
        const Vector4f &v = dp.dp_avPlanes[p];
        pc.ClipByPlane(Plane4f(v.x, v.y, v.z, v.w));
        pc.TakeOutput();
      }
      ctPolygons += pc.GetVertexCount() >= 3;
    }
    benchmark::DoNotOptimize(ctPolygons);
  }
  state.counters["polygons"] = (double)ctPolygons;
}
BENCHMARK(DecalProjectionBruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace
