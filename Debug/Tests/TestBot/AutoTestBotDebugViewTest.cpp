// The test bot's debug view: its step shows the top goal, the goal entity
// and the move target as objects of the puppet in the category "Auto test
// bot goal" only while debugging is allowed and the category is on; a goal
// without an entity shows "(none)" and takes the four shapes away.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Project/GameConstants.h"
#include <string>

namespace {

const char *const _astrAtdShapes[] = {"Auto test bot goal position L", "Auto test bot goal position",
                                      "Auto test bot move target L", "Auto test bot move target"};

class AutoTestBotDebugView : public AutoTestBotFixture {
protected:
  BOOL atd_bStartedConfig = FALSE, atd_bAllowed = FALSE, atd_bActive = FALSE;
  CAutoTestBotEntity *atd_pbot = nullptr;

  void SetUp(void) override {
    AutoTestBotFixture::SetUp();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      atd_bStartedConfig = TRUE;
    }
    // A stop of the configuration drops the category list with it.
    dbgRegisterDebugCategory(dbg_idAutoTestBotGoal);
    atd_bAllowed = dbgGetDebugConfig()->dc_bDebuggingAllowed;
    atd_bActive = dbgIsCategoryActive(dbg_idAutoTestBotGoal);
    dbgRemoveAllDebugObjects();
    GiveEyes(1.5f);
    atd_pbot = NewBot();
    atd_pbot->Start();
  }
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    dbgSetCategoryActive(dbg_idAutoTestBotGoal, atd_bActive);
    dbgGetDebugConfig()->dc_bDebuggingAllowed = atd_bAllowed;
    if (atd_bStartedConfig) svcStopDebugConfig();
    AutoTestBotFixture::TearDown();
  }
  void Debug(BOOL bAllowed, BOOL bActive) {
    dbgGetDebugConfig()->dc_bDebuggingAllowed = bAllowed;
    ASSERT_TRUE(dbgSetCategoryActive(dbg_idAutoTestBotGoal, bActive));
  }
  CMetaHandle Owner(void) const { return CMetaHandle(atf_ppup, atf_ppup->mdGetDataType()); }
  // The puppet's object of the name in the category, of any kind.
  CDebugObject *Find(const char *strName) const {
    const CStaticStackArray<CDebugObject *> &apdo = dbgGetDebugObjects();
    for (INDEX i = 0; i < apdo.Count(); i++) {
      const CDebugObject *pdo = apdo[i];
      if (pdo->do_mhOwner == Owner() && pdo->do_idCategory == dbg_idAutoTestBotGoal &&
          pdo->do_strName == CString(strName)) {
        return apdo[i];
      }
    }
    return nullptr;
  }
  std::string StringOf(const char *strName) const {
    CDebugString *pds = dynamic_cast<CDebugString *>(Find(strName));
    return pds != nullptr ? pds->ds_strValue.ConstData() : "<missing>";
  }
};

}  // namespace

TEST_F(AutoTestBotDebugView, TheStepShowsTheGoalOnlyWhileDebuggingIsAllowedAndTheCategoryIsOn) {
  const struct {
    BOOL bAllowed, bActive, bShown;
  } acase[] = {{FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}};
  SetFirstMarker(NewMarker(Vector3f(5, 0, -5)));
  for (const auto &c : acase) {
    SCOPED_TRACE(testing::Message() << c.bAllowed << " " << c.bActive);
    ASSERT_NO_FATAL_FAILURE(Debug(c.bAllowed, c.bActive));
    atd_pbot->OnStep();
    EXPECT_EQ(dbgGetDebugObjectCount() > 0, c.bShown);
  }
}

