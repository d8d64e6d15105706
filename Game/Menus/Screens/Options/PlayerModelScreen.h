#pragma once
// The multiplayer model screen ("RORUMenu.PlayerModel=Multiplayer Model"):
// one markable button per model of the game's player-model list, each with
// the model's description as its tooltip, the marked model previewed by the
// menu world beside the list, and a click that makes the model the
// profile's multiplayer model. Pushed by class name from the options.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Game/Menus/Framework/MenuScreen.h"

class CButtonWidget;
class CImageWidget;
class CListWidget;
class CScrollbarWidget;

// The title of the screen and the translated name of the default model.
#define MEN_PLAYER_MODEL_TITLE "RORUMenu.PlayerModel=Multiplayer Model"
#define MEN_DEFAULT_PLAYER_MODEL_NAME "RORUPlayerModel.BrovikJorr.Name=Brovik Jorr"

class CPlayerModelData : public CWidgetCustomData {
public:
  // The position of the model in the player-model list.
  INDEX pmd_iModel = -1;
  CDataType *mdGetDataType(void) const override;
};

class CMSPlayerModel : public CMenuScreen {
public:
  CListWidget *ms_plwModels = nullptr;        // owned by its parent widget
  CScrollbarWidget *ms_pswScrollbar = nullptr;
  CImageWidget *ms_piwPreview = nullptr;
  CButtonWidget *ms_pbwPreviewFrame = nullptr;
  // The row whose model the menu world shows now; none at first.
  Handle<CWidget> ms_hwidShownRow;
  Ptr<CCanvasTexture> ms_pctxPreview;

  // Makes the preview's texture.
  CMSPlayerModel();
  CDataType *mdGetDataType(void) const override;

  // Without the menu world the code guard, and nothing is built. Otherwise
  // the frame, the list of the models with its scroll bar (the current
  // model's button marked: the one named as the profile's model, else the
  // default model's), the preview and its frame, the tooltip line showing
  // the marked button's tooltip, and the standard auxiliary buttons.
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // Without the menu world the code guard.
  void OnClosing(void) override;
  // The base layout; the preview placed right of the list (and of its
  // scroll bar when that shows); a newly marked model sent to the menu
  // world, which is then stepped once.
  void LayoutRoot(void) override;
  // The menu world drawn into the preview's texture, which the preview
  // shows; then the screen.
  void Render(CDrawPort *pdp) override;

  // A model button of the list was clicked: the model (when its resource is
  // there) becomes the profile's multiplayer model, stored and saved unless
  // the profile is the temporary one; the running game hears of it and the
  // screen closes with MC_BACK. No profile, a button outside the list, no
  // model data or an index outside the list trips the code guard and
  // changes nothing.
  void SelectModel(CWidget *pwidClicked);
  void PlayerModel_OnClick(CWidget *pwid) { SelectModel(pwid); }
};

// A private copy of the game's player-model list (waited for while it
// loads), taken each time a screen needs it. An
// entry of the list without its model yet gets it obtained when its file
// is a content path (resIsValidResourceFileName) that exists; any other is
// logged with "Invalid player model \"<file>\".\n", once per program run.
void menCopyPlayerModelList(CStaticStackArray<SPlayerModelInfo> &apmiCopy);

// Tells the running game that the player's settings changed: unless a demo
// plays, the player controller passes the profile's settings to its player.
void menApplyPlayerSettings(void);
