#pragma once
// For tests of mechanisms and of what uses them: a current world, a model
// made in code whose skeleton has one bone per part (each bone where its
// part sits at rest), a mechanism template of those parts in the model's
// holder, and model renderables of that model owned by a test entity.
// Header only, so that the tests of any subsystem can use it.
//
//   class MyTest : public MechanismRigFixture {};
//   TEST_F(MyTest, Something) {
//     Ptr<CModelConfiguration> pmc = mrgModel({{"Root", -1, Vector3f(0, 0, 0), Vector3f(1, 1, 1), MRB_DYNAMIC},
//                                              {"Lid", 0, Vector3f(0, 1, 0), Vector3f(1, 0.2f, 1), MRB_NONE}});
//     CModelRenderable *pmr = NewRenderable(pmc, QuatVect::Identity());
//     CMechanism &mch = NewMechanism();
//     mch.CreateFromModel(IDENT(MRG_TEMPLATE), pmr);
//   }
//
// The fixture clears and frees its mechanisms, renderables, hulls, bodies
// and entity before the world goes.

#include "Engine/Physics/Tests/Support/MechanismTemplates.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Skeletons/Skeleton.h"
#include "Engine/Model/Precache/ModelInstanceCache.h"
#include "Engine/Model/Precache/PrecacheTables.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <vector>

// Expects the placement's position within 1e-4 of the expected one and its
// rotation within fRotation (q and -q turn alike).
inline void mrgExpectNearPlacement(const QuatVect &qv, const QuatVect &qvExpected, const char *strWhat,
                                   FLOAT fRotation = 1e-5f) {
  EXPECT_NEAR(qv.v.x, qvExpected.v.x, 1e-4f) << strWhat;
  EXPECT_NEAR(qv.v.y, qvExpected.v.y, 1e-4f) << strWhat;
  EXPECT_NEAR(qv.v.z, qvExpected.v.z, 1e-4f) << strWhat;
  EXPECT_NEAR(std::fabs(Dot(qv.q, qvExpected.q)), 1.0f, fRotation) << strWhat;
}

// A world with a simulation, an owner entity for the rig's renderables and
// the clean-up of everything the test made.
class MechanismRigFixture : public testing::Test {
protected:
  CWorld *mrg_pwo = nullptr;
  CSimulation *mrg_psim = nullptr;
  CBaseEntity *mrg_penOwner = nullptr;
  std::vector<CMechanism *> mrg_apmch;
  std::vector<CModelRenderable *> mrg_apmr;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    // Parts are placed on bones through the bone pose queries.
    svcStartConsole();
    svcStartModelCache();
    mdlClearPrecacheTables();
    scrSetInterfaceFactory([]() -> CScriptInterface * { return nullptr; });
    mrg_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(mrg_pwo, FALSE);
    mrg_psim = new CSimulation;
    mrg_psim->sim_pwoWorld = mrg_pwo;
    simSetCurrentSimulation(mrg_psim);
    SetTime(100.0, 0.05f);
    mrg_penOwner = (CBaseEntity *)mrgNewByName("CBaseEntity");
  }
  void TearDown() override {
    for (CMechanism *pmch : mrg_apmch) {
      pmch->Clear();
      memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
    }
    mrg_apmch.clear();
    for (CModelRenderable *pmr : mrg_apmr) pmr->DeleteSubtree();
    mrg_apmr.clear();
    CCollisionDomain *pcd = mrg_pwo->wo_pcdCollision;
    while (pcd->cd_chuHulls.Count() > 0) pcd->cd_chuHulls[pcd->cd_chuHulls.Count() - 1]->DeleteSubtree();
    CPhysicsDomain &pd = *mrg_pwo->wo_ppdPhysics;
    while (pd.pd_cboBodies.Count() > 0) pd.pd_cboBodies[pd.pd_cboBodies.Count() - 1]->DeleteSubtree();
    if (mrg_penOwner != nullptr) mrg_penOwner->Delete();
    mrg_penOwner = nullptr;
    simSetCurrentSimulation(nullptr);
    delete mrg_psim;
    mrg_psim = nullptr;
    wldSetCurrentWorld(nullptr, FALSE);
    scrSetInterfaceFactory(nullptr);
    mdlClearPrecacheTables();
    svcStopModelCache();
    svcStopConsole();
  }
  // The simulation's clock and tick.
  void SetTime(DOUBLE dSeconds, FLOAT fTick) {
    mrg_psim->sim_tmCurrent = simSecondsToTime(dSeconds);
    mrg_psim->sim_fLastTickLength = fTick;
  }
  // An activated renderable of the model at the placement, owned by the
  // rig's entity; freed by the fixture.
  CModelRenderable *NewRenderable(CModelConfiguration *pmc, const QuatVect &qv,
                                  const Vector3f &vStretch = Vector3f(1, 1, 1)) {
    CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    pmr->as_penOwner = mrg_penOwner;
    pmr->SetModelConfiguration(pmc);
    pmr->SetStretch(vStretch);
    pmr->SetAbsolutePlacement(qv);
    pmr->Activate();
    mrg_apmr.push_back(pmr);
    return pmr;
  }
  // An empty mechanism, cleared and freed by the fixture.
  CMechanism &NewMechanism(void) {
    CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
    mrg_apmch.push_back(pmch);
    return *pmch;
  }
};
