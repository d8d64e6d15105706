// The reflection of the menu widgets built on the widget base.
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CButtonWidget::mdGetDataType(void) const { return mdTypeOf<CButtonWidget>(); }

namespace {

// One dimension of two entries, the extent that goes with the type name FLOAT[2] in the records
// below; the two change together.
constexpr SLONG _aslButtonWorkArea[] = {2};
// mdByIndex(n) refers to the record numbered n in _adrMenuWidgets: 0 is the array of two floats, 1
// the smart pointer type that image and border share.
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
// Renumbering a record here without the mdByIndex calls above would give those members another
// type.
constexpr SDeclRecord _adrMenuWidgets[] = {
  mdArrayType(0, "FLOAT[2]", "FLOAT", (SLONG)sizeof(FLOAT), _aslButtonWorkArea),
  mdSmartPointerType(1, "Ptr<CImageMatrix>", "CImageMatrix"),
  mdStruct<CButtonWidget>("CButtonWidget").Base("CWidget").Members(_admButton),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets", _adrMenuWidgets);
