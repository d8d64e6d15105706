// The reflection of the menu widgets built on the widget base.
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/MapWidget.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CButtonWidget::mdGetDataType(void) const { return mdTypeOf<CButtonWidget>(); }
CDataType *CMapWidget::mdGetDataType(void) const { return mdTypeOf<CMapWidget>(); }

namespace {

constexpr SLONG _aslButtonWorkArea[] = {2};
constexpr SDeclMember _admButton[] = {
  MD_MEMBER(CButtonWidget, wid_mtxtWidgetText, "CMenuText").Display("Text"),
  MD_MEMBER(CButtonWidget, wid_afWorkArea, mdByIndex(0)).Display("Work area"),
  MD_MEMBER(CButtonWidget, wid_pimImage, mdByIndex(1)).Display("Image"),
  MD_MEMBER(CButtonWidget, wid_pimBorder, mdByIndex(1)).Display("Border"),
  MD_MEMBER(CButtonWidget, wid_fFontSize, "FLOAT").Display("Font size"),
  MD_MEMBER(CButtonWidget, wid_fImageTextOffset, "FLOAT").Display("Image text offset"),
  MD_MEMBER(CButtonWidget, wid_mpEventTarget, "CMetaPointer"),
  MD_MEMBER(CButtonWidget, wid_mcSound, "INDEX").Display("Sound"),
  MD_MEMBER(CButtonWidget, wid_bDoubleClicks, "BOOL").Display("Double clicks"),
};
constexpr SDeclMember _admMap[] = {
  MD_MEMBER(CMapWidget, mw_iMapWidth, "INDEX"),
  MD_MEMBER(CMapWidget, mw_iMapHeight, "INDEX"),
  MD_MEMBER(CMapWidget, mw_fTextSize, "FLOAT"),
  MD_MEMBER(CMapWidget, mw_idFont, "IDENT"),
  MD_MEMBER(CMapWidget, mw_colText, "COLOR"),
  MD_MEMBER(CMapWidget, mw_colImage, "COLOR"),
  MD_MEMBER(CMapWidget, mw_colLine, "COLOR"),
  MD_MEMBER(CMapWidget, mw_fOffsetX, "FLOAT"),
  MD_MEMBER(CMapWidget, mw_fOffsetY, "FLOAT"),
};
constexpr SDeclRecord _adrMenuWidgets[] = {
  mdArrayType(0, "FLOAT[2]", "FLOAT", (SLONG)sizeof(FLOAT), _aslButtonWorkArea),
  mdSmartPointerType(1, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdStruct<CButtonWidget>("CButtonWidget").Base("CWidget").Members(_admButton),
  mdStruct<CMapWidget>("CMapWidget").Base("CWidget").Members(_admMap),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets", _adrMenuWidgets);
