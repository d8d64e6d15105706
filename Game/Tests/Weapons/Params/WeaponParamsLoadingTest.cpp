// How a weapon finds its parameter files: by its class identifier in the
// entity-parameter path table, the deathmatch variant in a deathmatch, the
// defaults without a file, and a replaced resource followed to its successor.
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/GameData/GameDataStartup.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <memory>

namespace {

#define WPL_FOLDER "Content/BrovikVimo/Databases/EntityParams/"

// A weapon whose class is named as the test says; its own type again before
// it is deleted.
class CNamedTestWeapon : public CBaseWeaponEntity {
public:
  CDataType *ntw_pdt = nullptr;
  CDataType *mdGetDataType(void) const override {
    return ntw_pdt != nullptr ? ntw_pdt : CBaseWeaponEntity::mdGetDataType();
  }
};

// A resource replaced by its successor.
class CReplacedWeaponParams : public CBaseWeaponParams {
public:
  Ptr<CBaseWeaponParams> rwp_pbwpSuccessor;
  CSmartObject *Resolve(void) override { return rwp_pbwpSuccessor.Get(); }
};

class WeaponParamsLoading : public GameTypesFixture {
protected:
  CFileTestRoot wpl_ftr;  // first: the files go last
  std::unique_ptr<CCoreFileTypesScope> wpl_pcft;
  std::vector<Ptr<CResource>> wpl_apresHeld;  // keep the files stocked
  CDataType_Struct wpl_dtsColt;
  CProjectInstance *wpl_ppiSaved = nullptr;
  std::unique_ptr<CFixedTimeGame> wpl_pgame;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    wpl_pcft.reset(new CCoreFileTypesScope);
    wpl_dtsColt.dt_idName = IDENT("CColtWeaponEntity");
    wpl_ppiSaved = prjGetProjectInstance();
    wpl_pgame.reset(new CFixedTimeGame);
    prjSetProjectInstance(wpl_pgame.get());
  }
  void TearDown(void) override {
    prjSetProjectInstance(wpl_ppiSaved);
    wpl_pgame.reset();
    wpl_apresHeld.clear();
    gdStopGameData();
    resFreeUnusedStock();
    wpl_pcft.reset();
  }
  void WriteParams(const char *strFile, INDEX ctFiresToReload) {
    Ptr<CResource> pres(new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams);
    static_cast<CBaseWeaponParams *>(pres.Get())->bwp_ctFiresToReload = ctFiresToReload;
    wpl_apresHeld.push_back(tstWriteResourceFile(strFile, pres));
    ASSERT_NE(wpl_apresHeld.back().Get(), nullptr);
  }
  void WriteRendering(const char *strFile, FLOAT fFOV) {
    Ptr<CResource> pres(new (mdTypeOf<CBaseWeaponRenderingParams>()) CBaseWeaponRenderingParams);
    static_cast<CBaseWeaponRenderingParams *>(pres.Get())->bwrp_fFOV = fFOV;
    wpl_apresHeld.push_back(tstWriteResourceFile(strFile, pres));
    ASSERT_NE(wpl_apresHeld.back().Get(), nullptr);
  }
  CNamedTestWeapon *NewWeapon(CDataType *pdt, WeaponIndex wi = WI_NONE) {
    CNamedTestWeapon *pen = memNewTypedObject<CNamedTestWeapon>(mdTypeOf<CBaseWeaponEntity>());
    pen->ntw_pdt = pdt;
    pen->en_wiWeaponIndex = wi;
    return pen;
  }
  static void DeleteWeapon(CNamedTestWeapon *pen) {
    pen->ntw_pdt = nullptr;
    obDeleteObject(pen);
  }
  // The shots to reload and the FOV a weapon of that class reads.
  std::pair<INDEX, FLOAT> Loaded(CDataType *pdt, WeaponIndex wi = WI_NONE) {
    CNamedTestWeapon *pen = NewWeapon(pdt, wi);
    pen->RefreshParams();
    std::pair<INDEX, FLOAT> res(-1, -1.0f);
    if (pen->GetParams() != nullptr && pen->GetRenderingParams() != nullptr) {
      res = {pen->GetParams()->bwp_ctFiresToReload, pen->GetRenderingParams()->bwrp_fFOV};
    }
    DeleteWeapon(pen);
    return res;
  }
};

