#pragma once
// The scene of the physics query benchmarks: boxes, spheres and upright
// capsules of random sizes, heights and headings over 200 m by 200 m, made
// as our hulls and as Bullet's static collision objects.
//
//   std::mt19937 rng(95);
//   const std::vector<SBenchShape> ash = bnchRandomShapes(rng, 10000);
//   for (const SBenchShape &sh : ash) bnchAddHull(pbw, sh);

#include "bench/Physics/PhysicsBenchWorld.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include <cmath>
#include <memory>
#include <random>
#include <vector>
#if VIMO_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

struct SBenchShape {
  PrimitiveType sh_prt;
  Vector3f sh_vSize;  // as CPrimitiveDesc has it
  Vector3f sh_vPos;
  FLOAT sh_fYaw;
};

// The shapes drawn from the generator, a third of each kind in turn.
inline std::vector<SBenchShape> bnchRandomShapes(std::mt19937 &rng, INDEX ctShapes) {
  std::uniform_real_distribution<FLOAT> fdPos(-100.0f, 100.0f), fdHeight(0.0f, 4.0f), fdSize(0.4f, 3.0f),
    fdYaw(0.0f, 6.2831853f);
  std::vector<SBenchShape> ash;
  for (INDEX i = 0; i < ctShapes; i++) {
    SBenchShape sh;
    sh.sh_prt = (PrimitiveType)(i % 3 == 0 ? PRT_BOX : i % 3 == 1 ? PRT_SPHERE : PRT_CAPSULE);
    const FLOAT fX = fdSize(rng), fY = fdSize(rng), fZ = fdSize(rng);
    if (sh.sh_prt == PRT_BOX) sh.sh_vSize = Vector3f(fX, fY, fZ);
    else if (sh.sh_prt == PRT_SPHERE) sh.sh_vSize = Vector3f(fX, fX, fX);
    else sh.sh_vSize = Vector3f(fX, fX + fY, fX);  // taller than wide
    sh.sh_vPos = Vector3f(fdPos(rng), fdHeight(rng), fdPos(rng));
    sh.sh_fYaw = fdYaw(rng);
    ash.push_back(sh);
  }
  return ash;
}

// Our hull of the shape, active in the bench world, which owns it; of the
// collision category when one is named.
inline CPrimitiveHull *bnchAddHull(CPhysicsBenchWorld &pbw, const SBenchShape &sh, const char *strCategory = nullptr) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(sh.sh_prt, sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z));
  if (strCategory != nullptr) phu->SetCollisionType(CCollisionCategory(strCategory));
  const FLOAT fHalf = sh.sh_fYaw * 0.5f;
  phu->SetAbsolutePlacement(QuatVect(Quaternion(0, std::sin(fHalf), 0, std::cos(fHalf)), sh.sh_vPos));
  phu->Activate();
  pbw.Own(phu);
  return phu;
}

#if VIMO_BENCH_BULLET
// Bullet's shapes and static objects of a scene, in its collision world.
struct SBulletShapes {
  std::vector<std::unique_ptr<btCollisionShape>> bs_apshape;
  std::vector<std::unique_ptr<btCollisionObject>> bs_apco;

  // bNoMargin: the shapes lose Bullet's margins, as ours have none.
  void Add(btCollisionWorld &world, const std::vector<SBenchShape> &ash, bool bNoMargin) {
    for (const SBenchShape &sh : ash) {
      if (sh.sh_prt == PRT_BOX) {
        bs_apshape.emplace_back(new btBoxShape(btVector3(sh.sh_vSize.x, sh.sh_vSize.y, sh.sh_vSize.z) * 0.5f));
      } else if (sh.sh_prt == PRT_SPHERE) {
        bs_apshape.emplace_back(new btSphereShape(sh.sh_vSize.x * 0.5f));
      } else {
        bs_apshape.emplace_back(new btCapsuleShape(sh.sh_vSize.x * 0.5f, sh.sh_vSize.y - sh.sh_vSize.x));
      }
      if (bNoMargin) bs_apshape.back()->setMargin(0.0f);
      btCollisionObject *pco = new btCollisionObject;
      pco->setCollisionShape(bs_apshape.back().get());
      pco->setWorldTransform(
        btTransform(btQuaternion(btVector3(0, 1, 0), sh.sh_fYaw), btVector3(sh.sh_vPos.x, sh.sh_vPos.y, sh.sh_vPos.z)));
      world.addCollisionObject(pco, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
      bs_apco.emplace_back(pco);
    }
  }
  void Remove(btCollisionWorld &world) {
    for (const std::unique_ptr<btCollisionObject> &pco : bs_apco) world.removeCollisionObject(pco.get());
  }
};
#endif
