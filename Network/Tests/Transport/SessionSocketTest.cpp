// Session sockets of a client and a server over the test socket layer, with
// a real clock and a frame time step the tests set: what a packet carries,
// the budget, acknowledgement, resending and the order of delivery.
#include "Network/Transport/SessionSocket.h"
#include "Network/Transport/CommInterface.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A target of remote calls: Aim replaces older calls of itself, Fire does not.
class CSessionCallTarget : public CObject {
public:
  // The type reported here has to be the class itself: sockets look up the flags of a called
  // function through the target object's type, and Aim's replacing flag is declared on this
  // struct.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CSessionCallTarget>(); }
  void Aim(void) {}
  void Fire(void) {}
};
// The two links name the function records by the first argument of mdFunctionType: 0 is Aim, 1 is
// Fire. That order also numbers the methods after those of the base, so reordering the records
// changes which function a test call reaches.
constexpr SDeclTypeLink _adtlSessionTargetMethods[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrSessionTarget[] = {
  mdFunctionType<&CSessionCallTarget::Aim>(0, "CSessionCallTarget", "Aim", "void")
    .Flags(DTF_REMOTECALL | NET_FUNCTION_REPLACES_OLDER),
  mdFunctionGlobal<&CSessionCallTarget::Aim>("CSessionCallTarget::Aim", 0),
  mdFunctionType<&CSessionCallTarget::Fire>(1, "CSessionCallTarget", "Fire", "void").Flags(DTF_REMOTECALL),
  mdFunctionGlobal<&CSessionCallTarget::Fire>("CSessionCallTarget::Fire", 1),
  mdStruct<CSessionCallTarget>("CSessionCallTarget").Base("CObject").Methods(_adtlSessionTargetMethods),
};
MD_DECLARE_BLOCK("SessionSocketTest", "SessionSocket", _adrSessionTarget);

// Real time for both sockets. It stands still unless a test moves it, so reservations, resend
// delays and round trips come out as exact numbers. The whole seconds sit in the upper 32 bits.
Time ss_tmClock{0};
Time SessionTestClock(void) { return ss_tmClock; }
// A frame of 0.05 s makes the sending window of 1.2 frames 0.06 s long, which the rate test relies
// on.
FLOAT SessionTestStep(void) { return 0.05f; }
// Fixed at 3 seconds and independent of Advance, so the time stamp in each expected packet header
// is a constant.
Time SessionTestSimulationTime(void) { return Time{(SQUAD)3 << 32}; }

// What the sockets' owner hears, and entity updates it packs on request.
class CSessionTestOwner : public CSessionSocketOwner {
public:
  std::vector<std::string> sto_astrEvents;
  INDEX sto_ctUpdatesToPack = 0;
  void PromoteDeferred(void) override { sto_astrEvents.push_back("promote"); }
  void PackUpdates(CBatch &ba, UBYTE *&pub, SLONG &slRoom) override {
    // The count goes down only after a message was accepted, because break skips the decrement.
    // What is left afterwards tells a test how many updates found no room. A refused message still
    // belongs to this method, hence the delete.
    for (; sto_ctUpdatesToPack > 0; sto_ctUpdatesToPack--) {
      CNMUpdateEntity *pnm = new CNMUpdateEntity;
      pnm->nmue_ulEntity = 77;
      pnm->nmue_aubUpdate.assign(4, 1);
      if (!ba.AddMessage(pnm, pub, slRoom)) {
        delete pnm;
        break;
      }
    }
  }
  void OnBatchDelivered(CBatch &ba) override {
    sto_astrEvents.push_back("delivered " + std::to_string(ba.ba_slGeneralSequence));
  }
  void OnBatchLost(CBatch &ba) override {
    sto_astrEvents.push_back("lost " + std::to_string(ba.ba_slGeneralSequence));
  }
};

// The result is allocated for Queue, which takes it over. A call packs to 12 bytes more than its
// arguments: 18 argument bytes give 30, 600 give 612. The two fill bytes differ so that a reliable
// and an unreliable call can be told apart in raw packets.
CNetworkMessage *SessionCall(BOOL bReliable, ULONG ulTarget, INDEX iFunction, INDEX ctArgumentBytes) {
  if (bReliable) {
    CNMReliableRPC *pnm = new CNMReliableRPC;
    pnm->nmrc_ulTarget = ulTarget;
    pnm->nmrc_iFunction = iFunction;
    pnm->nmrc_aubArguments.assign((size_t)ctArgumentBytes, 0x5A);
    return pnm;
  }
  CNMUnreliableRPC *pnm = new CNMUnreliableRPC;
  pnm->nmrc_bScriptCall = FALSE;
  pnm->nmrc_ulTarget = ulTarget;
  pnm->nmrc_iFunction = iFunction;
  pnm->nmrc_aubArguments.assign((size_t)ctArgumentBytes, 0xA5);
  return pnm;
}

// "R<target>" for a reliable call, "U<target>" for an unreliable one, the
// type number for any other message.
std::string SessionName(const CNetworkMessage &nm) {
  const CNMReliableRPC *pnmR = dynamic_cast<const CNMReliableRPC *>(&nm);
  if (pnmR != nullptr) return "R" + std::to_string(pnmR->nmrc_ulTarget);
  const CNMUnreliableRPC *pnmU = dynamic_cast<const CNMUnreliableRPC *>(&nm);
  if (pnmU != nullptr) return "U" + std::to_string(pnmU->nmrc_ulTarget);
  return std::to_string(nm.nm_ulType);
}

class SessionSocket : public ::testing::Test {
protected:
  // Members are destroyed in reverse order, so the session sockets go before the interfaces they
  // point to, and the interfaces before the layer that carries their sockets. Keep the
  // declarations in this order.
  CTestSocketLayer ss_tsl;
  CCommInterface ss_ciServer;
  CCommInterface ss_ciClient;
  CSessionSocket ss_ssServer;
  CSessionSocket ss_ssClient;

  void SetUp() override {
    // The clock gets its start value before it is installed, and both are done before the
    // interfaces start, so the handshake already runs on test time.
    ss_tmClock = Time{(SQUAD)1000 << 32};
    timSetRealTimeSource(SessionTestClock);
    netSetSessionClock(SessionTestStep, SessionTestSimulationTime);
    dbgRearmCodeGuardSites();
    ASSERT_TRUE(ss_ciServer.Start(NCM_SERVER));
    ASSERT_TRUE(ss_ciClient.Start(NCM_CLIENT));
    CExceptionContext ec;
    ss_ciClient.OpenPeer_t(ec, CTestSocketLayer::Address(ss_ciServer.ci_uwPort));
    // The handshake needs several exchanges. The bound of three rounds turns a handshake that
    // never completes into a failed assertion instead of an endless loop.
    for (INDEX i = 0; i < 3 && !ss_ciClient.IsClientReady(); i++) {
      ss_ciClient.Poll();
      ss_ciServer.Poll();
      ss_ciServer.Poll();
      ss_ciClient.Poll();
    }
    ASSERT_TRUE(ss_ciClient.IsClientReady());
    ss_ssServer.SetCommInterface(&ss_ciServer);
    ss_ssServer.Open(0);
    // A rate this high keeps the budget out of the way; tests about the budget set their own.
    ss_ssServer.SetMaxBPS(1000000);
    ss_ssClient.SetCommInterface(&ss_ciClient);
    ss_ssClient.Open(0);
    ss_ssClient.SetMaxBPS(1000000);
    // Forget the handshake's datagrams, so the record holds only what the tests send.
    ClientSocket().ts_atdSent.clear();
  }
  void TearDown() override {
    // The hooks are global and outlive the fixture, so they are taken out again for whatever test
    // runs next.
    netSetSessionClock(nullptr, nullptr);
    timSetRealTimeSource(nullptr);
  }
  void Advance(DOUBLE dSeconds) { ss_tmClock.value += llround(dSeconds * (DOUBLE)TIM_ONESECOND); }
  CTestSocket &ClientSocket(void) { return *static_cast<CTestSocket *>(ss_ciClient.ci_psoSocket); }
  CTestSocket &ServerSocket(void) { return *static_cast<CTestSocket *>(ss_ciServer.ci_psoSocket); }

  // The client sends one packet: the main area of its datagram (the packet
  // waits at the server unless bLose).
  std::vector<UBYTE> ClientSends(BOOL bLose = FALSE) {
    const size_t ctBefore = ClientSocket().ts_atdSent.size();
    ss_ssClient.SendPacket();
    ss_ciClient.Poll();
    if (ClientSocket().ts_atdSent.size() == ctBefore) return {};
    // The loss happens after sending: the datagram stays in the client's record but is taken from
    // the server's waiting list, so the bytes can still be compared.
    if (bLose) ServerSocket().ts_atdWaiting.pop_back();
    const std::vector<UBYTE> &aub = ClientSocket().ts_atdSent.back().td_aubBytes;
    // The leading length covers the type byte and the connection word as well as the main area. A
    // lone keep-alive has 8 header and 10 batch bytes, so the length reads 21 and 18 remain. The
    // main area starts after 2 + 1 + 2 = 5 bytes.
    const size_t ctMain = (size_t)(aub[0] | (aub[1] << 8)) - 3;
    return std::vector<UBYTE>(aub.begin() + 5, aub.begin() + 5 + (ptrdiff_t)ctMain);
  }
  // The server reads what came and answers with its acknowledgements, which
  // the client reads.
  void ServerAnswers(void) {
    ss_ciServer.Poll();
    ss_ssServer.ReadBatch();
    ss_ssServer.SendPacket();
    ss_ciServer.Poll();
    ss_ciClient.Poll();
    ss_ssClient.ReadBatch();
  }
  // NextMessage passes ownership to the caller and returns null when nothing more can be
  // delivered, so this empties the queue and frees each message.
  std::vector<std::string> ServerTakes(void) {
    std::vector<std::string> astr;
    while (CNetworkMessage *pnm = ss_ssServer.NextMessage()) {
      astr.push_back(SessionName(*pnm));
      delete pnm;
    }
    return astr;
  }
  // A main area as the client would send it: no acknowledgements, the
  // batches given.
  void DeliverMain(const std::vector<UBYTE> &aubMain, const std::vector<UBYTE> &aubSide = {}) {
    // The server has to recognise the datagram as part of the open connection, so it carries the
    // client's own connection word and comes from the client's address. Side bytes follow the
    // counted length, which is what places them in the second area.
    const UWORD uwWord = ss_ciClient.ci_apsSlots[0].GetConnectionWord();
    const UWORD uwLength = (UWORD)(aubMain.size() + 3);
    std::vector<UBYTE> aub = {(UBYTE)uwLength, (UBYTE)(uwLength >> 8), NPK_DATA, (UBYTE)uwWord, (UBYTE)(uwWord >> 8)};
    aub.insert(aub.end(), aubMain.begin(), aubMain.end());
    aub.insert(aub.end(), aubSide.begin(), aubSide.end());
    ss_tsl.Deliver(ss_ciServer.ci_uwPort, aub.data(), (SLONG)aub.size(), CTestSocketLayer::Address(ClientSocket().ts_uwPort));
  }
};

// Both sequences go as four bytes, lowest first, then the messages and the end byte. A batch with
// a one-byte keep-alive is therefore 4 + 4 + 1 + 1 = 10 bytes.
std::vector<UBYTE> SessionBatch(SLONG slGeneral, SLONG slReliable, const std::vector<UBYTE> &aubMessages) {
  std::vector<UBYTE> aub;
  for (SLONG sl : {slGeneral, slReliable}) {
    for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)((ULONG)sl >> (8 * i)));
  }
  aub.insert(aub.end(), aubMessages.begin(), aubMessages.end());
  aub.push_back(NET_BATCH_END);
  return aub;
}

