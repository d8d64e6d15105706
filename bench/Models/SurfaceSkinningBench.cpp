// Processor skinning of one surface of 20,000 vertices, four influences
// each from a palette of 60 bones: positions, normals and tangents through
// mdlSkinSurfaceData. The peer is Cal3D's CalPhysique computing vertices
// and normals of a submesh with the same weights on a 60-bone skeleton.

#include "bench/Runner/BenchGoals.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Model/Precache/PrecacheDrawState.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Model/Precache/SurfaceDeform.h"
#include <benchmark/benchmark.h>
#include <cal3d/cal3d.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Both benchmarks take their vertices from SsbVertices and their bone turns from SsbRotation, so
// they deform the same input. BM_VimoSkinSurfaceData splits the vertices into separate arrays,
// fills the precache tables and the draw state, and times mdlSkinSurfaceData. BM_Cal3DPhysique
// builds a skeleton and a submesh through the Cal3D API, calculates the pose once and times the
// physique call. The tables and the draw state are shared objects reached by reference, so the
// first benchmark clears the tables before it fills them and again after its loop.
#define SSB_VERTICES 20000
#define SSB_BONES 60

// The table refers to the benchmarks by text alone, so renaming a function below means changing
// its string here.
constexpr SBenchGoal _abgSurfaceSkinning[] = {
  {"skin 20,000 vertices, 4 influences, 60 bones ÷ Cal3D physique", "BM_VimoSkinSurfaceData",
   "BM_Cal3DPhysique", 1.0},
};
BENCH_GOALS(_abgSurfaceSkinning);

// The same vertices and weights for both: bones b, b+1, b+2, b+3 of the
// vertex's band with weight bytes 100, 80, 50 and the rest.
struct SSsbVertex {
  Vector3f sv_vPosition, sv_vNormal;
  Vector4f sv_vTangent;
  UBYTE sv_aubBones[4];
  UBYTE sv_aubWeights[4];
};
std::vector<SSsbVertex> SsbVertices(void) {
  std::vector<SSsbVertex> asv(SSB_VERTICES);
  for (INDEX i = 0; i < SSB_VERTICES; i++) {
    SSsbVertex &sv = asv[(size_t)i];
    const FLOAT f = (FLOAT)i * 0.001f;
    // f runs from 0 to 19.999: the vertices wind about the y axis at radius 1 and rise to about 2.
    // The normal points outwards and the tangent is perpendicular to it, both of unit length.
    sv.sv_vPosition = Vector3f(std::sin(f), f * 0.1f, std::cos(f));
    sv.sv_vNormal = Vector3f(std::sin(f), 0.0f, std::cos(f));
    sv.sv_vTangent = Vector4f(std::cos(f), 0.0f, -std::sin(f), 1.0f);
    // Scaling by 57 instead of 60 keeps the fourth bone inside the palette: the last vertex gives
    // 19999 * 57 / 20000 = 56 and uses bones 56 to 59. The product comes before the division,
    // since i / SSB_VERTICES would be 0 for every vertex.
    const INDEX iBand = (i * (SSB_BONES - 3)) / SSB_VERTICES;
    for (INDEX k = 0; k < 4; k++) sv.sv_aubBones[k] = (UBYTE)(iBand + k);
    sv.sv_aubWeights[0] = 100;
    sv.sv_aubWeights[1] = 80;
    sv.sv_aubWeights[2] = 50;
    sv.sv_aubWeights[3] = 25;
  }
  return asv;
}
// The weight a Cal3D influence takes: the bytes as fractions, the last one
// filling to 1, as the processor skinning reads them.
FLOAT SsbWeight(const SSsbVertex &sv, INDEX k) {
  const FLOAT a0 = sv.sv_aubWeights[0] / 255.0f, a1 = sv.sv_aubWeights[1] / 255.0f,
              a2 = sv.sv_aubWeights[2] / 255.0f;
  // The first three take 230 / 255, which leaves about 0.098 for the last. That equals its byte,
  // 25 / 255, because the four bytes add up to 255.
  const FLOAT af[4] = {a0, a1, a2, 1.0f - (a0 + a1 + a2)};
  return af[k];
}
// A bone's turn: a little about y per bone.
Quaternion SsbRotation(INDEX iBone) {
  const FLOAT fAngle = 0.02f * (FLOAT)iBone;
  // A unit quaternion holds half the angle. Bone 59 turns by 0.02 * 59 = 1.18 radians.
  return Quaternion(0.0f, std::sin(fAngle / 2), 0.0f, std::cos(fAngle / 2));
}

