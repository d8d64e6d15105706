// Entity events: what the sender delivers to HandleEvent and signals to the
// scripts waiting on the target, the script function that sends by display
// text, and the trace the debug view shows.

#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include "Network/NetworkState.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// What one HandleEvent call received.
struct SEvtReceived {
  // HandleEvent fills these fields by position from a braced list, so their order here must match
  // the push_back there.
  INDEX er_iEventID;
  BOOL er_bCaused;               // the event carries a causer
  // Zero both for an event that is no CCausedEntityEvent and for a caused event with a null
  // handle; er_bCaused tells the two apart.
  ULONG er_ulCaused;             // its handle value
  BOOL er_bScriptStillWaiting;   // a script still waited for any event on the target
};

// Stands in as sender, target and causer alike, and logs each delivery so that a test can check
// count, order and content after the send.
class CEvtTestEntity : public SBaseEntity {
public:
  Vector3f ete_vPosition = Vector3f(0, 0, 0);
  std::vector<SEvtReceived> ete_aerReceived;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEvtTestEntity>(); }
  void GetPlacement(QuatVect &qv) const override {
    qv = QuatVect::Identity();
    qv.v = ete_vPosition;
  }
  // Answers 100 plus the event's ID.
  INDEX HandleEvent(const CEntityEvent &ee) override {
    // The cast gives null for an event class without a causer, which the record then stores as
    // FALSE and 0.
    const CCausedEntityEvent *pce = dynamic_cast<const CCausedEntityEvent *>(&ee);
    BOOL bWaiting = FALSE;
    // Some tests send without making a script interface, so the script query runs only when there
    // is a current console.
    if (conGetCurrentConsole() != nullptr) {
      const ULONG ulHandle = Handle<SBaseEntity>(this).GetValue();
      // Only these three names are probed: a script waiting for nothing but VQ1Activate would
      // leave bWaiting FALSE.
      for (const char *strName : {"VQ1Start", "VQ1Trigger", "VQ1Stop"}) {
        bWaiting |= scrHasEventHandler(&ulHandle, IDENT(strName));
      }
    }
    ete_aerReceived.push_back({ee.ee_iEventID, pce != nullptr, pce != nullptr ? pce->ee_henCaused.GetValue() : 0,
                               bWaiting});
    // The offset keeps a delivered answer apart from an undelivered one: a delivered stop has ID 0
    // and answers 100, while EET_IGNORE answers 3 without reaching this method.
    return 100 + ee.ee_iEventID;
  }
};

// The display text is what the trace prints in parentheses after an entity's name, so the expected
// strings of the debug view tests depend on it.
constexpr SDeclRecord _adrEvtTest[] = {
  mdStruct<CEvtTestEntity>("CEvtTestEntity").Base("SBaseEntity").Display("Event test entity"),
};
MD_DECLARE_BLOCK("EntityEventTest", "EntityEventTest", _adrEvtTest);

// Every script event the sender may signal.
const char *const evt_astrScriptEvents[] = {
  "VQ1Start", "VQ1Stop", "VQ1Trigger", "VQ1Activate", "VQ1Deactivate", "VQ1EnvironmentStart",
  "VQ1EnvironmentStop", "VQ1StopBlindness", "VQ1StopDeafness", "VQ1TeleportMovingBrush",
};

