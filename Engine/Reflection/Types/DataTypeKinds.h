#pragma once
// The kind classes of CDataType, one per kind code. Each has a constructor
// taking the declared values (name, format, operation table, size, flags,
// then its own fields) and a default constructor that leaves its own fields
// empty for the declaration reader to fill. Arrays given to a type become
// owned by it (see DataTypeRecords.h for how they are made).

#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"

// Scalars, strings, identifiers and the statistics types.
class CDataType_Simple : public CDataType {
public:
  SLONG dts_slUnitSize = 0;  // equal to the size in every type made here

  CDataType_Simple();
  CDataType_Simple(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                   SLONG slSize, ULONG ulFlags, SLONG slUnitSize);
  CDataType *mdGetDataType(void) const override;
};

// An enumeration or a flag set stored in 4 bytes.
class CDataType_ValueField : public CDataType {
public:
  BOOL dtvf_bFlagSet = FALSE;
  INDEX dtvf_ctEntries = 0;
  CDataType_ValueFieldEntry *dtvf_avfeEntries = nullptr;  // owned

  CDataType_ValueField();
  CDataType_ValueField(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                       SLONG slSize, ULONG ulFlags, BOOL bFlagSet, INDEX ctEntries,
                       CDataType_ValueFieldEntry *avfeEntries);
  ~CDataType_ValueField() override;
  CDataType *mdGetDataType(void) const override;

  // The entry with the value or the name, or null.
  const CDataType_ValueFieldEntry *FindEntryByValue(SLONG slValue) const;
  const CDataType_ValueFieldEntry *FindEntryByName(const char *strName) const;
};

// Kinds that consist of one link: pointers, references, the containers,
// smart pointers, handles and typedefs.
class CDataType_Pointer : public CDataType {
public:
  SDataTypeLink dtp_dtlPointee;
  CDataType_Pointer();
  CDataType_Pointer(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                    SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlPointee);
  CDataType *mdGetDataType(void) const override;
};

class CDataType_Reference : public CDataType {
public:
  SDataTypeLink dtr_dtlReferenced;
  CDataType_Reference();
  CDataType_Reference(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                      SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlReferenced);
  CDataType *mdGetDataType(void) const override;
};

// A fixed array of one or more dimensions.
class CDataType_Array : public CDataType {
public:
  SDataTypeLink dta_dtlElement;
  INDEX dta_ctDimensions = 0;
  SLONG *dta_aslDimensions = nullptr;  // owned; outermost first

  CDataType_Array();
  CDataType_Array(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                  SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlElement,
                  INDEX ctDimensions, SLONG *aslDimensions);
  ~CDataType_Array() override;
  CDataType *mdGetDataType(void) const override;

  // Product of all dimensions (0 when there are none or one is negative).
  SLONG GetElementCount(void) const;
};

// A class or structure.
class CDataType_Struct : public CDataType {
public:
  SDataTypeLink dtst_dtlBase;              // empty when none
  IDENT dtst_idDisplayName;                // "Generic projectile"
  IDENT dtst_idFormerName;                 // an earlier name of the class
  INDEX dtst_ctMembers = 0;
  CDataType_StructMember *dtst_astmMembers = nullptr;  // owned, declaration order
  INDEX dtst_ctMethods = 0;
  SDataTypeLink *dtst_adtlMethods = nullptr;  // owned; function types
  INDEX dtst_ctStates = 0;
  SDataTypeLink *dtst_adtlStates = nullptr;   // reserved, always empty
  INDEX dtst_ctLatents = 0;
  SDataTypeLink *dtst_adtlLatents = nullptr;  // reserved, always empty
  INDEX dtst_ctHints = 0;
  CDataType_Hint *dtst_ahntHints = nullptr;   // owned
  // Reserved, always 0 and null; the counts enter the layout CRC.
  INDEX dtst_ctReserved1 = 0;
  void *dtst_pReserved1 = nullptr;
  INDEX dtst_ctReserved2 = 0;
  void *dtst_pReserved2 = nullptr;
  INDEX dtst_ctReserved3 = 0;
  void *dtst_pReserved3 = nullptr;
  ULONG dtst_ulDeclaredOperationBits = 0;  // OR of the declared operation list

