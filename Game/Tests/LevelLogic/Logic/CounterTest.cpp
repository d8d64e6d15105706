// The counter: the countdown from its defaults to the one zero event, the
// bit displays and the pitch at a value, the start values and speeds that
// would divide by zero, a client that only shows, and read values repaired.

#include "Game/Tests/LevelLogic/Logic/VQ1TriggerTestSupport.h"
#include "Game/LevelLogic/Logic/VQ1CounterEntity.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Network/NetworkState.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class VQ1Counter : public VQ1TriggerFixture {
protected:
  CVQ1CounterEntity *NewCounter(INDEX iCountFrom = 1023, FLOAT fSpeed = 12.0f) {
    CVQ1CounterProperties *pcp = new (mdTypeOf<CVQ1CounterProperties>()) CVQ1CounterProperties;
    pcp->ep_iCountFrom = iCountFrom;
    pcp->ep_fCountdownSpeed = fSpeed;
    CVQ1CounterEntity *pen = new (mdTypeOf<CVQ1CounterEntity>()) CVQ1CounterEntity;
    wldAddEntity(pen);
    pen->OnCreate(pcp);
    obDeleteObject(pcp);
    return pen;
  }
  // One frame of the world, 0.05 s on.
  void Frame(void) { StepTo(Now() + timFromSeconds(VQ1COUNTER_TICK)); }
  // A static model shown as the counter's bit.
  CStaticModelEntity *NewBitModel(CVQ1CounterEntity *penCounter, INDEX iBit) {
    CStaticModelProperties *psmp = new (mdTypeOf<CStaticModelProperties>()) CStaticModelProperties;
    psmp->ep_pmcModel = ectNewAnimatedModel();
    CStaticModelEntity *pen = new (mdTypeOf<CStaticModelEntity>()) CStaticModelEntity;
    wldAddEntity(pen);
    pen->OnCreate(psmp);
    obDeleteObject(psmp);
    penCounter->*CVQ1CounterEntity::en_apmBits[iBit] = pen;
    return pen;
  }
  // The animations the models show, bit 0 first: "1", "0", or "-".
  static std::string Shown(const std::vector<CStaticModelEntity *> &apen) {
    std::string str;
    for (CStaticModelEntity *pen : apen) {
      CModelRenderable *pmr = pen->GetModelRenderable();
      PlayedAnim pa = CAnimQueue::GetNewestAnim(pmr->mr_pmiModelInstance->GetAnimQueue());
      const PlayedAnimImp *ppai = CAnimQueue::FindPlayingAnim(&pa);
      str += ppai != nullptr ? ppai->pai_idAnimation.GetName() : "-";
    }
    return str;
  }
};

TEST_F(VQ1Counter, FromItsDefaultsItCountsSlowlyThenOneAUnitATickAndTriggersItsTargetOnce) {
  CVQ1CounterEntity *pen = NewCounter();
  EXPECT_EQ(pen->en_iCountFrom, 1023);
  EXPECT_EQ(pen->en_fCountdownSpeed, 12.0f);
  CTrgRecorder *penTarget = NewRecorder();
  pen->en_penTarget = penTarget;
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  EXPECT_TRUE(pen->en_bCounting);
  EXPECT_EQ(pen->en_fNumber, 1023.0f);
  std::vector<FLOAT> afValues;
  for (INDEX i = 0; i < 4000 && pen->en_bCounting; i++) {
    Frame();
    afValues.push_back(pen->en_fNumber);
  }
  ASSERT_FALSE(pen->en_bCounting);
  EXPECT_EQ(afValues.back(), 0.0f);
  // Almost still at first; a whole unit a tick after the countdown speed.
  EXPECT_LT(1023.0f - afValues[0], 0.01f);
  const size_t iFull = 12 * 20 + 5;
  ASSERT_GT(afValues.size(), iFull + 10);
  for (size_t i = iFull; i + 2 < afValues.size(); i++) ASSERT_NEAR(afValues[i] - afValues[i + 1], 1.0f, 1e-3f) << i;
  EXPECT_LT(afValues.size(), 60u * 20u);
  EXPECT_EQ(penTarget->tr_aiEvents, std::vector<INDEX>{EEID_TRIGGER});
  EXPECT_EQ(penTarget->tr_aulCausers, std::vector<ULONG>{0});
  // Idle at zero: the value stays, nothing more is sent.
  for (INDEX i = 0; i < 40; i++) Frame();
  EXPECT_EQ(penTarget->tr_aiEvents.size(), 1u);
  EXPECT_EQ(pen->en_fNumber, 0.0f);
  // A new trigger starts a new countdown from the top.
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  EXPECT_EQ(pen->en_fNumber, 1023.0f);
  pen->Delete();
}

