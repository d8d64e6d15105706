// Argument values, modifier lists and the arguments bases as reflected
// types: stored in resource files, copied and edited member by member, and
// walked by the modifier machinery through their display names.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// UV-map and colour-map values are both stored as an IDENT, so the type alone cannot tell them
// apart; the two hint lists do.
constexpr SDeclHint _adhUVMapValue[] = {{"hintlist", "VertexMaps_Texcoord"}};
constexpr SDeclHint _adhColorMapValue[] = {{"hintlist", "VertexMaps_Color"}};

// One member "value" (id 1) of the kind's value type.
#define SHA_VALUE_MEMBER(Kind, strType) MD_MEMBER(Kind, value, strType).Display("value").Alias("1")

// Each kind needs an array of its own, because the macro names the class whose `value` it
// describes. The type text repeats by hand the value type given to CShaderArgValOf:
// CShaderArgValFLOAT holds a FLOAT, so the text is "FLOAT". Change both together.
constexpr SDeclMember _admValBOOL[] = {SHA_VALUE_MEMBER(CShaderArgValBOOL, "BOOL")};
constexpr SDeclMember _admValFLOAT[] = {SHA_VALUE_MEMBER(CShaderArgValFLOAT, "FLOAT")};
constexpr SDeclMember _admValSLONG[] = {SHA_VALUE_MEMBER(CShaderArgValSLONG, "SLONG")};
constexpr SDeclMember _admValVector2f[] = {SHA_VALUE_MEMBER(CShaderArgValVector2f, "Vector2f")};
constexpr SDeclMember _admValMatrix44f[] = {SHA_VALUE_MEMBER(CShaderArgValMatrix44f, "Matrix44f")};
constexpr SDeclMember _admValCOLOR[] = {SHA_VALUE_MEMBER(CShaderArgValCOLOR, "COLOR")};
constexpr SDeclMember _admValColor3f[] = {SHA_VALUE_MEMBER(CShaderArgValColor3f, "Color3f")};
constexpr SDeclMember _admValColor4f[] = {SHA_VALUE_MEMBER(CShaderArgValColor4f, "Color4f")};
// The macro ends in an expression that can be extended, so the hints are chained onto the finished
// member.
constexpr SDeclMember _admValUVMap[] = {SHA_VALUE_MEMBER(CShaderArgValUVMap, "IDENT").Hints(_adhUVMapValue)};
constexpr SDeclMember _admValColorMap[] = {SHA_VALUE_MEMBER(CShaderArgValColorMap, "IDENT").Hints(_adhColorMapValue)};
// The type is given by number: 0 is the Ptr<CTexture> record in _adrShaderArgs.
constexpr SDeclMember _admValTexture[] = {SHA_VALUE_MEMBER(CShaderArgValTexture, mdByIndex(0))};
constexpr SDeclMember _admValDepthCmp[] = {SHA_VALUE_MEMBER(CShaderArgValDepthCmp, "GfxComp")};
constexpr SDeclMember _admValBlendType[] = {SHA_VALUE_MEMBER(CShaderArgValBlendType, "GfuBlendType")};
constexpr SDeclMember _admValGradient[] = {SHA_VALUE_MEMBER(CShaderArgValGradient, "CGradient")};

