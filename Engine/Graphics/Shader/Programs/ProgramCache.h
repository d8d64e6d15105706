#pragma once
// The program cache on disk: one signed file per program key under
// "temp:/ShaderCache/". A file that fails any check is a miss.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Programs/GPUProgramCompiler.h"
#include "Engine/Graphics/Shader/Programs/ProgramCacheFile.h"

// "temp:/ShaderCache/0x%1/0x%2.shc" of a key (top byte, then the key).
CString shaGetProgramCacheFileName(ULONG ulKey);
// The program of a key from its cache file, when the file is sound, was made
// for this key and driver, its includes are unchanged and the driver takes
// the binary. Any failure is a miss (FALSE) that leaves nothing behind.
BOOL shaLoadCachedProgram(CGPUProgramCompiler &gpc, GfxProgram gp, ULONG ulKey, SGPUProgramBinary &pb,
                          void *&pvObject);
// Writes the entry's file (folders made, temporary name renamed); failures
// are logged and otherwise change nothing.
void shaStoreCachedProgram(const SProgramCacheEntry &pce);
// Whether the includes of a list still give the CRC (each read through the
// source cache); FALSE when one cannot be read.
BOOL shaIncludesAreUnchanged(const CString &strIncludeList, ULONG ulIncludeCRC);
