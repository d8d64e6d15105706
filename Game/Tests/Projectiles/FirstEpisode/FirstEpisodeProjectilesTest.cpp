// The first-episode projectiles as their throwers make them: the lava
// elemental's record set up for a character by file names, and both
// entities keeping what their records give.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Tests/Support/BoxMechanismModel.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Projectiles/FirstEpisode/VQ1LavaElementalProjectile.h"
#include "Game/Projectiles/FirstEpisode/VQ1SummonerProjectile.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks that two projectile records take up what they are given and hand it on to the entities
// they create. The first test writes resources under the file names built from a character's name
// and lets SetUpForCharacter find them. The second fills the records by hand, calls CreateEntity,
// deletes the record and then reads the entity, which Newest finds in the world's container. Write
// notes each file name in fep_astrFiles, and TearDown deletes those files once the world is down.
class FirstEpisodeProjectiles : public PuppetWorldFixture {
protected:
  std::vector<std::string> fep_astrFiles;

  // The base takes the world down before the unused stock is freed, so resources that only the
  // world's entities held can go too. The files are deleted last. The existence check skips a name
  // that Write noted but whose file was never made.
  void TearDown(void) override {
    PuppetWorldFixture::TearDown();
    resFreeUnusedStock();
    CExceptionContext ec;
    for (const std::string &str : fep_astrFiles) {
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
    }
  }
  // The resource written to the file; the file goes at the end.
  Ptr<CResource> Write(const CString &strFile, CResource *pres) {
    // The name is noted before the writing starts, so a file left behind by a failed write is
    // still removed at the end.
    fep_astrFiles.push_back(strFile.ConstData());
    Ptr<CResource> p(pres);
    return tstWriteResourceFile(strFile.ConstData(), p);
  }
  // Each match replaces the one before, so the result is the last T in container order, or null
  // when there is none. It is the newest only because new entities are added at the end of the
  // container.
  template<class T> T *Newest(void) {
    T *penFound = nullptr;
    for (INDEX i = 0; i < ecf_pwo->wo_cenEntities.Count(); i++) {
      if (T *pen = dynamic_cast<T *>(ecf_pwo->wo_cenEntities[i])) penFound = pen;
    }
    return penFound;
  }
};