// The time stamp of the test's simulation time and the two counts.
std::vector<UBYTE> SessionHeader(UWORD uwReceived = 0, UWORD uwMissing = 0) {
  // Shifting by 22 keeps ten bits of the fraction, so the stamp counts 1/1024 seconds: 3 seconds
  // give 3072, packed as 0, 12, 0, 0.
  const ULONG ulStamp = (ULONG)(((UQUAD)3 << 32) >> 22);
  return {(UBYTE)ulStamp, (UBYTE)(ulStamp >> 8), (UBYTE)(ulStamp >> 16), (UBYTE)(ulStamp >> 24),
          (UBYTE)uwReceived, (UBYTE)(uwReceived >> 8), (UBYTE)uwMissing, (UBYTE)(uwMissing >> 8)};
}

std::vector<UBYTE> SessionJoin(std::vector<std::vector<UBYTE>> aaub) {
  std::vector<UBYTE> aub;
  for (const auto &a : aaub) aub.insert(aub.end(), a.begin(), a.end());
  return aub;
}

std::vector<UBYTE> SessionPacked(const CNetworkMessage &nm) {
  std::vector<UBYTE> aub((size_t)nm.GetPackedSize());
  UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  nm.Pack(pub, slLeft);
  return aub;
}

}  // namespace

