#pragma once
// The option widgets under a player's input from outside bytes, for the
// fuzz entry point and the test that runs its bytes: the widget test screen
// (Game/Tests/Menus/WidgetScreen/WidgetTestScreen.h: a list of a label, a
// button, a check box, a slider, a multi-choice row and a string input with
// a scroll bar) and a virtual list of a count the first bytes give is put on
// top of the menu stack, on the dummy device. Every four bytes are then one
// input: a key down with flags and typed text (any bytes), a key up, a bound
// command, a window mouse event at a point, a focus moved by hand, a command
// dispatched as it is, a widget grayed or hidden, a value, text or selection
// set through the widgets' own setters, a frame drawn, or time passing. The
// screens are laid out after each input, as the menu does every frame, and
// every index must stay in range: caret and selection within the text, the
// text within its limit, the choice, the slider's value, the list's rows and
// scroll, the scroll bar's handle, and the virtual list's window and
// selection. Each drawn frame draws every screen, then every shown widget
// alone, on the dummy device; the check box, the slider, the multi-choice
// row, a shown scroll bar and a virtual list with items each draw something.

#include "Game/Tests/Menus/WidgetScreen/WidgetTestPalette.h"
#include "Game/Tests/Menus/WidgetScreen/WidgetTestScreen.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The dummy device, counting what it is asked to draw, with main canvases
// of its own (surfaces of no pixels) so that draw ports on it are valid.
class CWsfCountingDevice : public CGfxDevice {
public:
  ULONG cd_ctDraws = 0;
  SCanvasSurface *NewRenderCanvas(PIX, PIX, BOOL, GfxColorFormat gcf, GfxColorFormat, INDEX) override {
    SCanvasSurface *ps = new SCanvasSurface;
    ps->cs_gcfColor = gcf;
    return ps;
  }
  void ReleaseCanvasSurfaces(CCanvas *pcv) override {
    delete pcv->cv_psSurface;
    pcv->cv_psSurface = nullptr;
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX iFirstVertex) override {
    cd_ctDraws++;
    CGfxDevice::DrawPrimitives(gp, ctPrimitives, iFirstVertex);
  }
  void DrawIndexedPrimitives(GfxPrimitive gp, INDEX ctPrimitives, INDEX ctVertices, INDEX iLowestVertex) override {
    cd_ctDraws++;
    CGfxDevice::DrawIndexedPrimitives(gp, ctPrimitives, ctVertices, iLowestVertex);
  }
};

struct SWidgetScreenRun {
  INDEX wsr_ctInputs = 0;
  INDEX wsr_ctFrames = 0;
  INDEX wsr_ctVirtualItems = 0;
  // What the string input holds at the end.
  CString wsr_strText;
  // The check box's state and the slider's value at the end.
  BOOL wsr_bChecked = FALSE;
  FLOAT wsr_fValue = 0.0f;
  // The current choice of the multi-choice row at the end.
  INDEX wsr_iChoice = -1;
  // Whether a popup was on top of the widget screen at some point.
  BOOL wsr_bPopupSeen = FALSE;
};

// The fuzz run's clock, moved on by the inputs.
inline Time &wsfClock(void) {
  static Time tm = Time{(SQUAD)1000 * TIM_ONESECOND};
  return tm;
}
inline Time wsfNow(void) { return wsfClock(); }

// The keys the inputs pick from when the byte's top bit is set: the
// arrows, OK, back, page and end keys, Delete, Backspace, the shifts and
// controls and three letters.
constexpr ULONG wsf_aulKeys[] = {128, 129, 130, 131, 101, 96, 136, 137, 134, 135, 133, 98, 112, 113, 114, 115, 0x1E, 0x30};

inline ULONG wsfKey(uint8_t ub) {
  return ub & 0x80 ? wsf_aulKeys[(ub & 0x7F) % (sizeof(wsf_aulKeys) / sizeof(wsf_aulKeys[0]))] : (ULONG)ub;
}

