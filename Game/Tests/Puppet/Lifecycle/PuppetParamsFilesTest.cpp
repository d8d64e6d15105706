// Parameters named by an older identifier: found through the resources'
// obsolete-identifier tables in real files, in deathmatch under their
// deathmatch name, and refused when the file holds another class.
#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterProperties.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/ObsoleteIdentifiers.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

#define PPF_FOLDER "Temp/PuppetParamsFiles/"

class PuppetParamsFiles : public PuppetLifecycleFixture {
protected:
  CCoreFileTypesScope *ppf_pcft = nullptr;
  std::vector<std::string> ppf_astrFiles;
  std::vector<Ptr<CResource>> ppf_apresHeld;  // keep their files stocked
  // A class of the fixture's module: freeing the stock must leave that file.
  Ptr<CEntityClass> ppf_pecHeld;

  void SetUp(void) override {
    PuppetLifecycleFixture::SetUp();
    // Types the parameters' members name live in modules of their own.
    mdDeclareModuleBlocks("Input");
    mdDeclareModuleBlocks("ProcRender");
    ppf_pcft = new CCoreFileTypesScope;
    CShooterProperties *psp = new (mdTypeOf<CShooterProperties>()) CShooterProperties;
    ppf_pecHeld = CEntityClass::FindClassOfProperties(psp);
    obDeleteObject(psp);
  }
  void TearDown(void) override {
    for (INDEX i = 0; i < RES_OBSOLETE_TABLES; i++) resClearObsoleteIdentifierPaths(i);
    ppf_apresHeld.clear();
    resFreeUnusedStock();
    ppf_pecHeld = nullptr;
    PuppetLifecycleFixture::TearDown();
    resFreeUnusedStock();
    for (const std::string &str : ppf_astrFiles) {
      CExceptionContext ec;
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
      EXPECT_FALSE(ec.HasException()) << ec.GetText();
      EXPECT_FALSE(filFileExists(str.c_str())) << str;
    }
    delete ppf_pcft;
  }
  // Saves the resource as the default of its own file, then loads the file
  // as trusted content is loaded (the test's file is unsigned).
  void WriteFile(const char *strFile, CResource *pres) {
    ppf_astrFiles.push_back(strFile);
    {
      Ptr<CResource> pKeep(pres);
      CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
      prf->SetName(strFile);
      prf->AssignResourceID(pres, -1);
      prf->SetDefaultResource(pres);
      CExceptionContext ec;
      prf->Save_t(ec);
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
      // The file goes with its last resource.
    }
    resFreeUnusedStock();
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, strFile, 0);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    ASSERT_NE(prf, nullptr);
    prf->rf_iCredentials = 3;
    ppf_apresHeld.push_back(prf->GetDefaultResource());
    ASSERT_NE(ppf_apresHeld.back().Get(), nullptr);
  }
  void WriteParams(const char *strFile, SLONG slMaxHealth) {
    CPuppetParams *ppp = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    ppp->pp_phpHealth.php_slMaxHealth = slMaxHealth;
    WriteFile(strFile, ppp);
  }
  CLcpPuppetEntity *CreateNamed(const char *strIdentifier, const IDENT &idOwnClass) {
    CPuppetProperties *ppp = NewProperties();
    ppp->ep_idPuppetObsolete = IDENT(strIdentifier);
    CLcpPuppetEntity *pen = new (mdTypeOf<CLcpPuppetEntity>()) CLcpPuppetEntity;
    pen->lp_idOwnParamsClass = idOwnClass;
    PlaceNew(pen, ppp);
    EXPECT_TRUE(ppp->ep_idPuppetObsolete.IsEmpty());
    return pen;
  }
};

TEST_F(PuppetParamsFiles, AnOlderIdentifierFindsItsFileAndInDeathmatchItsDeathmatchFile) {
  WriteParams(PPF_FOLDER "Grunt.ep", 111);
  WriteParams(PPF_FOLDER "Grunt_DM.ep", 222);
  resAddObsoleteIdentifierPath(RES_OBSOLETE_PARAMS, "Grunt", PPF_FOLDER "Grunt.ep");
  CProjectInstance *ppiSaved = prjGetProjectInstance();
  // Each row: the game type, and the health of the file the puppet gets.
  const struct {
    EGameType gt;
    SLONG slHealth;
  } acases[] = {{GT_SINGLEPLAYER, 111}, {GT_DEATHMATCH, 222}, {GT_COOPERATIVE, 111}};
  for (const auto &c : acases) {
    CFixedTimeGame *pgame = new CFixedTimeGame;
    prjSetProjectInstance(pgame);
    pgame->pi_pppParams->sgp_gtGameType = c.gt;
    CLcpPuppetEntity *pen = CreateNamed("Grunt", IDENT());
    prjSetProjectInstance(ppiSaved);
    ASSERT_NE(pen->en_pppPuppetParams.Get(), nullptr) << c.gt;
    EXPECT_EQ(pen->en_pppPuppetParams->pp_phpHealth.php_slMaxHealth, c.slHealth) << c.gt;
    pen->Delete();
    delete pgame;
  }
  // An identifier the tables do not know gives no parameters.
  CLcpPuppetEntity *penUnknown = CreateNamed("Nobody", IDENT());
  EXPECT_EQ(penUnknown->en_pppPuppetParams.Get(), nullptr);
  penUnknown->Delete();
}

