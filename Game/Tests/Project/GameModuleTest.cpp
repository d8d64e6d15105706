// The project module's start-up: the file-name pairs and the replace
// history, the shaders left alone without a device, the module's file (the
// project, the beacon, the entity classes and the shaders) and the clean-up.

#include "Game/Project/Startup/GameModule.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Services/ServiceGroup.h"
#include "Engine/Files/Archives/ZipFileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Tests/Archives/ZipTestUtil.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Properties/EntityClass.h"
#include <gtest/gtest.h>

namespace {

// Fixture with a resource file of its own for each test. The start-up is not part of SetUp: a test
// calls StartUp itself, after it has placed the archives or files that the start-up should find.
class GameModule : public testing::Test {
protected:
  CResourceFile *gm_prf = nullptr;
  void SetUp(void) override {
    // The engine's types are declared before the file is made, because the file is allocated under
    // its own declared type.
    rttDeclareCore("Engine");
    gm_prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  }
  // The clean-up comes before the file is deleted, since the module keeps a pointer to gm_prf from
  // the start-up on. It also runs after a test that has cleaned up itself and after one that never
  // started up, so it has to bear both.
  void TearDown(void) override {
    BrovikVimo_Project_Cleanup();
    resClearReplaceHistory();
    filFreeMountedArchives();
    obDeleteObject(gm_prf);
  }
  // Runs the module's start-up on the fixture's file and fails the test on an exception. The
  // warnings collected in ll are not looked at.
  void StartUp(void) {
    CExceptionContext ec;
    CLogLines ll(LL_WARNING);  // no module loader runs here
    BrovikVimo_Project_Startup_t(ec, gm_prf);
    EXPECT_FALSE(ec.HasException());
  }
};

TEST_F(GameModule, BothNamesOfTheGameModuleMapToTheActiveOne) {
  CFileTestRoot ftr;
  StartUp();
  // One pair for each of the two old names checked below.
  EXPECT_EQ(resGetReplaceHistoryCount(), 2);
  EXPECT_STREQ(resRemapFileName("Bin/Jorr2Game.module"), "Bin/ActiveMod.module");
  EXPECT_STREQ(resRemapFileName("Bin/BrovikVimo_Project.module"), "Bin/ActiveMod.module");
  // A name without a pair comes back unchanged.
  EXPECT_STREQ(resRemapFileName("Bin/Shaders.module"), "Bin/Shaders.module");
}

TEST_F(GameModule, AReplaceHistoryIsReadFromDiskButNotFromAnArchive) {
  CFileTestRoot ftr;
  const std::string strHistory = "Content/Old.tex Content/New.tex\n";
  // Inside an archive only: no pair of it.
  CStream *pstrmZip = new CStream();
  {
    CExceptionContext ec;
    const std::string strZip = MakeZip({{"Content/BrovikVimo/ReplaceHistory.txt", strHistory}});
    pstrmZip->CreateMemoryStream();
    pstrmZip->Write_t(ec, strZip.data(), (SLONG)strZip.size());
    // Writing leaves the position at the end, so it goes back to the start for the archive to be
    // read from there.
    pstrmZip->SetPos_t(ec, 0);
  }
  const char *strArchive = "Content/BrovikVimo/History.gro";
  // The mount returns its error as text, so an empty string means success.
  ASSERT_EQ(std::string(zipMountStreams(&pstrmZip, &strArchive, 1)), "");
  // Shows that the archive really offers the file. Without this the count below could be right
  // just because nothing was mounted.
  EXPECT_TRUE(filIsInGroupArchive("Content/BrovikVimo/ReplaceHistory.txt"));
  StartUp();
  // Still the module's own two pairs. Had the archive's line been read, there would be a third and
  // Old.tex would map to New.tex.
  EXPECT_EQ(resGetReplaceHistoryCount(), 2);
  EXPECT_STREQ(resRemapFileName("Content/Old.tex"), "Content/Old.tex");
  // The first start-up is undone in full before the second. The archive has to go as well, or the
  // name would still be found in it when the file on disk is tried.
  BrovikVimo_Project_Cleanup();
  resClearReplaceHistory();
  filFreeMountedArchives();
  // On disk beside the archives: opened (the test's file is not signed, so
  // it is refused there).
  ftr.Write("Content/BrovikVimo/ReplaceHistory.txt", strHistory);
  EXPECT_FALSE(filIsInGroupArchive("Content/BrovikVimo/ReplaceHistory.txt"));
  // Collects errors around the whole start-up. The refusal is only logged: StartUp still expects
  // that no exception is left.
  CLogLines ll(LL_ERROR);
  StartUp();
  EXPECT_TRUE(ll.Has("Stream is signed with insufficient credentials. (Content/BrovikVimo/ReplaceHistory.txt)\n"));
}

TEST_F(GameModule, TheEngineModulesLoadWithProcRenderBeforeTheShaders) {
  INDEX ctModules = 0;
  const char *const *astrModules = prjGetProjectModules(ctModules);
  // Copied into strings so that the comparison below is by text and not by pointer.
  const std::vector<std::string> astr(astrModules, astrModules + ctModules);
  // The whole list is compared in order, so a module added, dropped or moved fails here.
  EXPECT_EQ(astr, (std::vector<std::string>{"Bin/CodecAudio_Vorbis.module", "Bin/CodecVideo_Theora.module",
                                            "Bin/Input.module", "Bin/Game.module", "Bin/ProcRender.module",
                                            "Bin/Shaders.module"}));
}

TEST_F(GameModule, WithoutADeviceTheShadersAreLeftAlone) {
  // The test means something only without a device, so it stops here if a graphics API is active.
  ASSERT_EQ(gfx_gaCurrentAPI, GFX_API_NULL);
  const IDENT idShaders = IDENT::FromString("Group.Shaders");
  // The run level and the list's size are noted before the start-up and compared after it, so the
  // test does not depend on what ran earlier in the same process.
  const INDEX iLevel = svcGetGroupRunLevel(idShaders);
  const size_t ctListed = shaGetPretouchList().size();
  StartUp();
  EXPECT_EQ(svcGetGroupRunLevel(idShaders), iLevel);
  EXPECT_EQ(shaGetPretouchList().size(), ctListed);
}

TEST_F(GameModule, TheFileHoldsTheProjectTheBeaconTheClassesAndTheShaders) {
  StartUp();
  EXPECT_EQ(prjGetProjectResourceFile(), gm_prf);
  Ptr<CResource> pres = gm_prf->GetDefaultResource();
  ASSERT_NE(pres.Get(), nullptr);
  // The default resource is the project, under ID 1.
  EXPECT_EQ(pres->rs_iID, 1);
  pres = gm_prf->GetResourceByID(PRJ_BEACON_ID);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType()->dt_idName, IDENT("CModuleBeacon"));
  EXPECT_EQ(gm_prf->GetResourceByID(1000).Get(), nullptr);  // not the engine modules' beacon ID
  // Of these six IDs 0x30004 has to be empty. The others may be missing, but what is there has to
  // be a shader.
  for (INDEX iID = 0x30000; iID <= 0x30005; iID++) {
    pres = gm_prf->GetResourceByID(iID);
    if (iID == 0x30004) {
      EXPECT_EQ(pres.Get(), nullptr);
    } else if (pres.Get() != nullptr) {
      EXPECT_TRUE(mdIsDerivedFrom(pres->mdGetDataType(), mdFindDataTypeByName("CShader"))) << iID;
    }
  }
  pres = nullptr;

