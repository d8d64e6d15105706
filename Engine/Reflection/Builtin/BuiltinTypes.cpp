/*
 * Supplies what the bootstrap needs for the simple types and the core records: tables of
 * operations, the list of scalars, and a declaration block. Operations are plain functions on
 * untyped memory, gathered into lists of operation bit and function. The tables of strings,
 * identifiers and scalars are made on first request and then shared, while the core records carry
 * constant lists that are processed with their block. Throughout, a negative count means a single
 * value and a count of zero or more means an array, and a value must be freed the same way as it
 * was allocated.
 */
#include "Engine/Reflection/Builtin/BuiltinTypes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Builtin/BuiltinValueOperations.h"
#include "Engine/Base/Memory/SmartObject.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include <cstring>

// ---- Operations of the simple types -----------------------------------------

namespace {

// Scalars: arrays without a count word, values left as allocated.
template<bool bCounted> void ScalarDelete(CDataType *pdt, void *pv, INDEX ct) {
  if (pv == nullptr) return;
  // Zero counts as an array too, so an empty array goes back through the array call and not
  // through the single-value one.
  if (ct >= 0) {
    memFreeArray(pv);
    return;
  }
  // Must name the same type that ScalarNew charged, null for the uncounted scalars, or the memory
  // statistics would no longer balance.
  memFreeCounted(pv, bCounted ? pdt : nullptr);
}

#if MD_GLUE_HAS_METAPOINTER
template<class T, bool bCounted> void ScalarNew(CMetaPointer &mp, CDataType *pdt, INDEX ct) {
  // Charging is chosen per scalar at compile time; ScalarDelete takes the same bCounted.
  CDataType *pdtCharged = bCounted ? pdt : nullptr;
  // Stays null when the array would exceed the largest request. The caller then gets a meta
  // pointer that has the type but no object.
  void *pv = nullptr;
  if (ct < 0) {
    pv = memAllocate(sizeof(T), pdtCharged);
  } else if (memGetArrayBlockSize(ct, sizeof(T), FALSE) <= MEM_MAXREQUEST - MEM_ARRAYTRAILER) {
    // FALSE asks for a block without a count word, since scalars need no destructor calls. The
    // size is computed just as in the check above, so both speak of the same block.
    pv = memAllocateArray(memGetArrayBlockSize(ct, sizeof(T), FALSE), ct, pdtCharged);
  }
  mp = CMetaPointer(pdt, pv);
}
#endif

void StringClear(CDataType *, void *pv) {
  if (pv != nullptr) static_cast<CString *>(pv)->Clear();
}

// Runs the default constructor in memory that the caller provides; nothing is allocated.
void IdentConstruct(CDataType *, void *pv) {
  if (pv != nullptr) ::new (pv) IDENT;
}

// The list ends at the entry {0, nullptr}. Callers build it in a local array, so the new record
// must not depend on that array after the constructor returns. The record is charged to
// md_pdtCDataTypeFunctions, which the bootstrap fills before it asks for any table.
CDataTypeFunctions *MakeOperations(const SDataTypeOperation *adto) {
  return new (md_pdtCDataTypeFunctions) CDataTypeFunctions(adto);
}

// Scalars get only creation and deletion here; the stream operations of ULONG and SLONG are added
// by mdGetScalarOperations.
template<class T, bool bCounted> CDataTypeFunctions *MakeScalarOperations(void) {
  const SDataTypeOperation adto[] = {
#if MD_GLUE_HAS_METAPOINTER
    {DTOB_NEW, mdOperation(&ScalarNew<T, bCounted>)},
#endif
    {DTOB_DELETE, mdOperation(&ScalarDelete<bCounted>)},
    {0, nullptr},
  };
  return MakeOperations(adto);
}

// The records of the bootstrap live for the whole run: CHAR, UQUAD and SQUAD
// values are charged to no type.
CDataTypeFunctions *md_apdtfScalars[MDS_COUNT] = {};

// Rows are found by position, so they must follow the MDS_ numbers. The bootstrap uses one index
// for both this row and the operations: index 6 gives "SLONG" with 4 bytes here and the SLONG case
// in mdGetScalarOperations.
const SBuiltinScalar md_abs[MDS_COUNT] = {
  {"CHAR", 1, &md_pdtTypeSlot<CHAR>},
  {"UBYTE", 1, &md_pdtTypeSlot<UBYTE>},
  {"SBYTE", 1, &md_pdtTypeSlot<SBYTE>},
  {"UWORD", 2, &md_pdtTypeSlot<UWORD>},
  {"SWORD", 2, &md_pdtTypeSlot<SWORD>},
  {"ULONG", 4, &md_pdtTypeSlot<ULONG>},
  {"SLONG", 4, &md_pdtTypeSlot<SLONG>},
  {"UQUAD", 8, &md_pdtTypeSlot<UQUAD>},
  {"SQUAD", 8, &md_pdtTypeSlot<SQUAD>},
  {"FLOAT", 4, &md_pdtTypeSlot<FLOAT>},
  {"DOUBLE", 8, &md_pdtTypeSlot<DOUBLE>},
};

}  // namespace

