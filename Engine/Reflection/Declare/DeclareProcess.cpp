#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryArrays.h"

// Room made in the block table before each block, so most blocks never
// grow it.
#define MD_BLOCKTABLE_RESERVE 128
// Block indexes number a block's records; one beyond this is bad data.
#define MD_MAXBLOCKINDEX 65535

// Types of the running block by block index; emptied after each block.
static CStaticStackArray<CDataType *> &BlockTable(void) {
  static CStaticStackArray<CDataType *> apdt;
  return apdt;
}

INDEX mdGetBlockTypeCount(void) { return BlockTable().Count(); }

// Texts of declarations are never null; a null one reads as empty.
static IDENT DeclIdent(const char *str) {
  return (str == nullptr || str[0] == 0) ? IDENT() : IDENT::FromNonNull(str);
}
static const char *DeclText(const char *str) { return str != nullptr ? str : ""; }

SDataTypeLink mdReadTypeLink(const SDeclTypeLink &dtl) {
  if (dtl.dtl_slForm == MDL_NAME) return SDataTypeLink(DeclIdent(dtl.dtl_strName));
  CStaticStackArray<CDataType *> &apdt = BlockTable();
  // An index link names an earlier record of this block; anything else is
  // bad data and leaves the link empty, for checking to report.
  if (CODEGUARD_CHECK(dtl.dtl_iIndex < 0 || dtl.dtl_iIndex >= apdt.Count() || apdt[dtl.dtl_iIndex] == nullptr)) {
    return SDataTypeLink();
  }
  return SDataTypeLink(apdt[dtl.dtl_iIndex]);
}

void mdReadHints(const SDeclList<SDeclHint> &adh, INDEX &ctHints, CDataType_Hint *&ahntHints) {
  ctHints = 0;
  ahntHints = nullptr;
  if (adh.dl_ct <= 0 || adh.dl_a == nullptr) return;
  ahntHints = memNewArray<CDataType_Hint>(adh.dl_ct, md_pdtCDataType_Hint);
  for (INDEX i = 0; i < adh.dl_ct; i++) {
    ahntHints[i].hnt_strName = DeclText(adh.dl_a[i].dh_strName);
    ahntHints[i].hnt_strValue = DeclText(adh.dl_a[i].dh_strValue);
  }
  ctHints = adh.dl_ct;
}

void mdSetBlockType(INDEX iIndex, CDataType *pdt) {
  if (CODEGUARD_CHECK(iIndex < 0 || iIndex > MD_MAXBLOCKINDEX)) return;
  CStaticStackArray<CDataType *> &apdt = BlockTable();
  while (apdt.Count() <= iIndex) apdt.Push(nullptr);
  apdt[iIndex] = pdt;
}

CDataType *mdRegisterOrReuseDataType(CDataType *pdt) {
  CSyncLock slMeta(mdGetMetadataLock());
  CDataType *pdtExisting = mdFindDataType(pdt->dt_idName);
  if (pdtExisting == nullptr) {
    mdRegisterDataType(pdt);
    return pdt;
  }
  // Every block declares the pointer types it uses; the first one stays,
  // following the latest declaration of what it points to (declaring a
  // module's blocks again makes new struct types, and a reused pointer type
  // left on the old ones would refuse objects of the new).
  SDataTypeLink *pdtlExisting = pdtExisting->GetElementLink();
  const SDataTypeLink *pdtlNew = pdt->GetElementLink();
  if (pdtlExisting != nullptr && pdtlNew != nullptr && pdtExisting->dt_slKind == pdt->dt_slKind) {
    *pdtlExisting = *pdtlNew;
  }
  mdDeleteDataType(pdt);
  return pdtExisting;
}

// Pointer-like kinds: one link after the common fields, then registered or
// reused, and stored at the block index.
template<class TKind> static CDataType *DeclareLinkKind(const SDeclDataType &ddt, CDataType *pdtStatistics) {
  TKind *pdt = new (pdtStatistics) TKind(DeclIdent(ddt.ddt_strName), ddt.ddt_slFormat, ddt.ddt_pdtfOperations,
                                         ddt.ddt_slSize, ddt.ddt_ulFlags, mdReadTypeLink(ddt.ddt_dtlLink));
  CDataType *pdtUsed = mdRegisterOrReuseDataType(pdt);
  mdSetBlockType(ddt.ddt_iIndex, pdtUsed);
  return pdtUsed;
}

