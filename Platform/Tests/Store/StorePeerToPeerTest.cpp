// Peer-to-peer packets between two services: a session opens by sending;
// packets from a user without a session are held and asked about once,
// released by accepting and dropped by closing; bad sends are refused.

#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StorePeerToPeer.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Tests/Store/StoreTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// This file's own rendezvous ports, one a test.
const UWORD uwPeerPortHeld = 25846;
const UWORD uwPeerPortBad = 25847;
const UWORD uwPeerPortExpiry = 25848;
const UWORD uwPeerPortRestart = 25850;

// Sends once the sender's instance knows the receiver's port.
BOOL PeerSend(CStoreTestService &stsFrom, CStoreTestService &stsTo, const std::string &str) {
  BOOL bSent = FALSE;
  stotPumpUntil({&stsFrom, &stsTo}, [&]() {
    bSent = stsFrom.ss.PeerToPeer().SendP2PPacket(stsTo.ss.GetUserID(), str.data(), (ULONG)str.size(), FALSE);
    return bSent != 0;
  });
  return bSent;
}

// Everything readable now, as texts.
std::vector<std::string> PeerReadAll(CStoreTestService &sts, UQUAD uqFrom) {
  std::vector<std::string> astr;
  ULONG ulSize;
  while (sts.ss.PeerToPeer().IsP2PPacketAvailable(ulSize)) {
    std::string str(ulSize, 0);
    ULONG ulRead = 0;
    UQUAD uqSender = 0;
    if (!sts.ss.PeerToPeer().ReadP2PPacket(str.data(), ulSize, ulRead, uqSender)) break;
    EXPECT_EQ(uqSender, uqFrom);
    str.resize(ulRead);
    astr.push_back(str);
  }
  return astr;
}

