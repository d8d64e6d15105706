#pragma once
// A script function called for the menus: a failing call is reported as an
// error and goes no further.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/MetaPointerValue.h"

class CVariant;

void vmCallScriptFunctionGuarded(const CMetaPointer &mpObject, const char *strFunction,
                                 const CStaticStackArray<CVariant> *pavntArguments, BOOL bReport);
