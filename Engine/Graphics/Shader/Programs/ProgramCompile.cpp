/*
 * Takes a source text to a device program: it is translated, sorted out if it is assembly, put to
 * the pretouch gate, looked up in the cache and compiled only when all that yields nothing. The
 * key serves the gate, the cache and the reports alike. A cache entry is filled along the way,
 * with the key first, then the includes, format and binary during compiling, and the driver
 * identity just before it is stored. Success is judged by the device's program object, not by the
 * bytecode.
 */
#include "Engine/Graphics/Shader/Programs/ProgramCompile.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Graphics/Shader/Programs/ProgramCache.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/Shader/Programs/ProgramTranslator.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchList.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include <atomic>
#include <cstring>

// Running numbers of the report lines.
static std::atomic<INDEX> sha_ctGateReports{1};
static std::atomic<INDEX> sha_ctCompileReports{0};

void *shaAssembleGPUProgram(const char *, INDEX) { return nullptr; }

// An empty input still asks for one byte, so the result does not depend on what a zero-sized
// allocation returns.
static void *CopyToBlock(const void *pv, size_t ct) {
  void *pvBlock = memAllocateRaw(ct > 0 ? ct : 1);
  if (ct > 0) memcpy(pvBlock, pv, ct);
  return pvBlock;
}

// Judged by the opening letters alone, in either case: "vs_3_0" and "PS_2_0" both count as
// assembly.
static BOOL IsAssemblyText(const char *strText) {
  return strHasPrefixNoCase(strText, "vs") || strHasPrefixNoCase(strText, "ps") || strHasPrefixNoCase(strText, "xps");
}

// FALSE when the gate holds the program back.
static BOOL PassesPretouchGate(ULONG ulKey, BOOL bAllowSkip) {
  // The list is consulted only when pretouching is exactly 1, the caller allows skipping and
  // sha_bCompileNonPretouched is off. Otherwise the program passes and nothing is logged.
  if (gfx_iShaderPretouching != 1 || !bAllowSkip || sha_bCompileNonPretouched) return TRUE;
  const BOOL bListed = shaIsInPretouchList(ulKey);
  if (sha_bReportCreating) {
    const char *strTemplate = bListed ? "%1) shader CRC %2 found in pretouch list\n"
                                      : "%1) shader CRC %2 not found in pretouch list, shader is not compiled\n";
    conInfo(strTemplate, sha_ctGateReports++, shaKeyToHex(ulKey));
  }
  return bListed;
}

// Shared by the cache and the compile path, so the byte counter includes programs from both.
static void TakeBytecode(SGPUProgramOutput &gpo, const void *pv, size_t ct) {
  gpo.gpo_pvBytecode = CopyToBlock(pv, ct);
  gpo.gpo_slBytecode = (SLONG)ct;
  gfx_acCounters.ac_uqProgramBytes += ct;
}

// Compiles the text through the device; the output gets the object and its
// bytecode (the binary, else the final text).
static void CompileThroughDevice(CGPUProgramCompiler &gpc, GfxProgram gp, const char *strTranslated,
                                 const char *strEntry, const char *strMacros, SGPUProgramOutput &gpo,
                                 SProgramCacheEntry &pce) {
  CGPUMacroSet ams;
  // The fixed macros go in first. When names repeat the later pair wins, so "PS_VER=2" in the
  // macro string overrides the fixed value.
  shaAddFixedMacros(ams, gp == GFX_VERTEX_PROG, strEntry);
  shaAddStringMacros(ams, strMacros);
  CIncludeHandler ih;
  const CString strExpanded = ih.Expand(strTranslated);
  // Taken after Expand has gone through the text; a later load compares this list and CRC with the
  // includes as they stand then.
  pce.pce_strIncludeList = ih.ih_strIncludeList;
  pce.pce_ulIncludeCRC = ih.GetIncludeCRC();
  if (sha_bReportCreating) {
    conInfo("(%1) shader CRC %2 got compiled in run-time!\n", sha_ctCompileReports++, shaKeyToHex(gpo.gpo_ulKey));
  }
  // The macro lines stand ahead of the expanded text, so they apply inside included text as well.
  const CString strText = shaGetMacroLines(ams, shaGetCompileFlags(), shaIsDebugShaderConfig()) + strExpanded;
  const char *strName = strEntry != nullptr && strEntry[0] != 0 ? strEntry : "main";
  SGPUProgramBinary pb;
  CString strLog;
  const BOOL bCompiled = gpc.CompileText(gp, strText, gpo.gpo_pvObject, pb, strLog);
  // The compiler's text as one log entry of its own.
  if (!strLog.IsEmpty() && strLog.GetChar(strLog.Length() - 1) != '\n') strLog += "\n";
  if (!bCompiled) {
    if (strLog.IsEmpty()) conWarning("\"%1\": Shader compiler unknown error!\n", strName);
    else conWarning("\"%1\": %2", strName, strLog);
    return;
  }
  // A compile that succeeded can still leave text in the log, which is shown as a warning.
  if (!strLog.IsEmpty()) conWarning("\"%1\": %2", strName, strLog);
  pce.pce_ulBinaryFormat = pb.pb_ulFormat;
  // Format 0 means that there is no binary. The final text with its closing zero, hence the + 1,
  // then serves as bytecode, and the entry keeps format 0, so the caller does not store it.
  if (pb.pb_ulFormat != 0) {
    // The copy must come before the move below, which takes the bytes out of pb.
    TakeBytecode(gpo, pb.pb_aubData.data(), pb.pb_aubData.size());
    pce.pce_aubBinary = std::move(pb.pb_aubData);
  } else {
    TakeBytecode(gpo, strText.ConstData(), (size_t)strText.Length() + 1);
  }
}

