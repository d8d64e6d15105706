/*
 * Describes the COLOR variant of the gradient to the reflection, again as a stack array of key
 * frames with a ratio and a color each.
 */
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admColorKeyFrame[] = {
  MD_MEMBER(CColorKeyFrame, ckf_fRatio, "FLOAT").Display("Ratio"),
  MD_MEMBER(CColorKeyFrame, ckf_colColor, "COLOR").Display("Color"),
};
static constexpr SDeclMember _admGradient[] = {
  MD_MEMBER(CGradient, grad_ackfColorKeyFrames, mdByIndex(0)),
};
// Of the two structs only CGradient carries a format number.
static constexpr SDeclRecord _adrGradient[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CColorKeyFrame>", "CColorKeyFrame"),
  mdStruct<CColorKeyFrame>("CColorKeyFrame").Members(_admColorKeyFrame),
  mdStruct<CGradient>("CGradient").Format(2).Members(_admGradient),
};
MD_DECLARE_BLOCK("Core", "Base/Gradient", _adrGradient);
