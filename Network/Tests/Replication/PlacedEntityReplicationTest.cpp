// A placed entity of the level reaching a client: a prop of the level's
// file, with a model of that file that no update can name, is made on the
// client from the client's own template of it and shows that model; the
// server sends its changes over its template of the same entity.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/NetworkState.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Tests/Interfaces/InProcessGame.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Passes/WorldPasses.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr const char *PLACED_MODULE_NAME = "Bin/PlacedEntityTest.module";
constexpr INDEX PLACED_PROP_CLASS_ID = 3;
constexpr ULONG PLACED_PROP_ID = 41;

CScriptInterface *PlacedCreateInterface(void) { return scrCreateInterface(); }

class CPlacedGameSimulation : public CSimulation {
public:
  BOOL IsLoadingWorld(void) override { return FALSE; }
  BOOL IsRunning(void) override { return TRUE; }
  CString GetWorldFileName(void) override { return "Content/Placed.wld"; }
};

class PlacedEntityReplication : public ::testing::Test {
protected:
  CFileTestRoot pe_ftr;
  CPlacedGameSimulation pe_sim;
  CInProcessGame pe_ipg{&pe_sim};
  CResourceFile *pe_prfModule = nullptr;
  CResourceFile *pe_prfLevel = nullptr;
  CEntityClass *pe_pecProp = nullptr;
  CWorld *pe_pwo = nullptr;
  Ptr<CModelConfiguration> pe_pmcModel;
  std::unique_ptr<CServerInterface> pe_psi;
  std::unique_ptr<CInProcessClient> pe_pci;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    // The game's entity types, made through the reflection.
    mdDeclareModuleBlocks("BrovikVimo_Project");
    scrSetInterfaceFactory(&PlacedCreateInterface);
    pe_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    pe_prfModule->SetName(PLACED_MODULE_NAME);
    pe_prfModule->rf_iCredentials = 3;
    pe_pecProp = new (mdTypeOf<CEntityClass>()) CEntityClass("CPropEntity", "CPropProperties");
    CEntityClass::RegisterInModule(pe_pecProp, pe_prfModule, PLACED_PROP_CLASS_ID);
    pe_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(pe_pwo, FALSE);
    pe_ftr.Write("Content/Placed.wld", "world");
    // A model of the level's own, kept in the level's file: an update
    // could not name it (the file on disk is no resource file).
    pe_prfLevel = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    pe_prfLevel->SetName("Content/Placed.wld");
    pe_pmcModel = CModelConfiguration::CreateObject();
    pe_pmcModel->AddMesh(CMesh::CreateObject());
    pe_prfLevel->AssignResourceID(pe_pmcModel.Get(), -1);

