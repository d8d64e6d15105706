// What a screen does with its widget tree: makes its root, lays it out for
// the client size and draws it between the decorations.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Rendering/Canvas.h"

CMenuScreen::~CMenuScreen() {
  delete ms_pwidRoot;
  ms_pwidRoot = nullptr;
}

void CMenuScreen::CreateRootWidget(void) {
  delete ms_pwidRoot;
  ms_pwidRoot = widNewRootWidget(this);
}

void CMenuScreen::LayoutRoot(void) { widLayOutRoot(ms_pwidRoot); }

void CMenuScreen::Render(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  if (ms_pmsUnderlay != nullptr) ms_pmsUnderlay->Render(pdp);
  widRenderRoot(ms_pwidRoot, pdp);
  if (ms_pmsOverlay != nullptr) ms_pmsOverlay->Render(pdp);
}

// Every widget of a new tree, each after its parent.
void menPostCreateWidgets(CWidget *pwidRoot) {
  if (pwidRoot == nullptr) return;
  CStaticStackArray<CWidget *> apwid;
  apwid.Push() = pwidRoot;
  for (INDEX i = 0; i < apwid.Count(); i++) {
    CWidget *pwid = apwid[i];
    pwid->OnPostCreate();
    for (INDEX iChild = 0; iChild < pwid->wid_cwidWidgets.Count(); iChild++) {
      apwid.Push() = pwid->wid_cwidWidgets[iChild];
    }
  }
}
