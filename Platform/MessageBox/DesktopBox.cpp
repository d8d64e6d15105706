/*
 * Shows a modal message box in an SDL window of its own and waits until a button is chosen. The
 * layout is computed once, and the window is then painted in software from it and from the
 * highlighted and pressed buttons. The loop hands the box's own events to the handlers, which
 * change the shared run state and redraw; an answer of 0 or more in that state ends the loop.
 * Input for other windows is dropped meanwhile, while their other events are kept and queued again
 * after the box is gone. Focus, GL context and the video subsystem are put back at the end.
 */
#include "Platform/MessageBox/DesktopBox.h"
#include "Platform/MessageBox/BoxLayout.h"
#include "Platform/PlatformSDL.h"
#include "Platform/PlatformSignals.h"
#include "Engine/Base/Text/GlyphArt.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <set>
#include <vector>

namespace {

// How long the box waits for an event before it looks for a quit request.
constexpr int iBoxPollMS = 100;
// The most events of the other windows kept while the box is open.
constexpr size_t ctBoxKeptEvents = 512;

struct SBoxColors {
  Uint32 bc_ulBackground, bc_ulText, bc_ulButton, bc_ulPressed, bc_ulBorder, bc_ulHighlight;
};

// The values are packed for one pixel format, so they are made anew from the surface at each
// drawing.
SBoxColors BoxColors(const SDL_PixelFormat *ppf) {
  return {SDL_MapRGB(ppf, 56, 56, 56),    SDL_MapRGB(ppf, 232, 232, 232), SDL_MapRGB(ppf, 88, 88, 88),
          SDL_MapRGB(ppf, 112, 112, 112), SDL_MapRGB(ppf, 128, 128, 128), SDL_MapRGB(ppf, 232, 232, 232)};
}

void FillBoxRect(SDL_Surface *psf, PIX pixX, PIX pixY, PIX pixW, PIX pixH, Uint32 ulColor) {
  const SDL_Rect rc = {pixX, pixY, pixW, pixH};
  SDL_FillRect(psf, &rc, ulColor);
}

// A code point above 0x7F is drawn with glyph 0 but still takes one cell, so the drawn width
// agrees with the layout. Each '#' of the glyph becomes a block of 2 by 2 pixels.
void DrawBoxText(SDL_Surface *psf, const std::u32string &str, PIX pixX, PIX pixY, Uint32 ulColor) {
  for (size_t iChar = 0; iChar < str.size(); iChar++) {
    const char32_t ch = str[iChar];
    const SGlyphArt &ga = strGlyphArtOf(ch <= 0x7F ? (INDEX)ch : 0);
    const PIX pixCellX = pixX + (PIX)iChar * PLT_BOX_ADVANCE;
    for (PIX y = 0; y < STR_GLYPH_ART_HEIGHT; y++) {
      for (PIX x = 0; x < STR_GLYPH_ART_WIDTH; x++) {
        if (ga.ga_astrRows[y][x] != '#') continue;
        FillBoxRect(psf, pixCellX + x * PLT_BOX_SCALE, pixY + y * PLT_BOX_SCALE, PLT_BOX_SCALE, PLT_BOX_SCALE, ulColor);
      }
    }
  }
}

void DrawBox(SDL_Window *pw, const SPltBoxLayout &bl, INDEX iHighlight, INDEX iPressed) {
  // The surface is asked for at each drawing and not stored, because SDL makes the old one invalid
  // when the window changes size.
  SDL_Surface *psf = SDL_GetWindowSurface(pw);
  if (psf == nullptr) return;
  const SBoxColors bc = BoxColors(psf->format);
  SDL_FillRect(psf, nullptr, bc.bc_ulBackground);
  for (size_t i = 0; i < bl.bl_astrLines.size(); i++) {
    DrawBoxText(psf, bl.bl_astrLines[i], bl.bl_pixTextX, bl.bl_pixTextY + (PIX)i * PLT_BOX_LINE_HEIGHT, bc.bc_ulText);
  }
  for (size_t i = 0; i < bl.bl_abrButtons.size(); i++) {
    const SPltBoxRect &br = bl.bl_abrButtons[i];
    const BOOL bHighlight = (INDEX)i == iHighlight;
    const PIX pixBorder = bHighlight ? 2 : 1;
    // The border is what stays visible of this full rectangle after the smaller one is filled over
    // it: 2 pixels wide for the highlighted button, 1 for the others.
    FillBoxRect(psf, br.br_pixX, br.br_pixY, br.br_pixWidth, br.br_pixHeight,
                bHighlight ? bc.bc_ulHighlight : bc.bc_ulBorder);
    FillBoxRect(psf, br.br_pixX + pixBorder, br.br_pixY + pixBorder, br.br_pixWidth - 2 * pixBorder,
                br.br_pixHeight - 2 * pixBorder, (INDEX)i == iPressed ? bc.bc_ulPressed : bc.bc_ulButton);
    const std::u32string &strLabel = bl.bl_astrLabels[i];
    // The spacing after the last character is left out so that the label sits in the middle: two
    // characters take 24 - 2 = 22 pixels and start 33 into a button of 88.
    const PIX pixLabel = (PIX)strLabel.size() * PLT_BOX_ADVANCE - PLT_BOX_SCALE;
    DrawBoxText(psf, strLabel, br.br_pixX + (br.br_pixWidth - pixLabel) / 2,
                br.br_pixY + (br.br_pixHeight - PLT_BOX_GLYPH_HEIGHT) / 2 + PLT_BOX_SCALE, bc.bc_ulText);
  }
  SDL_UpdateWindowSurface(pw);
}

// The box draws into a window surface of its own, while the program's GL
// context stays current: a surface that SDL makes through its 2D renderer
// would make a context of the box's current instead.
class CKeptGLContext {
public:
  CKeptGLContext() : kgc_pw(SDL_GL_GetCurrentWindow()), kgc_pvContext(SDL_GL_GetCurrentContext()) {}
  ~CKeptGLContext() {
    // Without a context at the start there is nothing to restore, and one that is still current is
    // left alone.
    if (kgc_pvContext != nullptr && SDL_GL_GetCurrentContext() != kgc_pvContext) SDL_GL_MakeCurrent(kgc_pw, kgc_pvContext);
  }
  CKeptGLContext(const CKeptGLContext &) = delete;
  CKeptGLContext &operator=(const CKeptGLContext &) = delete;

private:
  SDL_Window *kgc_pw;
  SDL_GLContext kgc_pvContext;
};

// The window an event is for; 0 for events of no window.
Uint32 EventWindow(const SDL_Event &e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    // SDL gives no window the ID 0, so such events never count as the box's own.
    default: return 0;
  }
}