CDataType *mdDeclarePointerType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_Pointer>(ddt, md_pdtCDataType_Pointer);
}
CDataType *mdDeclareReferenceType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_Reference>(ddt, md_pdtCDataType_Reference);
}
CDataType *mdDeclareStaticArrayType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_CStaticArray>(ddt, md_pdtCDataType_CStaticArray);
}
CDataType *mdDeclareStaticStackArrayType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_CStaticStackArray>(ddt, md_pdtCDataType_CStaticStackArray);
}
CDataType *mdDeclareDynamicContainerType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_CDynamicContainer>(ddt, md_pdtCDataType_CDynamicContainer);
}
CDataType *mdDeclareSmartPointerType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_SmartPointer>(ddt, md_pdtCDataType_SmartPointer);
}
CDataType *mdDeclareHandleType(const SDeclDataType &ddt) {
  return DeclareLinkKind<CDataType_Handle>(ddt, md_pdtCDataType_Handle);
}

CDataType *mdDeclareArrayType(const SDeclDataType &ddt) {
  const SDeclList<SLONG> &asl = ddt.ddt_aslDimensions;
  INDEX ctDimensions = 0;
  SLONG *aslDimensions = nullptr;
  if (asl.dl_ct > 0 && asl.dl_a != nullptr) {
    ctDimensions = asl.dl_ct;
    aslDimensions = memNewArray<SLONG>(ctDimensions, mdFindDataTypeByName("SLONG"));
    for (INDEX i = 0; i < ctDimensions; i++) aslDimensions[i] = asl.dl_a[i];
  }
  CDataType_Array *pdt = new (md_pdtCDataType_Array) CDataType_Array(
    DeclIdent(ddt.ddt_strName), ddt.ddt_slFormat, ddt.ddt_pdtfOperations, ddt.ddt_slSize, ddt.ddt_ulFlags,
    mdReadTypeLink(ddt.ddt_dtlLink), ctDimensions, aslDimensions);
  CDataType *pdtUsed = mdRegisterOrReuseDataType(pdt);
  mdSetBlockType(ddt.ddt_iIndex, pdtUsed);
  return pdtUsed;
}

CDataType *mdDeclareFunctionType(const SDeclDataType &ddt) {
  CDataType_Function *pdt = new (md_pdtCDataType_Function) CDataType_Function(
    DeclIdent(ddt.ddt_strName), ddt.ddt_slFormat, ddt.ddt_pdtfOperations, ddt.ddt_slSize, ddt.ddt_ulFlags,
    mdReadTypeLink(ddt.ddt_dtlLink), mdReadTypeLink(ddt.ddt_dtlReturn), 0, nullptr);
  const SDeclList<SDeclArgument> &ada = ddt.ddt_adaArguments;
  if (ada.dl_ct > 0 && ada.dl_a != nullptr) {
    pdt->dtfn_afnaArguments = memNewArray<CDataType_FunctionArgument>(ada.dl_ct, md_pdtCDataType_FunctionArgument);
    pdt->dtfn_ctArguments = ada.dl_ct;
    for (INDEX i = 0; i < ada.dl_ct; i++) {
      CDataType_FunctionArgument &fna = pdt->dtfn_afnaArguments[i];
      fna.fna_dtlType = mdReadTypeLink(ada.dl_a[i].da_dtlType);
      fna.fna_strName = DeclText(ada.dl_a[i].da_strName);
      fna.fna_ubFlags = ada.dl_a[i].da_ubFlags;
    }
  }
  // Function types are found through their slot and their users only.
  mdSetBlockType(ddt.ddt_iIndex, pdt);
  if (ddt.ddt_ppdtSlot != nullptr) *ddt.ddt_ppdtSlot = pdt;
  return pdt;
}

