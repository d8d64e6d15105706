// Thinks: scheduling, the order they run in, the pass limit, and thinks
// stored by their function's name.

#include "Engine/World/Tests/Scripting/ScriptingTestSupport.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

// A script-callable function that no declaration names.
void StateManagerUndeclared(IArgumentStack &) {}

// One that no declaration names either, recording the object it gets.
void StateManagerRecordObject(IArgumentStack &as) {
  CScrTestEntity *pen = static_cast<CScrTestEntity *>(as.GetObjectOfType(0, mdTypeOf<CScrTestEntity>()));
  scrtEvents().push_back("thunk " + (pen != nullptr ? pen->ste_strName : std::string("?")));
}

// The list runs in time order, each object's think is found where walking
// the list finds it, and no object (named by its index) has two.
void ExpectThinkListSound(CEntryList &enl, const std::vector<CScrTestEntity *> &apen) {
  std::vector<INDEX> ctThinks(apen.size(), 0);
  for (INDEX i = enl.enl_iHead; i != -1; i = enl.enl_asmeEntries[i].sme_iNextEntry) {
    const CSMEntry &sme = enl.enl_asmeEntries[i];
    if (sme.sme_iNextEntry != -1) {
      EXPECT_LE(sme.sme_tmNextThink, enl.enl_asmeEntries[sme.sme_iNextEntry].sme_tmNextThink);
    }
    ctThinks[std::stoi(static_cast<CScrTestEntity *>(sme.sme_mhObject.GetObject())->ste_strName)]++;
    EXPECT_EQ(enl.FindObject(sme.sme_mhObject), i);
  }
  for (size_t i = 0; i < apen.size(); i++) {
    EXPECT_LE(ctThinks[i], 1);
    if (ctThinks[i] == 0) { EXPECT_EQ(enl.FindObject(apen[i]->MetaHandle()), -1); }
  }
}

class StateManagerThinks : public ScriptingFixture {
protected:
  CStateManager &Manager(void) { return *m_psd->sd_pstmStateManager; }
  // The thinks from head to tail as "name@seconds".
  std::vector<std::string> Pending(void) {
    std::vector<std::string> astr;
    const CEntryList &enl = Manager().stm_enlEntries;
    for (INDEX i = enl.enl_iHead; i != -1; i = enl.enl_asmeEntries[i].sme_iNextEntry) {
      const CSMEntry &sme = enl.enl_asmeEntries[i];
      CScrTestEntity *pen = static_cast<CScrTestEntity *>(sme.sme_mhObject.GetObject());
      astr.push_back((pen != nullptr ? pen->ste_strName : std::string("?")) + "@" +
                     std::to_string(timToSeconds(sme.sme_tmNextThink)).substr(0, 3));
    }
    return astr;
  }
};

TEST_F(StateManagerThinks, ThinksRunByTimeAndEqualTimesInScheduleOrder) {
  const struct {
    const char *strName;
    FLOAT fDelay;
  } aThinks[] = {{"A", 3.0f}, {"B", 1.0f}, {"C", 2.0f}, {"D", 1.0f}, {"E", 0.0f}, {"F", 1.0f}};
  for (const auto &t : aThinks) NewEntity(t.strName)->ScheduleThink(t.fDelay, scrtThinkThunk());
  EXPECT_EQ(Pending(), (std::vector<std::string>{"E@0.0", "B@1.0", "D@1.0", "F@1.0", "C@2.0", "A@3.0"}));
  SetTime(1.0);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think E", "think B", "think D", "think F"}));
  SetTime(10.0);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think C", "think A"}));
  EXPECT_TRUE(Manager().stm_enlEntries.IsEmpty());
  EXPECT_TRUE(Manager().stm_smeCurrentEntry.sme_mhObject == CMetaHandle());
}

