// The text effects, their per-draw records and configurations as reflected
// types: configurations are resources that load with their effects.

#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CTextEffectConfiguration::~CTextEffectConfiguration() {
  for (INDEX i = 0; i < tfxc_ctfxEffects.Count(); i++) obDeleteObject(tfxc_ctfxEffects[i]);
  tfxc_ctfxEffects.Clear();
  for (INDEX i = 0; i < tfxc_clfxEffects.Count(); i++) obDeleteObject(tfxc_clfxEffects[i]);
  tfxc_clfxEffects.Clear();
}
CDataType *CTextEffectConfiguration::mdGetDataType(void) const { return mdTypeOf<CTextEffectConfiguration>(); }

CTextFXBcgConfig::~CTextFXBcgConfig() {
  for (INDEX i = 0; i < tfxbc_ctbfxEffects.Count(); i++) obDeleteObject(tfxbc_ctbfxEffects[i]);
  tfxbc_ctbfxEffects.Clear();
}
CDataType *CTextFXBcgConfig::mdGetDataType(void) const { return mdTypeOf<CTextFXBcgConfig>(); }

namespace {

constexpr SDeclEnumEntry _adeeAlignH[] = {
  {TAH_LEFT, "TAH_LEFT", "Left"},
  {TAH_CENTER, "TAH_CENTER", "Center"},
  {TAH_RIGHT, "TAH_RIGHT", "Right"},
};
constexpr SDeclEnumEntry _adeeAlignV[] = {
  {TAV_UP, "TAV_UP", "Up"},
  {TAV_CENTER, "TAV_CENTER", "Center"},
  {TAV_DOWN, "TAV_DOWN", "Down"},
};
constexpr SDeclEnumEntry _adeeBcgState[] = {
  {TBTS_NONE, "TBTS_NONE", "None"},
  {TBTS_FADE_IN, "TBTS_FADE_IN", "Fade in"},
  {TBTS_STAY, "TBTS_STAY", "Stay"},
  {TBTS_FADE_OUT, "TBTS_FADE_OUT", "Fade out"},
};

constexpr SDeclMember _admTextEffectData[] = {
  MD_MEMBER(CTextEffectData, tfxd_vPos, "Vector2f"),
  MD_MEMBER(CTextEffectData, tfxd_vStretch, "Vector2f"),
  MD_MEMBER(CTextEffectData, tfxd_fRotation, "FLOAT"),
  MD_MEMBER(CTextEffectData, tfxd_colColor, "COLOR"),
  MD_MEMBER(CTextEffectData, tfxd_vSize, "Vector2f"),
  MD_MEMBER(CTextEffectData, tfxd_tahAlignH, "TextAlignmentH"),
  MD_MEMBER(CTextEffectData, tfxd_tavAlignV, "TextAlignmentV"),
  MD_MEMBER(CTextEffectData, tfxd_iRandom, "INDEX"),
};
constexpr SDeclMember _admTextEffectLetterData[] = {
  MD_MEMBER(CTextEffectLetterData, tfxld_vPos, "Vector2f"),
  MD_MEMBER(CTextEffectLetterData, tfxld_vSize, "Vector2f"),
  MD_MEMBER(CTextEffectLetterData, tfxld_bUVMap, "Box2f"),
  MD_MEMBER(CTextEffectLetterData, tfxld_vSizeMul, "Vector2f"),
  MD_MEMBER(CTextEffectLetterData, tfxld_fRotation, "FLOAT"),
  MD_MEMBER(CTextEffectLetterData, tfxld_colColor, "COLOR"),
  MD_MEMBER(CTextEffectLetterData, tfxld_vOffset, "Vector2f"),
};
constexpr SDeclMember _admTextEffectLetter[] = {
  MD_MEMBER(CTextEffectLetter, tfxl_uwLetter, "UWORD"),
  MD_MEMBER(CTextEffectLetter, tfxl_iLetterInText, "INDEX"),
  MD_MEMBER(CTextEffectLetter, tfxl_iWordInText, "INDEX"),
  MD_MEMBER(CTextEffectLetter, tfxl_tfxldDefault, "CTextEffectLetterData"),
  MD_MEMBER(CTextEffectLetter, tfxl_tfxldCurrent, "CTextEffectLetterData"),
};

constexpr SDeclMember _admTextEffect[] = {
  MD_MEMBER(CTextEffect, tfx_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CTextEffect, tfx_pgrAppearPower, "CGraph*").Display("Appear power").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffect, tfx_pgrStayPower, "CGraph*").Display("Stay power").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffect, tfx_pgrDisappearPower, "CGraph*").Display("Disappear power").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffect, tfx_pgrLifePower, "CGraph*").Display("Life power").Flags(MDF_OWNS),
};
constexpr SDeclMember _admLetterEffect[] = {
  MD_MEMBER(CLetterEffect, lfx_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CLetterEffect, lfx_pgrAppearPower, "CGraph*").Display("Appear power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_pgrStayPower, "CGraph*").Display("Stay power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_pgrDisappearPower, "CGraph*").Display("Disappear power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_pgrLifePower, "CGraph*").Display("Life power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_fLetterDelay, "FLOAT").Display("Letter delay"),
};
constexpr SDeclMember _admTextBcgFX[] = {
  MD_MEMBER(CTextBcgFX, tbfx_bActive, "BOOL").Display("Active"),
};