TEST_F(VQ1Counter, ItWorksOnceATickAndATriggerDuringTheCountdownRestartsIt) {
  CVQ1CounterEntity *pen = NewCounter(20, 1.0f);
  // Its grid of ticks runs from its last tick.
  pen->en_tmLastTick = Now();
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  Frame();
  const FLOAT fAfterOne = pen->en_fNumber;
  EXPECT_LT(fAfterOne, 20.0f);
  // Frames inside the same 0.05 s leave it alone.
  ecf_game.ftg_fStep = 0.01f;
  for (INDEX i = 0; i < 3; i++) StepTo(Now() + timFromSeconds(0.01f));
  EXPECT_EQ(pen->en_fNumber, fAfterOne);
  ecf_game.ftg_fStep = 0.03f;
  StepTo(Now() + timFromSeconds(0.03f));
  EXPECT_LT(pen->en_fNumber, fAfterOne);
  ecf_game.ftg_fStep = VQ1COUNTER_TICK;
  for (INDEX i = 0; i < 10; i++) Frame();
  EXPECT_LT(pen->en_fNumber, fAfterOne);
  // Other events are ignored.
  for (EventEType eet : {EET_START, EET_STOP, EET_DEACTIVATE}) SendEntityEvent(nullptr, pen, eet, nullptr);
  EXPECT_TRUE(pen->en_bCounting);
  SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
  EXPECT_EQ(pen->en_fNumber, 20.0f);
  EXPECT_EQ(pen->en_tmStart.value, Now().value);
  pen->Delete();
}

TEST_F(VQ1Counter, LongStepsCountEveryTickThatFellInThemAndEndAtTheSameTime) {
  // Steps of one tick, of two and of uneven lengths up to the simulation's
  // longest: the countdown counts every 0.05 s line it crossed, each as at
  // its own time, so it reaches zero when it does with short steps.
  const std::vector<std::vector<FLOAT>> aafSteps = {
    {VQ1COUNTER_TICK}, {0.1f}, {0.1f, 0.03f, 0.07f, 0.0166f}, {0.0166f},
  };
  std::vector<FLOAT> afZero;
  for (const std::vector<FLOAT> &afSteps : aafSteps) {
    CVQ1CounterEntity *pen = NewCounter(200, 4.0f);
    CTrgRecorder *penTarget = NewRecorder();
    pen->en_penTarget = penTarget;
    pen->en_tmLastTick = Now();
    const Time tmStart = Now();
    SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
    size_t iStep = 0;
    for (INDEX i = 0; i < 20000 && pen->en_bCounting; i++) {
      ecf_game.ftg_fStep = afSteps[iStep++ % afSteps.size()];
      StepTo(Now() + timFromSeconds(ecf_game.ftg_fStep));
    }
    ASSERT_FALSE(pen->en_bCounting);
    EXPECT_EQ(penTarget->tr_aiEvents.size(), 1u);
    afZero.push_back(timToSeconds(Now() - tmStart));
    pen->Delete();
    penTarget->Delete();
  }
  ecf_game.ftg_fStep = VQ1COUNTER_TICK;
  // 40 units in the 4 s to full speed, then 20 a second: 12 s.
  EXPECT_NEAR(afZero[0], 12.0f, 0.15f);
  // Within the step that crossed the last line.
  for (size_t i = 1; i < afZero.size(); i++) EXPECT_NEAR(afZero[i], afZero[0], 0.1f + 1e-4f) << i;
}