TEST_F(StateManagerThinks, ANewThinkReplacesTheObjectsEarlierOneAndCancelRemovesIt) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  penA->ScheduleThink(1.0f, scrtThinkThunk());
  penB->ScheduleThink(2.0f, scrtThinkThunk());
  penA->ScheduleThink(3.0f, scrtThinkThunk());
  EXPECT_EQ(Pending(), (std::vector<std::string>{"B@2.0", "A@3.0"}));
  // The same object under another data type is another think.
  Manager().ScheduleThink(CMetaHandle(penA, mdTypeOf<CEntity>()), 0.5f, scrtThinkThunk());
  EXPECT_EQ(Pending(), (std::vector<std::string>{"A@0.5", "B@2.0", "A@3.0"}));
  Manager().RemoveThinks(CMetaHandle(penA, mdTypeOf<CEntity>()));
  penB->CancelThinks();
  penB->CancelThinks();
  EXPECT_EQ(Pending(), (std::vector<std::string>{"A@3.0"}));
  penA->CancelThinks();
  const CEntryList &enl = Manager().stm_enlEntries;
  EXPECT_EQ(enl.enl_iHead, -1);
  EXPECT_EQ(enl.enl_iTail, -1);
  // With the list empty, slots are taken from 0 up again.
  penB->ScheduleThink(1.0f, scrtThinkThunk());
  EXPECT_EQ(enl.enl_iHead, 0);
  penA->ScheduleThink(1.0f, scrtThinkThunk());
  EXPECT_EQ(enl.enl_iTail, 1);
}

TEST_F(StateManagerThinks, AThinkOfDelayZeroScheduledInAThinkRunsInTheSamePass) {
  CScrTestEntity *penA = NewEntity("A");
  static CScrTestEntity *s_penB;
  s_penB = NewEntity("B");
  penA->ste_pfOnThink = [](CScrTestEntity *pen) {
    s_penB->ScheduleThink(0.0f, scrtThinkThunk());
    pen->ScheduleThink(0.5f, scrtThinkThunk());
  };
  penA->ScheduleThink(0.0f, scrtThinkThunk());
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think A", "think B"}));
  EXPECT_EQ(Pending(), (std::vector<std::string>{"A@0.5"}));
}

TEST_F(StateManagerThinks, EveryObjectKeepsOneThinkThroughManySchedulesAndCancels) {
  std::vector<CScrTestEntity *> apen;
  for (INDEX i = 0; i < 300; i++) apen.push_back(NewEntity(std::to_string(i).c_str()));
  CEntryList &enl = Manager().stm_enlEntries;
  ULONG ulRandom = 12345;
  for (INDEX iOp = 0; iOp < 4000; iOp++) {
    ulRandom = ulRandom * 1664525UL + 1013904223UL;
    CScrTestEntity *pen = apen[(ulRandom >> 8) % apen.size()];
    if ((ulRandom >> 28) < 5) {
      pen->CancelThinks();
    } else {
      pen->ScheduleThink((FLOAT)((ulRandom >> 20) % 8), scrtThinkThunk());
    }
    if (iOp % 500 != 499) continue;
    ExpectThinkListSound(enl, apen);
  }
}

// A think that schedules its own object again keeps the slot it ran from, as
// removing it and inserting it anew would give; a think scheduled for another
// object first takes that slot instead, as the free slots are taken last in,
// first out.
TEST_F(StateManagerThinks, ARescheduledThinkTakesTheSlotRemoveAndInsertWouldGive) {
  static CScrTestEntity *s_penC;
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  s_penC = NewEntity("C");
  penA->ste_pfOnThink = [](CScrTestEntity *pen) { pen->ScheduleThink(2.0f, scrtThinkThunk()); };
  penB->ste_pfOnThink = [](CScrTestEntity *pen) {
    s_penC->ScheduleThink(3.0f, scrtThinkThunk());
    pen->CancelThinks();  // its think is not in the list any more: nothing
    pen->ScheduleThink(1.5f, scrtThinkThunk());
  };
  penA->ScheduleThink(0.0f, scrtThinkThunk());
  penB->ScheduleThink(0.5f, scrtThinkThunk());
  CScrTestEntity *penD = NewEntity("D");
  penD->ScheduleThink(5.0f, scrtThinkThunk());
  CEntryList &enl = Manager().stm_enlEntries;
  const INDEX iA = enl.FindObject(penA->MetaHandle());
  const INDEX iB = enl.FindObject(penB->MetaHandle());
  SetTime(1.0);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think A", "think B"}));
  EXPECT_EQ(Pending(), (std::vector<std::string>{"B@2.5", "A@3.0", "C@4.0", "D@5.0"}));
  EXPECT_EQ(enl.FindObject(penA->MetaHandle()), iA);
  EXPECT_EQ(enl.FindObject(s_penC->MetaHandle()), iB);
  EXPECT_NE(enl.FindObject(penB->MetaHandle()), iB);
  EXPECT_TRUE(enl.IsSound());
  // The slots not in use are blank.
  for (INDEX i = 0; i < enl.enl_aiFreeSlots.Count(); i++) {
    EXPECT_TRUE(enl.enl_asmeEntries[enl.enl_aiFreeSlots[i]].sme_mhObject == CMetaHandle());
  }
}