  // Every row whose types are declared is a class under its ID.
  INDEX ctRows = 0, ctDeclared = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  // A row added to the table or taken from it needs this number changed too.
  EXPECT_EQ(ctRows, 243);
  for (INDEX i = 0; i < ctRows; i++) {
    CDataType *pdtEntity = mdFindDataTypeByName(aecr[i].ecr_strEntity);
    const CString strProperties = prjGetEntityClassPropertiesType(aecr[i]);
    Ptr<CResource> presClass = gm_prf->GetResourceByID(aecr[i].ecr_iID);
    // A class needs both its entity type and its properties type. If either is not declared in
    // this test program, the row's ID has to be empty in the file.
    if (pdtEntity == nullptr || mdFindDataTypeByName(strProperties) == nullptr) {
      EXPECT_EQ(presClass.Get(), nullptr) << aecr[i].ecr_strEntity;
      continue;
    }
    ctDeclared++;
    // The cast gives null for a resource of another kind as well as for a missing one, and the
    // next line stops the test before the pointer is used.
    CEntityClass *pec = dynamic_cast<CEntityClass *>(presClass.Get());
    ASSERT_NE(pec, nullptr) << aecr[i].ecr_strEntity;
    EXPECT_EQ(pec->ec_pdtEntity, pdtEntity) << aecr[i].ecr_strEntity;
    EXPECT_EQ(pec->ec_pdtProperties, mdFindDataTypeByName(strProperties)) << aecr[i].ecr_strEntity;
  }
  // Without this the loop would also pass if it had skipped each row for want of types.
  EXPECT_GE(ctDeclared, 1);
  EXPECT_NE(gm_prf->GetResourceByID(0x10000).Get(), nullptr);  // SBaseEntity
  // The name of the properties type is the entity's name with "Properties" after it, as rows 12
  // and 0 show.
  EXPECT_STREQ(prjGetEntityClassPropertiesType(aecr[12]), "CFluidEntityProperties");
  EXPECT_STREQ(prjGetEntityClassPropertiesType(aecr[0]), "CTestBuggyProperties");
}

TEST_F(GameModule, TheCleanUpDropsTheSharedBulletCategory) {
  // Nothing may be left from a test before this one; the fixture's TearDown sees to that.
  EXPECT_EQ(prjGetBulletNoSolids(), nullptr);
  StartUp();
  ASSERT_NE(prjGetBulletNoSolids(), nullptr);
  EXPECT_EQ(prjGetBulletNoSolids()->ca_idCategory, IDENT("bullet_no_solids"));
  EXPECT_TRUE(prjGetBulletNoSolids()->IsResolved());
  BrovikVimo_Project_Cleanup();
  EXPECT_EQ(prjGetBulletNoSolids(), nullptr);
  EXPECT_EQ(prjGetProjectResourceFile(), nullptr);
}

}  // namespace
