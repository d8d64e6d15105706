/*
 * Moves built-in values between memory and metadata streams, and copies them when objects are
 * duplicated. Each value type has a family of functions for writing, reading, skipping and, where
 * it refers to something else, collecting. A reader compares the stored type with the declared one
 * and skips the value if it cannot convert it. Identifiers and object references are written as
 * numbers from an object graph context, so collecting fills the context that writing later
 * consults. Translatable strings and colours are declared at the end, with the operations that tie
 * these functions to their types.
 */
#include "Engine/Reflection/Builtin/BuiltinValueOperations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Log/Exception.h"

// The shared layout in the built-in types clears exactly two words when it makes such a value; a
// larger class would be left partly undefined.
static_assert(sizeof(CMetaPointer) == 2 * sizeof(void *), "meta pointers are two words");
static_assert(sizeof(CMetaHandle) == 2 * sizeof(void *), "meta handles are two words");

namespace {

// Whether a type (typedefs followed, stored types through their twins) is
// the program's type.
BOOL IsType(CDataType *pdt, CDataType *pdtWanted) {
  // A wanted type that is not set up must not match a missing one, so null on either side gives
  // FALSE.
  if (pdt == nullptr || pdtWanted == nullptr) return FALSE;
  // Follows typedefs down to their target. For INDEX and SLONG the first step fails on the typedef
  // and the second matches its target. The limit of 64 steps ends the search if typedefs form a
  // circle.
  for (INDEX ctSteps = 0; pdt != nullptr && ctSteps < 64; ctSteps++) {
    if (pdt == pdtWanted || pdt->dt_pdtTwin == pdtWanted) return TRUE;
    if (pdt->dt_slKind != DTK_TYPEDEF) return FALSE;
    pdt = pdt->GetElementLink()->GetDataType();
  }
  return FALSE;
}

// Signed and unsigned count as the same here, and typedefs of either, such as BOOL and COLOR, pass
// as well.
BOOL IsInteger(CDataType *pdt) { return IsType(pdt, mdTypeOf<ULONG>()) || IsType(pdt, mdTypeOf<SLONG>()); }

// The COLOR typedef itself (not its target): a stored packed colour.
BOOL IsPackedColor(CDataType *pdt) {
  // Looked up again on each call until it is found, then kept. Unlike IsType this does not follow
  // typedefs, so a plain ULONG is not taken for a colour.
  static CDataType *pdtColor = nullptr;
  if (pdtColor == nullptr) pdtColor = mdFindDataTypeByName("COLOR");
  return pdt != nullptr && pdtColor != nullptr && (pdt == pdtColor || pdt->dt_pdtTwin == pdtColor);
}

// Leads from a stored type to the program's type; null if there is none.
CDataType *CurrentTwin(CDataType *pdt) { return pdt != nullptr ? pdt->dt_pdtTwin : nullptr; }

// The value's own context takes precedence, and the current duplication context stands in for it.
// The result can still be null, which callers must handle.
CObjectGraphContext *WriteContext(CMetaValue &mv) {
  return mv.mv_pogc != nullptr ? mv.mv_pogc : mdGetCurrentDuplicationContext();
}

// The index under which an object is written: its number in the context,
// -1 for null or an object the context does not hold.
ULONG ObjectIndex(CObjectGraphContext *pogc, CDataType *pdt, void *pvObject) {
  // The value -1 becomes 0xFFFFFFFF in the stream, the mark for no object.
  if (pogc == nullptr || pvObject == nullptr) return (ULONG)-1;
  return (ULONG)pogc->FindObject(pdt, pvObject);
}

}  // namespace

// ---- Integers ----

void mdWriteIntegerValue_t(CExceptionContext &ec, CMetaValue &mv) {
  // Signed values pass through the same 32 bits: an SLONG of -2 is written as 0xFFFFFFFE and reads
  // back as -2.
  mdWriteULONG_t(ec, "", *(const ULONG *)mv.mv_pvValue, WriteContext(mv));
}

void mdReadIntegerValue_t(CExceptionContext &ec, CMetaValue &mv) {
  // Both sides must be 32-bit integers. Otherwise the stored value is still skipped, so the stream
  // stands at the next value.
  if (!IsInteger(mv.mv_pdtStored) || !IsInteger(mv.mv_pdtDeclared)) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  // Read into a local first, so a failed read leaves the old value as it was.
  ULONG ul = 0;
  mdReadULONG_t(ec, "", ul);
  if (!ec.HasException()) *(ULONG *)mv.mv_pvValue = ul;
}

