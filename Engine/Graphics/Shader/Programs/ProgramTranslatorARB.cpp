// The ARB form of the low-level dialect: registers declared on first use,
// opcodes in capitals, every line ending in ";", matrix macros as one dot
// product per row, and the modifiers that ARB lacks spelled out through the
// temporaries Rb, Rs, Ri (sources) and Rx (scaled results).

#include "Engine/Graphics/Shader/Programs/ProgramTranslation.h"
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

std::string UpperCase(std::string str) {
  for (char &ch : str) ch = (char)toupper((unsigned char)ch);
  return str;
}

std::string Lower(std::string str) {
  for (char &ch : str) ch = (char)tolower((unsigned char)ch);
  return str;
}

// Removes a suffix modifier ("_bx2") from a text when present.
BOOL TakeModifier(std::string &str, const char *strModifier) {
  const size_t iAt = Lower(str).find(strModifier);
  if (iAt == std::string::npos) return FALSE;
  str.erase(iAt, strlen(strModifier));
  return TRUE;
}

// A source swizzle of three components repeats its last one.
void CompleteSwizzle(std::string &strSuffix) {
  const size_t iDot = strSuffix.find('.');
  if (iDot == std::string::npos) return;
  size_t iEnd = iDot + 1;
  while (iEnd < strSuffix.size() && isalpha((unsigned char)strSuffix[iEnd])) iEnd++;
  if (iEnd - iDot - 1 == 3) strSuffix.insert(iEnd, 1, strSuffix[iEnd - 1]);
}

// A colour input's components, red and blue swapped under the swizzle.
void SwapRedAndBlue(std::string &strSuffix) {
  const size_t iDot = strSuffix.find('.');
  if (iDot == std::string::npos) {
    strSuffix += ".zyxw";
    return;
  }
  for (size_t i = iDot + 1; i < strSuffix.size() && isalpha((unsigned char)strSuffix[i]); i++) {
    char &ch = strSuffix[i];
    ch = ch == 'x' ? 'z' : ch == 'z' ? 'x' : ch == 'r' ? 'b' : ch == 'b' ? 'r' : ch;
  }
}

// Declares the register an operand names and gives its ARB spelling; a
// destination keeps its write mask as it is.
std::string ARBRegister(SProgramTranslation &pt, const std::string &strOperand, BOOL bSource) {
  SOperandParts op = shaSplitOperand(strOperand);
  const std::string strKind = op.op_strKind;
  const INDEX i = op.op_iNumber;
  const std::string strNumber = std::to_string(i);
  if (strKind == "c" && op.op_iNumber < 0 && op.op_strSuffix.compare(0, 1, "[") == 0) {
    // Relative addressing: an array of the constants from the offset on.
    const size_t iPlus = op.op_strSuffix.find('+');
    const size_t iClose = op.op_strSuffix.find(']');
    INDEX iOffset = 0;
    if (iPlus != std::string::npos && iClose != std::string::npos && iPlus < iClose) {
      const long lOffset = strtol(op.op_strSuffix.substr(iPlus + 1, iClose - iPlus - 1).c_str(), nullptr, 10);
      iOffset = lOffset >= 0 && lOffset <= 95 ? (INDEX)lOffset : 0;
    }
    const std::string strArray = "_COFS_" + std::to_string(iOffset);
    shaDeclareOnce(pt, strArray, "PARAM " + strArray + "[] = { program.env[" + std::to_string(iOffset) + "..95] };\n");
    op.op_strKind = strArray + "[a0.x]";
    op.op_strSuffix = iClose != std::string::npos ? op.op_strSuffix.substr(iClose + 1) : std::string();
    op.op_iNumber = -1;
    if (bSource) CompleteSwizzle(op.op_strSuffix);
    return shaJoinOperand(op);
  }
  const std::string strName = strKind + (i >= 0 ? strNumber : std::string());
  if (i >= 0 && strKind == "r") {
    shaDeclareOnce(pt, strName, "TEMP " + strName + ";\n");
  } else if (i >= 0 && strKind == "c") {
    shaDeclareOnce(pt, strName, "PARAM " + strName + " = program.env[" + strNumber + "];\n");
  } else if (i >= 0 && strKind == "v" && pt.pt_bVertex) {
    shaDeclareOnce(pt, strName, "ATTRIB " + strName + " = vertex.attrib[" + strNumber + "];\n");
    // Colour inputs (diffuse v5, specular v6) arrive with red and blue swapped.
    if (i == 5 || i == 6) SwapRedAndBlue(op.op_strSuffix);
  } else if ((i == 0 || i == 1) && strKind == "v") {
    shaDeclareOnce(pt, strName, "ATTRIB " + strName + (i == 0 ? " = fragment.color.primary;\n" : " = fragment.color.secondary;\n"));
  } else if (i >= 0 && strKind == "t") {
    shaDeclareOnce(pt, strName, "ATTRIB " + strName + " = fragment.texcoord[" + strNumber + "];\n");
  } else if (i >= 0 && strKind == "oT") {
    shaDeclareOnce(pt, strName, "OUTPUT " + strName + " = result.texcoord[" + strNumber + "];\n");
  } else if (strName == "oPos" || strName == "oFog" || strName == "oD0" || strName == "oD1") {
    static const char *const astrOutputs[4][2] = {
      {"oPos", "result.position"}, {"oFog", "result.fogcoord"}, {"oD0", "result.color.primary"},
      {"oD1", "result.color.secondary"}};
    for (const auto &astr : astrOutputs) {
      if (strName == astr[0]) shaDeclareOnce(pt, strName, std::string("OUTPUT ") + astr[0] + " = " + astr[1] + ";\n");
    }
  } else if (strName == "a0") {
    shaDeclareOnce(pt, strName, "ADDRESS a0;\n");
  }
  if (bSource) CompleteSwizzle(op.op_strSuffix);
  return shaJoinOperand(op);
}

