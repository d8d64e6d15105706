// The directory's own rules, datagram by datagram: who may ask, a request
// sent again is answered again but done once, a port has one user, silent
// users go with their lobbies, and malformed requests are refused.

#include "Platform/Store/Rendezvous/StoreDirectory.h"
#include "Platform/Store/StoreIDs.h"
#include "Platform/Store/StoreLobbies.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A directory whose sent datagrams the test reads.
class CDirectoryProbe {
public:
  struct SSent {
    UWORD s_uwPort;
    UBYTE s_ubKind;
    ULONG s_ulSequence;
    std::string s_strPayload;
  };
  std::vector<SSent> dp_aSent;
  CStoreDirectory dp_sd;
  ULONG dp_ulSequence = 100;
  DOUBLE dp_tmNow = 1000.0;

  CDirectoryProbe()
    : dp_sd([this](UWORD uwPort, const std::string &str) {
        SSent s;
        s.s_uwPort = uwPort;
        const UBYTE *pub;
        size_t ct;
        EXPECT_TRUE(stoWireOpen((const UBYTE *)str.data(), str.size(), s.s_ubKind, s.s_ulSequence, pub, ct));
        s.s_strPayload.assign((const char *)pub, ct);
        dp_aSent.push_back(s);
      }) {}

  // Sends a request; the status of its answer (-1 when none came).
  INDEX Ask(UWORD uwPort, UBYTE ubKind, UQUAD uqUser, const std::string &strRest, ULONG ulSequence = 0,
            std::string *pstrAnswer = nullptr) {
    if (ulSequence == 0) ulSequence = ++dp_ulSequence;
    CStoreWriter sw;
    sw.UQuad(uqUser);
    sw.sw_str += strRest;
    const std::string str = stoWireFrame(ubKind, ulSequence, sw.sw_str);
    dp_aSent.clear();
    dp_sd.OnDatagram((const UBYTE *)str.data(), str.size(), uwPort, dp_tmNow);
    for (const SSent &s : dp_aSent) {
      if (s.s_ubKind == SWK_ANSWER && s.s_ulSequence == ulSequence && s.s_uwPort == uwPort && !s.s_strPayload.empty()) {
        if (pstrAnswer != nullptr) *pstrAnswer = s.s_strPayload.substr(1);
        return (UBYTE)s.s_strPayload[0];
      }
    }
    return -1;
  }
  INDEX Register(UWORD uwPort, UQUAD uqUser, const char *strName = "User") {
    CStoreWriter sw;
    sw.Text(strName);
    return Ask(uwPort, SWK_REGISTER, uqUser, sw.sw_str);
  }
  UQUAD Create(UWORD uwPort, UQUAD uqUser, ULONG ulSequence = 0) {
    CStoreWriter sw;
    sw.UByte(STO_LOBBY_PUBLIC);
    sw.UWord(4);
    std::string strAnswer;
    if (Ask(uwPort, SWK_CREATE_LOBBY, uqUser, sw.sw_str, ulSequence, &strAnswer) != SWS_OK) return 0;
    CStoreReader sr((const UBYTE *)strAnswer.data(), strAnswer.size());
    UQUAD uq = 0;
    sr.Lobby(uq);
    return uq;
  }
  INDEX Join(UWORD uwPort, UQUAD uqUser, UQUAD uqLobby) {
    CStoreWriter sw;
    sw.UQuad(uqLobby);
    return Ask(uwPort, SWK_JOIN_LOBBY, uqUser, sw.sw_str);
  }
  BOOL SentKind(UWORD uwPort, UBYTE ubKind) const {
    for (const SSent &s : dp_aSent) {
      if (s.s_uwPort == uwPort && s.s_ubKind == ubKind) return TRUE;
    }
    return FALSE;
  }
};

const UQUAD uqDirAlice = stoMakeUserID(11);
const UQUAD uqDirBob = stoMakeUserID(12);

