// Script events: their names, their details as constructed, the model
// getters, and an event signalled to a waiting script, which owns it then.

#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

// A bare entity to signal events on and to stand as their cause. Its type is known to the
// reflection only after SetUp has declared the ScriptEventsTest module that holds the block below.
class CSevTestEntity : public SBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSevTestEntity>(); }
};

constexpr SDeclRecord _adrScriptEventsTest[] = {
  mdStruct<CSevTestEntity>("CSevTestEntity").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("ScriptEventsTest", "ScriptEventsTest", _adrScriptEventsTest);

class ScriptEvents : public ::testing::Test {
protected:
  void SetUp() override {
    sltDeclareScriptLua("Engine");
    // SetUp runs before each test in one process, while the module is to be declared just once.
    if (modFindModule("ScriptEventsTest") == nullptr) mdDeclareModule("ScriptEventsTest");
  }
  // A new event of the class named, through the reflection.
  static CScriptEvent *NewByName(const char *strClass) {
    CExceptionContext ec;
    CMetaPointer mp;
    // The caller owns the event and deletes it by its own type. A failure is only recorded here,
    // as gtest's ASSERT macros need a void function; the caller tests for null.
    mdCreateObject_t(mp, ec, mdFindDataTypeByName(strClass));
    EXPECT_FALSE(ec.HasException()) << strClass;
    return static_cast<CScriptEvent *>(mp.mp_pvObject);
  }
};

TEST_F(ScriptEvents, TheNameIsTheClassDisplayNameOrTheClassName) {
  // The names leave out the C, the ScriptEvent ending and, in the last row, the 2 as well.
  // CScriptEvent has no display name and so answers with its class name.
  const struct {
    const char *strClass;
    const char *strName;
  } acases[] = {
    {"CScriptEvent", "CScriptEvent"},
    {"CActivatedScriptEvent", "Activated"},
    {"CCustomDetectionScriptEvent", "CustomDetection"},
    {"CAnalyzedScriptEvent", "Analyzed"},
    {"CDamagedScriptEvent", "Damaged"},
    {"CPickedScriptEvent", "Picked"},
    {"COnePickedScriptEvent", "OnePicked"},
    {"CPlayerBornScriptEvent", "PlayerBorn"},
    {"COneSpawnedScriptEvent", "OneSpawned"},
    {"CSpawneeAvailableScriptEvent", "SpawneeAvailable"},
    {"CSwitchedHistoryScriptEvent", "SwitchedHistory"},
    {"CUsedScriptEvent", "Used"},
    {"CVQ1StartScriptEvent", "VQ1Start"},
    {"CVQ1TriggerScriptEvent", "VQ1Trigger"},
    {"CSetOrvantaModelScriptEvent2", "SetOrvantaModel"},
  };
  for (const auto &c : acases) {
    CScriptEvent *pse = NewByName(c.strClass);
    ASSERT_NE(pse, nullptr) << c.strClass;
    EXPECT_STREQ(pse->mdGetDataType()->GetNameText(), c.strClass);
    EXPECT_STREQ(pse->GetName().ConstData(), c.strName) << c.strClass;
    mdDeleteObject(pse->mdGetDataType(), pse);
  }
  // As an array too.
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateTypedArray_t(mp, ec, mdTypeOf<COnePickedScriptEvent>(), 3);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  COnePickedScriptEvent *apse = static_cast<COnePickedScriptEvent *>(mp.mp_pvObject);
  // The last of the three elements is asked, so the array has to be constructed in full, with the
  // right step from one element to the next.
  EXPECT_STREQ(apse[2].GetName().ConstData(), "OnePicked");
  mdDeleteTypedArray(mdTypeOf<COnePickedScriptEvent>(), mp.mp_pvObject);
}

TEST_F(ScriptEvents, DetailsAsConstructed) {
  const struct {
    // Only 0 and 1 have names of their own; the values tried above and below them give Invalid.
    INDEX iHistory;
    const char *strName;
  } acases[] = {{0, "Present"}, {1, "Past"}, {2, "Invalid"}, {-1, "Invalid"}};
  for (const auto &c : acases) EXPECT_STREQ(scrGetHistoryIdent(c.iHistory).GetName(), c.strName) << c.iHistory;

  CSwitchedHistoryScriptEvent *pseHistory = scrNewScriptEvent<CSwitchedHistoryScriptEvent>();
  EXPECT_STREQ(pseHistory->GetNewHistory().ConstData(), "Invalid");
  EXPECT_TRUE(pseHistory->GetSwitchedPlayer().IsNull());
  mdDeleteObject(pseHistory->mdGetDataType(), pseHistory);

  CSetOrvantaModelScriptEvent2 *pseModel = scrNewScriptEvent<CSetOrvantaModelScriptEvent2>();
  EXPECT_EQ(pseModel->GetModelSize(), 1.0f);
  EXPECT_EQ(pseModel->GetModelGameSize(), 1.0f);
  EXPECT_EQ(pseModel->GetModelRotation(), 0.0f);
  EXPECT_TRUE(pseModel->GetModelAnimation().IsEmpty());
  EXPECT_EQ(pseModel->GetOrvantaModel(), nullptr);
  mdDeleteObject(pseModel->mdGetDataType(), pseModel);

  CDamagedScriptEvent *pseDamage = scrNewScriptEvent<CDamagedScriptEvent>();
  EXPECT_EQ(pseDamage->GetDamageAmount(), 0);
  mdDeleteObject(pseDamage->mdGetDataType(), pseDamage);
}

TEST_F(ScriptEvents, ModelPositionAndRadiusComeFromTheModelsBox) {
  CSetOrvantaModelScriptEvent2 se;
  // Without a model both getters give zero instead of reaching through the null pointer.
  EXPECT_EQ(se.GetModelPosition(), Vector3f(0, 0, 0));
  EXPECT_EQ(se.GetModelRadius(), 0.0f);
  CModelConfiguration mc;
  se.se_pmcOrvantaModel = &mc;
  EXPECT_EQ(se.GetOrvantaModel(), &mc);
  // The position is the middle of the box and the radius half its diagonal. The third box runs
  // from (-4, 0, 0) to (0, 6, 0): its middle is (-2, 3, 0), its half sides are 2, 3 and 0, and the
  // radius is the root of 4 + 9 = 13. A box of one point gives radius 0.
  const struct {
    Box3f box;
    Vector3f vCentre;
    FLOAT fRadius;
  } acases[] = {
    {Box3f(1, 2, 3, 1, 2, 3), Vector3f(1, 2, 3), 0.0f},
    {Box3f(0, 0, 0, 2, 2, 2), Vector3f(1, 1, 1), std::sqrt(3.0f)},
    {Box3f(-4, 0, 0, 0, 6, 0), Vector3f(-2, 3, 0), std::sqrt(13.0f)},
  };
  for (const auto &c : acases) {
    mc.mc_boxBoundingBox = c.box;
    EXPECT_EQ(se.GetModelPosition(), c.vCentre);
    EXPECT_FLOAT_EQ(se.GetModelRadius(), c.fRadius);
  }
}

// A script waits for "VQ1Start" on the target and keeps what the event tells.
class ScriptEventsSignalled : public ScriptEvents {
protected:
  CSevTestEntity *m_penTarget = nullptr;
  CSevTestEntity *m_penCauser = nullptr;
  void SetUp() override {
    // The base SetUp comes first, as it declares the type both entities are created with.
    ScriptEvents::SetUp();
    m_penTarget = new (mdTypeOf<CSevTestEntity>()) CSevTestEntity;
    m_penCauser = new (mdTypeOf<CSevTestEntity>()) CSevTestEntity;
  }
  void TearDown() override {
    obDeleteObject(m_penTarget);
    if (m_penCauser != nullptr) obDeleteObject(m_penCauser);
  }
  // Returns once the chunk has stopped at Wait; the lines after it run later, when the signal is
  // processed. They leave their findings in worldGlobals, as the chunk's locals cannot be reached
  // from the test.
  BOOL RunWaiting(CTestLuaInterface &tli) {
    CStaticStackArray<SScriptVariable> asv;
    asv.Push().sv_idName = IDENT("target");
    asv[0].sv_vntValue = CVariant::FromHandle(CMetaHandle(m_penTarget, mdTypeOf<CSevTestEntity>()));
    asv.Push().sv_idName = IDENT("causer");
    asv[1].sv_vntValue = CVariant::FromHandle(CMetaHandle(m_penCauser, mdTypeOf<CSevTestEntity>()));
    return tli->RunChunkWithVariables(
      "local ev = Wait(Event(target.VQ1Start))\n"
      "worldGlobals.name = ev:GetName()\n"
      "local caused = ev:GetCaused()\n"
      "if caused == nil then worldGlobals.caused = 'nothing'\n"
      "elseif caused == causer then worldGlobals.caused = 'causer'\n"
      "else worldGlobals.caused = 'other' end\n",
      &asv, 0);
  }
  static std::string WorldGlobal(CTestLuaInterface &tli, const char *strName) {
    EXPECT_TRUE(tli->RunChunk((std::string("worldGlobals.shown = tostring(worldGlobals.") + strName + ")").c_str(), 0));
    lua_State *L = tli->lsi_pState;
    lua_getglobal(L, "worldGlobals");
    lua_getfield(L, -1, "shown");
    const std::string str = lua_isstring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, 0);
    return str;
  }
};

