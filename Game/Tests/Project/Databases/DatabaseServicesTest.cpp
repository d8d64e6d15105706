// The game's database services: where each finds its file (the override
// databases folder for all but the connection quality), what stopping and
// starting them again loads, and what a missing file leaves.
#include "Game/Project/Databases/DatabaseFiles.h"
#include "Game/Project/Databases/DatabaseServices.h"
#include "Game/Project/Databases/GlobalParamsService.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/Texts/HudLogElement.h"
#include "Game/Hud/Elements/Texts/SavingHudElement.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Game/Hud/Elements/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Network/Params/ConnectionQualityParams.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Game/Hud/Elements/Messages/ItemPickedHudElement.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes database files into a temporary folder, starts the game's real services over them and
// reads back the globals that they fill. The services load when they start, so each test first
// sets up its files, name replacements or override folder and only then calls StartAll. Which file
// a global came from is told by its resource's file name and, for two of the databases, by a
// number written into it. The globals outlive a test, so the fixture saves most of them first and
// puts them back once the services are down.
#define DST_FOLDER "Temp/DatabaseServicesTest/"
#define DST_OVERRIDE DST_FOLDER "Override/"

// The five, by service name.
const char *const _astrServices[] = {"HudElementParameters", "CameraDatabase", "ConnectionQualityParams",
                                     "GlobalGameJorrParams", "PowerUpManager"};

