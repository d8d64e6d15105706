// The map widget and its layers as the reflection sees them.
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Engine/Reflection/Declare/Declare.h"

// Being virtual, this reports the map widget's own type even when the caller holds only a CWidget
// pointer.
CDataType *CMapWidget::mdGetDataType(void) const { return mdTypeOf<CMapWidget>(); }

namespace {

// mdByIndex(0) stands for the Ptr<CTexture> record numbered 0 in _adrMapWidget below; the boxes
// name their type by text instead.
constexpr SDeclMember _admMapWidgetImage[] = {
  MD_MEMBER(CMapWidgetImage, mwi_ptexImage, mdByIndex(0)).Display("Image"),
  MD_MEMBER(CMapWidgetImage, mwi_boxCoords, "Box2f").Display("Box"),
  MD_MEMBER(CMapWidgetImage, mwi_boxTexels, "Box2f").Display("Texels"),
};
// Both types are named by text, so this table does not depend on the record numbers.
constexpr SDeclMember _admMapWidgetLabel[] = {
  MD_MEMBER(CMapWidgetLabel, mwl_mtxtText, "CMenuText").Display("Text"),
  MD_MEMBER(CMapWidgetLabel, mwl_boxCoords, "Box2f").Display("Box"),
};
constexpr SDeclMember _admMapWidgetLine[] = {
  MD_MEMBER(CMapWidgetLine, mwl_vStartPoint, "Vector2f").Display("Start"),
  MD_MEMBER(CMapWidgetLine, mwl_vEndPoint, "Vector2f").Display("End"),
};
// Indices 1, 2 and 3 are the image, label and line array records of _adrMapWidget. Swapping two of
// those records without changing these numbers would describe a member with the wrong element
// type.
constexpr SDeclMember _admMapWidgetLayer[] = {
  MD_MEMBER(CMapWidgetLayer, mwl_strName, "CString").Display("Name"),
  MD_MEMBER(CMapWidgetLayer, mwl_amwiImages, mdByIndex(1)).Display("Images"),
  MD_MEMBER(CMapWidgetLayer, mwl_amwlLabels, mdByIndex(2)).Display("Labels"),
  MD_MEMBER(CMapWidgetLayer, mwl_amwlLines, mdByIndex(3)).Display("Lines"),
  MD_MEMBER(CMapWidgetLayer, mwl_bVisible, "BOOL").Display("Visible"),
};
// Index 4 is the array of layers, and index 0 is the same texture pointer record that the images
// use.
constexpr SDeclMember _admMapWidget[] = {
  MD_MEMBER(CMapWidget, wid_mwMapResolution, "Vector2l").Display("Map resolution"),
  MD_MEMBER(CMapWidget, wid_amwlLayers, mdByIndex(4)).Display("Layers"),
  MD_MEMBER(CMapWidget, wid_fFontSize, "FLOAT").Display("Font size"),
  MD_MEMBER(CMapWidget, wid_idFontTemplate, "IDENT").Display("Font template"),
  MD_MEMBER(CMapWidget, wid_colFontColor, "COLOR").Display("Font color"),
  MD_MEMBER(CMapWidget, wid_colImageColor, "COLOR").Display("Image color"),
  MD_MEMBER(CMapWidget, wid_colLineColor, "COLOR").Display("Line color"),
  MD_MEMBER(CMapWidget, wid_ptexLine, mdByIndex(0)).Display("Line texture"),
  MD_MEMBER(CMapWidget, wid_vOffset, "Vector2f").Display("Offset"),
};
// The first five records carry the numbers that mdByIndex refers to in the member tables above,
// and each number equals the record's position in this array. A new pointer or array type is best
// added as number 5, after the layer array, so that the existing numbers stay valid. The structs
// that follow carry no number and are known by name.
constexpr SDeclRecord _adrMapWidget[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMapWidgetImage>", "CMapWidgetImage"),
  mdStaticStackArrayType(2, "CStaticStackArray<CMapWidgetLabel>", "CMapWidgetLabel"),
  mdStaticStackArrayType(3, "CStaticStackArray<CMapWidgetLine>", "CMapWidgetLine"),
  mdStaticStackArrayType(4, "CStaticStackArray<CMapWidgetLayer>", "CMapWidgetLayer"),
  mdStruct<CMapWidgetImage>("CMapWidgetImage").Members(_admMapWidgetImage),
  mdStruct<CMapWidgetLabel>("CMapWidgetLabel").Members(_admMapWidgetLabel),
  mdStruct<CMapWidgetLine>("CMapWidgetLine").Members(_admMapWidgetLine),
  mdStruct<CMapWidgetLayer>("CMapWidgetLayer").Members(_admMapWidgetLayer),
  mdStruct<CMapWidget>("CMapWidget").Base("CWidget").Members(_admMapWidget),
};

}  // namespace
// Hands the whole record table over as one block; the structs' member tables are reached through
// it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/MapWidget", _adrMapWidget);