TEST_F(SessionSocket, AnIdleConnectionSendsAKeepAliveBatchInEveryPacket) {
  // The general sequence counts every batch, while the reliable one stays at 0 because a
  // keep-alive is not reliable and uses up no number.
  for (SLONG slGeneral = 0; slGeneral < 3; slGeneral++) {
    EXPECT_EQ(ClientSends(), SessionJoin({SessionHeader(), SessionBatch(slGeneral, 0, {NMT_KEEPALIVE})}));
  }
  // The server acknowledges each and delivers the keep-alives.
  ServerAnswers();
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"16", "16", "16"}));
  EXPECT_TRUE(ss_ssClient.ss_apbaUnacknowledged.empty());
  // Its own packet carried the three acknowledgements and its own keep-alive.
  const std::vector<UBYTE> &aubAnswer = ServerSocket().ts_atdSent.back().td_aubBytes;
  // The header counts three received and none missing, then come the sequences 0, 1 and 2 in four
  // bytes each, ahead of the batches.
  const std::vector<UBYTE> aubExpected = SessionJoin({SessionHeader(3, 0), {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},
                                                      SessionBatch(0, 0, {NMT_KEEPALIVE})});
  // Comparing up to the end of the datagram also proves that no second area follows.
  EXPECT_EQ(std::vector<UBYTE>(aubAnswer.begin() + 5, aubAnswer.end()), aubExpected);
}