void mdSkipIntegerValue_t(CExceptionContext &ec, CMetaValue &) {
  ULONG ul = 0;
  mdReadULONG_t(ec, "", ul);
}

// ULONG and SLONG share these three functions. Called only when their tables are first made.
void mdAddIntegerStreamOperations(CDataTypeFunctions *pdtf) {
  pdtf->SetOperationBit(DTOB_WRITE, mdOperation(&mdWriteIntegerValue_t));
  pdtf->SetOperationBit(DTOB_READ, mdOperation(&mdReadIntegerValue_t));
  pdtf->SetOperationBit(DTOB_SKIP, mdOperation(&mdSkipIntegerValue_t));
}

// ---- Identifiers ----

void mdWriteIdentValue_t(CExceptionContext &ec, CMetaValue &mv) {
  CObjectGraphContext *pogc = WriteContext(mv);
  if (pogc == nullptr) return;
  // What goes into the stream is the number that AddIdent gives, not the text.
  mdWriteULONG_t(ec, "", (ULONG)pogc->AddIdent(*(const IDENT *)mv.mv_pvValue), pogc);
}

void mdReadIdentValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (!IsType(mv.mv_pdtStored, mdTypeOf<IDENT>()) || !IsType(mv.mv_pdtDeclared, mdTypeOf<IDENT>())) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  mdReadIdent_t(ec, "", *(IDENT *)mv.mv_pvValue);
}

void mdSkipIdentValue_t(CExceptionContext &ec, CMetaValue &) {
  IDENT idScratch;
  mdReadIdent_t(ec, "", idScratch);
}

// Enters the identifier in the context ahead of writing. The 4 added to the statistic match the
// one ULONG that the writer emits.
void mdCollectIdentValue_t(CExceptionContext &, CMetaValue &mv) {
  CObjectGraphContext *pogc = WriteContext(mv);
  if (pogc == nullptr) return;
  pogc->ogc_ulSizeStatistic += 4;
  pogc->AddIdent(*(const IDENT *)mv.mv_pvValue);
}

// ---- Strings ----

void mdWriteStringValue_t(CExceptionContext &ec, CMetaValue &mv) {
  mdWriteString_t(ec, "", *(const CString *)mv.mv_pvValue, WriteContext(mv));
}

void mdReadStringValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (!IsType(mv.mv_pdtStored, mdTypeOf<CString>())) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  // Text stored as a plain string may now be declared as translatable. Then only ts_strValue is
  // filled and ts_strHeader keeps its content.
  if (IsType(mv.mv_pdtDeclared, mdTypeOf<CString>())) {
    mdReadString_t(ec, "", *(CString *)mv.mv_pvValue);
  } else if (IsType(mv.mv_pdtDeclared, mdTypeOf<CTransString>())) {
    mdReadString_t(ec, "", ((CTransString *)mv.mv_pvValue)->ts_strValue);
  } else {
    mdSkipUnreadable_t(ec, mv);
  }
}

void mdSkipStringValue_t(CExceptionContext &ec, CMetaValue &) {
  CString strScratch;
  mdReadString_t(ec, "", strScratch);
}

void mdCopyStringValue(CDataType *, void *pvDest, CDataType *, const void *pvSource, ULONG) {
  *(CString *)pvDest = *(const CString *)pvSource;
}

// ---- Translatable strings ----

static void WriteTransString_t(CExceptionContext &ec, CMetaValue &mv) {
  // The chunk holds the header first and the value second. Reading and skipping repeat this order,
  // so all three must change together.
  CObjectGraphContext *pogc = WriteContext(mv);
  const CTransString &ts = *(const CTransString *)mv.mv_pvValue;
  mdWriteBeginChunk_t(ec, "", "DTRS", pogc);
  mdWriteString_t(ec, "", ts.ts_strHeader, pogc);
  mdWriteString_t(ec, "", ts.ts_strValue, pogc);
  mdWriteEndChunk_t(ec, pogc);
}

