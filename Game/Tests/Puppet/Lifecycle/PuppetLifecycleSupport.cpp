/*
 * Sets up and takes down the surroundings a puppet needs to be created, booted and stepped in a
 * test. SetUp declares the test types, then swaps in the fixture's own global parameters and
 * simulation, keeping the old pointers; TearDown puts those back. Properties and entities are
 * owned apart: properties are remembered by the fixture and freed last, while entities belong to
 * the world. Creation goes through PlaceNew, whichever puppet kind is wanted.
 */
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"

// Without these overrides an object would report its base's type, and CountOf, which compares
// exact types, would miscount.
CDataType *CLcpPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CLcpPuppetEntity>(); }
CDataType *CLcpWalkerPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CLcpWalkerPuppetEntity>(); }
CDataType *CLcpWalkerBrainProperties::mdGetDataType(void) const { return mdTypeOf<CLcpWalkerBrainProperties>(); }
CDataType *CLcpWalkerBrain::mdGetDataType(void) const { return mdTypeOf<CLcpWalkerBrain>(); }
CDataType *CLcpOperatorBrain::mdGetDataType(void) const { return mdTypeOf<CLcpOperatorBrain>(); }

// With the fakes on, the set alone answers and the model is not consulted; with them off, the base
// class decides.
BOOL CLcpPuppetEntity::ModelHasEffect(const IDENT &idEffect) {
  if (!lp_bFakeEffects) return CPuppetEntity::ModelHasEffect(idEffect);
  return lp_setEffects.count(idEffect.GetName()) != 0;
}

// Only the name is noted. The base is not called, so no effect appears and a test can count the
// requests.
void CLcpPuppetEntity::SpawnModelEffect(const IDENT &idEffect, const QuatVect &, FLOAT, FLOAT, BOOL) {
  lp_astrSpawnedEffects.push_back(idEffect.GetName());
}

namespace {
constexpr SDeclRecord _adrPuppetLifecycleTest[] = {
  mdStruct<CLcpPuppetEntity>("CLcpPuppetEntity").Base("CPuppetEntity"),
  mdStruct<CLcpWalkerPuppetEntity>("CLcpWalkerPuppetEntity").Base("CPuppetEntity"),
  mdStruct<CLcpWalkerBrainProperties>("CLcpWalkerBrainProperties").Base("CBrainProperties"),
  mdStruct<CLcpWalkerBrain>("CLcpWalkerBrain").Base("CBrainEntity"),
  mdStruct<CLcpOperatorBrain>("CLcpOperatorBrain").Base("CBrainEntity"),
};
}  // namespace
// The module name must match the one SetUp looks up and declares.
MD_DECLARE_BLOCK("PuppetLifecycleTest", "PuppetLifecycleTest", _adrPuppetLifecycleTest);

void PuppetLifecycleFixture::SetUp(void) {
  WorldInfoFixture::SetUp();
  // The module outlives a test: the first SetUp declares it, later ones find it and declare only
  // its blocks.
  if (modFindModule("PuppetLifecycleTest") == nullptr) mdDeclareModule("PuppetLifecycleTest");
  else mdDeclareModuleBlocks("PuppetLifecycleTest");
  svcStartConsole();
  // Stepping and thinks go to the current scripting domain.
  ecf_pwo->wo_psdScripting->Activate();
  plf_pwie = NewWorldInfo();
  plf_pggpSaved = prjGetGlobalGameJorrParams();
  prjSetGlobalGameJorrParams(&plf_ggp);
  // Paired with the RemoveReference in TearDown, for the time plf_sim points at the world.
  CSmartObject::AddReference(ecf_pwo);
  plf_psimSaved = simGetCurrentSimulation();
  plf_sim.sim_pwoWorld = ecf_pwo;
  plf_sim.sim_tmCurrent = Now();
  simSetCurrentSimulation(&plf_sim);
  // Pairs an entity class with its properties class by name; the number differs in each call.
  RegisterClass("CBrainEntity", "CBrainProperties", 9101);
  RegisterClass("CLcpWalkerBrain", "CLcpWalkerBrainProperties", 9102);
  RegisterClass("CSpawnerEntity", "CSpawnerProperties", 9103);
  RegisterClass("CShooterEntity", "CShooterProperties", 9104);
}

void PuppetLifecycleFixture::TearDown(void) {
  // The world goes first: its entities still reach the properties.
  plf_sim.sim_pwoWorld = nullptr;
  simSetCurrentSimulation(plf_psimSaved);
  wldSetCurrentWorld(ecf_pwo, FALSE);
  CSmartObject::RemoveReference(ecf_pwo);
  ecf_pwo->wo_psdScripting->Deactivate();
  WorldInfoFixture::TearDown();
  for (CPuppetProperties *ppp : plf_appp) obDeleteObject(ppp);
  plf_appp.clear();
  // Restored only after the world and the properties are gone, so the fixture's parameters stay in
  // force while they are taken down.
  prjSetGlobalGameJorrParams(plf_pggpSaved);
  svcStopConsole();
}

CPuppetProperties *PuppetLifecycleFixture::NewProperties(const Vector3f &vPosition) {
  CPuppetProperties *ppp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  ppp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  ppp->ep_pmcInstanceModel = lcpBoxModel();
  // From here the fixture owns the object, and a caller that deleted it would cause a second
  // delete in TearDown.
  plf_appp.push_back(ppp);
  return ppp;
}

Ptr<CPuppetParams> PuppetLifecycleFixture::NewParams(void) {
  return Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
}

// The entity joins the world before OnCreate, and the property update follows at once. Null
// properties are passed on to both calls.
void PuppetLifecycleFixture::PlaceNew(CPuppetEntity *pen, CPuppetProperties *ppp) {
  wldAddEntity(pen);
  pen->OnCreate(ppp);
  pen->OnUpdateProperties(ppp);
}

CLcpPuppetEntity *PuppetLifecycleFixture::Create(CPuppetProperties *ppp) { return CreateOf<CLcpPuppetEntity>(ppp); }

// Entities of a derived type are not counted.
INDEX PuppetLifecycleFixture::CountOf(CDataType *pdt) const {
  INDEX ct = 0;
  for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
    if (ecf_pwo->wo_cenEntities[i]->mdGetDataType() == pdt) ct++;
  }
  return ct;
}

Ptr<CModelConfiguration> lcpBoxModel(void) { return tstBoxMechanismModel(1.0f); }

Ptr<CModelConfiguration> lcpBareModel(void) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  return pmc;
}
