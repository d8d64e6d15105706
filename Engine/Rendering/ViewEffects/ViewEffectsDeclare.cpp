// The reflected types of haze, fog volumes and the camera shaker.
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"

// These overrides let code that holds only a base pointer reach the type of the actual object, so
// each must name its own class.
CDataType *CHazeEffectRenderable::mdGetDataType(void) const { return mdTypeOf<CHazeEffectRenderable>(); }
CDataType *CHazeEffect::mdGetDataType(void) const { return mdTypeOf<CHazeEffect>(); }
CDataType *CFogRenderable::mdGetDataType(void) const { return mdTypeOf<CFogRenderable>(); }
CDataType *CShakerRenderable::mdGetDataType(void) const { return mdTypeOf<CShakerRenderable>(); }

namespace {

// A field added to HazeDirection needs a row here to be reflected, and a line in
// renInterpolateHaze to be blended.
constexpr SDeclMember _admHazeDirection[] = {
  MD_MEMBER(HazeDirection, hd_iAngle, "INDEX"),
  MD_MEMBER(HazeDirection, hd_vcolHaze, "Color4f"),
  MD_MEMBER(HazeDirection, hd_fNear, "FLOAT"),
  MD_MEMBER(HazeDirection, hd_fFar, "FLOAT"),
  MD_MEMBER(HazeDirection, hd_fFarClip, "FLOAT"),
};

// mdByIndex(0) and mdByIndex(1) stand for the array and pointer types that _adrViewEffects
// declares under those numbers; change both places together.
constexpr SDeclMember _admHazeEffectRenderable[] = {
  MD_MEMBER(CHazeEffectRenderable, re_boxInfluence, "Box3f"),
  MD_MEMBER(CHazeEffectRenderable, re_fFadeDistance, "FLOAT"),
  MD_MEMBER(CHazeEffectRenderable, re_ahdDirections, mdByIndex(0)),
  MD_MEMBER(CHazeEffectRenderable, re_pgaGenericAnimator, mdByIndex(1)).Display("Animator"),
};

// re_frcLive has no row because it counts living objects and holds no data of the volume.
constexpr SDeclMember _admFogRenderable[] = {
  MD_MEMBER(CFogRenderable, re_boxInfluence, "Box3f"),
  MD_MEMBER(CFogRenderable, re_vcolFog, "Color4f"),
  MD_MEMBER(CFogRenderable, re_fDensity, "FLOAT"),
  MD_MEMBER(CFogRenderable, re_fGraduation, "FLOAT"),
};

// The units shown follow renShakePlacement: it multiplies the frequencies by 2 pi and the seconds,
// hence Hz, and converts the B intensity from degrees to radians.
constexpr SDeclMember _admShakingParams[] = {
  MD_MEMBER(CShakingParams, sp_fHotSpot, "FLOAT").Display("Hot spot"),
  MD_MEMBER(CShakingParams, sp_fFallOff, "FLOAT").Display("Fall off"),
  MD_MEMBER(CShakingParams, sp_fDamping, "FLOAT").Display("Damping"),
  MD_MEMBER(CShakingParams, sp_fYIntensity, "FLOAT").Display("Y intensity [m]"),
  MD_MEMBER(CShakingParams, sp_fZIntensity, "FLOAT").Display("Z intensity [m]"),
  MD_MEMBER(CShakingParams, sp_fBIntensity, "FLOAT").Display("B intensity [deg]"),
  MD_MEMBER(CShakingParams, sp_fYFreq, "FLOAT").Display("Y freq [Hz]"),
  MD_MEMBER(CShakingParams, sp_fZFreq, "FLOAT").Display("Z freq [Hz]"),
  MD_MEMBER(CShakingParams, sp_fBFreq, "FLOAT").Display("B freq [Hz]"),
  MD_MEMBER(CShakingParams, sp_fConstIntensityPeriod, "FLOAT").Display("Contant intensity period"),
};

// The start time is reflected beside the parameters, and elapsed time is measured from it.
constexpr SDeclMember _admShakerRenderable[] = {
  MD_MEMBER(CShakerRenderable, sr_spShakingParams, "CShakingParams"),
  MD_MEMBER(CShakerRenderable, sr_tmStartTime, "Time"),
};

// Types and bases are referred to by name as text, so renaming one means changing its record and
// the strings that mention it, here and in the member tables.
constexpr SDeclRecord _adrViewEffects[] = {
  mdStaticArrayType(0, "CStaticArray<HazeDirection>", "HazeDirection"),
  mdSmartPointerType(1, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdStruct<HazeDirection>("HazeDirection").Members(_admHazeDirection),
  mdStruct<CHazeEffectRenderable>("CHazeEffectRenderable").Base("CRenderable").Members(_admHazeEffectRenderable),
  mdStruct<CHazeEffect>("CHazeEffect").Base("CRenderingEffect"),
  mdStruct<CFogRenderable>("CFogRenderable").Base("CRenderable").Members(_admFogRenderable),
  mdStruct<CShakingParams>("CShakingParams").Display("Shaking parameters").Format(2).Members(_admShakingParams),
  mdStruct<CShakerRenderable>("CShakerRenderable").Base("CRenderable").Members(_admShakerRenderable),
};

}  // namespace

// The block refers to tables at namespace scope, which have static storage and so last as long as
// the program.
MD_DECLARE_BLOCK("Engine", "Rendering/ViewEffects", _adrViewEffects);