// Sets up the global state that sending relies on (declared modules, project instance, debug
// configuration) and owns the entities. The network state is not reset here, so a test that
// changes it must put it back itself.
class EntityEvents : public ::testing::Test {
protected:
  CFixedTimeGame m_game;
  // TearDown deletes everything in this list; a test that deletes an entity early must take it out
  // first.
  std::vector<CEvtTestEntity *> m_apen;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    // A module declared by an earlier test is found again, so it is declared only when absent.
    if (modFindModule("EntityEventTest") == nullptr) mdDeclareModule("EntityEventTest");
    prjSetProjectInstance(&m_game);
    // The configuration is started once and kept for later tests, which is why TearDown switches
    // its flags off again instead of removing it.
    if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
  }
  void TearDown() override {
    for (CEvtTestEntity *pen : m_apen) obDeleteObject(pen);
    CDebugConfig *pdc = dbgGetDebugConfig();
    pdc->dc_bDebuggingAllowed = FALSE;
    dbgSetCategoryActive(dbg_idEventSenders, FALSE);
    dbgSetCategoryActive(dbg_idEventReceivers, FALSE);
    dbgRemoveAllDebugObjects();
    // m_game is a member of the fixture, so the global pointer to it has to be cleared before the
    // fixture is destroyed.
    prjSetProjectInstance(nullptr);
  }
  CEvtTestEntity *NewEntity(const char *strName, const Vector3f &vPosition = Vector3f(0, 0, 0)) {
    CEvtTestEntity *pen = memNewTypedObject<CEvtTestEntity>(mdTypeOf<CEvtTestEntity>());
    pen->en_strName = strName;
    pen->ete_vPosition = vPosition;
    m_apen.push_back(pen);
    return pen;
  }
  // Gives the entity to the state as a global of the name.
  static void Give(CTestLuaInterface &tli, const char *strName, CEvtTestEntity *pen) {
    lua_State *L = tli->lsi_pState;
    // The key goes on the stack before the value, as lua_rawset expects; it pops both, so the
    // stack ends at the height it started with.
    lua_pushstring(L, strName);
    scrPushObject(L, CMetaHandle(pen, mdTypeOf<CEvtTestEntity>()));
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  // Scripts wait for every script event of the target; the global "got"
  // lists, after the filters are processed, the names that arrived.
  static void WaitForAll(CTestLuaInterface &tli) {
    // The chunk starts got as an empty string, so a case in which no event arrives reads as "" and
    // not as nil.
    std::string strChunk = "got = '' for _, name in ipairs({";
    for (const char *strName : evt_astrScriptEvents) strChunk += std::string("'") + strName + "',";
    // Each name gets its own RunAsync, so one wait does not hold up the others. Each body waits
    // once and ends, so a name appears at most once in got, even if its event were signalled
    // twice.
    strChunk += "}) do RunAsync(function() Wait(Event(target[name])) got = got .. name .. ';' end) end";
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_TRUE(tli->RunChunk(strChunk.c_str(), 0));
  }
};

// Runs every row against a fresh target and script state, and compares three results: the answer
// of the send, the ID the entity received and the names the scripts heard.
TEST_F(EntityEvents, EachTypeDeliversItsEventAndSignalsItsScriptEvent) {
  const struct {
    // Held as a plain number and cast at the call, so that the table can also hold 13, which is no
    // enumerator.
    INDEX iType;
    INDEX iDelivered;  // -1: nothing
    const char *strScriptEvent;
    // 100 plus the delivered ID, as with EET_TRIGGER, ID 7 and answer 107. The two rows that
    // deliver nothing expect 3 and 13, values that HandleEvent cannot have produced for the IDs in
    // this table.
    INDEX iAnswer;
  } acases[] = {
    {EET_START, 1, "VQ1Start", 101},
    {EET_STOP, 0, "VQ1Stop", 100},
    {EET_TRIGGER, 7, "VQ1Trigger", 107},
    {EET_IGNORE, -1, "", 3},
    {EET_ACTIVATE, 2, "VQ1Activate", 102},
    {EET_DEACTIVATE, 3, "VQ1Deactivate", 103},
    {EET_ENVIRONMENTSTART, 4, "VQ1EnvironmentStart", 104},
    {EET_ENVIRONMENTSTOP, 5, "VQ1EnvironmentStop", 105},
    {EET_STARTATTACK, 10, "", 110},
    {EET_STOPATTACK, 11, "", 111},
    {EET_STOPBLINDNESS, 12, "VQ1StopBlindness", 112},
    {EET_STOPDEAFNESS, 13, "VQ1StopDeafness", 113},
    {EET_TELEPORTMOVINGBRUSH, 8, "VQ1TeleportMovingBrush", 108},
    {13, -1, "", 13},  // outside the type
  };
  CEvtTestEntity *penSender = NewEntity("Sender");
  for (const auto &c : acases) {
    CEvtTestEntity *penTarget = NewEntity("Target");
    CTestLuaInterface tli(SENV_CONSOLE);
    Give(tli, "target", penTarget);
    // The waits must be in place before the send, since the signal is meant for scripts already
    // waiting.
    WaitForAll(tli);
    EXPECT_EQ(SendEntityEvent(penSender, penTarget, (EventEType)c.iType, nullptr), c.iAnswer) << c.iType;
    // The waiting scripts resume here and not inside the send, so got may be read only after this
    // call.
    tli->ProcessSignaledFilters(sltSeconds(1));
    if (c.iDelivered < 0) {
      EXPECT_TRUE(penTarget->ete_aerReceived.empty()) << c.iType;
    } else {
      ASSERT_EQ(penTarget->ete_aerReceived.size(), 1u) << c.iType;
      EXPECT_EQ(penTarget->ete_aerReceived[0].er_iEventID, c.iDelivered) << c.iType;
    }
    // The whole string is compared, so a stop must give exactly "VQ1Stop;" and any additional
    // script event would fail the case.
    const std::string strExpected = *c.strScriptEvent != 0 ? std::string(c.strScriptEvent) + ";" : "";
    EXPECT_EQ(tli.Global("got"), strExpected) << c.iType;
    EXPECT_TRUE(penSender->ete_aerReceived.empty());
  }
}