class DatabaseServices : public GameTypesFixture {
protected:
  CCoreFileTypesScope ds_cft;
  CString ds_strOverrideSaved;
  CGlobalGameJorrParams *ds_pggpSaved = nullptr;
  Ptr<CPowerUpEffectDatabase> ds_puedSaved;
  Ptr<CHudElementsParamsDatabase> ds_phedSaved;
  Ptr<CConnectionQualityParams> ds_pcqpSaved;
  std::vector<CService *> ds_apsvc;  // in the order the group starts them
  // Paths to delete in TearDown; a path written twice is listed twice.
  std::vector<std::string> ds_astrWritten;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    mdDeclareModuleBlocks("ProcRender");
    ds_strOverrideSaved = prjGetOverrideDatabasesFolder();
    ds_pggpSaved = prjGetGlobalGameJorrParams();
    ds_puedSaved = gamGetPowerUpEffectDatabase();
    ds_phedSaved = hudGetElementsParamsDatabase();
    ds_pcqpSaved = netGetConnectionQualityParams();
    svcDeclareModuleServices(IDENT("BrovikVimo_Project"));
    CStaticStackArray<CService *> apsvc;
    svcGatherServices(apsvc, IDENT("Group.Game"), IDENT("BrovikVimo_Project"), 1);
    // The gathered services need not all be database ones, so they are picked by name; keeping the
    // gathered order makes StartAll follow the group's own.
    for (INDEX i = 0; i < apsvc.Count(); i++) {
      for (const char *strName : _astrServices) {
        if (apsvc[i]->svc_idName == IDENT((CString(SVC_NAMEPREFIX) + strName).ConstData())) ds_apsvc.push_back(apsvc[i]);
      }
    }
  }
  void TearDown(void) override {
    // Only running services are stopped: a test may have stopped them itself, or have failed
    // before starting them.
    for (auto it = ds_apsvc.rbegin(); it != ds_apsvc.rend(); ++it) {
      if ((*it)->IsRunning()) svcStopService(*it);
    }
    // The saved values go back only after the stops, because a stopping service clears its global
    // and would wipe a value restored earlier.
    prjSetOverrideDatabasesFolder(ds_strOverrideSaved.ConstData());
    prjSetGlobalGameJorrParams(ds_pggpSaved);
    gamSetPowerUpEffectDatabase(ds_puedSaved.Get());
    hudSetElementsParamsDatabase(ds_phedSaved.Get());
    netSetConnectionQualityParams(ds_pcqpSaved.Get());
    ds_pcqpSaved = nullptr;
    // Drops the replacements made by ReplaceStandardFolderBy, which would otherwise send later
    // tests' standard names to files deleted below.
    resClearReplaceHistory();
    resFreeUnusedStock();
    CExceptionContext ec;
    for (const std::string &str : ds_astrWritten) {
      // The check is needed for paths listed twice: the first entry deletes the file and the
      // second finds it gone.
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
    }
  }

  // The file written with the resource as its default, read back as
  // trusted content.
  void Write(const char *strFile, Ptr<CResource> pres, std::initializer_list<CResource *> apresParts = {}) {
    // Noted before the write, so that a file left by a write that fails halfway is still deleted.
    ds_astrWritten.push_back(strFile);
    tstWriteResourceFile(strFile, pres, apresParts);
  }
  // One file of each database in the folder; the ones told apart by a value
  // take fMark.
  void WriteDatabases(const char *strFolder, FLOAT fMark) {
    // Names are appended to the folder as it stands, so strFolder must end with a slash.
    const CString strDir(strFolder);
    Write((strDir + "HudParams.rsc").ConstData(), Ptr<CResource>(hudNewDefaultElementsParamsDatabase()));
    Write((strDir + "Cameras.rsc").ConstData(), Ptr<CResource>(new (mdTypeOf<CCameraDatabase>()) CCameraDatabase));
    CConnectionQualityParams *pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
    pcqp->cqp_fStarSizeRatio = fMark;
    Write((strDir + "ConnectionQualityParams.rsc").ConstData(), Ptr<CResource>(pcqp));
    CGlobalGameJorrParams *pggp = new (mdTypeOf<CGlobalGameJorrParams>()) CGlobalGameJorrParams;
    pggp->ggp_aptxCrosshairs.Clear();
    pggp->ggp_fDefaultGravity = fMark;
    // The post-processing effect is a resource of its own that the parameters point to, so it is
    // handed over along with them.
    Write((strDir + "GlobalGameParameters.rsc").ConstData(), Ptr<CResource>(pggp),
          {pggp->ggp_ppapPsykickAttackParams->pap_ppppPostProcessingEffect.Get()});
    CPowerUpEffectDatabase *pued = new (mdTypeOf<CPowerUpEffectDatabase>()) CPowerUpEffectDatabase;
    pued->pued_cpueEffects.Push().pue_puiPowerUp = PUI_BROVIK_SPEED;
    Write((strDir + "PowerUpEffects.rsc").ConstData(), Ptr<CResource>(pued));
  }
  // The standard folder's names stand for the files of the folder.
  void ReplaceStandardFolderBy(const char *strFolder) {
    // The services go on asking for the standard names and get the other folder's files, whose
    // names the loaded resources then report. strFolder needs its closing slash here too.
    for (const char *strName : {"HudParams.rsc", "Cameras.rsc", "ConnectionQualityParams.rsc",
                                "GlobalGameParameters.rsc", "PowerUpEffects.rsc"}) {
      resAddFileNameReplacement((CString(PRJ_DATABASES_FOLDER) + strName).ConstData(),
                                (CString(strFolder) + strName).ConstData());
    }
  }
  void StartAll(void) {
    for (CService *psvc : ds_apsvc) svcStartService(psvc);
  }
  // The reverse of the starting order, so that a service stops before those started ahead of it.
  void StopAll(void) {
    for (auto it = ds_apsvc.rbegin(); it != ds_apsvc.rend(); ++it) svcStopService(*it);
  }
  // Empty both for no resource and for one that came from no file, such as defaults made in code;
  // a comparison with CString() therefore accepts either.
  static CString FileOf(CResource *pres) {
    return pres != nullptr && pres->rs_prf != nullptr ? CString(pres->rs_prf->GetName()) : CString();
  }
};

