// The game's surface material: defaults, both slope cosines derived after
// reading and editing, the old member names files still carry, and the
// particle scheme it names in a file of its own.

#include "Game/Materials/JorrMaterial.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks that a surface material keeps its values through saving and loading, and that values
// derived from others are worked out anew. Materials travel through the metadata writer and reader
// in memory streams, and a particle scheme also goes through a real resource file and the stock of
// loaded resources. The fixture declares the reflected types first, because creating, writing and
// reading a material all go by its type description.
class JorrMaterial : public ::testing::Test {
protected:
  void SetUp(void) override {
    // Runs before each test, so every call here has to bear being repeated in one process. The
    // built-in types come before the modules whose types are made of them.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  // Gives a new object read from the written bytes, or null if the file held another type. The
  // failures inside are only noted, so a caller has to check the result before using it.
  static Ptr<CJorrMaterial> WrittenAndRead(CJorrMaterial *psm) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CJorrMaterial>(), psm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Writing leaves the position at the end, so the reader needs it set back to the start.
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The reader returns an untyped pointer, and this comparison is what makes the cast below
    // valid.
    if (mp.mp_pdtDataType != mdTypeOf<CJorrMaterial>()) return nullptr;
    return static_cast<CJorrMaterial *>(mp.mp_pvObject);
  }
};

}  // namespace

TEST_F(JorrMaterial, ReadingDerivesBothSlopeCosinesAndKeepsTheRest) {
  Ptr<CJorrMaterial> psm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  // The default slopes are 45 degrees, whose cosine is about 0.7071.
  EXPECT_NEAR(psm->sm_fJumpSlopeCos, 0.70710677f, 1e-6f);
  EXPECT_NEAR(psm->ma_fClimbSlopeCos, 0.70710677f, 1e-6f);
  EXPECT_EQ(psm->sm_slContentDamage, 1);
  EXPECT_EQ(psm->sm_dtSurfaceDamageType, DMT_NONE);
  EXPECT_EQ(psm->sm_iEveryNthBulletCreatesEffect, 1);

  psm->sm_fJumpSlope = 0.0f;
  psm->ma_fClimbSlope = 60.0f;
  // No cosine can be 7, so a value that was merely stored and read back would show. The slopes of
  // 0 and 60 degrees must give 1 and 0.5 instead.
  psm->sm_fJumpSlopeCos = psm->ma_fClimbSlopeCos = 7.0f;
  psm->sm_slSurfaceDamage = 12;
  psm->sm_fSurfaceDamagePeriod = 0.25f;
  psm->sm_dtContentDamageType = DMT_ACID;
  Ptr<CJorrMaterial> psmRead = WrittenAndRead(psm.Get());
  ASSERT_NE(psmRead.Get(), nullptr);
  EXPECT_EQ(psmRead->sm_fJumpSlopeCos, 1.0f);
  EXPECT_NEAR(psmRead->ma_fClimbSlopeCos, 0.5f, 1e-6f);
  EXPECT_EQ(psmRead->sm_slSurfaceDamage, 12);
  EXPECT_EQ(psmRead->sm_fSurfaceDamagePeriod, 0.25f);
  EXPECT_EQ(psmRead->sm_dtContentDamageType, DMT_ACID);

  // Editing runs the attributes' rule, then the jump slope's.
  psm->sm_fJumpSlope = 60.0f;
  // The two slopes change places against the reading above, so cosines left from before the edit
  // cannot pass.
  psm->ma_fClimbSlope = 0.0f;
  // Applies the operation that follows an edit directly to the object, with no file in between.
  mdApplyOperation(DTO_POSTCHANGE, mdTypeOf<CJorrMaterial>(), psm.Get(), DTOB(DTO_POSTCHANGE), 0);
  EXPECT_NEAR(psm->sm_fJumpSlopeCos, 0.5f, 1e-6f);
  EXPECT_EQ(psm->ma_fClimbSlopeCos, 1.0f);
}

TEST_F(JorrMaterial, TwoMembersAreStoredUnderTheirOldNames) {
  // The member table belongs to the struct kind of type description, which a class such as this
  // one has.
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CJorrMaterial>());
  INDEX ctFound = 0;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    const std::string strName = stm.stm_idName.GetName();
    if (strName == "sm_fSurfaceDamagePeriod") {
      // The alias is the name under which older files hold the member, so changing it would lose
      // their value on reading.
      EXPECT_STREQ(stm.stm_idAlias.GetName(), "sm_fDamageApplyPeriod");
      ctFound++;
    } else if (strName == "sm_slSurfaceDamage") {
      EXPECT_STREQ(stm.stm_idAlias.GetName(), "sm_slApplyDamageAmount");
      ctFound++;
    }
  }
  // Without this count the test would also pass if neither member were found in the table.
  EXPECT_EQ(ctFound, 2);
}