TEST_F(EntityEvents, StartAndTriggerCarryTheCauserToTheScriptBeforeTheEntity) {
  const struct {
    EventEType eet;
    INDEX iDelivered;
    const char *strScriptEvent;
  } acases[] = {
    {EET_START, 1, "VQ1Start"},
    {EET_TRIGGER, 7, "VQ1Trigger"},
  };
  for (const auto &c : acases) {
    CEvtTestEntity *penTarget = NewEntity("Target");
    CEvtTestEntity *penCauser = NewEntity("Causer");
    CTestLuaInterface tli(SENV_CONSOLE);
    Give(tli, "target", penTarget);
    Give(tli, "causer", penCauser);
    // The script resumes after the send has returned, so it leaves what it read from the event in
    // the globals name and same for the checks below.
    const std::string strChunk = std::string("RunAsync(function() local e = Wait(Event(target.") + c.strScriptEvent +
                                 ")) name = e:GetName() same = e:GetCaused() == causer end)";
    ASSERT_TRUE(tli->RunChunk(strChunk.c_str(), 0));
    // The null sender shows that delivery needs a target but no sender.
    EXPECT_EQ(SendEntityEvent(nullptr, penTarget, c.eet, penCauser), 100 + c.iDelivered);
    ASSERT_EQ(penTarget->ete_aerReceived.size(), 1u);
    const SEvtReceived &er = penTarget->ete_aerReceived[0];
    EXPECT_EQ(er.er_iEventID, c.iDelivered);
    // Without this check a plain event would only show up below as a causer that fails to resolve.
    ASSERT_TRUE(er.er_bCaused);
    EXPECT_EQ(Handle<SBaseEntity>::FromValue(er.er_ulCaused).Get(), penCauser);
    // The script's filter was signalled (and left the event's set) before
    // HandleEvent ran.
    EXPECT_FALSE(er.er_bScriptStillWaiting);
    tli->ProcessSignaledFilters(sltSeconds(1));
    EXPECT_EQ(tli.Global("name"), c.strScriptEvent);
    EXPECT_EQ(tli.Global("same"), "true");
  }
  // Without a causer the events carry the null handle.
  CEvtTestEntity *penTarget = NewEntity("Alone");
  SendEntityEvent(nullptr, penTarget, EET_START, nullptr);
  ASSERT_EQ(penTarget->ete_aerReceived.size(), 1u);
  EXPECT_EQ(penTarget->ete_aerReceived[0].er_ulCaused, 0u);
}

TEST_F(EntityEvents, WithoutAWaitingScriptOnlyTheEntityHearsIt) {
  CEvtTestEntity *penTarget = NewEntity("Target");
  CEvtTestEntity *penOther = NewEntity("Other");
  CTestLuaInterface tli(SENV_CONSOLE);
  Give(tli, "target", penTarget);
  Give(tli, "other", penOther);
  // A script waits for the stop of another entity only.
  ASSERT_TRUE(tli->RunChunk("got = 0 RunAsync(function() Wait(Event(other.VQ1Stop)) got = 1 end)", 0));
  // The stop has ID 0, so a delivered one answers 100.
  EXPECT_EQ(SendEntityEvent(nullptr, penTarget, EET_STOP, nullptr), 100);
  tli->ProcessSignaledFilters(sltSeconds(1));
  EXPECT_EQ(tli.Global("got"), "0");
  EXPECT_EQ(penTarget->ete_aerReceived.size(), 1u);
}