// Whether the widget is in the tree under the root.
inline BOOL wsfIsInTree(const CWidget *pwidRoot, const CWidget *pwid) {
  for (const CWidget *pwidUp = pwid; pwidUp != nullptr; pwidUp = pwidUp->GetParent()) {
    if (pwidUp == pwidRoot) return TRUE;
  }
  return FALSE;
}

// Every screen from the lowest visible one up laid out for 640 x 480.
inline void wsfLayOutScreens(void) {
  for (CMenuScreen *pms = menGetLowestVisibleScreen(); pms != nullptr; pms = menGetScreenAbove(pms)) {
    pms->ms_vClientSize = Vector2l(WTS_CLIENT_WIDTH, WTS_CLIENT_HEIGHT);
    pms->LayoutRoot();
  }
}

// What must hold after every input.
inline void wsfCheckScreen(const SWidgetTestScreen &wts) {
  CMenuScreenStack &mss = menGetScreenStack();
  FUZZ_CHECK(mss.Contains(wts.wts_pms));
  // The focus of every screen is a widget of its own tree.
  for (CMenuScreen *pms = mss.mss_pmsTop; pms != nullptr; pms = pms->ms_pmsBelow) {
    const CWidget *pwidFocused = pms->GetFocusedWidget();
    if (pwidFocused != nullptr) FUZZ_CHECK(wsfIsInTree(pms->ms_pwidRoot, pwidFocused));
  }
  // Caret and selection within the text, the text within its limit.
  const CStringInputWidget *psi = wts.wts_psi;
  const INDEX ctChars = psi->GetLength();
  FUZZ_CHECK(ctChars >= 0 && ctChars <= WTS_TEXT_LIMIT);
  FUZZ_CHECK(psi->wid_iSelectionStartChar >= 0 && psi->wid_iSelectionStartChar <= ctChars);
  FUZZ_CHECK(psi->wid_iSelectionEndChar >= 0 && psi->wid_iSelectionEndChar <= ctChars);
  FUZZ_CHECK(std::isfinite(psi->wid_fTextClipOffset));
  // The choice among the choices.
  const CMultichoiceWidget *pmc = wts.wts_pmc;
  const INDEX ctChoices = pmc->GetChoiceCount();
  FUZZ_CHECK(pmc->GetCurrentChoice() >= -1 && pmc->GetCurrentChoice() < ctChoices);
  FUZZ_CHECK(pmc->wid_iSelectedItem >= -1 && pmc->wid_iSelectedItem < ctChoices);
  // The slider's value within its range.
  const CSliderWidget *psl = wts.wts_psl;
  FUZZ_CHECK(std::isfinite(psl->wid_fValue));
  FUZZ_CHECK(psl->wid_fValue >= psl->wid_fMinValue && psl->wid_fValue <= psl->wid_fMaxValue);
  // The list's rows counted among its children, its scroll never below its
  // top; the scroll bar's handle on its track.
  const CListWidget *plw = wts.wts_plw;
  FUZZ_CHECK(plw->wid_ctVisibleItems >= 0 && plw->wid_ctVisibleItems <= plw->wid_cwidWidgets.Count());
  FUZZ_CHECK(std::isfinite(plw->wid_vPhysicalOffset.y) && plw->wid_vPhysicalOffset.y <= 0.0f);
  const SScrollbarMetrics sm = wts.wts_psb->GetMetrics();
  FUZZ_CHECK(sm.sm_fVisible > 0.0f && sm.sm_fVisible <= 1.0f);
  // Rows hidden since may leave the list scrolled past its end until the
  // bar is drawn, which pulls it back.
  if (sm.sm_bScrolls) {
    FUZZ_CHECK(sm.sm_pixHandle >= 0 && sm.sm_pixHandleTop >= 0);
    if (sm.sm_fPosition <= 1.0f) FUZZ_CHECK(sm.sm_pixHandleTop <= std::max<PIX>(sm.sm_pixFree, 0));
  }
  // The virtual list's window: consecutive items of its rows, each row a
  // child of the list; the selection one of the items or none.
  const CVirtualListWidget *pvl = wts.wts_pvl;
  const INDEX ctRows = pvl->GetTotalRows();
  const INDEX ctPool = pvl->wid_avliItems.Count();
  FUZZ_CHECK(ctPool <= ctRows);
  FUZZ_CHECK(ctPool <= pvl->GetRowsThatFit() + 1);
  for (INDEX i = 0; i < ctPool; i++) {
    const CVirtualListItem &vli = pvl->wid_avliItems[i];
    FUZZ_CHECK(vli.vli_iVirtualIndex == pvl->wid_avliItems[0].vli_iVirtualIndex + i);
    FUZZ_CHECK(vli.vli_iVirtualIndex >= 0 && vli.vli_iVirtualIndex < ctRows);
    FUZZ_CHECK(vli.vli_pwidRow != nullptr && vli.vli_pwidRow->GetParent() == pvl);
  }
  FUZZ_CHECK(pvl->wid_iSelectedVirtualIndex >= -1 && pvl->wid_iSelectedVirtualIndex < pvl->wid_iVirtualItemCount);
}

