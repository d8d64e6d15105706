// The power-up effect database as a file: the records and their materials
// read back, and the service that loads the file the game names.
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Project/Databases/DatabaseServices.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include <gtest/gtest.h>

namespace {

// Saves a small effect database to a temporary resource file, makes the game's own database name
// lead to it, then starts the power-up service through its function pointer and looks at the
// database it installs. WriteDatabaseFile has to run before the service starts; the test that
// skips it sees the missing file reported. The installed database, the file name replacements and
// the resource stock are global, so TearDown restores or clears them. A last test without the
// fixture checks how a single record copies its material.
#define PET_TEST_FILE "Temp/PowerUpEffectsTest/PowerUpEffects.rsc"

class PowerUpEffectDatabase : public GameTypesFixture {
protected:
  CCoreFileTypesScope pe_cft;
  CPowerUpEffectDatabase *pe_puedSaved = nullptr;
  CService *pe_psvc = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    pe_puedSaved = gamGetPowerUpEffectDatabase();
    // The module's services are declared first so that the look-up by name can find this one; the
    // tests check the pointer before using it.
    svcDeclareModuleServices(IDENT("BrovikVimo_Project"));
    pe_psvc = svcFindService(IDENT("Service.PowerUpManager"));
  }
  void TearDown(void) override {
    gamSetPowerUpEffectDatabase(pe_puedSaved);
    // The replacement is dropped so that later tests do not get the temporary file under the
    // game's name, and unused resources are freed before the file is deleted.
    resClearReplaceHistory();
    resFreeUnusedStock();
    CExceptionContext ec;
    // A test that never wrote the file has nothing to delete.
    if (filFileExists(PET_TEST_FILE)) filDeleteFile_t(ec, PET_TEST_FILE);
    GameTypesFixture::TearDown();
  }
  // A database of the seven power-ups, the damage one with a material, as
  // the game finds it under its own name.
  void WriteDatabaseFile(void) {
    {
      CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
      prf->SetName(PET_TEST_FILE);
      Ptr<CPowerUpEffectDatabase> pued = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
      for (INDEX i = 0; i < POWER_UP_COUNT; i++) {
        CPowerUpEffect &pue = pued->pued_cpueEffects.Push();
        pue.pue_puiPowerUp = (PowerUpIndex)i;
        // One record differs from the rest, so records that were mixed up or left at a default
        // would show after loading.
        pue.pue_bDynamicShadow = i != PUI_INVISIBILITY;
      }
      CMaterialComponent mc;
      mc.mc_iUniqueID = 31;
      mc.mc_iPriority = 4;
      pued->pued_cpueEffects[PUI_BROVIK_DAMAGE].SetMaterial(mc);
      prf->AssignResourceID(pued.Get(), -1);
      prf->SetDefaultResource(pued.Get());
      CExceptionContext ec;
      prf->Save_t(ec);
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
      // The reference is let go before the resource file object it was assigned to is deleted.
      pued = nullptr;
      obDeleteObject(prf);
    }
    // Objects still in stock could be handed out again in place of what is on disk, so the unused
    // ones go before the file is obtained.
    resFreeUnusedStock();
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, PET_TEST_FILE, 0);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    prf->rf_iCredentials = 3;
    // The replacement is entered under the bare name, without the marker that PUED_DATABASE_FILE
    // carries.
    resAddFileNameReplacement(strSkipFileNameMarker(PUED_DATABASE_FILE), PET_TEST_FILE);
  }
};

TEST_F(PowerUpEffectDatabase, TheServiceLoadsTheRecordsWithTheirMaterials) {
  ASSERT_NE(pe_psvc, nullptr);
  EXPECT_EQ(pe_psvc->svc_pfStart, gamStartPowerUpManagerSvc);
  WriteDatabaseFile();
  CLogLines ll(LL_WARNING | LL_ERROR);
  pe_psvc->svc_pfStart();
  EXPECT_TRUE(ll.Lines().empty());
  const CPowerUpEffectDatabase *pued = gamGetPowerUpEffectDatabase();
  ASSERT_NE(pued, nullptr);
  ASSERT_EQ(pued->pued_cpueEffects.Count(), POWER_UP_COUNT);
  for (INDEX i = 0; i < POWER_UP_COUNT; i++) {
    const CPowerUpEffect *pue = pued->FindEffect(i);
    ASSERT_NE(pue, nullptr) << i;
    EXPECT_EQ(pue->pue_bDynamicShadow, i != PUI_INVISIBILITY) << i;
    // The material pointer stays null in a record that was given none, so code that reads it must
    // check first.
    EXPECT_EQ(pue->pue_pmcMaterial != nullptr, i == PUI_BROVIK_DAMAGE) << i;
  }
  EXPECT_EQ(pued->FindEffect(PUI_BROVIK_DAMAGE)->pue_pmcMaterial->mc_iUniqueID, 31);
  // PUI_NONE has no record, and the look-up answers null.
  EXPECT_EQ(pued->FindEffect(PUI_NONE), nullptr);
  pe_psvc->svc_pfStop();
  // Stopping the service also takes its database out of the global pointer.
  EXPECT_EQ(gamGetPowerUpEffectDatabase(), nullptr);
}

TEST_F(PowerUpEffectDatabase, WithoutTheFileOneWarningNamesIt) {
  ASSERT_NE(pe_psvc, nullptr);
  CLogLines ll(LL_WARNING | LL_ERROR);
  pe_psvc->svc_pfStart();
  const std::string strFile = std::string("\"") + strSkipFileNameMarker(PUED_DATABASE_FILE) + "\"";
  EXPECT_EQ(ll.Count(LL_WARNING, strFile.c_str()), 1);
  EXPECT_EQ(gamGetPowerUpEffectDatabase(), nullptr);
  // Stop is also called after a start that loaded nothing.
  pe_psvc->svc_pfStop();
}

TEST(PowerUpEffectRecord, ACopyOwnsItsOwnMaterial) {
  CPowerUpEffect pue;
  CMaterialComponent mc;
  mc.mc_iUniqueID = 9;
  pue.SetMaterial(mc);
  CPowerUpEffect pueCopy = pue;
  ASSERT_NE(pueCopy.pue_pmcMaterial, nullptr);
  // The pointers must differ: with a shared one, both records would hold the same material as
  // their own.
  EXPECT_NE(pueCopy.pue_pmcMaterial, pue.pue_pmcMaterial);
  EXPECT_EQ(pueCopy.pue_pmcMaterial->mc_iUniqueID, 9);
  pueCopy = CPowerUpEffect();
  // Assigning an empty record leaves the copy without its former material.
  EXPECT_EQ(pueCopy.pue_pmcMaterial, nullptr);
}

}  // namespace
