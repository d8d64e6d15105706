// The INDEX, FLOAT and String kinds: numbers mix as floats, and a number
// meets a string through its text.

#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Format/FormatArgs.h"

namespace {

// 32-bit two's complement arithmetic, never undefined on overflow.
INDEX WrapAdd(INDEX a, INDEX b) { return (INDEX)((ULONG)a + (ULONG)b); }
// Also serves as negation, with 0 as the first operand: the minimum, -2147483648, then comes back
// unchanged.
INDEX WrapSubtract(INDEX a, INDEX b) { return (INDEX)((ULONG)a - (ULONG)b); }
// Keeps the low 32 bits of the product, so 65536 * 65536 gives 0.
INDEX WrapMultiply(INDEX a, INDEX b) { return (INDEX)((ULONG)a * (ULONG)b); }

// The operators build their result as a new object through these three helpers and leave both
// operands unchanged.
CVariantImp *NewIndex(INDEX i) { return mdNewVariantImp<CVariantImpINDEX>(i); }
CVariantImp *NewFloat(FLOAT f) { return mdNewVariantImp<CVariantImpFLOAT>(f); }
CVariantImp *NewString(const char *str) { return mdNewVariantImp<CVariantImpString>(str); }

// ToString and the mixed number/string operators share this text and the one below. A change of
// format therefore also changes which strings equal a number and which prefixes Subtract removes.
CString IndexText(INDEX i) { return CString::PrintF("%1", i); }
CString FloatText(FLOAT f) { return CString::PrintF("%1", f); }

// The string with the text removed from its beginning when it begins with
// it (ASCII case ignored); else the string unchanged.
CVariantImp *RemovePrefix(const CString &strText, const CString &strPrefix) {
  // With the prefix "12", "12abc" gives "abc" and "abc" stays "abc". A text that is nothing but
  // the prefix gives an empty string, not null.
  if (!strHasPrefixNoCase(strText, strPrefix)) return NewString(strText);
  return NewString(strText.ConstData() + strPrefix.Length());
}

}  // namespace

// ---- INDEX ----

CVariantImp *CVariantImpINDEX::Negate(void) const { return NewIndex(WrapSubtract(0, vi_iValue)); }

// The right operand's kind picks the result's kind: 5 + 2 stays an INDEX, 5 + 0.5 becomes a FLOAT,
// and 5 + "abc" becomes the string "5abc". Any other kind gives nullptr, which is distinct from
// the Void object that Divide returns for a zero divisor.
CVariantImp *CVariantImpINDEX::Add(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewIndex(WrapAdd(vi_iValue, pvi->vi_iValue));
  // The conversion rounds large values: in a 32-bit float, 16777217 becomes 16777216 before the
  // sum is taken.
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat((FLOAT)vi_iValue + pvf->vi_fValue);
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) return NewString(IndexText(vi_iValue) + pvs->vi_strString);
  return nullptr;
}

CVariantImp *CVariantImpINDEX::Subtract(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewIndex(WrapSubtract(vi_iValue, pvi->vi_iValue));
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat((FLOAT)vi_iValue - pvf->vi_fValue);
  // The roles turn round here: the number's text is taken off the front of the right operand, so
  // 12 - "12abc" gives "abc". A string that does not begin with the number comes back whole.
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) return RemovePrefix(pvs->vi_strString, IndexText(vi_iValue));
  return nullptr;
}

// Strings have no product, so a string operand ends in nullptr like the other kinds that are not
// numbers.
CVariantImp *CVariantImpINDEX::Multiply(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewIndex(WrapMultiply(vi_iValue, pvi->vi_iValue));
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat((FLOAT)vi_iValue * pvf->vi_fValue);
  return nullptr;
}

CVariantImp *CVariantImpINDEX::Divide(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) {
    const INDEX iDivisor = pvi->vi_iValue;
    // Division by zero has no result; the minimum over -1 wraps to itself.
    if (iDivisor == 0) return mdNewVariantImp<CVariantImpVoid>();
    // Must stay ahead of the plain division: the minimum divided by -1 does not fit in 32 bits,
    // and signed overflow in a division is undefined in C++.
    if (iDivisor == -1) return NewIndex(WrapSubtract(0, vi_iValue));
    // Integer division cuts towards zero: 7 / 2 is 3 and -7 / 2 is -3.
    return NewIndex(vi_iValue / iDivisor);
  }
  // A zero FLOAT divisor is not turned into a Void; IEEE division gives an infinity, or NaN for 0
  // / 0.
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat((FLOAT)vi_iValue / pvf->vi_fValue);
  return nullptr;
}

BOOL CVariantImpINDEX::IsEqual(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return vi_iValue == pvi->vi_iValue;
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return (FLOAT)vi_iValue == pvf->vi_fValue;
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) {
    // Compares text, not value: 5 equals "5" but not "05" or "5.0".
    return strCompareNoCase(IndexText(vi_iValue), pvs->vi_strString) == 0;
  }
  return FALSE;
}