TEST(StorePeerToPeer, PacketsAreHeldUntilAcceptedAndDroppedWhenClosed) {
  CStoreTestService a(uwPeerPortHeld, "Alice"), b(uwPeerPortHeld, "Bob");
  INDEX ctRequests = 0;
  UQUAD uqAsker = 0;
  a.ss.RegisterCallback(SEK_P2P_SESSION_REQUEST, [&](const SStoreEvent &se) {
    ctRequests++;
    uqAsker = se.se_uqOther;
  });
  const UQUAD uqB = b.ss.GetUserID();
  // The first packets to a user not yet heard of wait for its lookup: none
  // is lost.
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return a.ss.Rendezvous().IsRegistered() && b.ss.Rendezvous().IsRegistered(); }));
  ASSERT_TRUE(b.ss.PeerToPeer().SendP2PPacket(a.ss.GetUserID(), "one", 3, FALSE));
  EXPECT_TRUE(b.ss.PeerToPeer().IsSessionOpen(a.ss.GetUserID()));
  ASSERT_TRUE(b.ss.PeerToPeer().SendP2PPacket(a.ss.GetUserID(), "two", 3, TRUE));
  ASSERT_TRUE(b.ss.PeerToPeer().SendP2PPacket(a.ss.GetUserID(), "three", 5, FALSE));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return a.ss.PeerToPeer().CountHeld(uqB) == 3 && ctRequests > 0; }));
  // One request for the run; nothing is readable while it is held.
  stotPumpFor({&a, &b}, 0.05);
  EXPECT_EQ(ctRequests, 1);
  EXPECT_EQ(uqAsker, uqB);
  EXPECT_FALSE(a.ss.PeerToPeer().IsSessionOpen(uqB));
  EXPECT_TRUE(PeerReadAll(a, uqB).empty());

  ASSERT_TRUE(a.ss.PeerToPeer().AcceptP2PSessionWithUser(uqB));
  EXPECT_EQ(PeerReadAll(a, uqB), (std::vector<std::string>{"one", "two", "three"}));
  // Now the session is open both ways: packets arrive at once.
  ASSERT_TRUE(PeerSend(a, b, "back"));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() {
    ULONG ul;
    return b.ss.PeerToPeer().IsP2PPacketAvailable(ul) != 0;
  }));
  // A packet larger than the buffer is cut to it.
  char ach[2];
  ULONG ulRead = 0;
  UQUAD uqFrom = 0;
  ASSERT_TRUE(b.ss.PeerToPeer().ReadP2PPacket(ach, sizeof(ach), ulRead, uqFrom));
  EXPECT_EQ(ulRead, 2u);
  EXPECT_EQ(std::string(ach, 2), "ba");
  EXPECT_EQ(uqFrom, a.ss.GetUserID());
  EXPECT_FALSE(b.ss.PeerToPeer().ReadP2PPacket(ach, sizeof(ach), ulRead, uqFrom));

  // Closing drops the session and what waits; the next packet is a new run.
  ASSERT_TRUE(a.ss.PeerToPeer().CloseP2PSessionWithUser(uqB));
  ASSERT_TRUE(PeerSend(b, a, "later"));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return ctRequests == 2; }));
  ASSERT_TRUE(a.ss.PeerToPeer().CloseP2PSessionWithUser(uqB));
  EXPECT_EQ(a.ss.PeerToPeer().CountHeld(uqB), 0);
  ASSERT_TRUE(a.ss.PeerToPeer().AcceptP2PSessionWithUser(uqB));
  EXPECT_TRUE(PeerReadAll(a, uqB).empty());

  // A run holds at most so many packets.
  ASSERT_TRUE(a.ss.PeerToPeer().CloseP2PSessionWithUser(uqB));
  for (INDEX i = 0; i < STO_P2P_MAX_HELD + 10; i++) {
    const std::string str = std::to_string(i);
    ASSERT_TRUE(b.ss.PeerToPeer().SendP2PPacket(a.ss.GetUserID(), str.data(), (ULONG)str.size(), FALSE));
  }
  stotPumpFor({&a, &b}, 0.1);
  EXPECT_EQ(a.ss.PeerToPeer().CountHeld(uqB), STO_P2P_MAX_HELD);
  EXPECT_EQ(ctRequests, 3);
  ASSERT_TRUE(a.ss.PeerToPeer().AcceptP2PSessionWithUser(uqB));
  const std::vector<std::string> astr = PeerReadAll(a, uqB);
  ASSERT_EQ(astr.size(), (size_t)STO_P2P_MAX_HELD);
  EXPECT_EQ(astr.front(), "0");
}

TEST(StorePeerToPeer, BadSendsAreRefused) {
  CStoreTestService a(uwPeerPortBad, "Alice"), b(uwPeerPortBad, "Bob");
  ASSERT_TRUE(PeerSend(a, b, "known"));
  const std::string strBig(STO_P2P_MAX_PACKET + 1, 'x');
  const UQUAD uqB = b.ss.GetUserID();
  struct SCase {
    const char *strName;
    UQUAD uqTo;
    const void *pv;
    ULONG ulSize;
  } acases[] = {
    {"empty", uqB, "x", 0},
    {"no data", uqB, nullptr, 4},
    {"too large", uqB, strBig.data(), (ULONG)strBig.size()},
    {"no user", 0, "x", 1},
    {"a lobby", stoMakeLobbyID(5), "x", 1},
    {"oneself", a.ss.GetUserID(), "x", 1},
  };
  for (const SCase &c : acases) {
    EXPECT_FALSE(a.ss.PeerToPeer().SendP2PPacket(c.uqTo, c.pv, c.ulSize, FALSE)) << c.strName;
  }
  // The largest packet goes.
  EXPECT_TRUE(a.ss.PeerToPeer().SendP2PPacket(uqB, strBig.data(), STO_P2P_MAX_PACKET, FALSE));
  // A user the directory does not know is asked for once; then refused.
  const UQUAD uqStranger = stoMakeUserID(0x7FFFFFF1);
  EXPECT_TRUE(a.ss.PeerToPeer().SendP2PPacket(uqStranger, "x", 1, FALSE));
  EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return !a.ss.PeerToPeer().SendP2PPacket(uqStranger, "x", 1, FALSE); }));
  EXPECT_FALSE(a.ss.PeerToPeer().SendP2PPacket(uqStranger, "x", 1, FALSE));
  // A stopped service sends nothing.
  a.ss.Stop();
  EXPECT_FALSE(a.ss.PeerToPeer().SendP2PPacket(uqB, "x", 1, FALSE));
  ULONG ul;
  EXPECT_FALSE(a.ss.PeerToPeer().IsP2PPacketAvailable(ul));
}