void BM_VimoSkinSurfaceData(benchmark::State &state) {
  const std::vector<SSsbVertex> asv = SsbVertices();
  std::vector<Vector3f> avPositions, avNormals;
  std::vector<Vector4f> avTangents;
  std::vector<UBYTE> aubBones, aubWeights;
  for (const SSsbVertex &sv : asv) {
    avPositions.push_back(sv.sv_vPosition);
    avNormals.push_back(sv.sv_vNormal);
    avTangents.push_back(sv.sv_vTangent);
    aubBones.insert(aubBones.end(), sv.sv_aubBones, sv.sv_aubBones + 4);
    aubWeights.insert(aubWeights.end(), sv.sv_aubWeights, sv.sv_aubWeights + 4);
  }
  // One animated model of 60 bones with one surface of them all.
  mdlClearPrecacheTables();
  SModelPrecache &mp = mdlGetPrecache();
  // An empty model takes index 0, so the one pushed next is index 1, which the mesh names in
  // pme_iModel.
  mp.mp_apmModels.Push() = SPrecachedModel();
  SPrecachedModel &pm = mp.mp_apmModels.Push();
  pm.pm_bAnimated = TRUE;
  pm.pm_ctBones = SSB_BONES;
  mp.mp_apmeMeshes.Push().pme_iModel = 1;
  SPrecachedSurface &psu = mp.mp_apsuSurfaces.Push();
  psu.psu_iMesh = 0;
  psu.psu_ctSurfaceBones = SSB_BONES;
  for (INDEX i = 0; i < SSB_BONES; i++) {
    // Each entry is a bone's complete transform, so turn and height both grow with i and no parent
    // is involved.
    mp.mp_amBonePalette.Push() = Matrix34f(mthQuaternionToMatrix(SsbRotation(i)), Vector3f(0.0f, 0.1f * (FLOAT)i, 0.0f));
  }
  SPrecacheDrawState &pds = mdlGetPrecacheDrawState();
  pds.pds_bHardwareSkinning = FALSE;
  pds.pds_ctMaxInfluences = 4;
  pds.pds_iSurface = 0;
  pds.pds_ctVertices = SSB_VERTICES;
  pds.pds_leBoneIndices = SLockedElement{nullptr, aubBones.data(), SSB_VERTICES, 4, RMET_UBYTE4};
  pds.pds_leBoneWeights = SLockedElement{nullptr, aubWeights.data(), SSB_VERTICES, 4, RMET_UBYTE4N};
  for (auto _ : state) {
    // The pointers are set to the source arrays in every pass, so each pass skins the same input
    // even if the call leaves them pointing elsewhere.
    pds.pds_avPositions = avPositions.data();
    pds.pds_avNormals = avNormals.data();
    pds.pds_avTangents = avTangents.data();
    mdlSkinSurfaceData();
    benchmark::DoNotOptimize(pds.pds_avPositions[SSB_VERTICES - 1].x);
  }
  // The draw state outlives this function while the byte arrays do not, so the elements that point
  // into them are emptied.
  pds.pds_leBoneIndices = SLockedElement();
  pds.pds_leBoneWeights = SLockedElement();
  mdlResetPrecacheBuffers();
  mdlClearPrecacheTables();
}
BENCHMARK(BM_VimoSkinSurfaceData)->Unit(benchmark::kMicrosecond);

void BM_Cal3DPhysique(benchmark::State &state) {
  const std::vector<SSsbVertex> asv = SsbVertices();
  CalCoreModel cm("Bench");
  CalCoreSkeleton *pcs = new CalCoreSkeleton();
  for (INDEX iBone = 0; iBone < SSB_BONES; iBone++) {
    const std::string strName = "Bone" + std::to_string(iBone);
    CalCoreBone *pcb = new CalCoreBone(strName);
    // The root gets -1, Cal3D's mark for no parent.
    pcb->setParentId(iBone - 1);
    pcb->setCoreSkeleton(pcs);
    // Cal3D combines a bone with its parent, so every bone takes the same step of 0.02 radians and
    // 0.1 in height, and the steps add up along the chain.
    const Quaternion q = SsbRotation(1);
    pcb->setRotation(CalQuaternion(q.x, q.y, q.z, q.w));
    pcb->setTranslation(CalVector(0.0f, 0.1f, 0.0f));
    const INDEX iId = pcs->addCoreBone(pcb);
    pcs->mapCoreBoneName(iId, strName);
    if (iBone > 0) pcs->getCoreBone(iBone - 1)->addChildId(iId);
  }
  pcs->calculateState();
  cm.setCoreSkeleton(pcs);
  CalCoreMesh *pcm = new CalCoreMesh();
  CalCoreSubmesh *pcsm = new CalCoreSubmesh();
  pcsm->reserve(SSB_VERTICES, 0, 0, 0);
  for (INDEX i = 0; i < SSB_VERTICES; i++) {
    const SSsbVertex &sv = asv[(size_t)i];
    CalCoreSubmesh::Vertex v;
    v.position = CalVector(sv.sv_vPosition.x, sv.sv_vPosition.y, sv.sv_vPosition.z);
    v.normal = CalVector(sv.sv_vNormal.x, sv.sv_vNormal.y, sv.sv_vNormal.z);
    v.collapseId = -1;
    v.faceCollapseCount = 0;
    for (INDEX k = 0; k < 4; k++) v.vectorInfluence.push_back(CalCoreSubmesh::Influence{sv.sv_aubBones[k], SsbWeight(sv, k)});
    pcsm->setVertex(i, v);
  }
  pcm->addCoreSubmesh(pcsm);
  const int iMesh = cm.addCoreMesh(pcm);
  {
    CalModel model(&cm);
    model.attachMesh(iMesh);
    // The pose stays fixed, so the bone transforms that the physique reads are calculated once,
    // outside the timed loop.
    model.getSkeleton()->calculateState();
    CalSubmesh *psm = model.getMesh(iMesh)->getSubmesh(0);
    // Six floats for each vertex: its position followed by its normal.
    std::vector<float> afOut((size_t)SSB_VERTICES * 6);
    for (auto _ : state) {
      model.getPhysique()->calculateVerticesAndNormals(psm, afOut.data());
      benchmark::DoNotOptimize(afOut.back());
    }
  }
}
BENCHMARK(BM_Cal3DPhysique)->Unit(benchmark::kMicrosecond);

}  // namespace