// A source operand with its modifiers spelled out; the expansion goes to
// the body and the operand names the temporary that holds the result.
std::string ARBSource(SProgramTranslation &pt, const std::string &strOperand, const char *strTemp) {
  std::string str = strOperand;
  const BOOL bComplement = str.compare(0, 2, "1-") == 0;
  if (bComplement) str.erase(0, 2);
  const BOOL bBx2 = TakeModifier(str, "_bx2");
  const BOOL bBias = !bBx2 && TakeModifier(str, "_bias");
  const BOOL bX2 = !bBx2 && TakeModifier(str, "_x2");
  const std::string strRegister = ARBRegister(pt, str, TRUE);
  if (!bComplement && !bBx2 && !bBias && !bX2) return strRegister;
  shaDeclareOnce(pt, strTemp, std::string("TEMP ") + strTemp + ";\n");
  const std::string strT = strTemp;
  if (bBx2) {
    pt.pt_strBody += "MAD " + strT + ", " + strRegister + ", {2.0, 2.0, 2.0, 2.0}, {-1.0, -1.0, -1.0, -1.0};\n";
  } else if (bBias) {
    pt.pt_strBody += "ADD " + strT + ", " + strRegister + ", {-0.5, -0.5, -0.5, -0.5};\n";
  } else if (bX2) {
    pt.pt_strBody += "MUL " + strT + ", " + strRegister + ", {2.0, 2.0, 2.0, 2.0};\n";
  } else {
    pt.pt_strBody += "MOV " + strT + ", " + strRegister + ";\n";
  }
  if (bComplement) pt.pt_strBody += "ADD " + strT + ", {1.0, 1.0, 1.0, 1.0}, -" + strT + ";\n";
  return strT;
}

// tex / txp / texld as one fetch from texture unit N.
void ARBTextureFetch(SProgramTranslation &pt, const std::string &strOp) {
  if (pt.pt_astrOperands.empty()) return;
  const SOperandParts opDst = shaSplitOperand(pt.pt_astrOperands[0]);
  if (opDst.op_iNumber < 0 || opDst.op_iNumber >= SHA_MAX_TEXTURE_REGISTERS) return;
  const std::string strN = std::to_string(opDst.op_iNumber);
  std::string strTarget = "2D", strDst, strCoord;
  if (strOp == "texld") {
    // ps.1.4: the destination names the unit, the source gives coordinates.
    strDst = ARBRegister(pt, pt.pt_astrOperands[0], FALSE);
    strCoord = pt.pt_astrOperands.size() > 1 ? ARBRegister(pt, pt.pt_astrOperands[1], TRUE)
                                             : "fragment.texcoord[" + strN + "]";
  } else {
    // The fetched colour replaces the coordinates in tN, now a temporary.
    strDst = "t" + strN;
    shaDeclareOnce(pt, strDst, "TEMP " + strDst + ";\n");
    strCoord = "fragment.texcoord[" + strN + "]";
    const std::string strKind = pt.pt_astrOperands.size() > 1 ? Lower(pt.pt_astrOperands[1]) : std::string();
    if (strKind == "cube") strTarget = "CUBE";
    if (strKind == "volume" || strKind == "3d") strTarget = "3D";
    if (strKind == "rect") strTarget = "RECT";
    if (strKind == "1d") strTarget = "1D";
  }
  pt.pt_strBody += (strOp == "txp" ? "TXP " : "TEX ") + strDst + ", " + strCoord + ", texture[" + strN + "], " +
                   strTarget + ";\n";
  pt.pt_ulUsageMask |= 1UL << opDst.op_iNumber;
}

}  // namespace

