// The service's events: handlers run only inside RunCallbacks and in the
// order the events were queued; a call result reaches its handler once; a
// handler may register and unregister while it runs.

#include "Platform/Store/StoreEventQueue.h"
#include "Platform/Store/StoreService.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

SStoreEvent EventsMake(StoreEventKind sek, UQUAD uqCall = 0, UQUAD uqID = 0) {
  SStoreEvent se;
  se.se_sekKind = sek;
  se.se_uqCall = uqCall;
  se.se_uqID = uqID;
  return se;
}

TEST(StoreEvents, HandlersRunOnlyInsideRunCallbacksInQueueOrder) {
  CStoreService ss;
  std::vector<std::string> astrHeard;
  ss.RegisterCallback(SEK_LOBBY_ENTERED, [&](const SStoreEvent &se) { astrHeard.push_back("entered " + std::to_string(se.se_uqID)); });
  ss.RegisterCallback(SEK_LOBBY_CREATED, [&](const SStoreEvent &se) { astrHeard.push_back("created " + std::to_string(se.se_uqID)); });
  const UQUAD uqCall = ss.NewCallHandle();
  EXPECT_NE(uqCall, 0u);
  EXPECT_NE(ss.NewCallHandle(), uqCall);
  ss.RegisterCallResult(uqCall, [&](const SStoreEvent &se) { astrHeard.push_back("result " + std::to_string(se.se_uqID)); });
  ss.PostEvent(EventsMake(SEK_LOBBY_CREATED, uqCall, 1));
  ss.PostEvent(EventsMake(SEK_LOBBY_ENTERED, 0, 2));
  ss.PostEvent(EventsMake(SEK_P2P_SESSION_REQUEST, 0, 3));
  EXPECT_TRUE(astrHeard.empty());
  ss.RunCallbacks();
  EXPECT_EQ(astrHeard, (std::vector<std::string>{"result 1", "created 1", "entered 2"}));
  // The call result is forgotten once delivered; the callbacks stay.
  astrHeard.clear();
  ss.PostEvent(EventsMake(SEK_LOBBY_CREATED, uqCall, 4));
  ss.RunCallbacks();
  EXPECT_EQ(astrHeard, (std::vector<std::string>{"created 4"}));
  // Nothing is queued twice.
  astrHeard.clear();
  ss.RunCallbacks();
  EXPECT_TRUE(astrHeard.empty());
}

TEST(StoreEvents, HandlersMayRegisterAndUnregisterWhileTheyRun) {
  CStoreService ss;
  std::vector<std::string> astrHeard;
  INDEX iSecond = -1;
  INDEX iFirst = -1;
  iFirst = ss.RegisterCallback(SEK_LOBBY_DATA_UPDATE, [&](const SStoreEvent &se) {
    astrHeard.push_back("first " + std::to_string(se.se_uqID));
    // Itself and the next one go; a new one comes for the later events.
    ss.UnregisterCallback(iFirst);
    ss.UnregisterCallback(iSecond);
    ss.RegisterCallback(SEK_LOBBY_DATA_UPDATE,
                        [&](const SStoreEvent &se2) { astrHeard.push_back("new " + std::to_string(se2.se_uqID)); });
    // What a handler posts comes with the next RunCallbacks.
    ss.PostEvent(EventsMake(SEK_LOBBY_DATA_UPDATE, 0, 9));
  });
  iSecond = ss.RegisterCallback(SEK_LOBBY_DATA_UPDATE, [&](const SStoreEvent &) { astrHeard.push_back("second"); });
  ss.PostEvent(EventsMake(SEK_LOBBY_DATA_UPDATE, 0, 1));
  ss.PostEvent(EventsMake(SEK_LOBBY_DATA_UPDATE, 0, 2));
  ss.RunCallbacks();
  EXPECT_EQ(astrHeard, (std::vector<std::string>{"first 1", "new 2"}));
  astrHeard.clear();
  ss.RunCallbacks();
  EXPECT_EQ(astrHeard, (std::vector<std::string>{"new 9"}));

  // A call result unregistered before its event is never called; one that
  // registers the next call's result from inside works.
  astrHeard.clear();
  const UQUAD uqGone = ss.NewCallHandle();
  ss.RegisterCallResult(uqGone, [&](const SStoreEvent &) { astrHeard.push_back("gone"); });
  ss.UnregisterCallResult(uqGone);
  const UQUAD uqFirst = ss.NewCallHandle();
  const UQUAD uqNext = ss.NewCallHandle();
  ss.RegisterCallResult(uqFirst, [&](const SStoreEvent &) {
    astrHeard.push_back("first call");
    ss.RegisterCallResult(uqNext, [&](const SStoreEvent &) { astrHeard.push_back("next call"); });
  });
  ss.PostEvent(EventsMake(SEK_LEADERBOARD_FOUND, uqGone));
  ss.PostEvent(EventsMake(SEK_LEADERBOARD_FOUND, uqFirst));
  ss.PostEvent(EventsMake(SEK_LEADERBOARD_FOUND, uqNext));
  ss.RunCallbacks();
  EXPECT_EQ(astrHeard, (std::vector<std::string>{"first call", "next call"}));
}

TEST(StoreEvents, AFloodOfCallbacksIsCutButCallResultsAreKept) {
  CStoreService ss;
  INDEX ctCallbacks = 0, ctResults = 0;
  ss.RegisterCallback(SEK_LOBBY_JOIN_REQUESTED, [&](const SStoreEvent &) { ctCallbacks++; });
  for (INDEX i = 0; i < STO_EVENTS_MAX + 100; i++) ss.PostEvent(EventsMake(SEK_LOBBY_JOIN_REQUESTED));
  const UQUAD uqCall = ss.NewCallHandle();
  ss.RegisterCallResult(uqCall, [&](const SStoreEvent &) { ctResults++; });
  ss.PostEvent(EventsMake(SEK_LOBBY_MATCH_LIST, uqCall));
  ss.RunCallbacks();
  EXPECT_EQ(ctCallbacks, STO_EVENTS_MAX);
  EXPECT_EQ(ctResults, 1);
}

}  // namespace