TEST_F(AutoTestBotDebugView, TheGoalEntityAndTheMoveTargetAreShownFromTheEyeAndGoWithTheEntity) {
  ASSERT_NO_FATAL_FAILURE(Debug(TRUE, TRUE));
  MovePlayer(Vector3f(1, 0, 1));
  const Vector3f vEye = atf_ppup->GetOriginPlacement(0).v;
  ASSERT_EQ(vEye.x, 1.0f);
  ASSERT_EQ(vEye.z, 1.0f);
  CAutoTestBotMarkerEntity *penMarker = NewMarker(Vector3f(5, 0, -5));
  penMarker->en_strName = "Gate";
  SetFirstMarker(penMarker);
  atd_pbot->OnStep();
  CBaseGoalInfo *pgi = atd_pbot->GetTopGoal();
  ASSERT_EQ(pgi->bgi_henGoalEntity.Get(), penMarker);
  EXPECT_EQ(StringOf("Auto test bot goal"), "Follow path markers");
  EXPECT_EQ(StringOf("Goal entity"),
            "Gate (ID=" + std::to_string(penMarker->en_ulEntityID) + ", Type=CAutoTestBotMarkerEntity)");

  // Each shape: what it is, where it runs from and to, its colour, whether
  // it is labelled, and its size.
  const Vector3f vMoveTarget = atd_pbot->en_vGoalPoint;
  ASSERT_TRUE(atbIsDefined(vMoveTarget));
  const struct {
    Vector3f vFrom, vTo;
    COLOR col;
    BOOL bLabel;
    FLOAT fSize;
  } ashape[] = {
    {vEye, Vector3f(5, 0, -5), 0xFF7F7FFFUL, FALSE, 0.0f},
    {Vector3f(5, 0, -5), Vector3f(5, 0, -5), 0xFF7F7FFFUL, TRUE, 0.25f},
    {vEye, vMoveTarget, 0xFFFFBF7FUL, FALSE, 0.0f},
    {vMoveTarget, vMoveTarget, 0xFFFFBF7FUL, TRUE, 0.3f},
  };
  for (INDEX i = 0; i < 4; i++) {
    SCOPED_TRACE(_astrAtdShapes[i]);
    CDebugObject *pdo = Find(_astrAtdShapes[i]);
    ASSERT_NE(pdo, nullptr);
    EXPECT_EQ(pdo->do_bDrawLabel, ashape[i].bLabel);
    if (CDebugViewPointVector *pdvpv = dynamic_cast<CDebugViewPointVector *>(pdo)) {
      EXPECT_FALSE(ashape[i].bLabel);
      EXPECT_EQ(pdvpv->dvpv_vPoint, ashape[i].vFrom);
      EXPECT_EQ(pdvpv->dvpv_vPoint + pdvpv->dvpv_vVector, ashape[i].vTo);
      EXPECT_EQ(pdvpv->dvpv_col, ashape[i].col);
    } else {
      CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(pdo);
      ASSERT_NE(pdvp, nullptr);
      EXPECT_EQ(pdvp->dvp_vPoint, ashape[i].vTo);
      EXPECT_EQ(pdvp->dvp_col, ashape[i].col);
      EXPECT_EQ(pdvp->dvp_fRadius, ashape[i].fSize);
    }
  }

  // No move point: the move target is the eye itself.
  atd_pbot->en_vGoalPoint = atbUndefinedVector();
  atd_pbot->DrawDebugInfo();
  CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(Find("Auto test bot move target"));
  ASSERT_NE(pdvp, nullptr);
  EXPECT_EQ(pdvp->dvp_vPoint, vEye);

  // The dummy goal on top is about no entity: "(none)", and the four
  // shapes go; the rest of the puppet's debug objects stay.
  dbgGetDebugString(Owner(), dbg_idAutoTestBotGoal, "Other", "kept");
  obDeleteObject(atd_pbot->en_cbgiGoalInfoStack.Pop());
  ASSERT_EQ(Kinds(atd_pbot), std::vector<ATBGoalKind>{ATBGK_DUMMY});
  atd_pbot->DrawDebugInfo();
  EXPECT_EQ(StringOf("Auto test bot goal"), "Dummy");
  EXPECT_EQ(StringOf("Goal entity"), "(none)");
  for (const char *strName : _astrAtdShapes) EXPECT_EQ(Find(strName), nullptr) << strName;
  EXPECT_EQ(StringOf("Other"), "kept");
}
