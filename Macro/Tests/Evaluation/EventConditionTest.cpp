// Event conditions: plain, "any" and "all" lists, groups, conditions that
// were never begun, delivery to waiting threads and the registrations in
// the world's macro domain.

#include "Macro/Tests/Evaluation/EvalTestSupport.h"
#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Events/EventRegistrations.h"
#include "Macro/Domain/MacroDomain.h"
#include "Macro/Actions/ActionStatements.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/World/EventSender.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// Carries nothing but its identity and type: the tests only need objects that can be told apart as
// senders.
class CEvtSender : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEvtSender>(); }
};

namespace {

constexpr SDeclRecord _adrEvtSenders[] = {
  mdStruct<CEvtSender>("CEvtSender").Base("CObject"),
};
MD_DECLARE_BLOCK("EventConditionTest", "Senders", _adrEvtSenders);

}  // namespace

class EventCondition : public EvalFixture {
protected:
  CEvtSender *m_pobA = nullptr;
  CEvtSender *m_pobB = nullptr;

  void SetUp() override {
    EvalFixture::SetUp();
    // Declares the type block above, which has to happen before the senders are created with their
    // data type.
    rttDeclareCore("EventConditionTest");
    m_pobA = new (mdTypeOf<CEvtSender>()) CEvtSender;
    m_pobB = new (mdTypeOf<CEvtSender>()) CEvtSender;
    // Globals of the interpreter: every thread sees them.
    m_pmii->SetVariable(IDENT("a"), HandleOf(m_pobA));
    m_pmii->SetVariable(IDENT("b"), HandleOf(m_pobB));
  }
  void TearDown() override {
    // The threads and their event registrations go first, while the senders they refer to still
    // exist.
    EvalFixture::TearDown();
    obDeleteObject(m_pobA);
    obDeleteObject(m_pobB);
  }
  static CVariant HandleOf(CEvtSender *pob) { return CVariant::FromHandle(CMetaHandle(pob, mdTypeOf<CEvtSender>())); }
  // Counts all registrations in the world's macro domain. Each test has a new world, so the
  // numbers start from 0.
  INDEX Registrations(void) { return m_pwo->wo_pmdMacro->md_ateEvents.Count(); }

  // "event [any|all](var.Event, ...)", numbered.
  CEventBoolExpression *NewEvent(EEventExpressionType eet, std::initializer_list<std::pair<const char *, const char *>> aVarEvent) {
    CEventBoolExpression *pbme = macNewSegment<CEventBoolExpression>();
    pbme->ebe_eetType = eet;
    for (const auto &ve : aVarEvent) {
      // Push returns the new entry, which is then filled in place.
      CSingleEvent &se = pbme->ebe_aseEvents.Push();
      se.se_poeObject = evtVar(ve.first);
      se.se_idEvent = IDENT(ve.second);
    }
    return Numbered(pbme);
  }
  // The condition as a delivery of the sender's event sees it.
  static bool During(CBoolMacroExpression *pbme, CObject *pobSender, const char *strEvent) {
    CMacroContextSwitch mcs;
    macGetContext().mc_idEvent = IDENT(strEvent);
    macGetContext().mc_pobEventSender = pobSender;
    return pbme->Evaluate() != FALSE;
  }
};

TEST_F(EventCondition, PlainActsLikeAnyAndAllWaitsForEveryObject) {
  struct SCase { EEventExpressionType eet; bool bAfterB, bAfterA; };
  // The test sends B's event first, then A's. Plain and any are true at B and spent by the time A
  // comes; all only notes B and becomes true when A completes the list.
  const SCase acs[] = {{EET_PLAIN, true, false}, {EET_ANY, true, false}, {EET_ALL, false, true}};
  for (const SCase &cs : acs) {
    SCOPED_TRACE(cs.eet);
    CEventBoolExpression *pbme = NewEvent(cs.eet, {{"a", "Hit"}, {"b", "Hit"}});
    pbme->Begin();
    EXPECT_EQ(Registrations(), 2);
    EXPECT_FALSE(pbme->Evaluate());  // outside a delivery
    // The sender is right but the event name is not, so this must neither match nor count towards
    // all.
    EXPECT_FALSE(During(pbme, m_pobA, "Other"));
    EXPECT_EQ(During(pbme, m_pobB, "Hit"), cs.bAfterB);
    EXPECT_EQ(During(pbme, m_pobA, "Hit"), cs.bAfterA);
    // True once per instance; a reset waits afresh.
    EXPECT_FALSE(During(pbme, m_pobA, "Hit"));
    EXPECT_FALSE(During(pbme, m_pobB, "Hit"));
    pbme->Reset();
    // The reset replaces the two registrations by two new ones instead of adding to them.
    EXPECT_EQ(Registrations(), 2);
    // After the reset A alone is enough for plain and any. For all, B's earlier event is forgotten
    // and has to come again.
    EXPECT_EQ(During(pbme, m_pobA, "Hit"), cs.eet != EET_ALL);
    pbme->End();
    EXPECT_EQ(Registrations(), 0);
    macDeleteSegment(pbme);
  }
}

TEST_F(EventCondition, ConditionNeverBegunIsFalse) {
  CEventBoolExpression *pbme = NewEvent(EET_PLAIN, {{"a", "Hit"}});
  // Begin is what registers the objects, so even the right event from the right sender finds
  // nothing to match.
  EXPECT_FALSE(During(pbme, m_pobA, "Hit"));
  EXPECT_EQ(Registrations(), 0);
  macDeleteSegment(pbme);
}