TEST_F(SessionSocket, RateZeroGivesFiveHundredBytesAndReservesAThousandthOfASecondABytes) {
  {
    CLogLines ll(LL_TRACE);
    ss_ssClient.SetMaxBPS(0);
    EXPECT_TRUE(ll.Has("Set max BPS for session socket to: 0.\n"));
  }
  // Every call has its own target, so none can replace another in the queue and all 40 stay.
  for (INDEX i = 0; i < 40; i++) ss_ssClient.Queue(SessionCall(FALSE, 100 + i, 1, 18));  // 30 bytes each
  const Time tmBefore = ss_ssClient.ss_tmReservedUntil;
  const std::vector<UBYTE> aubMain = ClientSends();
  EXPECT_EQ(ss_ssClient.ss_slBudget, 500);
  // Header 8, batch header 8, sixteen calls of 30, the end byte.
  EXPECT_EQ(aubMain.size(), 8u + 8 + 16 * 30 + 1);
  EXPECT_EQ(ss_ssClient.ss_apnmOutgoing.size(), 24u);
  const DOUBLE dReserved = (DOUBLE)(ss_ssClient.ss_tmReservedUntil - tmBefore).value / (DOUBLE)TIM_ONESECOND;
  // The reservation counts 28 bytes and the 5 leading bytes of the datagram on top of the main
  // area: (497 + 28 + 5) / 1000 = 0.53 s.
  EXPECT_NEAR(dReserved, (aubMain.size() + 28 + 5) / 1000.0, 1e-6);
  // Half a second is spent: no packet until the reservation comes within
  // 1.2 frames of now.
  EXPECT_TRUE(ClientSends().empty());
  // A budget of -1 marks that no packet may go now, as opposed to one with little room.
  EXPECT_EQ(ss_ssClient.ss_slBudget, -1);
  // This leaves 0.05 s of the reservation, just inside the window of 0.06 s.
  Advance(dReserved - 0.05);
  EXPECT_FALSE(ClientSends().empty());
}

TEST_F(SessionSocket, WithoutASimulationPacketsGoAsTheBandwidthRunsOut) {
  // The test needs the state without any simulation, which it cannot bring about itself if one is
  // running.
  if (prjGetRunningSimulation() != nullptr) GTEST_SKIP() << "a simulation runs";
  netSetSessionClock(nullptr, nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The clock has not moved since the socket was opened, so no bandwidth has become free yet; 0.01
  // s later a packet goes, and a second one at the same instant does not.
  EXPECT_TRUE(ClientSends().empty());
  Advance(0.01);
  const std::vector<UBYTE> aubMain = ClientSends();
  ASSERT_EQ(aubMain.size(), 8u + 10);
  // With no simulation time to report, the stamp is zero.
  EXPECT_EQ(std::vector<UBYTE>(aubMain.begin(), aubMain.begin() + 4), std::vector<UBYTE>({0, 0, 0, 0}));
  EXPECT_TRUE(ClientSends().empty());
  // Running without a simulation is a regular state, so it must not trip a code guard.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(SessionSocket, AReliableMessageThatDoesNotFitHoldsBackTheRest) {
  CSessionTestOwner sto;
  ss_ssClient.SetOwner(&sto);
  ss_ssClient.SetMaxBPS(0);
  sto.sto_ctUpdatesToPack = 1;
  // This small call would fit, but the blocked reliable message keeps it waiting too, along with
  // the owner's update.
  ss_ssClient.Queue(SessionCall(FALSE, 1, 1, 4));
  ss_ssClient.Queue(SessionCall(TRUE, 2, 1, 600));   // 612 bytes
  ss_ssClient.Queue(SessionCall(TRUE, 3, 1, 4));
  // No room at 500 bytes: no batch at all, not even a keep-alive.
  EXPECT_EQ(ClientSends(), SessionHeader());
  EXPECT_EQ(sto.sto_ctUpdatesToPack, 1);
  EXPECT_EQ(ss_ssClient.ss_apnmOutgoing.size(), 3u);
  // At the full budget the reliable ones go first, then the rest.
  CLogLines ll(LL_ERROR);
  ss_ssClient.SetMaxBPS(1000000);
  // A message too large for even a full packet has to be dropped, since otherwise it would hold
  // back everything behind it for good.
  ss_ssClient.Queue(SessionCall(TRUE, 4, 1, 1000));  // never fits a packet
  // Moves past the bandwidth reserved by the earlier packet at the slow rate.
  Advance(1.0);
  ClientSends();
  EXPECT_TRUE(ll.Has("A network message of 1012 bytes does not fit into a packet; it is dropped.\n"));
  EXPECT_EQ(sto.sto_ctUpdatesToPack, 0);
  ss_ciServer.Poll();
  ss_ssServer.ReadBatch();
  // R2 and R3 overtake U1 although it was queued first. The owner's update, type 12, is packed
  // last, and call 4 is the one dropped.
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"R2", "R3", "U1", "12"}));
}

