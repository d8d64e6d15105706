#pragma once
// Lights that give no light record of their own: a streaks light (read by
// the light-streaks pass, nothing for the shaders) and the ambient
// modulator, which scales the ambient light of the objects it reaches.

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
  FLOAT ls_fModulator = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // Multiplies the ambient factor by the modulator; with an animator of
  // value a, by (modulator - 1) x a + 1.
  void GiveToShader(void) override;
  void RenderVolume(const Matrix34f &, COLOR) override {}
};
