/*
 * Gives variants value semantics over one owned, polymorphic implementation object. The makers
 * allocate an implementation of the wanted kind and hand it to the adopting constructor; copying
 * goes through the virtual Clone and release through mdDeleteVariantImp. Getters ask
 * mdAsVariantKind for the expected class and fall back to a default, while text and equality are
 * forwarded to the implementation. The forwarding needs no null check because constructors and
 * assignment keep the pointer non-null, with Void in place of nothing.
 */
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/TypeRelations.h"

namespace {
// The exact class of an implementation.
template<class T> BOOL IsExactly(const CVariantImp *pvi) {
  // An undeclared class has a null type, and its instances report that same null. Without the
  // middle test, implementations of two undeclared kinds would pass as one kind. Derived classes
  // fail here, although the getters accept them.
  return pvi != nullptr && mdTypeOf<T>() != nullptr && pvi->mdGetDataType() == mdTypeOf<T>();
}
}  // namespace

CVariant::CVariant() : vnt_pviVariantImp(mdNewVariantImp<CVariantImpVoid>()) {}

// Arithmetic returns null for no result, so wrapping its result directly yields a Void. The
// pointer must come from mdNewVariantImp and have no other owner, since the destructor uncharges
// and deletes it.
CVariant::CVariant(CVariantImp *pvi) : vnt_pviVariantImp(pvi != nullptr ? pvi : mdNewVariantImp<CVariantImpVoid>()) {}

CVariant::CVariant(const CVariant &vnt) : vnt_pviVariantImp(vnt.vnt_pviVariantImp->Clone()) {}

CVariant &CVariant::operator=(const CVariant &vnt) {
  if (this == &vnt) return *this;
  // Cloned before the old implementation goes, because vnt may be an element of the variant list
  // this variant owns; deleting first would destroy the source.
  CVariantImp *pviNew = vnt.vnt_pviVariantImp->Clone();
  mdDeleteVariantImp(vnt_pviVariantImp);
  vnt_pviVariantImp = pviNew;
  return *this;
}

CVariant::~CVariant() { mdDeleteVariantImp(vnt_pviVariantImp); }

CVariant CVariant::FromIndex(INDEX i) { return CVariant(mdNewVariantImp<CVariantImpINDEX>(i)); }
CVariant CVariant::FromFloat(FLOAT f) { return CVariant(mdNewVariantImp<CVariantImpFLOAT>(f)); }
// Null becomes an empty string, which still counts as a value and is not a Void.
CVariant CVariant::FromString(const char *str) { return CVariant(mdNewVariantImp<CVariantImpString>(str != nullptr ? str : "")); }
CVariant CVariant::FromHandle(const CMetaHandle &mh) { return CVariant(mdNewVariantImp<CVariantImpHANDLE>(mh)); }
CVariant CVariant::FromMetaPointer(const CMetaPointer &mp) { return CVariant(mdNewVariantImp<CVariantImpMetaPointer>(mp)); }
CVariant CVariant::FromResourcePointer(CSmartObject *psoResource) {
  return CVariant(mdNewVariantImp<CVariantImpResourcePointer>(psoResource));
}
CVariant CVariant::FromVector3f(const Vector3f &v) { return CVariant(mdNewVariantImp<CVariantImpV3f>(v)); }
CVariant CVariant::FromQuaternion(const Quaternion &q) { return CVariant(mdNewVariantImp<CVariantImpQ>(q)); }
CVariant CVariant::FromQuatVect(const QuatVect &qv) { return CVariant(mdNewVariantImp<CVariantImpQV>(qv)); }
CVariant CVariant::FromMetaHandleArray(const CStaticStackArray<CMetaHandle> &amh) {
  return CVariant(mdNewVariantImp<CVariantImpMetaHandleArray>(amh));
}

BOOL CVariant::IsIndex(void) const { return IsExactly<CVariantImpINDEX>(vnt_pviVariantImp); }
BOOL CVariant::IsString(void) const { return IsExactly<CVariantImpString>(vnt_pviVariantImp); }
BOOL CVariant::IsHandle(void) const { return IsExactly<CVariantImpHANDLE>(vnt_pviVariantImp); }
BOOL CVariant::IsMetaHandleArray(void) const { return IsExactly<CVariantImpMetaHandleArray>(vnt_pviVariantImp); }
BOOL CVariant::IsVoid(void) const { return IsExactly<CVariantImpVoid>(vnt_pviVariantImp); }
BOOL CVariant::HasValue(void) const { return vnt_pviVariantImp != nullptr && vnt_pviVariantImp->HasValue(); }

INDEX GetVariantInt(const CVariant &vnt) {
  // Kinds are not converted: a FLOAT variant of 2.5 gives 0, just like an INDEX variant of 0, so
  // test IsIndex first where the difference matters.
  const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(vnt.vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_iValue : 0;
}

FLOAT CVariant::GetFLOAT(void) const {
  const CVariantImpFLOAT *pvi = mdAsVariantKind<CVariantImpFLOAT>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_fValue : 0.0f;
}

CString CVariant::GetString(void) const {
  // Reads a held string only; for the text of other kinds there is ToString.
  const CVariantImpString *pvi = mdAsVariantKind<CVariantImpString>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_strString : CString();
}

CMetaHandle CVariant::GetMetaHandle(void) const {
  const CVariantImpHANDLE *pvi = mdAsVariantKind<CVariantImpHANDLE>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_mh : CMetaHandle();
}

CMetaPointer CVariant::GetMetaPointer(void) const {
  const CVariantImpMetaPointer *pvi = mdAsVariantKind<CVariantImpMetaPointer>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_mp : CMetaPointer();
}

Ptr<CSmartObject> CVariant::GetResource(void) const {
  const CVariantImpResourcePointer *pvi = mdAsVariantKind<CVariantImpResourcePointer>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_prs : Ptr<CSmartObject>();
}

CStaticStackArray<CMetaHandle> CVariant::GetMetaHandleArray(void) const {
  const CVariantImpMetaHandleArray *pvi = mdAsVariantKind<CVariantImpMetaHandleArray>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_amh : CStaticStackArray<CMetaHandle>();
}

Vector3f CVariant::GetVector3f(void) const {
  const CVariantImpV3f *pvi = mdAsVariantKind<CVariantImpV3f>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_vValue : Vector3f(0, 0, 0);
}

Quaternion CVariant::GetQuaternion(void) const {
  const CVariantImpQ *pvi = mdAsVariantKind<CVariantImpQ>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_qValue : Quaternion::Identity();
}

QuatVect CVariant::GetQuatVect(void) const {
  const CVariantImpQV *pvi = mdAsVariantKind<CVariantImpQV>(vnt_pviVariantImp);
  return pvi != nullptr ? pvi->vi_qvValue : QuatVect::Identity();
}

CString CVariant::ToString(void) const { return vnt_pviVariantImp->ToString(); }

bool CVariant::operator==(const CVariant &vnt) const {
  // The left implementation's class decides what is comparable: a vector (3, 4, 0) on the left
  // equals a FLOAT of 5, by its length.
  return vnt_pviVariantImp->IsEqual(vnt.vnt_pviVariantImp) != FALSE;
}