TEST_F(VQ1Counter, TheBitModelsShowTheValueInBinaryAndThePitchRisesAsItFalls) {
  CVQ1CounterEntity *pen = NewCounter();
  std::vector<CStaticModelEntity *> apenBits;
  for (INDEX i = 0; i < VQ1COUNTER_BITS; i++) apenBits.push_back(NewBitModel(pen, i));
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const struct {
    FLOAT fValue;
    const char *strBits;  // bit 0 first
    FLOAT fPitch;
  } aCases[] = {
    {5.7f, "1010000000", 1.0f + (1.0f - 5.7f / 1023.0f) * 0.5f},
    {512.0f, "0000000001", 1.0f + (1.0f - 512.0f / 1023.0f) * 0.5f},
    {511.99f, "1111111110", 1.0f + (1.0f - 511.99f / 1023.0f) * 0.5f},
    {511.5f, "1111111110", 1.25f},
    {1023.0f, "1111111111", 1.0f},
    {0.0f, "0000000000", 1.5f},
    // Replicated values it cannot show: clamped, and no number shows 0.
    {5000.0f, "1111111111", 1.0f},
    {-3.0f, "0000000000", 1.5f},
    {fNaN, "0000000000", 1.5f},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fValue);
    pen->en_fNumber = c.fValue;
    Frame();
    EXPECT_EQ(Shown(apenBits), c.strBits);
    EXPECT_FLOAT_EQ(pen->en_pss0.Get()->ss_pscChannel->sc_fPitch, c.fPitch);
  }
  // A bit that is no static model, or names nothing, is skipped: its
  // model keeps what it showed.
  pen->en_pen3 = NewRecorder();
  pen->en_pen4 = nullptr;
  pen->en_fNumber = 1023.0f;
  Frame();
  EXPECT_EQ(Shown(apenBits), "1110011111");
  pen->Delete();
}

TEST_F(VQ1Counter, StartValuesAndSpeedsOfZeroOrLessStillEndInOneZeroEvent) {
  const struct {
    INDEX iCountFrom;
    FLOAT fSpeed;
    size_t ctTicks;  // until the zero event
  } aCases[] = {
    {0, 12.0f, 1}, {-5, 12.0f, 1}, {20, 0.0f, 20}, {20, -3.0f, 20}, {1, 0.0f, 1},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(std::to_string(c.iCountFrom) + " " + std::to_string(c.fSpeed));
    CVQ1CounterEntity *pen = NewCounter(c.iCountFrom, c.fSpeed);
    CStaticModelEntity *penBit = NewBitModel(pen, 0);
    CTrgRecorder *penTarget = NewRecorder();
    pen->en_penTarget = penTarget;
    // Twice: the second countdown starts where the first one ended.
    for (INDEX iRun = 0; iRun < 2; iRun++) {
      SendEntityEvent(nullptr, pen, EET_TRIGGER, nullptr);
      size_t ct = 0;
      while (pen->en_bCounting && ct < 100) {
        Frame();
        ct++;
      }
      EXPECT_EQ(ct, c.ctTicks);
      EXPECT_EQ(penTarget->tr_aiEvents.size(), (size_t)iRun + 1);
      EXPECT_EQ(pen->en_fNumber, 0.0f);
      EXPECT_EQ(Shown({penBit}), "0");
      EXPECT_TRUE(std::isfinite(pen->en_pss0.Get()->ss_pscChannel->sc_fPitch));
    }
    pen->Delete();
  }
}