// The widget drawn alone into its box on the screen: the draws it made.
inline ULONG wsfDrawAlone(CWsfCountingDevice &cd, CDrawPort &dp, CWidget *pwid) {
  const ULONG ctBefore = cd.cd_ctDraws;
  CDrawPort dpWidget;
  dp.GetSubDrawPort(dpWidget, widGetScreenBox(pwid));
  CWidget::RenderTree(pwid, &dpWidget);
  return cd.cd_ctDraws - ctBefore;
}

// A frame: every visible screen drawn, then each shown widget alone.
inline void wsfDrawFrame(CWsfCountingDevice &cd, CDrawPort &dp, const SWidgetTestScreen &wts) {
  wsfLayOutScreens();
  for (CMenuScreen *pms = menGetLowestVisibleScreen(); pms != nullptr; pms = menGetScreenAbove(pms)) {
    pms->Render(&dp);
  }
  CWidget *apwidDraw[] = {wts.wts_pcb, wts.wts_psl, wts.wts_pmc, wts.wts_psb, wts.wts_pvl};
  for (CWidget *pwid : apwidDraw) {
    // A hidden widget, or a row scrolled out of its list, draws nothing.
    const CWidget *pwidUp = pwid;
    while (pwidUp != nullptr && pwidUp->IsVisible()) pwidUp = pwidUp->GetParent();
    if (pwidUp != nullptr) continue;
    const ULONG ctDraws = wsfDrawAlone(cd, dp, pwid);
    const BOOL bMustDraw = pwid != wts.wts_pvl || wts.wts_pvl->wid_iVirtualItemCount > 0;
    if (bMustDraw) FUZZ_CHECK(ctDraws > 0);
  }
  wsfDrawAlone(cd, dp, wts.wts_psi);
  wsfDrawAlone(cd, dp, wts.wts_plw);
  // A shown bar has pulled its list back onto its last page.
  const SScrollbarMetrics sm = wts.wts_psb->GetMetrics();
  if (wts.wts_psb->IsVisible() && sm.sm_bScrolls) FUZZ_CHECK(sm.sm_fPosition <= 1.001f);
}

