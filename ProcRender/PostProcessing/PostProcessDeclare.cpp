// Post-processing parameter sets, presets, the frame list's layers and the
// effect volumes as reflected types. A set notes the format its type was
// stored with, so that its after-read step converts older files.
#include "ProcRender/PostProcessing/PostProcessList.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"
#include "Engine/Model/Resources/ReadFormatNoting.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each override hands back the descriptor of its own class, so a call through an
// IPostProcessParams reference still finds CPostProcessParams.
CDataType *CPostProcessParams::mdGetDataType(void) const { return mdTypeOf<CPostProcessParams>(); }
CDataType *CPostProcessingPreset::mdGetDataType(void) const { return mdTypeOf<CPostProcessingPreset>(); }
// CPostProcessingLayer has neither a base nor virtual methods, so this one is a plain call and not
// an override.
CDataType *CPostProcessingLayer::mdGetDataType(void) const { return mdTypeOf<CPostProcessingLayer>(); }
CDataType *CPostProcessingEffect::mdGetDataType(void) const { return mdTypeOf<CPostProcessingEffect>(); }
CDataType *CRenderingEffect::mdGetDataType(void) const { return mdTypeOf<CRenderingEffect>(); }

namespace {

// Each row carries its bit explicitly, so the rows need not follow the bit order of the enum. The
// 17 rows cover 21 members, because PPPF_DEPTHOFFIELD stands for four values and PPPF_STREAKS for
// two. PPPF_ALL has no row of its own. A new flag needs a row here as well as a line in
// pppBlendParams.
constexpr SDeclEnumEntry _adeePostProcessParamsFlags[] = {
  {PPPF_EVSTEP, "PPPF_EVSTEP", "EV step"},
  {PPPF_MINEV, "PPPF_MINEV", "EV min"},
  {PPPF_MAXEV, "PPPF_MAXEV", "EV max"},
  {PPPF_MIDEV, "PPPF_MIDEV", "EV mid"},
  {PPPF_EVCOMPENSATION, "PPPF_EVCOMPENSATION", "EV compensation"},
  {PPPF_EVADAPTATIONSPEED, "PPPF_EVADAPTATIONSPEED", "EV adaptation speed"},
  {PPPF_BLOOMTHRESHOLD, "PPPF_BLOOMTHRESHOLD", "Bloom threshold"},
  {PPPF_BLOOMMULTIPLIER, "PPPF_BLOOMMULTIPLIER", "Bloom multiplier"},
  {PPPF_BLOOMRADIUS, "PPPF_BLOOMRADIUS", "Bloom radius"},
  {PPPF_MOTIONBLUR, "PPPF_MOTIONBLUR", "Motion blur"},
  {PPPF_GAUSSIANBLUR, "PPPF_GAUSSIANBLUR", "Gaussian blur"},
  {PPPF_DEPTHOFFIELD, "PPPF_DEPTHOFFIELD", "Depth of field"},
  {PPPF_GAMMA, "PPPF_GAMMA", "Gamma"},
  {PPPF_SATURATIONADJUST, "PPPF_SATURATIONADJUST", "Saturation adjust"},
  {PPPF_LIGHTNESSADJUST, "PPPF_LIGHTNESSADJUST", "Lightness adjust"},
  {PPPF_STREAKS, "PPPF_STREAKS", "Light streaks length"},
  {PPPF_COLORRAMP, "PPPF_COLORRAMP", "Color Ramp"},
};

// Fixes the owning class, so that a row gives only the member, its type and its label. The type is
// either the name of a declared type or an mdByIndex reference to a record in _adrPostProcessing.
#define PPP_MEMBER(member, strType, strDisplay) MD_MEMBER(CPostProcessParams, member, strType).Display(strDisplay)

// ppp_slReadFormat has no row because it describes the file a set came from and is not part of the
// stored look. The colour ramp is the one member typed by index: mdByIndex(0) is the Ptr<CTexture>
// record below.
constexpr SDeclMember _admPostProcessParams[] = {
  PPP_MEMBER(ppp_ulFlags, "PostProcessParamsFlags", "Flags"),
  PPP_MEMBER(ppp_fEVStep, "FLOAT", "EV step"),
  PPP_MEMBER(ppp_fMaxEV, "FLOAT", "EV max"),
  PPP_MEMBER(ppp_fMinEV, "FLOAT", "EV min"),
  PPP_MEMBER(ppp_fMidEV, "FLOAT", "EV mid"),
  PPP_MEMBER(ppp_fEVCompensation, "FLOAT", "EV compensation"),
  PPP_MEMBER(ppp_fEVAdaptationSpeed, "FLOAT", "EV adaptation speed"),
  PPP_MEMBER(ppp_fBloomThreshold, "FLOAT", "Bloom threshold"),
  PPP_MEMBER(ppp_fBloomMultiplier, "FLOAT", "Bloom strength"),
  PPP_MEMBER(ppp_fBloomRadius, "FLOAT", "Bloom radius"),
  PPP_MEMBER(ppp_fMotionBlur, "FLOAT", "Motion blur strength"),
  PPP_MEMBER(ppp_fGaussianBlur, "FLOAT", "Gaussian blur radius"),
  PPP_MEMBER(ppp_fDoFApertureSize, "FLOAT", "DoF aperture size"),
  PPP_MEMBER(ppp_fCueMaxBlurRadius, "FLOAT", "Cue max blur radius"),
  PPP_MEMBER(ppp_fCueBlurStartDist, "FLOAT", "Cue start distance"),
  PPP_MEMBER(ppp_fCueBlurEndDist, "FLOAT", "Cue end distance"),
  PPP_MEMBER(ppp_fGammaCorrection, "FLOAT", "Gamma correction"),
  PPP_MEMBER(ppp_fSaturationAdjust, "FLOAT", "Saturation adjust"),
  PPP_MEMBER(ppp_fLightnessAdjust, "FLOAT", "Lightness adjust"),
  PPP_MEMBER(ppp_fStreaksLength, "FLOAT", "Light streaks length"),
  PPP_MEMBER(ppp_fStreaksBrightness, "FLOAT", "Streaks brightness"),
  PPP_MEMBER(ppp_ptexColorRamp, mdByIndex(0), "Color ramp texture"),
};

// The preset holds its set by value, so the member is typed with the struct's name and not with a
// smart pointer record.
constexpr SDeclMember _admPostProcessingPreset[] = {
  MD_MEMBER(CPostProcessingPreset, ppp_ppp, "CPostProcessParams").Display("Params"),
};

// Indices 1 and 2 are the smart pointer records for the preset and the animator. The influence box
// and the fade distance are plain values, typed by name.
constexpr SDeclMember _admPostProcessingEffect[] = {
  MD_MEMBER(CPostProcessingEffect, ppe_pppp, mdByIndex(1)),
  MD_MEMBER(CPostProcessingEffect, re_boxInfluence, "Box3f"),
  MD_MEMBER(CPostProcessingEffect, re_fFadeDistance, "FLOAT"),
  MD_MEMBER(CPostProcessingEffect, re_pgaGenericAnimator, mdByIndex(2)),
};

// Ties reading to ppp_slReadFormat. mdPostRead compares that field with PPP_FORMAT, and while it
// stays at -1 no conversion is done.
constexpr auto _adoPostProcessParams =
  mdl_adoReadNotingFormat<CPostProcessParams, &CPostProcessParams::ppp_slReadFormat>;

// Indices 3 and 4 are the mdPostRead and mdPostChange records below, which links both methods to
// the parameter set's type.
constexpr SDeclTypeLink _adtlPostProcessParamsMethods[] = {mdByIndex(3), mdByIndex(4)};

// The numbers 0 to 4 of the first five records equal their positions, and the mdByIndex references
// above rely on them. When a record is inserted or moved among them, those references have to
// change too. Format(PPP_FORMAT) gives the parameter set's current format, the same constant
// mdPostRead tests against.
constexpr SDeclRecord _adrPostProcessing[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(1, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdSmartPointerType(2, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  MD_METHOD(3, CPostProcessParams, mdPostRead, "void"),
  MD_METHOD(4, CPostProcessParams, mdPostChange, "void"),
  mdFlagSet<PostProcessParamsFlags>("PostProcessParamsFlags", _adeePostProcessParamsFlags),
  mdStruct<IPostProcessParams>("IPostProcessParams"),
  mdStruct<CPostProcessParams>("CPostProcessParams").Base("IPostProcessParams").Format(PPP_FORMAT)
    .Members(_admPostProcessParams).Methods(_adtlPostProcessParamsMethods)
    .Operations(mdListOf(_adoPostProcessParams)),
  mdStruct<CPostProcessingPreset>("CPostProcessingPreset").Base("CResource").Members(_admPostProcessingPreset),
  mdStruct<CPostProcessingLayer>("CPostProcessingLayer"),
  mdStruct<CRenderingEffect>("CRenderingEffect").Base("CAspect"),
  mdStruct<CPostProcessingEffect>("CPostProcessingEffect").Base("CRenderable").Members(_admPostProcessingEffect),
};

}  // namespace

// The arrays above have internal linkage, so this block is the one place where they are handed to
// the reflection system.
MD_DECLARE_BLOCK("ProcRender", "ProcRender/PostProcessing", _adrPostProcessing);
