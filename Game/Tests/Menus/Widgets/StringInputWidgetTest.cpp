// The string input: characters typed, refused and replaced, the editing
// keys, the caret commands, mouse selection, the scroll that keeps the caret
// in view, the blink and the refusal flash, and what it draws.
#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Menus/Widgets/StringInput/StringInputWidget.h"
#include "Game/Menus/Framework/Services/WidgetText.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace wts;

namespace {

// Every character is 5 pixels wide at the 10-pixel size the tests draw at.
class StringInput : public WidgetFixture {
protected:
  Ptr<CFont> si_pfnt;
  CFontInstance si_fi;
  CStringInputWidget *si_pwid = nullptr;

  void SetUp() override {
    WidgetFixture::SetUp();
    men_fScaleOverride = 1.0f;
    si_pfnt = new (mdTypeOf<CFont>()) CFont;
    si_pfnt->fnt_pixScrCellHeight = 10;
    si_pfnt->fnt_afcFontCharacters.Push().fc_ulScrCellWidth = 5;
    si_fi.SetFont(si_pfnt.Get());
    si_fi.SetSize(FNT_ABSOLUTE, 10.0f);
    menRegisterFontInstance("StringInputTest", &si_fi);
    wf_pms->CreateRootWidget();
    si_pwid = NewWidget<CStringInputWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 200, 20), "Name");
    si_pwid->wid_mtxtText.mtxt_idFontTemplate = IDENT("StringInputTest");
    si_pwid->wid_fFontSize = 10.0f;
    // Twenty characters wide, from x 10.
    si_pwid->wid_boxText = Box2f(10, 0, 110, 10);
    LayOut(wf_pms->ms_pwidRoot);
  }
  void TearDown() override {
    menRegisterFontInstance("StringInputTest", nullptr);
    WidgetFixture::TearDown();
  }

  void Given(const char *strText, INDEX iAnchor, INDEX iCaret) {
    si_pwid->SetText(strText);
    si_pwid->wid_iSelectionStartChar = iAnchor;
    si_pwid->wid_iSelectionEndChar = iCaret;
  }
  BOOL Type(const char *strTyped) {
    CString str(strTyped);
    return si_pwid->OnCharDown(str);
  }
  BOOL Command(INDEX iCommand) { return si_pwid->OnCommandPressed(iCommand, 0); }
  void Hold(ULONG ulKey) { EXPECT_TRUE(si_pwid->OnKeyDown(ulKey)); }
  void Release(ULONG ulKey) { EXPECT_TRUE(si_pwid->OnKeyUp(ulKey)); }
  std::string Text(void) const { return si_pwid->GetText().ConstData(); }
  // "anchor,caret".
  std::string Selection(void) const {
    return std::to_string(si_pwid->wid_iSelectionStartChar) + "," + std::to_string(si_pwid->wid_iSelectionEndChar);
  }
};

TEST_F(StringInput, ANewInputIsFocusableNotGlowableEmptyAndReflectedInOrder) {
  CStringInputWidget *pwid = new CStringInputWidget;
  EXPECT_TRUE(pwid->IsFocusable());
  EXPECT_FALSE(pwid->wid_wsStates & WS_GLOWABLE);
  EXPECT_STREQ(pwid->GetText(), "");
  EXPECT_EQ(pwid->wid_ulEditTextLimit, 0u);
  const CMenuPalette *pmp = menGetMenuPalette();
  EXPECT_EQ(pwid->wid_fFontSize, pmp != nullptr ? pmp->mp_fFontSizeLarge : 40.0f);
  // Neither flashing nor hidden from the start.
  EXPECT_EQ(pwid->GetTextColor() >> 24, pwid->GetCurrentColor() >> 24);
  EXPECT_TRUE(pwid->IsCaretVisible());
  delete pwid;
  const std::vector<std::string> astrExpected = {
    "wid_mtxtText", "wid_fFontSize", "wid_boxText", "wid_iSelectionStartChar", "wid_iSelectionEndChar",
    "wid_bShiftKeyPressed", "wid_bCtrlKeyPressed", "wid_fTextClipOffset", "wid_ulEditTextLimit", "wid_tmBlink",
    "wid_tmCaretMove"};
  CDataType *pdt = mdTypeOf<CStringInputWidget>();
  ASSERT_NE(pdt, nullptr);
  EXPECT_TRUE(mdIsDerivedFrom(pdt, mdTypeOf<CWidget>()));
  std::vector<std::string> astrMembers;
  for (INDEX i = 0; pdt->GetMemberRecord(i) != nullptr; i++) {
    astrMembers.push_back(pdt->GetMemberRecord(i)->stm_idName.GetName());
  }
  EXPECT_EQ(astrMembers, astrExpected);
}

