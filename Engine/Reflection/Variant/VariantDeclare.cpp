// The variant, its list and its implementation classes as reflected types.

#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"

namespace {

// A variant read from a file always has an implementation: one of a kind
// this build does not know is skipped by the reader, and a file may store
// none at all; both read as void.
void ReadVariant_t(CExceptionContext &ec, CMetaValue &mv) {
  mdReadDefault_t(ec, mv);
  // The cast relies on this function being registered for CVariant alone, in VariantOperations
  // below.
  CVariant &vnt = *(CVariant *)mv.mv_pvValue;
  // Restores the rule that a variant's implementation is never null. Copying, comparing and
  // ToString dereference the pointer unchecked, so a variant left null by the read would crash on
  // its first use.
  if (vnt.vnt_pviVariantImp == nullptr) vnt.vnt_pviVariantImp = mdNewVariantImp<CVariantImpVoid>();
}

// Reading is the default one with the check after it; so is skipping.
consteval std::array<SDeclOperation, md_adoGlue<CVariant>.size() + 2> VariantOperations(void) {
  // Two slots more than the glue: with a glue of 4 entries, indices 0 to 3 are copied, 4 takes the
  // read and 5 the skip. Another operation needs the size raised both here and in the return type.
  std::array<SDeclOperation, md_adoGlue<CVariant>.size() + 2> ado{};
  for (size_t i = 0; i < md_adoGlue<CVariant>.size(); i++) ado[i] = md_adoGlue<CVariant>[i];
  ado[md_adoGlue<CVariant>.size()] = {DTOB_READ, &mdOperationOf<&ReadVariant_t>};
  ado[md_adoGlue<CVariant>.size() + 1] = {DTOB_SKIP, &mdOperationOf<&mdSkipDefault_t>};
  return ado;
}
// Kept as a named constant at namespace scope because the record table below stores a pointer into
// it, and a constant expression can only point at static storage.
constexpr auto _adoVariant = VariantOperations();

// The number given to mdByIndex selects the record made with the same number in _adrVariant: 0 is
// the implementation pointer, 1 the variant array, 2 the resource pointer, 3 the handle array.
// Renumber both sides together. MDF_OWNS matches the destructor, which deletes the implementation.
constexpr SDeclMember _admVariant[] = {
  MD_MEMBER(CVariant, vnt_pviVariantImp, mdByIndex(0)).Display("Implementation").Flags(MDF_OWNS),
};
constexpr SDeclMember _admVariantList[] = {
  MD_MEMBER(CVariantList, vl_avnt, mdByIndex(1)),
};
constexpr SDeclMember _admINDEX[] = {MD_MEMBER(CVariantImpINDEX, vi_iValue, "INDEX").Display("Index value")};
constexpr SDeclMember _admFLOAT[] = {MD_MEMBER(CVariantImpFLOAT, vi_fValue, "FLOAT").Display("Float value")};
constexpr SDeclMember _admString[] = {MD_MEMBER(CVariantImpString, vi_strString, "CString").Display("String")};
constexpr SDeclMember _admHANDLE[] = {MD_MEMBER(CVariantImpHANDLE, vi_mh, "CMetaHandle").Display("Meta handle")};
constexpr SDeclMember _admResource[] = {
  MD_MEMBER(CVariantImpResourcePointer, vi_prs, mdByIndex(2)).Display("Resource"),
};
constexpr SDeclMember _admHandleArray[] = {
  MD_MEMBER(CVariantImpMetaHandleArray, vi_amh, mdByIndex(3)).Display("Container"),
};
constexpr SDeclMember _admList[] = {MD_MEMBER(CVariantImpVariantList, vi_vlList, "CVariantList").Display("List")};
constexpr SDeclMember _admV3f[] = {MD_MEMBER(CVariantImpV3f, vi_vValue, "Vector3f").Display("Vector value")};
// The type name differs from the C++ name Quaternion; CVariantImpQ::GetValueDataType looks up the
// same "Quaternion4f", so the two strings must stay equal.
constexpr SDeclMember _admQ[] = {MD_MEMBER(CVariantImpQ, vi_qValue, "Quaternion4f").Display("Quaternion value")};
constexpr SDeclMember _admQV[] = {MD_MEMBER(CVariantImpQV, vi_qvValue, "QuatVect").Display("Quat vect value")};

// Each concrete kind needs a record here with CVariantImp as its base. Without one mdTypeOf gives
// null for the class, the kind tests fail and the getters return defaults even for a variant that
// holds the value. The meta pointer kind lists no members, so its raw pointer is not described to
// the reflection.
constexpr SDeclRecord _adrVariant[] = {
  mdPointerType(0, "CVariantImp*", "CVariantImp"),
  mdStaticStackArrayType(1, "CStaticStackArray<CVariant>", "CVariant"),
  mdSmartPointerType(2, "Ptr<CResource>", "CResource"),
  mdStaticStackArrayType(3, "CStaticStackArray<CMetaHandle>", "CMetaHandle"),
  mdStruct<CVariant>("CVariant").Members(_admVariant)
    .Operations(SDeclList<SDeclOperation>(_adoVariant.data(), (INDEX)_adoVariant.size())),
  mdStruct<CVariantList>("CVariantList").Members(_admVariantList),
  mdStruct<CVariantImp>("CVariantImp").Base("CObject"),
  mdStruct<CVariantImpVoid>("CVariantImpVoid").Base("CVariantImp"),
  mdStruct<CVariantImpINDEX>("CVariantImpINDEX").Base("CVariantImp").Display("INDEX").Members(_admINDEX),
  mdStruct<CVariantImpFLOAT>("CVariantImpFLOAT").Base("CVariantImp").Display("FLOAT").Members(_admFLOAT),
  mdStruct<CVariantImpString>("CVariantImpString").Base("CVariantImp").Display("String").Members(_admString),
  mdStruct<CVariantImpHANDLE>("CVariantImpHANDLE").Base("CVariantImp").Display("Handle").Members(_admHANDLE),
  mdStruct<CVariantImpMetaPointer>("CVariantImpMetaPointer").Base("CVariantImp").Display("Meta pointer"),
  mdStruct<CVariantImpResourcePointer>("CVariantImpResourcePointer").Base("CVariantImp").Display("Resource")
    .Members(_admResource),
  mdStruct<CVariantImpMetaHandleArray>("CVariantImpMetaHandleArray").Base("CVariantImp").Display("Handle array")
    .Members(_admHandleArray),
  mdStruct<CVariantImpVariantList>("CVariantImpVariantList").Base("CVariantImp").Display("Variant list")
    .Members(_admList),
  mdStruct<CVariantImpV3f>("CVariantImpV3f").Base("CVariantImp").Display("Vector3f").Members(_admV3f),
  mdStruct<CVariantImpQ>("CVariantImpQ").Base("CVariantImp").Display("Quaternion").Members(_admQ),
  mdStruct<CVariantImpQV>("CVariantImpQV").Base("CVariantImp").Display("QuatVect").Members(_admQV),
};

}  // namespace

MD_DECLARE_BLOCK("Core", "Reflection/Variant", _adrVariant);
