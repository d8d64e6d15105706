// The text effects, their per-draw records and configurations as reflected
// types: configurations are resources that load with their effects, and
// each list of effects takes only effects of its own hierarchy.

#include "Game/Hud/TextEffects/TextEffectConfigs.h"
#include "Game/Hud/TextEffects/BackgroundEffects.h"
#include "Game/Hud/TextEffects/LetterEffectKinds.h"
#include "Game/Hud/TextEffects/TextEffectKinds.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Each entry ties a constant to its name as text and to a display label. A new enumerator in
// TextEffects.h needs an entry here as well, or the reflected type will not know it.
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
// TS_RANDOM is a choice like the others but not an edge itself: the effect that reads it has to
// settle on one of the four real edges before it can place anything.
constexpr SDeclEnumEntry _adeeTextSide[] = {
  {TS_TOP, "TS_TOP", "Top"},
  {TS_BOTTOM, "TS_BOTTOM", "Bottom"},
  {TS_LEFT, "TS_LEFT", "Left"},
  {TS_RIGHT, "TS_RIGHT", "Right"},
  {TS_RANDOM, "TS_RANDOM", "Random"},
};
// tfxPowerOf picks a curve for the last three of these; TFXS_NONE has none and gives power 0.
constexpr SDeclEnumEntry _adeeEffectState[] = {
  {TFXS_NONE, "TFXS_NONE", ""},
  {TFXS_APPEAR, "TFXS_APPEAR", ""},
  {TFXS_STAY, "TFXS_STAY", ""},
  {TFXS_DISAPPEAR, "TFXS_DISAPPEAR", ""},
};
// The background has a phase type of its own, apart from TextEffectState, although its four phases
// run in parallel to those of a text. CTextFXBcgConfig uses it for the active state, so the two
// enums must not be mixed up in the member lists.
constexpr SDeclEnumEntry _adeeBcgState[] = {
  {TBTS_NONE, "TBTS_NONE", "None"},
  {TBTS_FADE_IN, "TBTS_FADE_IN", ""},
  {TBTS_STAY, "TBTS_STAY", "Stay"},
  {TBTS_FADE_OUT, "TBTS_FADE_OUT", ""},
};

// Working state of a draw, not settings: none of these members has a display name. Its record
// further down has no Base either, because CTextEffectData is a plain class and not a CObject. The
// same holds for the letter and background records that follow.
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
// The laid-out and the current state of a letter are both a CTextEffectLetterData, so a member
// added to _admTextEffectLetterData appears in both copies.
constexpr SDeclMember _admTextEffectLetter[] = {
  MD_MEMBER(CTextEffectLetter, tfxl_uwLetter, "UWORD"),
  MD_MEMBER(CTextEffectLetter, tfxl_iLetterInText, "INDEX"),
  MD_MEMBER(CTextEffectLetter, tfxl_iWordInText, "INDEX"),
  MD_MEMBER(CTextEffectLetter, tfxl_tfxldDefault, "CTextEffectLetterData"),
  MD_MEMBER(CTextEffectLetter, tfxl_tfxldCurrent, "CTextEffectLetterData"),
};
constexpr SDeclMember _admTextBcgContext[] = {
  MD_MEMBER(CTextBcgContext, tbc_fSizeFactor, "FLOAT"),
  MD_MEMBER(CTextBcgContext, tbc_colColor, "COLOR"),
};