TEST_F(SessionSocket, MissingBatchesGoAgainOnlyWithReliableMessages) {
  CSessionTestOwner sto;
  ss_ssClient.SetOwner(&sto);
  ss_ssClient.Queue(SessionCall(FALSE, 1, 1, 4));
  ClientSends(TRUE);                                  // batch 0: unreliable only, lost
  ss_ssClient.Queue(SessionCall(TRUE, 2, 1, 4));
  ss_ssClient.Queue(SessionCall(FALSE, 3, 1, 4));
  sto.sto_ctUpdatesToPack = 1;
  ClientSends(TRUE);                                  // batch 1: reliable 0, lost
  ClientSends();                                      // batch 2: a keep-alive, arrives
  // Sending has already added promote events; clearing them leaves only what the answer causes.
  sto.sto_astrEvents.clear();
  ServerAnswers();
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"16"}));
  // Batch 2 arriving first shows the server the gap, so its answer names 2 as received and 0 and 1
  // as missing. Received ones are reported to the owner before lost ones.
  EXPECT_EQ(sto.sto_astrEvents, std::vector<std::string>({"delivered 2", "lost 0", "lost 1"}));
  // Batch 0 held nothing reliable and is forgotten at once; batch 1 stays, marked for resending.
  ASSERT_EQ(ss_ssClient.ss_apbaUnacknowledged.size(), 1u);
  EXPECT_TRUE(ss_ssClient.ss_apbaUnacknowledged[0]->ba_bLost);

  // The reliable one goes first with its sequences, its call alone; the
  // unreliable batch never again.
  CNMReliableRPC nmR;
  nmR.nmrc_ulTarget = 2;
  nmR.nmrc_iFunction = 1;
  nmR.nmrc_aubArguments.assign(4, 0x5A);
  // The header now acknowledges the server's own batch 0. The resent batch keeps general 1 and
  // reliable 0 but has shed its unreliable call and the entity update. The new batch takes general
  // 3 and reliable 1.
  EXPECT_EQ(ClientSends(), SessionJoin({SessionHeader(1, 0), {0, 0, 0, 0}, SessionBatch(1, 0, SessionPacked(nmR)),
                                        SessionBatch(3, 1, {NMT_KEEPALIVE})}));
  ServerAnswers();
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"R2", "16"}));
  EXPECT_TRUE(ss_ssClient.ss_apbaUnacknowledged.empty());
}

