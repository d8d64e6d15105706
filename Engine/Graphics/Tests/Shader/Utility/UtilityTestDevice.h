#pragma once
// A recording device that keeps, for every draw, the states the engine's
// utility shaders set per pass, and the services of those shaders started
// on it with the engine's program texts.

#include "Engine/Graphics/Tests/Shader/Render/RenderTestKit.h"
#include <vector>

// The states in force at one draw.
struct SUtdDraw {
  BOOL ud_bBlend = FALSE;
  BOOL ud_bDepthWrite = FALSE;
  GfxPolyFace ud_gpfCull = GFX_NONE;
  GfxPolyMode ud_gpmFill = GFX_FILL;
  FLOAT ud_fSlopeBias = 0.0f;
  Vector4f ud_vColor;  // vertex register 4
};

class CUtdDevice : public CRecordingDevice {
public:
  BOOL ud_bDepthWrite = FALSE;
  GfxPolyFace ud_gpfCull = GFX_NONE;
  GfxPolyMode ud_gpmFill = GFX_FILL;
  FLOAT ud_fSlopeBias = 0.0f;
  Vector4f ud_avVertex[8];
  Vector4f ud_avPixel[2];
  INDEX ud_aiTextures[2] = {-1, -1};
  std::vector<SUtdDraw> ud_aDraws;

  void EnableDepthWrite(void) override { ud_bDepthWrite = TRUE; }
  void DisableDepthWrite(void) override { ud_bDepthWrite = FALSE; }
  void SetCullFace(GfxPolyFace gpf) override { ud_gpfCull = gpf; }
  void SetPolygonMode(GfxPolyMode gpm) override { ud_gpmFill = gpm; }
  void SetPolygonOffset(FLOAT fFactor, FLOAT) override { ud_fSlopeBias = fFactor; }
  void SetTexture(INDEX iSampler, INDEX iTexture, BOOL) override {
    if (iSampler >= 0 && iSampler < 2) ud_aiTextures[iSampler] = iTexture;
  }
  void SetVertexProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) override {
    for (INDEX i = 0; i < ct; i++) {
      if (iFirst + i < 8) ud_avVertex[iFirst + i] = Vector4f(pf[4 * i], pf[4 * i + 1], pf[4 * i + 2], pf[4 * i + 3]);
    }
  }
  void SetPixelProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) override {
    for (INDEX i = 0; i < ct; i++) {
      if (iFirst + i < 2) ud_avPixel[iFirst + i] = Vector4f(pf[4 * i], pf[4 * i + 1], pf[4 * i + 2], pf[4 * i + 3]);
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    Record();
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ct, INDEX ctVertices, INDEX iLowest) override {
    Record();
    CRecordingDevice::DrawIndexedPrimitives(gp, ct, ctVertices, iLowest);
  }

private:
  void Record(void) {
    SUtdDraw ud;
    ud.ud_bBlend = gd_bAlphaBlend;
    ud.ud_bDepthWrite = ud_bDepthWrite;
    ud.ud_gpfCull = ud_gpfCull;
    ud.ud_gpmFill = ud_gpmFill;
    ud.ud_fSlopeBias = ud_fSlopeBias;
    ud.ud_vColor = ud_avVertex[4];
    ud_aDraws.push_back(ud);
  }
};

// A scene for the utility shaders: the recording device above current, the
// engine's program texts registered, one triangle in the draw state.
class CUtdScene {
public:
  CRtkScene us_rs;
  CUtdDevice us_ud;
  CGfxDevice *us_pgdPrevious;
  CUtdScene();
  ~CUtdScene();
};
