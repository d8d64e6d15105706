// The reflected glue of flares, their settings and their file type.
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Reflection/Declare/Declare.h"

// Answers the actual class even when called through a CResource pointer.
CDataType *CFlareConfiguration::mdGetDataType(void) const { return mdTypeOf<CFlareConfiguration>(); }
CDataType *CFlareRenderable::mdGetDataType(void) const { return mdTypeOf<CFlareRenderable>(); }

// Expands to five separate arguments, so registering and unregistering cannot drift apart in what
// they pass.
#define FLARE_FILETYPE_NAMES "CFlareConfiguration", "Flare", "*.lfx", "CFlareConfiguration", "Flare"

// Without browse info nothing is registered, and the service still starts.
void svcStartFlareConfiguration(void) {
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(FLARE_FILETYPE_NAMES);
}
void svcStopFlareConfiguration(void) {
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(FLARE_FILETYPE_NAMES);
}

namespace {
// The values are single bits that combine: fade by size with off-center fade is 1 + 4 = 5. A new
// flag needs the next free bit.
constexpr SDeclEnumEntry _adeeFlareFlags[] = {
  {FLF_FADEBYSIZE, "FLF_FADEBYSIZE", "Fade by size"},
  {FLF_FADEBYINTENSITY, "FLF_FADEBYINTENSITY", "Fade by intensity"},
  {FLF_FADEOFFCENTER, "FLF_FADEOFFCENTER", "Off-center fade"},
};
constexpr SDeclEnumEntry _adeeFlareColorType[] = {
  {FCT_LINEAR, "FCT_LINEAR", "Linear"},
  {FCT_GAMMA, "FCT_GAMMA", "Gamma"},
};
// An alias belongs to its member, not to its row: the colour stands second but has "10", while the
// others run from "1" to "9". Moving a row must not renumber it. The flags are stored as a plain
// ULONG but declared as FlareFlags, which gives their bits names.
constexpr SDeclMember _admFlarePart[] = {
  MD_MEMBER(CFlarePart, fp_ptxTexture, mdByIndex(0)).Display("Texture").Alias("1"),
  MD_MEMBER(CFlarePart, fp_colColor, "COLOR").Display("Color").Alias("10"),
  MD_MEMBER(CFlarePart, fp_fOffset, "FLOAT").Display("Offset").Alias("2"),
  MD_MEMBER(CFlarePart, fp_fSizeOverScreen, "FLOAT").Display("Size").Alias("3"),
  MD_MEMBER(CFlarePart, fp_fSizeXOverSizeY, "FLOAT").Display("Aspect").Alias("4"),
  MD_MEMBER(CFlarePart, fp_fLightAmplification, "FLOAT").Display("Light amplification").Alias("5"),
  MD_MEMBER(CFlarePart, fp_fLightDesaturation, "FLOAT").Display("Light desaturation").Alias("6"),
  MD_MEMBER(CFlarePart, fp_fFallOffFactor, "FLOAT").Display("Falloff factor").Alias("7"),
  MD_MEMBER(CFlarePart, fp_fRotationFactor, "FLOAT").Display("Rotation factor").Alias("8"),
  MD_MEMBER(CFlarePart, fp_ulFlags, "FlareFlags").Display("Flags").Alias("9"),
};
// Type number 1 is the static array, whose elements are the CFlarePart described above.
constexpr SDeclMember _admFlareConfiguration[] = {
  MD_MEMBER(CFlareConfiguration, fc_fCoverage, "FLOAT").Display("Coverage"),
  MD_MEMBER(CFlareConfiguration, fc_fGlaring, "FLOAT").Display("Glaring"),
  MD_MEMBER(CFlareConfiguration, fc_afpParts, mdByIndex(1)).Display("Parts"),
};
// Covers every data member the class itself adds. The two overrides are reflected as raw numbers,
// so a negative value still means that the configuration decides.
constexpr SDeclMember _admFlareRenderable[] = {
  MD_MEMBER(CFlareRenderable, re_pfcConfig, mdByIndex(2)),
  MD_MEMBER(CFlareRenderable, re_vColor, "Color4f"),
  MD_MEMBER(CFlareRenderable, re_fHotSpot, "FLOAT"),
  MD_MEMBER(CFlareRenderable, re_fFallOff, "FLOAT"),
  MD_MEMBER(CFlareRenderable, re_fCoverageOverride, "FLOAT"),
  MD_MEMBER(CFlareRenderable, re_fGlaringOverride, "FLOAT"),
  MD_MEMBER(CFlareRenderable, re_fctColorType, "FlareColorType"),
  MD_MEMBER(CFlareRenderable, re_pgaGenericAnimator, mdByIndex(3)),
};
// Numbers 0 to 3 are the targets of mdByIndex in the member tables and hold only within this
// block. The two globals are console variables and can thus receive values outside their range;
// CollectRenderCommands clamps the quality before using it.
constexpr SDeclRecord _adrFlares[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticArrayType(1, "CStaticArray<CFlarePart>", "CFlarePart"),
  mdSmartPointerType(2, "Ptr<CFlareConfiguration>", "CFlareConfiguration"),
  mdSmartPointerType(3, "Ptr<CGenericAnimator>", "CGenericAnimator"),
  mdFlagSet<FlareFlags>("FlareFlags", _adeeFlareFlags),
  mdEnum<FlareColorType>("FlareColorType", _adeeFlareColorType),
  mdStruct<CFlarePart>("CFlarePart").Members(_admFlarePart),
  mdStruct<CFlareConfiguration>("CFlareConfiguration").Base("CResource").Members(_admFlareConfiguration),
  mdStruct<CFlareRenderable>("CFlareRenderable").Base("CRenderable").Members(_admFlareRenderable),
  MD_GLOBAL(efx_iLensFlareQuality, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_SAVED),
  MD_GLOBAL(ren_bFlares, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_SAVED),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/Flares", _adrFlares);