// Input from the user: what a modal box takes from the other windows.
BOOL IsUserInput(Uint32 ulType) {
  // The ranges rely on how SDL numbers its event types. Controllers being plugged in or removed
  // fall outside them, so the program still learns of those after the box.
  return (ulType >= SDL_KEYDOWN && ulType <= SDL_MOUSEWHEEL) ||
         (ulType >= SDL_JOYAXISMOTION && ulType <= SDL_JOYBUTTONUP) ||
         (ulType >= SDL_CONTROLLERAXISMOTION && ulType <= SDL_CONTROLLERBUTTONUP) ||
         (ulType >= SDL_CONTROLLERTOUCHPADDOWN && ulType <= SDL_CONTROLLERSENSORUPDATE) ||
         (ulType >= SDL_FINGERDOWN && ulType <= SDL_MULTIGESTURE) || ulType == SDL_SENSORUPDATE;
}

// The box's state between events.
struct SBoxRun {
  const SPltDesktopBox *brn_pdb;
  SPltBoxLayout brn_bl;
  SDL_Window *brn_pw = nullptr;
  // Stays within 0 and the button count - 1, as it is used as the answer without another check.
  INDEX brn_iHighlight = 0;
  INDEX brn_iPressed = -1;  // the button the left mouse button went down on
  // Negative while the box waits; the loop runs until it is 0 or more.
  INDEX brn_iAnswer = -1;
  std::set<SDL_Scancode> brn_ascDown;  // keys that went down in the box
};