    pe_psi = std::make_unique<CServerInterface>();
    ASSERT_TRUE(pe_ipg.StartServer(*pe_psi, PLACED_MODULE_NAME));
    pe_psi->OnWorldChanged(1);
    pe_pci = pe_ipg.Connect(*pe_psi);
  }
  void TearDown() override {
    CInProcessGame::StopAll({pe_pci.get(), pe_psi.get()});
    pe_pci.reset();
    pe_psi.reset();
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(pe_prfModule);
    scrSetInterfaceFactory(nullptr);
    pe_pmcModel = nullptr;
    obDeleteObject(pe_prfLevel);
    netGetUpdateWriter().Reset();
  }
  void Frames(INDEX ctFrames) { CInProcessGame::Frames({pe_psi.get(), pe_pci.get()}, ctFrames); }

  // A prop as a level's file holds it: made from properties that are gone,
  // with its entity ID, named as its own template.
  CPropEntity *NewPlacedProp(const Vector3f &v) {
    CPropProperties *ppp = new (mdTypeOf<CPropProperties>()) CPropProperties;
    ppp->ep_pmcModel = pe_pmcModel.Get();
    ppp->ep_bPhysicsEnabled = FALSE;
    ppp->ep_vStretch = Vector3f(0.0f, 0.0f, 0.0f);
    ppp->ep_fStretch = 0.7f;
    ppp->SetPlacement(QuatVect(Quaternion::Identity(), v));
    CPropEntity *pen = new (mdTypeOf<CPropEntity>()) CPropEntity;
    pen->SetClass(pe_pecProp);
    pen->en_ulEntityID = PLACED_PROP_ID;
    ppp->ep_penEntity = pen;
    wldAddEntity(pen);
    pen->OnCreate(ppp);
    pen->OnUpdateProperties(ppp);
    ppp->ep_penEntity = nullptr;
    obDeleteObject(ppp);
    pen->SetTemplateID(PLACED_PROP_ID);
    // Where its mechanism would put it; the prop has none here.
    pen->en_qvNetPlacement = QuatVect(Quaternion::Identity(), v);
    return pen;
  }
  // Each side's network pass over the entity, as each does when its copy of
  // the world has loaded: both hold a template of it.
  static void MakeTemplates(CEntity *pen, std::initializer_list<CNetworkInterface *> apni) {
    for (CNetworkInterface *pni : apni) {
      netSetNetworkInterface(pni);
      CInitializeEntitiesIterator it;
      it.Visit(pen);
    }
    netSetNetworkInterface(nullptr);
  }
  CPropEntity *Replica(CEntity *penServer) {
    return dynamic_cast<CPropEntity *>(pe_pci->ci_rtReplicas.GetLocalEntity(penServer->GetHandle().GetValue()));
  }
};

}  // namespace

TEST_F(PlacedEntityReplication, APlacedPropReachesTheClientWithItsModelAndFollowsTheServer) {
  Frames(10);
  ASSERT_EQ(pe_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);
  CPropEntity *pen = NewPlacedProp(Vector3f(2.0f, 0.35f, -3.0f));
  MakeTemplates(pen, {pe_psi.get(), pe_pci.get()});
  ASSERT_NE(pe_psi->FindTemplate(PLACED_PROP_ID), nullptr);
  ASSERT_NE(pe_pci->FindTemplate(PLACED_PROP_ID), nullptr);
  // The template is no entity of the world.
  EXPECT_FALSE(pe_pwo->wo_cenEntities.Contains(pe_psi->FindTemplate(PLACED_PROP_ID)));
  EXPECT_FALSE(pe_pwo->wo_cenEntities.Contains(pe_pci->FindTemplate(PLACED_PROP_ID)));
  // Relevant as far as its model is drawn, not only where the viewer stands.
  EXPECT_GT(pen->GetRelevantDistance(), 100.0f);

  pe_psi->OnEntityCreated(pen->GetHandle());
  Frames(5);
  CPropEntity *penReplica = Replica(pen);
  ASSERT_NE(penReplica, nullptr);
  EXPECT_NE(penReplica, pen);
  EXPECT_EQ(penReplica->en_pmcCurrentModel.Get(), pe_pmcModel.Get());
  CModelRenderable *pmr = penReplica->GetModelRenderable();
  ASSERT_NE(pmr, nullptr);
  EXPECT_EQ(pmr->GetModelConfiguration(), pe_pmcModel.Get());
  EXPECT_FALSE(pmr->IsHidden());
  EXPECT_FLOAT_EQ(penReplica->en_fStretch, 0.7f);
  EXPECT_LE(Length(pmr->GetAbsolutePlacement().v - Vector3f(2.0f, 0.35f, -3.0f)), 0.01f);

  // Moved on the server, it moves on the client, keeping its model.
  pen->en_qvNetPlacement = QuatVect(Quaternion::Identity(), Vector3f(4.0f, 0.35f, -1.0f));
  pen->GetModelRenderable()->SetAbsolutePlacement(pen->en_qvNetPlacement);
  Frames(5);
  ASSERT_EQ(Replica(pen), penReplica);
  EXPECT_LE(Length(penReplica->en_qvNetPlacement.v - Vector3f(4.0f, 0.35f, -1.0f)), 0.01f);
  EXPECT_EQ(pmr->GetModelConfiguration(), pe_pmcModel.Get());
}