constexpr SDeclMember _admTextEffectConfiguration[] = {
  MD_MEMBER(CTextEffectConfiguration, tfxc_ctfxEffects, mdByIndex(0)).Display("Text effects").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffectConfiguration, tfxc_clfxEffects, mdByIndex(1)).Display("Letter effects").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fAppearTime, "FLOAT").Display("Appear time"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fStayTime, "FLOAT").Display("Stay time"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fDisappearTime, "FLOAT").Display("Disappear time"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_v2fOrigin, "Vector2f").Display("Origin"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_vTextRegion, "Vector2f").Display("Text region"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fiFontInstance, "CFontInstance").Display("Font"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_tahAlignmentH, "TextAlignmentH").Display("Horizontal alignment"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_tahAlignmentV, "TextAlignmentV").Display("Vertical alignment"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_btBlendType, "GfuBlendType").Display("Blend type"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_bAlphaTest, "BOOL").Display("Alpha test"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fAlphaThreshold, "FLOAT").Display("Alpha threshold"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_bWordWrap, "BOOL").Display("Word wrap"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_colTextBackground, "COLOR").Display("Text background"),
};
constexpr SDeclMember _admTextFXBcgConfig[] = {
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ptxTexture, mdByIndex(3)).Display("Texture"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_vOffset, "Vector2f").Display("Offset"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_fFadeTime, "FLOAT").Display("Fade time"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ctbfxEffects, mdByIndex(2)).Display("Effects").Flags(MDF_OWNS),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_tbtsActiveState, "TextBcgTextureState").Display("Active state"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ctFramesX, "INDEX").Display("Frames X"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ctFramesY, "INDEX").Display("Frames Y"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_fFramePeriod, "FLOAT").Display("Frame period"),
};

constexpr SDeclRecord _adrTextEffects[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CTextEffect>", "CTextEffect"),
  mdDynamicContainerType(1, "CDynamicContainer<CLetterEffect>", "CLetterEffect"),
  mdDynamicContainerType(2, "CDynamicContainer<CTextBcgFX>", "CTextBcgFX"),
  mdSmartPointerType(3, "Ptr<CTexture>", "CTexture"),
  mdPointerType(4, "CTextEffectConfiguration*", "CTextEffectConfiguration"),
  mdPointerType(5, "CTextFXBcgConfig*", "CTextFXBcgConfig"),
  mdEnum<TextAlignmentH>("TextAlignmentH", _adeeAlignH),
  mdEnum<TextAlignmentV>("TextAlignmentV", _adeeAlignV),
  mdEnum<TextBcgTextureState>("TextBcgTextureState", _adeeBcgState),
  mdStruct<CTextEffectData>("CTextEffectData").Members(_admTextEffectData),
  mdStruct<CTextEffectLetterData>("CTextEffectLetterData").Members(_admTextEffectLetterData),
  mdStruct<CTextEffectLetter>("CTextEffectLetter").Members(_admTextEffectLetter),
  mdStruct<CTextBcgContext>("CTextBcgContext"),
  mdStruct<CTextEffect>("CTextEffect").Base("CObject").Members(_admTextEffect),
  mdStruct<CLetterEffect>("CLetterEffect").Base("CObject").Members(_admLetterEffect),
  mdStruct<CTextBcgFX>("CTextBcgFX").Base("CObject").Members(_admTextBcgFX),
  mdStruct<CTextEffectConfiguration>("CTextEffectConfiguration").Base("CResource")
    .Members(_admTextEffectConfiguration),
  mdStruct<CTextFXBcgConfig>("CTextFXBcgConfig").Base("CResource").Members(_admTextFXBcgConfig),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Hud/TextEffects", _adrTextEffects);