TEST_F(DatabaseServices, TheServicesAreTheGroupsDatabaseServices) {
  // Five found means that no name in _astrServices went unmatched; the other tests assert it too,
  // since a missing service would leave its global unfilled.
  ASSERT_EQ(ds_apsvc.size(), 5u);
  for (CService *psvc : ds_apsvc) {
    SCOPED_TRACE(psvc->svc_idName.GetName());
    EXPECT_EQ(psvc->svc_idGroup, IDENT("Group.Game"));
    EXPECT_EQ(psvc->svc_iRunLevel, 1);
    EXPECT_EQ(psvc->svc_iPriority, 10);
    EXPECT_EQ(psvc->svc_sstType, SST_AUTOMATIC);
  }
}

TEST_F(DatabaseServices, AnOverrideFolderHoldsAllButTheConnectionQuality) {
  ASSERT_EQ(ds_apsvc.size(), 5u);
  // Both folders hold all five files and differ in the mark, 7 against 3, so a service that looks
  // in the wrong folder still loads but shows the wrong name or number.
  WriteDatabases(DST_OVERRIDE, 7.0f);
  WriteDatabases(DST_FOLDER "Standard/", 3.0f);
  ReplaceStandardFolderBy(DST_FOLDER "Standard/");
  prjSetOverrideDatabasesFolder(DST_OVERRIDE);
  // Opened after the files are written, so only what the services log while starting counts.
  CLogLines ll(LL_WARNING | LL_ERROR);
  StartAll();
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(FileOf(hudGetElementsParamsDatabase()), CString(DST_OVERRIDE "HudParams.rsc"));
  EXPECT_EQ(FileOf(envGetCameraDatabase()), CString(DST_OVERRIDE "Cameras.rsc"));
  EXPECT_EQ(FileOf(prjGetGlobalGameJorrParams()), CString(DST_OVERRIDE "GlobalGameParameters.rsc"));
  EXPECT_EQ(prjGetDefaultGravity(), 7.0f);
  EXPECT_EQ(FileOf(gamGetPowerUpEffectDatabase()), CString(DST_OVERRIDE "PowerUpEffects.rsc"));
  EXPECT_EQ(FileOf(netGetConnectionQualityParams()), CString(DST_FOLDER "Standard/ConnectionQualityParams.rsc"));
  EXPECT_EQ(netGetConnectionQualityParams()->cqp_fStarSizeRatio, 3.0f);
  // The HUD's default records read back: the messages, the weapons list,
  // the three gauges, the pick-up record, the four plain texts, the two
  // bars, the ammunition list, the two overlays, the analyser, the player
  // list and the four match notices, and the resolution graph (1.5 at 720
  // lines).
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  const CDynamicContainer<CHudElementParams> &chep = phed->hed_chepHudElementsParams;
  // 1 + 1 + 3 + 1 + 4 + 2 + 1 + 2 + 1 + 1 + 4 = 21 records, in the order named above. The gauges
  // are thus 2 to 4, the pick-up record 5 and the plain texts 6 to 9. An assertion, as the lines
  // below index up to 9.
  ASSERT_EQ(chep.Count(), 21);
  EXPECT_EQ(chep[1]->mdGetDataType(), mdTypeOf<CHorizontalWeaponsListHudElementParams>());
  EXPECT_EQ(chep[4]->mdGetDataType(), mdTypeOf<CCurrentAmmoHudElementParams>());
  EXPECT_EQ(chep[5]->mdGetDataType(), mdTypeOf<CItemPickedHudElementParams>());
  EXPECT_EQ(chep[2]->hep_vPosition, Vector2f(16.0f, 396.0f));
  EXPECT_EQ(chep[6]->mdGetDataType(), mdTypeOf<CHudLogElementParams>());
  EXPECT_EQ(chep[6]->hep_vPosition, Vector2f(8.0f, 120.0f));
  EXPECT_EQ(chep[9]->mdGetDataType(), mdTypeOf<CSavingHudElementParams>());
  ASSERT_NE(phed->hed_pgrResolutionScaleGraph, nullptr);
  EXPECT_FLOAT_EQ(phed->hed_pgrResolutionScaleGraph->Evaluate(720.0f), 1.5f);
  // Not a plain proportion: from 1.5 at 720 lines that would give 0.625 at 300, but the scale is
  // still 1 there.
  EXPECT_FLOAT_EQ(phed->hed_pgrResolutionScaleGraph->Evaluate(300.0f), 1.0f);
}