TEST(StoreDirectory, OnlyRegisteredUsersAskAndOnlyFromTheirPort) {
  CDirectoryProbe dp;
  EXPECT_EQ(dp.Ask(5000, SWK_KEEPALIVE, uqDirAlice, ""), SWS_NOT_REGISTERED);
  EXPECT_EQ(dp.Register(5000, uqDirAlice), SWS_OK);
  EXPECT_EQ(dp.Ask(5000, SWK_KEEPALIVE, uqDirAlice, ""), SWS_OK);
  EXPECT_EQ(dp.Ask(5001, SWK_KEEPALIVE, uqDirAlice, ""), SWS_NOT_REGISTERED);
  // Identifiers that are no user's are not even answered.
  EXPECT_EQ(dp.Register(5002, stoMakeLobbyID(3)), -1);
  EXPECT_EQ(dp.Register(5002, stoMakeUserID(0)), -1);
  // The user alive at one port is refused at another (a second instance on
  // the same folder); once silent for a while, the new port takes it.
  EXPECT_EQ(dp.Register(5003, uqDirAlice), SWS_DENIED);
  dp.dp_tmNow += STO_DIR_IN_USE_FOR;
  EXPECT_EQ(dp.Register(5003, uqDirAlice), SWS_OK);
  EXPECT_EQ(dp.Ask(5000, SWK_KEEPALIVE, uqDirAlice, ""), SWS_NOT_REGISTERED);
  EXPECT_EQ(dp.Ask(5003, SWK_KEEPALIVE, uqDirAlice, ""), SWS_OK);
  // A port has one user: a new user of the port ends the old one.
  EXPECT_EQ(dp.Register(5003, uqDirBob), SWS_OK);
  EXPECT_EQ(dp.dp_sd.CountUsers(), 1);
  EXPECT_EQ(dp.Ask(5003, SWK_KEEPALIVE, uqDirAlice, ""), SWS_NOT_REGISTERED);
}

TEST(StoreDirectory, ARequestSentAgainIsAnsweredAgainButDoneOnce) {
  CDirectoryProbe dp;
  ASSERT_EQ(dp.Register(5000, uqDirAlice), SWS_OK);
  const UQUAD uqFirst = dp.Create(5000, uqDirAlice, 7);
  ASSERT_NE(uqFirst, 0u);
  EXPECT_EQ(dp.Create(5000, uqDirAlice, 7), uqFirst);
  EXPECT_EQ(dp.dp_sd.CountLobbies(), 1);
  // A new sequence is a new request.
  EXPECT_NE(dp.Create(5000, uqDirAlice, 8), uqFirst);
  EXPECT_EQ(dp.dp_sd.CountLobbies(), 2);
  // After a new registration (an instance started again) sequences start anew.
  ASSERT_EQ(dp.Register(5000, uqDirAlice), SWS_OK);
  const UQUAD uqAfter = dp.Create(5000, uqDirAlice, 7);
  EXPECT_NE(uqAfter, 0u);
  EXPECT_NE(uqAfter, uqFirst);
}

TEST(StoreDirectory, SilentUsersGoWithTheirLobbies) {
  CDirectoryProbe dp;
  ASSERT_EQ(dp.Register(5000, uqDirAlice), SWS_OK);
  ASSERT_EQ(dp.Register(5001, uqDirBob), SWS_OK);
  const UQUAD uqLobby = dp.Create(5000, uqDirAlice);
  ASSERT_NE(uqLobby, 0u);
  ASSERT_EQ(dp.Join(5001, uqDirBob, uqLobby), SWS_OK);
  // Bob keeps talking, Alice does not.
  dp.dp_tmNow += STO_DIR_USER_TIMEOUT - 1;
  EXPECT_EQ(dp.Ask(5001, SWK_KEEPALIVE, uqDirBob, ""), SWS_OK);
  dp.dp_tmNow += 2;
  dp.dp_aSent.clear();
  dp.dp_sd.Step(dp.dp_tmNow);
  EXPECT_EQ(dp.dp_sd.CountUsers(), 1);
  EXPECT_EQ(dp.dp_sd.CountLobbies(), 0);
  EXPECT_TRUE(dp.SentKind(5001, SWK_NOTICE_CLOSED));
  EXPECT_EQ(dp.Join(5001, uqDirBob, uqLobby), SWS_NOT_FOUND);
}

