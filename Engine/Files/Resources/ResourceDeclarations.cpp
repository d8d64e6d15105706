// The small resource kinds as the reflection sees them. The resource and
// resource-file classes themselves are built-in records (the bootstrap).

#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"

// CResourceFile answers with its type here although the table below has no row for it; its record
// is declared elsewhere, like that of CResource.
CDataType *CResourceFile::mdGetDataType(void) const { return mdTypeOf<CResourceFile>(); }
CDataType *CDummyResource::mdGetDataType(void) const { return mdTypeOf<CDummyResource>(); }
CDataType *CTextResource::mdGetDataType(void) const { return mdTypeOf<CTextResource>(); }
CDataType *CCustomDataHolder::mdGetDataType(void) const { return mdTypeOf<CCustomDataHolder>(); }

static constexpr SDeclMember _admTextResource[] = {
  MD_MEMBER(CTextResource, tr_str, "CString").Alias("1"),
};
// The 0 in mdByIndex is the number given to the CDynamicContainer<CCustomData> entry of
// _adrResources, so the two have to change together.
static constexpr SDeclMember _admCustomDataHolder[] = {
  MD_MEMBER(CCustomDataHolder, cdh_ccdCustomDatas, mdByIndex(0)).Flags(MDF_OWNS),
};

// Bases are given by name, so a row can name a type such as CObject or CResource that has no row
// here.
static constexpr SDeclRecord _adrResources[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CCustomData>", "CCustomData"),
  mdStruct<CCustomData>("CCustomData").Base("CObject"),
  mdStruct<CDummyResource>("CDummyResource").Base("CResource"),
  mdStruct<CTextResource>("CTextResource").Base("CResource").Members(_admTextResource),
  mdStruct<CResourceFileType>("CResourceFileType").Base("CResource"),
  mdStruct<CCustomDataHolder>("CCustomDataHolder").Base("CResourceCustomData").Members(_admCustomDataHolder),
};
MD_DECLARE_BLOCK("Core", "Files/Resources", _adrResources);