TEST_F(DatabaseServices, StoppingAndStartingAgainLoadsEachAgain) {
  ASSERT_EQ(ds_apsvc.size(), 5u);
  // Set once for both rounds, as it maps names and not contents. No override folder is set here,
  // so the test counts on none being in force from before.
  ReplaceStandardFolderBy(DST_FOLDER);
  for (INDEX iRound = 0; iRound < 2; iRound++) {
    SCOPED_TRACE(iRound);
    // Files changed while the group is down are what it loads next.
    const FLOAT fMark = 5.0f + (FLOAT)iRound;
    // The same paths are overwritten with mark 5, then 6. A database kept from the first round
    // would still show 5 in the second.
    WriteDatabases(DST_FOLDER, fMark);
    StartAll();
    EXPECT_EQ(FileOf(hudGetElementsParamsDatabase()), CString(DST_FOLDER "HudParams.rsc"));
    EXPECT_EQ(FileOf(envGetCameraDatabase()), CString(DST_FOLDER "Cameras.rsc"));
    EXPECT_EQ(netGetConnectionQualityParams()->cqp_fStarSizeRatio, fMark);
    EXPECT_EQ(prjGetDefaultGravity(), fMark);
    EXPECT_EQ(FileOf(gamGetPowerUpEffectDatabase()), CString(DST_FOLDER "PowerUpEffects.rsc"));
    StopAll();
    // Each global let its database go, so the stock may free the files.
    EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
    EXPECT_EQ(gamGetPowerUpEffectDatabase(), nullptr);
    EXPECT_EQ(FileOf(netGetConnectionQualityParams()), CString());
    // The HUD is checked by file name rather than for null, because without a loaded file it can
    // go on with defaults that have none.
    EXPECT_EQ(FileOf(hudGetElementsParamsDatabase()), CString());
    // Frees the databases let go above, so that the next round has to read the changed files
    // instead of finding the old ones in stock.
    resFreeUnusedStock();
  }
}

TEST_F(DatabaseServices, WithoutTheFilesEachGlobalStaysEmptyWithAWarningNamingItsFile) {
  ASSERT_EQ(ds_apsvc.size(), 5u);
  // Nothing is written in this test, so the override folder has none of the files; the standard
  // connection quality file must be absent as well.
  prjSetOverrideDatabasesFolder(DST_OVERRIDE);
  CLogLines ll(LL_WARNING);
  StartAll();
  for (const char *strFile : {DST_OVERRIDE "HudParams.rsc", DST_OVERRIDE "Cameras.rsc",
                              PRJ_DATABASES_FOLDER "ConnectionQualityParams.rsc", DST_OVERRIDE "GlobalGameParameters.rsc",
                              DST_OVERRIDE "PowerUpEffects.rsc"}) {
    // The quotes make the whole path match, and the count of exactly one rules out both a silent
    // failure and a repeated warning.
    EXPECT_EQ(ll.Count(LL_WARNING, std::string("\"") + strFile + "\""), 1) << strFile;
  }
  EXPECT_EQ(prjGetGlobalGameJorrParams(), nullptr);
  EXPECT_EQ(gamGetPowerUpEffectDatabase(), nullptr);
  // The HUD goes on with its defaults; the connection quality draws nothing.
  EXPECT_EQ(FileOf(hudGetElementsParamsDatabase()), CString());
  EXPECT_EQ(netGetConnectionQualityParams(), nullptr);
  // The camera database's users hear of it once, through the code guard.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(envGetCameraDatabase(), nullptr);
  EXPECT_EQ(envGetCameraDatabase(), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

}  // namespace