TEST(StoreDirectory, MalformedRequestsAreRefused) {
  CDirectoryProbe dp;
  ASSERT_EQ(dp.Register(5000, uqDirAlice), SWS_OK);
  const UQUAD uqLobby = dp.Create(5000, uqDirAlice);
  ASSERT_NE(uqLobby, 0u);
  auto Text = [](const std::string &str) {
    CStoreWriter sw;
    sw.Text(str);
    return sw.sw_str;
  };
  auto Quad = [](UQUAD uq) {
    CStoreWriter sw;
    sw.UQuad(uq);
    return sw.sw_str;
  };
  const std::string strLong(STO_LOBBY_DATA_MAX + 1, 'x');
  struct SCase {
    const char *strName;
    UBYTE ubKind;
    std::string strRest;
    INDEX iStatus;
  } acases[] = {
    {"create: bad type", SWK_CREATE_LOBBY, std::string("\x07\x04\x00", 3), SWS_BAD_REQUEST},
    {"create: no members", SWK_CREATE_LOBBY, std::string("\x02\x00\x00", 3), SWS_BAD_REQUEST},
    {"create: cut", SWK_CREATE_LOBBY, std::string("\x02", 1), SWS_BAD_REQUEST},
    {"create: extra", SWK_CREATE_LOBBY, std::string("\x02\x04\x00\x00", 4), SWS_BAD_REQUEST},
    {"join: a user", SWK_JOIN_LOBBY, Quad(uqDirBob), SWS_BAD_REQUEST},
    {"join: unknown", SWK_JOIN_LOBBY, Quad(stoMakeLobbyID(12345)), SWS_NOT_FOUND},
    {"data: empty key", SWK_SET_DATA, Quad(uqLobby) + Text("") + Text("v"), SWS_BAD_REQUEST},
    {"data: long key", SWK_SET_DATA, Quad(uqLobby) + Text(strLong) + Text("v"), SWS_BAD_REQUEST},
    {"data: long value", SWK_SET_DATA, Quad(uqLobby) + Text("k") + Text(strLong), SWS_BAD_REQUEST},
    {"data: cut text", SWK_SET_DATA, Quad(uqLobby) + Text("k") + std::string("\x05\x00v", 3), SWS_BAD_REQUEST},
    {"data: sound", SWK_SET_DATA, Quad(uqLobby) + Text("k") + Text("v"), SWS_OK},
    {"list: too many filters", SWK_LIST, std::string(1, (char)(STO_LIST_MAX_FILTERS + 1)), SWS_BAD_REQUEST},
    {"list: filter cut", SWK_LIST, std::string(1, 1) + Text("k"), SWS_BAD_REQUEST},
    {"lookup: unknown", SWK_LOOKUP, Quad(uqDirBob), SWS_NOT_FOUND},
    {"lookup: self", SWK_LOOKUP, Quad(uqDirAlice), SWS_OK},
    {"invite: unknown user", SWK_INVITE, Quad(uqLobby) + Quad(uqDirBob), SWS_NOT_FOUND},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(dp.Ask(5000, c.ubKind, uqDirAlice, c.strRest), c.iStatus) << c.strName;
  }
  // Only the owner writes.
  ASSERT_EQ(dp.Register(5001, uqDirBob), SWS_OK);
  ASSERT_EQ(dp.Join(5001, uqDirBob, uqLobby), SWS_OK);
  EXPECT_EQ(dp.Ask(5001, SWK_SET_DATA, uqDirBob, Quad(uqLobby) + Text("k") + Text("mine")), SWS_DENIED);
  // Datagrams that are no frames, or of kinds the directory does not take,
  // are not answered.
  dp.dp_aSent.clear();
  const std::string strJunk = "not a frame at all";
  dp.dp_sd.OnDatagram((const UBYTE *)strJunk.data(), strJunk.size(), 5000, dp.dp_tmNow);
  EXPECT_TRUE(dp.dp_aSent.empty());
  EXPECT_EQ(dp.Ask(5000, SWK_ANSWER, uqDirAlice, ""), -1);
  EXPECT_EQ(dp.Ask(5000, SWK_PEER_DATA, uqDirAlice, Quad(uqDirBob) + "x"), -1);
}

}  // namespace
