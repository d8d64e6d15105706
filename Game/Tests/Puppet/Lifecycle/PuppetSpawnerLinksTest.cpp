// A puppet and its spawners: the rising animation of the spawner that
// spawned it, its registration with its death spawner, and the spawner
// whose template it is.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"

namespace {

// Links puppets to spawners through the puppet's properties and checks what each side then knows
// of the other. Two tests make the spawner themselves with NewSpawner, which also adds it to the
// world; in the template test it comes out of the puppet's own creation. The tests delete the
// puppets and the spawners they made.
class PuppetSpawnerLinks : public PuppetLifecycleFixture {
protected:
  CSpawnerEntity *NewSpawner(void) {
    CSpawnerEntity *pspn = new (mdTypeOf<CSpawnerEntity>()) CSpawnerEntity;
    wldAddEntity(pspn);
    return pspn;
  }
};

TEST_F(PuppetSpawnerLinks, TheRisingAnimationComesFromTheSpawnerThatSpawnedThePuppet) {
  CSpawnerEntity *pspn = NewSpawner();
  pspn->en_sfcSpawnEffectConfig = Ptr<CSpawnEffectConfiguration>(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
  pspn->en_sfcSpawnEffectConfig->sfxc_idSpawneeAnimation = IDENT("Rise");
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_henSpawnerWhoSpawnedMe = pspn;
  ppp->ep_bIsSpawned = TRUE;
  CLcpWalkerPuppetEntity *pen = CreateOf<CLcpWalkerPuppetEntity>(ppp);
  EXPECT_EQ(pen->GetSpawneeAnimationOfSpawner(), IDENT("Rise"));
  // A spawner that is gone, or an entity that is no spawner, names none.
  pen->en_henSpawnerWhoSpawnedMe = pen;
  EXPECT_TRUE(pen->GetSpawneeAnimationOfSpawner().IsEmpty());
  // The real spawner is put back first, so that the next empty answer is due to its deletion and
  // not to the wrong kind of entity.
  pen->en_henSpawnerWhoSpawnedMe = pspn;
  pspn->Delete();
  EXPECT_TRUE(pen->GetSpawneeAnimationOfSpawner().IsEmpty());
  pen->Delete();
}

TEST_F(PuppetSpawnerLinks, BootRegistersThePuppetWithItsDeathSpawnerOnce) {
  CSpawnerEntity *pspn = NewSpawner();
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_bIsSpawned = TRUE;
  ppp->ep_henDeathSpawner = pspn;
  CLcpWalkerPuppetEntity *pen = CreateOf<CLcpWalkerPuppetEntity>(ppp);
  ASSERT_EQ(pen->en_henDeathSpawner.Get(), pspn);
  // Creation only stores the handle, and the boot fills the spawner's list. Over creation and two
  // boots the count goes 0, 1, 1.
  EXPECT_EQ(pspn->en_ahenDeathSources.Count(), 0);
  pen->OnBoot();
  pen->OnBoot();
  ASSERT_EQ(pspn->en_ahenDeathSources.Count(), 1);
  EXPECT_EQ(pspn->en_ahenDeathSources[0].Get(), pen);
  pen->Delete();
  pspn->Delete();
}

TEST_F(PuppetSpawnerLinks, ATemplateTellsItsSpawnerAboutItself) {
  CSpawnerProperties *psp = new (mdTypeOf<CSpawnerProperties>()) CSpawnerProperties;
  CPuppetProperties *ppp = NewProperties();
  ppp->ep_hspSpawner = psp;
  CLcpWalkerPuppetEntity *pen = CreateOf<CLcpWalkerPuppetEntity>(ppp);
  // Creating the puppet turned the spawner properties into an entity, whose owner handle points
  // back at the puppet.
  CSpawnerEntity *pspn = dynamic_cast<CSpawnerEntity *>(pen->en_henSpawner.Get());
  ASSERT_NE(pspn, nullptr);
  EXPECT_EQ(pspn->en_henOwner.Get(), pen);
  pen->Delete();
  // Freed by hand and after the puppet, whose properties refer to it.
  obDeleteObject(psp);
}

}  // namespace