TEST_F(StringInput, TypedCharactersGoInAtTheCaretOneCodePointAtATime) {
  Given("ac", 1, 1);
  EXPECT_TRUE(Type("b"));
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Selection(), "2,2");
  // Only the first character of what was typed, never a part of it.
  EXPECT_TRUE(Type("\xC3\xA9x"));
  EXPECT_EQ(Text(), "ab\xC3\xA9" "c");
  EXPECT_EQ(Selection(), "3,3");
  EXPECT_EQ(si_pwid->GetLength(), 4);
  // The caret counts characters: it now stands between the two-byte one
  // and "c", and Backspace takes the whole character.
  Type("\xE2\x82\xAC");
  EXPECT_EQ(Text(), "ab\xC3\xA9\xE2\x82\xAC" "c");
  EXPECT_TRUE(si_pwid->OnKeyDown(SIW_KEY_BACKSPACE));
  EXPECT_TRUE(si_pwid->OnKeyDown(SIW_KEY_BACKSPACE));
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(Selection(), "2,2");
}

TEST_F(StringInput, MalformedBytesInsertTheReplacementCharacterAndACarriageReturnNothing) {
  struct SCase {
    const char *strTyped;
    const char *strResult;
  } aCases[] = {
    {"\xC3", "a\xEF\xBF\xBD"},              // cut short by the end
    {"\xC3" "A", "a\xEF\xBF\xBD"},          // cut short by another character
    {"\x80", "a\xEF\xBF\xBD"},              // a stray continuation byte
    {"\xF8\x88\x80\x80\x80", "a\xEF\xBF\xBD"},  // no such lead byte
    {"\xC0\xAF", "a\xEF\xBF\xBD"},          // over-long
    {"\xED\xA0\x80", "a\xEF\xBF\xBD"},      // a surrogate half
    {"\x1F", "a\x1F"},                      // the character 31 itself
    {"\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},  // beyond 16 bits
    {"\r", "a"},
    {"\rb", "a"},
    {"", "a"},
  };
  for (const SCase &c : aCases) {
    Given("a", 1, 1);
    EXPECT_TRUE(Type(c.strTyped));
    EXPECT_EQ(Text(), c.strResult) << testing::PrintToString(c.strTyped);
    const INDEX ctChars = si_pwid->GetLength();
    EXPECT_EQ(Selection(), std::to_string(ctChars) + "," + std::to_string(ctChars));
  }
}

TEST_F(StringInput, AFullFieldTakesNothingAndFlashesForThreeStepsOf200ms) {
  const Time tmStart = Now();
  si_pwid->wid_ulEditTextLimit = 3;
  // The limit counts characters, not bytes.
  Given("\xC3\xA9\xC3\xA9", 2, 2);
  Type("x");
  EXPECT_EQ(Text(), "\xC3\xA9\xC3\xA9x");
  const COLOR colSteady = si_pwid->GetTextColor();
  EXPECT_EQ(colSteady >> 24, 0xFFu);
  // A selection does not make room either.
  si_pwid->wid_iSelectionStartChar = 0;
  EXPECT_TRUE(Type("y"));
  EXPECT_EQ(Text(), "\xC3\xA9\xC3\xA9x");
  struct SCase {
    DOUBLE dSeconds;
    COLOR colAlpha;
  } aCases[] = {
    {0.0, 0x40}, {0.1, 0x40},  {0.19, 0x40}, {0.21, 0xFF}, {0.39, 0xFF},
    {0.41, 0x40}, {0.59, 0x40}, {0.61, 0xFF}, {0.9, 0xFF},
  };
  for (const SCase &c : aCases) {
    SetSecondsAfter(tmStart, c.dSeconds);
    const COLOR col = si_pwid->GetTextColor();
    EXPECT_EQ(col >> 24, c.colAlpha) << c.dSeconds;
    EXPECT_EQ(col & 0xFFFFFFu, colSteady & 0xFFFFFFu) << c.dSeconds;
  }
  // A text longer than the limit (set by the screen) does not grow either.
  SetSecondsAfter(tmStart, 0.0);
  Given("abcdef", 6, 6);
  Type("g");
  EXPECT_EQ(Text(), "abcdef");
  si_pwid->wid_ulEditTextLimit = 0;
  Type("g");
  EXPECT_EQ(Text(), "abcdefg");
}

TEST_F(StringInput, TypingOverASelectionReplacesItAndBackspaceOrDeleteRemovesExactlyIt) {
  struct SCase {
    INDEX iAnchor, iCaret;
    const char *strTyped;  // null: the key
    ULONG ulKey;
    const char *strResult;
    const char *strSelection;
  } aCases[] = {
    {1, 4, "X", 0, "aXef", "2,2"},
    {4, 1, "X", 0, "aXef", "2,2"},
    {0, 6, "X", 0, "X", "1,1"},
    {1, 4, nullptr, SIW_KEY_BACKSPACE, "aef", "1,1"},
    {4, 1, nullptr, SIW_KEY_DELETE, "aef", "1,1"},
    // Without a selection: the character before or at the caret, if any.
    {3, 3, nullptr, SIW_KEY_BACKSPACE, "abdef", "2,2"},
    {0, 0, nullptr, SIW_KEY_BACKSPACE, "abcdef", "0,0"},
    {3, 3, nullptr, SIW_KEY_DELETE, "abcef", "3,3"},
    {6, 6, nullptr, SIW_KEY_DELETE, "abcdef", "6,6"},
    // A caret left past a text set shorter under it.
    {9, 12, nullptr, SIW_KEY_BACKSPACE, "abcde", "5,5"},
  };
  for (const SCase &c : aCases) {
    Given("abcdef", c.iAnchor, c.iCaret);
    if (c.strTyped != nullptr) {
      Type(c.strTyped);
    } else {
      EXPECT_TRUE(si_pwid->OnKeyDown(c.ulKey));
    }
    EXPECT_EQ(Text(), c.strResult) << c.iAnchor << " " << c.iCaret << " " << c.ulKey;
    EXPECT_EQ(Selection(), c.strSelection) << c.iAnchor << " " << c.iCaret << " " << c.ulKey;
  }
}

TEST_F(StringInput, HomeAndEndMoveTheCaretAndWithShiftSelectFromIt) {
  Given("hello", 3, 3);
  Hold(SIW_KEY_LSHIFT);
  Hold(SIW_KEY_HOME);
  EXPECT_EQ(Selection(), "3,0");
  Hold(SIW_KEY_END);
  EXPECT_EQ(Selection(), "3,5");
  Release(SIW_KEY_LSHIFT);
  Hold(SIW_KEY_HOME);
  EXPECT_EQ(Selection(), "0,0");
  Hold(SIW_KEY_END);
  EXPECT_EQ(Selection(), "5,5");
  // The right Shift counts as well; other keys are not the input's.
  Hold(SIW_KEY_RSHIFT);
  Hold(SIW_KEY_HOME);
  EXPECT_EQ(Selection(), "5,0");
  Release(SIW_KEY_RSHIFT);
  EXPECT_FALSE(si_pwid->OnKeyDown(101));
  EXPECT_FALSE(si_pwid->OnKeyDown(130));
  EXPECT_TRUE(si_pwid->OnKeyUp(101));
}

TEST_F(StringInput, ControlLeftAndRightStopAtTheNeighbouringSpace) {
  struct SCase {
    const char *strText;
    INDEX iFrom;
    INDEX iCommand;
    INDEX iTo;
  } aCases[] = {
    {"hello big world", 15, MC_LEFT, 10},
    {"hello big world", 10, MC_LEFT, 6},
    {"hello big world", 12, MC_LEFT, 10},
    {"hello big world", 6, MC_LEFT, 0},
    {"hello big world", 0, MC_LEFT, 0},
    {"nospaces", 8, MC_LEFT, 0},
    {"hello big world", 0, MC_RIGHT, 5},
    {"hello big world", 5, MC_RIGHT, 9},
    {"hello big world", 9, MC_RIGHT, 15},
    {"hello big world", 15, MC_RIGHT, 15},
    {"nospaces", 0, MC_RIGHT, 8},
    // Characters, not bytes.
    {"\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9", 7, MC_LEFT, 4},
  };
  Hold(SIW_KEY_LCONTROL);
  for (const SCase &c : aCases) {
    Given(c.strText, c.iFrom, c.iFrom);
    EXPECT_TRUE(Command(c.iCommand));
    EXPECT_EQ(Selection(), std::to_string(c.iTo) + "," + std::to_string(c.iTo)) << c.strText << " " << c.iFrom;
  }
  // With Shift the word is selected.
  Hold(SIW_KEY_RSHIFT);
  Given("hello big world", 15, 15);
  Command(MC_LEFT);
  EXPECT_EQ(Selection(), "15,10");
  Release(SIW_KEY_RSHIFT);
  Release(SIW_KEY_RCONTROL);
  EXPECT_FALSE(si_pwid->wid_bCtrlKeyPressed);
}

TEST_F(StringInput, LeftAndRightMoveOrExtendByOneAndCollapseASelection) {
  struct SCase {
    BOOL bShift;
    INDEX iAnchor, iCaret;
    INDEX iCommand;
    const char *strSelection;
  } aCases[] = {
    {FALSE, 2, 2, MC_LEFT, "1,1"},
    {FALSE, 0, 0, MC_LEFT, "0,0"},
    {FALSE, 2, 2, MC_RIGHT, "3,3"},
    {FALSE, 4, 4, MC_RIGHT, "4,4"},
    {FALSE, 1, 3, MC_LEFT, "1,1"},
    {FALSE, 3, 1, MC_LEFT, "1,1"},
    {FALSE, 1, 3, MC_RIGHT, "3,3"},
    {FALSE, 3, 1, MC_RIGHT, "3,3"},
    {TRUE, 2, 2, MC_LEFT, "2,1"},
    {TRUE, 1, 3, MC_RIGHT, "1,4"},
    {TRUE, 1, 3, MC_LEFT, "1,2"},
    {TRUE, 0, 0, MC_LEFT, "0,0"},
    // Every other command is taken; without Shift it collapses onto the caret.
    {FALSE, 1, 3, MC_UP, "3,3"},
    {FALSE, 3, 1, MC_OK, "1,1"},
    {TRUE, 1, 3, MC_DOWN, "1,3"},
  };
  for (const SCase &c : aCases) {
    Given("abcd", c.iAnchor, c.iCaret);
    if (c.bShift) Hold(SIW_KEY_LSHIFT);
    EXPECT_TRUE(Command(c.iCommand));
    if (c.bShift) Release(SIW_KEY_LSHIFT);
    EXPECT_EQ(Selection(), c.strSelection) << c.bShift << " " << c.iAnchor << " " << c.iCaret << " " << c.iCommand;
  }
  // The space comes as a typed character.
  Given("abcd", 1, 3);
  EXPECT_FALSE(Command(MC_SPACE));
  EXPECT_EQ(Selection(), "1,3");
}

TEST_F(StringInput, APressPlacesTheCaretADragSelectsFromItAndADoublePressSelectsAll) {
  // Boundaries at x 10, 15, 20, ... (the text area starts at 10).
  Given("abcdef", 0, 0);
  si_pwid->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(17.0f, 5.0f));
  EXPECT_EQ(Selection(), "1,1");
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), si_pwid);
  si_pwid->OnMouseEvent(WME_MOUSE_MOVE, Vector2f(31.0f, 5.0f));
  EXPECT_EQ(Selection(), "1,4");
  // Past either end: the ends.
  si_pwid->OnMouseEvent(WME_MOUSE_MOVE, Vector2f(500.0f, 5.0f));
  EXPECT_EQ(Selection(), "1,6");
  si_pwid->OnMouseEvent(WME_MOUSE_MOVE, Vector2f(-50.0f, 5.0f));
  EXPECT_EQ(Selection(), "1,0");
  si_pwid->OnMouseEvent(WME_LMOUSE_UP, Vector2f(0.0f, 5.0f));
  EXPECT_EQ(wf_pms->ms_hwidMouseTarget.Get(), nullptr);
  // Not captured, the pointer moves nothing.
  si_pwid->OnMouseEvent(WME_MOUSE_MOVE, Vector2f(31.0f, 5.0f));
  EXPECT_EQ(Selection(), "1,0");
  // Halfway between two boundaries: the right one.
  si_pwid->OnMouseEvent(WME_LMOUSE_DOWN, Vector2f(17.5f, 5.0f));
  EXPECT_EQ(Selection(), "2,2");
  si_pwid->OnMouseEvent(WME_LMOUSE_DOWN2X, Vector2f(17.5f, 5.0f));
  EXPECT_EQ(Selection(), "0,6");
  si_pwid->OnMouseEvent(WME_LMOUSE_UP, Vector2f(0.0f, 5.0f));
}

