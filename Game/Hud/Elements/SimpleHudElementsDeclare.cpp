// The reflected types of the simple element, its configurations and bar
// params, and of its kinds: a database record of class "CXParams" makes
// the element of class "CX".

#include "Game/Hud/Elements/SimpleHudElement.h"
#include "Game/Hud/Elements/SimpleHudElementKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

// The override is virtual, so a call through a base pointer yields the type of the actual object.
// A derived class without its own override would report its base's type instead.
CDataType *CSimpleHudBarParams::mdGetDataType(void) const { return mdTypeOf<CSimpleHudBarParams>(); }
CDataType *CSimpleHudElementParams::mdGetDataType(void) const { return mdTypeOf<CSimpleHudElementParams>(); }
CDataType *CSimpleHudElement::mdGetDataType(void) const { return mdTypeOf<CSimpleHudElement>(); }

// Defines the override for an element class and for its params class in one go. Both classes must
// declare mdGetDataType in their header, or the expansion does not compile. The two lines have the
// same form, so the order of the arguments does not change the result. The uses take no semicolon
// because they expand to whole function bodies.
#define HUD_SIMPLE_KIND_TYPES(CLASS, PARAMS)                                              \
  CDataType *CLASS::mdGetDataType(void) const { return mdTypeOf<CLASS>(); }               \
  CDataType *PARAMS::mdGetDataType(void) const { return mdTypeOf<PARAMS>(); }
// A new kind needs a line here and, separately, a record for each of its two classes in the table
// further down; neither place fills in the other. CPowerUpHudElement has no params class of its
// own to pair with, so its override is written out after the list.
HUD_SIMPLE_KIND_TYPES(CHealthSimpleHudElement, CHealthSimpleHudElementParams)
HUD_SIMPLE_KIND_TYPES(CArmorSimpleHudElement, CArmorSimpleHudElementParams)
HUD_SIMPLE_KIND_TYPES(CTimeSimpleHudElement, CTimeSimpleHudElementParams)
HUD_SIMPLE_KIND_TYPES(CPointsSimpleHudElement, CPointsSimpleHudElementParams)
HUD_SIMPLE_KIND_TYPES(CLivesSimpleHudElement, CLivesSimpleHudElementParams)
HUD_SIMPLE_KIND_TYPES(CCurrentAmmoHudElement, CCurrentAmmoHudElementParams)
HUD_SIMPLE_KIND_TYPES(CFlashlightHudElement, CFlashlightHudElementParams)
HUD_SIMPLE_KIND_TYPES(CBrovikSpeedHudElement, CBrovikSpeedHudElementParams)
HUD_SIMPLE_KIND_TYPES(CBrovikDamageHudElement, CBrovikDamageHudElementParams)
HUD_SIMPLE_KIND_TYPES(CInvulnerabilityHudElement, CInvulnerabilityHudElementParams)
HUD_SIMPLE_KIND_TYPES(CInvisibilityHudElement, CInvisibilityHudElementParams)
#undef HUD_SIMPLE_KIND_TYPES
CDataType *CPowerUpHudElement::mdGetDataType(void) const { return mdTypeOf<CPowerUpHudElement>(); }

