// An inverse-kinematics motion handler from outside bytes (saved games
// carry them): read through the metadata reader, listed on a model
// instance's queue and run over a query of two targets. A target that no
// record names keeps its default and its flags; a named one takes the last
// record's placement; the handler's verdict says whether any matched.
// Listing it twice leaves one entry and the age where it was.

#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/IKMotionHandler.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include <cstring>

namespace {

const char *const _astrTargets[2] = {"Head", "Spine"};

// The last record of the name, or null.
const CIKEnvelopeData *LastRecord(const CIKMotionHandler &ikmh, const IDENT &id) {
  const CIKEnvelopeData *pike = nullptr;
  for (INDEX i = 0; i < ikmh.ikmh_aikeEnvelopeData.Count(); i++) {
    if (ikmh.ikmh_aikeEnvelopeData[i].ike_idEnvelope == id) pike = &ikmh.ikmh_aikeEnvelopeData[i];
  }
  return pike;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (fuzzSeedFolder() == nullptr) return 0;
  mdlFuzzStart();
  CIKMotionHandler *pikmh = new (mdTypeOf<CIKMotionHandler>()) CIKMotionHandler;
  pikmh->ikmh_idWorldEnvelope = IDENT("World");
  for (INDEX i = 0; i < 3; i++) {
    CIKEnvelopeData &ike = pikmh->ikmh_aikeEnvelopeData.Push();
    ike.ike_idEnvelope = IDENT(i == 2 ? "Tail" : "Spine");
    ike.ike_qvEnvelope = QuatVect(Quaternion(0, 0, 0.6f, 0.8f), Vector3f((FLOAT)i, 1, 2));
    ike.ike_abIKControlledAxis[i] = TRUE;
  }
  fuzzWriteSeed("IKMotionHandlerFuzz", "spine-twice", mdlFuzzWrittenBytes(mdTypeOf<CIKMotionHandler>(), pikmh));
  obDeleteObject(pikmh);
  exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  mdlFuzzStart();
  CIKMotionHandler *pikmh = texFuzzReadObject<CIKMotionHandler>(pubData, ctBytes);
  if (pikmh == nullptr) return 0;
  CModelInstance *pmi = mdlCreateModelInstance();
  pmi->AddMotionHandler(pikmh);
  const ULONG ulAge = pmi->mi_aqAnimQueue.aq_paqi->aq_ulAge;
  pmi->AddMotionHandler(pikmh);
  FUZZ_CHECK(pmi->mi_aqAnimQueue.aq_paqi->aq_amhMotionHandlers.Count() == 1);
  FUZZ_CHECK(pmi->mi_aqAnimQueue.aq_paqi->aq_ulAge == ulAge);

  CEvaluationQuery eq;
  for (const char *str : _astrTargets) {
    eq.eq_aidEnvelopes.Push() = IDENT(str);
    eq.eq_apePositions.Push().Reset(Vector3f(1, 2, 3));
    eq.eq_areRotations.Push().Reset(Quaternion::Identity());
  }
  FUZZ_CHECK(mdlBeginEvaluation(&pmi->mi_aqAnimQueue));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&pmi->mi_aqAnimQueue);
  BOOL bAnyNamed = FALSE;
  for (INDEX i = 0; i < 2; i++) {
    const CIKEnvelopeData *pike = LastRecord(*pikmh, eq.eq_aidEnvelopes[i]);
    const CPositionEval &pe = eq.eq_apePositions[i];
    const CRotationEval &re = eq.eq_areRotations[i];
    if (pike == nullptr) {
      FUZZ_CHECK(pe.er_ulChanged == 0 && re.er_ulChanged == 0);
      FUZZ_CHECK(pe.er_vResult == Vector3f(1, 2, 3) && re.er_vResult == Quaternion::Identity());
      continue;
    }
    bAnyNamed = TRUE;
    FUZZ_CHECK(pe.er_ulChanged == 1 && re.er_ulChanged == 1);
    FUZZ_CHECK(memcmp(&pe.er_vResult, &pike->ike_qvEnvelope.v, sizeof(Vector3f)) == 0);
    FUZZ_CHECK(memcmp(&re.er_vResult, &pike->ike_qvEnvelope.q, sizeof(Quaternion)) == 0);
  }
  // The same query again: the verdict follows the names.
  FUZZ_CHECK(pikmh->AdjustQuery(eq) == bAnyNamed);

  pmi->RemoveMotionHandler(pikmh);
  FUZZ_CHECK(pmi->mi_aqAnimQueue.aq_paqi->aq_amhMotionHandlers.Count() == 0);
  mdlDeleteModelInstance(pmi);
  obDeleteObject(pikmh);
  return 0;
}