TEST_F(StringInput, ThePointerFindsCharactersWhereTheAlignmentAndTheScrollDrewThem) {
  Given("abcd", 0, 0);
  // A right-aligned text of 20 pixels in the 100 of the area: 90 to 110.
  si_pwid->wid_mtxtText.mtxt_taTextAlignH = GFU_TEXTALIGN_RIGHT;
  EXPECT_EQ(si_pwid->GetCharacterAt(96.0f), 1);
  si_pwid->wid_mtxtText.mtxt_taTextAlignH = GFU_TEXTALIGN_CENTER;
  EXPECT_EQ(si_pwid->GetCharacterAt(51.0f), 0);
  EXPECT_EQ(si_pwid->GetCharacterAt(56.0f), 1);
  // Left-aligned and scrolled 40 pixels to the left.
  si_pwid->wid_mtxtText.mtxt_taTextAlignH = GFU_TEXTALIGN_LEFT;
  si_pwid->SetText("abcdefghijklmnopqrstuvwxyz");
  si_pwid->wid_fTextClipOffset = -40.0f;
  EXPECT_EQ(si_pwid->GetCharacterAt(11.0f), 8);
}

TEST_F(StringInput, AWideTextScrollsSoThatTheCaretStaysInTheArea) {
  // 26 characters: 130 pixels in an area of 100.
  struct SCase {
    ETextAlignHorizontal tah;
    FLOAT fOffsetBefore;
    INDEX iCaret;
    FLOAT fOffset;
  } aCases[] = {
    {GFU_TEXTALIGN_LEFT, 0, 26, -30},    // the caret at the end: the end at the right edge
    {GFU_TEXTALIGN_LEFT, -30, 2, -10},   // the caret left of the area: at its left edge
    {GFU_TEXTALIGN_LEFT, -30, 10, -30},  // in view: no change
    {GFU_TEXTALIGN_LEFT, -100, 20, -30}, // no gap after the text's end
    {GFU_TEXTALIGN_LEFT, 20, 3, 0},      // nor before its start
    {GFU_TEXTALIGN_RIGHT, 0, 0, 30},     // right-aligned, the start at the left edge
    {GFU_TEXTALIGN_RIGHT, 30, 26, 0},    // and the end back at the right edge
    {GFU_TEXTALIGN_RIGHT, 0, 24, 0},
    {GFU_TEXTALIGN_CENTER, 0, 26, -15},  // centred: only the caret is kept in view
    {GFU_TEXTALIGN_CENTER, 0, 0, 15},
    {GFU_TEXTALIGN_CENTER, 0, 13, 0},
  };
  for (const SCase &c : aCases) {
    Given("abcdefghijklmnopqrstuvwxyz", c.iCaret, c.iCaret);
    si_pwid->wid_mtxtText.mtxt_taTextAlignH = c.tah;
    si_pwid->wid_fTextClipOffset = c.fOffsetBefore;
    si_pwid->UpdateTextClipOffset();
    EXPECT_FLOAT_EQ(si_pwid->wid_fTextClipOffset, c.fOffset) << c.tah << " " << c.fOffsetBefore << " " << c.iCaret;
  }
  // A text that fits is not scrolled.
  Given("abc", 3, 3);
  si_pwid->wid_fTextClipOffset = -30.0f;
  si_pwid->UpdateTextClipOffset();
  EXPECT_EQ(si_pwid->wid_fTextClipOffset, 0.0f);
  // Typing at the end keeps the caret at the right edge.
  si_pwid->wid_mtxtText.mtxt_taTextAlignH = GFU_TEXTALIGN_LEFT;
  Given("abcdefghijklmnopqrst", 20, 20);
  si_pwid->UpdateTextClipOffset();
  for (const char *str : {"u", "v", "w"}) {
    Type(str);
    si_pwid->UpdateTextClipOffset();
  }
  EXPECT_FLOAT_EQ(si_pwid->wid_fTextClipOffset, -15.0f);
}

