#pragma once
// Any bytes as an entity update onto a test object with a member of every
// kind, a nested record among them. Whatever the bytes, the reader stays
// inside them, and what the object holds afterwards writes as an update
// that reads back without a fault.

#include "Network/Tests/Replication/ReplicationSamples.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateReader.h"
#include "Network/Replication/UpdateWriter.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether the bytes read as an update without a fault.
inline BOOL netfuzzApplyUpdate(const uint8_t *pubData, size_t ctSize) {
  netDeclareReplicationSamples();
  CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CReplSample>());
  FUZZ_CHECK(pnul != nullptr);
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  if (ctSize > NUW_CAPACITY) ctSize = NUW_CAPACITY;
  FUZZ_CHECK(nuw.Load(pubData, (INDEX)ctSize));
  CReplSample *prs = CReplSample::New();
  const BOOL bRead = netApplyLoadedUpdate(prs);
  FUZZ_CHECK(nuw.GetBitPosition() <= (INDEX)ctSize * 8 || ctSize == 0);
  FUZZ_CHECK(!bRead || !nuw.IsOverrun());

  // What was applied goes out again and reads back whole.
  CReplSample *prsBaseline = CReplSample::New();
  std::vector<SLONG> aslChanges((size_t)pnul->CountChangeSlots(), -1);
  if (nuw.WriteDelta(pnul, prs, prsBaseline, aslChanges.data(), (INDEX)aslChanges.size(), 1, 0)) {
    const std::vector<UBYTE> aub(nuw.GetData(), nuw.GetData() + nuw.GetLength());
    FUZZ_CHECK(nuw.Load(aub.data(), (INDEX)aub.size()));
    CReplSample *prsAgain = CReplSample::New();
    FUZZ_CHECK(netApplyLoadedUpdate(prsAgain));
    FUZZ_CHECK(prsAgain->rs_iNumber == prs->rs_iNumber && prsAgain->rs_iLast == prs->rs_iLast);
    FUZZ_CHECK(prsAgain->rs_strText.Length() == prs->rs_strText.Length());
    CReplSample::Delete(prsAgain);
  }
  CReplSample::Delete(prsBaseline);
  CReplSample::Delete(prs);
  nuw.Reset();
  return bRead;
}
