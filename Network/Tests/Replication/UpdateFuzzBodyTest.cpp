// The update fuzz entry's body on a full update and on damaged and random
// copies of it: the full one reads without a fault, and nothing else makes
// the reader leave its bytes or the writer write what it cannot read.

#include "Network/Fuzz/UpdateFuzzing.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <random>

namespace {

std::vector<UBYTE> FullUpdate(void) {
  netDeclareReplicationSamples();
  CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CReplSample>());
  CReplSample *prs = CReplSample::New();
  CReplSample *prsBaseline = CReplSample::New();
  prs->rs_iNumber = 70000;
  prs->rs_strText = "full";
  prs->rs_prsrOwned->rsr_iCount = 3;
  prs->rs_iLast = 4;
  std::vector<SLONG> aslChanges((size_t)pnul->CountChangeSlots(), 0);
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  EXPECT_TRUE(nuw.WriteDelta(pnul, prs, prsBaseline, aslChanges.data(), (INDEX)aslChanges.size(), 1, -1));
  std::vector<UBYTE> aub(nuw.GetData(), nuw.GetData() + nuw.GetLength());
  nuw.Reset();
  CReplSample::Delete(prs);
  CReplSample::Delete(prsBaseline);
  return aub;
}

}  // namespace

TEST(UpdateFuzzBody, AFullUpdateReadsWhole) {
  CLogLines ll(LL_ERROR);
  const std::vector<UBYTE> aub = FullUpdate();
  ASSERT_GT(aub.size(), 20u);
  EXPECT_TRUE(netfuzzApplyUpdate(aub.data(), aub.size()));
  EXPECT_TRUE(netfuzzApplyUpdate(aub.data(), 0));
  EXPECT_TRUE(ll.Lines().empty());
}

TEST(UpdateFuzzBody, DamagedAndRandomBytesStayInside) {
  CLogLines ll;
  std::mt19937 rnd(104);
  const std::vector<UBYTE> aubFull = FullUpdate();
  INDEX ctFaults = 0;
  for (INDEX iCase = 0; iCase < 400; iCase++) {
    std::vector<UBYTE> aub = aubFull;
    if (iCase % 2 == 0) {
      aub[rnd() % aub.size()] ^= (UBYTE)(1u << (rnd() % 8));
    } else {
      aub.resize(1 + rnd() % 64);
      for (UBYTE &ub : aub) ub = (UBYTE)rnd();
    }
    if (iCase % 5 == 0) aub.resize(rnd() % aub.size());
    if (!netfuzzApplyUpdate(aub.data(), aub.size())) ctFaults++;
  }
  EXPECT_GT(ctFaults, 0);
}
