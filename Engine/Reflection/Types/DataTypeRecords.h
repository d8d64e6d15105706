#pragma once
// The records that hang off data types: hints, enumeration entries, function
// arguments and struct members. Arrays of them are owned by their type and
// made with memNewArray, charged to the record's statistics type:
//
//   pdts->dtst_astmMembers = memNewArray<CDataType_StructMember>(ct, md_pdtCDataType_StructMember);
//
// and freed by the owner's destructor with memDeleteArray.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Types/DataTypeLink.h"

// A name/value pair ("min" = "1.0f", "thumbnail" = a path). Names are
// compared ignoring ASCII case by those that look hints up.
class CDataType_Hint {
public:
  CString hnt_strName;
  CString hnt_strValue;
};

// The first hint of a list with the name (ASCII case ignored), or null.
const CDataType_Hint *mdFindHint(const CDataType_Hint *ahnt, INDEX ctHints, const char *strName);

// One value of an enumeration or a flag set.
class CDataType_ValueFieldEntry {
public:
  SLONG vfe_slValue = 0;
  CString vfe_strName;         // "PN_PHYSICAL"
  CString vfe_strDisplayText;  // "Physical"; may be empty
};

// One argument of a function type.
class CDataType_FunctionArgument {
public:
  SDataTypeLink fna_dtlType;
  CString fna_strName;
  SLONG fna_slReserved = 0;    // always 0; part of the layout CRC
  UBYTE fna_ubFlags = 0;
};

// One member of a class, as the class itself declares it.
class CDataType_StructMember {
public:
  SDataTypeLink stm_dtlType;
  IDENT stm_idDisplayName;
  IDENT stm_idName;
  IDENT stm_idAlias;
  IDENT stm_idGroup;
  SLONG stm_slOffset = -1;      // byte offset in the object
  ULONG stm_ulFlags = 0;        // MDF_...
  UBYTE stm_ubReserved = 0;
  // In a stored struct type: the current struct's member of the same name.
  CDataType_StructMember *stm_pstmTwin = nullptr;
  INDEX stm_ctHints = 0;
  CDataType_Hint *stm_ahntHints = nullptr;  // owned
  UBYTE stm_ubPrecision = 0;

  CDataType_StructMember() = default;
  CDataType_StructMember(const CDataType_StructMember &) = delete;
  CDataType_StructMember &operator=(const CDataType_StructMember &) = delete;
  ~CDataType_StructMember();

  const CDataType_Hint *FindHint(const char *strName) const { return mdFindHint(stm_ahntHints, stm_ctHints, strName); }
};
