// The game's surface material: defaults, both slope cosines derived after
// reading and editing, and the old member names files still carry.

#include "Game/Materials/JorrMaterial.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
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

class JorrMaterial : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
  }
  static Ptr<CJorrMaterial> WrittenAndRead(CJorrMaterial *psm) {
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CJorrMaterial>(), psm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    if (mp.mp_pdtDataType != mdTypeOf<CJorrMaterial>()) return nullptr;
    return static_cast<CJorrMaterial *>(mp.mp_pvObject);
  }
};

}  // namespace

TEST_F(JorrMaterial, ReadingDerivesBothSlopeCosinesAndKeepsTheRest) {
  Ptr<CJorrMaterial> psm = new (mdTypeOf<CJorrMaterial>()) CJorrMaterial;
  EXPECT_NEAR(psm->sm_fJumpSlopeCos, 0.70710677f, 1e-6f);
  EXPECT_NEAR(psm->ma_fClimbSlopeCos, 0.70710677f, 1e-6f);
  EXPECT_EQ(psm->sm_slContentDamage, 1);
  EXPECT_EQ(psm->sm_dtSurfaceDamageType, DMT_NONE);
  EXPECT_EQ(psm->sm_iEveryNthBulletCreatesEffect, 1);

  psm->sm_fJumpSlope = 0.0f;
  psm->ma_fClimbSlope = 60.0f;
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
  psm->ma_fClimbSlope = 0.0f;
  mdApplyOperation(DTO_POSTCHANGE, mdTypeOf<CJorrMaterial>(), psm.Get(), DTOB(DTO_POSTCHANGE), 0);
  EXPECT_NEAR(psm->sm_fJumpSlopeCos, 0.5f, 1e-6f);
  EXPECT_EQ(psm->ma_fClimbSlopeCos, 1.0f);
}

TEST_F(JorrMaterial, TwoMembersAreStoredUnderTheirOldNames) {
  CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CJorrMaterial>());
  INDEX ctFound = 0;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    const std::string strName = stm.stm_idName.GetName();
    if (strName == "sm_fSurfaceDamagePeriod") {
      EXPECT_STREQ(stm.stm_idAlias.GetName(), "sm_fDamageApplyPeriod");
      ctFound++;
    } else if (strName == "sm_slSurfaceDamage") {
      EXPECT_STREQ(stm.stm_idAlias.GetName(), "sm_slApplyDamageAmount");
      ctFound++;
    }
  }
  EXPECT_EQ(ctFound, 2);
}

TEST_F(JorrMaterial, TheServiceOffersTheFileTypeUntilItStops) {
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
  svcStartMaterial();
  EXPECT_EQ(CountEntries(), 1);
  svcStopMaterial();
  EXPECT_EQ(CountEntries(), 0);
  svcStopResourceBrowseInfo();
}
