#pragma once
// The world that the benchmarks of puppets with their physics step: the
// modules declared, a fixed-time game and a simulation of its own, a world
// that runs no scripts, and a solid box floor with its top at 0. It stays
// for the whole run; Enter makes it current, Leave puts back what was
// current before. It is made entered, for the scene to fill it.

#include "Game/Project/CollisionCategories.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Physics/Collision/CollisionJob.h"
#include "Engine/Physics/Collision/PairDispatch.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <memory>

class CPuppetBenchWorld {
public:
  std::unique_ptr<CFixedTimeGame> pbw_pgame;
  CSimulation pbw_sim;
  CGlobalGameJorrParams pbw_ggp;
  CWorld *pbw_pwo = nullptr;

  CPuppetBenchWorld(FLOAT fStep, FLOAT fFloorSizeX, FLOAT fFloorSizeZ) : pbw_fStep(fStep) {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    for (const char *strModule : {"ScriptLua", "Engine", "BrovikVimo_Project"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    CProjectInstance *ppiBefore = prjGetProjectInstance();
    pbw_pgame = std::make_unique<CFixedTimeGame>();
    prjSetProjectInstance(ppiBefore);
    pbw_pgame->ftg_fStep = fStep;
    pbw_pgame->ftg_tmNow = simSecondsToTime(100.0);
    pbw_sim.sim_tmCurrent = pbw_pgame->ftg_tmNow;
    pbw_sim.sim_fLastTickLength = fStep;
    // The world runs no scripts here, from its making on.
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    pbw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    CSmartObject::AddReference(pbw_pwo);
    pbw_sim.sim_pwoWorld = pbw_pwo;
    Enter();
    phyRegisterPairHandlers();
    prjRegisterCollisionCategories();
    CBaseEntity *penOwner = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
    CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phu->SetShape(CPrimitiveDesc(PRT_BOX, fFloorSizeX, 1.0f, fFloorSizeZ));
    phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, -0.5f, 0)));
    phu->as_penOwner = penOwner;
    phu->SetCollisionType(CCollisionCategory("solid"));
    phu->Activate();
  }

  void Enter(void) {
    pbw_ppiSaved = prjGetProjectInstance();
    pbw_psimSaved = simGetCurrentSimulation();
    pbw_pggpSaved = prjGetGlobalGameJorrParams();
    pbw_iMaxThreads = phy_iMaxThreads;
    pbw_iMaxCollisionThreads = cld_iMaxThreads;
    phy_iMaxThreads = 1;
    cld_iMaxThreads = 1;
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    prjSetProjectInstance(pbw_pgame.get());
    prjSetGlobalGameJorrParams(&pbw_ggp);
    simSetCurrentSimulation(&pbw_sim);
    wldSetCurrentWorld(pbw_pwo, FALSE);
    pbw_pwo->wo_psdScripting->Activate();
  }
  void Leave(void) {
    pbw_pwo->wo_psdScripting->Deactivate();
    wldSetCurrentWorld(nullptr, FALSE);
    simSetCurrentSimulation(pbw_psimSaved);
    prjSetGlobalGameJorrParams(pbw_pggpSaved);
    prjSetProjectInstance(pbw_ppiSaved);
    scrSetInterfaceFactory(nullptr);
    phy_iMaxThreads = pbw_iMaxThreads;
    cld_iMaxThreads = pbw_iMaxCollisionThreads;
  }

  // The game's and the simulation's clocks one step on.
  void AdvanceClock(void) {
    pbw_pgame->ftg_tmNow = pbw_pgame->ftg_tmNow + simSecondsToTime(pbw_fStep);
    pbw_sim.sim_tmPrevious = pbw_sim.sim_tmCurrent;
    pbw_sim.sim_tmCurrent = pbw_pgame->ftg_tmNow;
    pbw_sim.sim_fLastTickLength = pbw_fStep;
  }
  void StepPhysics(void) { pbw_pwo->wo_ppdPhysics->Step(); }

private:
  FLOAT pbw_fStep;
  CProjectInstance *pbw_ppiSaved = nullptr;
  CSimulation *pbw_psimSaved = nullptr;
  CGlobalGameJorrParams *pbw_pggpSaved = nullptr;
  INDEX pbw_iMaxThreads = 0;
  INDEX pbw_iMaxCollisionThreads = 0;
};
