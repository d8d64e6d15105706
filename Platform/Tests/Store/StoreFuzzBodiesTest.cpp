// The store service's fuzz entries' bodies on whole inputs and on cut and
// changed copies of them: whole ones read, no bytes are read past the end,
// and nothing grows past its cap.

#include "Platform/Fuzz/StoreFuzzing.h"
#include "Platform/Tests/Store/StoreTestSupport.h"
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(StoreFuzzBodies, IdentityFilesFromAnyBytes) {
  CStoreLogLines sll;  // keeps the refusals' lines
  SStoreIdentity si;
  si.si_uqUser = stoMakeUserID(0xABCDEF);
  si.si_strPersona = "Player";
  const std::string str = stoWriteIdentity(si);
  EXPECT_TRUE(stofuzzIdentity((const uint8_t *)str.data(), str.size()));
  for (size_t ct = 0; ct < str.size(); ct++) {
    const std::vector<uint8_t> aubCut(str.begin(), str.begin() + (std::ptrdiff_t)ct);
    EXPECT_FALSE(stofuzzIdentity(aubCut.data(), aubCut.size())) << ct;
  }
  std::mt19937 rng(165);
  for (INDEX iRun = 0; iRun < 300; iRun++) {
    std::vector<uint8_t> aub(str.begin(), str.end());
    aub[rng() % aub.size()] ^= (uint8_t)(1 + rng() % 255);
    EXPECT_FALSE(stofuzzIdentity(aub.data(), aub.size()));
  }
}

TEST(StoreFuzzBodies, DatagramsFromAnyBytes) {
  CStoreLogLines sll;
  CStoreFuzzInstance sfi;
  std::mt19937 rng(166);
  for (const auto &[strName, strBytes] : stofuzzDatagramSeeds()) {
    SCOPED_TRACE(strName);
    const std::vector<uint8_t> aub(strBytes.begin(), strBytes.end());
    stofuzzDirectoryDatagram(aub.data(), aub.size());
    stofuzzPeerDatagram(sfi, aub.data(), aub.size());
    // Cut copies, raw (the checksum fails) and framed anew (their fields
    // end early).
    for (size_t ct = 0; ct < aub.size(); ct += 3) {
      stofuzzDirectoryDatagram(aub.data(), ct);
      stofuzzPeerDatagram(sfi, aub.data(), ct);
    }
    // The payload with changed bytes, framed: past the checksum.
    for (INDEX iRun = 0; iRun < 100; iRun++) {
      std::vector<uint8_t> aubChanged(aub.begin() + STO_WIRE_HEADER - 5, aub.end() - STO_WIRE_TRAILER);
      aubChanged[0] = aub[5];
      for (INDEX i = 0; i < 3; i++) aubChanged[1 + rng() % (aubChanged.size() - 1)] = (uint8_t)rng();
      aubChanged.erase(aubChanged.begin() + 1, aubChanged.begin() + 5);  // the sequence
      stofuzzDirectoryDatagram(aubChanged.data(), aubChanged.size());
      stofuzzPeerDatagram(sfi, aubChanged.data(), aubChanged.size());
    }
  }
  // A datagram of nothing but length fields at their largest.
  std::vector<uint8_t> aubLong(2000, 0xFF);
  aubLong[0] = SWK_ANSWER;
  aubLong[1] = SWS_OK;
  stofuzzPeerDatagram(sfi, aubLong.data(), aubLong.size());
  EXPECT_TRUE(sfi.sfi_ss.IsRunning());
  // The bytes reach the readers behind the frame: a lobby's data as the
  // answer to the data request, which the body sends last. (The directory's
  // answers to the earlier requests are taken first: one of them would
  // forget the lobby again.)
  // On a loaded machine those answers can come late: the snapshot is sent
  // again until it stays, for at most about two seconds.
  for (INDEX iTry = 0; iTry < 200; iTry++) {
    for (INDEX i = 0; i < 5; i++) {
      sfi.sfi_ss.RunCallbacks();
      pltSleepMilliseconds(2);
    }
    if (iTry > 0 && sfi.sfi_ss.Lobbies().GetLobbyData(stoMakeLobbyID(9), "Level") == "Sample") break;
    for (const auto &[strName, strBytes] : stofuzzDatagramSeeds()) {
      if (strName != "answer-snapshot") continue;
      std::string str =
        strBytes.substr(5, 1) + strBytes.substr(STO_WIRE_HEADER, strBytes.size() - STO_WIRE_HEADER - STO_WIRE_TRAILER);
      while (str.size() % 4 != 0) str += '\0';
      stofuzzPeerDatagram(sfi, (const uint8_t *)str.data(), str.size());
    }
  }
  EXPECT_EQ(sfi.sfi_ss.Lobbies().GetLobbyData(stoMakeLobbyID(9), "Level"), "Sample");
}

}  // namespace