TEST_F(StringInput, TheCaretShowsForHalfASecondAfterEveryMoveThenBlinks) {
  const Time tmStart = Now();
  Given("abc", 1, 1);
  si_pwid->SetSelection(2, 2);
  struct SCase {
    DOUBLE dSeconds;
    BOOL bVisible;
  } aCases[] = {{0.0, TRUE}, {0.49, TRUE}, {0.51, FALSE}, {0.99, FALSE}, {1.01, TRUE}, {1.6, FALSE}};
  for (const SCase &c : aCases) {
    SetSecondsAfter(tmStart, c.dSeconds);
    EXPECT_EQ(si_pwid->IsCaretVisible(), c.bVisible) << c.dSeconds;
  }
  // A word step stamps the move too.
  SetSecondsAfter(tmStart, 0.7);
  Hold(SIW_KEY_LCONTROL);
  Command(MC_LEFT);
  Release(SIW_KEY_LCONTROL);
  EXPECT_TRUE(si_pwid->IsCaretVisible());
  SetSecondsAfter(tmStart, 0.0);
}

TEST_F(StringInput, AnyInputKeepsTheLimitTheIndicesInRangeAndTheTextWholeCharacters) {
  // Random bytes, keys, commands and mouse events, with a limit of five.
  si_pwid->wid_ulEditTextLimit = 5;
  Given("", 0, 0);
  ULONG ulSeed = 12345;
  auto Next = [&ulSeed](ULONG ulRange) {
    ulSeed = ulSeed * 1103515245UL + 12345UL;
    return (ulSeed >> 8) % ulRange;
  };
  const ULONG aulKeys[] = {SIW_KEY_BACKSPACE, SIW_KEY_DELETE, SIW_KEY_HOME, SIW_KEY_END, SIW_KEY_LSHIFT,
                           SIW_KEY_RCONTROL, 48};
  const INDEX aiCommands[] = {MC_LEFT, MC_RIGHT, MC_UP, MC_OK, MC_SPACE};
  const INDEX aiMouse[] = {WME_LMOUSE_DOWN, WME_LMOUSE_DOWN2X, WME_MOUSE_MOVE, WME_LMOUSE_UP};
  for (INDEX iStep = 0; iStep < 3000; iStep++) {
    switch (Next(5)) {
    case 0: case 1: {
      char ach[5] = {0, 0, 0, 0, 0};
      const ULONG ct = 1 + Next(4);
      for (ULONG i = 0; i < ct; i++) ach[i] = (char)(1 + Next(255));
      Type(ach);
      break;
    }
    case 2: {
      const ULONG ulKey = aulKeys[Next(7)];
      if (Next(2) == 0) si_pwid->OnKeyDown(ulKey);
      else si_pwid->OnKeyUp(ulKey);
      break;
    }
    case 3: Command(aiCommands[Next(5)]); break;
    default: si_pwid->OnMouseEvent(aiMouse[Next(4)], Vector2f((FLOAT)Next(140) - 10.0f, 5.0f)); break;
    }
    const INDEX ctChars = si_pwid->GetLength();
    ASSERT_LE(ctChars, 5) << iStep;
    ASSERT_GE(si_pwid->wid_iSelectionStartChar, 0) << iStep;
    ASSERT_LE(si_pwid->wid_iSelectionStartChar, ctChars) << iStep;
    ASSERT_GE(si_pwid->wid_iSelectionEndChar, 0) << iStep;
    ASSERT_LE(si_pwid->wid_iSelectionEndChar, ctChars) << iStep;
    // Only whole characters went in: the text decodes without a malformed
    // sequence (character 31 is typed as itself).
    const CString &str = si_pwid->GetText();
    for (INDEX iPos = 0;;) {
      const INDEX iAt = iPos;
      const ULONG ul = strDecodeUTF8Char(str, iPos);
      if (ul == 0) break;
      if (ul == CHAR_UNKNOWN) {
        ASSERT_EQ((UBYTE)str[iAt], CHAR_UNKNOWN) << iStep;
      }
    }
  }
  wf_pms->ms_hwidMouseTarget = nullptr;
}