TEST_F(WeaponParamsLoading, TheClassIdentifierDropsTheLeadingCAndTheTrailingEntity) {
  const struct {
    const char *strClass;
    const char *strIdentifier;
  } aCases[] = {
    {"CColtWeaponEntity", "ColtWeapon"},
    {"cColtWeaponENTITY", "ColtWeapon"},
    {"MyWeapon", "MyWeapon"},
    {"CMyWeapon", "MyWeapon"},
    {"MyWeaponEntity", "MyWeapon"},
    {"CBaseWeaponEntity", "BaseWeapon"},
  };
  for (const auto &c : aCases) {
    CDataType_Struct dts;
    dts.dt_idName = IDENT(c.strClass);
    CNamedTestWeapon *pen = NewWeapon(&dts);
    EXPECT_STREQ(pen->GetClassIdentifier().GetName(), c.strIdentifier) << c.strClass;
    DeleteWeapon(pen);
  }
  CBaseWeaponEntity *penBase = memNewTypedObject<CBaseWeaponEntity>(mdTypeOf<CBaseWeaponEntity>());
  EXPECT_STREQ(penBase->GetClassIdentifier().GetName(), "BaseWeapon");
  obDeleteObject(penBase);
}

TEST_F(WeaponParamsLoading, AWeaponReadsTheFilesOfItsClassAndTheDeathmatchVariantInADeathmatch) {
  WriteParams(WPL_FOLDER "ColtWeapon.ep", 6);
  WriteRendering(WPL_FOLDER "ColtWeaponRendering.ep", 1.25f);
  gdStartGameData();
  CLogLines ll(LL_WARNING | LL_ERROR);
  // Without the deathmatch file a deathmatch colt runs with the defaults; the
  // plain file is not tried. The rendering has no deathmatch variant.
  const struct {
    EGameType gt;
    INDEX ctFires;
  } aWithout[] = {{GT_SINGLEPLAYER, 6}, {GT_COOPERATIVE, 6}, {GT_DEATHMATCH, 0}};
  for (const auto &c : aWithout) {
    wpl_pgame->pi_pppParams->sgp_gtGameType = c.gt;
    EXPECT_EQ(Loaded(&wpl_dtsColt), std::make_pair(c.ctFires, 1.25f)) << c.gt;
  }
  WriteParams(WPL_FOLDER "ColtWeapon_DM.ep", 12);
  gdStartGameData();
  wpl_pgame->pi_pppParams->sgp_gtGameType = GT_DEATHMATCH;
  EXPECT_EQ(Loaded(&wpl_dtsColt), std::make_pair(12, 1.25f));
  wpl_pgame->pi_pppParams->sgp_gtGameType = GT_SINGLEPLAYER;
  EXPECT_EQ(Loaded(&wpl_dtsColt), std::make_pair(6, 1.25f));
  // A class the table does not know runs with the defaults, whatever its
  // index: the files follow the class, never the index.
  CDataType_Struct dtsOther;
  dtsOther.dt_idName = IDENT("CMyWeapon");
  EXPECT_EQ(Loaded(&dtsOther, WI_COLT), std::make_pair(0, 90.0f));
  for (const WeaponIndex wi : {WI_COLT, WI_DOUBLE_COLT, WI_KNIFE, WI_NONE}) {
    EXPECT_EQ(Loaded(nullptr, wi), std::make_pair(0, 90.0f)) << wi;
  }
  EXPECT_TRUE(ll.Lines().empty());
}

TEST_F(WeaponParamsLoading, AReadAfterAReplacementUsesTheSuccessorAndHoldsOnlyIt) {
  CNamedTestWeapon *pen = NewWeapon(&wpl_dtsColt);
  Ptr<CBaseWeaponParams> pbwpSuccessor(new (mdTypeOf<CBaseWeaponParams>()) CBaseWeaponParams);
  pbwpSuccessor->bwp_ctFiresToReload = 4;
  CReplacedWeaponParams *prwp = memNewTypedObject<CReplacedWeaponParams>(mdTypeOf<CBaseWeaponParams>());
  Ptr<CBaseWeaponParams> pbwpOld(prwp);
  prwp->rwp_pbwpSuccessor = pbwpSuccessor;
  pen->en_pbwpWeaponParams = pbwpOld;
  EXPECT_EQ(prwp->so_ctReferences, 2);
  prwp->so_ulFlags |= SOF_REPLACED;
  ASSERT_EQ(pen->GetParams(), pbwpSuccessor.Get());
  EXPECT_EQ(pen->GetParams()->bwp_ctFiresToReload, 4);
  EXPECT_EQ(pen->en_pbwpWeaponParams.ptr_pso, pbwpSuccessor.Get());
  // The test's own and the weapon's on the successor (the old one keeps
  // its successor too); only the test's on the old one.
  EXPECT_EQ(prwp->so_ctReferences, 1);
  EXPECT_EQ(pbwpSuccessor->so_ctReferences, 3);
  prwp->so_ulFlags &= ~SOF_REPLACED;
  DeleteWeapon(pen);
  EXPECT_EQ(pbwpSuccessor->so_ctReferences, 2);
}

}  // namespace
