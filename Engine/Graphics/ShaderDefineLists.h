#pragma once
// The define texts of shader program variants: bit i of a variant's define
// flags adds element i of its shader's list to the defines handed to the
// program compiler.

#include "Engine/Base/Containers/ByteBuffer.h"
#include "Engine/Base/Text/String.h"

extern CByteBuffer sha_abbArchitectureDefines[6];
// Besides the define of the light's kind.
extern CByteBuffer sha_abbLightDefines[3];
extern CByteBuffer sha_abbStandardDefines[7];
extern CByteBuffer sha_abbCubeReflectionDefines[2];

// The define texts of the flags set, in list order; empty for no flags.
CString shaMakeDefineString(const CByteBuffer *abbDefines, INDEX ctDefines, ULONG ulFlags);