namespace {
// Each row gives the value, its identifier as text and the name to display. The compiler checks
// the value but not the text, so a renamed enumerator must be changed in both places.
constexpr SDeclEnumEntry _adeeHorizontalAlign[] = {
  {HA_LEFT, "HA_LEFT", "Left"},
  {HA_CENTER, "HA_CENTER", "Center"},
  {HA_RIGHT, "HA_RIGHT", "Right"},
};
// The display column is null here: the blinking mode is state of a live element and belongs to
// none of the configurations, whose members do have display names.
constexpr SDeclEnumEntry _adeeIconBlinkingMode[] = {
  {IBM_NONE, "IBM_NONE", nullptr},
  {IBM_SLOW, "IBM_SLOW", nullptr},
  {IBM_FAST, "IBM_FAST", nullptr},
};
// An alias belongs to its member, not to the row's position: the numbers run 1, 3, 4, 6. Moving a
// row must therefore not renumber it, and a new member needs a number that its struct does not use
// yet. The type "HorizontalAlign" is the name under which the enum is entered in the record table
// below.
constexpr SDeclMember _admHudTextConfig[] = {
  MD_MEMBER(CHudTextConfig, htc_vRelPos, "Vector2f").Alias("1").Display("Relative position"),
  MD_MEMBER(CHudTextConfig, htc_haHorizontalAlign, "HorizontalAlign").Alias("3").Display("Horizontal align"),
  MD_MEMBER(CHudTextConfig, htc_fShakePower, "FLOAT").Alias("4").Display("Shake power"),
  MD_MEMBER(CHudTextConfig, htc_fStretch, "FLOAT").Alias("6").Display("Stretch"),
};
// mdByIndex(0) refers to the row numbered 0 in the record table, Ptr<CTexture>. The texture's
// alias is 3 although it stands after the stretch with 4.
constexpr SDeclMember _admHudIconConfig[] = {
  MD_MEMBER(CHudIconConfig, hic_vRelPos, "Vector2f").Alias("1").Display("Relative position"),
  MD_MEMBER(CHudIconConfig, hic_fStretch, "FLOAT").Alias("4").Display("Stretch"),
  MD_MEMBER(CHudIconConfig, hic_ptxTexture, mdByIndex(0)).Alias("3").Display("Texture"),
};
// The lengths, the holder's colour, the flip and the two gradients are what RenderBar and
// DrawBarPiece read. Holder length plus bar length is also the width about whose middle a flipped
// bar is mirrored, so changing either one shifts the mirrored pieces.
constexpr SDeclMember _admHudBarConfig[] = {
  MD_MEMBER(CHudBarConfig, hbc_vRelPos, "Vector2f").Alias("1").Display("Relative position"),
  MD_MEMBER(CHudBarConfig, hbc_fTilingHolderLength, "FLOAT").Alias("2").Display("Tiling holder length"),
  MD_MEMBER(CHudBarConfig, hbc_fBarLength, "FLOAT").Alias("7").Display("Bar length"),
  MD_MEMBER(CHudBarConfig, hbc_colHolder, "COLOR").Alias("8").Display("Holder color"),
  MD_MEMBER(CHudBarConfig, hbc_bFlipH, "BOOL").Alias("9").Display("Flip horizontally"),
  MD_MEMBER(CHudBarConfig, hbc_grPhase1, "CGradient").Alias("10").Display("1st phase color"),
  MD_MEMBER(CHudBarConfig, hbc_grPhase2, "CGradient").Alias("11").Display("2nd phase color"),
};
// The ten textures carry the same aliases, 2 to 11, as their counterparts in the element's own
// list below; keep the two lists in step. The font, 12, has no counterpart there.
constexpr SDeclMember _admSimpleHudBarParams[] = {
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarFillTile, mdByIndex(0)).Alias("2").Display("FillTile texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarFillBoxCorner, mdByIndex(0)).Alias("3").Display("FillBoxCorner texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarFillCorner, mdByIndex(0)).Alias("4").Display("FillCorner texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarTile, mdByIndex(0)).Alias("5").Display("Tile texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarCorner, mdByIndex(0)).Alias("6").Display("Corner texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarFillCorner2, mdByIndex(0)).Alias("7").Display("FillCorner2 texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarFillTile2, mdByIndex(0)).Alias("8").Display("FillTile2 texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarHolder, mdByIndex(0)).Alias("9").Display("Holder texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarHolderTile, mdByIndex(0)).Alias("10").Display("HolderTile texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_ptxBarHighlight, mdByIndex(0)).Alias("11").Display("Highlight texture"),
  MD_MEMBER(CSimpleHudBarParams, shbp_fiFont, "CFontInstance").Alias("12").Display("Font instance"),
};
// The text, icon and bar configurations are handles marked MDF_OWNS, so they belong to this
// record. The bar params are a resource behind a smart pointer and carry no such flag, which lets
// several records refer to the same set. The indices 1 to 4 name the matching rows of the record
// table.
constexpr SDeclMember _admSimpleHudElementParams[] = {
  MD_MEMBER(CSimpleHudElementParams, shep_bRelToPrevious, "BOOL").Alias("5").Display("Rel to previous"),
  MD_MEMBER(CSimpleHudElementParams, shep_hhtcTextCfg, mdByIndex(1)).Alias("4").Display("Text").Flags(MDF_OWNS),
  MD_MEMBER(CSimpleHudElementParams, shep_hhicIconCfg, mdByIndex(2)).Alias("2").Display("Icon").Flags(MDF_OWNS),
  MD_MEMBER(CSimpleHudElementParams, shep_hhbcBarCfg, mdByIndex(3)).Alias("3").Display("Bar").Flags(MDF_OWNS),
  MD_MEMBER(CSimpleHudElementParams, shep_pshupBarParams, mdByIndex(4)).Alias("6").Display("Bar params"),
};
// The state of a live element, hence without display names. The four bar values and the reset flag
// have no alias either, while the textures, times, texts and icon state do. RenderBar reads the
// textures and the four bar values from these members.
constexpr SDeclMember _admSimpleHudElement[] = {
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarFillTile, mdByIndex(0)).Alias("2"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarFillBoxCorner, mdByIndex(0)).Alias("3"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarFillCorner, mdByIndex(0)).Alias("4"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarTile, mdByIndex(0)).Alias("5"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarCorner, mdByIndex(0)).Alias("6"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarFillCorner2, mdByIndex(0)).Alias("7"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarFillTile2, mdByIndex(0)).Alias("8"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarHolder, mdByIndex(0)).Alias("9"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarHolderTile, mdByIndex(0)).Alias("10"),
  MD_MEMBER(CSimpleHudElement, hshe_ptxBarHighlight, mdByIndex(0)).Alias("11"),
  MD_MEMBER(CSimpleHudElement, hshe_fBarValue1, "FLOAT"),
  MD_MEMBER(CSimpleHudElement, hshe_fBarValue1Max, "FLOAT"),
  MD_MEMBER(CSimpleHudElement, hshe_fBarValue2, "FLOAT"),
  MD_MEMBER(CSimpleHudElement, hshe_fBarValue2Max, "FLOAT"),
  MD_MEMBER(CSimpleHudElement, hshe_tmLastChange, "Time").Alias("25"),
  MD_MEMBER(CSimpleHudElement, hshe_strText, "CString").Alias("29"),
  MD_MEMBER(CSimpleHudElement, hshe_strLastText, "CString").Alias("30"),
  MD_MEMBER(CSimpleHudElement, hshe_bResetInCurrentFrame, "BOOL"),
  MD_MEMBER(CSimpleHudElement, hshe_ibmIconBlinkingMode, "IconBlinkingMode").Alias("40"),
  MD_MEMBER(CSimpleHudElement, hshe_bIconVisible, "BOOL").Alias("41"),
  MD_MEMBER(CSimpleHudElement, hshe_tmLastIconVisibilityToggle, "Time").Alias("42"),
};
// Just the member this class adds; the others come through the base named in its record. Its alias
// 1 is one that the base's list, with 2 to 6, leaves free.
constexpr SDeclMember _admFlashlightHudElementParams[] = {
  MD_MEMBER(CFlashlightHudElementParams, hep_ptxBlackLightIcon, mdByIndex(0)).Alias("1")
    .Display("Blacklight mode icon"),
};
// Listed once for all power-up kinds. Each derived class sets the value in its constructor, so a
// plain CPowerUpHudElement stays at PUI_NONE.
constexpr SDeclMember _admPowerUpHudElement[] = {
  MD_MEMBER(CPowerUpHudElement, puhe_puiPowerUp, "PowerUpIndex"),
};
// The first five rows are numbered 0 to 4, and the member lists above refer to them by those
// numbers: mdByIndex(3) for the bar configuration means Handle<CHudBarConfig>. Number and position
// agree, so put new rows after them. Bases are given as text and must follow the C++ inheritance
// by hand: CInvisibilityHudElement names CPowerUpHudElement, which names CSimpleHudElement, while
// the power-ups' params name CSimpleHudElementParams directly.
constexpr SDeclRecord _adrSimpleHudElements[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdHandleType(1, "Handle<CHudTextConfig>", "CHudTextConfig"),
  mdHandleType(2, "Handle<CHudIconConfig>", "CHudIconConfig"),
  mdHandleType(3, "Handle<CHudBarConfig>", "CHudBarConfig"),
  mdSmartPointerType(4, "Ptr<CSimpleHudBarParams>", "CSimpleHudBarParams"),
  mdEnum<HorizontalAlign>("HorizontalAlign", _adeeHorizontalAlign),
  mdEnum<IconBlinkingMode>("IconBlinkingMode", _adeeIconBlinkingMode),
  mdStruct<CHudTextConfig>("CHudTextConfig").Members(_admHudTextConfig),
  mdStruct<CHudIconConfig>("CHudIconConfig").Members(_admHudIconConfig),
  mdStruct<CHudBarConfig>("CHudBarConfig").Members(_admHudBarConfig),
  mdStruct<CSimpleHudBarParams>("CSimpleHudBarParams").Base("CResource").Display("Hud bar params")
    .Members(_admSimpleHudBarParams),
  mdStruct<CSimpleHudElementParams>("CSimpleHudElementParams").Base("CHudElementParams")
    .Members(_admSimpleHudElementParams),
  mdStruct<CSimpleHudElement>("CSimpleHudElement").Base("CHudElement").Members(_admSimpleHudElement),
  mdStruct<CHealthSimpleHudElementParams>("CHealthSimpleHudElementParams").Base("CSimpleHudElementParams")
    .Display("Health"),
  mdStruct<CHealthSimpleHudElement>("CHealthSimpleHudElement").Base("CSimpleHudElement").Display("Health"),
  mdStruct<CArmorSimpleHudElementParams>("CArmorSimpleHudElementParams").Base("CSimpleHudElementParams")
    .Display("Armor"),
  mdStruct<CArmorSimpleHudElement>("CArmorSimpleHudElement").Base("CSimpleHudElement").Display("Armor"),
  mdStruct<CTimeSimpleHudElementParams>("CTimeSimpleHudElementParams").Base("CSimpleHudElementParams")
    .Display("Time"),
  mdStruct<CTimeSimpleHudElement>("CTimeSimpleHudElement").Base("CSimpleHudElement").Display("Time"),
  mdStruct<CPointsSimpleHudElementParams>("CPointsSimpleHudElementParams").Base("CSimpleHudElementParams")
    .Display("Points"),
  mdStruct<CPointsSimpleHudElement>("CPointsSimpleHudElement").Base("CSimpleHudElement").Display("Points"),
  mdStruct<CLivesSimpleHudElementParams>("CLivesSimpleHudElementParams").Base("CSimpleHudElementParams")
    .Display("Lives"),
  mdStruct<CLivesSimpleHudElement>("CLivesSimpleHudElement").Base("CSimpleHudElement").Display("Lives"),
  mdStruct<CCurrentAmmoHudElementParams>("CCurrentAmmoHudElementParams").Base("CSimpleHudElementParams")
    .Display("Current ammo"),
  mdStruct<CCurrentAmmoHudElement>("CCurrentAmmoHudElement").Base("CSimpleHudElement").Display("Current ammo"),
  mdStruct<CFlashlightHudElementParams>("CFlashlightHudElementParams").Base("CSimpleHudElementParams")
    .Display("Flashlight").Members(_admFlashlightHudElementParams),
  mdStruct<CFlashlightHudElement>("CFlashlightHudElement").Base("CSimpleHudElement").Display("Flashlight"),
  mdStruct<CPowerUpHudElement>("CPowerUpHudElement").Base("CSimpleHudElement").Members(_admPowerUpHudElement),
  mdStruct<CInvulnerabilityHudElementParams>("CInvulnerabilityHudElementParams").Base("CSimpleHudElementParams")
    .Display("Invulnerability"),
  mdStruct<CInvulnerabilityHudElement>("CInvulnerabilityHudElement").Base("CPowerUpHudElement")
    .Display("Invulnerability"),
  mdStruct<CInvisibilityHudElementParams>("CInvisibilityHudElementParams").Base("CSimpleHudElementParams")
    .Display("Invisibility"),
  mdStruct<CInvisibilityHudElement>("CInvisibilityHudElement").Base("CPowerUpHudElement").Display("Invisibility"),
  mdStruct<CBrovikDamageHudElementParams>("CBrovikDamageHudElementParams").Base("CSimpleHudElementParams")
    .Display("Brovik damage"),
  mdStruct<CBrovikDamageHudElement>("CBrovikDamageHudElement").Base("CPowerUpHudElement").Display("Brovik damage"),
  mdStruct<CBrovikSpeedHudElementParams>("CBrovikSpeedHudElementParams").Base("CSimpleHudElementParams")
    .Display("Brovik speed"),
  mdStruct<CBrovikSpeedHudElement>("CBrovikSpeedHudElement").Base("CPowerUpHudElement").Display("Brovik speed"),
};
}  // namespace
// The one place where the tables leave the unnamed namespace. Member and enum lists are reached
// only through the records that name them, so a list that no record uses would have no effect.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Elements/SimpleHudElements", _adrSimpleHudElements);
