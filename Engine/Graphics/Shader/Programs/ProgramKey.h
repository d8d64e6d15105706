#pragma once
// What decides a GPU program's binary: the compile flags, the macro set
// handed to the compiler, and the program key that names its cache file.
//
//   const ULONG ulKey = shaGetProgramKey(FALSE, strSource, "mainPS", "FOG=1;");

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <utility>
#include <vector>

// Compile flags (the bits the key folds in).
#define SHA_CF_SKIPVALIDATION     0x002UL
#define SHA_CF_SKIPOPTIMIZATION   0x004UL
#define SHA_CF_PARTIALPRECISION   0x020UL
#define SHA_CF_AVOIDFLOWCONTROL   0x200UL
#define SHA_CF_PREFERFLOWCONTROL  0x400UL

// Most pairs a macro set holds.
#define SHA_MAX_MACROS 96

// The six bytes that open every key. Change them whenever the prelude, the
// macro lines or the include expansion change, so old binaries are not used.
extern const UBYTE sha_aubProgramFormatVersion[6];

extern BOOL d3d_bOptimizeShaders;
extern INDEX d3d_iShaderFlowControl;
extern BOOL d3d_bForcePixelProgramPartialPrecision;
extern INDEX d3d_iDebugShaders;

typedef std::vector<std::pair<CString, CString>> CGPUMacroSet;

// The flag word from the d3d_ variables.
ULONG shaGetCompileFlags(void);
// Clamps d3d_iDebugShaders to 0..2 (stored back); TRUE for the debug set.
BOOL shaIsDebugShaderConfig(void);
// "vs_glsl330" or "ps_glsl330".
const char *shaGetProgramProfile(BOOL bVertex);
// The key of a program as requested (source before translation, macro string
// and entry name exactly as given).
ULONG shaGetProgramKey(BOOL bVertex, const char *strSource, const char *strEntry, const char *strMacros);
// A key as eight upper-case hexadecimal digits.
CString shaKeyToHex(ULONG ulKey);
// The fixed macros: "run_" + entry, the configuration, the platform, the HDR
// precision and the program version.
void shaAddFixedMacros(CGPUMacroSet &ams, BOOL bVertex, const char *strEntry);
// The pairs of a macro string ("A=1;B"; blanks ignored) after those already
// in the set, until the set holds SHA_MAX_MACROS pairs.
void shaAddStringMacros(CGPUMacroSet &ams, const char *strMacros);
// The "#define" lines of a set and the pragmas of the flags.
CString shaGetMacroLines(const CGPUMacroSet &ams, ULONG ulFlags, BOOL bDebug);