TEST_F(FirstEpisodeProjectiles, ACharactersRecordRefersToItsThreeFiles) {
  const CString strProjectile = "Content/BrovikVimo/Databases/Projectiles/LavaElementalBig.ep";
  const CString strPuppet = "Content/BrovikVimo/Databases/Puppets/Enemies/LavaElementalBig.ep";
  const CString strBehavior = "Content/BrovikVimo/Databases/Behaviors/Enemies/LavaElementalBig.cb";
  // One name gives three paths. The projectile and puppet files are both LavaElementalBig.ep and
  // differ only in their directory, so a mix-up of the two would show only in the full path.
  EXPECT_STREQ(vq1LavaProjectileParamsFile("LavaElementalBig").ConstData(), strProjectile.ConstData());
  EXPECT_STREQ(vq1LavaPuppetParamsFile("LavaElementalBig").ConstData(), strPuppet.ConstData());
  EXPECT_STREQ(vq1LavaBehaviorFile("LavaElementalBig").ConstData(), strBehavior.ConstData());
  Ptr<CResource> presProjectile = Write(strProjectile, new (mdTypeOf<CGenericLeggedBrainParams>()) CGenericLeggedBrainParams);
  Ptr<CResource> presPuppet = Write(strPuppet, new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  Ptr<CResource> presBehavior = Write(strBehavior, new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior);
  ASSERT_NE(presBehavior.Get(), nullptr);

  CVQ1LavaElementalProjectileProperties *pepp =
    new (mdTypeOf<CVQ1LavaElementalProjectileProperties>()) CVQ1LavaElementalProjectileProperties;
  pepp->SetUpForCharacter("LavaElementalBig");
  // These stop the test on a null reference, because the file name checks below read through all
  // three pointers.
  ASSERT_NE(pepp->ep_pgppProjectileParams.Get(), nullptr);
  ASSERT_NE(pepp->ep_pppPuppetParams.Get(), nullptr);
  ASSERT_NE(pepp->ep_pcbCharacterBehavior.Get(), nullptr);
  EXPECT_STREQ(pepp->ep_pgppProjectileParams->GetFileName().ConstData(), strProjectile.ConstData());
  EXPECT_STREQ(pepp->ep_pppPuppetParams->GetFileName().ConstData(), strPuppet.ConstData());
  EXPECT_STREQ(pepp->ep_pcbCharacterBehavior->GetFileName().ConstData(), strBehavior.ConstData());

  // Another character without files releases what was held.
  pepp->SetUpForCharacter("Nobody");
  EXPECT_EQ(pepp->ep_pgppProjectileParams.Get(), nullptr);
  EXPECT_EQ(pepp->ep_pppPuppetParams.Get(), nullptr);
  EXPECT_EQ(pepp->ep_pcbCharacterBehavior.Get(), nullptr);
  obDeleteObject(pepp);
}

TEST_F(FirstEpisodeProjectiles, TheEntitiesKeepWhatTheirRecordsCarry) {
  RegisterClass("CVQ1LavaElementalProjectileEntity", "CVQ1LavaElementalProjectileProperties", 9711);
  RegisterClass("CVQ1SummonerProjectileEntity", "CVQ1SummonerProjectileProperties", 9712);
  CPwtEventTarget *penFoe = NewWall(Vector3f(3, 0.5f, 0), Vector3f(1, 1, 1));
  Ptr<CPuppetParams> ppp = NewParams();
  Ptr<CCharacterBehavior> pcb(new (mdTypeOf<CCharacterBehavior>()) CCharacterBehavior);
  // The three coordinates differ, so a swapped or dropped axis would fail the placement checks
  // below.
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  // Parameters whose model flies a small box.
  Ptr<CEntityParams> pgpp(new (mdTypeOf<CGenericProjectileParams>()) CGenericProjectileParams);
  // The static cast is valid because the object was created as CGenericProjectileParams just
  // above; it is held as CEntityParams for the records' sake. The model must be in place before
  // either CreateEntity, since both entities are later expected to have a body.
  static_cast<CGenericProjectileParams *>(pgpp.Get())->bp_pmcModel = tstBoxMechanismModel(0.2f);

  CVQ1LavaElementalProjectileProperties *plpp =
    new (mdTypeOf<CVQ1LavaElementalProjectileProperties>()) CVQ1LavaElementalProjectileProperties;
  plpp->ep_henFoe = penFoe;
  plpp->ep_pppPuppetParams = ppp;
  plpp->ep_pcbCharacterBehavior = pcb;
  plpp->bpp_fLaunchVelocity = 20.0f;
  plpp->ep_pgppProjectileParams = pgpp;
  plpp->SetPlacement(qv);
  ASSERT_NE(plpp->CreateEntity(), nullptr);
  // The record goes before the entity is examined, so the checks below can pass only on what the
  // entity holds itself.
  obDeleteObject(plpp);
  CVQ1LavaElementalProjectileEntity *penLava = Newest<CVQ1LavaElementalProjectileEntity>();
  ASSERT_NE(penLava, nullptr);
  EXPECT_EQ(penLava->en_henFoe.Get(), penFoe);
  EXPECT_EQ(penLava->en_pppPuppetParams.Get(), ppp.Get());
  EXPECT_EQ(penLava->en_pcbCharacterBehavior.Get(), pcb.Get());
  // An exact comparison is right here: the velocity is handed over without any arithmetic.
  EXPECT_EQ(penLava->en_fLaunchVelocity, 20.0f);
  EXPECT_EQ(penLava->en_qvNetPlacement.v, qv.v);

  CPuppetProperties *pppTemplate = NewProperties();
  CVQ1SummonerProjectileProperties *pspp =
    new (mdTypeOf<CVQ1SummonerProjectileProperties>()) CVQ1SummonerProjectileProperties;
  // A new record names no template, so the match found on the entity later can come only from the
  // assignment below.
  EXPECT_EQ(pspp->ep_hepSpawnTemplate.Get(), nullptr);
  pspp->ep_hepSpawnTemplate = pppTemplate;
  pspp->bpp_fFireingPower = 1.0f;
  pspp->ep_pgppProjectileParams = pgpp;
  pspp->SetPlacement(qv);
  ASSERT_NE(pspp->CreateEntity(), nullptr);
  obDeleteObject(pspp);
  CVQ1SummonerProjectileEntity *penSummoner = Newest<CVQ1SummonerProjectileEntity>();
  ASSERT_NE(penSummoner, nullptr);
  EXPECT_EQ(penSummoner->en_hepSpawnTemplate.Get(), pppTemplate);
  EXPECT_EQ(penSummoner->en_qvNetPlacement.v, qv.v);
  // Both fly on their parameters' model.
  EXPECT_NE(penLava->en_pbo, nullptr);
  EXPECT_NE(penSummoner->en_pbo, nullptr);
  EXPECT_EQ(penSummoner->en_fFireingPower, 1.0f);
}

}  // namespace
