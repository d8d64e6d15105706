/*
 * Works out from the settings and the request what is put in front of a program's text, and the
 * key its result is stored under. Macros are gathered as name and value pairs, the fixed ones
 * before those of the macro string, and then written as "#define" lines. The key is a CRC over the
 * request as given, the flags and the configuration; it takes in the raw macro string, not the
 * finished lines.
 */
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <zlib.h>

// "VG" 0x0330 for GLSL 3.30, then our own revision of what goes around the
// program text.
const UBYTE sha_aubProgramFormatVersion[6] = {0x56, 0x47, 0x03, 0x30, 0x00, 0x01};

extern BOOL gfx_bHDRRendering;

ULONG shaGetCompileFlags(void) {
  ULONG ulFlags = SHA_CF_SKIPVALIDATION;
  if (!d3d_bOptimizeShaders) ulFlags |= SHA_CF_SKIPOPTIMIZATION;
  if (d3d_bForcePixelProgramPartialPrecision) ulFlags |= SHA_CF_PARTIALPRECISION;
  // A positive setting prefers flow control, a negative one avoids it, and 0 sets neither bit.
  // With optimizing on, full precision and a setting of -1, the word is 0x002 | 0x200 = 0x202.
  if (d3d_iShaderFlowControl > 0) ulFlags |= SHA_CF_PREFERFLOWCONTROL;
  if (d3d_iShaderFlowControl < 0) ulFlags |= SHA_CF_AVOIDFLOWCONTROL;
  return ulFlags;
}

BOOL shaIsDebugShaderConfig(void) {
  // The clamped value stays in the variable: 7 becomes 2 and selects the debug set, while 1 still
  // counts as release.
  d3d_iDebugShaders = std::clamp<INDEX>(d3d_iDebugShaders, 0, 2);
  return d3d_iDebugShaders == 2;
}

const char *shaGetProgramProfile(BOOL bVertex) { return bVertex ? "vs_glsl330" : "ps_glsl330"; }

// Continues a running CRC. A null text and an empty one both leave it unchanged, so they give the
// same key.
static ULONG AddText(ULONG ulCRC, const char *strText) {
  if (strText == nullptr) return ulCRC;
  return (ULONG)crc32(ulCRC, (const Bytef *)strText, (uInt)strlen(strText));
}

ULONG shaGetProgramKey(BOOL bVertex, const char *strSource, const char *strEntry, const char *strMacros) {
  const ULONG ulFlags = shaGetCompileFlags();
  // Split by hand, high byte first, so that the key depends neither on the machine's byte order
  // nor on the width of ULONG.
  const UBYTE aubFlags[4] = {(UBYTE)(ulFlags >> 24), (UBYTE)(ulFlags >> 16), (UBYTE)(ulFlags >> 8), (UBYTE)ulFlags};
  // The order of these steps is part of the key. Swapping two of them changes the keys, and
  // existing cache files and pretouch lists would no longer match.
  ULONG ulCRC = (ULONG)crc32(0, sha_aubProgramFormatVersion, sizeof(sha_aubProgramFormatVersion));
  ulCRC = (ULONG)crc32(ulCRC, aubFlags, sizeof(aubFlags));
  ulCRC = AddText(ulCRC, strSource);
  ulCRC = AddText(ulCRC, strMacros);
  // A missing entry stands for "main" but keys differently from an explicit one.
  ulCRC = AddText(ulCRC, strEntry);
  ulCRC = AddText(ulCRC, shaGetProgramProfile(bVertex));
  ulCRC = AddText(ulCRC, "PLATFORM_LINUX");
  ulCRC = AddText(ulCRC, shaIsDebugShaderConfig() ? "CONFIG_DEBUG" : "CONFIG_RELEASE");
  return ulCRC;
}

CString shaKeyToHex(ULONG ulKey) {
  char ach[9];
  snprintf(ach, sizeof(ach), "%08X", (unsigned)ulKey);
  return CString(ach);
}

void shaAddFixedMacros(CGPUMacroSet &ams, BOOL bVertex, const char *strEntry) {
  // Null and empty both define "run_main"; an entry "mainPS" defines "run_mainPS".
  const CString strMain = (strEntry != nullptr && strEntry[0] != 0) ? CString(strEntry) : CString("main");
  ams.emplace_back(CString("run_") + strMain, CString("1"));
  ams.emplace_back(CString(shaIsDebugShaderConfig() ? "CONFIG_DEBUG" : "CONFIG_RELEASE"), CString("1"));
  ams.emplace_back(CString("PLATFORM_LINUX"), CString("1"));
  if (gfx_bHDRRendering == 2) ams.emplace_back(CString("HDR_128BIT"), CString("1"));
  if (bVertex) {
    ams.emplace_back(CString("VS_VER"), CString::PrintF("%1", gfx_iVertexProgramVersion));
  } else {
    ams.emplace_back(CString("PS_VER"), CString::PrintF("%1", gfx_iPixelProgramVersion));
  }
}

void shaAddStringMacros(CGPUMacroSet &ams, const char *strMacros) {
  std::string str;
  // Blanks are dropped everywhere, inside values too: "A = x y" becomes "A=xy".
  for (const char *pch = strMacros != nullptr ? strMacros : ""; *pch != 0; pch++) {
    if (*pch != ' ' && *pch != '\t' && *pch != '\r' && *pch != '\n') str += *pch;
  }
  size_t iStart = 0;
  // For "A=1;B" the pieces start at 0 and 4; iStart then becomes 6, past the 5 characters, and the
  // loop ends. The limit also counts the pairs that were in the set before.
  while (iStart <= str.size() && ams.size() < SHA_MAX_MACROS) {
    size_t iEnd = str.find(';', iStart);
    if (iEnd == std::string::npos) iEnd = str.size();
    const std::string strPiece = str.substr(iStart, iEnd - iStart);
    iStart = iEnd + 1;
    // Only the first '=' splits, so "A=B=C" defines A as "B=C".
    const size_t iEq = strPiece.find('=');
    // A piece without a name defines nothing.
    if (strPiece.empty() || iEq == 0) continue;
    // A bare name gets an empty value, which is later written as "#define B" with nothing after
    // it.
    if (iEq == std::string::npos) {
      ams.emplace_back(CString(strPiece.c_str()), CString(""));
    } else {
      ams.emplace_back(CString(strPiece.substr(0, iEq).c_str()), CString(strPiece.substr(iEq + 1).c_str()));
    }
  }
}

CString shaGetMacroLines(const CGPUMacroSet &ams, ULONG ulFlags, BOOL bDebug) {
  std::string str;
  for (size_t i = 0; i < ams.size(); i++) {
    const auto &pair = ams[i];
    // A later pair of the same name wins, as with the compiler's own macro list.
    for (size_t j = 0; j < i; j++) {
      // One "#undef" is enough however many earlier pairs share the name. A=1 followed by A=2
      // gives "#define A 1", "#undef A", "#define A 2".
      if (ams[j].first == pair.first) {
        str += "#undef ";
        str += pair.first.ConstData();
        str += "\n";
        break;
      }
    }
    str += "#define ";
    str += pair.first.ConstData();
    if (pair.second.Length() > 0) {
      str += " ";
      str += pair.second.ConstData();
    }
    str += "\n";
  }
  // The only flag bit that adds a line here; the other bits leave the text as it is.
  if (ulFlags & SHA_CF_SKIPOPTIMIZATION) str += "#pragma optimize(off)\n";
  if (bDebug) str += "#pragma debug(on)\n";
  return CString(str.c_str());
}
