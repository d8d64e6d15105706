/*
 * Turns a left press or MC_OK into one action, Open, which pushes the stored screen name with the
 * stored parameters and plays the OK sound. SetAction fills both beforehand; the parameters are
 * the link's own copy, deleted with it.
 */
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Engine/Input/Bindings/SystemCommands.h"

CLinkWidget::~CLinkWidget() {
  if (wid_pmphMenuParams != nullptr) {
    wid_pmphMenuParams->ClearNamedValues();
    delete wid_pmphMenuParams;
    wid_pmphMenuParams = nullptr;
  }
}

void CLinkWidget::SetAction(const IDENT &idScreen, const CMenuParamHolder *pmph) {
  wid_idScreenMenu = idScreen;
  // The name above changes in either case, but null keeps the old parameters, so the new screen
  // opens with those set for the former one. The link's own holder needs no copy onto itself.
  if (pmph == nullptr || pmph == wid_pmphMenuParams) return;
  if (wid_pmphMenuParams == nullptr) wid_pmphMenuParams = new CMenuParamHolder;
  *wid_pmphMenuParams = *pmph;
}

void CLinkWidget::Open(void) {
  menPushScreen(wid_idScreenMenu.GetName(), wid_pmphMenuParams);
  menPlayCommandSound(MC_OK);
}

void CLinkWidget::OnMouseEvent(INDEX iEvent, const Vector2f &vPoint) {
  (void)vPoint;
  if (iEvent == WME_LMOUSE_DOWN) Open();
}

BOOL CLinkWidget::OnCommandPressed(INDEX iCommand, ULONG ulFlag) {
  (void)ulFlag;
  if (iCommand != MC_OK) return FALSE;
  Open();
  return TRUE;
}

// ---- reflection

#include "Engine/Reflection/Declare/Declare.h"

CDataType *CLinkWidget::mdGetDataType(void) const { return mdTypeOf<CLinkWidget>(); }

namespace {

// The parameter holder is code's: it is not data.
constexpr SDeclMember _admLinkWidget[] = {
  MD_MEMBER(CLinkWidget, wid_idScreenMenu, "IDENT").Display("Screen"),
};
constexpr SDeclRecord _adrLinkWidget[] = {
  mdStruct<CLinkWidget>("CLinkWidget").Base("CButtonWidget").Members(_admLinkWidget),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Widgets/Text/LinkWidget", _adrLinkWidget);
