// What a puppet shows in its debug categories, that switching one off
// clears exactly that category of that puppet, the animation queue's dump
// and the path trail's bound.
#include "Game/Tests/Puppet/Support/MovementFixture.h"
#include "Game/Puppet/Debug/DebugObjectsOfOwner.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Config/DebugCategories.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <string>
#include <vector>

namespace {

// Switches chosen debug categories on, has puppets refresh their display, and checks which debug
// objects then exist and what they hold. A test usually goes from ShowOnly to UpdateDebugDisplay
// and then looks the objects up by owner, category and name through Find or TextOf. The
// configuration, the category switches and the debug objects are global state, so the fixture
// saves the settings, starts from an empty object list and puts everything back. This table drives
// the saving, switching and restoring, so a category missing here would keep its state from one
// test to the next.
const IDENT *const _apidCategories[] = {
  &dbg_idPuppetHealth, &dbg_idPuppetGoalPoint, &dbg_idPuppetMovingAbilities, &dbg_idPuppetMovingType,
  &dbg_idPuppetViewOrigins, &dbg_idPuppetRiderCount, &dbg_idPuppetPath, &dbg_idPuppetAnimationQueue,
};
constexpr INDEX CT_CATEGORIES = sizeof(_apidCategories) / sizeof(_apidCategories[0]);

class PuppetDebugDisplay : public MovementFixture {
protected:
  // Set only when SetUp started the configuration itself, so TearDown leaves one that was already
  // running alone.
  BOOL pdd_bStartedConfig = FALSE;
  BOOL pdd_bAllowed = FALSE;
  FLOAT pdd_fPeriod = 0.0f;
  INDEX pdd_ctMaxCrumbs = 0;
  // Runs parallel to _apidCategories: entry i is the saved switch of category i.
  BOOL pdd_abActive[CT_CATEGORIES] = {};

