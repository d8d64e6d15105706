// How far each kind of entity matters to a client: a server replicates an
// entity only to the clients whose viewer is that close, so a kind that
// answers no distance (the entity default, 0) never reaches anyone.

#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/Projectiles/GenericProjectile.h"
#include "Game/Environment/Cameras/VQ1CameraEntity.h"
#include "Game/WorldObjects/Movers/PlatformEntity.h"
#include "Game/LevelLogic/Logic/Copying/VQ1CopierEntity.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Network/NetworkState.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Simulation/Simulation.h"
#include <gtest/gtest.h>

namespace {

template <class TEntity> TEntity *NewBare(void) {
  mdDeclareModuleBlocks("BrovikVimo_Project");
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdTypeOf<TEntity>());
  return static_cast<TEntity *>(mp.mp_pvObject);
}

template <class TEntity> void DeleteBare(TEntity *pen) {
  if (pen != nullptr) mdDeleteObject(pen->mdGetDataType(), pen);
}

}  // namespace

TEST(RelevantDistance, CamerasThePlatformAndTheCopierMatterAtAnyDistance) {
  CVQ1CameraEntity *penCamera = NewBare<CVQ1CameraEntity>();
  CPlatformEntity *penPlatform = NewBare<CPlatformEntity>();
  CVQ1CopierEntity *penCopier = NewBare<CVQ1CopierEntity>();
  ASSERT_NE(penCamera, nullptr);
  ASSERT_NE(penPlatform, nullptr);
  ASSERT_NE(penCopier, nullptr);
  for (CEntity *pen : {(CEntity *)penCamera, (CEntity *)penPlatform, (CEntity *)penCopier}) {
    EXPECT_NE(pen->GetNetBehavior(), NEB_NONE) << pen->mdGetDataType()->GetNameText();
    EXPECT_EQ(pen->GetRelevantDistance(), 3e38f) << pen->mdGetDataType()->GetNameText();
  }
  DeleteBare(penCamera);
  DeleteBare(penPlatform);
  DeleteBare(penCopier);
}

// A legged puppet matters as far as its model is drawn; without a model, or
// hidden where the game has authority, it matters nowhere; a fresh corpse
// is shown from afar.
TEST(RelevantDistance, ALeggedPuppetMattersAsFarAsItIsShown) {
  const SNetworkState nsSaved = netGetState();
  SNetworkState ns = nsSaved;
  ns.ns_bServer = TRUE;
  ns.ns_bConnectedClient = FALSE;
  ns.ns_bPlayingDemo = FALSE;
  netSetState(ns);
  // The game's clock, for the corpse's age.
  CSimulation sim;
  CSimulation *psimSaved = simGetCurrentSimulation();
  simSetCurrentSimulation(&sim);
  CLeggedPuppetEntity *pen = NewBare<CLeggedPuppetEntity>();
  ASSERT_NE(pen, nullptr);
  pen->en_tmDeath = Time{(SQUAD)-1000 << 32};
  EXPECT_EQ(pen->GetRelevantDistance(), 0.0f);

  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  pmc->AddMesh(CMesh::CreateObject());
  pmc->mc_fMaxDistance = 250.0f;
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->SetModelConfiguration(pmc.Get());
  pen->en_pre = pmr;
  EXPECT_FLOAT_EQ(pen->GetRelevantDistance(), 250.0f);
  pmr->Hide();
  EXPECT_EQ(pen->GetRelevantDistance(), 0.0f);
  pen->en_tmDeath = prjGetCurrentTime();
  EXPECT_EQ(pen->GetRelevantDistance(), 1000.0f);

  pen->en_pre = nullptr;
  pmr->DeleteSubtree();
  DeleteBare(pen);
  simSetCurrentSimulation(psimSaved);
  netSetState(nsSaved);
}

// A projectile without its model is neither relevant nor urgent.
TEST(RelevantDistance, AProjectileWithoutItsModelMattersNowhere) {
  CGenericProjectileEntity *pen = NewBare<CGenericProjectileEntity>();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_DYNAMIC);
  EXPECT_EQ(pen->GetRelevantDistance(), 0.0f);
  EXPECT_EQ(pen->GetNetworkPriority(), 0.0f);
  DeleteBare(pen);
}