inline SWidgetScreenRun wsfFuzzWidgetScreen(const uint8_t *pubData, size_t ctBytes) {
  SWidgetScreenRun wsr;
  if (ctBytes < 3) return wsr;
  CGfxDevice *pgdBefore = gfx_pGfxDevice;
  CWsfCountingDevice *pcd = new CWsfCountingDevice;
  gfx_pGfxDevice = pcd;
  // A main canvas of the screen's size, the device's draw port.
  CRenderCanvas *prc = pcd->CreateRenderCanvas(WTS_CLIENT_WIDTH, WTS_CLIENT_HEIGHT, FALSE, GFX_RGBA8, GFX_DMAIN, 1);
  CDrawPort &dp = *prc->cv_pdpDrawPort;
  pcd->SetDrawPort(&dp, 0);
  const FLOAT fScaleWas = men_fScaleOverride;
  men_fScaleOverride = 1.0f;
  const IDENT idModeWas = menGetScreenStack().mss_idInputMode;
  timSetRealTimeSource(wsfNow);
  CMenuFramework *pmfWas = menGetFramework();
  CMenuFramework mf;
  menSetFramework(&mf);

  {
    CWidgetTestPalette wtp;
    // The first bytes: the virtual list's count (up to 100,000, most runs a
    // few hundred at most) and links to variables that do not exist.
    const INDEX ctItems = (pubData[0] & 0x80) ? ((INDEX)pubData[1] << 9 | (INDEX)pubData[2] << 1) % 100001
                                               : (INDEX)pubData[1] % (1 + (pubData[0] & 0x7F) * 4);
    SWidgetTestScreenSpec wtss;
    if (pubData[0] & 0x40) {
      wtss.wtss_strCheckboxCvar = "wsf_bNoSuchVariable";
      wtss.wtss_strSliderCvar = "wsf_fNoSuchVariable";
    }
    CMenuScreen *pms = new CMenuScreen;
    SWidgetTestScreen wts = wtsBuildWidgetScreen(pms, wtss);
    wtsAddVirtualList(wts, ctItems);
    wtsPushScreen(pms);
    wsr.wsr_ctVirtualItems = ctItems;
    wsfCheckScreen(wts);
    CWidget *const apwid[] = {wts.wts_plbl, wts.wts_pbtn, wts.wts_pcb, wts.wts_psl,
                              wts.wts_pmc,  wts.wts_psi,  wts.wts_psb, wts.wts_pvl};
    constexpr INDEX ctWidgets = (INDEX)(sizeof(apwid) / sizeof(apwid[0]));

    CProjectInstance *ppi = prjGetProjectInstance();
    // The keys may play the menus' cheat sequence: it may only turn cheats
    // off here, as a question would open a box over the screen.
    const INDEX iCheatsWas = cht_bEnableCheats;
    menResetCommandFilter();
    for (size_t iByte = 3; iByte + 4 <= ctBytes && wsr.wsr_ctInputs < 2048; iByte += 4) {
      const uint8_t ubKind = pubData[iByte], ubA = pubData[iByte + 1], ubB = pubData[iByte + 2],
                    ubC = pubData[iByte + 3];
      wsr.wsr_ctInputs++;
      cht_bEnableCheats = 2;
      switch (ubKind % 10) {
      case 0: {
        const ULONG ulFlags = ((ULONG)(ubB & 7) << 29) | (ubB & 8 ? MEN_KEY_REPEATED : 0);
        const char achText[4] = {(char)ubC, (char)(ubA ^ ubC), (char)ubB, 0};
        menOnKeyPressed(wsfKey(ubA), ulFlags, ubB & 16 ? achText : nullptr);
        break;
      }
      case 1: menOnKeyReleased(wsfKey(ubA)); break;
      case 2: menOnBoundCommandPressed((INDEX)(ubA % 24) - 2, ubB & 1); break;
      case 3:
        if (ppi != nullptr) {
          ppi->pi_pixMouseX = (PIX)ubA * 3 - 60;
          ppi->pi_pixMouseY = (PIX)ubB * 2 - 30;
        }
        menOnMouseEventFromState(ubC & 15);
        break;
      case 4: {
        CMenuScreen *pmsTop = menGetActiveScreen();
        CWidget *pwid = ubA % (ctWidgets + 1) < ctWidgets ? apwid[ubA % (ctWidgets + 1)] : nullptr;
        // A row of the virtual list, when it has one there.
        if (pwid == wts.wts_pvl && wts.wts_pvl->wid_avliItems.Count() > 0) {
          pwid = wts.wts_pvl->wid_avliItems[ubB % wts.wts_pvl->wid_avliItems.Count()].vli_pwidRow;
        }
        if (pmsTop == pms) pms->SetFocusedWidget(pwid, ubC & 1);
        break;
      }
      case 5: {
        CMenuScreen *pmsTop = menGetActiveScreen();
        if (pmsTop != nullptr) pmsTop->DispatchEvent((INDEX)ubA - 8, ubB);
        break;
      }
      case 6: {
        CWidget *pwid = apwid[ubA % ctWidgets];
        if (ubB & 1) pwid->Gray(); else pwid->Ungray();
        // The list itself stays shown: hiding it hides every row.
        if ((ubB & 2) && pwid != wts.wts_plw) pwid->Hide(); else pwid->Show();
        break;
      }
      case 7: {
        // The widgets' own setters, with values from anywhere.
        FLOAT f = 0.0f;
        const uint32_t ul = (uint32_t)ubA | (uint32_t)ubB << 8 | (uint32_t)ubC << 16 | (uint32_t)(ubKind & 0xF0) << 24;
        memcpy(&f, &ul, sizeof(f));
        switch (ubKind >> 4 & 3) {
        case 0: wts.wts_psl->SetValue(f, ubA & 1); break;
        case 1: {
          const char achText[4] = {(char)ubA, (char)ubB, (char)ubC, 0};
          // Any bytes after the text, while it stays within the limit (which
          // holds for what is typed; a screen may set any text). A shorter
          // text would leave caret and selection where they were, for the
          // next edit to clamp.
          CString str = wts.wts_psi->GetText();
          str += achText;
          if (str.Length() <= WTS_TEXT_LIMIT) wts.wts_psi->SetText(str.ConstData());
          break;
        }
        case 2: wts.wts_psi->SetSelection((INDEX)ubA - 8, (INDEX)ubB - 8); break;
        default: wts.wts_pcb->SetChecked(ubA & 1, ubB & 1, (INDEX)(ubC % 24) - 2); break;
        }
        break;
      }
      case 8:
        wsfDrawFrame(*pcd, dp, wts);
        wsr.wsr_ctFrames++;
        break;
      default: wsfClock().value += (SQUAD)ubA * TIM_ONESECOND / 50; break;
      }
      if (menGetActiveScreen() != pms) wsr.wsr_bPopupSeen = TRUE;
      wsfLayOutScreens();
      menDeleteClosedScreens();
      wsfCheckScreen(wts);
    }
    wsfDrawFrame(*pcd, dp, wts);
    wsr.wsr_ctFrames++;
    wsr.wsr_strText = wts.wts_psi->GetText();
    cht_bEnableCheats = iCheatsWas;
    menResetCommandFilter();
    wsr.wsr_bChecked = wts.wts_pcb->wid_bChecked;
    wsr.wsr_fValue = wts.wts_psl->wid_fValue;
    wsr.wsr_iChoice = wts.wts_pmc->GetCurrentChoice();
    // The popups close; the screen goes.
    CMenuScreenStack &mss = menGetScreenStack();
    while (mss.mss_pmsTop != nullptr && mss.mss_pmsTop != pms) mss.mss_pmsTop->Close();
    menDeleteClosedScreens();
    wtsPopScreen(pms);
    delete pms;
  }

  menSetFramework(pmfWas);
  timSetRealTimeSource(nullptr);
  menGetScreenStack().mss_idInputMode = idModeWas;
  men_fScaleOverride = fScaleWas;
  pcd->gd_pdpCurrent = nullptr;
  delete prc;
  gfx_pGfxDevice = pgdBefore;
  delete pcd;
  return wsr;
}
