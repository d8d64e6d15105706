/*
 * Builds and takes down the test world for walking legged puppets, and sets the number of physics
 * worker threads for a scope. SetUp fixes the random state, the tick rate, the capsule model and
 * the parameters, and SetUpLeggedProperties hands the last two to each walker's properties. Those
 * properties are listed as they are made, and TearDown frees them once the base fixture has gone
 * down.
 */
#include "Game/Tests/PuppetKinds/Legged/World/LeggedWalkWorld.h"
#include "Game/Tests/PuppetKinds/Legged/World/LeggedCapsuleModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Engine/Core/Threads/WorkerThreadPool.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/World/Simulation/Simulation.h"

CLwwWorkerThreads::CLwwWorkerThreads(INDEX ctThreads) : wt_iMaxSaved(thr_iMaxWorkerThreads) {
  // Only a pool started here is stopped by the destructor; one that was already running is left
  // running.
  if (thr_pwtpWorkerPool == nullptr) {
    svcStartWorkerThreadPool();
    wt_bStartedPool = TRUE;
  }
  thr_iMaxWorkerThreads = ctThreads;
}

CLwwWorkerThreads::~CLwwWorkerThreads() {
  // The old count goes back first, so that CreateThreads below runs with it.
  thr_iMaxWorkerThreads = wt_iMaxSaved;
  if (wt_bStartedPool) svcStopWorkerThreadPool();
  else if (thr_pwtpWorkerPool != nullptr) thr_pwtpWorkerPool->CreateThreads();
}

void LeggedWalkWorldFixture::SetUp(void) {
  // Saved before seeding, or TearDown would give back the seeded state.
  lww_rsSaved = mth_rsRandom;
  mthSetRandomSeed(0u, 0u);
  PuppetWorldFixture::SetUp();
  // Generic legged puppets make their brains of the generic legged class.
  RegisterClass("CGenericLeggedBrainEntity", "CGenericLeggedBrainProperties", 9105);
  // The base fixture keeps the rate it found and gives it back.
  sim_fFixedRate = 1.0f / LWW_TICK;
  lww_pmcCapsule = tstLeggedCapsuleModel();
  // Parameters in no file would not do in a network game, and the puppet
  // says so: they go through their file.
  Ptr<CResource> pres(new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  lww_plpp = Ptr<CLeggedPuppetParams>(static_cast<CLeggedPuppetParams *>(tstWriteResourceFile(LWW_PARAMS_FILE, pres).Get()));
  ASSERT_NE(lww_plpp.Get(), nullptr);
}

void LeggedWalkWorldFixture::TearDown(void) {
  PuppetWorldFixture::TearDown();
  mth_rsRandom = lww_rsSaved;
  for (CPuppetProperties *ppr : lww_appr) obDeleteObject(ppr);
  lww_appr.clear();
  lww_plpp = nullptr;
  lww_pmcCapsule = nullptr;
  // Comes after both references are dropped, since a resource still referred to is not unused.
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(LWW_PARAMS_FILE)) filDeleteFile_t(ec, LWW_PARAMS_FILE);
}

CPwtEventTarget *LeggedWalkWorldFixture::NewObstacle(FLOAT fX, FLOAT fDepth) {
  // With fX = 4 the centre is at x = 4.5, so the box reaches from 4 to 5 along X and from 0 to 1
  // in height.
  return NewWall(Vector3f(fX + 0.5f, 0.5f, 0.0f), Vector3f(1.0f, 1.0f, fDepth));
}

void LeggedWalkWorldFixture::SetUpLeggedProperties(CPuppetProperties *ppr, const Vector3f &vPosition) {
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppr->ep_pmcInstanceModel = lww_pmcCapsule;
  if (auto *pgpr = dynamic_cast<CGenericLeggedPuppetProperties *>(ppr)) pgpr->ep_pmcModel = lww_pmcCapsule;
  ppr->ep_pppPuppetParams = lww_plpp;
  lww_appr.push_back(ppr);
}

QuatVect LeggedWalkWorldFixture::PlacementOf(CPuppetEntity *pen) {
  if (CMechanism *pmch = pen->GetMechanism()) return pmch->GetPlacement();
  QuatVect qv = QuatVect::Identity();
  pen->GetPlacement(qv);
  return qv;
}