TEST_F(EventCondition, GroupRegistersEveryLiveMemberAndAllNeedsThemAll) {
  CEvtSender *pobGone = new (mdTypeOf<CEvtSender>()) CEvtSender;
  CStaticStackArray<CMetaHandle> amh;
  amh.Push(CMetaHandle(m_pobA, mdTypeOf<CEvtSender>()));
  amh.Push(CMetaHandle(pobGone, mdTypeOf<CEvtSender>()));
  amh.Push(CMetaHandle(m_pobB, mdTypeOf<CEvtSender>()));
  // Deleted after its handle went into the array, so the group holds a handle whose object is
  // gone.
  obDeleteObject(pobGone);
  SetVar("g", CVariant::FromMetaHandleArray(amh));
  SetVar("n", CVariant::FromIndex(3));
  // Neither a number, NULL nor a missing name registers anything.
  CEventBoolExpression *pbme = NewEvent(EET_ALL, {{"g", "Hit"}, {"n", "Hit"}, {"unset", "Hit"}, {"a", ""}});
  pbme->Begin();
  // Only the two live members of g are registered, A and B. The entry for a has an empty event
  // name and adds nothing.
  EXPECT_EQ(Registrations(), 2);
  EXPECT_FALSE(During(pbme, m_pobA, "Hit"));
  // The entries that registered nothing do not hold the condition back: all is complete once A and
  // B have both sent.
  EXPECT_TRUE(During(pbme, m_pobB, "Hit"));
  pbme->End();

  // Nothing registered: never true.
  CEventBoolExpression *pbmeNothing = NewEvent(EET_ALL, {{"n", "Hit"}});
  pbmeNothing->Begin();
  // An all list with no registrations does not count as fulfilled.
  EXPECT_FALSE(During(pbmeNothing, m_pobA, "Hit"));
  pbmeNothing->End();
  macDeleteSegment(pbme);
  macDeleteSegment(pbmeNothing);
}

// A thread waiting in "Wait(100 times event(a.Hit, a.Hit))": the counter
// shows how often a delivery stepped it.
TEST_F(EventCondition, DeliveryStepsAWaitingThreadOnceAndItsDeletionUnregisters) {
  // The count is far above the number of deliveries here, so the Wait stays blocked and the count
  // can be read after each one.
  CCounterMacroExpression *pbmeCounter = macNewSegment<CCounterMacroExpression>(100);
  // The same object and event twice gives two registrations for one thread, which is what could
  // step it twice per delivery.
  pbmeCounter->me_pbmeCondition = NewEvent(EET_PLAIN, {{"a", "Hit"}, {"a", "Hit"}});
  CMacroStatementWait *pmsWait = macNewSegment<CMacroStatementWait>();
  pmsWait->ms_pbmeExpression = pbmeCounter;
  Numbered(pmsWait);
  CMacroThread *pmtWaiting = NewThread();
  // Places the thread on the Wait by hand, as no program runs here. The handle and the identifier
  // both have to name the same statement.
  pmtWaiting->mt_hmsCurrentStatement = pmsWait;
  pmtWaiting->mt_iCurrentStatement = pmsWait->mcs_iID;
  pmtWaiting->Step();  // enters the Wait: the condition begins
  EXPECT_TRUE(pmtWaiting->mt_bBlockedByWait);
  EXPECT_EQ(Registrations(), 2);

  // Reads the count from the waiting thread's instance, found by the counter's identifier. The
  // result -1 means there is no instance, so the 0 expected below also shows that one exists.
  auto TimesCounted = [&]() -> INDEX {
    for (INDEX i = 0; i < pmtWaiting->mt_ceiExpressions.Count(); i++) {
      CMacroExpressionInstance *pmei = pmtWaiting->mt_ceiExpressions[i];
      if (pmei->mei_iID == pbmeCounter->mcs_iID) return static_cast<CCounterMacroExpressionInstance *>(pmei)->mei_ctTimesOccured;
    }
    return -1;
  };
  macDeliverEvent(m_pobB, IDENT("Hit"));  // nobody listens to B
  EXPECT_EQ(TimesCounted(), 0);
  macDeliverEvent(m_pobA, IDENT("Hit"));
  // One delivery counts once although both registrations match it.
  EXPECT_EQ(TimesCounted(), 1);
  EXPECT_EQ(Registrations(), 2);  // the counter reset the event condition: fresh ones
  EXPECT_EQ(GetEventSender().Get(), m_pobA);
  EXPECT_EQ(macGetCurrentEvent(), IDENT());  // restored after the delivery

  // Taken out of the interpreter's list first, because TearDown deletes the threads that are still
  // in it.
  m_pmii->mi_cThreads.Remove(pmtWaiting);
  obDeleteObject(pmtWaiting);
  EXPECT_EQ(Registrations(), 0);
  macDeleteSegment(pmsWait);
}

TEST_F(EventCondition, WithoutAWorldNothingRegistersOrIsDelivered) {
  CEventBoolExpression *pbme = NewEvent(EET_ANY, {{"a", "Hit"}});
  // Only swaps the current world and leaves its reference count alone, so the world lives on
  // through m_pwo. It has to be put back before TearDown.
  CWorld *pwo = wldSwapCurrentWorldUncounted(nullptr);
  pbme->Begin();
  macDeliverEvent(m_pobA, IDENT("Hit"));
  EXPECT_FALSE(pbme->Evaluate());
  pbme->End();
  wldSwapCurrentWorldUncounted(pwo);
  EXPECT_EQ(Registrations(), 0);
  macDeleteSegment(pbme);
}