TEST_F(SessionSocket, AnUnacknowledgedBatchGoesAgainAfterHalfASecondReliableOnly) {
  CSessionTestOwner sto;
  ss_ssClient.SetOwner(&sto);
  ss_ssClient.Queue(SessionCall(TRUE, 2, 1, 4));
  ss_ssClient.Queue(SessionCall(FALSE, 3, 1, 4));
  ClientSends(TRUE);                                  // batch 0: reliable 0 and an unreliable call
  ss_ssClient.Queue(SessionCall(FALSE, 4, 1, 4));
  ClientSends(TRUE);                                  // batch 1: unreliable only
  Advance(0.4);
  // After 0.4 s nothing is overdue, so only a new batch goes. Its reliable sequence is 1, because
  // batch 0 used up number 0.
  EXPECT_EQ(ClientSends(TRUE), SessionJoin({SessionHeader(), SessionBatch(2, 1, {NMT_KEEPALIVE})}));
  sto.sto_astrEvents.clear();
  // Batches 0 and 1 are now 0.6 s old and overdue, while batch 2, at 0.2 s, is left alone.
  Advance(0.2);
  // What rode beside the reliable call counts as lost; the unreliable batch
  // is given up.
  CNMReliableRPC nmR;
  nmR.nmrc_ulTarget = 2;
  nmR.nmrc_iFunction = 1;
  nmR.nmrc_aubArguments.assign(4, 0x5A);
  EXPECT_EQ(ClientSends(), SessionJoin({SessionHeader(), SessionBatch(0, 0, SessionPacked(nmR)),
                                        SessionBatch(3, 1, {NMT_KEEPALIVE})}));
  // Overdue batches are reported before the owner is asked to promote, so the owner knows of the
  // losses when it prepares the new packet.
  EXPECT_EQ(sto.sto_astrEvents, std::vector<std::string>({"lost 0", "lost 1", "promote"}));
  ServerAnswers();
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"R2", "16"}));
}

TEST_F(SessionSocket, AReliableBatchArrivingLateIsDeliveredFirstUnreliableAtOnce) {
  CNMReliableRPC nmR1, nmR2;
  nmR1.nmrc_ulTarget = 1;
  nmR2.nmrc_ulTarget = 2;
  CNMUnreliableRPC nmU1, nmU2;
  nmU1.nmrc_ulTarget = 11;
  nmU2.nmrc_ulTarget = 12;
  const std::vector<UBYTE> aubFirst = SessionBatch(0, 0, SessionJoin({SessionPacked(nmR1), SessionPacked(nmU1)}));
  const std::vector<UBYTE> aubSecond = SessionBatch(1, 1, SessionJoin({SessionPacked(nmR2), SessionPacked(nmU2)}));
  // The batch with reliable sequence 1 comes before that with 0. R2 must wait for its predecessor,
  // while U12 has no order to keep.
  DeliverMain(SessionJoin({SessionHeader(), aubSecond}));
  ss_ciServer.Poll();
  ss_ssServer.ReadBatch();
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"U12"}));
  EXPECT_FALSE(ss_ssServer.HasDeliveredReliable(0));
  DeliverMain(SessionJoin({SessionHeader(), aubFirst, aubSecond}));
  ss_ciServer.Poll();
  ss_ssServer.ReadBatch();
  // Delivering reliable 0 releases the held R2. U12 does not come again, although its batch
  // arrives a second time.
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"R1", "U11", "R2"}));
  EXPECT_TRUE(ss_ssServer.HasDeliveredReliable(1));
  // The copy of the second batch went as a duplicate; both were acknowledged,
  // the second one twice.
  std::vector<SLONG> aslAcks;
  for (const SSessionAck &sa : ss_ssServer.ss_asaOutgoingAcks) {
    // The gap before batch 1 can also leave entries of the other kind, so only received ones are
    // collected. A duplicate is acknowledged again because the first acknowledgement may have been
    // lost, and the sender would otherwise keep resending.
    if (sa.sa_iKind == NAK_RECEIVED) aslAcks.push_back(sa.sa_slSequence);
  }
  EXPECT_EQ(aslAcks, std::vector<SLONG>({1, 0, 1}));
}

