/*
 * Translates a low-level program line by line: shaTranslateGPUProgram reads the version line,
 * picks the mode and filters the remaining lines by their platform markers. TranslateLine then
 * copies a kept line, rewrites it from pixel version 1.x to 2.0 or hands it to the ARB output. The
 * steps share one SProgramTranslation, whose header, declarations, body and footer grow separately
 * and are joined last, so a register first met late in the body is still declared ahead of it.
 * Texture instructions have to precede the arithmetic that reads their registers, since
 * pt_abCoordinate is filled as the lines pass.
 */
#include "Engine/Graphics/Shader/Programs/ProgramTranslator.h"
#include "Engine/Graphics/Shader/Programs/ProgramTranslation.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/GfxDevice.h"
#include <cctype>
#include <cstring>

namespace {

// Which outputs keep the lines of a section or prefix.
enum ETranslatorMarker {
  TM_D3D, TM_OGL, TM_NKD, TM_PP1, TM_PP2, TM_XBPLUS, TM_XBMINUS, TM_COUNT
};
// The order must match ETranslatorMarker, because LineMarker returns the index as the enum value.
// Each marker has exactly three characters, which the fixed offsets 3 and 4 in the line parsing
// rely on.
const char *const tr_astrMarkers[TM_COUNT] = {"D3D", "OGL", "NKD", "PP1", "PP2", "XB+", "XB-"};

BOOL MarkerKeepsLine(const SProgramTranslation &pt, INDEX iMarker) {
  const BOOL bD3D = pt.pt_gaTarget == GFX_API_D3D;
  switch (iMarker) {
    case TM_D3D: return bD3D;
    case TM_OGL: return !bD3D;
    case TM_NKD: return TRUE;
    // PP1 and PP2 are exact opposites: PP1 keeps lines for Direct3D text that stays in its own
    // version, PP2 for ARB output and for programs raised to 2.0. A passage written in both forms
    // therefore survives in one of them.
    case TM_PP1: return bD3D && !pt.pt_bUpgraded;
    case TM_PP2: return !bD3D || pt.pt_bUpgraded;
    case TM_XBPLUS: return FALSE;
    default: return TRUE;
  }
}

// The marker a line begins with, or -1.
INDEX LineMarker(const std::string &strLine) {
  for (INDEX i = 0; i < TM_COUNT; i++) {
    if (strLine.compare(0, 3, tr_astrMarkers[i]) == 0) return i;
  }
  return -1;
}

std::string TrimBlanks(const std::string &str) {
  // The carriage return counts as a blank, so texts with either kind of line ending parse alike.
  const size_t iFirst = str.find_first_not_of(" \t\r");
  if (iFirst == std::string::npos) return std::string();
  const size_t iLast = str.find_last_not_of(" \t\r");
  return str.substr(iFirst, iLast - iFirst + 1);
}

std::string LowerCase(std::string str) {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // have.
  for (char &ch : str) ch = (char)tolower((unsigned char)ch);
  return str;
}

// Splits a line into opcode and operands; a trailing comment is dropped.
void SplitInstruction(SProgramTranslation &pt, const std::string &strLine) {
  std::string str = strLine;
  const size_t iComment = str.find("//");
  if (iComment != std::string::npos) str.erase(iComment);
  str = TrimBlanks(str);
  const size_t iBlank = str.find_first_of(" \t");
  pt.pt_strOpcode = str.substr(0, iBlank);
  // Cleared before the early return, so an opcode without operands does not inherit those of the
  // line before.
  pt.pt_astrOperands.clear();
  if (iBlank == std::string::npos) return;
  const std::string strOperands = str.substr(iBlank + 1);
  size_t iStart = 0;
  while (iStart <= strOperands.size() && pt.pt_astrOperands.size() < SHA_MAX_TRANSLATED_OPERANDS) {
    // Commas inside brackets ("c[a0.x + 1]") have none, but keep them whole.
    size_t iEnd = iStart;
    INDEX iBracket = 0;
    for (; iEnd < strOperands.size(); iEnd++) {
      if (strOperands[iEnd] == '[') iBracket++;
      if (strOperands[iEnd] == ']') iBracket--;
      if (strOperands[iEnd] == ',' && iBracket <= 0) break;
    }
    const std::string strOperand = TrimBlanks(strOperands.substr(iStart, iEnd - iStart));
    if (!strOperand.empty()) pt.pt_astrOperands.push_back(strOperand);
    iStart = iEnd + 1;
  }
}

// The number of a texture register operand ("t2", "t2.xyz"), or -1.
INDEX TextureRegister(const std::string &strOperand) {
  // The prefix and suffix are ignored, so "-t2" and "t2_bx2" also give 2, while "t8" and "r2" give
  // -1. A result of 0 or more can index pt_abCoordinate directly.
  const SOperandParts op = shaSplitOperand(strOperand);
  if (op.op_strKind != "t" || op.op_iNumber < 0 || op.op_iNumber >= SHA_MAX_TEXTURE_REGISTERS) return -1;
  return op.op_iNumber;
}

std::string RegisterName(const char *strKind, INDEX iNumber) { return strKind + std::to_string(iNumber); }

// A 1.x pixel program's sampling into a 2.0 program: the coordinate and
// sampler declarations and one texld.
void UpgradeTextureFetch(SProgramTranslation &pt, const std::string &strOp) {
  if (strOp == "texcoord") {
    const INDEX iT = pt.pt_astrOperands.empty() ? -1 : TextureRegister(pt.pt_astrOperands[0]);
    if (iT < 0) return;
    shaDeclareOnce(pt, RegisterName("t", iT), "dcl_pp " + RegisterName("t", iT) + "\n");
    // Marks tN as holding coordinates, so that UpgradeInstruction leaves later reads of it as tN
    // instead of turning them into the temporary of a fetch.
    pt.pt_abCoordinate[iT] = TRUE;
    return;
  }
  if (strOp == "texld" || strOp == "texcrd") {
    // ps.1.4: the destination's number names the sampler, the source the
    // coordinates.
    if (pt.pt_astrOperands.size() < 2) return;
    const SOperandParts opDst = shaSplitOperand(pt.pt_astrOperands[0]);
    const SOperandParts opSrc = shaSplitOperand(pt.pt_astrOperands[1]);
    std::string strSrc = opSrc.op_strKind + std::to_string(opSrc.op_iNumber);
    if (opSrc.op_strKind == "t" && opSrc.op_iNumber >= 0 && opSrc.op_iNumber < SHA_MAX_TEXTURE_REGISTERS) {
      shaDeclareOnce(pt, strSrc, "dcl " + strSrc + "\n");
      pt.pt_abCoordinate[opSrc.op_iNumber] = TRUE;
      // A texcrd only copies coordinates and samples nothing, so it sets no usage bit.
      if (strOp == "texld") pt.pt_ulUsageMask |= 1UL << opSrc.op_iNumber;
    }
    if (strOp == "texcrd") {
      pt.pt_strBody += "mov " + pt.pt_astrOperands[0] + ", " + strSrc + "\n";
      return;
    }
    const std::string strSampler = RegisterName("s", opDst.op_iNumber);
    shaDeclareOnce(pt, strSampler, "dcl_2d " + strSampler + "\n");
    pt.pt_strBody += "texld " + RegisterName("r", opDst.op_iNumber) + ", " + strSrc + ", " + strSampler + "\n";
    return;
  }
  // tex / txp on tN, with the texture kind as an optional second operand.
  const INDEX iT = pt.pt_astrOperands.empty() ? -1 : TextureRegister(pt.pt_astrOperands[0]);
  if (iT < 0) return;
  std::string strKind = pt.pt_astrOperands.size() > 1 ? LowerCase(pt.pt_astrOperands[1]) : std::string("2d");
  if (strKind == "rect") strKind = "2d";
  // For "tex t1, cube" this declares t1 and, with "dcl_cube", s1, then writes "texld r5, t1, s1"
  // and sets usage bit 1 (value 2). The result goes to r(N + 4) because the fetch cannot write
  // back into tN as it did in 1.x; UpgradeInstruction applies the same offset when it reads the
  // value, so the two must change together.
  const std::string strT = RegisterName("t", iT), strS = RegisterName("s", iT);
  shaDeclareOnce(pt, strT, "dcl_pp " + strT + "\n");
  shaDeclareOnce(pt, strS, "dcl_" + strKind + " " + strS + "\n");
  pt.pt_strBody += (strOp == "txp" ? "texldp " : "texld ") + RegisterName("r", iT + 4) + ", " + strT + ", " + strS + "\n";
  pt.pt_ulUsageMask |= 1UL << iT;
}

// One instruction of a 1.x pixel program rewritten for 2.0.
void UpgradeInstruction(SProgramTranslation &pt) {
  std::string strOpcode = pt.pt_strOpcode;
  // A leading "+" pairs an instruction with the one before it in 1.x; 2.0 has no such pairing, so
  // the instruction is written on its own.
  if (!strOpcode.empty() && strOpcode[0] == '+') strOpcode.erase(0, 1);
  const std::string strOp = LowerCase(strOpcode);
  if (strOp == "phase") return;
  if (strOp == "tex" || strOp == "txp" || strOp == "texcoord" || strOp == "texld" || strOp == "texcrd") {
    UpgradeTextureFetch(pt, strOp);
    return;
  }
  if (strOp == "def" || strOp.compare(0, 3, "dcl") == 0) {
    // Definitions and declarations go ahead of the body wherever they stood in the source. A
    // rectangle texture is declared as a plain 2D one, in line with the "rect" case of
    // UpgradeTextureFetch.
    std::string strLine = strOp == "dcl_rect" ? std::string("dcl_2d") : strOpcode;
    for (size_t i = 0; i < pt.pt_astrOperands.size(); i++) strLine += (i == 0 ? " " : ", ") + pt.pt_astrOperands[i];
    pt.pt_strDeclarations += strLine + "\n";
    return;
  }
  // Result scales become an extra multiply by c31 (8, 4, 2, 1), which also
  // takes the saturation.
  const char *strScale = nullptr;
  // The components pick their factor out of c31 as shaTranslateGPUProgram defines it: r is 8, g is
  // 4 and b is 2. "mul_x2_sat r0, r0, v0" becomes "mul r0, r0, v0" followed by "mul_sat r0, r0,
  // c31.b".
  static const char *const astrScales[3][2] = {{"_x2", "c31.b"}, {"_x4", "c31.g"}, {"_x8", "c31.r"}};
  for (const auto &astr : astrScales) {
    const size_t iAt = LowerCase(strOpcode).find(astr[0]);
    if (iAt == std::string::npos) continue;
    strOpcode.erase(iAt, 3);
    strScale = astr[1];
  }
  // With a scale, the clamp has to move to the extra multiply. Clamping first would cut the value
  // to 1 and then scale it, so 0.8 with _x2 would end as 1.6 instead of 1. Without a scale, "_sat"
  // stays on the opcode.
  BOOL bSaturate = FALSE;
  if (strScale != nullptr) {
    const size_t iAt = LowerCase(strOpcode).find("_sat");
    if (iAt != std::string::npos) {
      strOpcode.erase(iAt, 4);
      bSaturate = TRUE;
    }
  }
  std::string strLine = strOpcode;
  for (size_t i = 0; i < pt.pt_astrOperands.size(); i++) {
    SOperandParts op = shaSplitOperand(pt.pt_astrOperands[i]);
    if (op.op_strKind == "t" && op.op_iNumber >= 0 && op.op_iNumber < SHA_MAX_TEXTURE_REGISTERS &&
        !pt.pt_abCoordinate[op.op_iNumber]) {
      // The sampled value lives in the temporary the fetch wrote.
      op.op_strKind = "r";
      op.op_iNumber += 4;
    }
    // Number 0 is left out because v0 is already declared along with c31 at the start of an
    // upgraded program.
    if (op.op_strKind == "v" && op.op_iNumber > 0) {
      shaDeclareOnce(pt, RegisterName("v", op.op_iNumber), "dcl " + RegisterName("v", op.op_iNumber) + "\n");
    }
    strLine += (i == 0 ? " " : ", ") + shaJoinOperand(op);
  }
  pt.pt_strBody += strLine + "\n";
  if (strScale != nullptr && !pt.pt_astrOperands.empty()) {
    const SOperandParts opDst = shaSplitOperand(pt.pt_astrOperands[0]);
    // The source of the multiply is the bare register, while the destination keeps its write mask:
    // "r0.rgb" gives "mul r0.rgb, r0, c31.b", which leaves alpha alone.
    const std::string strDst = opDst.op_strKind + std::to_string(opDst.op_iNumber);
    pt.pt_strBody += std::string(bSaturate ? "mul_sat " : "mul ") + pt.pt_astrOperands[0] + ", " + strDst + ", " +
                     strScale + "\n";
  }
}

// One kept line after its markers are removed.
void TranslateLine(SProgramTranslation &pt, const std::string &strLine, BOOL bVerbatim) {
  const BOOL bD3D = pt.pt_gaTarget == GFX_API_D3D;
  if (bVerbatim) {
    // Verbatim lines skip the splitting, so they declare no registers and add nothing to the usage
    // mask. The ARB form still needs its closing semicolon.
    pt.pt_strBody += strLine + (bD3D ? "\n" : ";\n");
    return;
  }
  if (bD3D && strLine.compare(0, 2, "//") == 0) return;
  if (!bD3D && strLine[0] == '#') return;
  if (bD3D && !pt.pt_bUpgraded) {
    pt.pt_strBody += strLine + "\n";
    if (!pt.pt_bVertex) {
      // The line has already been copied as it stands; it is split here just to find the texture
      // register for the usage mask.
      SplitInstruction(pt, strLine);
      if (LowerCase(pt.pt_strOpcode) == "tex" && !pt.pt_astrOperands.empty()) {
        const INDEX iT = TextureRegister(pt.pt_astrOperands[0]);
        if (iT >= 0 && iT <= 3) pt.pt_ulUsageMask |= 1UL << iT;
      }
    }
    return;
  }
  SplitInstruction(pt, strLine);
  // A line that held nothing but a "//" comment ends here with an empty opcode.
  if (pt.pt_strOpcode.empty()) return;
  if (bD3D) {
    UpgradeInstruction(pt);
  } else {
    shaTranslateARBInstruction(pt);
  }
}

}  // namespace

