/*
 * Builds the first types of the reflection by hand, in an order where each step uses only what
 * earlier steps made. The statistics types come first, because creating any later record charges
 * its memory to one of them. Strings, scalars, IDENT and the typedefs follow, then void and
 * Unknown, and finally the block of core records, which refers to the earlier types by name.
 * Results are left in global type pointers and in the type slots of the C++ types.
 */
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Builtin/BuiltinTypes.h"
#include "Engine/Reflection/Declare/DeclareProcess.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"

// Set at the start of the bootstrap, not at its end, so it already reads TRUE while the types are
// still being made.
static BOOL md_bBuiltinTypesDeclared = FALSE;

BOOL mdAreBuiltinTypesDeclared(void) { return md_bBuiltinTypesDeclared; }

// A simple type, registered at once.
static CDataType_Simple *NewSimple(CDataType *pdtCharged, const char *strName, CDataTypeFunctions *pdtf,
                                   SLONG slSize, ULONG ulFlags) {
  // The record's own memory is charged to pdtCharged, while slSize describes values of the new
  // type. A caller whose C++ type takes another size in memory corrects dt_slMemorySize on the
  // returned record.
  CDataType_Simple *pdt = new (pdtCharged) CDataType_Simple(IDENT(strName), 1, pdtf, slSize, ulFlags, slSize);
  mdRegisterDataType(pdt);
  return pdt;
}

// The target must exist already, since the link is made from its pointer. The size is fixed at 4,
// which fits the targets used below: SLONG, ULONG and CString are all declared with 4 bytes.
static CDataType *NewTypedef(const char *strName, CDataType *pdtTarget) {
  CDataType *pdt = new (md_pdtCDataType_Typedef) CDataType_Typedef(IDENT(strName), 1, nullptr, 4, 0, SDataTypeLink(pdtTarget));
  mdRegisterDataType(pdt);
  return pdt;
}

// The statistics types, one per record class: simple, no operations, the
// record's size.
static void DeclareStatisticsTypes(void) {
  // One row of the table: the name, the size to declare and the global pointer that receives the
  // new type.
  struct SStatisticsType {
    const char *st_strName;
    SLONG st_slSize;
    CDataType **st_ppdt;
  };
  // The order of the first two rows matters. CDataType_Simple, the second, fills the very pointer
  // that NewSimple is charged to, so from the third row on the charge has its type.
  const SStatisticsType ast[] = {
    {"CDataType", sizeof(CDataType), &md_pdtCDataType},
    {"CDataType_Simple", sizeof(CDataType_Simple), &md_pdtCDataType_Simple},
    {"CDataType_ValueField", sizeof(CDataType_ValueField), &md_pdtCDataType_ValueField},
    {"CDataType_Pointer", sizeof(CDataType_Pointer), &md_pdtCDataType_Pointer},
    {"CDataType_Reference", sizeof(CDataType_Reference), &md_pdtCDataType_Reference},
    {"CDataType_Array", sizeof(CDataType_Array), &md_pdtCDataType_Array},
    {"CDataType_Function", sizeof(CDataType_Function), &md_pdtCDataType_Function},
    {"CDataType_Struct", sizeof(CDataType_Struct), &md_pdtCDataType_Struct},
    {"CDataType_CStaticArray", sizeof(CDataType_CStaticArray), &md_pdtCDataType_CStaticArray},
    {"CDataType_CStaticStackArray", sizeof(CDataType_CStaticStackArray), &md_pdtCDataType_CStaticStackArray},
    {"CDataType_CDynamicContainer", sizeof(CDataType_CDynamicContainer), &md_pdtCDataType_CDynamicContainer},
    {"CDataType_Void", sizeof(CDataType_Void), &md_pdtCDataType_Void},
    {"CDataType_Unknown", sizeof(CDataType_Unknown), &md_pdtCDataType_Unknown},
    {"CDataType_SmartPointer", sizeof(CDataType_SmartPointer), &md_pdtCDataType_SmartPointer},
    {"CDataType_Handle", sizeof(CDataType_Handle), &md_pdtCDataType_Handle},
    {"CDataType_Typedef", sizeof(CDataType_Typedef), &md_pdtCDataType_Typedef},
    // The script records have no class of their own here.
    {"CDataType_ScriptState", sizeof(CDataType), &md_pdtCDataType_ScriptState},
    {"CDataType_ScriptLatent", sizeof(CDataType), &md_pdtCDataType_ScriptLatent},
    {"CDataTypeFunctions", sizeof(CDataTypeFunctions), &md_pdtCDataTypeFunctions},
    {"CDataType_ValueFieldEntry", sizeof(CDataType_ValueFieldEntry), &md_pdtCDataType_ValueFieldEntry},
    {"CDataType_FunctionArgument", sizeof(CDataType_FunctionArgument), &md_pdtCDataType_FunctionArgument},
    {"CDataType_Hint", sizeof(CDataType_Hint), &md_pdtCDataType_Hint},
    {"CDataType_StructMember", sizeof(CDataType_StructMember), &md_pdtCDataType_StructMember},
  };
  for (const SStatisticsType &st : ast) {
    // The first two are made before the simple records have their type.
    *st.st_ppdt = NewSimple(md_pdtCDataType_Simple, st.st_strName, nullptr, st.st_slSize, 0);
  }
}

