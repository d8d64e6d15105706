#pragma once
// The shaders of the software device's depth path. CDepthShaderSWR draws
// the depth of the surface list being drawn into the software device's
// depth buffer (alpha tested with the list's texture where it has one);
// depth captures force it. CInverseShaderSWR is held as a resource with its
// global arguments and draws nothing.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

class CDepthShaderSWR : public CShader {
public:
  CDepthShaderSWR();
  CDataType *mdGetDataType(void) const override;
  // Nothing in colour passes: 0.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  // Draws the current geometry's depth on the software device from the
  // combined state of the current surface list: 1 when drawn, 0 when the
  // list is skipped (translucent without texture, blended, coordinates
  // unusable for a surface that is not opaque) or not on that device.
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
};

class CInverseShaderArgsSWR : public CShaderArgs {
public:
  CShaderArgValUVMap sp_idUVMap;   // ""

  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  CShaderArgs *Clone(void) const override;
};

class CInverseShaderSWR : public CShader {
public:
  CInverseShaderSWR();
  CDataType *mdGetDataType(void) const override;
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  INDEX RenderDepth(CShaderArgs *psa, const FLOAT *afDepthRange, BOOL bShadow) override;
};

// What the services "DepthRendering" and "InverseRendering" hold between
// their start and their stop.
struct SSoftwareDepthServices {
  Ptr<CShader> sds_pshDepthShader;      // a CDepthShaderSWR
  Ptr<CShader> sds_pshInverseShader;    // a CInverseShaderSWR
  CInverseShaderArgsSWR *sds_psaInverseArgs = nullptr;
};
extern SSoftwareDepthServices sha_sdsSoftwareDepth;

// "DepthRendering": the software depth shader made when none is held (a
// replaced one followed first), installed as the depth captures' shader.
void svcStartDepthRendering(void);
void svcStopDepthRendering(void);
// "InverseRendering": the inverse shader made when none is held, and its
// global arguments with the empty UV map.
void svcStartInverseRendering(void);
void svcStopInverseRendering(void);
