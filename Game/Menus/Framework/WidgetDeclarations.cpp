// The reflection of the widget base: the widget with its parts, the state
// flags and mouse events, and the widgets' console variables.
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Reflection/Declare/Declare.h"

// Defines two console-tunable globals and builds constant tables that describe the widget
// structures to the reflection system. Enum tables and member tables feed one record array, and
// the closing macro declares that array as a block. Members name simple types by string and refer
// to compound ones (pointers, handles, arrays) by number into the record array, so tables and
// records must change together. The mdGetDataType methods lead from an object to its type
// description.
FLOAT men_fScaleOverride = 0.0f;
// Pulses per second. GetPulseIntensity multiplies it by two pi, so at 1.3333 a focused widget goes
// from 0 to full and back in about 0.75 s, with the peak near 0.375 s. The fade after losing the
// focus runs at the same rate.
FLOAT men_fPulseFrequency = 1.3333f;

// The class is written out in each body, so a derived class that merely inherits the method would
// report its base's type.
CDataType *CWidgetCustomData::mdGetDataType(void) const { return mdTypeOf<CWidgetCustomData>(); }
CDataType *CWidgetTextCustomData::mdGetDataType(void) const { return mdTypeOf<CWidgetTextCustomData>(); }
// FireEvent pairs a widget's mdGetDataType result with its address to form the argument a handler
// receives.
CDataType *CHolderWidget::mdGetDataType(void) const { return mdTypeOf<CHolderWidget>(); }