TEST_F(PuppetParamsFiles, ParametersOfAnotherClassAreRefusedOnceAndThePuppetStaysIdle) {
  WriteFile(PPF_FOLDER "Lamp.ep", new (mdTypeOf<CFastLightParams>()) CFastLightParams);
  WriteParams(PPF_FOLDER "Tank.ep", 300);
  resAddObsoleteIdentifierPath(RES_OBSOLETE_CLASS_PARAMS, "Lamp", PPF_FOLDER "Lamp.ep");
  resAddObsoleteIdentifierPath(RES_OBSOLETE_CLASS_PARAMS, "Tank", PPF_FOLDER "Tank.ep");
  const char *strRefused = "Parameters for character \"Lamp\" are not of proper class (\"CPuppetParams\")\n";
  CLogLines ll(LL_WARNING);
  CLcpPuppetEntity *penA = CreateNamed("Lamp", IDENT("CPuppetParams"));
  CLcpPuppetEntity *penB = CreateNamed("Lamp", IDENT("CPuppetParams"));
  EXPECT_EQ(ll.Count(LL_WARNING, strRefused), 1);
  EXPECT_EQ(penA->en_pppPuppetParams.Get(), nullptr);
  EXPECT_EQ(penB->en_pppPuppetParams.Get(), nullptr);
  // Without parameters the step leaves everything as it is.
  penA->OnBoot();
  penA->en_vWallContact = Vector3f(1, 2, 3);
  penA->en_slAccuDamage = 9;
  penA->OnStep();
  EXPECT_EQ(penA->en_vWallContact, Vector3f(1, 2, 3));
  EXPECT_EQ(penA->en_slAccuDamage, 9);
  // The class's own parameters are taken; a kind with a class that does not
  // exist gets none, and says nothing.
  CLcpPuppetEntity *penTank = CreateNamed("Tank", IDENT("CPuppetParams"));
  ASSERT_NE(penTank->en_pppPuppetParams.Get(), nullptr);
  EXPECT_EQ(penTank->en_pppPuppetParams->pp_phpHealth.php_slMaxHealth, 300);
  CLcpPuppetEntity *penNoClass = CreateNamed("Tank", IDENT("CNoSuchPuppetParams"));
  EXPECT_EQ(penNoClass->en_pppPuppetParams.Get(), nullptr);
  EXPECT_EQ(ll.Count(LL_WARNING, strRefused), 1);
  for (CLcpPuppetEntity *pen : {penA, penB, penTank, penNoClass}) pen->Delete();
}

}  // namespace

TEST_F(PuppetParamsFiles, ADamagedToolFileOfTheParametersIsRefusedWithItsErrorAndFreedWithoutAGuard) {
  // The sample's grunt and the tool file it refers to, one bit of the tool's
  // changed: a shader preset that no list exposes claims an exposure. Kept
  // as found: a byte, the parameters, then "#FILE:<path>" and the tool file.
  std::ifstream is(testSourcePath("Game/Tests/Data/Content/SampleGrunt-one-bit-flipped.ep"), std::ios::binary);
  const std::string strFound((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  const size_t iMarker = strFound.find("\n#FILE:");
  ASSERT_NE(iMarker, std::string::npos);
  const size_t iToolStart = strFound.find('\n', iMarker + 1) + 1;
  const std::string strTool = strFound.substr(iMarker + 7, iToolStart - 1 - (iMarker + 7));
  EXPECT_EQ(strTool, "Content/BrovikVimo/Databases/CharacterTools/SampleCrate.ctl");
  const char *strFile = PPF_FOLDER "SampleGrunt.ep";
  const auto Write = [this](const std::string &strName, const std::string &strBytes) {
    ppf_astrFiles.push_back(strName);
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strName.c_str(), "w");
    if (!ec.HasException()) strm.Write_t(ec, strBytes.data(), (SLONG)strBytes.size());
    if (!ec.HasException()) strm.Finish_t(ec);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
  };
  Write(strFile, strFound.substr(1, iMarker - 1));
  Write(strTool, strFound.substr(iToolStart));
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  // The game loads the tool file as a dependency of the parameters; the
  // test's files are unsigned, so the stock loads it as a file of its own.
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, strTool.c_str(), 0);
  EXPECT_EQ(prf, nullptr);
  ASSERT_TRUE(ec.HasException());
  EXPECT_NE(std::string(ec.GetText()).find("A resource claims an exposure that no file lists."), std::string::npos)
    << ec.GetText();
  resRunPendingResourceTasks();
  resFreeUnusedStock();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}