CDataTypeFunctions *mdGetStringOperations(void) {
  static CDataTypeFunctions *pdtf = nullptr;
  if (pdtf == nullptr) {
    // A local list is enough, as it is needed only while the table is made. Without meta pointer
    // support just the creating operation drops out; the rest stays the same.
    const SDataTypeOperation adto[] = {
#if MD_GLUE_HAS_METAPOINTER
      {DTOB_NEW, mdOperation(&SGlue<CString>::New)},
#endif
      {DTOB_DELETE, mdOperation(&SGlue<CString>::Delete)},
      {DTOB_CLEAR, mdOperation(&StringClear)},
      {DTOB_COPY, mdOperation(&mdCopyStringValue)},
      {DTOB_READ, mdOperation(&mdReadStringValue_t)},
      {DTOB_SKIP, mdOperation(&mdSkipStringValue_t)},
      {DTOB_WRITE, mdOperation(&mdWriteStringValue_t)},
      {DTOB_CONSTRUCT, mdOperation(&SGlue<CString>::Construct)},
      {DTOB_DESTRUCT, mdOperation(&SGlue<CString>::Destruct)},
      {0, nullptr},
    };
    pdtf = MakeOperations(adto);
  }
  return pdtf;
}

// Made once like the string table, but with a collect operation, because identifiers are written
// as numbers and have to be entered in the context. It lists no copy or clear operation.
CDataTypeFunctions *mdGetIdentOperations(void) {
  static CDataTypeFunctions *pdtf = nullptr;
  if (pdtf == nullptr) {
    const SDataTypeOperation adto[] = {
#if MD_GLUE_HAS_METAPOINTER
      {DTOB_NEW, mdOperation(&SGlue<IDENT>::New)},
#endif
      {DTOB_DELETE, mdOperation(&SGlue<IDENT>::Delete)},
      {DTOB_READ, mdOperation(&mdReadIdentValue_t)},
      {DTOB_SKIP, mdOperation(&mdSkipIdentValue_t)},
      {DTOB_WRITE, mdOperation(&mdWriteIdentValue_t)},
      {DTOB_COLLECT, mdOperation(&mdCollectIdentValue_t)},
      {DTOB_CONSTRUCT, mdOperation(&IdentConstruct)},
      {DTOB_DESTRUCT, mdOperation(&SGlue<IDENT>::Destruct)},
      {0, nullptr},
    };
    pdtf = MakeOperations(adto);
  }
  return pdtf;
}

// The index is not checked; it must lie from 0 to MDS_COUNT - 1.
const SBuiltinScalar &mdGetBuiltinScalar(INDEX iScalar) { return md_abs[iScalar]; }

CDataTypeFunctions *mdGetScalarOperations(INDEX iScalar) {
  if (iScalar < 0 || iScalar >= MDS_COUNT) return nullptr;
  // A reference into the cache, so the assignment in the switch also stores the table for later
  // calls.
  CDataTypeFunctions *&pdtf = md_apdtfScalars[iScalar];
  if (pdtf != nullptr) return pdtf;
  // The second template argument tells whether values are charged to their type; it is false for
  // CHAR, UQUAD and SQUAD. ULONG and SLONG also get stream operations, added once because a cached
  // table returns before reaching this point.
  switch (iScalar) {
    case MDS_CHAR: pdtf = MakeScalarOperations<CHAR, false>(); break;
    case MDS_UBYTE: pdtf = MakeScalarOperations<UBYTE, true>(); break;
    case MDS_SBYTE: pdtf = MakeScalarOperations<SBYTE, true>(); break;
    case MDS_UWORD: pdtf = MakeScalarOperations<UWORD, true>(); break;
    case MDS_SWORD: pdtf = MakeScalarOperations<SWORD, true>(); break;
    case MDS_ULONG: pdtf = MakeScalarOperations<ULONG, true>(); mdAddIntegerStreamOperations(pdtf); break;
    case MDS_SLONG: pdtf = MakeScalarOperations<SLONG, true>(); mdAddIntegerStreamOperations(pdtf); break;
    case MDS_UQUAD: pdtf = MakeScalarOperations<UQUAD, false>(); break;
    case MDS_SQUAD: pdtf = MakeScalarOperations<SQUAD, false>(); break;
    case MDS_FLOAT: pdtf = MakeScalarOperations<FLOAT, true>(); break;
    case MDS_DOUBLE: pdtf = MakeScalarOperations<DOUBLE, true>(); break;
    default: break;
  }
  return pdtf;
}

