// Rays against a skinned model's exact triangles: a bar of 20,000
// triangles (100 x 100 quads, x from -1 to 1, y from 0 to 2, facing +z)
// skinned to two bones, its upper half bent 45 degrees by "Bend". Ours
// precaches the model, then tests 1,000 (and 10,000) rays with
// mdlRayTestPrecachedModel (the first skins the surface on the processor and
// refits the surface's tree, the others walk it). Bullet's skins the same
// positions with the same palette, refits a btBvhTriangleMeshShape over them
// and ray-tests it as often, front faces only, closest hit. The counters
// show how many rays hit.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Model/Precache/PrecachedRayTest.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Tests/Precache/TwoBoneModel.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#endif

namespace {

#define PRB_CELLS 100
// 101 x 101 = 10,201 vertices, few enough for the 16-bit indices.
#define PRB_VERTICES ((PRB_CELLS + 1) * (PRB_CELLS + 1))
#define PRB_TRIANGLES (PRB_CELLS * PRB_CELLS * 2)
#define PRB_RAYS 10000

constexpr SBenchGoal _abgPrecachedRays[] = {
  {"1,000 rays on a precached skinned model of 20,000 triangles ÷ Bullet refit", "BM_VimoPrecachedModelRays/1000",
   "BM_BulletRefitModelRays/1000", 1.0},
  {"10,000 rays on a precached skinned model of 20,000 triangles ÷ Bullet refit",
   "BM_VimoPrecachedModelRays/10000", "BM_BulletRefitModelRays/10000", 1.0},
};
BENCH_GOALS(_abgPrecachedRays);

// The unskinned source data for both engines: our mesh copies these streams, and the Bullet run
// skins straight from them. Bones and weights hold four bytes for each vertex.
struct SPrbBar {
  std::vector<Vector3f> pb_avPositions;
  std::vector<UBYTE> pb_aubBones, pb_aubWeights;
  std::vector<UWORD> pb_auwIndices;
  SPrbBar() {
    for (INDEX iy = 0; iy <= PRB_CELLS; iy++) {
      for (INDEX ix = 0; ix <= PRB_CELLS; ix++) {
        const FLOAT fY = 2.0f * (FLOAT)iy / PRB_CELLS;
        pb_avPositions.push_back(Vector3f(-1.0f + 2.0f * (FLOAT)ix / PRB_CELLS, fY, 0.0f));
        // Rows 0 to 49 follow bone 0 and rows 50 to 100 bone 1, since row 50 has height exactly 1.
        // The bend therefore falls in the single strip of quads between rows 49 and 50.
        pb_aubBones.insert(pb_aubBones.end(), {(UBYTE)(fY < 1.0f ? 0 : 1), 0, 0, 0});
        // The whole weight is on the first influence: 255 reads as 1.0 in the normalized byte
        // format.
        pb_aubWeights.insert(pb_aubWeights.end(), {255, 0, 0, 0});
      }
    }
    for (INDEX iy = 0; iy < PRB_CELLS; iy++) {
      for (INDEX ix = 0; ix < PRB_CELLS; ix++) {
        // Corners run lower left, lower right, upper right, upper left. The first quad is 0, 1,
        // 102, 101 and gives triangles 0 1 102 and 0 102 101, counterclockwise seen from +z. The
        // rays come from that side, so reversing the order would turn the faces away from them.
        const UWORD uw0 = (UWORD)(iy * (PRB_CELLS + 1) + ix), uw1 = uw0 + 1, uw2 = uw0 + PRB_CELLS + 2,
                    uw3 = uw0 + PRB_CELLS + 1;
        pb_auwIndices.insert(pb_auwIndices.end(), {uw0, uw1, uw2, uw0, uw2, uw3});
      }
    }
  }
};
const SPrbBar &Bar(void) {
  static const SPrbBar _pb;
  return _pb;
}

// Made once from a fixed seed, so both engines test the same rays, and the run of 1,000 uses the
// first 1,000 of the 10,000.
struct SPrbRays {
  std::vector<Vector3f> pr_avOrigin, pr_avDirection;
  SPrbRays() {
    std::mt19937 rng(56);
    std::uniform_real_distribution<FLOAT> fdX(-1.6f, 1.2f), fdY(-0.2f, 2.2f), fdSlope(-0.1f, 0.1f);
    for (INDEX i = 0; i < PRB_RAYS; i++) {
      // Origins spread beyond the bar's sides, so some rays miss. Directions are not unit length:
      // z is -1, so a ray reaches z 0 at parameter 5, up to 0.5 aside from its origin in x and y.
      pr_avOrigin.push_back(Vector3f(fdX(rng), fdY(rng), 5.0f));
      pr_avDirection.push_back(Vector3f(fdSlope(rng), fdSlope(rng), -1.0f));
    }
  }
};
const SPrbRays &Rays(void) {
  static const SPrbRays _pr;
  return _pr;
}

// The bar as a model: the mesh of the bar with the two-bone skeleton and
// its "Bend" animation, played and stopped half way.
struct SPrbModel {
  Ptr<CModelConfiguration> pm_pmc;
  CModelInstance *pm_pmi = nullptr;
  SPrbModel() {
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
    const SPrbBar &pb = Bar();
    Ptr<CMesh> pmesh = mdlNewMesh();
    pmesh->NewLODs(1);
    pmesh->NewSurfaces(0, 1, 3.0e38f, Box3f(-1, 0, 0, 1, 2, 0));
    // 20 bytes a vertex, laid out as three streams one after another: positions (12 bytes each),
    // then weights (4) from byte 122,412, then bone indices (4) from byte 163,216.
    std::vector<UBYTE> aubVertices(PRB_VERTICES * 20);
    memcpy(aubVertices.data(), pb.pb_avPositions.data(), PRB_VERTICES * 12);
    memcpy(aubVertices.data() + PRB_VERTICES * 12, pb.pb_aubWeights.data(), PRB_VERTICES * 4);
    memcpy(aubVertices.data() + PRB_VERTICES * 16, pb.pb_aubBones.data(), PRB_VERTICES * 4);
    const INDEX iIndices =
      pmesh->AddIndexBuffer(GFX_UWORD, pb.pb_auwIndices.data(), (INDEX)(pb.pb_auwIndices.size() * 2));
    const INDEX iVertices = pmesh->AddVertexBuffer(aubVertices.data(), (INDEX)aubVertices.size());
    CRenderMeshSurface &rms = pmesh->GetRenderSurface(0, 0);
    rms.rms_idName = IDENT("Bar");
    rms.rms_ctTriangles = PRB_TRIANGLES;
    rms.rms_ctVertices = PRB_VERTICES;
    rms.rms_rmepIndices.Set(RMET_UWORD, iIndices, 0);
    // The offsets of these three entries must match the copies into aubVertices above.
    rms.rms_rmepPositions.Set(RMET_FLOAT3, iVertices, 0);
    rms.rms_rmepBoneWeights.Set(RMET_UBYTE4N, iVertices, PRB_VERTICES * 12);
    rms.rms_rmepBoneIndices.Set(RMET_UBYTE4, iVertices, PRB_VERTICES * 16);
    // The order matters: bone byte 0 in the vertices means the first name pushed, byte 1 the
    // second.
    rms.rms_aidWeightMaps.Push() = IDENT("Root");
    rms.rms_aidWeightMaps.Push() = IDENT("Arm");
    pmesh->GetRenderMesh()->rm_fMaxDistance = 3.0e38f;
    pmesh->Finish();
    pm_pmc = CModelConfiguration::CreateObject();
    pm_pmc->AddMesh(pmesh);
    pm_pmc->mc_psklSkeletion = tbmSkeleton();
    pm_pmc->GetAnimHost()->AddAnimSet(tbmAnimSet());
    pm_pmi = mdlCreateModelInstance();
    pm_pmi->SetConfiguration(pm_pmc);
    CAnimQueue::NewClearState(&pm_pmi->mi_aqAnimQueue, 0.0f);
    CAnimQueue::AddAnim(&pm_pmi->mi_aqAnimQueue, IDENT("Bend"), 0, 1.0f, 1.0f, 0);
  }
};
SPrbModel &Model(void) {
  static SPrbModel _pm;
  return _pm;
}

// The pose half way through "Bend".
Time PrbPoseTime(void) { return Time{(SQUAD)(0.5 * 4294967296.0)}; }

// Leaves the tables filled for the caller, who clears them when done. The settings scope has to
// live until the palette is built, and clearing first keeps entries of an earlier pass out of this
// one.
void PrbPrecache(void) {
  SPrecacheSettings ps;
  ps.ps_tmTimeStamp = PrbPoseTime();
  CPrecacheSettingsScope pss(ps);
  mdlClearPrecacheTables();
  mdlPrecacheModelData(Model().pm_pmi, Matrix34f::Identity(), SModelRenderParams());
  mdlBuildBonePalette();
}

void BM_VimoPrecachedModelRays(benchmark::State &state) {
  const SPrbRays &r = Rays();
  // The argument must not exceed PRB_RAYS, the number of rays that were made.
  const INDEX ctRays = (INDEX)state.range(0);
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(PrbPoseTime());
  SQUAD sqHits = 0;
  for (auto _ : state) {
    // Inside the timed loop on purpose: the skinning and refit are paid once an iteration, as in
    // the Bullet run.
    PrbPrecache();
    for (INDEX i = 0; i < ctRays; i++) {
      // Each ray starts a new query, so a hit of the ray before it does not bear on this one.
      mdlResetPrecachedRayQuery();
      sqHits += mdlRayTestPrecachedModel(r.pr_avOrigin[i], r.pr_avDirection[i]) ? 1 : 0;
    }
    mdlClearPrecacheTables();
  }
  timSetCurrentTime(tmSaved);
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VimoPrecachedModelRays)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

#if VIMO_BENCH_BULLET
struct SPrbClosestRay : public btTriangleRaycastCallback {
  SPrbClosestRay(const btVector3 &vFrom, const btVector3 &vTo)
    : btTriangleRaycastCallback(vFrom, vTo, kF_FilterBackfaces) {}
  btScalar reportHit(const btVector3 &, btScalar fFraction, int, int) override {
    // Lowering the fraction makes Bullet pass over triangles farther along the ray, so what
    // remains at the end is the closest hit.
    m_hitFraction = fFraction;
    return fFraction;
  }
};

void BM_BulletRefitModelRays(benchmark::State &state) {
  const SPrbBar &pb = Bar();
  const SPrbRays &r = Rays();
  const INDEX ctRays = (INDEX)state.range(0);
  // The palette of the same pose.
  const Time tmSaved = tim_tmCurrentTime;
  timSetCurrentTime(PrbPoseTime());
  PrbPrecache();
  const SModelPrecache &mp = mdlGetPrecache();
  // Copied out because mp refers to the tables, which are cleared just below.
  std::vector<Matrix34f> amPalette(mp.mp_amBonePalette.sa_pItems,
                                   mp.mp_amBonePalette.sa_pItems + mp.mp_amBonePalette.Count());
  mdlClearPrecacheTables();
  timSetCurrentTime(tmSaved);

  std::vector<Vector3f> avSkinned(PRB_VERTICES);
  std::vector<int> ai(pb.pb_auwIndices.begin(), pb.pb_auwIndices.end());
  // Holds plain pointers into the bar and amPalette, both of which outlive the loop that reuses
  // it.
  SSkinInput si;
  si.si_ctVertices = PRB_VERTICES;
  si.si_pubBones = pb.pb_aubBones.data();
  si.si_pubWeights = pb.pb_aubWeights.data();
  si.si_amPalette = amPalette.data();
  si.si_ctPalette = (INDEX)amPalette.size();
  si.si_ctInfluences = 4;
  // Skinned once before the shape is made, since its constructor builds the tree from the
  // positions it finds.
  mdlSkinStreams(si, pb.pb_avPositions.data(), avSkinned.data(), nullptr, nullptr, nullptr, nullptr);
  // Bullet reads avSkinned in place, with a stride of one Vector3f. The loop overwrites the
  // elements but must not resize the vector.
  btTriangleIndexVertexArray tiva(PRB_TRIANGLES, ai.data(), 3 * sizeof(int), PRB_VERTICES, &avSkinned[0].x,
                                  sizeof(Vector3f));
  btBvhTriangleMeshShape shMesh(&tiva, true);
  SQUAD sqHits = 0;
  for (auto _ : state) {
    mdlSkinStreams(si, pb.pb_avPositions.data(), avSkinned.data(), nullptr, nullptr, nullptr, nullptr);
    // Starts inside out, so the first vertex sets both corners.
    btVector3 vMin(3e38f, 3e38f, 3e38f), vMax(-3e38f, -3e38f, -3e38f);
    for (const Vector3f &v : avSkinned) {
      vMin.setMin(btVector3(v.x, v.y, v.z));
      vMax.setMax(btVector3(v.x, v.y, v.z));
    }
    // Refitting keeps the tree's structure and recomputes its boxes. The bounds set the range in
    // which the compressed boxes are stored, so they have to enclose all the skinned positions.
    shMesh.refitTree(vMin, vMax);
    for (INDEX i = 0; i < ctRays; i++) {
      const Vector3f &vO = r.pr_avOrigin[i];
      // Bullet tests a segment, so the ray is cut at 100 times its direction: from z 5 to z -95,
      // which puts a hit at z 0 at fraction 0.05.
      const Vector3f vT = vO + r.pr_avDirection[i] * 100.0f;
      const btVector3 vFrom(vO.x, vO.y, vO.z), vTo(vT.x, vT.y, vT.z);
      SPrbClosestRay cb(vFrom, vTo);
      shMesh.performRaycast(&cb, vFrom, vTo);
      // The fraction starts at 1 and stays there when nothing is hit.
      sqHits += cb.m_hitFraction < 1.0f ? 1 : 0;
    }
  }
  state.counters["hits"] = benchmark::Counter((double)sqHits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletRefitModelRays)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