TEST_F(EntityEvents, AnInstanceWithoutAuthoritySendsNothing) {
  // A connected client, and an interface that is neither client nor server.
  for (BOOL bClient : {TRUE, FALSE}) {
    CEvtTestEntity *penTarget = NewEntity("Target");
    CTestLuaInterface tli(SENV_CONSOLE);
    Give(tli, "target", penTarget);
    WaitForAll(tli);
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bConnectedClient = bClient;
    netSetState(ns);
    // With the debug view allowed and the category on, the zero object count below comes from the
    // missing authority and not from a disabled view.
    dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
    dbgSetCategoryActive(dbg_idEventReceivers, TRUE);
    EXPECT_EQ(SendEntityEvent(nullptr, penTarget, EET_START, penTarget), 0);
    // Restored right after the send, because the network state is global and TearDown leaves it
    // alone.
    netSetState(SNetworkState());
    tli->ProcessSignaledFilters(sltSeconds(1));
    EXPECT_TRUE(penTarget->ete_aerReceived.empty()) << bClient;
    EXPECT_EQ(tli.Global("got"), "") << bClient;
    EXPECT_EQ(dbgGetDebugObjectCount(), 0) << bClient;
  }
}

TEST_F(EntityEvents, ScriptsSendByDisplayTextIgnoringCase) {
  CEvtTestEntity *penSender = NewEntity("Sender");
  CEvtTestEntity *penCauser = NewEntity("Causer");
  CEvtTestEntity *penGone = NewEntity("Gone");
  // Taken while the entity is alive; the handle outlives it and then stands for a dead target or
  // causer in the table.
  const Handle<SBaseEntity> henGone(penGone);
  // Gone was the last entity made, so pop_back removes exactly that one; otherwise TearDown would
  // delete it a second time.
  m_apen.pop_back();
  obDeleteObject(penGone);
  const struct {
    const char *strType;
    BOOL bTargetGone;
    BOOL bCauserGone;
    INDEX iDelivered;  // -1: nothing
    // FALSE for the stop although a live causer is passed, because that event hands none on to the
    // entity.
    BOOL bCauserResolves;
  } acases[] = {
    {"STOP EVENT", FALSE, FALSE, 0, FALSE},
    {"EET_STOP", FALSE, FALSE, -1, FALSE},  // a value name, not a display text
    {"trigger event", FALSE, FALSE, 7, TRUE},
    {"Don't send event", FALSE, FALSE, -1, FALSE},
    {"", FALSE, FALSE, -1, FALSE},
    {"Start event", TRUE, FALSE, -1, FALSE},  // the target died
    {"Start event", FALSE, TRUE, 1, FALSE},   // the causer died: none
  };
  for (const auto &c : acases) {
    // Made even when the send goes to the dead handle, so the check can show that the event did
    // not land on another entity of the same kind.
    CEvtTestEntity *penTarget = NewEntity("Target");
    const Handle<SBaseEntity> henTarget = c.bTargetGone ? henGone : Handle<SBaseEntity>(penTarget);
    const Handle<SBaseEntity> henCauser = c.bCauserGone ? henGone : Handle<SBaseEntity>(penCauser);
    eeSendToTarget(Handle<SBaseEntity>(penSender), henTarget, c.strType, henCauser);
    if (c.iDelivered < 0) {
      EXPECT_TRUE(penTarget->ete_aerReceived.empty()) << c.strType;
      continue;
    }
    ASSERT_EQ(penTarget->ete_aerReceived.size(), 1u) << c.strType;
    const SEvtReceived &er = penTarget->ete_aerReceived[0];
    EXPECT_EQ(er.er_iEventID, c.iDelivered) << c.strType;
    EXPECT_EQ(Handle<SBaseEntity>::FromValue(er.er_ulCaused).Get() == penCauser, (bool)c.bCauserResolves)
      << c.strType;
  }
}

