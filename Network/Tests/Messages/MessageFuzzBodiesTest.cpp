// The message fuzz entries' bodies on the samples and on damaged copies of
// them: every type is read back, and no damage makes a reader overrun.

#include "Network/Fuzz/MessageFuzzing.h"
#include "Network/Tests/Messages/MessageSamples.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>

namespace {

// Feeds the fuzz entries the sample messages in two forms, a packed datagram and the stream
// written here, first whole and then damaged.
std::vector<UBYTE> SampleStream(void) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  for (const auto &pnm : netMakeSampleMessages()) pnm->Write_t(ec, strm);
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  // Writing left the position at the end, so it goes back to 0 before the bytes are read out.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  EXPECT_FALSE(ec.HasException());
  return aub;
}

TEST(MessageFuzzBodies, TheSamplesReadBackWhole) {
  CLogLines ll;
  const std::vector<UBYTE> aubDatagram = netPackSampleBatch(netMakeSampleMessages());
  EXPECT_EQ(netfuzzUnpackDatagram(aubDatagram.data(), aubDatagram.size()), 18);
  const std::vector<UBYTE> aubStream = SampleStream();
  EXPECT_EQ(netfuzzReadStream(aubStream.data(), aubStream.size()), 18);
}

TEST(MessageFuzzBodies, DamagedSamplesNeverOverrun) {
  CLogLines ll;
  // The fixed seed repeats the same damage on each run.
  std::mt19937 rnd(158);
  const std::vector<UBYTE> aubDatagram = netPackSampleBatch(netMakeSampleMessages());
  const std::vector<UBYTE> aubStream = SampleStream();
  for (const std::vector<UBYTE> *paub : {&aubDatagram, &aubStream}) {
    for (INDEX iCase = 0; iCase < 300; iCase++) {
      std::vector<UBYTE> aub = *paub;
      const size_t iByte = rnd() % aub.size();
      aub[iByte] = (UBYTE)rnd();
      // One byte is overwritten, then 0 to 7 bytes are cut from the end.
      aub.resize(aub.size() - rnd() % 8);
      netfuzzUnpackDatagram(aub.data(), aub.size());
      // Both readers get both forms, and their results are ignored: after damage any count will
      // do.
      netfuzzReadStream(aub.data(), aub.size());
    }
  }
  ll.Take();
}

}  // namespace