TEST_F(JorrMaterial, TheServiceOffersTheFileTypeUntilItStops) {
  // Counts only entries with all five texts right, and gives 0 when there is no browse information
  // at all.
  auto CountEntries = [](void) {
    const CStaticStackArray<SResourceBrowseInfo> *parbi = resGetBrowseInfo();
    INDEX ct = 0;
    for (INDEX i = 0; parbi != nullptr && i < parbi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*parbi)[i];
      ct += rbi.rbi_strClass == "CJorrMaterial" && rbi.rbi_strTitle == "Material" && rbi.rbi_strFilter == "*.mat" &&
            rbi.rbi_strCreate == "CJorrMaterial" && rbi.rbi_strName == "Material";
    }
    return ct;
  };
  svcStartResourceBrowseInfo();
  // The browse information has to run first, as it holds the array the entry is added to.
  svcStartMaterial();
  EXPECT_EQ(CountEntries(), 1);
  svcStopMaterial();
  EXPECT_EQ(CountEntries(), 0);
  svcStopResourceBrowseInfo();
}

namespace {

// The bytes the metadata writer saves for a material.
std::string JmtMaterialBytes(CJorrMaterial *psm) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CJorrMaterial>(), psm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  // The buffer takes the full size of the stream, and the position then goes back to 0 so that the
  // read covers every byte.
  std::string strBytes((size_t)strm.GetSize(), '\0');
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  return strBytes;
}

// The way back from JmtMaterialBytes. An exception or another type gives null, so the cast is
// reached only with a material.
Ptr<CJorrMaterial> JmtReadMaterial(const std::string &strBytes) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, (const UBYTE *)strBytes.data(), (SLONG)strBytes.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (ec.HasException() || mp.mp_pdtDataType != mdTypeOf<CJorrMaterial>()) return nullptr;
  return static_cast<CJorrMaterial *>(mp.mp_pvObject);
}

}  // namespace

TEST_F(JorrMaterial, AParticleSchemeFileIsReadAsAParticleSchemeAndTheMaterialReadsBackUnchanged) {
  // Stays for the whole test, since the resource file is both saved and loaded again within it.
  CCoreFileTypesScope cft;
  // A scheme saved in its own ".scp" file, and let go.
  {
    // The block ends this reference to the scheme before the stock is freed.
    Ptr<CParticleScheme> pps = new (mdTypeOf<CParticleScheme>()) CParticleScheme;
    pps->ps_apfxisPFX.Push().pfxis_idName = IDENT("Bullet");
    CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
    prf->SetName("Temp/Materials/Hits.scp");
    prf->AddResource(1, "Hits", pps.Get());
    CExceptionContext ec;
    prf->Save_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  // Drops what the save left unused, so that the next request has to read the file and not find
  // the scheme in memory.
  resFreeUnusedStock();

  // Loaded from the disk into the stock, where a material's reference to it
  // resolves. The test's file is unsigned: it is read at the lowest
  // credentials and then trusted as signed content would be.
  CExceptionContext ec;
  CResourceFile *prf = resObtainResourceFile_t(ec, "Temp/Materials/Hits.scp", 0);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_NE(prf, nullptr);
  prf->rf_iCredentials = 3;
  Ptr<CResource> pres = prf->GetResourceByName("Hits");
  ASSERT_NE(pres.Get(), nullptr);
  // Checked before the cast below, and it also shows that the type came through the file.
  ASSERT_EQ(pres->mdGetDataType(), mdTypeOf<CParticleScheme>());
  CParticleScheme *pps = static_cast<CParticleScheme *>(pres.Get());
  ASSERT_EQ(pps->ps_apfxisPFX.Count(), 1);
  EXPECT_EQ(pps->ps_apfxisPFX[0].pfxis_idName, IDENT("Bullet"));
  // Declared outside the block so that the bytes outlive the material they came from.
  std::string strMaterial;
  {
    Ptr<CJorrMaterial> psm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
    psm->sm_ppsParticleScheme = pps;
    psm->sm_iEveryNthBulletCreatesEffect = 3;
    psm->sm_slSurfaceDamage = 7;
    strMaterial = JmtMaterialBytes(psm.Get());
  }
  Ptr<CJorrMaterial> psmRead = JmtReadMaterial(strMaterial);
  ASSERT_NE(psmRead.Get(), nullptr);
  // The same pointer, not just an equal scheme: the stored reference resolves to the resource
  // already in the stock.
  EXPECT_EQ(psmRead->sm_ppsParticleScheme.Get(), pps);
  EXPECT_EQ(psmRead->sm_iEveryNthBulletCreatesEffect, 3);
  EXPECT_EQ(psmRead->sm_slSurfaceDamage, 7);
  // Written again, the same bytes.
  EXPECT_EQ(JmtMaterialBytes(psmRead.Get()), strMaterial);
  // Both references are let go before the stock is freed, and the file is deleted last. prf and
  // pps are plain pointers that keep nothing alive, so they must not be used after this.
  psmRead = nullptr;
  pres = nullptr;
  resFreeUnusedStock();
  filDeleteFile_t(ec, "Temp/Materials/Hits.scp");
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
}
