#pragma once
// What the console-variable code can do with a data type: the value kinds it
// converts, prints, copies and compares. Typedefs are followed to the type
// they stand for.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

class CDataType;
class CDataType_Struct;
class CDataType_StructMember;

enum ECvarValueKind {
  CVK_NONE = 0,   // nothing this code handles
  CVK_UBYTE, CVK_SBYTE, CVK_UWORD, CVK_SWORD, CVK_ULONG, CVK_SLONG,
  CVK_ENUM,       // a value field, stored in 4 bytes
  CVK_FLOAT, CVK_DOUBLE,
  CVK_STRING,
};

// The type a typedef chain ends at (itself when not a typedef); null for null
// or an unbound link.
CDataType *cvarResolveTypedefs(CDataType *pdt);
ECvarValueKind cvarGetValueKind(CDataType *pdt);
inline BOOL cvarIsNumericKind(ECvarValueKind eKind) {
  return eKind != CVK_NONE && eKind != CVK_STRING;
}
// The values an 8- or 16-bit kind takes: the signed range, and for an
// unsigned kind up to its unsigned maximum (files hold them signed). False
// for other kinds.
BOOL cvarGetIntegerRange(ECvarValueKind eKind, SLONG &slMin, SLONG &slMax);
// The value as a signed 32-bit number (sign-extended from 8 and 16 bits).
SLONG cvarReadInteger(ECvarValueKind eKind, const void *pvValue);

// Copies a value of a kind; false for CVK_NONE.
BOOL cvarCopyValue(ECvarValueKind eKind, void *pvTarget, const void *pvSource);
// Compares two values of a kind.
BOOL cvarValuesEqual(ECvarValueKind eKind, const void *pv1, const void *pv2);

// The member of a class or of its bases (own members first) whose name or
// display name is the identifier; null when none.
const CDataType_StructMember *cvarFindStructMember(const CDataType_Struct *pdts, const IDENT &idMember);
// A struct type after typedefs, or null.
CDataType_Struct *cvarGetStructType(CDataType *pdt);
