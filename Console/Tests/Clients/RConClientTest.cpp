// The remote input client over the in-process protocol: each request as
// the server's session receives it, the request id, the callbacks, and a
// client without a protocol.

#include "Console/Clients/LocalRConClientProtocol.h"
#include "Console/Tests/Clients/ClientTestSupport.h"
#include "Console/Tests/RCon/RConServerFixture.h"
#include "Engine/Core/Profiler/Profiler.h"
#include <functional>

namespace {

class RConClientTest : public CRConServerFixture {
protected:
  clt::CProtocolNames rct_pn;
  CRConClient rct_rcc;
  std::vector<clt::SHeard> rct_ah;
  clt::SListener rct_l{"me", &rct_ah};

  void SetUp(void) override {
    CRConServerFixture::SetUp();
    rconStartLocalServerProtocol();
    rct_rcc.AddCallback(clt::Hear, &rct_l);
    rct_rcc.Connect("local", IDENT("GameConsole"));
  }
  void TearDown(void) override {
    // The session goes with the client, before the server protocol stops.
    rct_rcc.Disconnect();
    CRConServerFixture::TearDown();
  }
  CRConSession *ServerSession(void) {
    CLocalRConClientProtocol *plcp = dynamic_cast<CLocalRConClientProtocol *>(rct_rcc.GetProtocol());
    return plcp != nullptr ? plcp->rcls_prclsSession : nullptr;
  }
  // The fields of the message the session queued for the server, as the
  // request's table gives them: "i" an INDEX, "s" a string.
  static std::string Fields(CRConMessage &rcm, const char *strKinds) {
    std::string str;
    for (const char *pch = strKinds; *pch != 0; pch++) {
      if (!str.empty()) str += ",";
      str += *pch == 's' ? std::string(rcm.ReadString()) : std::to_string(rcm.ReadIndex());
    }
    // Nothing beyond the fields.
    if (rcm.GetBytesLeft() != 0) str += ",+" + std::to_string(rcm.GetBytesLeft());
    return str;
  }
};

TEST_F(RConClientTest, EachRequestCarriesItsTypeAndPayload) {
  ASSERT_NE(ServerSession(), nullptr);
  struct SCase {
    std::function<void(CRConClient &)> c_fSend;
    const char *c_strFields;  // the fields' kinds, type first
    std::string c_strExpected;
  };
  const std::vector<SCase> acCases = {
    {[](CRConClient &rcc) { rcc.SendExecute("say hi"); }, "is", "3,say hi"},
    {[](CRConClient &rcc) { rcc.SendCursorOffset(-2); }, "iii", "4,-2,-1"},
    {[](CRConClient &rcc) { rcc.SendSetString("abc"); }, "isi", "5,abc,-1"},
    {[](CRConClient &rcc) { rcc.SendSetOffset(7); }, "iii", "6,7,-1"},
    {[](CRConClient &rcc) { rcc.SendInsertString("de"); }, "isi", "7,de,-1"},
    {[](CRConClient &rcc) { rcc.SendDeleteString(3); }, "iii", "8,3,-1"},
    {[](CRConClient &rcc) { rcc.SendAutoCompleteList(); }, "i", "10"},
    {[](CRConClient &rcc) { rcc.SendHistoryList(-1); }, "ii", "12,-1"},
  };
  for (const SCase &c : acCases) {
    c.c_fSend(rct_rcc);
    CRConMessage rcm;
    ASSERT_TRUE(ServerSession()->FetchForServer(rcm)) << c.c_strExpected;
    EXPECT_EQ(Fields(rcm, c.c_strFields), c.c_strExpected);
    EXPECT_FALSE(ServerSession()->FetchForServer(rcm));
  }
}

TEST_F(RConClientTest, ARequestThatCarriesTheIdResetsItAndTheServerAnswersWithIt) {
  for (INDEX i = 0; i < 2; i++) {
    // Requests without the id leave it.
    rct_rcc.rcc_iRequestID = 41;
    rct_rcc.SendAutoCompleteList();
    rct_rcc.SendHistoryList(3);
    rct_rcc.SendExecute("");
    EXPECT_EQ(rct_rcc.rcc_iRequestID, 41);
    CRConMessage rcm;
    while (ServerSession()->FetchForServer(rcm)) rcm.Reset();
  }
  // The first request that carries it takes it along.
  rct_rcc.SendSetString("hello");
  EXPECT_EQ(rct_rcc.rcc_iRequestID, -1);
  rct_rcc.rcc_iRequestID = 42;
  rct_rcc.SendCursorOffset(-1);
  EXPECT_EQ(rct_rcc.rcc_iRequestID, -1);
  rconStepServer();
  EXPECT_EQ(std::string(ServerSession()->rcs_rciwInput.GetString()), "hello");
  EXPECT_EQ(ServerSession()->rcs_rciwInput.GetCursor(), 4);
  rct_ah.clear();
  rct_rcc.Update();
  // Both edits came back, in order, each with its own id.
  std::vector<INDEX> aiRequests;
  for (const clt::SHeard &h : rct_ah) {
    if (h.h_iType == RMT_INPUTCHANGED) aiRequests.push_back(h.h_iRequest);
  }
  EXPECT_EQ(aiRequests, (std::vector<INDEX>{41, 42}));
  // Edits after it carry -1.
  rct_rcc.SendInsertString("!");
  rconStepServer();
  rct_ah.clear();
  rct_rcc.Update();
  ASSERT_EQ(rct_ah.size(), 1u);
  EXPECT_EQ(rct_ah[0].h_iRequest, -1);
  EXPECT_EQ(rct_ah[0].h_strText, "hell!o");
}

TEST_F(RConClientTest, MessagesOfOneUpdateReachTheCallbacksInOrder) {
  clt::SListener lOther{"other", &rct_ah};
  rct_rcc.AddCallback(clt::Hear, &lOther);
  for (const char *strText : {"one", "two"}) {
    CRConMessage rcm;
    clt::BuildLoopback(rcm, strText);
    rct_rcc.GetProtocol()->Send(rcm);
  }
  rconStepServer();
  rct_ah.clear();
  rct_rcc.Update();
  EXPECT_EQ(clt::Texts(rct_ah, RMT_LOOPBACK, TRUE),
            (std::vector<std::string>{"me:one", "other:one", "me:two", "other:two"}));
  // Nothing is heard twice.
  rct_ah.clear();
  rct_rcc.Update();
  EXPECT_TRUE(clt::Texts(rct_ah, RMT_LOOPBACK).empty());
}

TEST_F(RConClientTest, AnUpdateIsTimedInItsOwnScopeOfTheMiscGroup) {
  ASSERT_FALSE(prfIsProfilingActive());
  prfRequestProfiling(TRUE);
  prfUpdateProfilingSwitch();
  auto Samples = []() -> SLONG {
    CProfileTimer *pptMisc = prfGetRootNode()->FindChild(IDENT("Misc"));
    CProfileTimer *ppt = pptMisc != nullptr ? pptMisc->FindChild(IDENT("RCon client")) : nullptr;
    if (ppt == nullptr) return 0;
    SQUAD sqTicks = 0;
    SLONG ctSamples = 0;
    ULONG ulFlags = 0;
    ppt->ReadTotals(sqTicks, ctSamples, ulFlags);
    return ctSamples;
  };
  const SLONG ctBefore = Samples();
  CProfileTimer *pptCurrent = prfGetCurrentNode();
  rct_rcc.Update();
  CRConClient rccNone;
  rccNone.Update();
  EXPECT_EQ(Samples(), ctBefore + 2);
  // The scope ends where it began.
  EXPECT_EQ(prfGetCurrentNode(), pptCurrent);
  prfRequestProfiling(FALSE);
  prfUpdateProfilingSwitch();
  prfSetCurrentNode(nullptr);
}

TEST_F(RConClientTest, WithoutAProtocolEveryRequestAndUpdateDoNothing) {
  CRConClient rcc;
  std::vector<clt::SHeard> ah;
  clt::SListener l{"none", &ah};
  rcc.AddCallback(clt::Hear, &l);
  // An unregistered protocol leaves the client without one.
  rcc.Connect("nosuch:here", IDENT("Me"));
  EXPECT_EQ(rcc.GetProtocol(), nullptr);
  rcc.rcc_iRequestID = 9;
  rcc.SendExecute("say hi");
  rcc.SendCursorOffset(1);
  rcc.SendSetString("x");
  rcc.SendSetOffset(1);
  rcc.SendInsertString("y");
  rcc.SendDeleteString(1);
  rcc.SendAutoCompleteList();
  rcc.SendHistoryList(-1);
  rcc.Update();
  EXPECT_EQ(rcc.rcc_iRequestID, 9);
  EXPECT_TRUE(ah.empty());
  // Nothing reached the server either.
  rconStepServer();
  EXPECT_EQ(CRConServer::Get()->rsv_cprotProtocols.Count(), 1);
  rcc.Disconnect();
  EXPECT_EQ(rcc.GetProtocol(), nullptr);
}

TEST_F(RConClientTest, ConnectingAgainReplacesTheProtocolAndItsSession) {
  CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
  ASSERT_EQ(plprot->GetSessionCount(), 1);
  rct_rcc.Connect("local", IDENT("GameConsole"));
  EXPECT_EQ(plprot->GetSessionCount(), 1);
  EXPECT_EQ(plprot->GetSession(0), ServerSession());
  rct_rcc.Disconnect();
  EXPECT_EQ(plprot->GetSessionCount(), 0);
  EXPECT_EQ(rct_rcc.GetProtocol(), nullptr);
}

}  // namespace