// ---- Core records -------------------------------------------------------------

namespace {

// Layouts of the small core records in this process.
struct SPointLayout {
  // DRPoint values are read and written through this structure, and its size, two SLONGs or 8
  // bytes, is the declared size of the type.
  SLONG pt_slX;
  SLONG pt_slY;
};
struct SRectLayout {
  SLONG rc_slLeft;
  SLONG rc_slTop;
  SLONG rc_slRight;
  SLONG rc_slBottom;
};
struct SResourceNameLayout {
  // The record is declared with 8 bytes but takes sizeof(SResourceNameLayout) in memory, because
  // the size of the string inside depends on the CString class.
  INDEX rn_iID;
  CString rn_strName;
};
// A meta pointer or meta handle: two words, null when made.
struct SMetaPairLayout {
  // Stands in for both CMetaPointer and CMetaHandle when they are created or cleared, so it must
  // stay as large as they are. Assertions beside the value operations hold both classes to two
  // words.
  void *mp_pvFirst;
  void *mp_pvSecond;
};

// A resource name is charged to no type.
void ResourceNameDelete(CDataType *, void *pv, INDEX ct) {
  if (pv == nullptr) return;
  SResourceNameLayout *prn = static_cast<SResourceNameLayout *>(pv);
  if (ct >= 0) {
    // Counterpart of memNewArray in ResourceNameNew.
    memDeleteArray(prn);
    return;
  }
  // A single value came from a raw allocation with the constructor run in place, so the
  // destructor, which releases the string, is called by hand before the memory is freed.
  prn->~SResourceNameLayout();
  memFreeCounted(prn, nullptr);
}

void MetaPairConstruct(CDataType *, void *pv) {
  // Two null words are the empty state. Setting them matters because the copy operations look at
  // the old object of the destination.
  if (pv != nullptr) memset(pv, 0, sizeof(SMetaPairLayout));
}

#if MD_GLUE_HAS_METAPOINTER
void ResourceNameNew(CMetaPointer &mp, CDataType *pdt, INDEX ct) {
  void *pv = nullptr;
  if (ct < 0) {
    pv = ::new (memAllocate(sizeof(SResourceNameLayout), nullptr)) SResourceNameLayout;
  } else if (memGetArrayBlockSize(ct, sizeof(SResourceNameLayout), TRUE) <= MEM_MAXREQUEST - MEM_ARRAYTRAILER) {
    // The size check above passes TRUE, unlike the one for scalars: these elements hold a string
    // that needs destroying, so the block also keeps a count.
    pv = memNewArray<SResourceNameLayout>(ct, nullptr);
  }
  mp = CMetaPointer(pdt, pv);
}
void MetaPairNew(CMetaPointer &mp, CDataType *pdt, INDEX ct) {
  void *pv = nullptr;
  if (ct < 0) {
    // Charged to the meta type itself, unlike resource names, which are charged to none.
    pv = memAllocate(sizeof(SMetaPairLayout), pdt);
    memset(pv, 0, sizeof(SMetaPairLayout));
  } else if (memGetArrayBlockSize(ct, sizeof(SMetaPairLayout), FALSE) <= MEM_MAXREQUEST - MEM_ARRAYTRAILER) {
    pv = memNewArray<SMetaPairLayout>(ct, pdt);
    // The layout has no constructor, so the elements start undefined and are cleared together.
    // With 8-byte pointers, three elements clear 48 bytes.
    memset(pv, 0, sizeof(SMetaPairLayout) * ct);
  }
  mp = CMetaPointer(pdt, pv);
}
#endif

// ---- Operation lists ----

#if MD_GLUE_HAS_METAPOINTER
constexpr SDeclOperation _adoPoint[] = {{DTOB_NEW, &mdOperationOf<&SGlue<SPointLayout>::New>}};
constexpr SDeclOperation _adoRect[] = {{DTOB_NEW, &mdOperationOf<&SGlue<SRectLayout>::New>}};
// Lets the record table below be written once. Without meta pointer support the macros give an
// empty list, as creation is the only operation these two records have.
#define MD_POINT_OPERATIONS _adoPoint
#define MD_RECT_OPERATIONS _adoRect
#else
#define MD_POINT_OPERATIONS SDeclList<SDeclOperation>()
#define MD_RECT_OPERATIONS SDeclList<SDeclOperation>()
#endif

// Creation and deletion are a pair: both leave the memory uncharged, so neither can be replaced
// alone by the general version.
constexpr SDeclOperation _adoResourceName[] = {
#if MD_GLUE_HAS_METAPOINTER
  {DTOB_NEW, &mdOperationOf<&ResourceNameNew>},
#endif
  {DTOB_DELETE, &mdOperationOf<&ResourceNameDelete>},
};

// Shares creation, construction, deletion and skipping with the meta pointer, because both are two
// words in memory and one object index in a stream. Copy, read, write and collect differ, since a
// handle has to be turned into an object and back.
constexpr SDeclOperation _adoMetaHandle[] = {
#if MD_GLUE_HAS_METAPOINTER
  {DTOB_NEW, &mdOperationOf<&MetaPairNew>},
#endif
  {DTOB_DELETE, &mdOperationOf<&SGlue<SMetaPairLayout>::Delete>},
  {DTOB_CONSTRUCT, &mdOperationOf<&MetaPairConstruct>},
  {DTOB_COPY, &mdOperationOf<&mdCopyMetaHandleValue>},
  {DTOB_READ, &mdOperationOf<&mdReadMetaHandleValue_t>},
  {DTOB_SKIP, &mdOperationOf<&mdSkipObjectIndexValue_t>},
  {DTOB_WRITE, &mdOperationOf<&mdWriteMetaHandleValue_t>},
  {DTOB_COLLECT, &mdOperationOf<&mdCollectMetaHandleValue_t>},
};

constexpr SDeclOperation _adoMetaPointer[] = {
#if MD_GLUE_HAS_METAPOINTER
  {DTOB_NEW, &mdOperationOf<&MetaPairNew>},
#endif
  {DTOB_DELETE, &mdOperationOf<&SGlue<SMetaPairLayout>::Delete>},
  {DTOB_CONSTRUCT, &mdOperationOf<&MetaPairConstruct>},
  {DTOB_COPY, &mdOperationOf<&mdCopyMetaPointerValue>},
  {DTOB_READ, &mdOperationOf<&mdReadMetaPointerValue_t>},
  {DTOB_SKIP, &mdOperationOf<&mdSkipObjectIndexValue_t>},
  {DTOB_WRITE, &mdOperationOf<&mdWriteMetaPointerValue_t>},
  {DTOB_COLLECT, &mdOperationOf<&mdCollectMetaPointerValue_t>},
};


// ---- Members ----

constexpr SDeclMember _admPoint[] = {
  MD_MEMBER(SPointLayout, pt_slX, "SLONG").Alias("1"),
  MD_MEMBER(SPointLayout, pt_slY, "SLONG").Alias("2"),
};

constexpr SDeclMember _admRect[] = {
  MD_MEMBER(SRectLayout, rc_slLeft, "SLONG").Alias("1"),
  MD_MEMBER(SRectLayout, rc_slTop, "SLONG").Alias("2"),
  MD_MEMBER(SRectLayout, rc_slRight, "SLONG").Alias("3"),
  MD_MEMBER(SRectLayout, rc_slBottom, "SLONG").Alias("4"),
};

// "INDEX" and "CString" resolve to types that the bootstrap registered before this block.
constexpr SDeclMember _admResourceName[] = {
  MD_MEMBER(SResourceNameLayout, rn_iID, "INDEX").Alias("1"),
  MD_MEMBER(SResourceNameLayout, rn_strName, "CString").Alias("2"),
};

// The resource classes keep their stored sizes (48 and 80 bytes) apart from
// their size here. Two members of a resource file carry their number as name
// and their name as alias.
constexpr SDeclMember _admResourceFile[] = {
  MD_MEMBER(CResourceFile, rf_iDefaultID, "INDEX").Alias("2"),
  MD_MEMBER(CResourceFile, rf_iNextFreeID, "INDEX").Alias("1"),
  MD_MEMBER(CResourceFile, rf_iNextExposeID, "INDEX").Alias("5"),
  mdMember(mdByIndex(2), "4", MD_OFFSETOF(CResourceFile, rf_crsShared)).Alias("rf_crsShared"),
  mdMember(mdByIndex(2), "6", MD_OFFSETOF(CResourceFile, rf_crsExposed)).Alias("rf_crsExposed"),
};

// The identifying members are marked as not copied. The types mdByIndex(0) and mdByIndex(1) are
// the records numbered 0 and 1 below, the pointers to CResourceFile and CResourceCustomData. Only
// the custom data is owned by the resource; the pointer to its file is not.
constexpr SDeclMember _admResource[] = {
  MD_MEMBER(CResource, rs_iID, "INDEX").Alias("1").Flags(MDF_NOTCOPIED),
  MD_MEMBER(CResource, rs_iExposeID, "INDEX").Alias("5").Flags(MDF_NOTCOPIED),
  MD_MEMBER(CResource, rs_idName, "IDENT").Alias("3").Flags(MDF_NOTCOPIED),
  MD_MEMBER(CResource, rs_prf, mdByIndex(0)).Alias("2").Flags(MDF_NOTCOPIED),
  MD_MEMBER(CResource, rs_prcdCustomData, mdByIndex(1)).Alias("4").Flags(MDF_OWNS | MDF_EDITONLY),
};

// The values are single bits, so a set of platforms is their sum: 5 stands for the entries 1 and 4
// together. The rows are not sorted by value.
constexpr SDeclEnumEntry _adeePlatform[] = {
  {1, "PLA_PC", "PC"},
  {4, "PLA_XENON", "Xenon"},
  {8, "PLA_CELL", "Cell"},
  {2, "PLA_XBOX", ""},
};

// The numbers given to the pointer and container rows are what mdByIndex refers to in the member
// tables, so they must change together. Size is the stored size and MemorySize the one in this
// process: a meta handle is stored in 8 bytes but takes 16 with 8-byte pointers. A row may name a
// type that appears further down, as "CResourceFile*" does.
constexpr SDeclRecord _adrBuiltinRecords[] = {
  mdStructType("DRPoint", sizeof(SPointLayout)).Members(_admPoint).Operations(MD_POINT_OPERATIONS),
  mdPointerType(0, "CResourceFile*", "CResourceFile").Format(1),
  mdPointerType(1, "CResourceCustomData*", "CResourceCustomData").Format(1),
  mdDynamicContainerType(2, "CDynamicContainer<CResource>", "CResource"),
  mdStructType("CResourceName", 8).MemorySize(sizeof(SResourceNameLayout)).Members(_admResourceName).Operations(_adoResourceName),
  mdStruct<CResourceFile>("CResourceFile").Size(80).MemorySize(sizeof(CResourceFile)).Format(3).Members(_admResourceFile),
  mdStruct<CResourceCustomData>("CResourceCustomData").Size(4).MemorySize(sizeof(CResourceCustomData)),
  mdStruct<CObject>("CObject").Size(4).MemorySize(sizeof(CObject)),
  mdStruct<CSmartObject>("CSmartObject").Size(12).MemorySize(sizeof(CSmartObject)).Base("CObject"),
  mdStruct<CResource>("CResource").Size(48).MemorySize(sizeof(CResource)).Format(4).Base("CSmartObject").Members(_admResource),
  mdStructType("DRRect", sizeof(SRectLayout)).Members(_admRect).Operations(MD_RECT_OPERATIONS),
  mdStructType("CMetaHandle", 8).MemorySize(sizeof(SMetaPairLayout)).Operations(_adoMetaHandle).Slot(&md_pdtTypeSlot<CMetaHandle>),
  mdStructType("CMetaPointer", 8).MemorySize(sizeof(SMetaPairLayout)).Operations(_adoMetaPointer).Slot(&md_pdtTypeSlot<CMetaPointer>),
  mdValueFieldType("EPlatform", TRUE, _adeePlatform),
};

// Not announced through MD_DECLARE_BLOCK; the bootstrap fetches this block and processes it
// directly, once the simple types exist.
constexpr SDeclBlock _dbBuiltinRecords = {"", "BuiltinRecords", _adrBuiltinRecords};

}  // namespace

const SDeclBlock &mdGetBuiltinRecordsBlock(void) { return _dbBuiltinRecords; }