// Thinks that schedule their own object again run once in each step, in the
// order they ran in before, and a think scheduled meanwhile for the same time
// takes its place among them by the order of scheduling.
TEST_F(StateManagerThinks, SelfReschedulingThinksRunOncePerStepInOrderAmongOthers) {
  static CScrTestEntity *s_penD;
  static INDEX s_ctScheduleD;
  s_ctScheduleD = 1;
  CScrTestEntity *apen[3] = {NewEntity("A"), NewEntity("B"), NewEntity("C")};
  s_penD = NewEntity("D");
  for (CScrTestEntity *pen : apen) pen->ste_pfOnThink = [](CScrTestEntity *penSelf) {
    penSelf->ScheduleThink(1.0f, scrtThinkThunk());
  };
  // A also schedules D, once, for the time it schedules itself.
  apen[0]->ste_pfOnThink = [](CScrTestEntity *pen) {
    pen->ScheduleThink(1.0f, scrtThinkThunk());
    if (s_ctScheduleD-- > 0) s_penD->ScheduleThink(1.0f, scrtThinkThunk());
  };
  for (CScrTestEntity *pen : apen) pen->ScheduleThink(1.0f, scrtThinkThunk());
  CEntryList &enl = Manager().stm_enlEntries;
  const std::vector<std::vector<std::string>> aastrExpected = {
    {"think A", "think B", "think C"},
    {"think A", "think D", "think B", "think C"},
    {"think A", "think B", "think C"},
    {"think A", "think B", "think C"},
  };
  for (size_t iStep = 0; iStep < aastrExpected.size(); iStep++) {
    SetTime((DOUBLE)(iStep + 1));
    m_psd->Step();
    EXPECT_EQ(TakeEvents(), aastrExpected[iStep]) << iStep;
    const std::string strNext = "@" + std::to_string(iStep + 2) + ".0";
    std::vector<std::string> astrPending = {"A" + strNext, "B" + strNext, "C" + strNext};
    if (iStep == 0) astrPending.insert(astrPending.begin() + 1, "D" + strNext);
    EXPECT_EQ(Pending(), astrPending) << iStep;
    EXPECT_TRUE(enl.IsSound());
    // Each keeps its slot from step to step.
    for (INDEX i = 0; i < 3; i++) EXPECT_EQ(enl.FindObject(apen[i]->MetaHandle()), i);
  }
}

// Thinks that reschedule themselves, schedule and cancel others and delete
// objects, at random: the list stays sound and ordered, every object keeps
// at most one think and the index finds each.
TEST_F(StateManagerThinks, ThinksThatChangeTheListWhileTheyRunKeepItSound) {
  static std::vector<CScrTestEntity *> s_apen;
  static ULONG s_ulRandom;
  s_apen.clear();
  s_ulRandom = 777;
  for (INDEX i = 0; i < 60; i++) {
    CScrTestEntity *pen = NewEntity(std::to_string(i).c_str());
    pen->ste_pfOnThink = [](CScrTestEntity *penSelf) {
      for (INDEX iAct = 0; iAct < 2; iAct++) {
        s_ulRandom = s_ulRandom * 1664525UL + 1013904223UL;
        CScrTestEntity *penOther = s_apen[(s_ulRandom >> 8) % s_apen.size()];
        switch ((s_ulRandom >> 24) % 5) {
          case 0: penSelf->ScheduleThink((FLOAT)((s_ulRandom >> 16) % 3), scrtThinkThunk()); break;
          case 1: penOther->ScheduleThink((FLOAT)((s_ulRandom >> 16) % 3) + 0.5f, scrtThinkThunk()); break;
          case 2: penOther->CancelThinks(); break;
          case 3: penSelf->CancelThinks(); break;
          default: break;
        }
      }
    };
    s_apen.push_back(pen);
    pen->ScheduleThink((FLOAT)(i % 4), scrtThinkThunk());
  }
  CEntryList &enl = Manager().stm_enlEntries;
  for (INDEX iStep = 1; iStep <= 40; iStep++) {
    SetTime((DOUBLE)iStep);
    m_psd->Step();
    TakeEvents();
    ASSERT_TRUE(enl.IsSound()) << iStep;
    ExpectThinkListSound(enl, s_apen);
    // keeps the list from dying out
    if (enl.IsEmpty()) s_apen[iStep % s_apen.size()]->ScheduleThink(0.5f, scrtThinkThunk());
  }
}

