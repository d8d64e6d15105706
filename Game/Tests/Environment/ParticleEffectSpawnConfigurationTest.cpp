// The spawn effect configuration that effects announce spawnees with: its
// members and defaults as files know them, its file type in the resource
// browser, and the configuration read from well-formed, damaged and
// non-finite bytes.
#include "Game/Fuzz/Environment/SpawnEffectConfigurationFuzzing.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the spawn effect configuration from three sides: its reflected members, its entry in the
// resource browser, and what reading makes of its bytes. The byte tests start from one well-formed
// seed, change it, and send it through SfcRun or the object reader. Value repair reports are kept
// outside the fixture, so its teardown drops them before the base class takes down the rest.
class SpawnEffectConfiguration : public PuppetFuzzBytesFixture {
protected:
  void TearDown(void) override {
    gmForgetValueRepairReports();
    PuppetFuzzBytesFixture::TearDown();
  }
};

// The size is passed with the pointer, so zero bytes inside the string are read as data. The
// result tells whether the bytes were accepted as a configuration.
BOOL SfcRun(const std::string &str) {
  return sfcFuzzSpawnEffectConfiguration(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

}  // namespace

TEST_F(SpawnEffectConfiguration, MembersKeepTheirStoredNamesAndDefaults) {
  std::vector<std::string> astrNames, astrAliases;
  CDataType *pdt = mdTypeOf<CSpawnEffectConfiguration>();
  // The record list has no count here: a null record marks its end. Names are gathered in record
  // order, so a reordered member fails the comparison just as a renamed one does.
  for (INDEX i = 0;; i++) {
    const CDataType_StructMember *pstm = pdt->GetMemberRecord(i);
    if (pstm == nullptr) break;
    astrNames.push_back(pstm->stm_idName.GetName());
    if (!pstm->stm_idAlias.IsEmpty()) astrAliases.push_back(pstm->stm_idAlias.GetName());
  }
  EXPECT_EQ(astrNames, (std::vector<std::string>{
                         "sfxc_fSpawnSourceStopChance", "sfxc_bShouldMatchThrowDir",
                         "sfxc_idSpawnSourcePrepareAnimation", "sfxc_idSpawnSourceAnimation", "sfxc_idNoAnimAttachment",
                         "sfxc_pefEffect", "sfxc_fEffectPower", "sfxc_pbsSound", "sfx_fSpawnDelay",
                         "sfxc_idProjectileObsolete", "sfxc_pgppProjectileParams", "sfxc_fProjectileLifeAfterTouch",
                         "sfxc_fProjectileStretch", "sfxc_idSpawneeAnimation"}));
  // Older files name the obsolete projectile by its former name.
  EXPECT_EQ(astrAliases, std::vector<std::string>{"sfxc_idProjectile"});
  Ptr<CSpawnEffectConfiguration> psfc(new (mdTypeOf<CSpawnEffectConfiguration>()) CSpawnEffectConfiguration);
  EXPECT_EQ(psfc->sfxc_fEffectPower, 1.0f);
  EXPECT_EQ(psfc->sfx_fSpawnDelay, 0.0f);
  EXPECT_EQ(psfc->sfxc_fProjectileLifeAfterTouch, -1.0f);
  EXPECT_EQ(psfc->sfxc_fProjectileStretch, 1.0f);
  EXPECT_FALSE(psfc->HasDelayedSpawn());
}

TEST_F(SpawnEffectConfiguration, TheFileTypeIsInTheResourceBrowserWhileItsServiceRuns) {
  // Gives 0 when there is no browse list at all, so it can be called whether or not the service
  // runs.
  auto Count = [] {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
    for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*parbi)[i];
      ct += rbi.rbi_strClass == "CSpawnEffectConfiguration" && rbi.rbi_strTitle == "Spawn effect configuration" &&
            rbi.rbi_strFilter == "*.sfc";
    }
    return ct;
  };
  // The browse service may already be running; it is started, and later stopped, only if this test
  // found it absent.
  const BOOL bBrowseRan = resGetBrowseInfo() != nullptr;
  if (!bBrowseRan) svcStartResourceBrowseInfo();
  const INDEX ctBefore = Count();
  svcStartSpawnEffectConfig();
  EXPECT_EQ(Count(), ctBefore + 1);
  svcStopSpawnEffectConfig();
  EXPECT_EQ(Count(), ctBefore);
  if (!bBrowseRan) svcStopResourceBrowseInfo();
}

TEST_F(SpawnEffectConfiguration, AConfigurationOfAnyBytesHasFiniteNumbersAndReadsBackTheSame) {
  const std::string strSeed = sfcFuzzSpawnEffectConfigurationSeed();
  ASSERT_FALSE(strSeed.empty());
  EXPECT_TRUE(SfcRun(strSeed));
  // Half a file and no bytes at all must both be refused, not read as a configuration of defaults.
  EXPECT_FALSE(SfcRun(strSeed.substr(0, strSeed.size() / 2)));
  EXPECT_FALSE(SfcRun(std::string()));
  // Numbers that are no numbers take their defaults.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  // The seed holds 1.5 as spawn delay and 2.5 as life after touch. Both are replaced, so they read
  // back as 0 and -1, while the untouched stretch keeps its 1.25.
  const std::string strBroken =
    tstWithWords(tstWithWords(strSeed, 1.5f, fNaN), 2.5f, std::numeric_limits<FLOAT>::infinity());
  // Had neither number been found in the seed, the checks below would test nothing.
  ASSERT_NE(strBroken, strSeed);
  EXPECT_TRUE(SfcRun(strBroken));
  Ptr<CSpawnEffectConfiguration> psfc(filFuzzReadObject<CSpawnEffectConfiguration>(
    reinterpret_cast<const uint8_t *>(strBroken.data()), strBroken.size()));
  ASSERT_NE(psfc.Get(), nullptr);
  EXPECT_EQ(psfc->sfx_fSpawnDelay, 0.0f);
  EXPECT_EQ(psfc->sfxc_fProjectileLifeAfterTouch, -1.0f);
  EXPECT_EQ(psfc->sfxc_fProjectileStretch, 1.25f);
  for (size_t i = 0; i < strSeed.size(); i += 3) {
    std::string strDamaged = strSeed;
    // An exclusive or with a nonzero value changes the byte whatever it was. The result is ignored
    // because damage may or may not leave a readable file; the read only has to come to an end.
    strDamaged[i] = (char)(strDamaged[i] ^ 0x5A);
    SfcRun(strDamaged);
  }
}