void shaBeginARBProgram(SProgramTranslation &pt) {
  if (pt.pt_bVertex) {
    pt.pt_strHeader = "!!ARBvp1.0\n";
  } else {
    // No device of ours offers the vendor fragment-program options.
    pt.pt_strHeader = "!!ARBfp1.0\nOPTION ARB_precision_hint_fastest;\nOPTION ARB_fog_linear;\n"
                      "OUTPUT oC0 = result.color;\n";
    pt.pt_setDeclared.insert("oC0");
  }
  if (pt.pt_bPixel1x) pt.pt_strFooter = "MOV oC0, r0;\n";
  pt.pt_strFooter += "END\n";
}

void shaTranslateARBInstruction(SProgramTranslation &pt) {
  std::string strOpcode = pt.pt_strOpcode;
  if (!strOpcode.empty() && strOpcode[0] == '+') strOpcode.erase(0, 1);
  const std::string strOp = Lower(strOpcode);
  const std::vector<std::string> &astr = pt.pt_astrOperands;
  if (strOp == "phase" || strOp == "texcoord" || strOp.compare(0, 3, "dcl") == 0 || strOp == "vs.1.1") return;
  if (strOp == "def") {
    if (astr.size() < 5) return;
    shaDeclareOnce(pt, astr[0], "PARAM " + astr[0] + " = { " + astr[1] + ", " + astr[2] + ", " + astr[3] + ", " +
                                    astr[4] + " };\n");
    return;
  }
  if (strOp == "tex" || strOp == "txp" || strOp == "texld") {
    ARBTextureFetch(pt, strOp);
    return;
  }
  if (astr.empty()) {
    pt.pt_strBody += UpperCase(strOpcode) + ";\n";
    return;
  }
  // Matrix macros: one dot product per row over consecutive constants.
  static const struct { const char *strName; INDEX ctRows; const char *strDot; } amm[] = {
    {"m4x4", 4, "DP4 "}, {"m4x3", 3, "DP4 "}, {"m3x4", 4, "DP3 "}, {"m3x3", 3, "DP3 "}, {"m3x2", 2, "DP3 "}};
  for (const auto &mm : amm) {
    if (strOp != mm.strName || astr.size() < 3) continue;
    const SOperandParts opDst = shaSplitOperand(astr[0]);
    SOperandParts opDstRegister = opDst;
    opDstRegister.op_strPrefix.clear();
    opDstRegister.op_strSuffix.clear();
    const std::string strDst = ARBRegister(pt, shaJoinOperand(opDstRegister), FALSE);
    const std::string strSrc = ARBRegister(pt, astr[1], TRUE);
    const SOperandParts opMatrix = shaSplitOperand(astr[2]);
    static const char *const astrRows[4] = {".x, ", ".y, ", ".z, ", ".w, "};
    for (INDEX iRow = 0; iRow < mm.ctRows; iRow++) {
      const std::string strRow =
        ARBRegister(pt, opMatrix.op_strKind + std::to_string(opMatrix.op_iNumber + iRow), TRUE);
      pt.pt_strBody += mm.strDot + strDst + astrRows[iRow] + strSrc + ", " + strRow + ";\n";
    }
    return;
  }
  // Result modifiers: the instruction writes Rx, a multiply scales it.
  std::string strBase = strOpcode;
  const char *strScale = nullptr;
  static const char *const astrScales[4][2] = {
    {"_x2", "{2.0, 2.0, 2.0, 2.0}"}, {"_x4", "{4.0, 4.0, 4.0, 4.0}"}, {"_x8", "{8.0, 8.0, 8.0, 8.0}"},
    {"_d2", "{0.5, 0.5, 0.5, 0.5}"}};
  for (const auto &as : astrScales) {
    if (TakeModifier(strBase, as[0])) strScale = as[1];
  }
  const BOOL bSaturate = TakeModifier(strBase, "_sat");
  static const char *const astrTemps[3] = {"Rb", "Rs", "Ri"};
  std::string strSources;
  for (size_t i = 1; i < astr.size() && i <= 3; i++) strSources += ", " + ARBSource(pt, astr[i], astrTemps[i - 1]);
  const std::string strDst = ARBRegister(pt, astr[0], FALSE);
  const std::string strInstruction = UpperCase(strBase);
  if (strScale == nullptr) {
    pt.pt_strBody += strInstruction + (bSaturate ? "_SAT " : " ") + strDst + strSources + ";\n";
    return;
  }
  shaDeclareOnce(pt, "Rx", "TEMP Rx;\n");
  pt.pt_strBody += strInstruction + " Rx" + strSources + ";\n";
  pt.pt_strBody += std::string(bSaturate ? "MUL_SAT " : "MUL ") + strDst + ", Rx, " + strScale + ";\n";
}
