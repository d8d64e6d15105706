// The reflected types of the HUD, its element base and parameter records,
// and of the blood spray element.

#include "Game/Hud/Elements/Overlays/BloodSprayHudElement.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

// Being virtual, these overrides give the real class even when base code calls them:
// CHudElement::FindParams and CHudElementParams::CreateElement both start from the name of the
// returned type. A record class derived directly from CHudElementParams without its own override
// would answer "CHudElementParams", which strips to "CHudElement", the base that CreateElement
// refuses.
CDataType *CHudElement::mdGetDataType(void) const { return mdTypeOf<CHudElement>(); }
CDataType *CHUD::mdGetDataType(void) const { return mdTypeOf<CHUD>(); }
CDataType *CBloodSprayHudElement::mdGetDataType(void) const { return mdTypeOf<CBloodSprayHudElement>(); }
CDataType *CHudElementParams::mdGetDataType(void) const { return mdTypeOf<CHudElementParams>(); }
CDataType *CHudElementsParamsDatabase::mdGetDataType(void) const { return mdTypeOf<CHudElementsParamsDatabase>(); }

namespace {
// mdByIndex refers to a type by the number its record carries in _adrHud, not by its place there:
// 0 is Ptr<CTexture> and 1 is CGraph*, while 10 is Ptr<CImageMatrix>, which stands ninth.
// Renumbering a record means changing each mdByIndex that uses it.
constexpr SDeclMember _admRenderedBloodSprayStain[] = {
  MD_MEMBER(CRenderedBloodSprayStain, rbss_ptxStainTexture, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_btBlendType, "GfuBlendType").Alias("2"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_grColorGradient, "CGradient").Display("Color gradient").Alias("3"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_fDuration, "FLOAT").Display("Duration").Alias("4"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_pgrAlphaThresholdGraph, mdByIndex(1)).Alias("5"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_vPosition, "Vector2f").Alias("6"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_fRotation, "FLOAT").Alias("7"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_fStretch, "FLOAT").Alias("8"),
  MD_MEMBER(CRenderedBloodSprayStain, rbss_tmCreated, "Time").Alias("9"),
};
// Index 2 is the stack array of CRenderedBloodSprayStain, so the stains are described through the
// member list above.
constexpr SDeclMember _admBloodSprayHudElement[] = {
  MD_MEMBER(CBloodSprayHudElement, he_arbssRenderedBloodSprayStains, mdByIndex(2)).Alias("1"),
};
// The parameter handle is not saved because the record belongs to the database; CHUD::Render has
// it looked up again by class when the HUD's applied database is not the one in use. The camera
// mode is the element's own copy and carries no such flag.
constexpr SDeclMember _admHudElement[] = {
  MD_MEMBER(CHudElement, he_hhud, mdByIndex(5)).Alias("1"),
  MD_MEMBER(CHudElement, he_bIsVisible, "BOOL").Alias("2"),
  MD_MEMBER(CHudElement, he_hhepParams, mdByIndex(6)).Alias("3").Flags(MDF_NOTSAVED),
  MD_MEMBER(CHudElement, he_hcrmRenderOnCamera, "HudCameraRenderingMode").Alias("4"),
};
// Both times are needed, as AddLogLine moves only the second when it updates a line: one added at
// 10 s and refreshed at 14 s keeps 10 as its added time.
constexpr SDeclMember _admHudLogLine[] = {
  MD_MEMBER(CHudLogLine, hll_strLine, "CString").Alias("1"),
  MD_MEMBER(CHudLogLine, hll_tmAdded, "Time").Alias("2"),
  MD_MEMBER(CHudLogLine, hll_tmRefreshed, "Time").Alias("3"),
};
// hud_hhedApplied is left out, so a HUD restored from these members has it empty; the next Render
// with a draw port finds it different from the database in use and calls ReapplyParams, which
// fills the elements' unsaved record handles. MDF_OWNS on the element list agrees with the
// destructor, which deletes the elements.
constexpr SDeclMember _admHudEntity[] = {
  MD_MEMBER(CHUD, hud_henOwner, mdByIndex(11)).Alias("1"),
  MD_MEMBER(CHUD, hud_vFirstRelElmPos, "Vector2f").Alias("3"),
  MD_MEMBER(CHUD, hud_fVerticalOffset, "FLOAT").Alias("4"),
  MD_MEMBER(CHUD, hud_ctLastSeenOrvantaMessages, "INDEX"),
  MD_MEMBER(CHUD, hud_ahllLogLines, mdByIndex(4)).Alias("8"),
  MD_MEMBER(CHUD, hud_cheHudElements, mdByIndex(3)).Alias("17").Flags(MDF_OWNS),
};
// The base IsRenderedNow reads the rendering choice at each call, while the camera mode is copied
// by Initialize, so a change to the mode reaches only elements initialized after it.
constexpr SDeclMember _admHudElementParams[] = {
  MD_MEMBER(CHudElementParams, hep_vPosition, "Vector2f").Alias("1").Display("Position"),
  MD_MEMBER(CHudElementParams, hep_rheRender, "RenderHudElement").Display("Render"),
  MD_MEMBER(CHudElementParams, hep_hcrmRenderOnCamera, "HudCameraRenderingMode").Alias("7")
    .Display("Camera rendering mode"),
};
// Each entry joins a value to its identifier and a readable label.
constexpr SDeclEnumEntry _adeeHudCameraRenderingMode[] = {
  {HCRM_NOT_RENDERED, "HCRM_NOT_RENDERED", "Not rendered"},
  {HCRM_RENDER_IN_NORMAL_DRAWPORT, "HCRM_RENDER_IN_NORMAL_DRAWPORT", "Render in normal draw port"},
  {HCRM_RENDER_IN_CAMERA_DRAWPORT, "HCRM_RENDER_IN_CAMERA_DRAWPORT", "Render in camera draw port"},
};
// The labels say less than the rule in IsRenderedNow. With something to show and hud_bShowInfo
// off, "Auto" hides the element and "Always when need it" shows it; with nothing to show and the
// HUD on, "Auto" hides it and "If hud is rendered" shows it. An open menu screen hides even
// "Always".
constexpr SDeclEnumEntry _adeeRenderHudElement[] = {
  {RHE_HIDDEN, "RHE_HIDDEN", "Never"},
  {RHE_AUTO, "RHE_AUTO", "Auto"},
  {RHE_IF_HUD_IS_RENDERED, "RHE_IF_HUD_IS_RENDERED", "If hud is rendered"},
  {RHE_ALWAYS_WHEN_NEEDED, "RHE_ALWAYS_WHEN_NEEDED", "Always when need it"},
  {RHE_ALWAYS, "RHE_ALWAYS", "Always"},
};
// The class defaults keep the three state colours at alpha 192 and lower only the green: 255 for
// active, 127 for inactive, 63 for disabled.
constexpr SDeclMember _admCommonSimpleHudElmParams[] = {
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_fShakeFreqX, "FLOAT").Alias("1").Display("Shake freq X"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_fShakeFreqY, "FLOAT").Alias("2").Display("Shake freq Y"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_fShakeDamp, "FLOAT").Alias("3").Display("Shake damping"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_fBarStretchY, "FLOAT").Alias("4").Display("Bar vertical stretch"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_vFilterMargins, "Vector2f").Alias("5").Display("Filter margins"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_pimFilter, mdByIndex(10)).Alias("6").Display("Filter image matrix"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_colFilter, "COLOR").Alias("7").Display("Filter color"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_colActive, "COLOR").Alias("8").Display("Active color"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_colInactive, "COLOR").Alias("9").Display("Inactive color"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_colDisabled, "COLOR").Alias("10").Display("Disabled color"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_fiFont, "CFontInstance").Alias("11").Display("Font"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_pimBarFill, mdByIndex(10)).Alias("12").Display("Bar fill"),
  MD_MEMBER(CCommonSimpleHudElmParams, cshep_pimBarBorder, mdByIndex(10)).Alias("13").Display("Bar border"),
};
// The graph and the records are marked as owned, in line with the destructor that deletes both;
// the common parameters are a plain member and go with the database object.
constexpr SDeclMember _admHudElementsParamsDatabase[] = {
  MD_MEMBER(CHudElementsParamsDatabase, hed_pgrResolutionScaleGraph, mdByIndex(1)).Alias("3")
    .Display("Resolution-scale graph").Flags(MDF_OWNS),
  MD_MEMBER(CHudElementsParamsDatabase, hed_chpCommonSimpleHudElmParams, "CCommonSimpleHudElmParams").Alias("2")
    .Display("Simple hud elm"),
  MD_MEMBER(CHudElementsParamsDatabase, hed_chepHudElementsParams, mdByIndex(7)).Alias("13")
    .Display("Hud element params").Flags(MDF_OWNS),
};
// The numbered records come first and supply the pointer, handle and container types that the
// member lists reach through mdByIndex; 8 and 9 are not used. The struct names matter beyond
// display: elements and records find each other through mdFindDataType by name, so
// "CBloodSprayHudElement" has to match its record class's name less "Params".
constexpr SDeclRecord _adrHud[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdPointerType(1, "CGraph*", "CGraph"),
  mdStaticStackArrayType(2, "CStaticStackArray<CRenderedBloodSprayStain>", "CRenderedBloodSprayStain"),
  mdDynamicContainerType(3, "CDynamicContainer<CHudElement>", "CHudElement"),
  mdStaticStackArrayType(4, "CStaticStackArray<CHudLogLine>", "CHudLogLine"),
  mdHandleType(5, "Handle<CHUD>", "CHUD"),
  mdHandleType(6, "Handle<CHudElementParams>", "CHudElementParams"),
  mdDynamicContainerType(7, "CDynamicContainer<CHudElementParams>", "CHudElementParams"),
  mdSmartPointerType(10, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdHandleType(11, "Handle<CPlayerPuppetEntity>", "CPlayerPuppetEntity"),
  mdEnum<HudCameraRenderingMode>("HudCameraRenderingMode", _adeeHudCameraRenderingMode),
  mdEnum<RenderHudElement>("RenderHudElement", _adeeRenderHudElement),
  mdStruct<CCommonSimpleHudElmParams>("CCommonSimpleHudElmParams")
    .Display("Common params for all simple hud elements").Members(_admCommonSimpleHudElmParams),
  mdStruct<CRenderedBloodSprayStain>("CRenderedBloodSprayStain").Members(_admRenderedBloodSprayStain),
  mdStruct<CHudElement>("CHudElement").Base("CObject").Members(_admHudElement),
  mdStruct<CHudLogLine>("CHudLogLine").Members(_admHudLogLine),
  mdStruct<CHudElementParams>("CHudElementParams").Base("CObject").Members(_admHudElementParams),
  mdStruct<CHudElementsParamsDatabase>("CHudElementsParamsDatabase").Base("CResource")
    .Display("Hud elements params database")
    .Members(_admHudElementsParamsDatabase),
  mdStruct<CBloodSprayHudElement>("CBloodSprayHudElement").Base("CHudElement").Members(_admBloodSprayHudElement),
  mdStruct<CHUD>("CHUD").Base("SBaseEntity").Members(_admHudEntity),
};
}  // namespace
// The table is local to this source file, so the block that declares it has to stand here too,
// although it goes under the HudEntity name.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/Core/HudEntity", _adrHud);