// Keeps the flat quads drawn (position and colour streams): their boxes
// and colours.
struct SFlatQuad {
  Box2f fq_box;
  COLOR fq_col;
};
class CFlatQuadDevice : public CRecordingDevice {
public:
  std::vector<SFlatQuad> fqd_afq;
  std::vector<Vector3f> fqd_avPos;
  std::vector<COLOR> fqd_acol;
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      fqd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR) {
      fqd_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_QUADS || ct != 1 || fqd_avPos.size() != 4 || fqd_acol.size() != 4) return;
    SFlatQuad fq{Box2f::Empty(), fqd_acol[0]};
    for (const Vector3f &v : fqd_avPos) {
      fq.fq_box.x0 = std::min(fq.fq_box.x0, v.x), fq.fq_box.y0 = std::min(fq.fq_box.y0, v.y);
      fq.fq_box.x1 = std::max(fq.fq_box.x1, v.x), fq.fq_box.y1 = std::max(fq.fq_box.y1, v.y);
    }
    fqd_afq.push_back(fq);
  }
};

class StringInputDrawing : public StringInput {
protected:
  CGfxDevice *sid_pgdWas = nullptr;
  GfxAPI sid_gaWas = GFX_API_NULL;
  ULONG sid_ulCapabilitiesWas = 0;
  CFlatQuadDevice sid_fqd;
  GfxTestCanvas sid_pcv;
  void SetUp() override {
    StringInput::SetUp();
    sid_pgdWas = gfx_pGfxDevice;
    sid_gaWas = gfx_gaCurrentAPI;
    sid_ulCapabilitiesWas = gfx_ulCapabilities;
    sid_pcv = gfxTestMakeCurrentWithCanvas(sid_fqd);
  }
  void TearDown() override {
    sid_fqd.SetDrawPort(nullptr, 0);
    sid_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = sid_pgdWas;
    gfx_gaCurrentAPI = sid_gaWas;
    gfx_ulCapabilities = sid_ulCapabilitiesWas;
    StringInput::TearDown();
  }
  // The widget drawn into the canvas's draw port; the quads it drew, in
  // the pixels of its text area.
  const std::vector<SFlatQuad> &Draw(void) {
    sid_fqd.fqd_afq.clear();
    CDrawPort dp;
    sid_pcv->cv_pdpDrawPort->GetSubDrawPort(dp, si_pwid->wid_boxAbsolute);
    si_pwid->Render(&dp);
    return sid_fqd.fqd_afq;
  }
};