// The index of the button under the point, or -1 in the margins, the text and the gaps between
// buttons.
INDEX ButtonAt(const SBoxRun &brn, PIX pixX, PIX pixY) {
  for (size_t i = 0; i < brn.brn_bl.bl_abrButtons.size(); i++) {
    if (brn.brn_bl.bl_abrButtons[i].Contains(pixX, pixY)) return (INDEX)i;
  }
  return -1;
}

// Moving the highlight acts when a key goes down, answering when it comes up again. The release is
// thus taken by the box and does not reach the window behind it.
void OnBoxKey(SBoxRun &brn, const SDL_KeyboardEvent &ke) {
  const SDL_Scancode sc = ke.keysym.scancode;
  const INDEX ct = brn.brn_pdb->db_ctButtons;
  if (ke.type == SDL_KEYDOWN) {
    brn.brn_ascDown.insert(sc);
    const BOOL bBack = sc == SDL_SCANCODE_LEFT || sc == SDL_SCANCODE_UP ||
                       (sc == SDL_SCANCODE_TAB && (ke.keysym.mod & KMOD_SHIFT));
    const BOOL bOn = sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_DOWN || sc == SDL_SCANCODE_TAB;
    // Adding the count before taking 1 off keeps the remainder from going negative: with 3
    // buttons, 0 goes to 2. Shift+Tab sets both flags, so going back must be tested first.
    if (bBack) brn.brn_iHighlight = (brn.brn_iHighlight + ct - 1) % ct;
    else if (bOn) brn.brn_iHighlight = (brn.brn_iHighlight + 1) % ct;
    if (bBack || bOn) DrawBox(brn.brn_pw, brn.brn_bl, brn.brn_iHighlight, brn.brn_iPressed);
    return;
  }
  // A key held since before the box opened has no press recorded here, so letting go of it answers
  // nothing.
  if (brn.brn_ascDown.erase(sc) == 0) return;
  if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER || sc == SDL_SCANCODE_SPACE ||
      sc == SDL_SCANCODE_RETURN2) {
    brn.brn_iAnswer = brn.brn_iHighlight;
  } else if (sc == SDL_SCANCODE_ESCAPE) {
    // With a negative db_iEscape the answer stays negative and the box stays open.
    brn.brn_iAnswer = brn.brn_pdb->db_iEscape;
  }
}

void OnBoxEvent(SBoxRun &brn, const SDL_Event &e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        brn.brn_iAnswer = brn.brn_pdb->db_iEscape;
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        DrawBox(brn.brn_pw, brn.brn_bl, brn.brn_iHighlight, brn.brn_iPressed);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnBoxKey(brn, e.key); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      brn.brn_iPressed = ButtonAt(brn, e.button.x, e.button.y);
      // The highlight follows the mouse, so a later Enter takes the button that was last pressed.
      if (brn.brn_iPressed >= 0) brn.brn_iHighlight = brn.brn_iPressed;
      DrawBox(brn.brn_pw, brn.brn_bl, brn.brn_iHighlight, brn.brn_iPressed);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // Letting go outside the pressed button cancels the click.
      if (brn.brn_iPressed >= 0 && ButtonAt(brn, e.button.x, e.button.y) == brn.brn_iPressed) {
        brn.brn_iAnswer = brn.brn_iPressed;
      }
      brn.brn_iPressed = -1;
      DrawBox(brn.brn_pw, brn.brn_bl, brn.brn_iHighlight, brn.brn_iPressed);
      break;
    default: break;
  }
}

// Waits for the answer; the events of the other windows that are not input
// go to the list.
void RunBoxLoop(SBoxRun &brn, std::vector<SDL_Event> &aeKept) {
  const Uint32 ulBox = SDL_GetWindowID(brn.brn_pw);
  while (brn.brn_iAnswer < 0) {
    // Looked at on each pass, and the wait below ends after 100 ms at the latest, so a quit
    // request is noticed even when no events come. The break ends the loop even if db_iEscape is
    // negative.
    if (pltIsQuitRequested()) {
      brn.brn_iAnswer = brn.brn_pdb->db_iEscape;
      break;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, iBoxPollMS) == 0) continue;
    const Uint32 ulWindow = EventWindow(e);
    if (ulWindow == ulBox) {
      OnBoxEvent(brn, e);
    } else if (!IsUserInput(e.type) && aeKept.size() < ctBoxKeptEvents) {
      // Events are held in a list because pushing them back now would make the next wait return
      // them at once. Beyond 512 they are dropped.
      aeKept.push_back(e);
    }
  }
}

}  // namespace