// The id belongs to the member and is not its place in the array: the only entry here has id 2.
constexpr SDeclMember _admShaderModifier[] = {
  MD_MEMBER(CShaderModifier, sm_ulPlatforms, "EPlatform").Display("Platforms").Alias("2"),
};
// Number 1 is the container record in _adrShaderArgs. The flag marks the list as owner of the
// modifiers in it.
constexpr SDeclMember _admShaderModifierList[] = {
  MD_MEMBER(CShaderModifierList, sml_csmModifiers, mdByIndex(1)).Display("Modifiers").Alias("1").Flags(MDF_OWNS),
};
// sa_slReadFormat is left out on purpose: it tells how one object was read and is not part of the
// stored data.
constexpr SDeclMember _admShaderArgs[] = {
  MD_MEMBER(CShaderArgs, sa_smlModifiers, "CShaderModifierList").Display("Shader modifiers").Alias("1"),
};
// The ids skip from 2 to 5, so "alpha test" is the third entry but has id 5; do not renumber them
// to close the gap. The display names matter beyond editing, since a modifier's override finds its
// member by kind and display name: changing "alpha threshold" here would part it from overrides
// that use that name.
constexpr SDeclMember _admShaderCommonParams[] = {
  MD_MEMBER(CShaderCommonParams, sp_eBlendType, "CShaderArgValBlendType").Display("blend type").Alias("1"),
  MD_MEMBER(CShaderCommonParams, sp_eDepthCompare, "CShaderArgValDepthCmp").Display("depth compare").Alias("2"),
  MD_MEMBER(CShaderCommonParams, sp_bAlphaTest, "CShaderArgValBOOL").Display("alpha test").Alias("5"),
  MD_MEMBER(CShaderCommonParams, sp_fAlphaThreshold, "CShaderArgValFLOAT").Display("alpha threshold").Alias("6"),
  MD_MEMBER(CShaderCommonParams, sp_bDoubleSided, "CShaderArgValBOOL").Display("double sided").Alias("7"),
  MD_MEMBER(CShaderCommonParams, sp_bFullBright, "CShaderArgValBOOL").Display("no dynamic lighting").Alias("8"),
  MD_MEMBER(CShaderCommonParams, sp_bNoFastLights, "CShaderArgValBOOL").Display("no fast lights").Alias("9"),
};
// Ids count per class: sp_bFullBright is 5 here and 8 in CShaderCommonParams, and id 1 is also
// used by the base's modifier list. These members have no display names, unlike those of the
// common parameters.
constexpr SDeclMember _admDefaultShaderArgs[] = {
  MD_MEMBER(CDefaultShaderArgs, sp_colWire, "CShaderArgValCOLOR").Alias("1"),
  MD_MEMBER(CDefaultShaderArgs, sp_colFill, "CShaderArgValCOLOR").Alias("2"),
  MD_MEMBER(CDefaultShaderArgs, sp_colBackWire, "CShaderArgValCOLOR").Alias("3"),
  MD_MEMBER(CDefaultShaderArgs, sp_colBackFill, "CShaderArgValCOLOR").Alias("4"),
  MD_MEMBER(CDefaultShaderArgs, sp_bFullBright, "CShaderArgValBOOL").Alias("5"),
  MD_MEMBER(CDefaultShaderArgs, sp_idColorMap, "CShaderArgValColorMap").Alias("6"),
  MD_MEMBER(CDefaultShaderArgs, sp_ptxTexture, "CShaderArgValTexture").Alias("7"),
  MD_MEMBER(CDefaultShaderArgs, sp_idUVMap, "CShaderArgValUVMap").Alias("8"),
  MD_MEMBER(CDefaultShaderArgs, sp_fTexStretchU, "CShaderArgValFLOAT").Alias("9"),
  MD_MEMBER(CDefaultShaderArgs, sp_fTexStretchV, "CShaderArgValFLOAT").Alias("10"),
  MD_MEMBER(CDefaultShaderArgs, sp_fTexOffsetU, "CShaderArgValFLOAT").Alias("11"),
  MD_MEMBER(CDefaultShaderArgs, sp_fTexOffsetV, "CShaderArgValFLOAT").Alias("12"),
};

constexpr ULONG ulConsoleVar = MDGF_CONSOLEMARK | MDGF_CONSOLEVAR;
// Adds the saved flag to the console flags. Of the globals below, only sha_bUseDepthCarving and
// sha_bNoSpecularity go without it.
constexpr ULONG ulSavedVar = ulConsoleVar | MDGF_SAVED;
constexpr SDeclHint _adhParallaxVersion[] = {{"version", "2"}};

// Number 2 is the mdGetName record in _adrShaderArgs.
constexpr SDeclTypeLink _adtlShaderModifierMethods[] = {mdByIndex(2)};