TEST_F(VQ1Counter, OnAClientItOnlyShowsTheReplicatedValueAndSendsNothing) {
  CVQ1CounterEntity *pen = NewCounter(20, 1.0f);
  CTrgRecorder *penTarget = NewRecorder();
  pen->en_penTarget = penTarget;
  CStaticModelEntity *penBit = NewBitModel(pen, 1);
  CGitNetwork gn;
  gn.gn_bClient = TRUE;
  netSetNetworkInterface(&gn);
  pen->en_bCounting = TRUE;
  pen->en_fNumber = 3.0f;
  Frame();
  EXPECT_EQ(pen->en_fNumber, 3.0f);
  EXPECT_EQ(Shown({penBit}), "1");
  pen->en_fNumber = 0.0f;
  Frame();
  EXPECT_FALSE(pen->en_bCounting);
  EXPECT_EQ(Shown({penBit}), "0");
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(penTarget->tr_aiEvents.empty());
  pen->Delete();
}

TEST_F(VQ1Counter, ItIsAStaticReplicatedEntityWithItsMarkerAndSoundSource) {
  CVQ1CounterEntity *pen = NewCounter();
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  EXPECT_EQ(pen->GetRelevantDistance(), 10000.0f);
  EXPECT_TRUE(pen->IsStepping());
  CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_SPHERE);
  EXPECT_EQ(pre->re_colColor, 0xFFFFBFFFUL);
  CSoundSource *pss = pen->en_pss0.Get();
  ASSERT_NE(pss, nullptr);
  EXPECT_EQ(pss->as_pasParent, pre);
  EXPECT_EQ(pss->ss_pscChannel->sc_fHotSpot, 100.0f);
  EXPECT_EQ(pss->ss_pscChannel->sc_fFallOff, 200.0f);
  const QuatVect qv(Quaternion::Identity(), Vector3f(1, 2, 3));
  pen->SetPlacement(qv);
  EXPECT_EQ(pen->GetPlacement().v, qv.v);
  // Only the running flag and the value reach clients.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CVQ1CounterEntity>());
  EXPECT_EQ(pdts->dtst_idDisplayName, IDENT("VQ1 Counter"));
  std::string strSynced, strLabels;
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
    if (stm.FindHint("sync") != nullptr) strSynced += std::string(stm.stm_idName.GetName()) + " ";
    if (!stm.stm_idDisplayName.IsEmpty()) strLabels += std::string(stm.stm_idDisplayName.GetName()) + "|";
  }
  EXPECT_EQ(strSynced, "en_bCounting en_fNumber ");
  EXPECT_EQ(strLabels, "Countdown speed|Zero target|Count start|Counting|Current value|Last frame value|");
  EXPECT_EQ(static_cast<const CDataType_Struct *>(mdTypeOf<CVQ1CounterProperties>())->dtst_idDisplayName,
            IDENT("VQ1 Counter"));
  pen->Delete();
}

TEST_F(VQ1Counter, ReadFloatsThatAreNoNumbersTakeTheirDefaultsOnceReported) {
  gmForgetValueRepairReports();
  CVQ1CounterProperties *pcp = new (mdTypeOf<CVQ1CounterProperties>()) CVQ1CounterProperties;
  pcp->ep_fCountdownSpeed = std::numeric_limits<FLOAT>::infinity();
  CVQ1CounterEntity *pen = NewCounter();
  pen->en_fCountdownSpeed = std::numeric_limits<FLOAT>::quiet_NaN();
  pen->en_fNumber = -std::numeric_limits<FLOAT>::infinity();
  pen->en_fLastNumber = std::numeric_limits<FLOAT>::quiet_NaN();
  CLogLines ll(LL_WARNING);
  pcp->mdPostRead();
  pen->mdPostRead();
  pen->mdPostRead();
  EXPECT_EQ(pcp->ep_fCountdownSpeed, 12.0f);
  EXPECT_EQ(pen->en_fCountdownSpeed, 12.0f);
  EXPECT_EQ(pen->en_fNumber, -1.0f);
  EXPECT_EQ(pen->en_fLastNumber, -1.0f);
  EXPECT_EQ(ll.Lines().size(), 4u);
  obDeleteObject(pcp);
  pen->Delete();
  gmForgetValueRepairReports();
}

}  // namespace
