// The debug texts of spawn slots and debris: over each spawner how many it
// still has to spawn (cleared once none are left), and the count of the
// living debris; shown only with debugging allowed and the category on.
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Effects/EffectConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"

namespace {

// A spawner standing at a placement of its own (a real one stands where its
// template does).
class CPlacedSpawner : public CSpawnerEntity {
public:
  QuatVect ps_qvPlacement = QuatVect::Identity();
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = ps_qvPlacement; }
};


class WorldInfoDebugTexts : public WorldInfoFixture {
protected:
  CWitWorldInfo *dt_pwie = nullptr;
  BOOL dt_bStartedConfig = FALSE;
  BOOL dt_bAllowed = FALSE;
  BOOL dt_abActive[2] = {};

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    dt_pwie = NewWorldInfo();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      dt_bStartedConfig = TRUE;
    }
    dbgRegisterDebugCategory(dbg_idSpawnersToSpawn);
    dbgRegisterDebugCategory(dbg_idDebris);
    dt_bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    dt_abActive[0] = dbgIsCategoryActive(dbg_idSpawnersToSpawn);
    dt_abActive[1] = dbgIsCategoryActive(dbg_idDebris);
    dbgRemoveAllDebugObjects();
  }
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idSpawnersToSpawn, dt_abActive[0]);
    dbgSetCategoryActive(dbg_idDebris, dt_abActive[1]);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = dt_bAllowed;
    if (dt_bStartedConfig) svcStopDebugConfig();
    WorldInfoFixture::TearDown();
  }
};

}  // namespace

TEST_F(WorldInfoDebugTexts, ASpawnerShowsWhatItStillHasToSpawn) {
  CPlacedSpawner *pen = memNewTypedObject<CPlacedSpawner>(mdTypeOf<CSpawnerEntity>());
  wldAddEntity(pen);
  pen->en_ctTotal = 5;
  pen->en_ctSpawned = 2;
  pen->ps_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3));
  const CMetaHandle mh(pen, pen->mdGetDataType());

  // Nothing without debugging allowed or without the category.
  dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
  dbgSetCategoryActive(dbg_idSpawnersToSpawn, TRUE);
  dt_pwie->OnStep();
  EXPECT_EQ(dbgFindDebugObject(mh, dbg_idSpawnersToSpawn, "Spawner"), nullptr);
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idSpawnersToSpawn, FALSE);
  dt_pwie->OnStep();
  EXPECT_EQ(dbgFindDebugObject(mh, dbg_idSpawnersToSpawn, "Spawner"), nullptr);

  dbgSetCategoryActive(dbg_idSpawnersToSpawn, TRUE);
  dt_pwie->OnStep();
  CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(dbgFindDebugObject(mh, dbg_idSpawnersToSpawn, "Spawner"));
  ASSERT_NE(pdvp, nullptr);
  EXPECT_STREQ(pdvp->do_strText.ConstData(), "Spawner (ID=-1) has to spawn 3 more");
  EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(1, 2, 3));
  EXPECT_EQ(pdvp->dvp_col, 0xFFFF7F7FUL);
  // The owner's ID once it has one; cleared when nothing is left.
  pen->en_henOwner = dt_pwie;
  dt_pwie->en_ulEntityID = 42;
  dt_pwie->OnStep();
  EXPECT_STREQ(pdvp->do_strText.ConstData(), "Spawner (ID=42) has to spawn 3 more");
  pen->en_ctSpawned = 5;
  dt_pwie->OnStep();
  EXPECT_STREQ(pdvp->do_strText.ConstData(), "");
}

TEST_F(WorldInfoDebugTexts, TheDebrisCountIsShownInItsCategory) {
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idDebris, TRUE);
  dt_pwie->OnStep();
  CDebugFloat *pdf = dynamic_cast<CDebugFloat *>(
    dbgFindDebugObject(CMetaHandle(dt_pwie, dt_pwie->mdGetDataType()), dbg_idDebris, "Count of debris"));
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(pdf->df_fValue, 0.0f);
}