SOperandParts shaSplitOperand(const std::string &strOperand) {
  SOperandParts op;
  size_t i = 0;
  if (strOperand.compare(0, 2, "1-") == 0) {
    op.op_strPrefix = "1-";
    i = 2;
  } else if (strOperand.compare(0, 1, "-") == 0) {
    op.op_strPrefix = "-";
    i = 1;
  }
  const size_t iKind = i;
  while (i < strOperand.size() && isalpha((unsigned char)strOperand[i])) i++;
  // For "c[a0.x + 5]" the letters stop at the bracket, so the kind is "c", the number stays -1 and
  // the suffix starts with "[". ARBRegister recognises relative addressing by exactly this
  // pattern.
  op.op_strKind = strOperand.substr(iKind, i - iKind);
  const size_t iNumber = i;
  while (i < strOperand.size() && i - iNumber < 4 && isdigit((unsigned char)strOperand[i])) i++;
  // At most four digits are taken, which keeps std::stoi within range; further digits fall into
  // the suffix.
  if (i > iNumber) op.op_iNumber = (INDEX)std::stoi(strOperand.substr(iNumber, i - iNumber));
  op.op_strSuffix = strOperand.substr(i);
  return op;
}

std::string shaJoinOperand(const SOperandParts &op) {
  return op.op_strPrefix + op.op_strKind + (op.op_iNumber >= 0 ? std::to_string(op.op_iNumber) : std::string()) +
         op.op_strSuffix;
}