TEST_F(StateManagerThinks, ThinksOfDeadObjectsAndWithoutFunctionAreDropped) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  CScrTestEntity *penC = NewEntity("C");
  penA->ScheduleThink(0.0f, scrtThinkThunk());
  penB->ScheduleThink(0.0f, nullptr);
  penC->ScheduleThink(0.0f, scrtThinkThunk());
  obDeleteObject(penA);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think C"}));
  EXPECT_TRUE(Manager().stm_enlEntries.IsEmpty());
}

// A declared method without parameters is called straight on the object, an
// undeclared function through the argument stack; both see the same object,
// and a method whose object is not of its class is not called at all.
TEST_F(StateManagerThinks, ThinksCallTheirFunctionWithTheirObjectEitherWay) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  CScrTestEntity *penC = NewEntity("C");
  penA->ScheduleThink(0.0f, scrtThinkThunk());
  penB->ScheduleThink(0.0f, &StateManagerRecordObject);
  // Stored under a class the method is not of.
  Manager().ScheduleThink(CMetaHandle(penC, mdTypeOf<CEntity>()), 0.0f, scrtThinkThunk());
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX iStep = 1; iStep <= 2; iStep++) {
    SetTime((DOUBLE)iStep);
    m_psd->Step();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think A", "thunk B"}));
    penA->ScheduleThink(0.0f, scrtThinkThunk());
    penB->ScheduleThink(0.0f, &StateManagerRecordObject);
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

// One think per object whatever its function; an OnStep runs before the
// thinks due in its step, so a think it replaces there never runs.
TEST_F(StateManagerThinks, AThinkOfAnotherFunctionReplacesThePendingOneEvenFromOnStep) {
  CScrTestEntity *penA = NewEntity("A");
  penA->ScheduleThink(1.0f, scrtThinkThunk());
  penA->ScheduleThink(2.0f, &StateManagerRecordObject);
  EXPECT_EQ(Pending(), (std::vector<std::string>{"A@2.0"}));
  SetTime(5.0);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"thunk A"}));

  CScrTestEntity *penB = NewEntity("B");
  penB->ScheduleThink(0.0f, scrtThinkThunk());
  penB->ste_pfOnStep = [](CScrTestEntity *pen) {
    pen->ste_pfOnStep = nullptr;
    pen->ScheduleThink(0.0f, &StateManagerRecordObject);
  };
  m_psd->AddStepper(penB, 0);
  m_psd->Step();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"step B", "thunk B"}));
  EXPECT_TRUE(Manager().stm_enlEntries.IsEmpty());
}

