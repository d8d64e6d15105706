// The service's start and stop: the process's one service, and what a stop
// ends (its lobbies for their members, its registrations and queued events).

#include "Platform/Store/StoreLobbies.h"
#include "Platform/Store/Rendezvous/StoreRendezvous.h"
#include "Platform/Tests/Store/StoreTestSupport.h"
#include <gtest/gtest.h>

namespace {

// This file's own rendezvous ports, one a test.
const UWORD uwServicePortGlobal = 25851;
const UWORD uwServicePortStop = 25852;
const UWORD uwServicePortTwice = 25853;

TEST(StoreService, TheProcessServiceStartsReplacesAndStops) {
  // No service outlives the test, whatever fails.
  struct SStopAtEnd {
    ~SStopAtEnd() { stoStopService(); }
  } sae;
  CTempFolder tf("VimoStore");
  SStoreSettings sset;
  sset.sset_strFolder = tf.tf_strPath + "/Store/";
  sset.sset_strPersonaName = "Alice";
  sset.sset_uwRendezvousPort = uwServicePortGlobal;
  std::string strError;
  EXPECT_EQ(stoGetService(), nullptr);
  ASSERT_TRUE(stoStartService(sset, strError)) << strError;
  CStoreService *pss = stoGetService();
  ASSERT_NE(pss, nullptr);
  EXPECT_TRUE(pss->IsRunning());
  // The folder loses its trailing slash.
  EXPECT_EQ(pss->GetFolder(), tf.tf_strPath + "/Store");
  const UQUAD uqUser = pss->GetUserID();
  // A second start replaces the first with the same user.
  ASSERT_TRUE(stoStartService(sset, strError));
  ASSERT_NE(stoGetService(), nullptr);
  EXPECT_EQ(stoGetService()->GetUserID(), uqUser);
  // One that fails leaves none.
  SStoreSettings ssetBad = sset;
  ssetBad.sset_strFolder = "";
  EXPECT_FALSE(stoStartService(ssetBad, strError));
  EXPECT_FALSE(strError.empty());
  EXPECT_EQ(stoGetService(), nullptr);
  ASSERT_TRUE(stoStartService(sset, strError));
  stoStopService();
  EXPECT_EQ(stoGetService(), nullptr);
}

TEST(StoreService, AStopEndsTheLobbiesRegistrationsAndEvents) {
  CStoreTestService a(uwServicePortStop, "Alice"), b(uwServicePortStop, "Bob"), c(uwServicePortStop, "Carol");
  UQUAD uqLobby = 0;
  b.ss.RegisterCallResult(b.ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4), [&](const SStoreEvent &se) { uqLobby = se.se_uqID; });
  ASSERT_TRUE(stotPumpUntil({&a, &b, &c}, [&]() { return uqLobby != 0; }));
  INDEX iResponse = 0;
  c.ss.RegisterCallResult(c.ss.Lobbies().JoinLobby(uqLobby), [&](const SStoreEvent &se) { iResponse = se.se_iResult; });
  ASSERT_TRUE(stotPumpUntil({&a, &b, &c}, [&]() { return iResponse == STO_ENTER_SUCCESS; }));

  INDEX ctHeard = 0;
  b.ss.RegisterCallback(SEK_LOBBY_DATA_UPDATE, [&](const SStoreEvent &) { ctHeard++; });
  SStoreEvent se;
  se.se_sekKind = SEK_LOBBY_DATA_UPDATE;
  b.ss.PostEvent(se);
  b.ss.Stop();
  EXPECT_FALSE(b.ss.IsRunning());
  EXPECT_EQ(b.ss.GetUserID(), 0u);
  EXPECT_FALSE(b.ss.Lobbies().IsInLobby(uqLobby));
  // The owner's stop closed the lobby for its member.
  EXPECT_TRUE(stotPumpUntil({&a, &c}, [&]() { return !c.ss.Lobbies().IsInLobby(uqLobby); }));
  // Neither the queued event nor the registration outlives the stop.
  b.ss.RunCallbacks();
  ASSERT_TRUE(b.Start());
  b.ss.PostEvent(se);
  b.ss.RunCallbacks();
  EXPECT_EQ(ctHeard, 0);
}

TEST(StoreService, ASecondInstanceOnTheSameFolderIsRefusedOnce) {
  CStoreTestService a(uwServicePortTwice, "Alice");
  ASSERT_TRUE(stotPumpUntil({&a}, [&]() { return a.ss.Rendezvous().IsRegistered(); }));
  CStoreLogLines sll;
  CStoreTestService b(uwServicePortTwice, "Alice", FALSE);
  SStoreSettings sset;
  sset.sset_strFolder = a.Folder();
  sset.sset_uwRendezvousPort = uwServicePortTwice;
  std::string strError;
  ASSERT_TRUE(b.ss.Start(sset, strError));
  EXPECT_EQ(b.ss.GetUserID(), a.ss.GetUserID());
  // Refused, asked again now and then, said once; the first goes on.
  stotPumpFor({&a, &b}, 1.5);
  EXPECT_FALSE(b.ss.Rendezvous().IsRegistered());
  EXPECT_TRUE(a.ss.Rendezvous().IsRegistered());
  ASSERT_EQ(CStoreLogLines::Lines().size(), 1u);
  EXPECT_EQ(CStoreLogLines::Lines()[0].rfind("WRN ", 0), 0u) << CStoreLogLines::Lines()[0];
  UQUAD uqLobby = 0;
  a.ss.RegisterCallResult(a.ss.Lobbies().CreateLobby(STO_LOBBY_PUBLIC, 4), [&](const SStoreEvent &se) { uqLobby = se.se_uqID; });
  EXPECT_TRUE(stotPumpUntil({&a, &b}, [&]() { return uqLobby != 0; }));
}

}  // namespace
