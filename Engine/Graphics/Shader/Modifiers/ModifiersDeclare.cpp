// The modifier kinds as reflected types: stored with their owners' lists,
// cloned and edited member by member. The outputs are reflected without
// display names; they are run-time state that Apply overwrites.

#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/GraphShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/GradientShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/AnimatorShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Block indices: 0 the value pointer, 1 the baker pointer, 2 the animator
// reference.
constexpr SDeclMember _admConstantModifier[] = {
  MD_MEMBER(CConstantShaderModifier, csm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CConstantShaderModifier, csm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CConstantShaderModifier, csm_psav, mdByIndex(0)).Display("Value").Alias("3").Flags(MDF_OWNS),
};
// CGraph* is given by name, as this block declares no such pointer type, while the value, baker
// and animator types are reached through mdByIndex. MDF_OWNS matches the class, which deletes its
// curve in the destructor and clones it in CopyFrom. Aliases are unique within the table but do
// not follow its order: the input value stands third with 6, so a new member needs a number not
// yet used here.
constexpr SDeclMember _admFloatGraphModifier[] = {
  MD_MEMBER(CFloatGraphShaderModifier, fgsm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CFloatGraphShaderModifier, fgsm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CFloatGraphShaderModifier, fgsm_idInputValue, "IDENT").Display("Input value").Alias("6"),
  MD_MEMBER(CFloatGraphShaderModifier, fgsm_pgrGraph, "CGraph*").Display("Graph").Alias("3").Flags(MDF_OWNS),
  MD_MEMBER(CFloatGraphShaderModifier, fgsm_fLoopPeriod, "FLOAT").Display("Loop period").Alias("4"),
  MD_MEMBER(CFloatGraphShaderModifier, fgsm_savfValue, "CShaderArgValFLOAT").Alias("5"),
};
// An alias stands for different members in different tables: 4 is the output here but the loop
// period in the float graph's table, so entries copied between tables need their numbers checked.
constexpr SDeclMember _admDistanceGraphModifier[] = {
  MD_MEMBER(CDistanceGraphShaderModifier, dgsm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CDistanceGraphShaderModifier, dgsm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CDistanceGraphShaderModifier, dgsm_pgrGraph, "CGraph*").Display("Graph").Alias("3").Flags(MDF_OWNS),
  MD_MEMBER(CDistanceGraphShaderModifier, v_savfValue, "CShaderArgValFLOAT").Alias("4"),
};
// The birth time has no display name either, yet it is no output: Apply reads it and never writes
// it. The age can be worked out again from the birth time, but the birth time cannot be recovered
// by Apply.
constexpr SDeclMember _admLifeDurationModifier[] = {
  MD_MEMBER(CLifeDurationShaderModifier, ldsm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CLifeDurationShaderModifier, ldsm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CLifeDurationShaderModifier, ldsm_tmBirth, "Time").Alias("3"),
  MD_MEMBER(CLifeDurationShaderModifier, ldsm_savfValue, "CShaderArgValFLOAT").Alias("4"),
};
// The gradient is held by value, so it has no MDF_OWNS, unlike the curve pointers. The aliases run
// as in the float graph's table, with the gradient in the curve's place at 3.
constexpr SDeclMember _admGradientModifier[] = {
  MD_MEMBER(CGradientShaderModifier, gsm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CGradientShaderModifier, gsm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CGradientShaderModifier, gsm_idInputValue, "IDENT").Display("Input value").Alias("6"),
  MD_MEMBER(CGradientShaderModifier, gsm_gradGradient, "CGradient").Display("Gradient").Alias("3"),
  MD_MEMBER(CGradientShaderModifier, gsm_fLoopPeriod, "FLOAT").Display("Loop period").Alias("4"),
  MD_MEMBER(CGradientShaderModifier, gsm_savcColor, "CShaderArgValCOLOR").Alias("5"),
};
// Aliases and display names repeat those of the packed kind, but 3 and 5 have other types, so an
// entry copied from one table to the other needs its type changed as well.
constexpr SDeclMember _admGradientModifier4f[] = {
  MD_MEMBER(CGradientShaderModifier4f, gsm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CGradientShaderModifier4f, gsm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CGradientShaderModifier4f, gsm_idInputValue, "IDENT").Display("Input value").Alias("6"),
  MD_MEMBER(CGradientShaderModifier4f, gsm_gradGradient, "CGradient4f").Display("Gradient").Alias("3"),
  MD_MEMBER(CGradientShaderModifier4f, gsm_fLoopPeriod, "FLOAT").Display("Loop period").Alias("4"),
  MD_MEMBER(CGradientShaderModifier4f, gsm_savcColor, "CShaderArgValColor4f").Alias("5"),
};
// The animator is shared through a Ptr, block type 2, and so is not flagged MDF_OWNS as the
// curves, the constant value and the baker are.
constexpr SDeclMember _admGenericAnimatorModifier[] = {
  MD_MEMBER(CGenericAnimatorShaderModifier, gasm_idSrc, "IDENT").Display("Source").Alias("1"),
  MD_MEMBER(CGenericAnimatorShaderModifier, gasm_idDst, "IDENT").Display("Destination").Alias("2"),
  MD_MEMBER(CGenericAnimatorShaderModifier, gasm_pgaGenericAnimator, mdByIndex(2)).Display("Animator").Alias("3"),
  MD_MEMBER(CGenericAnimatorShaderModifier, gasm_savfValue, "CShaderArgValFLOAT").Alias("4"),
};
// This kind has four destination names and no source. Each name pairs with one output: alias 1
// with 10, 2 with 11, 3 with 12 and 4 with 13. The table sets no limits on the frame counts, so
// values below 1 can reach Apply, which has to cope with them.
constexpr SDeclMember _admTextureAnimatorModifier[] = {
  MD_MEMBER(CTextureAnimatorModifier, tam_idOffsetU, "IDENT").Display("Offset U").Alias("1"),
  MD_MEMBER(CTextureAnimatorModifier, tam_idOffsetV, "IDENT").Display("Offset V").Alias("2"),
  MD_MEMBER(CTextureAnimatorModifier, tam_idStretchU, "IDENT").Display("Stretch U").Alias("3"),
  MD_MEMBER(CTextureAnimatorModifier, tam_idStretchV, "IDENT").Display("Stretch V").Alias("4"),
  MD_MEMBER(CTextureAnimatorModifier, tam_ctFrames, "INDEX").Display("Count of frames").Alias("5"),
  MD_MEMBER(CTextureAnimatorModifier, tam_ctFramesX, "INDEX").Display("Count of frames X").Alias("6"),
  MD_MEMBER(CTextureAnimatorModifier, tam_ctFramesY, "INDEX").Display("Count of frames Y").Alias("7"),
  MD_MEMBER(CTextureAnimatorModifier, tam_fLoopPeriod, "FLOAT").Display("Loop period").Alias("8"),
  MD_MEMBER(CTextureAnimatorModifier, tam_bRandomizeAnimation, "BOOL").Display("Randomize animation").Alias("9"),
  MD_MEMBER(CTextureAnimatorModifier, tam_savfOffsetU, "CShaderArgValFLOAT").Alias("10"),
  MD_MEMBER(CTextureAnimatorModifier, tam_savfOffsetV, "CShaderArgValFLOAT").Alias("11"),
  MD_MEMBER(CTextureAnimatorModifier, tam_savfStretchU, "CShaderArgValFLOAT").Alias("12"),
  MD_MEMBER(CTextureAnimatorModifier, tam_savfStretchV, "CShaderArgValFLOAT").Alias("13"),
};
// The texture and UV map are settings here, not outputs: Apply passes them on and does not
// overwrite them, hence their display names. The baker is owned and uses block type 1. Alias 5
// belongs to no member of this table.
constexpr SDeclMember _admTextureOvenModifier[] = {
  MD_MEMBER(CTextureOvenShaderModifier, sm_valTex, "CShaderArgValTexture").Display("Texture").Alias("4"),
  MD_MEMBER(CTextureOvenShaderModifier, sm_idDstTex, "IDENT").Display("Texture dst").Alias("1"),
  MD_MEMBER(CTextureOvenShaderModifier, sm_valMap, "CShaderArgValUVMap").Display("UVmap").Alias("3"),
  MD_MEMBER(CTextureOvenShaderModifier, sm_idDstMap, "IDENT").Display("UVmap dst").Alias("2"),
  MD_MEMBER(CTextureOvenShaderModifier, sm_ptbBaker, mdByIndex(1)).Display("Baker").Alias("6").Flags(MDF_OWNS),
};
// The shadow-map name that Apply also sets is not listed: the constructor makes it "Shadow" and
// CopyFrom leaves it alone. The texture is listed, and mdPostChange replaces it when it is not a
// light map.
constexpr SDeclMember _admLightmapOvenModifier[] = {
  MD_MEMBER(CLightmapOvenShaderModifier, sm_pixSizeU, "PIX").Display("Size U").Alias("1"),
  MD_MEMBER(CLightmapOvenShaderModifier, sm_pixSizeV, "PIX").Display("Size V").Alias("2"),
  MD_MEMBER(CLightmapOvenShaderModifier, sm_idAtlasGroup, "IDENT").Display("Atlas group").Alias("4"),
  MD_MEMBER(CLightmapOvenShaderModifier, sm_valTex, "CShaderArgValTexture").Display("Texture").Alias("3"),
  MD_MEMBER(CLightmapOvenShaderModifier, sm_fAspectRatio, "FLOAT").Display("Aspect ratio").Alias("5"),
  MD_MEMBER(CLightmapOvenShaderModifier, sm_fImportance, "FLOAT").Display("Relative importance factor").Alias("6"),
};