// Reads both strings into the same scratch, as only the position in the stream matters.
static void SkipTransString_t(CExceptionContext &ec, CMetaValue &) {
  CString strScratch;
  mdReadBeginChunk_t(ec, "", "DTRS");
  mdReadString_t(ec, "", strScratch);
  mdReadString_t(ec, "", strScratch);
  mdReadEndChunk_t(ec);
}

static void ReadTransString_t(CExceptionContext &ec, CMetaValue &mv) {
  // The declared type is checked first, because the cast below is valid only for a CTransString.
  if (!IsType(mv.mv_pdtDeclared, mdTypeOf<CTransString>())) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  CTransString &ts = *(CTransString *)mv.mv_pvValue;
  if (IsType(mv.mv_pdtStored, mdTypeOf<CString>())) {
    // A plain text stored where a translatable one is declared now.
    mdReadString_t(ec, "", ts.ts_strValue);
  } else if (IsType(mv.mv_pdtStored, mdTypeOf<CTransString>())) {
    mdReadBeginChunk_t(ec, "", "DTRS");
    mdReadString_t(ec, "", ts.ts_strHeader);
    mdReadString_t(ec, "", ts.ts_strValue);
    mdReadEndChunk_t(ec);
  } else {
    mdSkipUnreadable_t(ec, mv);
  }
}

static void CopyTransString(CDataType *, void *pvDest, CDataType *, const void *pvSource, ULONG) {
  *(CTransString *)pvDest = *(const CTransString *)pvSource;
}

// ---- Meta pointers and handles ----

void mdWriteMetaPointerValue_t(CExceptionContext &ec, CMetaValue &mv) {
  CObjectGraphContext *pogc = WriteContext(mv);
  const CMetaPointer &mp = *(const CMetaPointer *)mv.mv_pvValue;
  // An object that the context does not hold is written like null, so the reference is lost in the
  // stream and reads back empty.
  mdWriteULONG_t(ec, "", ObjectIndex(pogc, mp.mp_pdtDataType, mp.mp_pvObject), pogc);
}

void mdReadMetaPointerValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (!IsType(mv.mv_pdtStored, mdTypeOf<CMetaPointer>()) || !IsType(mv.mv_pdtDeclared, mdTypeOf<CMetaPointer>())) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  CMetaPointer &mp = *(CMetaPointer *)mv.mv_pvValue;
  // The index is resolved to an object together with its stored type; the next line replaces that
  // type by its twin in the program.
  mdReadObjectIndex_t(ec, "", mp);
  if (!ec.HasException()) mp.mp_pdtDataType = CurrentTwin(mp.mp_pdtDataType);
}

void mdCollectMetaPointerValue_t(CExceptionContext &, CMetaValue &mv) {
  const CMetaPointer &mp = *(const CMetaPointer *)mv.mv_pvValue;
  // The flags go along, so that the graph can tell an owned object from one merely referred to.
  mdAddObjectGraphRoot(WriteContext(mv), mp.mp_pdtDataType, mp.mp_pvObject, mv.mv_ulFlags);
}

void mdCopyMetaPointerValue(CDataType *, void *pvDest, CDataType *, const void *pvSource, ULONG ulFlags) {
  CMetaPointer &mpDest = *(CMetaPointer *)pvDest;
  // Taken by value, since deleting the old object below could change the memory it came from.
  const CMetaPointer mpSource = *(const CMetaPointer *)pvSource;
  if ((ulFlags & MDF_OWNS) && mpDest.mp_pvObject != nullptr) {
    const CMetaPointer mpOld = mpDest;
    // Emptied before the deletion, so nothing that runs meanwhile can reach the dying object
    // through this pointer.
    mpDest.Clear();
    mdDeleteObject(mpOld.mp_pdtDataType, mpOld.mp_pvObject);
  }
  CObjectGraphContext *pogc = mdGetCurrentDuplicationContext();
  // Outside a duplication, or for a null source, only the type is carried over. The original
  // address is not copied, so two pointers never come to own one object this way.
  if (mpSource.mp_pvObject == nullptr || pogc == nullptr) {
    mpDest = CMetaPointer(mpSource.mp_pdtDataType, nullptr);
    return;
  }
  mpDest = pogc->MapObject(mpSource.mp_pdtDataType, mpSource.mp_pvObject);
}