// Passes entities into a world script as named variables, and has it send twice: once with sender
// and causer, once with nil for both.
TEST_F(EntityEvents, WorldScriptsCallTheSendFunction) {
  CEvtTestEntity *penSender = NewEntity("Sender");
  CEvtTestEntity *penTarget = NewEntity("Target");
  CTestLuaInterface tli(SENV_WORLD);
  CStaticStackArray<SScriptVariable> asv;
  for (auto [strName, pen] : {std::pair{"sender", penSender}, std::pair{"target", penTarget}}) {
    SScriptVariable &sv = asv.Push();
    sv.sv_idName = IDENT(strName);
    sv.sv_vntValue = CVariant::FromHandle(CMetaHandle(pen, mdTypeOf<CEvtTestEntity>()));
  }
  // Collects error lines during the chunk, so a problem that is only logged fails the test even
  // when the chunk itself reports success.
  CLogLines ll(LL_ERROR);
  // 'Activate Event' differs in case from the other texts and must still match; nil must be
  // accepted as an empty handle.
  EXPECT_TRUE(tli->RunChunkWithVariables("eeSendToTarget(sender, target, 'Activate Event', sender) "
                                         "eeSendToTarget(nil, target, 'Stop event', nil)",
                                         &asv, 0));
  EXPECT_EQ(ll.Lines(), std::vector<std::string>());
  ASSERT_EQ(penTarget->ete_aerReceived.size(), 2u);
  EXPECT_EQ(penTarget->ete_aerReceived[0].er_iEventID, 2);
  EXPECT_EQ(penTarget->ete_aerReceived[1].er_iEventID, 0);
}

TEST_F(EntityEvents, TheTypeIsReflectedWithItsDisplayTexts) {
  CDataType *pdt = mdFindDataType(IDENT("EventEType"));
  ASSERT_NE(pdt, nullptr);
  // The display name lookup below gets the address of an SLONG, so the reflected size has to agree
  // with the four bytes behind it.
  EXPECT_EQ(pdt->dt_slSize, 4);
  SLONG slValue = EET_IGNORE;
  // Scripts select the event type by these same texts, so rewording one changes what
  // eeSendToTarget accepts.
  EXPECT_STREQ(mdGetValueDisplayName(pdt, &slValue).ConstData(), "Don't send event");
  slValue = EET_STARTATTACK;
  EXPECT_STREQ(mdGetValueDisplayName(pdt, &slValue).ConstData(), "OBSOLETE! - Start attack event");
}

// The trace objects of one owner in a category.
struct SEvtTrace {
  // Points into the debug view's own objects. A later event of the same owner replaces them, so
  // collect a new SEvtTrace after each send.
  const CDebugViewPoint *et_pdvp = nullptr;
  std::vector<const CDebugViewLine *> et_apdvl;
  // Counts every match, whatever its class, so an expected 2 means the point and the line with
  // nothing left over.
  INDEX et_ctObjects = 0;
};
SEvtTrace EvtTraceOf(SBaseEntity *penOwner, IDENT idCategory) {
  SEvtTrace et;
  // A null owner becomes the empty handle, which is how the trace of an event without a sender is
  // found.
  const CMetaHandle mhOwner = penOwner != nullptr ? CMetaHandle(penOwner, penOwner->mdGetDataType()) : CMetaHandle();
  for (INDEX i = 0; i < dbgGetDebugObjectCount(); i++) {
    const CDebugObject *pdo = dbgGetDebugObject(i);
    if (pdo->do_mhOwner != mhOwner || pdo->do_idCategory != idCategory) continue;
    et.et_ctObjects++;
    if (const CDebugViewPoint *pdvp = dynamic_cast<const CDebugViewPoint *>(pdo)) et.et_pdvp = pdvp;
    if (const CDebugViewLine *pdvl = dynamic_cast<const CDebugViewLine *>(pdo)) et.et_apdvl.push_back(pdvl);
  }
  return et;
}

