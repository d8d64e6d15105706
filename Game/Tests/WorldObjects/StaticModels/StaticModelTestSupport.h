#pragma once
// For the tests of static models: a current world and simulation with the
// game's collision categories, the static model class registered, and
// models whose mechanism has three box parts.
//
//   class MyTest : public StaticModelWorldFixture {};
//   CStaticModelEntity *pen = Place(NewProperties(smtThreePartModel("Default"), "Default", Vector3f(0, 0, 0)));

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Project/CollisionCategories.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/MechanismTemplate.h"
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>

// A part template with one unit box at its relative position, no body.
inline void smtSetBoxPart(CMechanismPartTemplate &mpt, const char *strName, const Vector3f &vPosition) {
  mpt.mpt_idPartName = IDENT(strName);
  mpt.mpt_qvRelPlacement = QuatVect(Quaternion::Identity(), vPosition);
  mpt.mpt_astShapes.New(1);
  CPrimitiveHullTemplate *pht = new (mdTypeOf<CPrimitiveHullTemplate>()) CPrimitiveHullTemplate;
  pht->pht_pdPrimitive = CPrimitiveDesc(PRT_BOX, 1, 1, 1);
  mpt.mpt_astShapes[0].mst_phtHull = pht;
}

// A one-mesh model whose mechanism of the name has three box parts along x:
// "Middle" at the origin with "Left" at -2 and "Right" at +2.
inline Ptr<CModelConfiguration> smtThreePartModel(const char *strMechanism) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  CMechanismTemplateHolder *pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
  pmc->mc_pmthMechanisms = pmth;
  CMechanismTemplate *pmt = new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate;
  pmt->mt_idTemplateName = IDENT(strMechanism);
  pmth->mts_cmtMechanisms.Add(pmt);
  smtSetBoxPart(pmt->mt_mptRoot, "Middle", Vector3f(0, 0, 0));
  pmt->mt_mptRoot.mpt_aptChildren.New(2);
  smtSetBoxPart(pmt->mt_mptRoot.mpt_aptChildren[0], "Left", Vector3f(-2, 0, 0));
  smtSetBoxPart(pmt->mt_mptRoot.mpt_aptChildren[1], "Right", Vector3f(2, 0, 0));
  return pmc;
}

inline CScriptInterface *smtCreateInterface(void) { return scrCreateInterface(); }

class StaticModelWorldFixture : public ::testing::Test {
protected:
  CResourceFile *smt_prfModule = nullptr;  // holds the registered classes
  CEntityClass *smt_pec = nullptr;         // the static model's
  CWorld *smt_pwo = nullptr;
  CSimulation *smt_psim = nullptr;

  void SetUp() override {
    thrRegisterMainThread();
    sltDeclareScriptLua("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    prjRegisterCollisionCategories();
    scrSetInterfaceFactory(&smtCreateInterface);
    smt_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    smt_pec = RegisterClass("CStaticModelEntity", "CStaticModelProperties", 0xA);
    smt_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(smt_pwo, FALSE);
    smt_psim = new CSimulation;
    smt_psim->sim_pwoWorld = smt_pwo;
    simSetCurrentSimulation(smt_psim);
  }
  void TearDown() override {
    wldSetCurrentWorld(nullptr, FALSE);
    simSetCurrentSimulation(nullptr);
    delete smt_psim;
    obDeleteObject(smt_prfModule);
    scrSetInterfaceFactory(nullptr);
  }
  // A class registered in the test's module under the ID.
  CEntityClass *RegisterClass(const char *strEntity, const char *strProperties, ULONG ulID) {
    CEntityClass *pec = new (mdTypeOf<CEntityClass>()) CEntityClass(strEntity, strProperties);
    CEntityClass::RegisterInModule(pec, smt_prfModule, ulID);
    return pec;
  }
  CStaticModelProperties *NewProperties(CModelConfiguration *pmc, const char *strMechanism, const Vector3f &vPosition) {
    CStaticModelProperties *pep = static_cast<CStaticModelProperties *>(smt_pec->CreateProperties());
    pep->ep_pmcModel = pmc;
    pep->ep_idMechanism = IDENT(strMechanism);
    pep->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
    return pep;
  }
  // Creates the entity of the properties in the world.
  static CStaticModelEntity *Place(CStaticModelProperties *pep) {
    pep->CEntityProperties::CreateEntity();
    return dynamic_cast<CStaticModelEntity *>(pep->ep_penEntity);
  }
};
