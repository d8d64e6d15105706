/*
 * Replaces the evaluated positions and rotations of driven bones with the placements held in the
 * handler's records. AdjustQuery matches the query's targets to the records by identifier and
 * overwrites the results outright, so what animations and earlier handlers gave those bones is
 * dropped, while handlers later in the queue's list can still change it. The remainder declares
 * the record and handler types for reflection.
 */
#include "Engine/Model/Animation/IKMotionHandler.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"

BOOL CIKMotionHandler::AdjustQuery(CEvaluationQuery &eq) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  // Position and rotation are imposed as a pair, unlike in the base version, which takes whichever
  // channels are present.
  if (eq.eq_apePositions.Count() != ctTargets || eq.eq_areRotations.Count() != ctTargets) return FALSE;
  BOOL bAny = FALSE;
  for (INDEX i = 0; i < ctTargets; i++) {
    const IDENT &id = eq.eq_aidEnvelopes[i];
    // The scan goes on after a match, so the cost is targets times records: 50 targets and 4
    // records make 200 comparisons.
    for (INDEX j = 0; j < ikmh_aikeEnvelopeData.Count(); j++) {
      const CIKEnvelopeData &ike = ikmh_aikeEnvelopeData[j];
      if (!(ike.ike_idEnvelope == id)) continue;
      CPositionEval &pe = eq.eq_apePositions[i];
      CRotationEval &re = eq.eq_areRotations[i];
      // The default and temporary values are left alone; a later handler still gets the unanimated
      // default.
      pe.er_vResult = ike.ike_qvEnvelope.v;
      re.er_vResult = ike.ike_qvEnvelope.q;
      pe.er_ulChanged = 1;
      re.er_ulChanged = 1;
      bAny = TRUE;
    }
  }
  return bAny;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CIKEnvelopeData::mdGetDataType(void) const { return mdTypeOf<CIKEnvelopeData>(); }
CDataType *CIKMotionHandler::mdGetDataType(void) const { return mdTypeOf<CIKMotionHandler>(); }

namespace {

// The extent of ike_abIKControlledAxis; it has to follow the size of that array in the class.
constexpr SLONG _aslIKAxes[] = {3};

constexpr SDeclMember _admIKEnvelopeData[] = {
  MD_MEMBER(CIKEnvelopeData, ike_idEnvelope, "IDENT").Alias("1"),
  MD_MEMBER(CIKEnvelopeData, ike_qvEnvelope, "QuatVect").Alias("2"),
  MD_MEMBER(CIKEnvelopeData, ike_qOld, "Quaternion4f").Alias("3"),
  MD_MEMBER(CIKEnvelopeData, ike_fBoneLength, "FLOAT").Alias("4"),
  MD_MEMBER(CIKEnvelopeData, ike_vMinLimit, "Vector3f").Alias("5"),
  MD_MEMBER(CIKEnvelopeData, ike_vMaxLimit, "Vector3f").Alias("6"),
  MD_MEMBER(CIKEnvelopeData, ike_abIKControlledAxis, mdByIndex(0)).Alias("7"),
  MD_MEMBER(CIKEnvelopeData, ike_vEffectorLocal, "Vector3f").Alias("8"),
};
// The driven instance belongs to the owner, which sets it again.
constexpr SDeclMember _admIKMotionHandler[] = {
  MD_MEMBER(CIKMotionHandler, ikmh_aikeEnvelopeData, mdByIndex(1)).Alias("1"),
  MD_MEMBER(CIKMotionHandler, ikmh_idWorldEnvelope, "IDENT").Alias("2"),
  MD_MEMBER(CIKMotionHandler, ikmh_pmi, mdByIndex(2)).Alias("3").Flags(MDF_NOTSAVEDORCOPIED),
};

// Numbers 0 to 2 are the ones that mdByIndex names in the two member tables above.
constexpr SDeclRecord _adrIKMotionHandler[] = {
  mdArrayType(0, "BOOL[3]", "BOOL", (SLONG)sizeof(BOOL), _aslIKAxes),
  mdStaticStackArrayType(1, "CStaticStackArray<CIKEnvelopeData>", "CIKEnvelopeData"),
  mdPointerType(2, "CModelInstance*", "CModelInstance"),
  mdStruct<CIKEnvelopeData>("CIKEnvelopeData").Format(5).Members(_admIKEnvelopeData),
  mdStruct<CIKMotionHandler>("CIKMotionHandler").Base("CMotionHandler").Format(2).Members(_admIKMotionHandler),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Model/Animation/IKMotionHandler", _adrIKMotionHandler);
