// The evaluation query, its channel records and motion handlers as
// reflected types.

#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Reflection/Declare/Declare.h"

// The channel and query versions are not virtual: called through a CChannelEval they are not
// available, and each answers for exactly the class it is written in.
CDataType *CPositionEval::mdGetDataType(void) const { return mdTypeOf<CPositionEval>(); }
CDataType *CRotationEval::mdGetDataType(void) const { return mdTypeOf<CRotationEval>(); }
CDataType *CStrengthEval::mdGetDataType(void) const { return mdTypeOf<CStrengthEval>(); }
CDataType *CColorEval::mdGetDataType(void) const { return mdTypeOf<CColorEval>(); }
CDataType *CEvaluationQuery::mdGetDataType(void) const { return mdTypeOf<CEvaluationQuery>(); }
// This one overrides a virtual function, so a call through a base pointer reaches it unless a
// derived handler, such as CIKMotionHandler, supplies its own.
CDataType *CMotionHandler::mdGetDataType(void) const { return mdTypeOf<CMotionHandler>(); }

namespace {

// The changed flag before the values is not reflected.
#define MD_EVAL_MEMBERS(Class, strType)                                   \
  MD_MEMBER(Class, er_vDefault, strType).Alias("1"),                      \
  MD_MEMBER(Class, er_vTemporary, strType).Alias("2"),                    \
  MD_MEMBER(Class, er_vResult, strType).Alias("3")

// The values live in the template base CChannelEval, which has no record of its own here, so each
// channel class lists them as its own members. The string must name the type that the template was
// instantiated with.
constexpr SDeclMember _admPositionEval[] = {MD_EVAL_MEMBERS(CPositionEval, "Vector3f")};
constexpr SDeclMember _admRotationEval[] = {MD_EVAL_MEMBERS(CRotationEval, "Quaternion4f")};
constexpr SDeclMember _admStrengthEval[] = {MD_EVAL_MEMBERS(CStrengthEval, "FLOAT")};
constexpr SDeclMember _admColorEval[] = {MD_EVAL_MEMBERS(CColorEval, "COLOR")};
// The number in mdByIndex refers to the array type with the same number in _adrEvaluation:
// eq_afPosLengths uses 5, the FLOAT array. Renumbering one side needs the same change on the
// other.
constexpr SDeclMember _admEvaluationQuery[] = {
  MD_MEMBER(CEvaluationQuery, eq_aidEnvelopes, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CEvaluationQuery, eq_apePositions, mdByIndex(1)).Alias("2"),
  MD_MEMBER(CEvaluationQuery, eq_areRotations, mdByIndex(2)).Alias("3"),
  MD_MEMBER(CEvaluationQuery, eq_aseStrengths, mdByIndex(3)).Alias("4"),
  MD_MEMBER(CEvaluationQuery, eq_aceColors, mdByIndex(4)).Alias("5"),
  MD_MEMBER(CEvaluationQuery, eq_afPosLengths, mdByIndex(5)).Alias("6"),
};

// Array types are referred to by number, structs by name. The handler's record has no member table
// because CMotionHandler adds no data members, only virtual operations.
constexpr SDeclRecord _adrEvaluation[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<IDENT>", "IDENT"),
  mdStaticStackArrayType(1, "CStaticStackArray<CPositionEval>", "CPositionEval"),
  mdStaticStackArrayType(2, "CStaticStackArray<CRotationEval>", "CRotationEval"),
  mdStaticStackArrayType(3, "CStaticStackArray<CStrengthEval>", "CStrengthEval"),
  mdStaticStackArrayType(4, "CStaticStackArray<CColorEval>", "CColorEval"),
  mdStaticStackArrayType(5, "CStaticStackArray<FLOAT>", "FLOAT"),
  mdStruct<CPositionEval>("CPositionEval").Members(_admPositionEval),
  mdStruct<CRotationEval>("CRotationEval").Members(_admRotationEval),
  mdStruct<CStrengthEval>("CStrengthEval").Members(_admStrengthEval),
  mdStruct<CColorEval>("CColorEval").Members(_admColorEval),
  mdStruct<CEvaluationQuery>("CEvaluationQuery").Members(_admEvaluationQuery),
  mdStruct<CMotionHandler>("CMotionHandler").Base("CObject").Format(1),
};

}  // namespace

// Only records in the table passed here are declared by this block; a new member table has to be
// attached to one of them to take part.
MD_DECLARE_BLOCK("Engine", "Model/Animation/Evaluation", _adrEvaluation);
