/*
 * Describes a gradient of Color4f key frames to the reflection: the gradient holds a stack array
 * of key frames, each a ratio with a color.
 */
#include "Engine/Base/Color/Gradient4f.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclMember _admColor4fKeyFrame[] = {
  MD_MEMBER(CColor4fKeyFrame, ckf_fRatio, "FLOAT").Display("Ratio").Alias("1"),
  MD_MEMBER(CColor4fKeyFrame, ckf_vcolColor, "Color4f").Display("Color").Alias("2"),
};
static constexpr SDeclMember _admGradient4f[] = {
  MD_MEMBER(CGradient4f, grad_ackfColorKeyFrames, mdByIndex(0)).Alias("1"),
};
// The index 0 here is what mdByIndex(0) in the gradient's member refers to.
static constexpr SDeclRecord _adrGradient4f[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CColor4fKeyFrame>", "CColor4fKeyFrame"),
  mdStruct<CColor4fKeyFrame>("CColor4fKeyFrame").Members(_admColor4fKeyFrame),
  mdStruct<CGradient4f>("CGradient4f").Members(_admGradient4f),
};
MD_DECLARE_BLOCK("Core", "Base/Gradient4f", _adrGradient4f);
