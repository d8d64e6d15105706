#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Services/MenuScale.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <deque>

CWidgetCvarLink::~CWidgetCvarLink() { delete wcl_pwcocOptions; }

BOOL CWidgetCvarLink::HasChanged(void) const {
  // Read as it was kept (a secret masked both times).
  return GetValue() != wcl_strSavedValue;
}

CString CWidgetInfo::GetToolTipText(void) const { return wi_mtxtToolTip.GetDisplayText(); }

void CWidgetInfo::AddPair(const char *strCaption, const CString &strValue) {
  CWidgetInfoTextLine &witl = wi_awitlTextLines.Push();
  witl.strTitle = strCaption != nullptr ? strCaption : "";
  witl.strText = strValue;
}

bool CWidgetInfo::operator==(const CWidgetInfo &wi) const {
  if (wi_ptxImage.Get() != wi.wi_ptxImage.Get()) return false;
  if (wi_mtxtToolTip.GetStoredText() != wi.wi_mtxtToolTip.GetStoredText()) return false;
  if (wi_awitlTextLines.Count() != wi.wi_awitlTextLines.Count()) return false;
  for (INDEX i = 0; i < wi_awitlTextLines.Count(); i++) {
    if (wi_awitlTextLines[i].strTitle != wi.wi_awitlTextLines[i].strTitle) return false;
    if (wi_awitlTextLines[i].strText != wi.wi_awitlTextLines[i].strText) return false;
  }
  return true;
}

CWidget::CWidget() : wid_tmFocusStateTimestamp(timGetRealTime()) { wid_cwidWidgets.SetAllocationStep(16); }

CWidget::~CWidget() {
  delete wid_pwiInfo;
  wid_pwiInfo = nullptr;
  delete wid_pwclCvarLink;
  wid_pwclCvarLink = nullptr;
  // Each child leaves the list before it goes, so that it finds nothing of
  // itself to remove.
  while (wid_cwidWidgets.Count() > 0) delete wid_cwidWidgets.Pop();
  delete wid_pwcd;
  wid_pwcd = nullptr;
  // One deleted on its own leaves its parent's children.
  CWidget *pwidParent = wid_hwidParent.Get();
  if (pwidParent != nullptr) pwidParent->wid_cwidWidgets.RemoveKeepOrder(this);
}

void CWidget::SetRelativeBox(const Box2f &box) {
  wid_boxRelative = box;
  wid_boxAbsolute = Box2l(0x7FFFFFFF, 0x7FFFFFFF, (SLONG)0x80000000, (SLONG)0x80000000);
}

void CWidget::SetParent(CWidget *pwidParent) {
  CWidget *pwidOld = wid_hwidParent.Get();
  if (pwidOld != nullptr) pwidOld->wid_cwidWidgets.RemoveKeepOrder(this);
  wid_hwidParent = pwidParent;
  if (pwidParent == nullptr) {
    wid_hmsMenuScreen = nullptr;
    return;
  }
  pwidParent->wid_cwidWidgets.Add(this);
  wid_hmsMenuScreen = pwidParent->wid_hmsMenuScreen;
}

void CWidget::SetMenuScreen(CMenuScreen *pms) { wid_hmsMenuScreen = pms; }

void CWidget::SetWidgetText(const char *strText, BOOL bColonSuffix) {
  (void)strText, (void)bColonSuffix;
  CODEGUARD_CHECK(TRUE);
}

void CWidget::SetCustomData(CWidgetCustomData *pwcd) {
  if (pwcd == wid_pwcd) return;
  delete wid_pwcd;
  wid_pwcd = pwcd;
}

void CWidget::SetTooltip(const char *strLocalised) {
  if (wid_pwiInfo == nullptr) wid_pwiInfo = new CWidgetInfo;
  wid_pwiInfo->wi_mtxtToolTip.SetStoredText(strLocalised);
}

void CWidget::SetInfo(const CWidgetInfo &wi) {
  if (wid_pwiInfo == nullptr) wid_pwiInfo = new CWidgetInfo;
  if (wid_pwiInfo != &wi) *wid_pwiInfo = wi;
}

CWidget *CWidget::FindChild(CWidget *pwidRoot, const IDENT &idChild) {
  std::deque<CWidget *> apwid;
  if (pwidRoot != nullptr) apwid.push_back(pwidRoot);
  while (!apwid.empty()) {
    CWidget *pwid = apwid.front();
    apwid.pop_front();
    if (pwid->wid_idIdentifier == idChild) return pwid;
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwid.push_back(pwid->wid_cwidWidgets[i]);
  }
  return nullptr;
}

Vector2l CWidget::GetClientSize(void) const {
  const CMenuScreen *pms = GetMenuScreen();
  if (pms == nullptr || pms->ms_vClientSize.x <= 0 || pms->ms_vClientSize.y <= 0) return Vector2l(640, 480);
  return pms->ms_vClientSize;
}

FLOAT widGetMenuScale(const CMenuScreen *pms) {
  if (men_fScaleOverride > 0.0f) return menPositiveOrOne(men_fScaleOverride);
  return pms != nullptr ? menPositiveOrOne(pms->ms_fScale) : 1.0f;
}
