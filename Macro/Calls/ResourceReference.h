#pragma once
// The reference text of a resource: its file name and its resource name in
// one text, "Content/a.rsc|Name" (the file name alone for a file's default
// resource; "Content/a.rsc|#7" for a resource the file knows by its ID
// only). It names a resource the same way on every machine that has the
// content, so peers can pass resources by it.

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Ptr.h"

class CResource;
class CDataType;

CString macJoinResourceReference(const CString &strFile, const CString &strResource);
// The text of a resource; empty for none.
CString macGetResourceReference(CResource *pres);
// The two parts back; the resource name is empty when there is none.
void macSplitResourceReference(const CString &strReference, CString &strFile, CString &strResource);
// The ID a resource part names ("#7"), or -1 when it is a name.
INDEX macReferencedResourceID(const CString &strResource);
// The resource of the type (a resource class) the text names, through the
// stock by its name or ID (kind as resObtainResource's); FALSE with none
// when the text names no content file. The empty text gives none.
BOOL macObtainReferencedResource(Ptr<CResource> &pres, CDataType *pdtType, INDEX iKind, const CString &strReference);