ULONG shaCompileGPUProgram(CGPUProgramCompiler &gpc, BOOL bVertex, const char *strSource, const char *strEntry,
                           const char *strMacros, BOOL bAllowSkip, SGPUProgramOutput &gpo) {
  // Reset first, so the early returns leave no stale object or key behind. The old pointers are
  // overwritten, not freed: a caller that reuses gpo must have released its block before.
  gpo = SGPUProgramOutput();
  ULONG ulUsage = 0;
  const CString strTranslated = shaTranslateGPUProgram(strSource != nullptr ? strSource : "", GFX_API_D3D, ulUsage);
  // A translation of fewer than 8 characters counts as no program: nothing is compiled or logged,
  // and only the usage mask goes back.
  if (strTranslated.Length() < 8) return ulUsage;
  if (IsAssemblyText(strTranslated)) {
    void *pvBytecode = shaAssembleGPUProgram(strTranslated, strTranslated.Length());
    if (pvBytecode == nullptr) conWarning("Couldn't compile GPU program!\n");
    gpo.gpo_pvBytecode = pvBytecode;
    return ulUsage;
  }
  const GfxProgram gp = bVertex ? GFX_VERTEX_PROG : GFX_PIXEL_PROG;
  const ULONG ulKey = shaGetProgramKey(bVertex, strSource, strEntry, strMacros);
  if (!PassesPretouchGate(ulKey, bAllowSkip)) {
    gpo.gpo_bHeldBack = TRUE;
    return ulUsage;
  }
  // Set only past the gate, so a program held back reports key 0 together with gpo_bHeldBack.
  gpo.gpo_ulKey = ulKey;
  const BOOL bCaching = gpc.OffersBinaries();
  SGPUProgramBinary pb;
  // A device that offers no binaries skips the lookup altogether. On a hit the object is already
  // in gpo, and only the bytecode remains to be copied.
  if (bCaching && shaLoadCachedProgram(gpc, gp, ulKey, pb, gpo.gpo_pvObject)) {
    TakeBytecode(gpo, pb.pb_aubData.data(), pb.pb_aubData.size());
    return ulUsage;
  }
  SProgramCacheEntry pce;
  pce.pce_ulKey = ulKey;
  CompileThroughDevice(gpc, gp, strTranslated, strEntry, strMacros, gpo, pce);
  // Without an object, block, size and key are all taken back, so that a failed compile looks to
  // the caller as if nothing had been made.
  if (gpo.gpo_pvObject == nullptr) {
    if (gpo.gpo_pvBytecode != nullptr) memFree(gpo.gpo_pvBytecode);
    gpo.gpo_pvBytecode = nullptr;
    gpo.gpo_slBytecode = 0;
    gpo.gpo_ulKey = 0;
    conWarning("Couldn't compile GPU program!\n");
    return ulUsage;
  }
  if (pce.pce_ulBinaryFormat != 0) {
    // The same call that shaLoadCachedProgram compares with, so the entry matches for as long as
    // the driver's identity stays the same.
    pce.pce_strDriver = gpc.GetDriverIdentity(gp);
    shaStoreCachedProgram(pce);
  }
  if (sha_bReportCreating) conWarning("Compiled shader of %1 bytecodes!\n", gpo.gpo_slBytecode);
  return ulUsage;
}
