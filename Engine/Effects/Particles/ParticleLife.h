#pragma once
// CParticleLife: how the particles of a particle effect change while they
// live, every value sampled at the particle's life ratio (its age over its
// life time): colour, alpha and illumination over life, how often the
// colour repeats, and the curves of size, speed, damping, weight, spin,
// turning and rising.

#include "Engine/Base/Types.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Base/Memory/Object.h"

class CParticleLife : public CObject {
public:
  CGradient pl_grdColorOverLife;
  CGradient pl_grdAlphaOverLife;
  CGradient4f pl_grdIllumination = CGradient4f(0.0f, 0.0f, 0.0f, 1.0f);
  FLOAT pl_fRepeatColor = 1.0f;
  BOOL pl_bStartWithRndColor = FALSE;
  CGraphHolder pl_ghSizeMultiplier = CGraphHolder(1.0f);
  CGraphHolder pl_ghVelocityMultiplier = CGraphHolder(1.0f);
  CGraphHolder pl_ghVelocityDamping = CGraphHolder(0.0f);
  CGraphHolder pl_ghWeightMin = CGraphHolder(1.0f);
  CGraphHolder pl_ghWeightMax = CGraphHolder(1.0f);
  CGraphHolder pl_ghSpinMultiplier = CGraphHolder(1.0f);
  CGraphHolder pl_ghSpinDamping = CGraphHolder(0.0f);
  CGraphHolder pl_ghHModifier = CGraphHolder(0.0f);  // degrees per second
  CGraphHolder pl_ghPModifier = CGraphHolder(0.0f);
  CGraphHolder pl_ghBModifier = CGraphHolder(0.0f);
  CGraphHolder pl_ghRising = CGraphHolder(0.0f);     // metres per second

  // A grey colour (0xFF7F7F7F), white alpha, black illumination.
  CParticleLife();
  CDataType *mdGetDataType(void) const override;
  // After a read: every value stays as read (no older format differs).
  virtual void OnPostRead(void);
  void mdPostRead(void) { OnPostRead(); }

  // The colour and RGBE illumination at a position of the gradients.
  COLOR GetColorAt(FLOAT fRatio) const { return pl_grdColorOverLife.GetColorAt(fRatio); }
  COLOR GetIlluminationAt(FLOAT fRatio) const { return pl_grdIllumination.GetColorAt(fRatio); }
  // The colour of a particle at a life ratio, with its own random value and
  // its current colour's alpha: the colour gradient repeated, the alpha
  // multiplied by the alpha gradient's (Machine particles step with it).
  void StepColor(FLOAT fLifeRatio, FLOAT fRnd, COLOR &colColor, COLOR &colIllumRGBE) const;
};