TEST_F(SessionSocket, ANewerCallOfAReplacingFunctionTakesTheOlderOnesPlace) {
  rttDeclareCore("SessionSocketTest");
  CSessionCallTarget *pob = new (mdTypeOf<CSessionCallTarget>()) CSessionCallTarget;
  CSessionCallTarget *pobOther = new (mdTypeOf<CSessionCallTarget>()) CSessionCallTarget;
  const ULONG ulTarget = Handle<CObject>(pob).GetValue();
  const ULONG ulOther = Handle<CObject>(pobOther).GetValue();
  const CDataType_Struct *pdtsBase = dynamic_cast<const CDataType_Struct *>(mdTypeOf<CObject>());
  // A call's function index counts the inherited methods first, so Aim, the first own method, has
  // the number of methods in the base as its index and Fire the next one.
  const INDEX iAim = pdtsBase != nullptr ? pdtsBase->dtst_ctMethods : 0;
  const INDEX iFire = iAim + 1;

  // The differing argument counts serve as marks that show afterwards which call sits where.
  ss_ssClient.Queue(SessionCall(FALSE, ulTarget, iAim, 1));
  ss_ssClient.Queue(SessionCall(FALSE, ulTarget, iFire, 1));
  ss_ssClient.Queue(SessionCall(FALSE, ulTarget, iFire, 2));
  ss_ssClient.Queue(SessionCall(TRUE, ulTarget, iAim, 3));
  ss_ssClient.Queue(SessionCall(FALSE, ulOther, iAim, 4));
  ss_ssClient.Queue(SessionCall(FALSE, ulTarget, iAim, 5));   // takes the first one's place
  std::vector<std::string> astr;
  for (const CNetworkMessage *pnm : ss_ssClient.ss_apnmOutgoing) {
    const CNMUnreliableRPC *pnmU = dynamic_cast<const CNMUnreliableRPC *>(pnm);
    const CNMReliableRPC *pnmR = dynamic_cast<const CNMReliableRPC *>(pnm);
    // SessionCall makes only these two kinds, so whatever is not unreliable here is a reliable
    // call.
    const size_t ctBytes = pnmU != nullptr ? pnmU->nmrc_aubArguments.size() : pnmR->nmrc_aubArguments.size();
    astr.push_back(SessionName(*pnm).substr(0, 1) + std::to_string(ctBytes));
  }
  // U5 stands where the first Aim stood, not at the end. Both Fire calls stay because that
  // function does not replace, R3 stays because it is reliable, and U4 because it has another
  // target.
  EXPECT_EQ(astr, std::vector<std::string>({"U5", "U1", "U2", "R3", "U4"}));
  ss_ssClient.ClearQueues();
  for (CSessionCallTarget *pobDelete : {pob, pobOther}) {
    memUncount(pobDelete, mdTypeOf<CSessionCallTarget>());
    delete pobDelete;
  }
}

TEST_F(SessionSocket, RoundTripsAreUnmeasuredUntilAcknowledged) {
  // -1 stands for unmeasured, since 0 would look like a very fast round trip.
  EXPECT_EQ(ss_ssClient.GetLastRoundTrip(), -1);
  for (SLONG sl : ss_ssClient.ss_aslRoundTrips) EXPECT_EQ(sl, -1);
  ClientSends();
  Advance(0.040);
  ClientSends();
  Advance(0.030);
  // One answer acknowledges both packets at 70 ms. The first left at 0 and the second at 40 ms,
  // which gives 70 and 30; the later packet sets the last round trip.
  ServerAnswers();
  EXPECT_EQ(ss_ssClient.GetLastRoundTrip(), 30);
  EXPECT_EQ(ss_ssClient.ss_aslRoundTrips[0], 70);
  EXPECT_EQ(ss_ssClient.ss_aslRoundTrips[1], 30);
  for (INDEX i = 2; i < NET_ROUND_TRIPS; i++) EXPECT_EQ(ss_ssClient.ss_aslRoundTrips[i], -1);
  ss_ssClient.Reset();
  EXPECT_EQ(ss_ssClient.GetLastRoundTrip(), -1);
  for (SLONG sl : ss_ssClient.ss_aslRoundTrips) EXPECT_EQ(sl, -1);
}

TEST_F(SessionSocket, MalformedPacketsLoseOnlyWhatTheyBreak) {
  const std::vector<UBYTE> aubKeepAlive = SessionBatch(0, 0, {NMT_KEEPALIVE});
  // Each case gives the main area, the messages that must still arrive, the number of code guard
  // reports and an error line, where null means that none is checked.
  const struct {
    const char *strCase;
    std::vector<UBYTE> aubMain;
    std::vector<std::string> astrDelivered;
    INDEX ctGuards;
    const char *strError;
  } aCases[] = {
    {"counts past the packet", SessionJoin({SessionHeader(0xFFFF, 0), aubKeepAlive}), {"16"}, 1, nullptr},
    {"short of the counts", {1, 2, 3, 4, 5}, {}, 0, nullptr},
    {"a batch without its header", SessionJoin({SessionHeader(), aubKeepAlive, {1, 2, 3}}), {"16"}, 0,
     "ReadBatch() didn't consume any data! Ignoring the 3 bytes left in the packet.\n"},
    {"an unknown message ends the packet", SessionJoin({SessionHeader(), SessionBatch(0, 0, {NMT_KEEPALIVE, 99}), aubKeepAlive}),
     {"16"}, 0, "Received a network message of an unknown type.\n"},
    {"no end byte", SessionJoin({SessionHeader(), {0, 0, 0, 0, 0, 0, 0, 0, NMT_KEEPALIVE}}), {"16"}, 0, nullptr},
    {"a far gap", SessionJoin({SessionHeader(), SessionBatch(0x7FFFFFFF, 0, {NMT_KEEPALIVE})}), {"16"}, 0, nullptr},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Reopening makes sequence 0 new again; otherwise the batches of later cases would be
    // discarded as duplicates.
    ss_ssServer.Open(0);
    // Guard sites are armed again so that a report in one case cannot hide one in the next.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    CLogLines ll(LL_ERROR);
    DeliverMain(c.aubMain);
    ss_ciServer.Poll();
    ss_ssServer.ReadBatch();
    EXPECT_EQ(ServerTakes(), c.astrDelivered);
    EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, c.ctGuards);
    if (c.strError != nullptr) {
      EXPECT_TRUE(ll.Has(c.strError));
    }
    // The far gap spans over two billion sequences. The list of missing ones is capped, with one
    // more entry for the batch that did arrive, so a single packet cannot make it grow without
    // limit.
    EXPECT_LE(ss_ssServer.ss_asaOutgoingAcks.size(), (size_t)NET_MAX_MISSING_PER_GAP + 1);
  }
}