void shaDeclareOnce(SProgramTranslation &pt, const std::string &strKey, const std::string &strLine) {
  // The insertion fails for a key seen before, so the first declaration of a register stands and
  // later ones are ignored.
  if (!pt.pt_setDeclared.insert(strKey).second) return;
  pt.pt_strDeclarations += strLine;
}

CString shaTranslateGPUProgram(const char *strText, GfxAPI gaTarget, ULONG &ulUsageMask) {
  ulUsageMask = 0;
  const char *strSource = strNonNull(strText);
  // Eight characters is the length of the shortest full version line, such as "DRvs.1.1".
  if (strlen(strSource) < 8) {
    conWarning(" ! GPU program too short:\n%1\n", strSource);
    return CString();
  }
  if ((gaTarget != GFX_API_OGL && gaTarget != GFX_API_D3D) ||
      (strncmp(strSource, "DRvs.", 5) != 0 && strncmp(strSource, "DRps.", 5) != 0)) {
    return strSource;
  }
  SProgramTranslation pt;
  pt.pt_gaTarget = gaTarget;
  const char *pchRest = strSource + 2;
  const char *pchFeed = strchr(pchRest, '\n');
  std::string strVersion = TrimBlanks(pchFeed != nullptr ? std::string(pchRest, pchFeed) : std::string(pchRest));
  pt.pt_bVertex = strVersion.compare(0, 3, "vs.") == 0;
  // "ps.1." and the minor version.
  pt.pt_bPixel1x = strVersion.compare(0, 5, "ps.1.") == 0 && strVersion.size() > 5;
  if (pt.pt_bPixel1x) {
    // A "!" after the minor version, as in "DRps.1.1!", keeps the program at 1.x even where 2.0 is
    // available. The blank put in its place is trimmed from the header; without the mark "ps.1.1"
    // becomes "ps.2.0".
    if (strVersion.size() > 6 && strVersion[6] == '!') {
      strVersion[6] = ' ';
    } else if (gaTarget == GFX_API_D3D && gfx_iPixelProgramVersion >= 20) {
      strVersion[3] = '2';
      strVersion[5] = '0';
      pt.pt_bUpgraded = TRUE;
    }
  }
  if (gaTarget == GFX_API_D3D) {
    pt.pt_strHeader = TrimBlanks(strVersion) + "\n";
    if (pt.pt_bUpgraded) {
      // An upgraded program needs these fixed parts: c31 holds the scale factors, and the footer
      // copies r0 to oC0, since 1.x returns its colour in r0 and 2.0 in an output register.
      pt.pt_strDeclarations = "def  c31,  8.0, 4.0, 2.0, 1.0 \ndcl  v0 \n";
      pt.pt_setDeclared.insert("v0");
      pt.pt_strFooter = "mov  oC0, r0 \n";
    }
  } else {
    shaBeginARBProgram(pt);
  }

  // Which sections are open; a line is kept when each open one keeps it.
  BOOL abOpen[TM_COUNT] = {};
  const char *pch = pchFeed != nullptr ? pchFeed + 1 : "";
  while (*pch != 0) {
    const char *pchEnd = strchr(pch, '\n');
    std::string strLine = TrimBlanks(pchEnd != nullptr ? std::string(pch, pchEnd) : std::string(pch));
    pch = pchEnd != nullptr ? pchEnd + 1 : pch + strlen(pch);
    if (strLine.empty()) continue;
    // A closing brace ends every open section at once, so nested sections cannot be closed one by
    // one.
    if (strLine[0] == '}') {
      for (BOOL &b : abOpen) b = FALSE;
      continue;
    }
    INDEX iMarker = LineMarker(strLine);
    if (iMarker >= 0 && TrimBlanks(strLine.substr(3)) == "{") {
      abOpen[iMarker] = TRUE;
      continue;
    }
    BOOL bKeep = TRUE, bVerbatim = FALSE;
    for (INDEX i = 0; i < TM_COUNT; i++) {
      if (!abOpen[i]) continue;
      bKeep = bKeep && MarkerKeepsLine(pt, i);
      bVerbatim = bVerbatim || i == TM_NKD;
    }
    // A prefix adds to the open sections and does not override them: "OGL:" inside "D3D {" is
    // dropped for both targets. A marker followed by neither a colon nor a lone brace is treated
    // as ordinary text.
    if (iMarker >= 0 && strLine.size() > 3 && strLine[3] == ':') {
      bKeep = bKeep && MarkerKeepsLine(pt, iMarker);
      bVerbatim = bVerbatim || iMarker == TM_NKD;
      strLine = TrimBlanks(strLine.substr(4));
    }
    if (!bKeep || strLine.empty()) continue;
    TranslateLine(pt, strLine, bVerbatim);
  }
  ulUsageMask = pt.pt_ulUsageMask;
  const std::string strOut = pt.pt_strHeader + pt.pt_strDeclarations + pt.pt_strBody + pt.pt_strFooter;
  return strOut.c_str();
}
