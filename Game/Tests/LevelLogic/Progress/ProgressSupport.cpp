/*
 * Sets up and takes down the surroundings of the progress tests: the fixture's own network is
 * installed in the server role first, and RunWorld adds a named simulation on demand. A non-null
 * pf_psim records that RunWorld ran, so teardown undoes its work only then. The entity helpers put
 * an entity into the world before its OnCreate runs.
 */
#include "Game/Tests/LevelLogic/Progress/ProgressSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Network/NetworkState.h"

void ProgressFixture::SetUp(void) {
  StatsFixture::SetUp();
  SetRole(FALSE);
}

void ProgressFixture::RunWorld(void) {
  // Making the simulation current lets go of the current world: the test
  // holds it meanwhile.
  CSmartObject::AddReference(ecf_pwo);
  pf_psim = memNewObject<CPrgSimulation>();
  pf_psim->sim_strWorldName = STATS_SAMPLE_WORLD;
  simSetCurrentSimulation(pf_psim);
  wldSetCurrentWorld(ecf_pwo, TRUE);
}

void ProgressFixture::TearDown(void) {
  netSetNetworkInterface(nullptr);
  if (pf_psim != nullptr) {
    // The simulation is detached before it is deleted, and the reference taken by RunWorld is
    // dropped last, after the world is current again.
    simSetCurrentSimulation(nullptr);
    wldSetCurrentWorld(ecf_pwo, TRUE);
    memDeleteObject(pf_psim);
    pf_psim = nullptr;
    CSmartObject::RemoveReference(ecf_pwo);
  }
  StatsFixture::TearDown();
}

void ProgressFixture::SetRole(BOOL bClient) {
  pf_net.gn_bClient = bClient;
  netSetNetworkInterface(&pf_net);
}

CSecretEntity *ProgressFixture::NewSecret(CSecretProperties *psp) {
  CSecretEntity *pen = new (mdTypeOf<CSecretEntity>()) CSecretEntity;
  wldAddEntity(pen);
  pen->OnCreate(psp);
  return pen;
}

CChapterInfoEntity *ProgressFixture::NewChapterOf(CChapterInfoProperties *pcip) {
  CChapterInfoEntity *pen = new (mdTypeOf<CChapterInfoEntity>()) CChapterInfoEntity;
  pcip->ep_penEntity = pen;
  wldAddEntity(pen);
  pen->OnCreate(pcip);
  return pen;
}

void ProgressFixture::Wait(FLOAT fSeconds) { StepTo(Now() + ectDelay(fSeconds)); }
