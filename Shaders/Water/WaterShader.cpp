/*
 * Keeps the water shader's arguments usable and turns them into a reported render state. The
 * constructor sets defaults, CopyFrom transfers a set of values, and Validate brings them into
 * range. The header calls Validate after a read and after a change through reflection, so a value
 * assigned directly in code stays as it is until Validate is called. FillState passes the
 * arguments on to the common state code and adds nothing from the water's own members.
 */
#include "Shaders/Water/WaterShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

// Members missing from the list keep the default of their own value type. The wave lengths and
// ranged factors given here already satisfy Validate.
CWaterShaderArgs::CWaterShaderArgs()
  : sp_colReflection(SHA_HALF_GREY), sp_fFresnelTerm(1.0f), sp_fFlatDistance(1000.0f), sp_fWaveStrength(1.0f),
    sp_fRippleBias(1.0f), sp_fBumpStretchU(1.0f), sp_fBumpStretchV(1.0f), sp_fBumpScatter(0.5f),
    sp_fWaveLen1(3.0f), sp_fWaveLen2(2.0f), sp_fWaveDir2(30.0f), sp_fWaveLen3(1.0f), sp_fWaveDir3(60.0f),
    sp_fWaveLen4(0.5f), sp_fWaveDir4(90.0f) {}

CDataType *CWaterShaderArgs::mdGetDataType(void) const { return mdTypeOf<CWaterShaderArgs>(); }

void CWaterShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  // Arguments of another class are refused before the base copies anything, so the object is left
  // wholly unchanged rather than half copied.
  const CWaterShaderArgs *p = dynamic_cast<const CWaterShaderArgs *>(&saOther);
  if (p == nullptr) return;
  // The base copies the common parameters; the water's own follow one by one. A new member needs a
  // line here, or copies silently keep their old value.
  CShaderCommonParams::CopyFrom(saOther);
  sp_colReflection.CopyFrom(p->sp_colReflection);
  sp_ptxReflection.CopyFrom(p->sp_ptxReflection);
  sp_fFresnelTerm.CopyFrom(p->sp_fFresnelTerm);
  sp_fFlatDistance.CopyFrom(p->sp_fFlatDistance);
  sp_fWaveStrength.CopyFrom(p->sp_fWaveStrength);
  sp_fRippleBias.CopyFrom(p->sp_fRippleBias);
  sp_ptxMask.CopyFrom(p->sp_ptxMask);
  sp_idMaskUVMap.CopyFrom(p->sp_idMaskUVMap);
  sp_ptxBumpMap.CopyFrom(p->sp_ptxBumpMap);
  sp_idBumpUVMap.CopyFrom(p->sp_idBumpUVMap);
  sp_fBumpStretchU.CopyFrom(p->sp_fBumpStretchU);
  sp_fBumpStretchV.CopyFrom(p->sp_fBumpStretchV);
  sp_fBumpOffsetU.CopyFrom(p->sp_fBumpOffsetU);
  sp_fBumpOffsetV.CopyFrom(p->sp_fBumpOffsetV);
  sp_fBumpRotation.CopyFrom(p->sp_fBumpRotation);
  sp_fBumpScatter.CopyFrom(p->sp_fBumpScatter);
  sp_fWaveHeight1.CopyFrom(p->sp_fWaveHeight1);
  sp_fWaveLen1.CopyFrom(p->sp_fWaveLen1);
  sp_fWaveDir1.CopyFrom(p->sp_fWaveDir1);
  sp_fWaveOffset1.CopyFrom(p->sp_fWaveOffset1);
  sp_fWaveHeight2.CopyFrom(p->sp_fWaveHeight2);
  sp_fWaveLen2.CopyFrom(p->sp_fWaveLen2);
  sp_fWaveDir2.CopyFrom(p->sp_fWaveDir2);
  sp_fWaveOffset2.CopyFrom(p->sp_fWaveOffset2);
  sp_fWaveHeight3.CopyFrom(p->sp_fWaveHeight3);
  sp_fWaveLen3.CopyFrom(p->sp_fWaveLen3);
  sp_fWaveDir3.CopyFrom(p->sp_fWaveDir3);
  sp_fWaveOffset3.CopyFrom(p->sp_fWaveOffset3);
  sp_fWaveHeight4.CopyFrom(p->sp_fWaveHeight4);
  sp_fWaveLen4.CopyFrom(p->sp_fWaveLen4);
  sp_fWaveDir4.CopyFrom(p->sp_fWaveDir4);
  sp_fWaveOffset4.CopyFrom(p->sp_fWaveOffset4);
}

// No upper limit but the largest float; a NaN takes the lower one.
static void RaiseTo(CShaderArgValFLOAT &sav, FLOAT fMin) { shaClampArg(sav, fMin, 3.4e38f); }

// Running it again changes nothing, so it does no harm that both reflection hooks call it.
// Examples: a wave length of -4 becomes 0.01, a ripple bias of 3 becomes 2.
void CWaterShaderArgs::Validate(void) {
  for (CShaderArgValFLOAT *psav : {&sp_fWaveLen1, &sp_fWaveLen2, &sp_fWaveLen3, &sp_fWaveLen4}) RaiseTo(*psav, 0.01f);
  for (CShaderArgValFLOAT *psav : {&sp_fWaveHeight1, &sp_fWaveHeight2, &sp_fWaveHeight3, &sp_fWaveHeight4}) {
    RaiseTo(*psav, 0.0f);
  }
  RaiseTo(sp_fFlatDistance, 1.0f);
  shaClampArg(sp_fRippleBias, 0.0f, 2.0f);
  shaClampArg(sp_fWaveStrength, 0.0f, 2.0f);
  shaClampArg(sp_fFresnelTerm, 0.0f, 1.0f);
  shaClampArg(sp_fBumpScatter, 0.0f, 1.0f);
}

CShaderArgs *CWaterShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CWaterShader::mdGetDataType(void) const { return mdTypeOf<CWaterShader>(); }

void CWaterShader::FillState(const CWaterShaderArgs &sa, SShaderState *pss) {
  FillCommonState(sa, pss, 0);
}
