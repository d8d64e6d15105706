/*
 * Computes a type's checksum by feeding its fields and the checksums of types it refers to into
 * one register, which lives in the type's own cache field. mdComputeTypeCRC feeds the common
 * fields, then branches by kind; structs and functions come back to it through TypeOf, so the walk
 * is recursive. A type met again while its register is still running returns that partial value,
 * which ends loops between types. The order of the feeds is part of the result, so reordering them
 * can change checksums.
 */
#include "Engine/Reflection/Types/LayoutCRC.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"

namespace {

// The standard table of the reflected polynomial 0xEDB88320.
struct SCRCTable {
  ULONG ct_aulTable[256];
  constexpr SCRCTable() : ct_aulTable() {
    for (ULONG n = 0; n < 256; n++) {
      ULONG ul = n;
      // Eight single-bit steps are run on the index. For n = 128, seven shifts bring it down to 1
      // and the eighth step yields 0xEDB88320.
      for (INDEX k = 0; k < 8; k++) ul = (ul & 1) ? (0xEDB88320UL ^ (ul >> 1)) : (ul >> 1);
      ct_aulTable[n] = ul;
    }
  }
};
constexpr SCRCTable _crcTable;

// Feeds into the type's cache field itself, so that a nested request for a
// type being computed reads the running register.
class CTypeCRCFeeder {
public:
  explicit CTypeCRCFeeder(CDataType *pdt) : cf_pdt(pdt) {}
  void Byte(UBYTE ub) {
    ULONG &ul = cf_pdt->dt_ulLayoutCRC;
    ul = _crcTable.ct_aulTable[(ul ^ ub) & 0xFF] ^ (ul >> 8);
  }
  // 32-bit values go in most significant byte first.
  void Long(ULONG ul) {
    // 0x01020304 is fed as 01, 02, 03, 04, whatever the byte order of the machine.
    Byte((UBYTE)(ul >> 24));
    Byte((UBYTE)(ul >> 16));
    Byte((UBYTE)(ul >> 8));
    Byte((UBYTE)ul);
  }
  void Text(const char *str) {
    for (; *str != 0; str++) Byte((UBYTE)*str);
  }
  void TypeOf(const SDataTypeLink &dtl) { Long(mdComputeTypeCRC(dtl.GetDataType())); }
  void Links(INDEX ct, const SDataTypeLink *adtl) {
    // The count goes in before the elements, and goes in even when the array is null.
    Long((ULONG)ct);
    for (INDEX i = 0; i < ct && adtl != nullptr; i++) TypeOf(adtl[i]);
  }
private:
  CDataType *cf_pdt;
};

void FeedStruct(CTypeCRCFeeder &cf, const CDataType_Struct &dts) {
  cf.Long(mdComputeTypeCRC(dts.dtst_dtlBase.IsEmpty() ? nullptr : dts.dtst_dtlBase.GetDataType()));
  cf.Long(dts.dtst_ulDeclaredOperationBits);
  cf.Long((ULONG)dts.dtst_ctMembers);
  for (INDEX i = 0; i < dts.dtst_ctMembers && dts.dtst_astmMembers != nullptr; i++) {
    // Member names are not fed, so renaming a member keeps the checksum, while moving it to
    // another offset changes it.
    const CDataType_StructMember &stm = dts.dtst_astmMembers[i];
    cf.Long((ULONG)stm.stm_slOffset);
    cf.Long(stm.stm_ulFlags);
    cf.Byte(stm.stm_ubPrecision);
    cf.TypeOf(stm.stm_dtlType);
  }
  cf.Links(dts.dtst_ctMethods, dts.dtst_adtlMethods);
  cf.Links(dts.dtst_ctStates, dts.dtst_adtlStates);
  cf.Links(dts.dtst_ctLatents, dts.dtst_adtlLatents);
  cf.Long((ULONG)dts.dtst_ctReserved1);
  cf.Long((ULONG)dts.dtst_ctReserved2);
  cf.Long((ULONG)dts.dtst_ctReserved3);
}

void FeedFunction(CTypeCRCFeeder &cf, const CDataType_Function &dtf) {
  // When a struct's method list led here, the owner is still being computed and contributes its
  // running register.
  cf.TypeOf(dtf.dtfn_dtlOwner);
  cf.TypeOf(dtf.dtfn_dtlReturn);
  cf.Long((ULONG)dtf.dtfn_ctArguments);
  for (INDEX i = 0; i < dtf.dtfn_ctArguments && dtf.dtfn_afnaArguments != nullptr; i++) {
    cf.TypeOf(dtf.dtfn_afnaArguments[i].fna_dtlType);
    cf.Long((ULONG)dtf.dtfn_afnaArguments[i].fna_slReserved);
  }
}

}  // namespace

ULONG mdCRC32Update(ULONG ulRegister, const void *pvBytes, size_t ctBytes) {
  const UBYTE *pub = (const UBYTE *)pvBytes;
  for (size_t i = 0; i < ctBytes; i++) ulRegister = _crcTable.ct_aulTable[(ulRegister ^ pub[i]) & 0xFF] ^ (ulRegister >> 8);
  return ulRegister;
}

ULONG mdComputeTypeCRC(CDataType *pdt) {
  if (pdt == nullptr) return 0;
  if (pdt->dt_ulLayoutCRC != 0) return pdt->dt_ulLayoutCRC;
  // The seed must be set before any feed: being nonzero, it is what stops a nested request for
  // this type from starting over.
  pdt->dt_ulLayoutCRC = 0xFFFFFFFFUL;
  CTypeCRCFeeder cf(pdt);

  cf.Text(pdt->dt_idName.GetName());
  cf.Long((ULONG)pdt->dt_slKind);
  cf.Long((ULONG)pdt->dt_slFormat);
  cf.Long((ULONG)pdt->dt_slSize);
  // Bits in DTF_RUNTIMEMARKS are left out, so setting them does not alter the checksum.
  cf.Long(pdt->dt_ulFlags & ~DTF_RUNTIMEMARKS);

  switch (pdt->dt_slKind) {
    case DTK_SIMPLE:
      cf.Long((ULONG)static_cast<CDataType_Simple *>(pdt)->dts_slUnitSize);
      break;
    case DTK_VALUEFIELD: {
      const CDataType_ValueField *pdtvf = static_cast<CDataType_ValueField *>(pdt);
      cf.Long((ULONG)pdtvf->dtvf_ctEntries);
      for (INDEX i = 0; i < pdtvf->dtvf_ctEntries && pdtvf->dtvf_avfeEntries != nullptr; i++) {
        cf.Long((ULONG)pdtvf->dtvf_avfeEntries[i].vfe_slValue);
      }
      break;
    }
    case DTK_ARRAY: {
      const CDataType_Array *pdta = static_cast<CDataType_Array *>(pdt);
      cf.Long((ULONG)pdta->dta_ctDimensions);
      for (INDEX i = 0; i < pdta->dta_ctDimensions && pdta->dta_aslDimensions != nullptr; i++) {
        cf.Long((ULONG)pdta->dta_aslDimensions[i]);
      }
      break;
    }
    case DTK_STRUCT: FeedStruct(cf, *static_cast<CDataType_Struct *>(pdt)); break;
    case DTK_FUNCTION: FeedFunction(cf, *static_cast<CDataType_Function *>(pdt)); break;
    // Pointer-like kinds, containers and typedefs: their element enters
    // through their name only.
    default: break;
  }

  pdt->dt_ulLayoutCRC = ~pdt->dt_ulLayoutCRC;
  return pdt->dt_ulLayoutCRC;
}