// The # operator turns the class name into text, so renaming a class also renames its record. The
// base is fixed, which limits the macro to kinds derived from CShaderModifier.
#define SHA_MODIFIER_KIND(Kind, iFormat, admMembers) \
  mdStruct<Kind>(#Kind).Base("CShaderModifier").Format(iFormat).Members(admMembers)

// The numbers 0, 1 and 2 must agree with the mdByIndex calls in the member tables: csm_psav uses
// 0, sm_ptbBaker 1 and the animator 2. A mismatch would give a member the wrong pointer type.
// Being constexpr, the records are constant data, ready before any run-time initialisation.
constexpr SDeclRecord _adrShaderModifiers[] = {
  mdPointerType(0, "CShaderArgumentValue*", "CShaderArgumentValue"),
  mdPointerType(1, "CTextureBaker*", "CTextureBaker"),
  mdSmartPointerType(2, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  SHA_MODIFIER_KIND(CConstantShaderModifier, 1, _admConstantModifier),
  SHA_MODIFIER_KIND(CFloatGraphShaderModifier, 2, _admFloatGraphModifier),
  SHA_MODIFIER_KIND(CDistanceGraphShaderModifier, 1, _admDistanceGraphModifier),
  SHA_MODIFIER_KIND(CLifeDurationShaderModifier, 1, _admLifeDurationModifier),
  SHA_MODIFIER_KIND(CGradientShaderModifier, 2, _admGradientModifier),
  SHA_MODIFIER_KIND(CGradientShaderModifier4f, 1, _admGradientModifier4f),
  SHA_MODIFIER_KIND(CGenericAnimatorShaderModifier, 1, _admGenericAnimatorModifier),
  SHA_MODIFIER_KIND(CTextureAnimatorModifier, 1, _admTextureAnimatorModifier),
  SHA_MODIFIER_KIND(CTextureOvenShaderModifier, 3, _admTextureOvenModifier),
  SHA_MODIFIER_KIND(CLightmapOvenShaderModifier, 5, _admLightmapOvenModifier),
};

}  // namespace

// Only the record array is handed over, so a new member table has no effect until a record in that
// array names it.
MD_DECLARE_BLOCK("Engine", "Graphics/ShaderModifiers", _adrShaderModifiers);
