#pragma once
// The menu resource set: the fixed sounds and textures the menu code loads
// once at start-up (menLoadMenuSounds, menLoadMenuTextures), and the loaders
// of single menu resources the palette uses too. A file the content does not
// have leaves its slot null, silently: users test a slot before they draw
// or play it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/DeclareTypeSlot.h"
#include "Engine/Files/Resources/Resource.h"

class CBaseSound;
class CDataType;
class CImageMatrix;
class CTexture;

// The sound slots.
enum MenuSoundSlot : INDEX {
  MSS_SELECT = 0,  // MC_OK
  MSS_BACK,        // MC_BACK
  MSS_MOVE,        // the focus moves
  MSS_ERROR,       // a grayed target
  MSS_SPARE,       // left empty by the loader
  MSS_SCORE_COUNT,
  MSS_SCORE_COUNT_END,
  MSS_SCORE_ZERO,
  MSS_COUNT,
};

// The texture slots (".rsc" ones hold image matrices), in the loader's order.
enum MenuTextureSlot : INDEX {
  MTS_UPPER_BACKGROUND_BAR = 0,
  MTS_BOTTOM_BACKGROUND_BAR,
  MTS_BACKGROUND_GRADIENT,
  MTS_SMOKE,
  MTS_LOADING_UPPER,
  MTS_LOADING_BOTTOM,
  MTS_MOUSE_POINTER,
  MTS_BACKGROUND_GALAXY,
  MTS_BACKGROUND_GRID,
  MTS_PAD_BUTTON_A_FRAME,
  MTS_PAD_BUTTON_B_FRAME,
  MTS_PAD_BUTTON_X_FRAME,
  MTS_PAD_BUTTON_Y_FRAME,
  MTS_PAD_BUTTON_A,
  MTS_PAD_BUTTON_B,
  MTS_PAD_BUTTON_X,
  MTS_PAD_BUTTON_Y,
  MTS_KEY_ENTER,
  MTS_KEY_ESCAPE,
  MTS_KEY_F1,
  MTS_KEY_F2,
  MTS_SELECT_BUTTON_OUTBAR_CORNER,
  MTS_SELECT_BUTTON_BAR,
  MTS_SELECT_BUTTON_OUTBAR,
  MTS_SCROLL_LIST_ITEM_CORNER,
  MTS_SCROLL_LIST_ITEM_TILE,
  MTS_SNIPER,
  MTS_TEXTBOX_CORNER,
  MTS_TEXTBOX_TILE,
  MTS_TEXTBOX_CORNER_FILL,
  MTS_TEXTBOX_TILE_FILL,
  MTS_BAR_MARKER,
  MTS_TEXTBOX_CORNER_V,
  MTS_TEXTBOX_TILE_V,
  MTS_TEXTBOX_CORNER_FILL_V,
  MTS_TEXTBOX_TILE_FILL_V,
  MTS_ARROW_SELECTED,
  MTS_ARROW_SELECTED_V,
  MTS_INGAME_MENU_CORNER,
  MTS_INGAME_MENU_TILE,
  MTS_POPUP_MENU_BACKGROUND,
  MTS_THUMBNAIL_DEFAULT,
  MTS_THUMBNAIL_MASK,
  MTS_COMMUNICATOR_MUTED,
  MTS_COMMUNICATOR_ON,
  MTS_COMMUNICATOR_TV,
  MTS_FRIEND_INVITE_RECEIVED,
  MTS_FRIEND_INVITE_SENT,
  MTS_GAME_INVITE_RECEIVED,
  MTS_GAME_INVITE_SENT,
  MTS_PLAYER_TALKING,
  MTS_CONTROLLER_FORWARD_ARROW,
  MTS_CONTROLLER_RIGHT_ARROW,
  MTS_CONTROLLER_LOOK_UP_ARROW,
  MTS_CONTROLLER_LOOK_RIGHT_ARROW,
  MTS_AXES_BUTTON,
  MTS_GOLD_MEDAL,
  MTS_LOCK_LEVEL,
  MTS_ORVANTA_TEXTBOX_CORNER,
  MTS_ORVANTA_TEXTBOX_CORNER_BLEND,
  MTS_ORVANTA_TEXTBOX_TILE,
  MTS_EXTRA_MENU_TEXTBOX_TILE_V,
  MTS_EXTRA_MENU_TEXTBOX_TILE_H,
  MTS_ORVANTA_TEXTBOX_TILE_H,
  MTS_BOX_NOISE_TILE,
  MTS_BOX_NOISE_CORNER,
  MTS_QUESTION_MARK,
  MTS_COUNT,
};

class CMenuResourceSet {
public:
  Ptr<CBaseSound> mrs_apsndSounds[MSS_COUNT];
  Ptr<CResource> mrs_apresTextures[MTS_COUNT];

  // The slot's texture or image matrix (a replaced one followed); null for
  // an empty slot, a slot of the other kind or an index outside the set.
  CBaseSound *GetSound(INDEX iSlot) const;
  CTexture *GetTexture(INDEX iSlot) const;
  CImageMatrix *GetImageMatrix(INDEX iSlot) const;
  // Lets every slot go.
  void Clear(void);
};
// The one set of the program; it holds its slots until menReleaseMenuResources.
CMenuResourceSet &menGetResourceSet(void);

// The file of a slot ("Content/BrovikVimo/..."); empty for the spare sound
// slot and for an index outside the set.
const char *menGetMenuSoundFile(INDEX iSlot);
const char *menGetMenuTextureFile(INDEX iSlot);

// Each slot's file obtained again through the resource stock, replacing
// what the slot held.
void menLoadMenuSounds(void);
void menLoadMenuTextures(void);
// The palette and the whole set let go (the menus end).
void menReleaseMenuResources(void);

// The loaders take plain content names (no file-name marker).
// A preset (a ".rsc" file) of a class derived from the type, loaded now:
// into the out reference, which is left null when the file is not there
// (nothing is reported) or cannot be loaded (reported as resources are).
void menLoadMenuPreset(Ptr<CResource> &presOut, const char *strFile, CDataType *pdtType);
template<class T> void menLoadMenuPreset(Ptr<T> &pOut, const char *strFile) {
  Ptr<CResource> pres;
  menLoadMenuPreset(pres, strFile, mdTypeOf<T>());
  pOut = static_cast<T *>(pres.Get());
}
// A texture through the stock, loaded in the background; null when the file
// is not there (nothing is reported).
void menLoadMenuTexture(Ptr<CTexture> &ptxOut, const char *strFile);
// A sound through the stock, loaded now; null when the file is not there.
void menLoadMenuSound(Ptr<CBaseSound> &psndOut, const char *strFile);