TEST_F(SessionSocket, SideMessagesRideInTheSecondArea) {
  CNMDisconnect nm;
  nm.SetExplanation("Bye");
  ss_ssClient.QueueSide(nm);
  // QueueSide takes a reference and packs what it is given, so the same message can be queued
  // twice and arrives twice.
  ss_ssClient.QueueSide(nm);
  ClientSends();
  const std::vector<UBYTE> &aub = ClientSocket().ts_atdSent.back().td_aubBytes;
  const size_t ctMain = (size_t)(aub[0] | (aub[1] << 8)) - 3;
  // Side messages follow each other directly, without sequences or an end byte.
  EXPECT_EQ(std::vector<UBYTE>(aub.begin() + 5 + (ptrdiff_t)ctMain, aub.end()),
            SessionJoin({SessionPacked(nm), SessionPacked(nm)}));
  ss_ciServer.Poll();
  ss_ssServer.ReadBatch();
  for (INDEX i = 0; i < 2; i++) {
    std::unique_ptr<CNetworkMessage> pnm(ss_ssServer.NextSideMessage());
    ASSERT_NE(pnm, nullptr);
    EXPECT_STREQ(static_cast<CNMDisconnect *>(pnm.get())->nmd_strExplanation, "Bye");
  }
  EXPECT_EQ(ss_ssServer.NextSideMessage(), nullptr);
}

TEST_F(SessionSocket, AWorldChangeKeepsConnectionMessagesAndReliableSequences) {
  ss_ssClient.Queue(SessionCall(TRUE, 1, 1, 4));
  ss_ssClient.Queue(SessionCall(FALSE, 2, 1, 4));
  ss_ssClient.Queue(new CNMReliableKeepAlive);
  ClientSends(TRUE);                                  // batch 0, reliable 0: lost
  // The deletion is reliable, so this batch takes reliable sequence 1, which the server must
  // receive before it can deliver anything later.
  ss_ssClient.Queue(new CNMDeleteEntity);
  ClientSends(TRUE);                                  // batch 1, reliable 1: lost
  ss_ssClient.Queue(new CNMDisconnect);
  ss_ssClient.Queue(new CNMCreateEntity);
  ss_ssClient.Queue(SessionCall(FALSE, 3, 1, 4));
  ss_ssClient.PurgeForWorldChange();
  // Of what was still queued only the disconnect remains; the entity creation and the unreliable
  // call belonged to the old world.
  ASSERT_EQ(ss_ssClient.ss_apnmOutgoing.size(), 1u);
  EXPECT_EQ(ss_ssClient.ss_apnmOutgoing[0]->nm_ulType, (ULONG)NMT_DISCONNECT);
  // The lost batches go again: the first with its reliable call, the second,
  // left empty, with a reliable keep-alive, so that the peer's reliable
  // sequence goes on.
  Advance(0.6);
  ClientSends();
  ss_ciServer.Poll();
  ss_ssServer.ReadBatch();
  // The single 17 is the keep-alive that fills the emptied second batch; the one queued beside R1
  // does not come back. The disconnect, type 5, follows in a batch with reliable sequence 2,
  // deliverable only because 0 and 1 were both filled.
  EXPECT_EQ(ServerTakes(), std::vector<std::string>({"R1", "17", "5"}));
  EXPECT_TRUE(ss_ssServer.HasDeliveredReliable(2));
}
