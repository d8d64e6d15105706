// The protocol base: sessions by index, fetching in session order, replies,
// broadcasts, and stepping sessions that may remove themselves.

#include "Console/Tests/RCon/RConServerFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"

namespace {

// A session with a name of its own that counts its steps and may leave the
// protocol during one.
class CRsptSession : public CRConSession {
public:
  IDENT rs_idClient;
  INDEX *rs_pctSteps = nullptr;
  BOOL rs_bLeave = FALSE;
  explicit CRsptSession(const char *strClient, INDEX *pctSteps = nullptr) : rs_idClient(strClient), rs_pctSteps(pctSteps) {}
  IDENT GetClientID(void) const override { return rs_idClient; }
  void Step(CBaseRConServerProtocol *pprot) override {
    if (rs_pctSteps != nullptr) (*rs_pctSteps)++;
    if (rs_bLeave) pprot->RemoveSession(this);
  }
};

void QueueNumbered(CRConSession *prcs, INDEX iFirst, INDEX ct) {
  for (INDEX i = iFirst; i < iFirst + ct; i++) {
    CRConMessage rcm;
    rcm.WriteIndex(RMT_NONE);
    rcm.WriteIndex(i);
    prcs->QueueForServer(rcm);
  }
}

TEST_F(CRConServerFixture, SessionsAreReachedByIndexAndFetchedInOrder) {
  CBaseRConServerProtocol prot;
  CRConSession *prcsFirst = new CRsptSession("First");
  CRConSession *prcsSecond = new CRsptSession("Second");
  prot.AddSession(prcsFirst);
  prot.AddSession(prcsSecond);
  EXPECT_EQ(prot.GetSession(1), prcsSecond);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_EQ(prot.GetSession(2), nullptr);
  EXPECT_EQ(prot.GetSession(-1), nullptr);
  // A session listed twice, or none, is refused.
  prot.AddSession(prcsFirst);
  prot.AddSession(nullptr);
  EXPECT_EQ(prot.GetSessionCount(), 2);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);

  // The second queued first, yet the first session drains before it.
  QueueNumbered(prcsSecond, 100, 2);
  QueueNumbered(prcsFirst, 0, 3);
  EXPECT_TRUE(prot.HasDataForServer());
  std::vector<std::pair<INDEX, INDEX>> aFetched;
  CRConMessage rcm;
  INDEX iSession = -1;
  while (prot.FetchForServer(rcm, iSession)) {
    rcm.ReadIndex();
    aFetched.emplace_back(iSession, rcm.ReadIndex());
    // What arrives meanwhile at the first session comes before the rest of
    // the second's.
    if (aFetched.size() == 4) QueueNumbered(prcsFirst, 3, 1);
  }
  EXPECT_EQ(aFetched, (std::vector<std::pair<INDEX, INDEX>>{{0, 0}, {0, 1}, {0, 2}, {1, 100}, {0, 3}, {1, 101}}));
  EXPECT_FALSE(prot.HasDataForServer());

  // Replies go to one session, broadcasts to all.
  CRConMessage rcmReply;
  rcmReply.WriteIndex(RMT_CMD_EXECUTED);
  prot.SendTo(1, rcmReply);
  prot.Broadcast(rcmReply);
  EXPECT_EQ(Received(prcsFirst).size(), 1u);
  EXPECT_EQ(Received(prcsSecond).size(), 2u);
  prot.StopAll();
  EXPECT_EQ(prot.GetSessionCount(), 0);
}

TEST_F(CRConServerFixture, ASessionThatLeavesDuringItsStepDoesNotStopTheOthers) {
  CBaseRConServerProtocol prot;
  INDEX actSteps[3] = {};
  CRsptSession *aprcs[3];
  for (INDEX i = 0; i < 3; i++) {
    aprcs[i] = new CRsptSession(i == 1 ? "Leaving" : "Staying", &actSteps[i]);
    prot.AddSession(aprcs[i]);
  }
  aprcs[1]->rs_bLeave = TRUE;
  prot.Step();
  EXPECT_EQ(actSteps[0], 1);
  EXPECT_EQ(actSteps[1], 1);
  EXPECT_EQ(actSteps[2], 1);
  ASSERT_EQ(prot.GetSessionCount(), 2);
  EXPECT_EQ(prot.GetSession(0), aprcs[0]);
  EXPECT_EQ(prot.GetSession(1), aprcs[2]);
  prot.Step();
  EXPECT_EQ(actSteps[0], 2);
  EXPECT_EQ(actSteps[2], 2);
  // Every session ends with its protocol.
  prot.StopAll();
  EXPECT_EQ(prot.GetSessionCount(), 0);
}

TEST(RConServerProtocol, ProtocolsAndTheLocalSessionAreMadeByClassName) {
  rttDeclareCore();
  for (const char *strClass : {"CBaseRConServerProtocol", "CLocalRConServerProtocol", "CRConLocalSession"}) {
    CDataType *pdt = mdFindDataType(IDENT(strClass));
    ASSERT_NE(pdt, nullptr) << strClass;
    CMetaPointer mp;
    mdCreateObjectOfType(mp, pdt);
    ASSERT_NE(mp.mp_pvObject, nullptr) << strClass;
    EXPECT_EQ(mp.mp_pdtDataType, pdt) << strClass;
    mdDeleteObject(pdt, mp.mp_pvObject);
  }
  CMetaPointer mp;
  mdCreateObjectOfType(mp, mdFindDataType(IDENT("CLocalRConServerProtocol")));
  CBaseRConServerProtocol *pprot = static_cast<CBaseRConServerProtocol *>(mp.mp_pvObject);
  EXPECT_EQ(pprot->mdGetDataType(), mp.mp_pdtDataType);
  EXPECT_EQ(std::string(pprot->GetName()), "local");
  mdDeleteObject(mp.mp_pdtDataType, pprot);
  CRConLocalSession rcls;
  EXPECT_EQ(std::string(rcls.GetClientID().GetName()), "Local");
  EXPECT_TRUE(rcls.rcls_idClientID.IsEmpty());
}

}  // namespace
