/*
 * Builds a map widget with four layers, one for each stick layout, holding arrow images, command
 * labels and lines that join the labels to the sticks. Constant tables give the geometry, and the
 * label texts come from the profile's own bindings. To read them, the builder switches those
 * bindings to each layout in turn and puts the chosen layout back at the end. The bindings are
 * therefore shared state that changes while the picture is being built.
 */
#include "Game/Menus/Screens/Options/Gamepad/StickLayoutPicture.h"
#include "Game/Menus/InputConfigScreens.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Widgets/Map/MapWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/PlayerCommands.h"

namespace {

// The index is the layer, and layer i shows the layout GAL_STANDARD + i. The names, image boxes
// and line starts all rely on this order.
const char *const _astrLayerNames[4] = {"StandardAxisLayout", "AlternativeAxisLayout", "LeftyAxisLayout",
                                       "LeftyAlternativeAxisLayout"};

// Image boxes per layer, in the order strafe up-down, strafe left-right,
// look up-down, look left-right.
const Box2f _aboxImages[4][4] = {
  {Box2f(252, 144, 380, 400), Box2f(188, 208, 444, 336), Box2f(452, 232, 708, 488), Box2f(452, 232, 708, 488)},
  {Box2f(252, 144, 380, 400), Box2f(452, 290, 708, 418), Box2f(452, 232, 708, 488), Box2f(188, 144, 444, 400)},
  {Box2f(516, 226, 644, 482), Box2f(452, 290, 708, 418), Box2f(188, 144, 444, 400), Box2f(188, 144, 444, 400)},
  {Box2f(516, 226, 644, 482), Box2f(188, 208, 444, 336), Box2f(188, 144, 444, 400), Box2f(452, 232, 708, 488)},
};

// One label for a stick axis: the two controls whose commands it names, its text box and its line.
// The box and the line's end are the same in all layers, but the start has an entry per layer,
// because the arrows move with the layout.
struct SLabelRow {
  const char *lr_strFirst;
  const char *lr_strSecond;
  Box2f lr_box;
  ETextAlignHorizontal lr_tah;
  ETextAlignVertical lr_tav;
  Vector2f lr_vLineEnd;
  Vector2f lr_avLineStart[4];
};

const SLabelRow _alrLabels[4] = {
  {"LY+", "LY-", Box2f(122, 0, 1000, 60), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_BOTTOM, Vector2f(200, 65),
   {Vector2f(316, 197), Vector2f(316, 197), Vector2f(316, 205), Vector2f(316, 205)}},
  {"LX-", "LX+", Box2f(0, 0, 1000, 232), GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_BOTTOM, Vector2f(100, 237),
   {Vector2f(240, 270), Vector2f(275, 270), Vector2f(275, 270), Vector2f(240, 270)}},
  {"RY+", "RY-", Box2f(0, 0, 920, 90), GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM, Vector2f(816, 95),
   {Vector2f(582, 290), Vector2f(582, 290), Vector2f(582, 280), Vector2f(582, 280)}},
  {"RX-", "RX+", Box2f(0, 0, 980, 313), GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_BOTTOM, Vector2f(830, 318),
   {Vector2f(620, 360), Vector2f(660, 355), Vector2f(660, 355), Vector2f(620, 360)}},
};

}  // namespace

CMapWidget *inpBuildStickLayoutPicture(CPlayerProfile *ppp, CWidget *pwidParent, FLOAT fOffsetY) {
  // The palette is loaded first because the pointer fetched next is dereferenced without a test.
  menLoadPalette();
  CMenuPalette &mp = *menGetMenuPalette();
  // Without a profile the labels stay empty, but the images and lines are still added.
  CInputBindings *pib = ppp != nullptr ? ppp->po_poOptions.po_pibBindings : nullptr;
  CMapWidget *pmw = new CMapWidget;
  pmw->SetParent(pwidParent);
  pmw->SetRelativeBox(Box2f(1174000, 780000, 1466000, 1000000));
  pmw->wid_vOffset = Vector2f(0, fOffsetY);
  pmw->AddLayers(4);
  pmw->wid_mwMapResolution = Vector2l(1000, 530);
  pmw->wid_colFontColor = mp.mp_colGamepadMap;
  pmw->wid_colImageColor = mp.mp_colGamepadMap;
  pmw->wid_colLineColor = mp.mp_colGamepadMap;
  pmw->wid_fFontSize = mp.mp_fFontSizeSmall;
  pmw->wid_idFontTemplate = IDENT("InfoFont");

  // The order must match the columns of _aboxImages, since one index picks both the texture and
  // its box.
  const Ptr<CTexture> *aptxImages[4] = {&mp.mp_ptxGamepadStrafeUD, &mp.mp_ptxGamepadStrafeLR,
                                        &mp.mp_ptxGamepadLookUD, &mp.mp_ptxGamepadLookLR};
  for (INDEX iLayer = 0; iLayer < 4; iLayer++) {
    const INDEX iLayout = GAL_STANDARD + iLayer;
    // All four layers are built, but just the one of the current layout starts out visible, so a
    // later change of layout can be shown by switching layers.
    pmw->SetLayerVisible(iLayer, prj_iGamepadStickLayout == iLayout);
    pmw->SetLayerName(iLayer, _astrLayerNames[iLayer]);
    for (INDEX iImage = 0; iImage < 4; iImage++) {
      pmw->AddImage(*aptxImages[iImage], _aboxImages[iLayer][iImage], iLayer);
    }
    // The labels read the commands of this layer's layout.
    inpApplyGamepadLayouts(ppp, iLayout, prj_iGamepadButtonLayout);
    for (const SLabelRow &lr : _alrLabels) {
      CString strText;
      if (pib != nullptr) inpGetControlPairText(strText, *pib, lr.lr_strFirst, lr.lr_strSecond);
      pmw->AddLabel(strText, lr.lr_box, lr.lr_tah, lr.lr_tav, iLayer);
      // For "LX-" and "LX+" in layer 1 the line runs from (275, 270) at the arrow to (100, 237) at
      // the label.
      pmw->AddLine(lr.lr_avLineStart[iLayer], lr.lr_vLineEnd, iLayer);
    }
  }
  // The loop leaves the bindings at the last layer's layout. Without this call the player's pad
  // would go on with that layout instead of the chosen one.
  inpApplyGamepadLayouts(ppp, prj_iGamepadStickLayout, prj_iGamepadButtonLayout);
  return pmw;
}