// Members common to the whole-text effects. The curves are raw pointers that the CTextEffect
// destructor deletes, and MDF_OWNS states that ownership to the reflection. The concrete effects
// list only their own fields and get these through Base("CTextEffect").
constexpr SDeclMember _admTextEffect[] = {
  MD_MEMBER(CTextEffect, tfx_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CTextEffect, tfx_pgrAppearPower, "CGraph*").Display("Appear power").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffect, tfx_pgrStayPower, "CGraph*").Display("Stay power").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffect, tfx_pgrDisappearPower, "CGraph*").Display("Disappear power").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffect, tfx_pgrLifePower, "CGraph*").Display("Life power").Flags(MDF_OWNS),
};
// CLetterEffect and CTextEffect have only CObject in common, so the four curves are declared a
// second time under their lfx_ names, and a change to the curve set has to be made in both lists.
// The delay adds up along the text: at 0.05 seconds the fifth letter runs 4 x 0.05 = 0.2 seconds
// behind the first.
constexpr SDeclMember _admLetterEffect[] = {
  MD_MEMBER(CLetterEffect, lfx_bActive, "BOOL").Display("Active"),
  MD_MEMBER(CLetterEffect, lfx_pgrAppearPower, "CGraph*").Display("Appear power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_pgrStayPower, "CGraph*").Display("Stay power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_pgrDisappearPower, "CGraph*").Display("Disappear power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_pgrLifePower, "CGraph*").Display("Life power").Flags(MDF_OWNS),
  MD_MEMBER(CLetterEffect, lfx_fLetterDelay, "FLOAT").Display("Letter delay"),
};

// The default colours differ only in their top byte, so an effect left at its defaults changes
// nothing but that byte. At power 0.2 the blend weight is round(0.2 x 255) = 51.
constexpr SDeclMember _admBlendTextEffect[] = {
  MD_MEMBER(CBlendTextEffect, btfx_colMin, "COLOR").Display("Min color"),
  MD_MEMBER(CBlendTextEffect, btfx_colMax, "COLOR").Display("Max color"),
};
// These angles are in degrees, while the rotation in CTextEffectData is in radians. With the
// defaults, power 0.25 turns the text by 90 degrees, which is about 1.571 radians there.
constexpr SDeclMember _admRotationTextEffect[] = {
  MD_MEMBER(CRotationTextEffect, rtfx_fMinAngle, "FLOAT").Display("Min angle"),
  MD_MEMBER(CRotationTextEffect, rtfx_fMaxAngle, "FLOAT").Display("Max angle"),
};
// Only the target is stored. The other end of the move is the place the text already has in the
// frame's CTextEffectData.
constexpr SDeclMember _admMoveTextEffect[] = {
  MD_MEMBER(CMoveTextEffect, mtfx_vMoveToPos, "Vector2f").Display("Move to pos:"),
};
// With the defaults, power 0.5 gives lerp(0.5, 1.5, 0.5) = 1, the text's normal size. The default
// stay and life curves hold the power at 1, so an effect with untouched curves and ranges rests at
// 1.5 times the size, not at 1.
constexpr SDeclMember _admStretchTextEffect[] = {
  MD_MEMBER(CStretchTextEffect, stfx_fMinStretchX, "FLOAT").Display("Min stretch X"),
  MD_MEMBER(CStretchTextEffect, stfx_fMaxStretchX, "FLOAT").Display("Max stretch X"),
  MD_MEMBER(CStretchTextEffect, stfx_fMinStretchY, "FLOAT").Display("Min stretch Y"),
  MD_MEMBER(CStretchTextEffect, stfx_fMaxStretchY, "FLOAT").Display("Max stretch Y"),
};
// No random number is stored here: TS_RANDOM works from the seed in CTextEffectData, which belongs
// to the text. One effect can therefore bring different texts in from different edges.
constexpr SDeclMember _admAppearFromSideTextEffect[] = {
  MD_MEMBER(CAppearFromSideTextEffect, afstfx_tsSide, "TextSide").Display("Side"),
};

// As with the other letter effects below, only the effect's own range is listed; the active flag,
// the curves and the letter delay come from _admLetterEffect through the base type.
constexpr SDeclMember _admSizeLetterTextEffect[] = {
  MD_MEMBER(CSizeLetterTextEffect, sltfx_fMinSizeMulX, "FLOAT").Display("Min size factor X"),
  MD_MEMBER(CSizeLetterTextEffect, sltfx_fMaxSizeMulX, "FLOAT").Display("Max size factor X"),
  MD_MEMBER(CSizeLetterTextEffect, sltfx_fMinSizeMulY, "FLOAT").Display("Min size factor Y"),
  MD_MEMBER(CSizeLetterTextEffect, sltfx_fMaxSizeMulY, "FLOAT").Display("Max size factor Y"),
};
constexpr SDeclMember _admRotateLetterTextEffect[] = {
  MD_MEMBER(CRotateLetterTextEffect, rltfx_fMinAngle, "FLOAT").Display("Min angle"),
  MD_MEMBER(CRotateLetterTextEffect, rltfx_fMaxAngle, "FLOAT").Display("Max angle"),
};
constexpr SDeclMember _admMoveLetterTextEffect[] = {
  MD_MEMBER(CMoveLetterTextEffect, mltfx_vMinOffset, "Vector2f").Display("Min letter offset"),
  MD_MEMBER(CMoveLetterTextEffect, mltfx_vMaxOffset, "Vector2f").Display("Max letter offset"),
};
constexpr SDeclMember _admScreenOffsetAppearLetterTextEffect[] = {
  // Stored, not edited: a loaded effect keeps its offsets.
  MD_MEMBER(CScreenOffsetAppearLetterTextEffect, soaltfx_iStartRandom, "INDEX"),
  MD_MEMBER(CScreenOffsetAppearLetterTextEffect, soaltfx_tsSide, "TextSide").Display("From side"),
};
constexpr SDeclMember _admColorizeLetterTextEffect[] = {
  MD_MEMBER(CColorizeLetterTextEffect, cltfx_gradColor, "CGradient").Display("Color"),
};

// The gradient is declared by value as a part of the effect, so it carries no ownership flag. The
// stretch curve in the next list is a pointer to a separate object and needs MDF_OWNS.
constexpr SDeclMember _admFadeTextBcgFX[] = {
  MD_MEMBER(CFadeTextBcgFX, ftbfx_gradColorGradient, "CGradient").Display("Fading gradient"),
};
constexpr SDeclMember _admStretchTextBcgFX[] = {
  MD_MEMBER(CStretchTextBcgFX, stbfx_pgrStretch, "CGraph*").Display("Stretch").Flags(MDF_OWNS),
};

// mdByIndex(0) and mdByIndex(1) lead to the container types numbered 0 and 1 in _adrTextEffects,
// one for text effects and one for letter effects. MDF_OWNS marks the effects in them as the
// configuration's own. Note that tfxc_tahAlignmentV has the prefix of the horizontal alignment but
// the type TextAlignmentV.
constexpr SDeclMember _admTextEffectConfiguration[] = {
  MD_MEMBER(CTextEffectConfiguration, tfxc_ctfxEffects, mdByIndex(0)).Display("Text effects").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffectConfiguration, tfxc_clfxEffects, mdByIndex(1)).Display("Letter effects").Flags(MDF_OWNS),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fAppearTime, "FLOAT").Display("Appear time"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fStayTime, "FLOAT").Display("Stay time"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fDisappearTime, "FLOAT").Display("Disappear time"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_v2fOrigin, "Vector2f").Display("Position"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_vTextRegion, "Vector2f").Display("Text region"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fiFontInstance, "CFontInstance").Display("Font"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_tahAlignmentH, "TextAlignmentH").Display("Horizontal align"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_tahAlignmentV, "TextAlignmentV").Display("Vertical align"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_btBlendType, "GfuBlendType").Display("Blend type"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_bAlphaTest, "BOOL").Display("Alpha test"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_fAlphaThreshold, "FLOAT").Display("Alpha threshold"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_bWordWrap, "BOOL").Display("Word wrap"),
  MD_MEMBER(CTextEffectConfiguration, tfxc_colTextBackground, "COLOR").Display("Text background"),
};
// The texture is linked to type 3, a smart pointer, and so has no MDF_OWNS; the effects are linked
// to container type 2 and are owned by the configuration.
constexpr SDeclMember _admTextFXBcgConfig[] = {
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ptxTexture, mdByIndex(3)).Display("Texture"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ctFramesX, "INDEX").Display("X frames"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ctFramesY, "INDEX").Display("Y frames"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_fFramePeriod, "FLOAT").Display("Frame period"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_vOffset, "Vector2f").Display("Offset"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_fFadeTime, "FLOAT").Display("Fade time"),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_ctbfxEffects, mdByIndex(2)).Display("Effects").Flags(MDF_OWNS),
  MD_MEMBER(CTextFXBcgConfig, tfxbc_tbtsActiveState, "TextBcgTextureState").Display("Active state"),
};