void mdReadStructMembers(const SDeclDataType &ddt, CDataType_Struct &dts) {
  const SDeclList<SDeclMember> &adm = ddt.ddt_admMembers;
  if (adm.dl_ct <= 0 || adm.dl_a == nullptr) return;
  dts.dtst_astmMembers = memNewArray<CDataType_StructMember>(adm.dl_ct, md_pdtCDataType_StructMember);
  dts.dtst_ctMembers = adm.dl_ct;
  for (INDEX i = 0; i < adm.dl_ct; i++) {
    const SDeclMember &dm = adm.dl_a[i];
    CDataType_StructMember &stm = dts.dtst_astmMembers[i];
    stm.stm_dtlType = mdReadTypeLink(dm.dm_dtlType);
    stm.stm_idDisplayName = DeclIdent(dm.dm_strDisplayName);
    stm.stm_idName = DeclIdent(dm.dm_strName);
    stm.stm_idAlias = DeclIdent(dm.dm_strAlias);
    stm.stm_idGroup = DeclIdent(dm.dm_strGroup);
    stm.stm_slOffset = dm.dm_slOffset;
    stm.stm_ulFlags = dm.dm_ulFlags;
    stm.stm_ubReserved = dm.dm_ubReserved;
    stm.stm_ubPrecision = dm.dm_ubPrecision;
    mdReadHints(dm.dm_adhHints, stm.stm_ctHints, stm.stm_ahntHints);
  }
}

void mdReadStructMethods(const SDeclDataType &ddt, CDataType_Struct &dts) {
  const SDeclList<SDeclTypeLink> &adtl = ddt.ddt_adtlMethods;
  if (adtl.dl_ct <= 0 || adtl.dl_a == nullptr) return;
  dts.dtst_adtlMethods = memNewArray<SDataTypeLink>(adtl.dl_ct, nullptr);
  dts.dtst_ctMethods = adtl.dl_ct;
  for (INDEX i = 0; i < adtl.dl_ct; i++) dts.dtst_adtlMethods[i] = mdReadTypeLink(adtl.dl_a[i]);
}

void mdReadStructOperations(const SDeclDataType &ddt, CDataType_Struct &dts) {
  const SDeclList<SDeclOperation> &ado = ddt.ddt_adoOperations;
  if (ado.dl_ct <= 0 || ado.dl_a == nullptr) return;
  CDataTypeFunctions *pdtf = new (md_pdtCDataTypeFunctions) CDataTypeFunctions;
  ULONG ulBits = 0;
  for (INDEX i = 0; i < ado.dl_ct; i++) {
    const SDeclOperation &dop = ado.dl_a[i];
    FDataTypeOperation pf = dop.do_pfGetFunction != nullptr ? dop.do_pfGetFunction() : nullptr;
    // A bit that is not one operation is refused (and reported) by the table.
    if (pdtf->SetOperationBit(dop.do_ulBit, pf)) ulBits |= dop.do_ulBit;
  }
  dts.dt_pdtfOperations = pdtf;
  dts.dtst_ulDeclaredOperationBits = ulBits;
}

CDataType *mdDeclareStructType(const SDeclDataType &ddt) {
  CDataType_Struct *pdt = new (md_pdtCDataType_Struct) CDataType_Struct(
    DeclIdent(ddt.ddt_strName), ddt.ddt_slFormat, nullptr, ddt.ddt_slSize, ddt.ddt_ulFlags,
    mdReadTypeLink(ddt.ddt_dtlLink), DeclIdent(ddt.ddt_strDisplayName), DeclIdent(ddt.ddt_strFormerName),
    0, nullptr, 0, nullptr, 0, nullptr, 0);
  if (ddt.ddt_slMemorySize > 0) pdt->dt_slMemorySize = ddt.ddt_slMemorySize;
  mdReadStructMembers(ddt, *pdt);
  mdReadStructMethods(ddt, *pdt);
  mdReadHints(ddt.ddt_adhHints, pdt->dtst_ctHints, pdt->dtst_ahntHints);
  mdReadStructOperations(ddt, *pdt);
  mdRegisterDataType(pdt);
  if (ddt.ddt_ppdtSlot != nullptr) *ddt.ddt_ppdtSlot = pdt;
  return pdt;
}