// Runs once with the causer alive and once with it deleted between the signal and the script's
// turn. The event must hold the causer in a way that notices the deletion, so that GetCaused gives
// nil instead of a dead entity.
TEST_F(ScriptEventsSignalled, TheWaitingScriptGetsTheCauserAndLuaDeletesTheEvent) {
  for (const BOOL bCauserDies : {FALSE, TRUE}) {
    CTestLuaInterface tli(SENV_WORLD);
    if (m_penCauser == nullptr) m_penCauser = new (mdTypeOf<CSevTestEntity>()) CSevTestEntity;
    CDataType *pdtEvent = mdTypeOf<CVQ1StartScriptEvent>();
    const SLONG slLiveBefore = memGetTypeCounters(pdtEvent).mc_slLiveObjects;
    // Nobody waits yet: nothing is made.
    EXPECT_FALSE(scrSignalVQ1Start(m_penTarget, m_penCauser));
    EXPECT_EQ(memGetTypeCounters(pdtEvent).mc_slLiveObjects, slLiveBefore);
    ASSERT_TRUE(RunWaiting(tli));
    // Waiting for the other name does not make the trigger event either.
    EXPECT_FALSE(scrSignalVQ1Trigger(m_penTarget, m_penCauser));
    // The signal finds the waiting script and makes exactly one event for it; the script itself
    // has not gone on yet.
    EXPECT_TRUE(scrSignalVQ1Start(m_penTarget, m_penCauser));
    EXPECT_EQ(memGetTypeCounters(pdtEvent).mc_slLiveObjects, slLiveBefore + 1);
    if (bCauserDies) {
      obDeleteObject(m_penCauser);
      // TearDown and the next pass test this pointer, so it must not be left on the deleted
      // entity.
      m_penCauser = nullptr;
    }
    tli->ProcessSignaledFilters(sltSeconds(0.1));
    EXPECT_EQ(WorldGlobal(tli, "name"), "VQ1Start");
    EXPECT_EQ(WorldGlobal(tli, "caused"), bCauserDies ? "nothing" : "causer");
    // The script has ended and its local ev with it, so a full collection frees the event and the
    // live count goes back to where it began.
    lua_gc(tli->lsi_pState, LUA_GCCOLLECT, 0);
    EXPECT_EQ(memGetTypeCounters(pdtEvent).mc_slLiveObjects, slLiveBefore);
  }
}

}  // namespace