// Returns the index of the chosen button, or db_iEscape when the box is dismissed or a quit is
// requested. It gives -1 when there are no buttons, or when video or the window can't be had.
INDEX pltRunDesktopBox(const SPltDesktopBox &db) {
  if (db.db_ctButtons < 1 || db.db_astrButtons == nullptr) return -1;
  // Remembers whether video was off, so that the exits below shut it down only if this call
  // started it.
  const BOOL bStarted = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (bStarted && !pltInitSDLSubSystem(SDL_INIT_VIDEO)) return -1;
  // The window that has the keyboard gets it back: what the desktop told
  // of the focus is read first.
  SDL_PumpEvents();
  SDL_Window *pwBefore = SDL_GetKeyboardFocus();
  if (pwBefore == nullptr) pwBefore = SDL_GetMouseFocus();
  // SDL answers a negative index on failure, which becomes the first display.
  const int iDisplay = pwBefore != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(pwBefore)) : 0;
  SDL_Rect rcUsable = {0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(iDisplay, &rcUsable) != 0) rcUsable = {0, 0, 1024, 768};

  // Must come before the window is made, as that is what could change the current context; the
  // destructor restores it on each return from here on.
  const CKeptGLContext kgc;
  // Window surfaces in plain memory, not through a GL renderer, unless the
  // user asks otherwise.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SBoxRun brn;
  brn.brn_pdb = &db;
  brn.brn_bl = pltLayOutBox(db.db_strText, db.db_astrButtons, db.db_ctButtons, std::max(rcUsable.w - 80, 320));
  // Keeps a default outside the buttons in range. The check at the top ensures at least one
  // button, without which the clamp's bounds would be reversed.
  brn.brn_iHighlight = std::clamp<INDEX>(db.db_iDefault, 0, db.db_ctButtons - 1);
  {
    CSDLDriverAllocations sdaDrivers;
    // Created hidden, so that the first picture is drawn before the window is seen.
    brn.brn_pw = SDL_CreateWindow(db.db_strTitle != nullptr ? db.db_strTitle : "",
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(iDisplay), SDL_WINDOWPOS_CENTERED_DISPLAY(iDisplay),
                                  brn.brn_bl.bl_pixWidth, brn.brn_bl.bl_pixHeight,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
  }
  if (brn.brn_pw == nullptr) {
    if (bStarted) pltQuitSDLSubSystem(SDL_INIT_VIDEO);
    return -1;
  }
  if (pwBefore != nullptr) SDL_SetWindowModalFor(brn.brn_pw, pwBefore);
  DrawBox(brn.brn_pw, brn.brn_bl, brn.brn_iHighlight, brn.brn_iPressed);
  SDL_ShowWindow(brn.brn_pw);
  // Shown, it takes the keyboard: a desktop without a window manager would
  // leave the focus where it was.
  SDL_RaiseWindow(brn.brn_pw);
  SDL_SetWindowInputFocus(brn.brn_pw);
  DrawBox(brn.brn_pw, brn.brn_bl, brn.brn_iHighlight, brn.brn_iPressed);

  std::vector<SDL_Event> aeKept;
  RunBoxLoop(brn, aeKept);
  // The box goes first, so that the focus is given back with no modal window left above the
  // earlier one.
  SDL_DestroyWindow(brn.brn_pw);
  if (pwBefore != nullptr) {
    SDL_RaiseWindow(pwBefore);
    SDL_SetWindowInputFocus(pwBefore);
  }
  // Queued again in the order they came, now that the box's loop can no longer take them.
  for (SDL_Event &e : aeKept) SDL_PushEvent(&e);
  if (bStarted) pltQuitSDLSubSystem(SDL_INIT_VIDEO);
  return brn.brn_iAnswer;
}
