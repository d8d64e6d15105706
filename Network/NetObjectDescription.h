#pragma once
// Naming objects in log lines: the object's own description ("NULL" for no
// object), a blank and its data type's full name in parentheses.

#include "Engine/Base/Text/String.h"

class CDataType;

CString netDescribeObject(const CDataType *pdt, const void *pvObject);