void mdWriteMetaHandleValue_t(CExceptionContext &ec, CMetaValue &mv) {
  CObjectGraphContext *pogc = WriteContext(mv);
  const CMetaHandle &mh = *(const CMetaHandle *)mv.mv_pvValue;
  // The handle is turned into its object first; the stream then holds the same kind of index as
  // for a meta pointer.
  mdWriteULONG_t(ec, "", ObjectIndex(pogc, mh.mh_pdtDataType, mh.GetObject()), pogc);
}

void mdReadMetaHandleValue_t(CExceptionContext &ec, CMetaValue &mv) {
  if (!IsType(mv.mv_pdtStored, mdTypeOf<CMetaHandle>()) || !IsType(mv.mv_pdtDeclared, mdTypeOf<CMetaHandle>())) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  CMetaHandle &mh = *(CMetaHandle *)mv.mv_pvValue;
  // Reads through a temporary pointer, because the stream yields an object while the value needs a
  // handle. If reading fails, the function returns before the handle is touched.
  CMetaPointer mp(mh.mh_pdtDataType, nullptr);
  mdReadObjectIndex_t(ec, "", mp);
  if (ec.HasException()) return;
  mh.mh_ulHandle = hndHandleFromObject(mp.mp_pvObject);
  mh.mh_pdtDataType = CurrentTwin(mp.mp_pdtDataType);
}

void mdCollectMetaHandleValue_t(CExceptionContext &, CMetaValue &mv) {
  const CMetaHandle &mh = *(const CMetaHandle *)mv.mv_pvValue;
  void *pvObject = mh.GetObject();
  if (pvObject != nullptr) mdAddObjectGraphRoot(WriteContext(mv), mh.mh_pdtDataType, pvObject, mv.mv_ulFlags);
}

void mdCopyMetaHandleValue(CDataType *, void *pvDest, CDataType *, const void *pvSource, ULONG ulFlags) {
  CMetaHandle &mhDest = *(CMetaHandle *)pvDest;
  const CMetaHandle mhSource = *(const CMetaHandle *)pvSource;
  // An owned object is deleted before it is replaced. Its type is saved first, because Clear runs
  // before mdDeleteObject needs it.
  if (ulFlags & MDF_OWNS) {
    void *pvOld = mhDest.GetObject();
    if (pvOld != nullptr) {
      CDataType *pdtOld = mhDest.mh_pdtDataType;
      mhDest.Clear();
      mdDeleteObject(pdtOld, pvOld);
    }
  }
  CObjectGraphContext *pogc = mdGetCurrentDuplicationContext();
  const CMetaPointer mpMapped = pogc != nullptr ? pogc->MapObject(mhSource.mh_pdtDataType, mhSource.GetObject())
                                                : CMetaPointer();
  // Three outcomes. A mapped object gives a handle to its counterpart. Without one, the
  // duplicating flag decides: if it is off, the handle is made from the incomplete mapping, which
  // is empty without a context; if it is on, the source handle is kept and both refer to the same
  // object. A meta pointer has no such fallback.
  if ((mpMapped.mp_pdtDataType != nullptr && mpMapped.mp_pvObject != nullptr) || !*mdGetDuplicatingFlag()) {
    mhDest = CMetaHandle(mpMapped.mp_pvObject, mpMapped.mp_pdtDataType);
  } else {
    mhDest = mhSource;
  }
}

// One ULONG is the whole stored form of both meta pointers and meta handles, so they share this
// function.
void mdSkipObjectIndexValue_t(CExceptionContext &ec, CMetaValue &) {
  ULONG ul = 0;
  mdReadULONG_t(ec, "", ul);
}

// ---- Colours ----

template<class C> static void ReadColor_t(CExceptionContext &ec, CMetaValue &mv) {
  if (!IsType(mv.mv_pdtDeclared, mdTypeOf<C>())) {
    mdSkipUnreadable_t(ec, mv);
    return;
  }
  // Only a value stored as COLOR needs converting; other stored forms go through the default
  // reading.
  if (!IsPackedColor(mv.mv_pdtStored)) {
    mdReadDefault_t(ec, mv);
    return;
  }
  ULONG ulColor = 0;
  mdReadULONG_t(ec, "", ulColor);
  if (ec.HasException()) return;
  C &col = *(C *)mv.mv_pvValue;
  // Maps each channel from 0..255 to 0..1: 255 becomes 1.0 and 51 becomes 0.2.
  col.r = colRed(ulColor) / 255.0f;
  col.g = colGreen(ulColor) / 255.0f;
  col.b = colBlue(ulColor) / 255.0f;
  // Decided at compile time, as Color3f has no member a; for it the packed alpha is read and
  // dropped.
  if constexpr (sizeof(C) == sizeof(Color4f)) col.a = colAlpha(ulColor) / 255.0f;
}

