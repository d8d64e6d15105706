// Temporary stand-in until the formatter lands: returns the template.
#include "Engine/Base/String.h"

CString CString::VPrintF(const char *strTemplate, const SFormatArgs &) { return CString(strTemplate); }