namespace {

// These are bits that can be set together, hence the flag set record below. GetCurrentColor tests
// grayed before marked, so a widget with both takes the disabled colours.
constexpr SDeclEnumEntry _adeeWidgetStates[] = {
  {WS_FOCUSABLE, "WS_FOCUSABLE", "Focusable"}, {WS_MARKABLE, "WS_MARKABLE", "Markable"},
  {WS_FOCUSED, "WS_FOCUSED", "Focused"},       {WS_GRAYED, "WS_GRAYED", "Grayed"},
  {WS_HIDDEN, "WS_HIDDEN", "Hidden"},          {WS_MARKED, "WS_MARKED", "Marked"},
  {WS_AUTOFOCUS, "WS_AUTOFOCUS", "Auto focus"}, {WS_GLOWABLE, "WS_GLOWABLE", "Glowable"},
  {WS_FLASHING, "WS_FLASHING", "Flashing"},
};
// Registered as a plain enum: a value is one event, not a combination.
constexpr SDeclEnumEntry _adeeWidgetMouseEvent[] = {
  {WME_MOUSE_MOVE, "WME_MOUSE_MOVE", "Move"},
  {WME_MOUSE_SCROLL_UP, "WME_MOUSE_SCROLL_UP", "Scroll up"},
  {WME_MOUSE_SCROLL_DOWN, "WME_MOUSE_SCROLL_DOWN", "Scroll down"},
  {WME_LMOUSE_DOWN, "WME_LMOUSE_DOWN", "Left down"},
  {WME_LMOUSE_DOWN2X, "WME_LMOUSE_DOWN2X", "Left double"},
  {WME_LMOUSE_UP, "WME_LMOUSE_UP", "Left up"},
  {WME_RMOUSE_DOWN, "WME_RMOUSE_DOWN", "Right down"},
  {WME_RMOUSE_DOWN2X, "WME_RMOUSE_DOWN2X", "Right double"},
  {WME_RMOUSE_UP, "WME_RMOUSE_UP", "Right up"},
};

// Base and highlight are the two ends of the normal pulse; in the glow pass the glow colour is
// blended up from 0xFF000000 instead.
constexpr SDeclMember _admColorScheme[] = {
  MD_MEMBER(CWidgetColorScheme, wcs_colDefaultBase, "COLOR").Display("Default base"),
  MD_MEMBER(CWidgetColorScheme, wcs_colDefaultHighlight, "COLOR").Display("Default highlight"),
  MD_MEMBER(CWidgetColorScheme, wcs_colDefaultGlow, "COLOR").Display("Default glow"),
  MD_MEMBER(CWidgetColorScheme, wcs_colDisabledBase, "COLOR").Display("Disabled base"),
  MD_MEMBER(CWidgetColorScheme, wcs_colDisabledHighlight, "COLOR").Display("Disabled highlight"),
  MD_MEMBER(CWidgetColorScheme, wcs_colDisabledGlow, "COLOR").Display("Disabled glow"),
  MD_MEMBER(CWidgetColorScheme, wcs_colMarkedBase, "COLOR").Display("Marked base"),
  MD_MEMBER(CWidgetColorScheme, wcs_colMarkedHighlight, "COLOR").Display("Marked highlight"),
  MD_MEMBER(CWidgetColorScheme, wcs_colMarkedGlow, "COLOR").Display("Marked glow"),
};
// The type string stands apart from the field's C++ declaration, so changing a field's type means
// changing its string here too.
constexpr SDeclMember _admMenuText[] = {
  MD_MEMBER(CMenuText, mtxt_strText, "CTransString").Display("Text"),
  MD_MEMBER(CMenuText, mtxt_idFontTemplate, "IDENT").Display("Font template"),
  MD_MEMBER(CMenuText, mtxt_taTextAlignH, "ETextAlignHorizontal").Display("Horizontal alignment"),
  MD_MEMBER(CMenuText, mtxt_taTextAlignV, "ETextAlignVertical").Display("Vertical alignment"),
  MD_MEMBER(CMenuText, mtxt_vTextOffset, "Vector2f").Display("Text offset"),
  MD_MEMBER(CMenuText, mtxt_bColonSuffix, "BOOL"),
};
constexpr SDeclMember _admCvarOption[] = {
  MD_MEMBER(CWidgetCvarOption, wco_strName, "CString"),
  MD_MEMBER(CWidgetCvarOption, wco_ptxImage, mdByIndex(0)),
  MD_MEMBER(CWidgetCvarOption, wco_strValue, "CString"),
  MD_MEMBER(CWidgetCvarOption, wco_strDefaultQualityValue, "CString"),
};
constexpr SDeclMember _admCvarOptionCollection[] = {
  MD_MEMBER(CWidgetCvarOptionCollection, wcoc_awcoItems, mdByIndex(1)),
};
// The link is flagged as owner of its option collection, and the widget as owner of the link, so
// ownership runs down one chain.
constexpr SDeclMember _admCvarLink[] = {
  MD_MEMBER(CWidgetCvarLink, wcl_strCvarName, "CString"),
  MD_MEMBER(CWidgetCvarLink, wcl_strSavedValue, "CString"),
  MD_MEMBER(CWidgetCvarLink, wcl_pwcocOptions, mdByIndex(2)).Flags(MDF_OWNS),
};
constexpr SDeclMember _admInfoTextLine[] = {
  MD_MEMBER(CWidgetInfoTextLine, strTitle, "CString"),
  MD_MEMBER(CWidgetInfoTextLine, strText, "CString"),
};
// Index 0 is the same smart pointer record the cvar option's image uses; it carries no owning
// flag, unlike the raw pointers that own.
constexpr SDeclMember _admInfo[] = {
  MD_MEMBER(CWidgetInfo, wi_ptxImage, mdByIndex(0)),
  MD_MEMBER(CWidgetInfo, wi_mtxtToolTip, "CMenuText"),
  MD_MEMBER(CWidgetInfo, wi_awitlTextLines, mdByIndex(3)),
};
constexpr SDeclMember _admTextCustomData[] = {
  MD_MEMBER(CWidgetTextCustomData, wtcd_str, "CString"),
};
// Ownership points downward only: children, cvar link, custom data and info are flagged as owned,
// while parent and screen are handles and wid_pghScaling is an unflagged pointer. wid_boxRelative
// holds encoded numbers, not lengths: a minimum of 1010000 decodes to 10 units from the near edge,
// 990000 to 10 units before the far one. wid_boxAbsolute is derived from it, in the parent's
// pixels, when the parent's Layout runs.
constexpr SDeclMember _admWidget[] = {
  MD_MEMBER(CWidget, wid_idIdentifier, "IDENT"),
  MD_MEMBER(CWidget, wid_wsStates, "WidgetStates"),
  MD_MEMBER(CWidget, wid_boxRelative, "Box2f"),
  MD_MEMBER(CWidget, wid_boxAbsolute, "Box2l"),
  MD_MEMBER(CWidget, wid_hwidParent, mdByIndex(4)),
  MD_MEMBER(CWidget, wid_cwidWidgets, mdByIndex(5)).Flags(MDF_OWNS),
  MD_MEMBER(CWidget, wid_hmsMenuScreen, mdByIndex(6)),
  MD_MEMBER(CWidget, wid_vLogicalSize, "Vector2f"),
  MD_MEMBER(CWidget, wid_vPhysicalOffset, "Vector2f"),
  MD_MEMBER(CWidget, wid_pwclCvarLink, mdByIndex(7)).Flags(MDF_OWNS),
  MD_MEMBER(CWidget, wid_tmFocusStateTimestamp, "Time"),
  MD_MEMBER(CWidget, wid_wcsColorScheme, "CWidgetColorScheme"),
  MD_MEMBER(CWidget, wid_iHighlightCounter, "INDEX"),
  MD_MEMBER(CWidget, wid_iGlowCounter, "INDEX"),
  MD_MEMBER(CWidget, wid_pwcd, mdByIndex(8)).Flags(MDF_OWNS),
  MD_MEMBER(CWidget, wid_pwiInfo, mdByIndex(9)).Flags(MDF_OWNS),
  MD_MEMBER(CWidget, wid_pidPreferredMarkedGroup, "IDENT"),
  MD_MEMBER(CWidget, wid_pghScaling, mdByIndex(10)),
};

constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// The first eleven records carry the numbers that mdByIndex uses, and each number equals its
// position. wid_pwcd, for instance, says 8 and so gets "CWidgetCustomData*". Inserting or
// reordering among them without renumbering both sides would give fields the wrong type.
constexpr SDeclRecord _adrWidget[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<CWidgetCvarOption>", "CWidgetCvarOption"),
  mdPointerType(2, "CWidgetCvarOptionCollection*", "CWidgetCvarOptionCollection"),
  mdStaticStackArrayType(3, "CStaticStackArray<CWidgetInfoTextLine>", "CWidgetInfoTextLine"),
  mdHandleType(4, "Handle<CWidget>", "CWidget"),
  mdDynamicContainerType(5, "CDynamicContainer<CWidget>", "CWidget"),
  mdHandleType(6, "Handle<CMenuScreen>", "CMenuScreen"),
  mdPointerType(7, "CWidgetCvarLink*", "CWidgetCvarLink"),
  mdPointerType(8, "CWidgetCustomData*", "CWidgetCustomData"),
  mdPointerType(9, "CWidgetInfo*", "CWidgetInfo"),
  mdPointerType(10, "CGraphHolder*", "CGraphHolder"),
  mdFlagSet<WidgetStates>("WidgetStates", _adeeWidgetStates),
  mdEnum<WidgetMouseEvent>("WidgetMouseEvent", _adeeWidgetMouseEvent),
  mdStruct<CWidgetColorScheme>("CWidgetColorScheme").Members(_admColorScheme),
  mdStruct<CMenuText>("CMenuText").Members(_admMenuText),
  mdStruct<CWidgetCvarOption>("CWidgetCvarOption").Members(_admCvarOption),
  mdStruct<CWidgetCvarOptionCollection>("CWidgetCvarOptionCollection").Members(_admCvarOptionCollection),
  mdStruct<CWidgetCvarLink>("CWidgetCvarLink").Members(_admCvarLink),
  mdStruct<CWidgetInfoTextLine>("CWidgetInfoTextLine").Members(_admInfoTextLine),
  mdStruct<CWidgetInfo>("CWidgetInfo").Members(_admInfo),
  mdStruct<CWidgetCustomData>("CWidgetCustomData"),
  mdStruct<CWidgetTextCustomData>("CWidgetTextCustomData").Base("CWidgetCustomData").Members(_admTextCustomData),
  mdStruct<CWidget>("CWidget").Members(_admWidget),
  mdStruct<CHolderWidget>("CHolderWidget").Base("CWidget"),
  MD_GLOBAL(men_fScaleOverride, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(men_fPulseFrequency, "FLOAT").Flags(ulCvar),
};

}  // namespace
// The array has internal linkage, so the block has to be declared in this file, after it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Widget", _adrWidget);