TEST_F(StringInputDrawing, TheSelectionSpansItsCharactersAndTheCaretIsALineAtItsBoundary) {
  const Time tmStart = Now();
  Given("abcdef", 1, 3);
  si_pwid->SetSelection(1, 3);
  const std::vector<SFlatQuad> &afq = Draw();
  // The selection from boundary 1 to 3, the caret one pixel left of 3.
  ASSERT_EQ(afq.size(), 2u);
  EXPECT_EQ(afq[0].fq_col, (COLOR)0x80800000);
  EXPECT_FLOAT_EQ(afq[0].fq_box.x0, 5.0f);
  EXPECT_FLOAT_EQ(afq[0].fq_box.x1, 15.0f);
  EXPECT_FLOAT_EQ(afq[0].fq_box.y1 - afq[0].fq_box.y0, 10.0f);
  EXPECT_EQ(afq[1].fq_col, (COLOR)0xFFFF0000);
  EXPECT_FLOAT_EQ(afq[1].fq_box.x0, 14.0f);
  EXPECT_FLOAT_EQ(afq[1].fq_box.x1, 15.0f);
  // Hidden in the second half-second; with no selection only the caret.
  SetSecondsAfter(tmStart, 0.75);
  EXPECT_EQ(Draw().size(), 1u);
  si_pwid->SetSelection(0, 0);
  ASSERT_EQ(Draw().size(), 1u);
  // At the start the line stays inside the area.
  EXPECT_FLOAT_EQ(Draw()[0].fq_box.x0, 0.0f);
  // A text area of no height draws nothing.
  si_pwid->wid_boxText = Box2f(10, 5, 110, 5);
  EXPECT_TRUE(Draw().empty());
  SetSecondsAfter(tmStart, 0.0);
}

