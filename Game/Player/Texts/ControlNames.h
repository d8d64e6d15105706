#pragma once
// Texts that name commands in braces, shown with the names of the controls
// the signed-in profile binds to them.

#include "Engine/Base/Text/String.h"

CString ReplaceControlNames(const CString &strText);
