// Any bytes as an entity update onto a test object of every member kind.

#include "Network/Fuzz/UpdateFuzzing.h"
#include "Network/Tests/Replication/ReplicationSamplesBlock.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"

// A seed run builds one update by writing a changed sample against an untouched one, saves it and
// exits. A fuzzing run skips that and applies each input as an update.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzQuietLog();
  if (fuzzSeedFolder() == nullptr) return 0;
  // Every member of the sample changed, its record included.
  netDeclareReplicationSamples();
  CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CReplSample>());
  CReplSample *prs = CReplSample::New();
  // This one keeps its initial values, as the delta needs something for the changed members to
  // differ from.
  CReplSample *prsBaseline = CReplSample::New();
  prs->rs_iNumber = 70000;
  prs->rs_fFloat = -1.5f;
  prs->rs_strText = "seed";
  prs->rs_idName = IDENT("EntityUpdateFuzz");
  prs->rs_prsrOwned->rsr_strLabel = "inner";
  prs->rs_hTarget = Handle<CObject>::FromValue(0x01000002);
  prs->rs_ssScore.Set(12);
  prs->rs_iLast = 3;
  // One zeroed entry for each change slot of the layout, whose count sizes the array.
  std::vector<SLONG> aslChanges((size_t)pnul->CountChangeSlots(), 0);
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  nuw.WriteDelta(pnul, prs, prsBaseline, aslChanges.data(), (INDEX)aslChanges.size(), 1, -1);
  // The bytes are copied out of the shared writer by length, since they may hold zeros.
  fuzzWriteSeed("EntityUpdateFuzz", "every-kind",
                std::string(reinterpret_cast<const char *>(nuw.GetData()), (size_t)nuw.GetLength()));
  CReplSample::Delete(prs);
  CReplSample::Delete(prsBaseline);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  netfuzzApplyUpdate(pubData, ctSize);
  return 0;
}
