// The skylight generator, its baker renderable and the sun locator as
// reflected types.

#include "Engine/Graphics/Texture/Bakers/Sky/SkylightBakerRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// These two indices must agree with the numbers given to the smart pointer records in _adrSky;
// swapping one side alone would give the members the wrong pointer type.
#define SKY_PTR_STATIC_TEXTURE mdByIndex(0)
#define SKY_PTR_GENERATOR mdByIndex(1)

// The month, day, hour and minutes are declared as integers, the angles and the meridian as
// floats. The aliases count from 1 within this table, apart from those of the other types.
constexpr SDeclMember _admSunLocator[] = {
  MD_MEMBER(CSunLocator, sl_iMonth, "INDEX").Display("Month").Alias("1"),
  MD_MEMBER(CSunLocator, sl_iDay, "INDEX").Display("Day").Alias("2"),
  MD_MEMBER(CSunLocator, sl_iHour, "INDEX").Display("Hour").Alias("3"),
  MD_MEMBER(CSunLocator, sl_iMinutes, "INDEX").Display("Minutes").Alias("4"),
  MD_MEMBER(CSunLocator, sl_fLatitude, "FLOAT").Display("Latitude [degrees]").Alias("5"),
  MD_MEMBER(CSunLocator, sl_fLongitude, "FLOAT").Display("Longitude [degrees]").Alias("6"),
  MD_MEMBER(CSunLocator, sl_fStdMeridian, "FLOAT").Display("Standard meridian").Alias("7"),
};

// The six faces are all static texture pointers and share one pointer record. Their order here is
// north, south, east, west, ceiling, floor, while BakeFaces goes west before east; the two orders
// are independent, since each entry names its member.
constexpr SDeclMember _admSkylightGenerator[] = {
  MD_MEMBER(CSkylightGenerator, sg_iTextureSize, "INDEX").Display("Texture size").Alias("1"),
  MD_MEMBER(CSkylightGenerator, sg_fTurbidity, "FLOAT").Display("Turbidity (1=pure air, 2~very clear, 20~haze")
    .Alias("2"),
  MD_MEMBER(CSkylightGenerator, sg_fSunZenith, "FLOAT").Display("Sun zenith").Alias("3"),
  MD_MEMBER(CSkylightGenerator, sg_fSunAzimuth, "FLOAT").Display("Sun azimuth").Alias("4"),
  MD_MEMBER(CSkylightGenerator, sg_ptxSkylightN, SKY_PTR_STATIC_TEXTURE).Display("North").Alias("5"),
  MD_MEMBER(CSkylightGenerator, sg_ptxSkylightS, SKY_PTR_STATIC_TEXTURE).Display("South").Alias("6"),
  MD_MEMBER(CSkylightGenerator, sg_ptxSkylightE, SKY_PTR_STATIC_TEXTURE).Display("East").Alias("7"),
  MD_MEMBER(CSkylightGenerator, sg_ptxSkylightW, SKY_PTR_STATIC_TEXTURE).Display("West").Alias("8"),
  MD_MEMBER(CSkylightGenerator, sg_ptxSkylightC, SKY_PTR_STATIC_TEXTURE).Display("Ceil").Alias("9"),
  MD_MEMBER(CSkylightGenerator, sg_ptxSkylightF, SKY_PTR_STATIC_TEXTURE).Display("Floor").Alias("10"),
};

// The generator is held by pointer, so its settings are declared with the generator and not
// repeated here.
constexpr SDeclMember _admSkylightBakerRenderable[] = {
  MD_MEMBER(CSkylightBakerRenderable, sbre_psgSkylightGenerator, SKY_PTR_GENERATOR).Display("Skylight generator")
    .Alias("1"),
};

// The pointer records come first, in the order of their indices. The member tables stand above
// this one because its initialisers refer to them. CSunLocator is declared without a base, unlike
// the other two structures.
constexpr SDeclRecord _adrSky[] = {
  mdSmartPointerType(0, "Ptr<CStaticTexture>", "CStaticTexture"),
  mdSmartPointerType(1, "Ptr<CSkylightGenerator>", "CSkylightGenerator"),
  mdStruct<CSunLocator>("CSunLocator").Members(_admSunLocator),
  mdStruct<CSkylightGenerator>("CSkylightGenerator").Base("CResource").Members(_admSkylightGenerator),
  mdStruct<CSkylightBakerRenderable>("CSkylightBakerRenderable").Base("CRenderable")
    .Members(_admSkylightBakerRenderable),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Graphics/Sky", _adrSky);