  void SetUp(void) override {
    MovementFixture::SetUp();
    if (dbgGetDebugConfig() == nullptr) {
      svcStartDebugConfig();
      pdd_bStartedConfig = TRUE;
    }
    CDebugConfig *pdc = dbgGetDebugConfig();
    // The old values have to be read before debugging is forced on below, or TearDown would
    // restore the test's own setting.
    pdd_bAllowed = pdc->dc_bDebuggingAllowed;
    pdd_fPeriod = pdc->dc_fEntityPathPeriod;
    pdd_ctMaxCrumbs = pdc->dc_ctEntityPathMaxCrumbs;
    for (INDEX i = 0; i < CT_CATEGORIES; i++) {
      // Registration comes before the switch is read, so the saved state belongs to a category the
      // registry knows.
      dbgRegisterDebugCategory(*_apidCategories[i]);
      pdd_abActive[i] = dbgIsCategoryActive(*_apidCategories[i]);
    }
    pdc->dc_bDebuggingAllowed = TRUE;
    // Objects left from earlier code would upset the object count that the removal test compares.
    dbgRemoveAllDebugObjects();
  }
  // Undoes SetUp in reverse. The settings are written back while the configuration still exists,
  // which matters when it is stopped a moment later.
  void TearDown(void) override {
    dbgRemoveAllDebugObjects();
    CDebugConfig *pdc = dbgGetDebugConfig();
    for (INDEX i = 0; i < CT_CATEGORIES; i++) dbgSetCategoryActive(*_apidCategories[i], pdd_abActive[i]);
    pdc->dc_bDebuggingAllowed = pdd_bAllowed;
    pdc->dc_fEntityPathPeriod = pdd_fPeriod;
    pdc->dc_ctEntityPathMaxCrumbs = pdd_ctMaxCrumbs;
    if (pdd_bStartedConfig) svcStopDebugConfig();
    MovementFixture::TearDown();
  }
  // Sets the listed categories on and the other table entries off, so an empty list turns the
  // whole table off. It only flips switches: objects change at the next UpdateDebugDisplay.
  void ShowOnly(std::initializer_list<IDENT> aidOn) {
    for (INDEX i = 0; i < CT_CATEGORIES; i++) {
      BOOL bOn = FALSE;
      for (const IDENT &id : aidOn) bOn |= id == *_apidCategories[i];
      dbgSetCategoryActive(*_apidCategories[i], bOn);
    }
  }
  static CMetaHandle Owner(CPuppetEntity *pen) { return CMetaHandle(pen, pen->mdGetDataType()); }
  static CDebugObject *Find(CPuppetEntity *pen, IDENT idKind, IDENT idCategory, const char *strName) {
    return dbgFindDebugObject(Owner(pen), CMetaHandle(), idKind, idCategory, strName);
  }
  static CString TextOf(CPuppetEntity *pen, IDENT idCategory, const char *strName) {
    CDebugObject *pdo = dbgFindDebugObject(Owner(pen), idCategory, strName);
    return pdo != nullptr ? pdo->do_strText : CString("<none>");
  }
};

TEST_F(PuppetDebugDisplay, SwitchingACategoryOffRemovesExactlyThatCategoryOfThatPuppet) {
  // The second puppet is the control: its objects must survive what happens to the first one.
  CMovingTestPuppet *penOther = NewPuppet();
  mf_pen->en_vGoalPoint = Vector3f(0, 0, -5);
  penOther->en_vGoalPoint = Vector3f(3, 0, 0);
  ShowOnly({dbg_idPuppetHealth, dbg_idPuppetGoalPoint});
  mf_pen->UpdateDebugDisplay();
  penOther->UpdateDebugDisplay();
  // The goal point makes two objects: one found under the kind "Vector" and one, "Goal point P",
  // under the empty kind.
  const IDENT idVector("Vector");
  CDebugViewPointVector *pdvv = dynamic_cast<CDebugViewPointVector *>(Find(mf_pen, idVector, dbg_idPuppetGoalPoint, "Goal point"));
  ASSERT_NE(pdvv, nullptr);
  EXPECT_EQ(pdvv->dvpv_vVector, Vector3f(0, 0, -5));
  CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(Find(mf_pen, IDENT(), dbg_idPuppetGoalPoint, "Goal point P"));
  ASSERT_NE(pdvp, nullptr);
  EXPECT_EQ(pdvp->dvp_vPoint, Vector3f(0, 0, -5));
  // Taken while both puppets still show health and goal point, so it covers the objects of both.
  const INDEX ctBefore = dbgGetDebugObjectCount();

  ShowOnly({dbg_idPuppetHealth});
  // Only the first puppet is refreshed after the switch, and it is this call that removes its goal
  // point objects.
  mf_pen->UpdateDebugDisplay();
  EXPECT_EQ(Find(mf_pen, idVector, dbg_idPuppetGoalPoint, "Goal point"), nullptr);
  EXPECT_EQ(Find(mf_pen, IDENT(), dbg_idPuppetGoalPoint, "Goal point P"), nullptr);
  EXPECT_NE(Find(mf_pen, IDENT(), dbg_idPuppetHealth, "Health"), nullptr);
  EXPECT_NE(Find(penOther, idVector, dbg_idPuppetGoalPoint, "Goal point"), nullptr);
  EXPECT_NE(Find(penOther, IDENT(), dbg_idPuppetGoalPoint, "Goal point P"), nullptr);
  // Exactly the vector and the point are gone; a larger drop would mean that health or the other
  // puppet was touched.
  EXPECT_EQ(dbgGetDebugObjectCount(), ctBefore - 2);
}

TEST_F(PuppetDebugDisplay, TextsShowHealthAbilitiesMoveTypeAndRiders) {
  struct SCase {
    ULONG ulAbilities;
    const char *strAbilities;
  };
  // Names come in a fixed order, each followed by a comma, the last one too. No abilities give an
  // empty text, not a missing object.
  const SCase acs[] = {
    {0, ""},
    {MA_WALK | MA_CANMOVEBACKWARD, "Walking,Backwards,"},
    {MA_WALK | MA_FLY | MA_SWIM | MA_CANSTRAFEH | MA_CANSTRAFEV | MA_CANMOVEBACKWARD,
     "Walking,Flying,Diving,StrafeH,StrafeV,Backwards,"},
  };
  ShowOnly({dbg_idPuppetHealth, dbg_idPuppetMovingAbilities, dbg_idPuppetMovingType, dbg_idPuppetRiderCount});
  mf_pen->en_slHealth.Set(42);
  mf_pen->en_mtMoveType = MT_NONE;
  // Blank entries are enough, since the display shows just the number of riders.
  mf_pen->en_eaRiders.Push();
  mf_pen->en_eaRiders.Push();
  // The same puppet is refreshed for each case, so a new text must replace the previous one rather
  // than add to it.
  for (const SCase &cs : acs) {
    mf_pen->en_maMoveAbilities = cs.ulAbilities;
    mf_pen->UpdateDebugDisplay();
    EXPECT_STREQ(TextOf(mf_pen, dbg_idPuppetMovingAbilities, "Moving abilities").ConstData(), cs.strAbilities);
  }
  EXPECT_STREQ(TextOf(mf_pen, dbg_idPuppetHealth, "Health").ConstData(), "42");
  EXPECT_STREQ(TextOf(mf_pen, dbg_idPuppetMovingType, "Move type").ConstData(), "None");
  CDebugViewPoint *pdvp = dynamic_cast<CDebugViewPoint *>(Find(mf_pen, IDENT(), dbg_idPuppetRiderCount, "Count of riders"));
  ASSERT_NE(pdvp, nullptr);
  EXPECT_STREQ(pdvp->do_strText.ConstData(), "2");
  EXPECT_EQ(pdvp->dvp_col, 0xff7f7f7fUL);
  // The count floats 1.25 above the puppet's placement along y.
  EXPECT_EQ(pdvp->dvp_vPoint, mf_pen->GetPlacement().v + Vector3f(0, 1.25f, 0));
}

TEST_F(PuppetDebugDisplay, TheOriginsCategoryClearsOldObjectsOnlyWhileOn) {
  const CMetaHandle mh = Owner(mf_pen);
  // Planted by hand as leftovers: the update has to clear these two names while making objects
  // under other names.
  dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetViewOrigins, "look origin", Vector3f(0, 0, 0));
  dbgGetDebugViewPoint(mh, IDENT(), dbg_idPuppetViewOrigins, "shoot target", Vector3f(0, 0, 0));
  ShowOnly({});
  mf_pen->UpdateDebugDisplay();
  // Unlike the goal point, this category leaves its old objects in place when it is off.
  EXPECT_NE(Find(mf_pen, IDENT(), dbg_idPuppetViewOrigins, "look origin"), nullptr);
  ShowOnly({dbg_idPuppetViewOrigins});
  mf_pen->UpdateDebugDisplay();
  EXPECT_EQ(Find(mf_pen, IDENT(), dbg_idPuppetViewOrigins, "look origin"), nullptr);
  EXPECT_EQ(Find(mf_pen, IDENT(), dbg_idPuppetViewOrigins, "shoot target"), nullptr);
  for (const char *strName : {"I am looking from", "I am shooting from"}) {
    EXPECT_NE(dynamic_cast<CDebugViewQuatVect *>(Find(mf_pen, IDENT(), dbg_idPuppetViewOrigins, strName)), nullptr)
      << strName;
  }
  for (const char *strName : {"Others look at me", "Others shoot at me"}) {
    EXPECT_NE(dynamic_cast<CDebugViewPoint *>(Find(mf_pen, IDENT(), dbg_idPuppetViewOrigins, strName)), nullptr)
      << strName;
  }
}

