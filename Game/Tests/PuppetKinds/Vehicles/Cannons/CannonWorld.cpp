/*
 * Builds a small world around the puppet-life fixture in which cannons can look for players, aim
 * and fire, and notes each projectile that appears. SetUp adds the game's information, whose slots
 * lead to a player's brain and from there to the puppet, and writes the cannonball's parameters
 * file. Cannons come from placed records that the fixture keeps and frees after the base class has
 * been taken down. Tick moves the simulation's clock first, steps the world and then looks for new
 * projectiles, so a test reads the shots after the step that made them.
 */
#include "Game/Tests/PuppetKinds/Vehicles/Cannons/CannonWorld.h"
#include <algorithm>
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Tests/Projectiles/ProjectileTestSupport.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonShared.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Network/Interfaces/NetworkInterface.h"

void CannonWorldFixture::SetUp(void) {
  // Has to come first: the world and the world information used below belong to the base fixture.
  PuppetLifecycleFixture::SetUp();
  // The parameters' file names the input module's types too.
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  else mdDeclareModuleBlocks("Input");
  RegisterClass("CGenericProjectileEntity", "CGenericProjectileProperties", 9140);
  cw_pgie = new (mdTypeOf<CGameInfoEntity>()) CGameInfoEntity;
  wldAddEntity(cw_pgie);
  plf_pwie->en_henGameInfoEntity = cw_pgie;
  // The cannon ball's parameters, with a model that flies a small box.
  prjtWriteParamsFile(VQ1_CANNONBALL_PARAMS_FILE, 0.3f);
}

void CannonWorldFixture::TearDown(void) {
  // A test may have set an interface that lives on its own stack, so it is dropped before anything
  // else is taken down.
  netSetNetworkInterface(nullptr);
  for (CPrimitiveHull *phu : cw_aphuWalls) obDeleteObject(phu);
  cw_aphuWalls.clear();
  if (cw_pgie != nullptr) {
    // The slots are emptied while the game's information still exists. The pointer is null if the
    // test has deleted it already.
    for (INDEX i = 0; i < GAME_PLAYER_SLOTS; i++) cw_pgie->en_ahenPlayers[i] = nullptr;
  }
  PuppetLifecycleFixture::TearDown();
  // The cannons were made from these records, so the records stay until the base class has
  // finished. Only after that is unused stock freed, when the records no longer hold the model and
  // the parameters.
  for (CPuppetProperties *ppr : cw_appr) obDeleteObject(ppr);
  cw_appr.clear();
  resFreeUnusedStock();
  CExceptionContext ec;
  if (filFileExists(VQ1_CANNONBALL_PARAMS_FILE)) filDeleteFile_t(ec, VQ1_CANNONBALL_PARAMS_FILE);
}

namespace {
// Shared by both kinds of record, which need the same placement, model and parameters members.
// Adding the record to the list hands it to the fixture, so a test must not delete it.
template<class T> T *NewCannonProperties(std::vector<CPuppetProperties *> &appr, const Vector3f &vPosition,
                                        FLOAT fHeading) {
  T *pcp = new (mdTypeOf<T>()) T;
  pcp->ep_qvPlacement = QuatVect(mthAnglesToQuaternion(Vector3f(fHeading * CWF_DEGREE, 0, 0)), vPosition);
  pcp->ep_pmcInstanceModel = lcpBoxModel();
  pcp->ep_pppPuppetParams = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  appr.push_back(pcp);
  return pcp;
}
}  // namespace

CVQ1CannonRotatingProperties *CannonWorldFixture::NewRotatingProperties(const Vector3f &vPosition, FLOAT fHeading) {
  return NewCannonProperties<CVQ1CannonRotatingProperties>(cw_appr, vPosition, fHeading);
}
CVQ1CannonStaticProperties *CannonWorldFixture::NewStaticProperties(const Vector3f &vPosition, FLOAT fHeading) {
  return NewCannonProperties<CVQ1CannonStaticProperties>(cw_appr, vPosition, fHeading);
}