TEST_F(StateManagerThinks, AThinkThatKeepsReschedulingItselfAtOnceStopsAtThePassLimit) {
  CScrTestEntity *penA = NewEntity("A");
  CScrTestEntity *penB = NewEntity("B");
  penA->ste_pfOnThink = [](CScrTestEntity *pen) { pen->ScheduleThink(0.0f, scrtThinkThunk()); };
  penA->ScheduleThink(0.0f, scrtThinkThunk());
  penB->ScheduleThink(0.0f, scrtThinkThunk());
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  m_psd->Step();
  std::vector<std::string> astr = TakeEvents();
  EXPECT_EQ((INDEX)astr.size(), STM_MAXTHINKSPERPASS);
  EXPECT_EQ(astr[1], "think B");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The rest wait for the next pass, which reports no more.
  EXPECT_FALSE(Manager().stm_enlEntries.IsEmpty());
  m_psd->Step();
  EXPECT_EQ((INDEX)TakeEvents().size(), STM_MAXTHINKSPERPASS);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(StateManagerThinks, ThinksAreStoredByFunctionName) {
  CLogLines ll(LL_ERROR);
  const struct {
    FFunctionThunk pf;
    const char *strName;
    BOOL bError;
  } aNames[] = {
    {scrtThinkThunk(), "CScrTestEntity::Think", FALSE},
    {nullptr, "", FALSE},
    {&StateManagerUndeclared, "", TRUE},  // not declared
  };
  for (const auto &n : aNames) {
    ll.Take();
    EXPECT_STREQ(scrFunctionNameOfPointer(n.pf).GetName(), n.strName);
    EXPECT_EQ(ll.Count(LL_ERROR, "Error mapping thinker function pointer 0x"), n.bError ? 1 : 0);
  }
  // Read back: the name gives the function; an unknown name gives none.
  const struct {
    const char *strName;
    FFunctionThunk pf;
    BOOL bError;
  } aReads[] = {
    {"CScrTestEntity::Think", scrtThinkThunk(), FALSE},
    {"", nullptr, FALSE},
    {"CScrTestEntity::Gone", nullptr, TRUE},
  };
  for (const auto &r : aReads) {
    ll.Take();
    CSMEntry sme;
    sme.sme_idFunctionName = IDENT(r.strName);
    sme.sme_pfFunction = &StateManagerUndeclared;
    mdApplyOperation(DTO_POSTREAD, mdTypeOf<CSMEntry>(), &sme, DTOB_POSTREAD, 0);
    EXPECT_EQ(sme.sme_pfFunction, r.pf) << r.strName;
    EXPECT_EQ(ll.Has(std::string("Error mapping thinker function name \"") + r.strName + "\" to function pointer!\n"),
              r.bError != FALSE);
  }
}

TEST_F(StateManagerThinks, ADuplicatedStateManagerKeepsItsThinks) {
  CScrTestEntity *penA = NewEntity("A");
  penA->ScheduleThink(1.0f, scrtThinkThunk());
  const CMetaPointer mpCopy = mdDuplicateObject(CMetaPointer(), mdTypeOf<CStateManager>(), &Manager());
  ASSERT_TRUE(mpCopy.IsValid());
  CStateManager *pstmCopy = static_cast<CStateManager *>(mpCopy.mp_pvObject);
  const CEntryList &enl = pstmCopy->stm_enlEntries;
  ASSERT_NE(enl.enl_iHead, -1);
  EXPECT_STREQ(enl.enl_asmeEntries[enl.enl_iHead].sme_idFunctionName.GetName(), "CScrTestEntity::Think");
  // The copy finds the object's think, and runs it.
  pstmCopy->ScheduleThink(penA->MetaHandle(), 2.0f, scrtThinkThunk());
  EXPECT_EQ(enl.enl_asmeEntries[enl.enl_iHead].sme_iNextEntry, -1);
  pstmCopy->stm_tmCurrentTime = sltSeconds(2.0);
  pstmCopy->RunThinks();
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"think A"}));
  obDeleteObject(pstmCopy);
}

TEST_F(StateManagerThinks, AWrittenThinkIsReadBackWithItsFunction) {
  CScrTestEntity *penA = NewEntity("A");
  Manager().stm_tmCurrentTime = sltSeconds(4.0);
  penA->ScheduleThink(1.0f, scrtThinkThunk());
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStateManager>(), &Manager());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CStateManager>());
  CStateManager *pstmRead = static_cast<CStateManager *>(mp.mp_pvObject);
  const CEntryList &enl = pstmRead->stm_enlEntries;
  ASSERT_NE(enl.enl_iHead, -1);
  const CSMEntry &sme = enl.enl_asmeEntries[enl.enl_iHead];
  EXPECT_STREQ(sme.sme_idFunctionName.GetName(), "CScrTestEntity::Think");
  EXPECT_EQ(sme.sme_pfFunction, scrtThinkThunk());
  EXPECT_EQ(sme.sme_tmNextThink, sltSeconds(5.0));
  obDeleteObject(pstmRead);
}