TEST_F(PuppetDebugDisplay, AnimationQueueDumpNamesEachPlayedAnimationWithItsFlagsAndStrength) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetModelConfiguration(Ptr<CModelConfiguration>(new (mdTypeOf<CModelConfiguration>()) CModelConfiguration));
  mf_pen->en_pre = pmr;
  CAnimQueue *paq = &pmr->GetModelInstance()->mi_aqAnimQueue;
  // The queue is reset before anything is added, so the dump's numbering starts at ANI_0.
  CAnimQueue::NewClearState(paq, 0.0f);
  CAnimQueue::AddAnim(paq, IDENT("Walk"), 0, 1.0f, 1.0f, 0);
  // Without flags and at strength 1 the line holds the name alone; the strength is not printed.
  EXPECT_STREQ(mf_pen->DumpAnimQueue().ConstData(), "\nPL_0 ANI_0: Walk");

  // The dump has its own flag order: REV comes before ROE, although the flags are combined here
  // the other way round. The 0.5 shows up as the strength.
  CAnimQueue::AddAnim(paq, IDENT("Aim"), PAF_LOOPING | PAF_REMOVEONEND | PAF_REVERSE, 1.0f, 0.5f, 1);
  const std::string strDump = mf_pen->DumpAnimQueue().ConstData();
  // rfind with position 0 can match only at the start, so this is a prefix test and more text may
  // follow the strength.
  EXPECT_EQ(strDump.rfind("\nPL_0 ANI_0: Walk\nPL_0 ANI_1: Aim, LOOP, REV, ROE, Strength=0.5", 0), 0u) << strDump;

  ShowOnly({dbg_idPuppetAnimationQueue});
  mf_pen->UpdateDebugDisplay();
  EXPECT_STREQ(TextOf(mf_pen, dbg_idPuppetAnimationQueue, "Animation queue").ConstData(), strDump.c_str());
}