TEST_F(EntityEvents, TheDebugViewShowsEachEntitysLatestEvent) {
  CEvtTestEntity *penA = NewEntity("A", Vector3f(1, 2, 3));
  CEvtTestEntity *penB = NewEntity("B", Vector3f(4, 5, 6));
  CEvtTestEntity *penC = NewEntity("C", Vector3f(7, 8, 9));
  // Not allowed: nothing is shown even with the categories on.
  dbgSetCategoryActive(dbg_idEventSenders, TRUE);
  dbgSetCategoryActive(dbg_idEventReceivers, TRUE);
  SendEntityEvent(penA, penB, EET_START, penC);
  EXPECT_EQ(dbgGetDebugObjectCount(), 0);

  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  // The fixed clock supplies the "(1.5)" at the end of the expected text.
  m_game.ftg_tmNow = sltSeconds(1.5);
  SendEntityEvent(penA, penB, EET_START, penC);
  // A point and a line for the sender, and the same pair for the receiver.
  EXPECT_EQ(dbgGetDebugObjectCount(), 4);
  const SEvtTrace etA = EvtTraceOf(penA, dbg_idEventSenders);
  const SEvtTrace etB = EvtTraceOf(penB, dbg_idEventReceivers);
  ASSERT_NE(etA.et_pdvp, nullptr);
  ASSERT_NE(etB.et_pdvp, nullptr);
  // The causer is shown by its class name, while sender and target show their own name and display
  // text.
  EXPECT_STREQ(etA.et_pdvp->do_strText.ConstData(),
               "From: A (Event test entity)\nTo: B (Event test entity)\nCaused by: CEvtTestEntity\n"
               "Event: Start event (1.5)");
  EXPECT_EQ(etB.et_pdvp->do_strText, etA.et_pdvp->do_strText);
  EXPECT_EQ(etA.et_pdvp->dvp_vPoint, Vector3f(1, 2, 3));
  EXPECT_EQ(etB.et_pdvp->dvp_vPoint, Vector3f(4, 5, 6));
  EXPECT_EQ(etA.et_pdvp->dvp_col, 0xFFFFFFFFUL);
  EXPECT_EQ(etB.et_pdvp->dvp_col, 0xFFFFFF00UL);
  // Both lines run from sender to receiver; only the colour, shared with the point of the same
  // trace, tells the categories apart.
  for (const SEvtTrace *pet : {&etA, &etB}) {
    ASSERT_EQ(pet->et_apdvl.size(), 1u);
    const CDebugViewLine &dvl = *pet->et_apdvl[0];
    EXPECT_STREQ(dvl.do_strName.ConstData(), "Event direction");
    EXPECT_EQ(dvl.dvl_v0, Vector3f(1, 2, 3));
    EXPECT_EQ(dvl.dvl_v1, Vector3f(4, 5, 6));
    EXPECT_EQ(dvl.dvl_col, pet->et_pdvp->dvp_col);
  }

  // A's next event replaces its trace; B keeps what it received.
  SendEntityEvent(penA, penC, EET_IGNORE, nullptr);
  const SEvtTrace etA2 = EvtTraceOf(penA, dbg_idEventSenders);
  // Two and not four: the old point and line to B are gone.
  EXPECT_EQ(etA2.et_ctObjects, 2);
  ASSERT_EQ(etA2.et_apdvl.size(), 1u);
  EXPECT_EQ(etA2.et_apdvl[0]->dvl_v1, Vector3f(7, 8, 9));
  EXPECT_STREQ(etA2.et_pdvp->do_strText.ConstData(),
               "From: A (Event test entity)\nTo: C (Event test entity)\nEvent: Don't send event (1.5)");
  EXPECT_EQ(EvtTraceOf(penB, dbg_idEventReceivers).et_ctObjects, 2);
  EXPECT_EQ(EvtTraceOf(penC, dbg_idEventReceivers).et_ctObjects, 2);
  // Two objects each for A as sender and for B and C as receivers.
  EXPECT_EQ(dbgGetDebugObjectCount(), 6);
}

TEST_F(EntityEvents, TheTraceFollowsTheActiveCategoriesAndAMissingSender) {
  CEvtTestEntity *penB = NewEntity("B", Vector3f(4, 5, 6));
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  dbgSetCategoryActive(dbg_idEventSenders, TRUE);
  // Without a target nothing is shown or delivered.
  EXPECT_EQ(SendEntityEvent(penB, nullptr, EET_STOP, nullptr), 0);
  EXPECT_EQ(dbgGetDebugObjectCount(), 0);
  // Without a sender: the empty owner's point at the origin, no line; the
  // receivers category is off.
  SendEntityEvent(nullptr, penB, EET_STOP, nullptr);
  const SEvtTrace et = EvtTraceOf(nullptr, dbg_idEventSenders);
  ASSERT_NE(et.et_pdvp, nullptr);
  EXPECT_EQ(et.et_ctObjects, 1);
  EXPECT_EQ(et.et_pdvp->dvp_vPoint, Vector3f(0, 0, 0));
  // The missing sender leaves its name and display text empty, hence "From:  ()" with two spaces.
  // This test never sets the clock, so the time reads 0.
  EXPECT_STREQ(et.et_pdvp->do_strText.ConstData(), "From:  ()\nTo: B (Event test entity)\nEvent: Stop event (0)");
  EXPECT_EQ(dbgGetDebugObjectCount(), 1);
}

}  // namespace