TEST(StorePeerToPeer, HeldPacketsExpireAndTheNextOneAsksAgain) {
  CStoreTestClock stc;
  CStoreTestService a(uwPeerPortExpiry, "Alice"), b(uwPeerPortExpiry, "Bob");
  INDEX ctRequests = 0;
  a.ss.RegisterCallback(SEK_P2P_SESSION_REQUEST, [&](const SStoreEvent &) { ctRequests++; });
  const UQUAD uqB = b.ss.GetUserID();
  ASSERT_TRUE(PeerSend(b, a, "old"));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return a.ss.PeerToPeer().CountHeld(uqB) == 1; }));
  // Still held just before the end of its time, gone after it.
  stc.Advance(STO_P2P_HOLD_SECONDS - 0.5);
  a.ss.RunCallbacks();
  EXPECT_EQ(a.ss.PeerToPeer().CountHeld(uqB), 1);
  stc.Advance(1.0);
  a.ss.RunCallbacks();
  EXPECT_EQ(a.ss.PeerToPeer().CountHeld(uqB), 0);
  EXPECT_EQ(ctRequests, 1);
  ASSERT_TRUE(PeerSend(b, a, "new"));
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() { return ctRequests == 2; }));
  ASSERT_TRUE(a.ss.PeerToPeer().AcceptP2PSessionWithUser(uqB));
  EXPECT_EQ(PeerReadAll(a, uqB), std::vector<std::string>{"new"});
}

TEST(StorePeerToPeer, APeerThatStartsAgainOnANewPortIsReachedThere) {
  CStoreTestService a(uwPeerPortRestart, "Alice"), b(uwPeerPortRestart, "Bob");
  const UQUAD uqB = b.ss.GetUserID();
  ASSERT_TRUE(PeerSend(a, b, "first"));
  ASSERT_TRUE(b.ss.PeerToPeer().AcceptP2PSessionWithUser(a.ss.GetUserID()));
  const UWORD uwOldPort = b.ss.Rendezvous().GetPeerPort();
  // Bob starts again: the same user on a new port.
  b.ss.Stop();
  ASSERT_TRUE(b.Start());
  ASSERT_EQ(b.ss.GetUserID(), uqB);
  ASSERT_NE(b.ss.Rendezvous().GetPeerPort(), uwOldPort);
  ASSERT_TRUE(a.ss.PeerToPeer().AcceptP2PSessionWithUser(uqB));
  // What Bob sends from there makes Alice ask the directory again; then his
  // packets are taken and hers reach him.
  std::vector<std::string> astrHeard;
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() {
    b.ss.PeerToPeer().SendP2PPacket(a.ss.GetUserID(), "again", 5, FALSE);
    for (const std::string &str : PeerReadAll(a, uqB)) astrHeard.push_back(str);
    return !astrHeard.empty();
  }));
  EXPECT_EQ(astrHeard.front(), "again");
  ASSERT_TRUE(b.ss.PeerToPeer().AcceptP2PSessionWithUser(a.ss.GetUserID()));
  ASSERT_TRUE(a.ss.PeerToPeer().SendP2PPacket(uqB, "back", 4, FALSE));
  std::vector<std::string> astrBack;
  ASSERT_TRUE(stotPumpUntil({&a, &b}, [&]() {
    astrBack = PeerReadAll(b, a.ss.GetUserID());
    return !astrBack.empty();
  }));
  EXPECT_EQ(astrBack.back(), "back");
}

}  // namespace
