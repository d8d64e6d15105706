#include "Engine/Graphics/GraphicsConstants.h"

CString sys_strGPUName = "(not detected)";
