/*
 * Builds one shared floor on first use and gives both engines the same triangles. SMeshFloorHulls
 * wraps each collision mesh of it in a model hull, while SBulletMeshFloor copies its indices and
 * vertices into arrays that one Bullet shape reads. Both take the floor from benchMeshFloor when
 * constructed, so whichever comes first pays for building it.
 */
#include "bench/Collision/MeshBenchScene.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

struct SFloorMaker {
  SMeshBenchFloor fm_mbf;
  SFloorMaker() {
    mdDeclareBuiltinTypes();
    // Declared only when not found, so a module that the program has already declared is not
    // declared twice.
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    if (modFindModule("Engine") == nullptr) mdDeclareModule("Engine");
    phytMakeFloor(MBS_CELLS_X, MBS_CELLS_Z, MBS_HALF_X, MBS_HALF_Z, 0.0f, fm_mbf.mbf_av, fm_mbf.mbf_att);
    for (CCollisionMesh *pcm : phytNewCollisionMeshTiles(fm_mbf.mbf_av, fm_mbf.mbf_att, MBS_LEAF)) {
      fm_mbf.mbf_apmc.push_back(phytNewMeshConfiguration(pcm));
    }
  }
};

}  // namespace

const SMeshBenchFloor &benchMeshFloor(void) {
  static const SFloorMaker _fm;
  return _fm.fm_mbf;
}

SMeshFloorHulls::SMeshFloorHulls(void) {
  for (const Ptr<CModelConfiguration> &pmc : benchMeshFloor().mbf_apmc) {
    CModelHull *phu = new (mdTypeOf<CModelHull>()) CModelHull;
    phu->SetModelConfiguration(pmc.Get());
    mfh_aphu.push_back(phu);
    // The box is added empty and filled in place, keeping mfh_abox index for index with mfh_aphu,
    // which Collide relies on. It is taken once, so these hulls must not move afterwards.
    mfh_abox.push_back(Box3f());
    phu->GetAbsoluteBox(mfh_abox.back());
  }
}

SMeshFloorHulls::~SMeshFloorHulls(void) {
  for (CModelHull *phu : mfh_aphu) obDeleteObject(phu);
}

// Contacts gather in ctc over all meshes and are not cleared here, so the caller empties them
// between primitives.
void SMeshFloorHulls::Collide(SCollisionThreadContext &ctc, CHull *phu, FPrimitivePairTest pfTest,
                              const Box3f &boxPrimitive) const {
  for (size_t iMesh = 0; iMesh < mfh_aphu.size(); iMesh++) {
    if (!benchBoxesOverlap(mfh_abox[iMesh], boxPrimitive)) continue;
    SHullPair hp;
    hp.hp_phuA = phu;
    hp.hp_phuB = mfh_aphu[iMesh];
    pfTest(ctc, hp);
  }
}

#if VIMO_BENCH_BULLET
namespace {
struct SCountContacts : public btCollisionWorld::ContactResultCallback {
  SQUAD cc_ct = 0;
  btScalar addSingleResult(btManifoldPoint &, const btCollisionObjectWrapper *, int, int,
                           const btCollisionObjectWrapper *, int, int) override {
    cc_ct++;
    return 0;
  }
};
}  // namespace

SBulletMeshFloor::SBulletMeshFloor(void) {
  const SMeshBenchFloor &mbf = benchMeshFloor();
  for (const SMeshTestTriangle &tt : mbf.mbf_att) bmf_aiIndices.insert(bmf_aiIndices.end(), tt.mtt_ai, tt.mtt_ai + 3);
  for (const Vector3f &v : mbf.mbf_av) bmf_afVertices.insert(bmf_afVertices.end(), {v.x, v.y, v.z});
  // Bullet keeps pointers into both vectors, so they must not grow after this. Strides are in
  // bytes.
  bmf_ptiva.reset(new btTriangleIndexVertexArray((int)bmf_aiIndices.size() / 3, bmf_aiIndices.data(), 3 * sizeof(int),
                                                 (int)bmf_afVertices.size() / 3, bmf_afVertices.data(),
                                                 3 * sizeof(btScalar)));
  bmf_pshMesh.reset(new btBvhTriangleMeshShape(bmf_ptiva.get(), true));
  bmf_coMesh.setCollisionShape(bmf_pshMesh.get());
  bmf_world.addCollisionObject(&bmf_coMesh);
}

// Removed while world and object both still exist: bmf_coMesh is declared after bmf_world and so
// is destroyed before it.
SBulletMeshFloor::~SBulletMeshFloor(void) { bmf_world.removeCollisionObject(&bmf_coMesh); }

SQUAD SBulletMeshFloor::PairContacts(btCollisionObject &co) {
  SCountContacts cc;
  // Tests just this pair, so co need not be added to the world.
  bmf_world.contactPairTest(&co, &bmf_coMesh, cc);
  return cc.cc_ct;
}
#endif
