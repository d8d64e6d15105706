#pragma once
// Stand-ins for the surface renderer's tests: arguments with a "base color",
// a shader that records what it was asked to draw, and a modifier that
// overrides one colour. Their types are declared once in RenderTestKit.cpp.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <functional>
#include <vector>

class CRtkArgs : public CShaderArgs {
public:
  CShaderArgValCOLOR rta_colBase = CShaderArgValCOLOR(0xFF808080UL);   // "base color"
  CShaderArgValFLOAT rta_fGloss = CShaderArgValFLOAT(0.5f);            // "gloss"
  CShaderArgValBOOL rta_bOpaque = CShaderArgValBOOL(TRUE);             // "opaque"
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};

// Arguments of another class than a shader expects.
class CRtkForeignArgs : public CShaderArgs {
public:
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &) override {}
  CShaderArgs *Clone(void) const override;
};

// What a recording shader was asked to do.
struct SRtkCall {
  BOOL rc_bDepth = FALSE;
  ULONG rc_ulFlags = 0;
  const CShaderArgs *rc_psa = nullptr;
  COLOR rc_colBase = 0;         // the stand-in arguments' colour as seen
  COLOR rc_colFill = 0;         // default arguments: fill and wire
  COLOR rc_colWire = 0;
};

// Records every call; Render returns rs_iResult and runs rs_fnInside (a
// nested draw) when set.
class CRtkShader : public CShader {
public:
  std::vector<SRtkCall> rs_arcCalls;
  INDEX rs_iResult = 1;
  std::function<void()> rs_fnInside;
  INDEX rs_iMaxBones = 255;  // what its state reports

  explicit CRtkShader(SShaderArgsPrototype *psap) { sh_psapPrototype = psap; }
  INDEX Render(CShaderArgs *psa, ULONG ulFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afRange, BOOL bShadow) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// Overrides one colour member by display name.
class CRtkModifier : public CShaderModifier {
public:
  IDENT rm_idSource;              // renames a record of this name when set
  IDENT rm_idDestination;
  CShaderArgValCOLOR rm_savColor;
  CRtkModifier(const char *strDestination = "", COLOR col = 0) : rm_idDestination(strDestination), rm_savColor(col) {}
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderModifier &smOther) override;
  CShaderModifier *Clone(void) const override;
  void Apply(void) override;
};

// A modifier made as the modifier lists expect to delete it.
CRtkModifier *rtkNewModifier(const char *strDestination, COLOR col);

// A recording shader held by reference (deleted with its last reference).
Ptr<CRtkShader> rtkNewShader(BOOL bDefaultArgs);

// The scene of a test: a recording device current, the test's types
// declared, a view of its own, and a recording default shader.
class CRtkScene {
public:
  CCurrentDevice rs_cd;
  CViewRenCmd rs_vrc;
  CViewRenCmd *rs_pvrcPrevious;
  Ptr<CRtkShader> rs_pshDefault;
  CDefaultShaderArgs rs_saDefault;
  CRtkScene();
  ~CRtkScene();
};