CDataType *mdDeclareValueFieldType(const SDeclDataType &ddt) {
  const SDeclList<SDeclEnumEntry> &adee = ddt.ddt_adeeEntries;
  INDEX ctEntries = 0;
  CDataType_ValueFieldEntry *avfe = nullptr;
  if (adee.dl_ct > 0 && adee.dl_a != nullptr) {
    ctEntries = adee.dl_ct;
    avfe = memNewArray<CDataType_ValueFieldEntry>(ctEntries, md_pdtCDataType_ValueFieldEntry);
    for (INDEX i = 0; i < ctEntries; i++) {
      avfe[i].vfe_slValue = adee.dl_a[i].dee_slValue;
      avfe[i].vfe_strName = DeclText(adee.dl_a[i].dee_strName);
      avfe[i].vfe_strDisplayText = DeclText(adee.dl_a[i].dee_strDisplayText);
    }
  }
  CDataType_ValueField *pdt = new (md_pdtCDataType_ValueField) CDataType_ValueField(
    DeclIdent(ddt.ddt_strName), ddt.ddt_slFormat, ddt.ddt_pdtfOperations, ddt.ddt_slSize, ddt.ddt_ulFlags,
    ddt.ddt_bFlagSet ? TRUE : FALSE, ctEntries, avfe);
  mdRegisterDataType(pdt);
  if (ddt.ddt_ppdtSlot != nullptr) *ddt.ddt_ppdtSlot = pdt;
  return pdt;
}

CDataType *mdDeclareTypedefType(const SDeclDataType &ddt) {
  CDataType_Typedef *pdt = new (md_pdtCDataType_Typedef) CDataType_Typedef(
    DeclIdent(ddt.ddt_strName), ddt.ddt_slFormat, ddt.ddt_pdtfOperations, ddt.ddt_slSize, ddt.ddt_ulFlags,
    mdReadTypeLink(ddt.ddt_dtlLink));
  mdRegisterDataType(pdt);
  return pdt;
}

BOOL mdDeclareDataType(const SDeclDataType &ddt) {
  switch (ddt.ddt_slKind) {
    // Simple, void and unknown types come only from the bootstrap; the
    // script kinds are never made.
    case DTK_SIMPLE: case DTK_VOID: case DTK_SCRIPTSTATE: case DTK_SCRIPTLATENT: case DTK_UNKNOWN: return TRUE;
    case DTK_VALUEFIELD: mdDeclareValueFieldType(ddt); return TRUE;
    case DTK_POINTER: mdDeclarePointerType(ddt); return TRUE;
    case DTK_REFERENCE: mdDeclareReferenceType(ddt); return TRUE;
    case DTK_ARRAY: mdDeclareArrayType(ddt); return TRUE;
    case DTK_STRUCT: mdDeclareStructType(ddt); return TRUE;
    case DTK_CSTATICARRAY: mdDeclareStaticArrayType(ddt); return TRUE;
    case DTK_CSTATICSTACKARRAY: mdDeclareStaticStackArrayType(ddt); return TRUE;
    case DTK_CDYNAMICCONTAINER: mdDeclareDynamicContainerType(ddt); return TRUE;
    case DTK_FUNCTION: mdDeclareFunctionType(ddt); return TRUE;
    case DTK_SMARTPOINTER: mdDeclareSmartPointerType(ddt); return TRUE;
    case DTK_HANDLE: mdDeclareHandleType(ddt); return TRUE;
    case DTK_TYPEDEF: mdDeclareTypedefType(ddt); return TRUE;
    default:
      conError("Unknown data type type encountered in declaration data.\n");
      return FALSE;
  }
}

void mdProcessDeclarations(const SDeclBlock *pdb) {
  if (CODEGUARD_CHECK(pdb == nullptr)) return;
  CStaticStackArray<CDataType *> &apdt = BlockTable();
  apdt.Reserve(MD_BLOCKTABLE_RESERVE);

  const SDeclList<SDeclRecord> &adr = pdb->db_adrRecords;
  for (INDEX i = 0; i < adr.dl_ct && adr.dl_a != nullptr; i++) {
    const SDeclRecord &dr = adr.dl_a[i];
    BOOL bGoOn = TRUE;
    if (dr.dr_slRecordType == MDR_DATATYPE) {
      bGoOn = mdDeclareDataType(dr.dr_ddt);
    } else if (dr.dr_slRecordType == MDR_GLOBAL) {
      mdDeclareGlobal(dr.dr_dg);
    } else {
      conError("Unknown declaration type encountered in declaration data.\n");
      bGoOn = FALSE;
    }
    if (!bGoOn) break;
  }
  // The entries are forgotten; the types live on.
  apdt.PopAll();
}
