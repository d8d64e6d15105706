#pragma once
// Lights that give no light record of their own: a streaks light (read by
// the light-streaks pass, nothing for the shaders) and the ambient
// modulator, which scales the ambient light of the objects it reaches.
// Neither draws a debug volume of its own: their entities draw their boxes.

#include "Engine/Rendering/Lights/LightSource.h"

class CStreaksLightSource : public CLightSource {
public:
  CDataType *mdGetDataType(void) const override;
  INDEX GetShadowSize(void) const override { return 0; }
  void GiveToShader(void) override {}
  BOOL IsStreaks(void) const override { return TRUE; }
  void RenderVolume(const Matrix34f &, COLOR) override {}
};

class CAmbientModulator : public CLightSource {
public:
  FLOAT ls_fModulator = 0.0f;  // the ambient factor at full animation

  ~CAmbientModulator() override;
  CDataType *mdGetDataType(void) const override;
  // Multiplies the renderable's ambient factor (reset to 1 before its
  // lights are given) by the modulator; with an animator of value v, by
  // (modulator - 1) x v + 1, so that v = 0 changes nothing. Modulators
  // reaching one renderable multiply together.
  void GiveToShader(void) override;
  void RenderVolume(const Matrix34f &, COLOR) override {}
};
