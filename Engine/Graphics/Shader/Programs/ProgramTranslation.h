#pragma once
// The working state of one translation of a low-level program (see
// ProgramTranslator.h), shared by the Direct3D and the ARB output. Each call
// has its own, so translations never share tables.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"
#include <set>
#include <string>
#include <vector>

// Operands of one instruction beyond this many are dropped.
#define SHA_MAX_TRANSLATED_OPERANDS 5
// Texture registers t0..t7 of the dialect.
#define SHA_MAX_TEXTURE_REGISTERS 8

struct SProgramTranslation {
  GfxAPI pt_gaTarget = GFX_API_D3D;
  BOOL pt_bVertex = FALSE;    // a vertex program (else a pixel program)
  BOOL pt_bPixel1x = FALSE;   // a pixel program of version 1.x
  BOOL pt_bUpgraded = FALSE;  // a 1.x pixel program rewritten as 2.0
  std::string pt_strHeader;
  std::string pt_strDeclarations;
  std::string pt_strBody;
  std::string pt_strFooter;
  std::set<std::string> pt_setDeclared;  // registers and names declared so far
  BOOL pt_abCoordinate[SHA_MAX_TEXTURE_REGISTERS] = {};  // texture registers that hold coordinates
  ULONG pt_ulUsageMask = 0;
  // The current instruction.
  std::string pt_strOpcode;
  std::vector<std::string> pt_astrOperands;
};

// An operand split around its register: "-t0_bx2.rgb" gives "-", "t", 0 and
// "_bx2.rgb"; "c[a0.x + 5]" gives "", "c[", -1 and the rest.
struct SOperandParts {
  std::string op_strPrefix;  // "-", "1-" or empty
  std::string op_strKind;    // register letters ("r", "t", "oPos", ...)
  INDEX op_iNumber = -1;     // register number, -1 when none
  std::string op_strSuffix;  // modifiers and swizzle
};
SOperandParts shaSplitOperand(const std::string &strOperand);
std::string shaJoinOperand(const SOperandParts &op);

// Adds a declaration line once per key.
void shaDeclareOnce(SProgramTranslation &pt, const std::string &strKey, const std::string &strLine);
// The ARB output: the header, and one kept instruction (opcode and operands
// already split).
void shaBeginARBProgram(SProgramTranslation &pt);
void shaTranslateARBInstruction(SProgramTranslation &pt);