void mdDeclareBuiltinTypes(void) {
  if (md_bBuiltinTypesDeclared) return;
  md_bBuiltinTypesDeclared = TRUE;

  // Has to come first: the allocations below pass the pointers filled here, such as
  // md_pdtCDataType_Reference and md_pdtCDataType_Typedef, as the type to charge.
  DeclareStatisticsTypes();

  // Strings: declared as 4 bytes, as many as a CString takes here in memory.
  CDataType *pdtString = NewSimple(md_pdtCDataType_Simple, "CString", mdGetStringOperations(), 4, 0);
  // Only the size in memory follows the C++ class; the declared size stays 4.
  pdtString->dt_slMemorySize = (SLONG)sizeof(CString);
  md_pdtTypeSlot<CString> = pdtString;
  mdRegisterDataType(new (md_pdtCDataType_Reference)
                       CDataType_Reference(IDENT("CString&"), 1, nullptr, 4, 0, SDataTypeLink(pdtString)));

  // Kept by index so that the typedefs below can link to SLONG and ULONG without a lookup by name.
  CDataType *apdtScalars[MDS_COUNT];
  for (INDEX i = 0; i < MDS_COUNT; i++) {
    const SBuiltinScalar &bs = mdGetBuiltinScalar(i);
    apdtScalars[i] = NewSimple(md_pdtCDataType_Simple, bs.bs_strName, mdGetScalarOperations(i), bs.bs_slSize, DTF_PLAIN);
    *bs.bs_ppdtSlot = apdtScalars[i];
  }
  CDataType *pdtSLONG = apdtScalars[MDS_SLONG];
  CDataType *pdtULONG = apdtScalars[MDS_ULONG];

  NewTypedef("INDEX", pdtSLONG);
  CDataType *pdtIdent = NewSimple(md_pdtCDataType_Simple, "IDENT", mdGetIdentOperations(), 4, 0);
  pdtIdent->dt_slMemorySize = (SLONG)sizeof(IDENT);
  md_pdtTypeSlot<IDENT> = pdtIdent;
  NewTypedef("PIX", pdtSLONG);
  NewTypedef("BOOL", pdtSLONG);
  NewTypedef("COLOR", pdtULONG);
  NewTypedef("LatentFuncID", pdtString);

  // Void has to exist before "void*", which links to it.
  md_pdtVoid = new (md_pdtCDataType_Void) CDataType_Void(IDENT("void"), 1, nullptr, 0, 0);
  mdRegisterDataType(md_pdtVoid);
  mdRegisterDataType(new (md_pdtCDataType_Pointer)
                       CDataType_Pointer(IDENT("void*"), 1, nullptr, 4, 0, SDataTypeLink(md_pdtVoid)));
  CDataType *pdtUnknown = new (md_pdtCDataType_Unknown) CDataType_Unknown(IDENT("Unknown"), 1, nullptr, 0, 0);
  mdRegisterDataType(pdtUnknown);
  // From now on charges without a type go to it.
  md_pdtUnknown = pdtUnknown;
  mem_pdtUnknownType = pdtUnknown;

  // Comes last because the core records name "SLONG", "INDEX", "IDENT" and "CString" as member
  // types, all registered above.
  mdProcessDeclarations(&mdGetBuiltinRecordsBlock());
}