  CDataType_Struct();
  CDataType_Struct(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                   SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlBase,
                   const IDENT &idDisplayName, const IDENT &idFormerName,
                   INDEX ctMembers, CDataType_StructMember *astmMembers,
                   INDEX ctMethods, SDataTypeLink *adtlMethods,
                   INDEX ctHints, CDataType_Hint *ahntHints, ULONG ulDeclaredOperationBits);
  ~CDataType_Struct() override;
  CDataType *mdGetDataType(void) const override;

  // The bound base class when it is a class, else null.
  CDataType_Struct *GetBaseStruct(void) const;
  // Own method count plus those of the whole base chain.
  INDEX GetTotalMethodCount(void) const;
  // The class's own member of that name, or null.
  CDataType_StructMember *FindOwnMember(const IDENT &idName) const;
  const CDataType_Hint *FindHint(const char *strName) const { return mdFindHint(dtst_ahntHints, dtst_ctHints, strName); }
};

class CDataType_CStaticArray : public CDataType {
public:
  SDataTypeLink dtsa_dtlElement;
  CDataType_CStaticArray();
  CDataType_CStaticArray(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                         SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlElement);
  CDataType *mdGetDataType(void) const override;
};

class CDataType_CStaticStackArray : public CDataType {
public:
  SDataTypeLink dtssa_dtlElement;
  CDataType_CStaticStackArray();
  CDataType_CStaticStackArray(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                              SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlElement);
  CDataType *mdGetDataType(void) const override;
};

// A list of pointers to objects of the element type.
class CDataType_CDynamicContainer : public CDataType {
public:
  SDataTypeLink dtdc_dtlElement;
  CDataType_CDynamicContainer();
  CDataType_CDynamicContainer(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                              SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlElement);
  CDataType *mdGetDataType(void) const override;
};

// The signature of a reflected function or method. Not registered.
class CDataType_Function : public CDataType {
public:
  SDataTypeLink dtfn_dtlOwner;    // empty for a global function
  SDataTypeLink dtfn_dtlReturn;
  INDEX dtfn_ctArguments = 0;
  CDataType_FunctionArgument *dtfn_afnaArguments = nullptr;  // owned
  INDEX dtfn_iMethodNumber = -1;  // set by checking the owner class

  CDataType_Function();
  CDataType_Function(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                     SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlOwner,
                     const SDataTypeLink &dtlReturn, INDEX ctArguments,
                     CDataType_FunctionArgument *afnaArguments);
  ~CDataType_Function() override;
  CDataType *mdGetDataType(void) const override;
};

// "void"; exactly one instance.
class CDataType_Void : public CDataType {
public:
  CDataType_Void();
  CDataType_Void(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                 SLONG slSize, ULONG ulFlags);
  CDataType *mdGetDataType(void) const override;
};

// A Ptr.
class CDataType_SmartPointer : public CDataType {
public:
  SDataTypeLink dtsp_dtlTarget;
  CDataType_SmartPointer();
  CDataType_SmartPointer(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                         SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlTarget);
  CDataType *mdGetDataType(void) const override;
};

// A Handle.
class CDataType_Handle : public CDataType {
public:
  SDataTypeLink dth_dtlTarget;
  CDataType_Handle();
  CDataType_Handle(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                   SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlTarget);
  CDataType *mdGetDataType(void) const override;
};

// Another name for a type ("INDEX" for "SLONG").
class CDataType_Typedef : public CDataType {
public:
  SDataTypeLink dttd_dtlTarget;
  CDataType_Typedef();
  CDataType_Typedef(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                    SLONG slSize, ULONG ulFlags, const SDataTypeLink &dtlTarget);
  CDataType *mdGetDataType(void) const override;
};

// "Unknown", the placeholder for an unresolved type; exactly one instance.
class CDataType_Unknown : public CDataType {
public:
  CDataType_Unknown();
  CDataType_Unknown(const IDENT &idName, SLONG slFormat, CDataTypeFunctions *pdtfOperations,
                    SLONG slSize, ULONG ulFlags);
  CDataType *mdGetDataType(void) const override;
};