CVQ1CannonRotatingEntity *CannonWorldFixture::NewRotating(CVQ1CannonRotatingProperties *pcp) {
  // The running simulation's clock may lag behind the fixture's, and the cannon is created and
  // booted against it. Without this a time taken in OnBoot could differ from Now().
  plf_sim.sim_tmCurrent = Now();
  CVQ1CannonRotatingEntity *pen = CreateOf<CVQ1CannonRotatingEntity>(pcp);
  pen->OnBoot();
  return pen;
}
CVQ1CannonStaticEntity *CannonWorldFixture::NewStatic(CVQ1CannonStaticProperties *pcp) {
  plf_sim.sim_tmCurrent = Now();
  CVQ1CannonStaticEntity *pen = CreateOf<CVQ1CannonStaticEntity>(pcp);
  pen->OnBoot();
  return pen;
}

CPlayerPuppetEntity *CannonWorldFixture::NewPlayer(INDEX iSlot, const Vector3f &vPosition) {
  CPlayerPuppetEntity *ppup = new (mdTypeOf<CPlayerPuppetEntity>()) CPlayerPuppetEntity;
  wldAddEntity(ppup);
  CPlayerBrainEntity *pbr = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  wldAddEntity(pbr);
  // Linked both ways: the slot holds the brain, the brain its puppet, and the puppet its brain.
  // The slot must be one of GAME_PLAYER_SLOTS, and a player already in it is replaced there but
  // stays in the world.
  pbr->en_henPuppet = ppup;
  ppup->en_henBrain = pbr;
  ppup->en_pnfNetFlags |= PNF_ALIVE;
  ppup->SetPlacement(QuatVect(Quaternion::Identity(), vPosition));
  cw_pgie->en_ahenPlayers[iSlot] = pbr;
  return ppup;
}

void CannonWorldFixture::AddWall(const Vector3f &vPosition) {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  phu->SetShape(CPrimitiveDesc(PRT_BOX, 2.0f, 2.0f, 2.0f));
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  // Owned by the game's information, so walls can be added only while that entity exists. Shape,
  // place and category are set before the hull is activated.
  phu->as_penOwner = cw_pgie;
  phu->SetCollisionType(CCollisionCategory("solid"));
  phu->Activate();
  cw_aphuWalls.push_back(phu);
}

void CannonWorldFixture::Tick(void) {
  // The fixture's simulation is the running one: its clock is the cannons'.
  const Time tmNext = Now() + simSecondsToTime(ecf_game.ftg_fStep);
  // Set before the step, so that cannons reading the running simulation see the time of the step
  // they are in.
  plf_sim.sim_tmCurrent = tmNext;
  plf_sim.sim_fLastTickLength = ecf_game.ftg_fStep;
  StepTo(tmNext);
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    CGenericProjectileEntity *pen = dynamic_cast<CGenericProjectileEntity *>(ecf_pwo->wo_cenEntities[i]);
    // A projectile that is gone or on its way out by the end of the step it appeared in is not
    // noted.
    if (pen == nullptr || pen->IsBeingDeleted()) continue;
    // Projectiles fly on for many steps; without this each would be noted again in every one of
    // them.
    if (std::any_of(cw_ahenSeen.begin(), cw_ahenSeen.end(), [pen](const Handle<CEntity> &hen) { return hen.Get() == pen; })) {
      continue;
    }
    cw_ahenSeen.emplace_back(pen);
    SCannonShot cs;
    // The time at the end of the step, which is why tests can compare it exactly with the cannon's
    // next-fire time.
    cs.cs_tmFired = Now();
    const CEntityParams *pep = pen->en_pbppProjectileParams.Get();
    cs.cs_strParams = pep != nullptr ? pep->GetFileName().ConstData() : "";
    cs.cs_fLaunchVelocity = pen->en_fLaunchVelocity;
    cs.cs_fFireingPower = pen->en_fFireingPower;
    cs.cs_qvPlacement = pen->GetPlacement();
    cs.cs_penInflictor = pen->en_diInflictor.di_henInflictor.Get();
    cw_ashShots.push_back(cs);
  }
}
