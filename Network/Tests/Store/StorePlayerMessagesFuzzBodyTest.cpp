// The store player-message fuzz entry's body on sample messages and on
// damaged copies of them: the player table stays sound.

#include "Network/Fuzz/StorePlayerMessagesFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Gives each message a buffer of exactly its packed size, then appends it to the result. No
// separator is added, so a reader has to find where one message ends from its own bytes.
std::vector<UBYTE> SpmfPacked(const std::vector<const CNetworkMessage *> &apnm) {
  std::vector<UBYTE> aubAll;
  for (const CNetworkMessage *pnm : apnm) {
    std::vector<UBYTE> aub((size_t)pnm->GetPackedSize());
    UBYTE *pub = aub.data();
    SLONG slLeft = (SLONG)aub.size();
    EXPECT_TRUE(pnm->Pack(pub, slLeft));
    aubAll.insert(aubAll.end(), aub.begin(), aub.end());
  }
  return aubAll;
}

TEST(StorePlayerMessagesFuzzBody, SampleAndDamagedMessagesKeepTheTableSound) {
  CLogLines ll;
  CNetworkInterface *pniSaved = netGetNetworkInterface();
  CNMPlayerAdd nmpaOwn, nmpaOther;
  nmpaOwn.Set(1, stoMakeUserID(7));
  nmpaOther.Set(3, stoMakeUserID(2));
  CNMUsingVoice nmuv;
  nmuv.Set(1, stoMakeUserID(7), TRUE);
  CNMVoiceMute nmvm;
  nmvm.SetUsers(stoMakeUserID(7), stoMakeUserID(1));
  CNMVoiceUnmute nmvu;
  nmvu.SetUsers(stoMakeUserID(7), stoMakeUserID(1));
  CNMVoiceData nmvd;
  const UBYTE aubVoice[4] = {1, 2, 3, 4};
  nmvd.SetVoiceData(1, 4, aubVoice);
  CNMPlayerRemove nmpr;
  nmpr.Set(1, stoMakeUserID(7));
  // The order matters: the same player is added twice, then removed, then added again, so a
  // duplicate add and an add after a removal are both covered.
  const std::vector<UBYTE> aubSamples =
    SpmfPacked({&nmpaOwn, &nmpaOwn, &nmpaOther, &nmuv, &nmvm, &nmvu, &nmvd, &nmpr, &nmpaOwn});
  const UBYTE *pub = aubSamples.data();
  SLONG slLeft = (SLONG)aubSamples.size();
  // The call moves pub and slLeft past each message it reads, and null ends the loop. Nine
  // messages were packed, so nine must be read.
  INDEX ctRead = 0;
  while (netfuzzStorePlayerMessage(pub, slLeft) != nullptr) ctRead++;
  EXPECT_EQ(ctRead, 9);
  netfuzzStorePlayerMessages(aubSamples.data(), aubSamples.size());
  // The fixed seed gives the same 300 damaged copies on every run, so a failing case can be
  // repeated.
  std::mt19937 rnd(165);
  for (INDEX iCase = 0; iCase < 300; iCase++) {
    std::vector<UBYTE> aub = aubSamples;
    for (INDEX iByte = 0; iByte < 3; iByte++) aub[rnd() % aub.size()] = (UBYTE)rnd();
    // The new length runs from zero to the full size, both included.
    aub.resize(rnd() % (aub.size() + 1));
    netfuzzStorePlayerMessages(aub.data(), aub.size());
  }
  EXPECT_EQ(netGetNetworkInterface(), pniSaved);
}

}  // namespace