TEST_F(StateManagerThinks, ADamagedThinkListReadFromAFileIsDropped) {
  // Three entries 0 -> 1 -> 2 and a free slot 3, then one damage each.
  const struct {
    const char *strDamage;
    INDEX iHead, iTail;
    INDEX aiNext[4], aiPrev[4];
    INDEX iFree;
    BOOL bSound;
  } acases[] = {
    {"none", 0, 2, {1, 2, -1, -1}, {-1, 0, 1, -1}, 3, TRUE},
    {"head outside", 9, 2, {1, 2, -1, -1}, {-1, 0, 1, -1}, 3, FALSE},
    {"next outside", 0, 2, {1, 7, -1, -1}, {-1, 0, 1, -1}, 3, FALSE},
    {"loop", 0, 2, {1, 0, -1, -1}, {-1, 0, 1, -1}, 3, FALSE},
    {"back link", 0, 2, {1, 2, -1, -1}, {-1, 2, 1, -1}, 3, FALSE},
    {"tail", 0, 1, {1, 2, -1, -1}, {-1, 0, 1, -1}, 3, FALSE},
    {"free slot in use", 0, 2, {1, 2, -1, -1}, {-1, 0, 1, -1}, 1, FALSE},
    {"free slot outside", 0, 2, {1, 2, -1, -1}, {-1, 0, 1, -1}, -4, FALSE},
  };
  CLogLines ll(LL_ERROR);
  // A read that fails part way never checks the list, but deleting what it
  // read still removes the objects' thinks.
  for (const BOOL bReadEnded : {TRUE, FALSE}) {
    for (const auto &c : acases) {
      SCOPED_TRACE(bReadEnded ? "read ended" : "read failed");
      ll.Take();
      CStateManager *pstm = new (mdTypeOf<CStateManager>()) CStateManager;
      CEntryList &enl = pstm->stm_enlEntries;
      for (INDEX i = 0; i < 4; i++) {
        CSMEntry &sme = enl.enl_asmeEntries.Push();
        sme.sme_tmNextThink = sltSeconds(i);
        sme.sme_iNextEntry = c.aiNext[i];
        sme.sme_iPrevEntry = c.aiPrev[i];
      }
      enl.enl_iHead = c.iHead;
      enl.enl_iTail = c.iTail;
      enl.enl_aiFreeSlots.Push(c.iFree);
      if (bReadEnded) {
        mdApplyOperation(DTO_POSTREAD, mdTypeOf<CStateManager>(), pstm, DTOB_POSTREAD, 0);
      } else {
        // An object that has no think: nothing else is removed.
        pstm->RemoveThinks(CMetaHandle(pstm, mdTypeOf<CStateManager>()));
      }
      EXPECT_EQ(enl.IsEmpty(), !c.bSound) << c.strDamage;
      EXPECT_EQ(ll.Has("The think list read is damaged; its 4 thinks are dropped.\n"), !c.bSound) << c.strDamage;
      // Either way the list works on.
      pstm->ScheduleThink(CMetaHandle(), 0.0f, nullptr);
      pstm->RunThinks();
      obDeleteObject(pstm);
    }
  }
}

TEST(StateManagerDelays, DelaysBecomeTimeUnitsThroughSinglePrecision) {
  const struct {
    FLOAT fDelay;
    SQUAD sqUnits;
  } aDelays[] = {
    {0.0f, 0},
    {1.0f, TIM_ONESECOND},
    {0.05f, 214748368},  // 0.05 * 2^32 in single precision
    {-2.0f, -2 * TIM_ONESECOND},
    {NAN, 0},
    {1e30f, (SQUAD)1 << 62},
    {-INFINITY, -((SQUAD)1 << 62)},
  };
  for (const auto &d : aDelays) EXPECT_EQ(stmDelayToTime(d.fDelay).value, d.sqUnits) << d.fDelay;
}

TEST(StateManagerDelays, TinyDelaysRoundHalfAwayFromZero) {
  const struct {
    FLOAT fDelay;
    SQUAD sqUnits;
  } aDelays[] = {
    {0x1p-33f, 1}, {-0x1p-33f, -1},        // half a unit
    {0x1p-34f, 0}, {-0x1p-34f, 0},          // a quarter
    {0x3p-34f, 1}, {-0x3p-34f, -1},         // three quarters
    {0x5p-33f, 3}, {-0x5p-33f, -3},         // two and a half
  };
  for (const auto &d : aDelays) EXPECT_EQ(stmDelayToTime(d.fDelay).value, d.sqUnits) << d.fDelay;
}

TEST(ThinkPlacements, StoredRotationsAreNormalisedAndAZeroOneIsTheIdentity) {
  const struct {
    Quaternion qIn;
    Quaternion qOut;
  } aCases[] = {
    {Quaternion(0, 0, 0, 0), Quaternion(0, 0, 0, 1)},
    {Quaternion(0, 0, 0, 2), Quaternion(0, 0, 0, 1)},
    {Quaternion(1, 1, 1, 1), Quaternion(0.5f, 0.5f, 0.5f, 0.5f)},
    {Quaternion(0, -3, 0, 4), Quaternion(0, -0.6f, 0, 0.8f)},
  };
  for (const auto &c : aCases) {
    QuatVect qv = QuatVect::Identity();
    wldStorePlacement(qv, QuatVect(c.qIn, Vector3f(1, 2, 3)));
    EXPECT_FLOAT_EQ(qv.q.x, c.qOut.x);
    EXPECT_FLOAT_EQ(qv.q.y, c.qOut.y);
    EXPECT_FLOAT_EQ(qv.q.z, c.qOut.z);
    EXPECT_FLOAT_EQ(qv.q.w, c.qOut.w);
    EXPECT_EQ(qv.v, Vector3f(1, 2, 3));
  }
}

}  // namespace