// On a font whose glyphs are 10 pixels wide.
class StringInputText : public wds::WidgetDrawingFixture {};

TEST_F(StringInputText, TheTextIsDrawnScrolledToTheCaretAndDimmedWhileItFlashes) {
  men_fScaleOverride = 1.0f;
  wf_pms->CreateRootWidget();
  CStringInputWidget *pwid = NewWidget<CStringInputWidget>(wf_pms->ms_pwidRoot, Box2f(0, 0, 200, 20), "Name");
  pwid->wid_mtxtText.mtxt_idFontTemplate = IDENT(WDS_FONT);
  pwid->wid_fFontSize = 10.0f;
  // Five glyphs wide, from x 10; seven glyphs with the caret at the end.
  pwid->wid_boxText = Box2f(10, 0, 60, 10);
  pwid->SetText("AAAAAAA");
  pwid->SetSelection(7, 7);
  Draw(wf_pms->ms_pwidRoot);
  std::vector<wds::SDrawnQuad> adq = Glyphs();
  ASSERT_EQ(adq.size(), 7u);
  EXPECT_NEAR(adq.front().OnCanvas().x0, -10.0f, 1.0f);
  EXPECT_NEAR(adq.back().OnCanvas().x1, 60.0f, 1.0f);
  EXPECT_EQ(adq.front().dq_col >> 24, 0xFFu);
  // Refused: the same text, dimmed.
  pwid->wid_ulEditTextLimit = 7;
  CString strTyped("A");
  pwid->OnCharDown(strTyped);
  Draw(wf_pms->ms_pwidRoot);
  adq = Glyphs();
  ASSERT_EQ(adq.size(), 7u);
  for (const wds::SDrawnQuad &dq : adq) EXPECT_EQ(dq.dq_col >> 24, SIW_FLASH_ALPHA);
  // Home: the start is in view again.
  pwid->OnKeyDown(SIW_KEY_HOME);
  Draw(wf_pms->ms_pwidRoot);
  ASSERT_FALSE(Glyphs().empty());
  EXPECT_NEAR(Glyphs().front().OnCanvas().x0, 10.0f, 1.0f);
}

}  // namespace
