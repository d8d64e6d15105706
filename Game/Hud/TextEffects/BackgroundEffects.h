#pragma once
// The kinds of background effect: each changes the background quad's state
// with the power of the queue's background fade (1 while it stays).

#include "Game/Hud/TextEffects/TextEffects.h"
#include "Engine/Base/Color/Gradient.h"

// Multiplies the quad's colour by the gradient's colour at the power.
class CFadeTextBcgFX : public CTextBcgFX {
public:
  CGradient ftbfx_gradColorGradient;  // from transparent to opaque white

  CFadeTextBcgFX();
  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextBcgContext &tbc, FLOAT fPower) override;
};

// Multiplies the quad's stretch by the curve's value at the power.
class CStretchTextBcgFX : public CTextBcgFX {
public:
  CGraph *stbfx_pgrStretch = nullptr;  // owned

  CStretchTextBcgFX();
  ~CStretchTextBcgFX() override;
  CDataType *mdGetDataType(void) const override;
  void ApplyEffect(CTextBcgContext &tbc, FLOAT fPower) override;
};
