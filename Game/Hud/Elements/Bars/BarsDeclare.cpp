// The reflected types of the bar elements and their records: a database
// record of class "CXParams" makes the element of class "CX".
#include "Game/Hud/Elements/Bars/BarHudElements.h"
#include "Engine/Reflection/Declare/Declare.h"

// Records are held through base pointers, so each class, the shared parents included, must name
// its own type here. A new kind of bar needs this for both its record and its element.
CDataType *CBarHudElementParams::mdGetDataType(void) const { return mdTypeOf<CBarHudElementParams>(); }
CDataType *CAirBarHudElementParams::mdGetDataType(void) const { return mdTypeOf<CAirBarHudElementParams>(); }
CDataType *CBossBarHudElementParams::mdGetDataType(void) const { return mdTypeOf<CBossBarHudElementParams>(); }
CDataType *CBarHudElement::mdGetDataType(void) const { return mdTypeOf<CBarHudElement>(); }
CDataType *CAirBarHudElement::mdGetDataType(void) const { return mdTypeOf<CAirBarHudElement>(); }
CDataType *CBossBarHudElement::mdGetDataType(void) const { return mdTypeOf<CBossBarHudElement>(); }

namespace {
// The aliases do not follow the order of the rows: the inner spacing is "5" and stands before the
// filter margins, which are "4". Moving a row must therefore take its alias along.
constexpr SDeclMember _admBarHudElementParams[] = {
  MD_MEMBER(CBarHudElementParams, hep_vIconSize, "Vector2f").Alias("1").Display("Icon size"),
  MD_MEMBER(CBarHudElementParams, hep_fHorizontalSpacing, "FLOAT").Alias("2").Display("Icon/bar spacing"),
  MD_MEMBER(CBarHudElementParams, hep_vBarSize, "Vector2f").Alias("3").Display("Bar size"),
  MD_MEMBER(CBarHudElementParams, hep_fBarInnerSpacing, "FLOAT").Alias("5").Display("Bar inner spacing"),
  MD_MEMBER(CBarHudElementParams, hep_vFilterMargins, "Vector2f").Alias("4").Display("Filter margins"),
};
// mdByIndex(0) is the texture pointer row in the table below. Alias "1" is also used by the
// parent's icon size, so aliases are counted within each class.
constexpr SDeclMember _admAirBarHudElementParams[] = {
  MD_MEMBER(CAirBarHudElementParams, hep_ptxAirIcon, mdByIndex(0)).Alias("1").Display("Air icon"),
};
// A row lists only what its class adds, and the rest comes through the parent named in Base. The
// boss bar's record adds nothing and so has no members. The parent's name is plain text, so
// renaming a class means changing it in the rows of its children too.
constexpr SDeclRecord _adrBarHudElements[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CBarHudElementParams>("CBarHudElementParams").Base("CHudElementParams").Members(_admBarHudElementParams),
  mdStruct<CAirBarHudElementParams>("CAirBarHudElementParams").Base("CBarHudElementParams").Display("Air bar")
    .Members(_admAirBarHudElementParams),
  mdStruct<CBossBarHudElementParams>("CBossBarHudElementParams").Base("CBarHudElementParams").Display("Boss bar"),
  mdStruct<CBarHudElement>("CBarHudElement").Base("CHudElement"),
  mdStruct<CAirBarHudElement>("CAirBarHudElement").Base("CBarHudElement").Display("Air bar"),
  mdStruct<CBossBarHudElement>("CBossBarHudElement").Base("CBarHudElement").Display("Boss bar"),
};
}  // namespace
// Gives the whole table to the reflection system under the project's name and this path.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/Bars/BarHudElements", _adrBarHudElements);
