#pragma once
// Any bytes as a legged puppet's parameters and properties, then its walk:
// the first two bytes (little endian) give the length of a metadata file of
// legged parameters, the rest is one of legged properties. A legged puppet
// made from them (the capsule model standing in for a missing one, default
// parameters for unreadable ones) stands on a floor and is stepped 200 times
// at 0.01 s, OnStep and then the physics, with desired tempos and looks that
// a generator seeded by the bytes picks. Its placement stays finite.
// Shared by the fuzz entry point and the test that runs it.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Game/Project/CollisionCategories.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Physics/Collision/BuiltinColliders.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <cmath>
#include <cstdint>
#include <string>

constexpr INDEX LPZ_STEPS = 200;
constexpr FLOAT LPZ_STEP = 0.01f;

// The floor world, made once and kept for the process.
struct SLeggedFuzzWorld {
  SPuppetFuzzWorld lfw_pfw;
  Ptr<CModelConfiguration> lfw_pmcCapsule;
};

inline SLeggedFuzzWorld &lpzFuzzWorld(void) {
  static SLeggedFuzzWorld *plfw = nullptr;
  if (plfw != nullptr) return *plfw;
  pupFuzzDeclareTypes();
  plfw = new SLeggedFuzzWorld;
  SPuppetFuzzWorld &pfw = plfw->lfw_pfw;
  pfw.pfw_psim = memNewObject<CSimulation>();
  pfw.pfw_psim->sim_pwoWorld = wldCreateEmptyWorldFile();
  pfw.pfw_psim->sim_tmCurrent = simSecondsToTime(100.0);
  pfw.pfw_psim->sim_fLastTickLength = LPZ_STEP;
  CPuppetFuzzScope pfs(pfw);
  pfw.pfw_pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
  pfw.pfw_pwie->en_ulEntityID = 1;
  wldAddEntity(pfw.pfw_pwie);
  wldGetCurrentWorld()->wo_penWorldInfo = pfw.pfw_pwie;
  prjRegisterCollisionCategories();
  CPrimitiveHull *phuFloor = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phuFloor->SetShape(CPrimitiveDesc(PRT_BOX, 100.0f, 1.0f, 100.0f));
  phuFloor->SetCollisionType(CCollisionCategory("solid"));
  phuFloor->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)));
  phuFloor->Activate();
  plfw->lfw_pmcCapsule = tstLeggedCapsuleModel();
  return *plfw;
}

// The generator of the tempos and looks (xorshift), seeded by the bytes.
class CLpzRandom {
public:
  CLpzRandom(const uint8_t *pub, size_t ct) {
    for (size_t i = 0; i < ct; i++) lr_ul = (lr_ul ^ pub[i]) * 16777619u;
    if (lr_ul == 0) lr_ul = 1;
  }
  ULONG Next(void) {
    lr_ul ^= lr_ul << 13;
    lr_ul ^= lr_ul >> 17;
    lr_ul ^= lr_ul << 5;
    return lr_ul;
  }
  // Evenly in [-fRange, fRange].
  FLOAT In(FLOAT fRange) { return ((FLOAT)(Next() % 20001) / 10000.0f - 1.0f) * fRange; }

private:
  ULONG lr_ul = 2166136261u;
};

inline BOOL lpzIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

// A metadata file of the object's type as bytes.
template<class T> std::string lpzFileBytes(T *pob) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), pob);
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}

// Default parameters and properties as the entry point reads them.
inline std::string lpzFuzzSeed(void) {
  pupFuzzDeclareTypes();
  CLeggedPuppetParams *plpp = new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams;
  const std::string strParams = lpzFileBytes(plpp);
  obDeleteObject(plpp);
  CLeggedPuppetProperties *ppr = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  const std::string strProperties = lpzFileBytes(ppr);
  obDeleteObject(ppr);
  std::string str;
  str.push_back((char)(strParams.size() & 0xFF));
  str.push_back((char)((strParams.size() >> 8) & 0xFF));
  return str + strParams + strProperties;
}

// Runs the bytes; FALSE as soon as the puppet's placement is not finite.
inline BOOL lpzFuzzLeggedWalk(const uint8_t *pubData, size_t ctBytes) {
  SLeggedFuzzWorld &lfw = lpzFuzzWorld();
  CPuppetFuzzScope pfs(lfw.lfw_pfw);
  CSimulation &sim = *lfw.lfw_pfw.pfw_psim;
  // The pair colliders are there for the walk only (a test process keeps
  // the state it had).
  const BOOL bRegisterColliders = phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr;
  if (bRegisterColliders) phyRegisterPairHandlers();
  size_t ctParams = ctBytes >= 2 ? (size_t)pubData[0] | ((size_t)pubData[1] << 8) : 0;
  const size_t iParams = ctBytes >= 2 ? 2 : ctBytes;
  if (ctParams > ctBytes - iParams) ctParams = ctBytes - iParams;
  Ptr<CLeggedPuppetParams> plpp(filFuzzReadObject<CLeggedPuppetParams>(pubData + iParams, ctParams));
  CLeggedPuppetProperties *ppr =
    filFuzzReadObject<CLeggedPuppetProperties>(pubData + iParams + ctParams, ctBytes - iParams - ctParams);
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (plpp.Get() == nullptr) plpp = Ptr<CLeggedPuppetParams>(new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  if (ppr == nullptr) ppr = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  if (ppr->ep_pmcInstanceModel.Get() == nullptr) ppr->ep_pmcInstanceModel = lfw.lfw_pmcCapsule;
  ppr->ep_pppPuppetParams = plpp;
  // The walk starts on the floor: where the bytes place a puppet is the
  // puppets' own fuzzing.
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, 0));
  CLeggedPuppetEntity *pen = new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppr);
  pen->OnUpdateProperties(ppr);
  pen->OnBoot();
  CLpzRandom rnd(pubData, ctBytes);
  Vector3f vTempo(0, 0, 0), vLook(0, 0, 0);
  BOOL bFinite = TRUE;
  for (INDEX i = 0; i < LPZ_STEPS && bFinite; i++) {
    if (rnd.Next() % 8 == 0) {
      vTempo = Vector3f(rnd.In(2.0f), rnd.In(2.0f), rnd.In(2.0f));
      vLook = Vector3f(rnd.In(4.0f * MTH_PI), rnd.In(2.0f), rnd.In(1.0f));
    }
    pen->SetDesiredTempoAndLookDir(vTempo, vLook);
    sim.sim_tmPrevious = sim.sim_tmCurrent;
    sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(LPZ_STEP);
    sim.sim_fLastTickLength = LPZ_STEP;
    pen->OnStep();
    wldGetCurrentWorld()->wo_ppdPhysics->Step();
    QuatVect qv = QuatVect::Identity();
    pen->GetPlacement(qv);
    bFinite = lpzIsFinite(qv) && (pen->GetMechanism() == nullptr || lpzIsFinite(pen->GetMechanism()->GetPlacement()));
  }
  pen->OnShutDown();
  pen->Delete();
  obDeleteObject(ppr);
  plpp = nullptr;
  if (bRegisterColliders) {
    phyClearColliders();
    phyForgetBuiltinColliders();
  }
  return bFinite;
}