// Must consume exactly what ReadColor_t would for the same stored type, so it makes the same
// choice between packed and default form.
static void SkipColor_t(CExceptionContext &ec, CMetaValue &mv) {
  if (IsPackedColor(mv.mv_pdtStored)) {
    ULONG ul = 0;
    mdReadULONG_t(ec, "", ul);
  } else {
    mdSkipDefault_t(ec, mv);
  }
}

// ---- Declarations ----

namespace {

// One list serves both colour types. It has no write operation of its own, so the packed form is
// only ever read here, never produced.
template<class T> constexpr SDeclOperation _adoColor[] = {
  {DTOB_CONSTRUCT, &mdOperationOf<&SGlue<T>::Construct>},
  {DTOB_DESTRUCT, &mdOperationOf<&SGlue<T>::Destruct>},
  {DTOB_NEW, &mdOperationOf<&SGlue<T>::New>},
  {DTOB_DYNAMICTYPE, &mdOperationOf<&SGlue<T>::DynamicType>},
  {DTOB_DELETE, &mdOperationOf<&SGlue<T>::Delete>},
  {DTOB_READ, &mdOperationOf<&ReadColor_t<T>>},
  {DTOB_SKIP, &mdOperationOf<&SkipColor_t>},
};

// Unlike the colours, this type brings its own writing and copying, because its stored form is
// wrapped in a chunk.
constexpr SDeclOperation _adoTransString[] = {
  {DTOB_CONSTRUCT, &mdOperationOf<&SGlue<CTransString>::Construct>},
  {DTOB_DESTRUCT, &mdOperationOf<&SGlue<CTransString>::Destruct>},
  {DTOB_NEW, &mdOperationOf<&SGlue<CTransString>::New>},
  {DTOB_DYNAMICTYPE, &mdOperationOf<&SGlue<CTransString>::DynamicType>},
  {DTOB_DELETE, &mdOperationOf<&SGlue<CTransString>::Delete>},
  {DTOB_COPY, &mdOperationOf<&CopyTransString>},
  {DTOB_READ, &mdOperationOf<&ReadTransString_t>},
  {DTOB_SKIP, &mdOperationOf<&SkipTransString_t>},
  {DTOB_WRITE, &mdOperationOf<&WriteTransString_t>},
};

constexpr SDeclMember _admColor3f[] = {
  MD_MEMBER(Color3f, r, "FLOAT").Alias("1"),
  MD_MEMBER(Color3f, g, "FLOAT").Alias("2"),
  MD_MEMBER(Color3f, b, "FLOAT").Alias("3"),
};
constexpr SDeclMember _admColor4f[] = {
  MD_MEMBER(Color4f, r, "FLOAT").Alias("1"),
  MD_MEMBER(Color4f, g, "FLOAT").Alias("2"),
  MD_MEMBER(Color4f, b, "FLOAT").Alias("3"),
  MD_MEMBER(Color4f, a, "FLOAT").Alias("4"),
};
// The display names differ from the member names: ts_strHeader is shown as "Identifier" and
// ts_strValue as "String".
constexpr SDeclMember _admTransString[] = {
  MD_MEMBER(CTransString, ts_strHeader, "CString").Alias("1").Display("Identifier"),
  MD_MEMBER(CTransString, ts_strValue, "CString").Alias("2").Display("String"),
};

constexpr SDeclRecord _adrBuiltinValueTypes[] = {
  mdStruct<Color3f>("Color3f").Members(_admColor3f).Operations(_adoColor<Color3f>),
  mdStruct<Color4f>("Color4f").Members(_admColor4f).Operations(_adoColor<Color4f>),
  mdStruct<CTransString>("CTransString").Members(_admTransString).Operations(_adoTransString),
};

}  // namespace

// Joins the "Core" module, like the math types, and so is declared after the bootstrap has made
// "FLOAT" and "CString".
MD_DECLARE_BLOCK("Core", "Reflection/BuiltinValueTypes", _adrBuiltinValueTypes);