TEST_F(PuppetDebugDisplay, PathTrailKeepsTheNewestCrumbsOnePerPeriodWhileTheSimulationRuns) {
  CDebugConfig *pdc = dbgGetDebugConfig();
  pdc->dc_fEntityPathPeriod = 0.1f;
  pdc->dc_ctEntityPathMaxCrumbs = 3;
  CDebugViewEntityTrail dvet;
  // Half a second is well past the 0.1 second period, so the first crumb of each round is due.
  const Time tmHalf = Time{TIM_ONESECOND / 2};
  Time tm = Time{10 * TIM_ONESECOND};
  // With FALSE for the simulation nothing is stored, not even the first crumb of an empty trail.
  dbgAddEntityPathCrumb(dvet, Vector3f(9, 9, 9), FALSE, tm);
  EXPECT_TRUE(dvet.dvep_avCrumbs.empty());
  // Rounds run at 10, 10.5, 11, 11.5 and 12 seconds. Each stores (i, 0, 0) and refuses the (-1, 0,
  // 0) that comes 0.05 seconds later.
  for (INDEX i = 0; i < 5; i++) {
    dbgAddEntityPathCrumb(dvet, Vector3f((FLOAT)i, 0, 0), TRUE, tm);
    // Within the period: no crumb.
    dbgAddEntityPathCrumb(dvet, Vector3f(-1, 0, 0), TRUE, tm + Time{TIM_ONESECOND / 20});
    tm = tm + tmHalf;
  }
  // Five crumbs were accepted with room for three, so 0 and 1 fell off the front and the newest
  // stay in order of age.
  EXPECT_EQ(dvet.dvep_avCrumbs, (std::vector<Vector3f>{Vector3f(2, 0, 0), Vector3f(3, 0, 0), Vector3f(4, 0, 0)}));

  ShowOnly({dbg_idPuppetPath});
  mf_pen->UpdateDebugDisplay();
  EXPECT_NE(dynamic_cast<CDebugViewEntityTrail *>(Find(mf_pen, IDENT(), dbg_idPuppetPath, "puppet path")), nullptr);
}

// The text is empty both for a null first argument and for a real entity.
TEST_F(PuppetDebugDisplay, PathDescriptionIsEmptyWithoutABrain) {
  EXPECT_STREQ(mf_pen->GetPathDescription(nullptr, 0).ConstData(), "");
  EXPECT_STREQ(mf_pen->GetPathDescription(mf_pen, 3).ConstData(), "");
}

}  // namespace
