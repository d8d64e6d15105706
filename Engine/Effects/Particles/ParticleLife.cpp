/*
 * Works out a particle's colour, alpha and illumination at a moment of its life, and declares the
 * life settings to the reflection. StepColor reads the gradients and rewrites the caller's colours
 * in place, so what it returns on one step is its input on the next. The size, speed, weight, spin
 * and turning curves are only declared here, not evaluated.
 */
#include "Engine/Effects/Particles/ParticleLife.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Writes the first colour key directly, so the default gradient must already hold at least one
// key. The top byte is the alpha, here 0xFF.
CParticleLife::CParticleLife() { pl_grdColorOverLife.grad_ackfColorKeyFrames[0].ckf_colColor = 0xFF7F7F7FUL; }

CDataType *CParticleLife::mdGetDataType(void) const { return mdTypeOf<CParticleLife>(); }

void CParticleLife::OnPostRead(void) {}

// With a repeat count above 0 the incoming colour is replaced entirely by the gradient's.
// Otherwise its lower three bytes are kept and the illumination is left untouched, so the caller
// must have set both at birth.
void CParticleLife::StepColor(FLOAT fLifeRatio, FLOAT fRnd, COLOR &colColor, COLOR &colIllumRGBE) const {
  // The same fRnd must come in on each step of a particle, or its colour would jump along the
  // gradient.
  const FLOAT fStart = pl_bStartWithRndColor ? fRnd : 0.0f;
  COLOR colBase = colColor;
  if (pl_fRepeatColor > 0.0f) {
    // The random start is scaled by the repeat count too. With a start of 0.25, a life ratio of
    // 0.5 and 3 repeats, the position is 2.25, which wraps to 0.25.
    const FLOAT fPosition = (fStart + fLifeRatio) * pl_fRepeatColor;
    // A whole position wraps to 0: with one repeat and no random start, a life ratio of exactly 1
    // shows the gradient's first colour again.
    const FLOAT fWrapped = fPosition - std::trunc(fPosition);
    colBase = GetColorAt(fWrapped);
    colIllumRGBE = GetIlluminationAt(fWrapped);
  } else {
    // The colour stays as born; the alpha fades from the born alpha, so it
    // does not depend on how many frames the particle lived.
    colBase = (colColor & 0x00FFFFFFUL) | (GetColorAt(fStart) & 0xFF000000UL);
  }
  // The product of two alpha bytes is divided by 256, not 255, so full times full gives 65025 >> 8
  // = 254, and 128 times 255 gives 127. The result fits in a byte and cannot spill over when
  // shifted back up.
  const ULONG ulAlpha = (pl_grdAlphaOverLife.GetColorAt(fLifeRatio) >> 24) * (colBase >> 24) >> 8;
  colColor = (colBase & 0x00FFFFFFUL) | ulAlpha << 24;
}

namespace {
constexpr SDeclHint _adhColor[] = {{"info", "Particle color value over its life time"}};
constexpr SDeclHint _adhAlpha[] = {{"info", "Particle alpha value over its life time"}};
constexpr SDeclHint _adhRepeat[] = {{"info", "How many times particle color will repeat during its life time"}};
constexpr SDeclHint _adhRndColor[] = {{"info", "Start with the randomly picked color from the color gradient"}};
constexpr SDeclHint _adhSize[] = {{"info", "Particle size multiplier over its life time"}};
constexpr SDeclHint _adhVelocity[] = {{"info", "Particle velocity multiplier over its life time"}};
constexpr SDeclHint _adhDamping[] = {{"info", "Particle velocity damping over its life time"}};
constexpr SDeclHint _adhWeightMin[] = {{"info", "Particle minimum weight over its life"}};
constexpr SDeclHint _adhWeightMax[] = {{"info", "Particle maximum weight over its life"}};
constexpr SDeclHint _adhSpin[] = {{"info", "Particle spin (rotation in particle plane) multiplier over its life time"}};
constexpr SDeclHint _adhSpinDamping[] = {{"info", "Particle spin damping over its life time"}};
constexpr SDeclHint _adhH[] = {{"info", "How much heading angle will be alternated per one second"}};
constexpr SDeclHint _adhP[] = {{"info", "How much pitch angle will be alternated per one second"}};
constexpr SDeclHint _adhB[] = {{"info", "How much banking angle will be alternated per one second"}};
constexpr SDeclHint _adhRising[] = {{"info", "Particle rising in Y direction without the changing particle moving direction"}};

// Each entry ties a field to its type name and the label to display. Illumination is the one entry
// without a hint. A new field of the class needs its own entry here to be declared.
constexpr SDeclMember _admParticleLife[] = {
  MD_MEMBER(CParticleLife, pl_grdColorOverLife, "CGradient").Display("Color").Alias("1").Hints(_adhColor),
  MD_MEMBER(CParticleLife, pl_grdAlphaOverLife, "CGradient").Display("Alpha").Alias("3").Hints(_adhAlpha),
  MD_MEMBER(CParticleLife, pl_grdIllumination, "CGradient4f").Display("Illumination").Alias("4"),
  MD_MEMBER(CParticleLife, pl_fRepeatColor, "FLOAT").Display("Repeat color").Alias("14").Hints(_adhRepeat),
  MD_MEMBER(CParticleLife, pl_bStartWithRndColor, "BOOL").Display("Start with random color").Alias("2")
    .Hints(_adhRndColor),
  MD_MEMBER(CParticleLife, pl_ghSizeMultiplier, "CGraphHolder").Display("Size multiplier").Hints(_adhSize),
  MD_MEMBER(CParticleLife, pl_ghVelocityMultiplier, "CGraphHolder").Display("Velocity multiplier").Hints(_adhVelocity),
  MD_MEMBER(CParticleLife, pl_ghVelocityDamping, "CGraphHolder").Display("Velocity damping").Hints(_adhDamping),
  MD_MEMBER(CParticleLife, pl_ghWeightMin, "CGraphHolder").Display("Min weight").Hints(_adhWeightMin),
  MD_MEMBER(CParticleLife, pl_ghWeightMax, "CGraphHolder").Display("Max weight").Hints(_adhWeightMax),
  MD_MEMBER(CParticleLife, pl_ghSpinMultiplier, "CGraphHolder").Display("Spin multiplier").Hints(_adhSpin),
  MD_MEMBER(CParticleLife, pl_ghSpinDamping, "CGraphHolder").Display("Spin damping").Hints(_adhSpinDamping),
  MD_MEMBER(CParticleLife, pl_ghHModifier, "CGraphHolder").Display("H modifier [deg/s]").Hints(_adhH),
  MD_MEMBER(CParticleLife, pl_ghPModifier, "CGraphHolder").Display("P modifier [deg/s]").Hints(_adhP),
  MD_MEMBER(CParticleLife, pl_ghBModifier, "CGraphHolder").Display("B modifier [deg/s]").Hints(_adhB),
  MD_MEMBER(CParticleLife, pl_ghRising, "CGraphHolder").Display("Rising [m/s]").Hints(_adhRising),
};
constexpr SDeclRecord _adrParticleLife[] = {
  mdStruct<CParticleLife>("CParticleLife").Base("CObject").Members(_admParticleLife),
};
}  // namespace
// The tables above are local to this file, and this block is what passes them on to the
// reflection.
MD_DECLARE_BLOCK("Engine", "Effects/ParticleLife", _adrParticleLife);