BOOL CVariantImpINDEX::IsGreater(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return vi_iValue > pvi->vi_iValue;
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return (FLOAT)vi_iValue > pvf->vi_fValue;
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) {
    INDEX iOther = 0;
    // Unlike IsEqual, this reads the string as a number, so 10 is greater than "9" although "10"
    // sorts before "9" as text. A negative scan result means there is no number to compare with,
    // and the answer is FALSE.
    if (strScanF(pvs->vi_strString, "%1", &iOther) < 0) return FALSE;
    return vi_iValue > iOther;
  }
  return FALSE;
}

CDataType *CVariantImpINDEX::GetValueDataType(void) const { return mdFindDataTypeByName("INDEX"); }
CString CVariantImpINDEX::ToString(void) const { return IndexText(vi_iValue); }

// ---- FLOAT ----

CVariantImp *CVariantImpFLOAT::Negate(void) const { return NewFloat(-vi_fValue); }

// Both number kinds give a FLOAT here, so 1.5 + 1 is the FLOAT 2.5 whichever operand comes first.
// A string again takes the number's text in front.
CVariantImp *CVariantImpFLOAT::Add(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewFloat(vi_fValue + (FLOAT)pvi->vi_iValue);
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat(vi_fValue + pvf->vi_fValue);
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) return NewString(FloatText(vi_fValue) + pvs->vi_strString);
  return nullptr;
}

CVariantImp *CVariantImpFLOAT::Subtract(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewFloat(vi_fValue - (FLOAT)pvi->vi_iValue);
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat(vi_fValue - pvf->vi_fValue);
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) return RemovePrefix(pvs->vi_strString, FloatText(vi_fValue));
  return nullptr;
}

CVariantImp *CVariantImpFLOAT::Multiply(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewFloat(vi_fValue * (FLOAT)pvi->vi_iValue);
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat(vi_fValue * pvf->vi_fValue);
  return nullptr;
}

CVariantImp *CVariantImpFLOAT::Divide(const CVariantImp *pviOther) const {
  // An INDEX divisor of 0 is converted first and follows the float rules, giving an infinity or
  // NaN; only INDEX by INDEX yields a Void.
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return NewFloat(vi_fValue / (FLOAT)pvi->vi_iValue);
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return NewFloat(vi_fValue / pvf->vi_fValue);
  return nullptr;
}

BOOL CVariantImpFLOAT::IsEqual(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return vi_fValue == (FLOAT)pvi->vi_iValue;
  // An exact comparison with no tolerance; a NaN is not equal even to itself.
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return vi_fValue == pvf->vi_fValue;
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) {
    // Equality depends on how FloatText writes the value: another spelling of the same number in
    // the string does not match.
    return strCompareNoCase(FloatText(vi_fValue), pvs->vi_strString) == 0;
  }
  return FALSE;
}

BOOL CVariantImpFLOAT::IsGreater(const CVariantImp *pviOther) const {
  if (const CVariantImpINDEX *pvi = mdAsVariantKind<CVariantImpINDEX>(pviOther)) return vi_fValue > (FLOAT)pvi->vi_iValue;
  if (const CVariantImpFLOAT *pvf = mdAsVariantKind<CVariantImpFLOAT>(pviOther)) return vi_fValue > pvf->vi_fValue;
  if (const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther)) {
    FLOAT fOther = 0.0f;
    // The string is read as a FLOAT, so a fraction in it counts, while the INDEX version scans
    // into an INDEX.
    if (strScanF(pvs->vi_strString, "%1", &fOther) < 0) return FALSE;
    return vi_fValue > fOther;
  }
  return FALSE;
}

CDataType *CVariantImpFLOAT::GetValueDataType(void) const { return mdFindDataTypeByName("FLOAT"); }
CString CVariantImpFLOAT::ToString(void) const { return FloatText(vi_fValue); }

// ---- String ----

CVariantImp *CVariantImpString::Add(const CVariantImp *pviOther) const {
  // Needed because the next line calls a virtual method through the pointer.
  if (pviOther == nullptr) return nullptr;
  // Any kind can be appended through its own ToString: "abc" + 5 gives "abc5", and a handle adds
  // its type name and address.
  return NewString(vi_strString + pviOther->ToString());
}

BOOL CVariantImpString::IsEqual(const CVariantImp *pviOther) const {
  // Only kinds whose text is their value may match. Without this test a string could equal the
  // descriptive text of a handle or an array. For numbers the answer agrees with their own
  // IsEqual, which compares the same two texts.
  if (mdIsVariantKind<CVariantImpString>(pviOther) || mdIsVariantKind<CVariantImpINDEX>(pviOther) ||
      mdIsVariantKind<CVariantImpFLOAT>(pviOther)) {
    return strCompareNoCase(vi_strString, pviOther->ToString()) == 0;
  }
  return FALSE;
}

BOOL CVariantImpString::IsGreater(const CVariantImp *pviOther) const {
  const CVariantImpString *pvs = mdAsVariantKind<CVariantImpString>(pviOther);
  // Orders by text without regard to case, so "10" is not greater than "9". A right operand that
  // is no string gives FALSE.
  return pvs != nullptr && strCompareNoCase(vi_strString, pvs->vi_strString) > 0;
}

CDataType *CVariantImpString::GetValueDataType(void) const { return mdFindDataTypeByName("CString"); }
CString CVariantImpString::ToString(void) const { return vi_strString; }
