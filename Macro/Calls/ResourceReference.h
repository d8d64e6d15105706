#pragma once
// The reference text of a resource: its file name and its resource name in
// one text, "Content/a.rsc|Name" (the file name alone for a file's default
// resource). It names a resource the same way on every machine that has the
// content, so peers can pass resources by it.

#include "Engine/Base/Text/String.h"

class CResource;

CString macJoinResourceReference(const CString &strFile, const CString &strResource);
// The text of a resource; empty for none.
CString macGetResourceReference(CResource *pres);
// The two parts back; the resource name is empty when there is none.
void macSplitResourceReference(const CString &strReference, CString &strFile, CString &strResource);
