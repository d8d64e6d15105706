#include "Engine/Graphics/Shader/Common/LightCodes.h"

BOOL shaIsValidLightCode(INDEX) { return FALSE; }
CString shaGetLightCodeMacros(INDEX) { return CString(); }
CString shaGetCommonMacros(void) { return CString(); }