// The two parameters of mdPostChange, in the order of its signature. mdPostRead takes none, so its
// record has no such list.
constexpr SDeclArgument _adaPostChange[] = {{"CMetaPointer", "mpMember"}, {"CMetaPointer", "mpChanged"}};
// These links use the same numbering as the members: 6 and 7 are the two mdGetName records, 8 and
// 9 are mdPostRead and mdPostChange. mdGetName is virtual and is linked on the two base types
// only, so the concrete effects need no method list.
constexpr SDeclTypeLink _adtlTextEffectMethods[] = {mdByIndex(6)};
constexpr SDeclTypeLink _adtlLetterEffectMethods[] = {mdByIndex(7)};
constexpr SDeclTypeLink _adtlConfigurationMethods[] = {mdByIndex(8), mdByIndex(9)};

// The first argument of the first ten records is the number that mdByIndex refers to, and it
// equals the record's position in the array. When a record is inserted among them, the numbers
// after it and each mdByIndex link to them have to move along. The enum and struct records carry
// no number and are referred to by name, so they follow at the end.
constexpr SDeclRecord _adrTextEffects[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CTextEffect>", "CTextEffect"),
  mdDynamicContainerType(1, "CDynamicContainer<CLetterEffect>", "CLetterEffect"),
  mdDynamicContainerType(2, "CDynamicContainer<CTextBcgFX>", "CTextBcgFX"),
  mdSmartPointerType(3, "Ptr<CTexture>", "CTexture"),
  mdPointerType(4, "CTextEffectConfiguration*", "CTextEffectConfiguration"),
  mdPointerType(5, "CTextFXBcgConfig*", "CTextFXBcgConfig"),
  MD_METHOD(6, CTextEffect, mdGetName, "CString"),
  MD_METHOD(7, CLetterEffect, mdGetName, "CString"),
  MD_METHOD(8, CTextEffectConfiguration, mdPostRead, "void"),
  MD_METHOD(9, CTextEffectConfiguration, mdPostChange, "void", _adaPostChange),
  mdEnum<TextAlignmentH>("TextAlignmentH", _adeeAlignH),
  mdEnum<TextAlignmentV>("TextAlignmentV", _adeeAlignV),
  mdEnum<TextSide>("TextSide", _adeeTextSide),
  mdEnum<TextEffectState>("TextEffectState", _adeeEffectState),
  mdEnum<TextBcgTextureState>("TextBcgTextureState", _adeeBcgState),
  mdStruct<CTextEffectData>("CTextEffectData").Members(_admTextEffectData),
  mdStruct<CTextEffectLetterData>("CTextEffectLetterData").Members(_admTextEffectLetterData),
  mdStruct<CTextEffectLetter>("CTextEffectLetter").Members(_admTextEffectLetter),
  mdStruct<CTextBcgContext>("CTextBcgContext").Members(_admTextBcgContext),
  mdStruct<CTextEffect>("CTextEffect").Base("CObject").Members(_admTextEffect).Methods(_adtlTextEffectMethods),
  mdStruct<CLetterEffect>("CLetterEffect").Base("CObject").Members(_admLetterEffect)
    .Methods(_adtlLetterEffectMethods),
  mdStruct<CTextBcgFX>("CTextBcgFX").Base("CObject"),
  mdStruct<CBlendTextEffect>("CBlendTextEffect").Base("CTextEffect").Members(_admBlendTextEffect)
    .Display("Blend text effect"),
  mdStruct<CRotationTextEffect>("CRotationTextEffect").Base("CTextEffect").Members(_admRotationTextEffect)
    .Display("Rotate text effect"),
  mdStruct<CMoveTextEffect>("CMoveTextEffect").Base("CTextEffect").Members(_admMoveTextEffect)
    .Display("Move text effect"),
  mdStruct<CStretchTextEffect>("CStretchTextEffect").Base("CTextEffect").Members(_admStretchTextEffect)
    .Display("Stretch text effect"),
  mdStruct<CAppearFromSideTextEffect>("CAppearFromSideTextEffect").Base("CTextEffect")
    .Members(_admAppearFromSideTextEffect).Display("Appear from side effect"),
  mdStruct<CSizeLetterTextEffect>("CSizeLetterTextEffect").Base("CLetterEffect").Members(_admSizeLetterTextEffect)
    .Display("Letter size effect"),
  mdStruct<CRotateLetterTextEffect>("CRotateLetterTextEffect").Base("CLetterEffect")
    .Members(_admRotateLetterTextEffect).Display("Letter rotation effect"),
  mdStruct<CMoveLetterTextEffect>("CMoveLetterTextEffect").Base("CLetterEffect").Members(_admMoveLetterTextEffect)
    .Display("Letter move effect"),
  mdStruct<CScreenOffsetAppearLetterTextEffect>("CScreenOffsetAppearLetterTextEffect").Base("CLetterEffect")
    .Members(_admScreenOffsetAppearLetterTextEffect).Display("Screen offset appear"),
  mdStruct<CColorizeLetterTextEffect>("CColorizeLetterTextEffect").Base("CLetterEffect")
    .Members(_admColorizeLetterTextEffect).Display("Colorize letters"),
  mdStruct<CFadeTextBcgFX>("CFadeTextBcgFX").Base("CTextBcgFX").Members(_admFadeTextBcgFX),
  mdStruct<CStretchTextBcgFX>("CStretchTextBcgFX").Base("CTextBcgFX").Members(_admStretchTextBcgFX),
  mdStruct<CTextEffectConfiguration>("CTextEffectConfiguration").Base("CResource")
    .Members(_admTextEffectConfiguration).Methods(_adtlConfigurationMethods),
  mdStruct<CTextFXBcgConfig>("CTextFXBcgConfig").Base("CResource").Members(_admTextFXBcgConfig),
};
}  // namespace
// The block is declared under "Engine" with the path "Hud/TextEffects", although the source lies
// in the Game directory.
MD_DECLARE_BLOCK("Engine", "Hud/TextEffects", _adrTextEffects);