// The registered name is made from the class name itself, so the two cannot drift apart. No format
// is given, unlike for the modifier and most arguments classes below.
#define SHA_VALUE_KIND(Kind, admMembers) \
  mdStruct<Kind>(#Kind).Base("CShaderArgumentValue").Members(admMembers)

// The first three records carry the numbers that the mdByIndex calls above refer to, and they also
// stand at places 0, 1 and 2; keep numbers and places in step when adding records. Bases are
// linked by name instead, so their text must match a registered type. A new kind of value needs
// its class, its member array and a record here. A class without Members, such as
// CTextureMetricsShaderArgs, adds nothing to what its base declares.
constexpr SDeclRecord _adrShaderArgs[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdDynamicContainerType(1, "CDynamicContainer<CShaderModifier>", "CShaderModifier"),
  MD_METHOD(2, CShaderModifier, mdGetName, "CString"),
  mdStruct<CShaderArgumentValue>("CShaderArgumentValue").Base("CObject"),
  SHA_VALUE_KIND(CShaderArgValBOOL, _admValBOOL),
  SHA_VALUE_KIND(CShaderArgValFLOAT, _admValFLOAT),
  SHA_VALUE_KIND(CShaderArgValSLONG, _admValSLONG),
  SHA_VALUE_KIND(CShaderArgValVector2f, _admValVector2f),
  SHA_VALUE_KIND(CShaderArgValMatrix44f, _admValMatrix44f),
  SHA_VALUE_KIND(CShaderArgValCOLOR, _admValCOLOR),
  SHA_VALUE_KIND(CShaderArgValColor3f, _admValColor3f),
  SHA_VALUE_KIND(CShaderArgValColor4f, _admValColor4f),
  SHA_VALUE_KIND(CShaderArgValUVMap, _admValUVMap),
  SHA_VALUE_KIND(CShaderArgValColorMap, _admValColorMap),
  SHA_VALUE_KIND(CShaderArgValTexture, _admValTexture),
  SHA_VALUE_KIND(CShaderArgValDepthCmp, _admValDepthCmp),
  SHA_VALUE_KIND(CShaderArgValBlendType, _admValBlendType),
  SHA_VALUE_KIND(CShaderArgValGradient, _admValGradient),
  mdStruct<CShaderModifier>("CShaderModifier").Base("CObject").Format(3).Members(_admShaderModifier)
    .Methods(_adtlShaderModifierMethods),
  mdStruct<CShaderModifierList>("CShaderModifierList").Format(2).Members(_admShaderModifierList),
  mdStruct<CShaderArgs>("CShaderArgs").Base("CObject").Format(2).Members(_admShaderArgs),
  mdStruct<CShaderCommonParams>("CShaderCommonParams").Base("CShaderArgs").Format(4).Members(_admShaderCommonParams),
  mdStruct<CDefaultShaderArgs>("CDefaultShaderArgs").Base("CShaderArgs").Format(2).Members(_admDefaultShaderArgs),
  mdStruct<CTextureMetricsShaderArgs>("CTextureMetricsShaderArgs").Base("CShaderArgs").Format(2),
  mdStruct<CDummyShaderArgs>("CDummyShaderArgs").Base("CShaderArgs"),
  MD_GLOBAL(sha_iParallaxMappingMethod, "INDEX").Flags(ulSavedVar).Hints(_adhParallaxVersion),
  MD_GLOBAL(sha_iParallaxMappingQuality, "INDEX").Flags(ulSavedVar),
  MD_GLOBAL(sha_iParallaxMaxDistance, "INDEX").Flags(ulSavedVar),
  MD_GLOBAL(sha_bVertexShadows, "BOOL").Flags(ulSavedVar),
  MD_GLOBAL(sha_bAllowRefractions, "BOOL").Flags(ulSavedVar),
  MD_GLOBAL(sha_iRefractionMip, "INDEX").Flags(ulSavedVar),
  MD_GLOBAL(sha_bAllowZoomBlurring, "BOOL").Flags(ulSavedVar),
  MD_GLOBAL(sha_iZoomBlurMip, "INDEX").Flags(ulSavedVar),
  MD_GLOBAL(sha_iZoomBlurSamples, "INDEX").Flags(ulSavedVar),
  MD_GLOBAL(sha_bUseDepthCarving, "BOOL").Flags(ulConsoleVar),
  MD_GLOBAL(sha_bNoSpecularity, "BOOL").Flags(ulConsoleVar),
  MD_GLOBAL(sha_bCombineLightPasses, "BOOL").Flags(ulSavedVar),
};

}  // namespace

// Hands the whole array over as one block. It has to stay in this source file, because the array
// lies in the unnamed namespace and cannot be reached from another.
MD_DECLARE_BLOCK("Engine", "Graphics/ShaderArgs", _adrShaderArgs);
