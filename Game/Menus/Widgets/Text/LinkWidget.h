#pragma once
// A button that opens another menu screen with the parameters it keeps.
//
//   plkw->SetAction(IDENT("CMSEpisodeLevels"), &mph);  // a copy is kept

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"

class CMenuParamHolder;

class CLinkWidget : public CButtonWidget {
public:
  // The class name of the screen to open.
  IDENT wid_idScreenMenu;
  // The parameters the screen is opened with; owned, null for none.
  CMenuParamHolder *wid_pmphMenuParams = nullptr;

  CLinkWidget() = default;
  ~CLinkWidget() override;
  CDataType *mdGetDataType(void) const override;

  // A left press opens the screen.
  void OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) override;
  // MC_OK opens the screen (TRUE); other commands are not the link's.
  BOOL OnCommandPressed(INDEX iCommand, ULONG ulFlag) override;

  // The screen to open; parameters given are copied (into a holder made
  // when there is none), none keeps the holder as it is.
  void SetAction(const IDENT &idScreen, const CMenuParamHolder *pmph);
  // Pushes the screen with the parameters and plays the OK sound.
  void Open(void);
};
