#pragma once
// What the metadata file writer and reader share: how an object of another
// file is named in a file, and the name a type is stored under.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CResourceFile;
class CDataType;

// A reference into another file: the file's name (empty when the object
// belongs to no file), the file when it is loaded, and the resource's ID or
// name.
struct SExternalReference {
  CString er_strFile;
  CResourceFile *er_prf = nullptr;
  BOOL er_bByName = FALSE;
  INDEX er_iID = 0;
  CString er_strName;
};

// A resource names its owning file and its ID in the file (its exposure ID
// when exposed, else 0); a proxy names its file and its ID or resource name.
SExternalReference mdDescribeExternalReference(const CMetaPointer &mp);
// Whether a type is the resource proxy's.
BOOL mdIsProxyType(const CDataType *pdt);
// A struct with a former name is stored under that name; others under their
// own.
CString mdStoredTypeName(CDataType *pdt);
// The current type of a read table's type: the type itself when it is a
// current declaration, the declaration a stored description was matched to,
// or null for a description nothing matches.
CDataType *mdCurrentTypeOf(CDataType *pdt);
