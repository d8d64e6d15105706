// What the player list shows: the compact list's rows (health and armour
// only for players with a puppet, voice icons, the local player's colour),
// the table's fit to 80 % of the screen, its pings (capped, or as bars),
// the direction and distance to each player, the avatar, the pulsing
// selection, the hint row in both forms, when the list shows at all, and
// the default record.
#include "Game/Tests/Hud/Elements/PlayerList/PlayerListSupport.h"
#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Puppet/PuppetView.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// The two colours differ in hue and in alpha, so a draw's colour alone tells the local player's
// row from the others. The alpha of 0xC0 in the active one also lets a dimmed copy be told from
// the full colour.
constexpr COLOR colLocal = 0xFFFFFF00UL;
constexpr COLOR colActive = 0xC000FF00UL;

// Stands in for the real time once a test hands Clock to timSetRealTimeSource, so a test sets the
// phase of the pulse itself.
Time _tmNow{0};
Time Clock(void) { return _tmNow; }

class PlayerListDrawing : public PlayerListFixture {
protected:
  // One device texture per voice state and one for the filter: draws are found by their texture
  // number, so two roles must not share a texture.
  CStaticTexture *pld_ptxIdle = nullptr, *pld_ptxTalk = nullptr, *pld_ptxMute = nullptr, *pld_ptxFilter = nullptr;
  CStaticTexture *pld_ptxDirection = nullptr;
  INDEX pld_iDeviceWas = 0;

  // The base comes first: it makes the recording device that NewTexture needs and the two records
  // that are filled in here.
  void SetUp(void) override {
    PlayerListFixture::SetUp();
    pld_iDeviceWas = prjCurrentInputDevice;
    pld_ptxIdle = NewTexture(16, 16);
    pld_ptxTalk = NewTexture(16, 16);
    pld_ptxMute = NewTexture(16, 16);
    pld_ptxFilter = NewTexture(8, 8);
    pld_ptxDirection = NewTexture(16, 16);
    plf_plhep->hep_ptxSpeakerIdle = pld_ptxIdle;
    plf_plhep->hep_ptxSpeakerTalk = pld_ptxTalk;
    plf_plhep->hep_ptxSpeakerMute = pld_ptxMute;
    plf_plhep->hep_colLocalPlayer = colLocal;
    // With no margins the filter's box is exactly the block of rows, so tests can compare it with
    // sums of text heights.
    plf_plhep->hep_vFilterMargins = Vector2f(0, 0);
    plf_phed->hed_chpCommonSimpleHudElmParams.cshep_colActive = colActive;
    plf_phed->hed_chpCommonSimpleHudElmParams.cshep_pimFilter =
      new (mdTypeOf<CImageMatrix>()) CImageMatrix(pld_ptxFilter);
  }
  // The arrow and the time source are global. They are reset before the base lets go of the
  // textures, so no pointer to a dead texture stays behind.
  void TearDown(void) override {
    prjCurrentInputDevice = pld_iDeviceWas;
    CPlayerListHudElement::SetSharedArrow(nullptr);
    timSetRealTimeSource(nullptr);
    PlayerListFixture::TearDown();
  }
  // Measured with the font instance the fixture makes from the same font as the record's, so
  // expected places follow from the font and not from fixed pixel numbers.
  FLOAT Height(const char *strText) { return fntGetTextHeight(strText, &plf_fi); }
  FLOAT Width(const char *strText) { return fntGetTextWidth(strText, &plf_fi); }
  // The one draw of the text; a failure when it is not drawn exactly once.
  SHudDraw OnlyDrawOf(const char *strText) {
    const std::vector<SListDraw> ald = DrawsOfText(strText);
    EXPECT_EQ(ald.size(), 1u) << strText;
    // An empty draw in place of a missing one lets the test run on and report its other failures
    // instead of reading past the end.
    return ald.empty() ? SHudDraw() : ald[0].ld_hd;
  }
  Box2f FilterBox(void) const {
    const std::vector<SListDraw> ald = DrawsOf(pld_ptxFilter);
    EXPECT_EQ(ald.size(), 1u);
    return ald.empty() ? Box2f(0, 0, 0, 0) : ald[0].ld_hd.hd_box;
  }
  // Slots 0 to 2 are filled by the base. AddPlayers takes the total wanted, not the number to add:
  // 3 adds nobody, 16 then adds P3 to P15, and 16 again adds nobody.
  INDEX pld_ctPlayers = 3;
  void AddPlayers(INDEX ctAll) {
    for (; pld_ctPlayers < ctAll; pld_ctPlayers++) {
      NewPlayer(pld_ctPlayers, CString::PrintF("P%1", pld_ctPlayers).ConstData(), Vector3f(0, 0, 1));
    }
  }
};

}  // namespace

TEST_F(PlayerListDrawing, TheCompactListShowsHealthAndArmourOnlyForPlayersWithAPuppet) {
  // A platform session that also knows Dan, who has no puppet yet.
  plf_le.le_bPlatform = TRUE;
  // Slot 3 has a name in the environment but no player entity, which is what leaves Dan without
  // health and armour.
  plf_le.le_mPlatformOnly = {{3, "Dan"}};
  // Keyed by slot. State 1 is expected to show the idle icon and state 2 the talking one; Bob and
  // Cid have no entry and so no icon.
  plf_le.le_mVoice = {{0, 1}, {3, 2}};
  plf_appup[0]->SetHealth(-20);
  Frame();
  const Vector2f vCell(Width("000/000"), Height("000/000"));
  const FLOAT fIcon = vCell.y;
  const FLOAT fNames = std::max({Width("Ann"), Width("Bob"), Width("Cid"), Width("Dan")});
  // The block is built leftwards from its right edge at 600: the values' column, the widest name,
  // a gap of half a line, and an icon column of one and a half lines.
  const FLOAT fLeft = 600.0f - (vCell.x + fNames + 0.5f * vCell.y + 1.5f * vCell.y);
  const struct {
    const char *strName, *strValues;
    COLOR col;
    CStaticTexture *ptxIcon;
  } acs[] = {
    // A negative health shows as 0.
    {"Ann", "0/0", colActive, pld_ptxIdle},
    {"Bob", "110/5", colLocal, nullptr},
    {"Cid", "120/10", colActive, nullptr},
    {"Dan", nullptr, colActive, pld_ptxTalk},
  };
  for (INDEX iRow = 0; iRow < 4; iRow++) {
    const auto &c = acs[iRow];
    const FLOAT fTop = 50.0f + vCell.y * (FLOAT)iRow;
    const SHudDraw hdName = OnlyDrawOf(c.strName);
    EXPECT_NEAR(hdName.hd_box.x0, fLeft + 1.5f * fIcon, 1.0f) << c.strName;
    // Half a line of slack for where the glyphs sit in their line; rows are a whole line apart, so
    // a name on the wrong row still fails.
    EXPECT_NEAR(hdName.hd_box.y0, fTop, vCell.y / 2) << c.strName;
    EXPECT_EQ(hdName.hd_col, c.col) << c.strName;
    if (c.strValues != nullptr) {
      const SHudDraw hdValues = OnlyDrawOf(c.strValues);
      EXPECT_NEAR(hdValues.hd_box.x1, 600.0f, 1.0f) << c.strName;
      EXPECT_NEAR(hdValues.hd_box.y0, hdName.hd_box.y0, 1.0f) << c.strName;
      EXPECT_EQ(hdValues.hd_col, c.col) << c.strName;
    }
    if (c.ptxIcon != nullptr) {
      const std::vector<SListDraw> ald = DrawsOf(c.ptxIcon);
      ASSERT_EQ(ald.size(), 1u) << c.strName;
      const Box2f &box = ald[0].ld_hd.hd_box;
      EXPECT_NEAR(box.x0, fLeft, 0.01f);
      EXPECT_NEAR(box.y0, fTop, 0.01f);
      EXPECT_NEAR(box.x1 - box.x0, fIcon, 0.01f);
      EXPECT_EQ(ald[0].ld_hd.hd_col, c.col);
    }
  }
  // Dan's row has no numbers: only three texts end at the right edge.
  INDEX ctAtRight = 0;
  for (const SListDraw &ld : plf_ld.ld_ald) {
    // The filter ends at 600 too, but it is a single quad. Asking for more than one quad leaves
    // just the texts.
    if (ld.ld_hd.hd_ctQuads > 1 && std::fabs(ld.ld_hd.hd_box.x1 - 600.0f) < 1.0f) ctAtRight++;
  }
  EXPECT_EQ(ctAtRight, 3);
  EXPECT_TRUE(DrawsOf(pld_ptxMute).empty());
  // The filter behind the block: the names' heights tall.
  const Box2f boxFilter = FilterBox();
  EXPECT_NEAR(boxFilter.x0, fLeft, 0.01f);
  EXPECT_NEAR(boxFilter.x1, 600.0f, 0.01f);
  EXPECT_NEAR(boxFilter.y1 - boxFilter.y0, Height("Ann") + Height("Bob") + Height("Cid") + Height("Dan"), 0.01f);
}

TEST_F(PlayerListDrawing, WithoutVoiceTheNamesStartAtTheBlocksEdge) {
  Frame();
  const Vector2f vCell(Width("000/000"), Height("000/000"));
  // No voice state is set, so the icon column of one and a half lines drops out and the names
  // start right at the block's left edge. Ann's name stands for the widest one here.
  const FLOAT fLeft = 600.0f - (vCell.x + Width("Ann") + 0.5f * vCell.y);
  EXPECT_NEAR(OnlyDrawOf("Ann").hd_box.x0, fLeft, 1.0f);
  EXPECT_TRUE(DrawsOf(pld_ptxIdle).empty());
}

// The limit is 80 % of 480, which is 384 pixels. The unshrunk case has to come first, because the
// text height it stores is what the shrunk one is compared with.
TEST_F(PlayerListDrawing, ManyPlayersShrinkTheTableToEightyPercentOfTheScreen) {
  OpenTable(TRUE);
  const FLOAT fL = Height("000");
  const struct {
    INDEX ctPlayers;
    FLOAT fSpacingY, fScale;
    BOOL bShrunk;
  } acs[] = {
    {3, 2.0f, 1.0f, FALSE},
    {16, 30.0f, 1.0f, TRUE},
    {16, 2.0f, 4.0f, TRUE},
  };
  FLOAT fNameHeight = 0.0f;
  for (const auto &c : acs) {
    AddPlayers(c.ctPlayers);
    plf_plhep->hep_fDetailedListSpacing = Vector2f(2.0f, c.fSpacingY);
    hud_fCustomScale = c.fScale;
    Frame();
    const Box2f box = FilterBox();
    // The header line with its gap, a gap and a line for each player, and one pixel more. For
    // three players with a spacing of 2 that is four lines and 9 pixels.
    const FLOAT fUnfit = fL + c.fSpacingY + (c.fSpacingY + fL) * (FLOAT)c.ctPlayers + 1.0f;
    EXPECT_NEAR(box.y1 - box.y0, c.bShrunk ? 384.0f : fUnfit, 0.01f) << c.ctPlayers << " " << c.fSpacingY;
    EXPECT_NEAR((box.y0 + box.y1) / 2.0f, 240.0f, 0.01f);
    // The texts shrink with the whole, and the last row stays on the
    // screen.
    FLOAT fHeight = 0.0f, fBottom = 0.0f;
    for (const SListDraw &ld : plf_ld.ld_ald) {
      // Skips single quads such as the filter, which would otherwise count as the tallest text.
      if (ld.ld_hd.hd_ctQuads < 2) continue;
      fHeight = std::max(fHeight, ld.ld_hd.hd_box.y1 - ld.ld_hd.hd_box.y0);
      fBottom = std::max(fBottom, ld.ld_hd.hd_box.y1);
    }
    if (!c.bShrunk) {
      fNameHeight = fHeight;
    } else if (c.fScale == 1.0f) {
      EXPECT_LT(fHeight, 0.95f * fNameHeight) << c.ctPlayers << " " << c.fSpacingY;
    }
    EXPECT_LT(fBottom, 480.0f) << c.ctPlayers << " " << c.fSpacingY;
  }
}

TEST_F(PlayerListDrawing, APingOf10000OrMoreShowsAs9999CentredInItsColumn) {
  OpenTable(TRUE);
  // 10000 is the smallest ping that is capped. Bob keeps the 41 from SetUp and gives the column's
  // centre for the other two rows and the header.
  plf_appup[0]->en_iPing = 10000;
  plf_appup[2]->en_iPing = 123456;
  Frame();
  EXPECT_EQ(DrawsOfText("9999").size(), 2u);
  EXPECT_TRUE(DrawsOfText("10000").empty());
  EXPECT_TRUE(DrawsOfText("123456").empty());
  const SHudDraw hdPing = OnlyDrawOf("41");
  const SHudDraw hdHeader = OnlyDrawOf("Ping");
  for (const SListDraw &ld : DrawsOfText("9999")) {
    EXPECT_NEAR((ld.ld_hd.hd_box.x0 + ld.ld_hd.hd_box.x1) / 2, (hdPing.hd_box.x0 + hdPing.hd_box.x1) / 2, 1.0f);
  }
  EXPECT_NEAR((hdHeader.hd_box.x0 + hdHeader.hd_box.x1) / 2, (hdPing.hd_box.x0 + hdPing.hd_box.x1) / 2, 1.0f);
  // The local player's row is in its colour, the others in the active one.
  EXPECT_EQ(hdPing.hd_col, colLocal);
  EXPECT_EQ(hdHeader.hd_col, colActive);
}

TEST_F(PlayerListDrawing, SymbolicPingsDrawTheBarsOfEachRowUnderABlankHeader) {
  OpenTable(TRUE);
  CStaticTexture *ptxBar = NewTexture(8, 32);
  Ptr<CConnectionQualityParams> pcqp = new (mdTypeOf<CConnectionQualityParams>()) CConnectionQualityParams;
  pcqp->cqp_ptxStarFull = ptxBar;
  // A global setting; the base fixture keeps the former parameters and puts them back in TearDown.
  netSetConnectionQualityParams(pcqp.Get());
  plf_appup[2]->en_iPing = 250;
  Frame();
  // Pings as numbers: no bars.
  EXPECT_TRUE(DrawsOf(ptxBar).empty());
  EXPECT_EQ(DrawsOfText("Ping").size(), 1u);
  prj_bSymbolicPingDisplay = TRUE;
  Frame();
  EXPECT_TRUE(DrawsOfText("Ping").empty());
  EXPECT_TRUE(DrawsOfText("42").empty());
  const std::vector<SListDraw> aldBars = DrawsOf(ptxBar);
  // Three rows of four bars: unlit bars are drawn as well, just fainter, so the count does not
  // depend on the pings.
  ASSERT_EQ(aldBars.size(), 12u);
  const FLOAT fL = Height("000");
  const SHudDraw hdNames[3] = {OnlyDrawOf("Ann"), OnlyDrawOf("Bob"), OnlyDrawOf("Cid")};
  const COLOR acolRow[3] = {colActive, colLocal, colActive};
  for (INDEX iRow = 0; iRow < 3; iRow++) {
    // Cid's 250 ms lights two bars; the others' pings all four.
    const INDEX ctLit = iRow == 2 ? 2 : 4;
    for (INDEX iBar = 0; iBar < 4; iBar++) {
      // Bars come row by row, so Cid's are entries 8 to 11, of which 8 and 9 are lit.
      const SHudDraw &hd = aldBars[(size_t)(4 * iRow + iBar)].ld_hd;
      EXPECT_GE(hd.hd_box.y0, hdNames[iRow].hd_box.y0 - 1.0f);
      EXPECT_LE(hd.hd_box.y1, hdNames[iRow].hd_box.y0 + fL + 1.0f);
      // Right of the Location header, one after another.
      EXPECT_GT(hd.hd_box.x0, OnlyDrawOf("Location").hd_box.x1);
      // An unlit bar keeps the row's colour with 0.4 of its alpha: 192 * 0.4 = 76.8, cut to 76,
      // gives 0x4C00FF00. The fixed 0xC0 fits because Cid's row, in the active colour, is the one
      // row with unlit bars.
      const COLOR col = iBar < ctLit ? acolRow[iRow] : (acolRow[iRow] & 0x00FFFFFFUL) | ((COLOR)(0xC0 * 0.4f) << 24);
      EXPECT_EQ(hd.hd_col, col) << iRow << " " << iBar;
    }
  }
}

TEST_F(PlayerListDrawing, TheLocationShowsTheDirectionAndDistanceToEveryOtherPlayer) {
  OpenTable(TRUE);
  plf_plhep->hep_ptxDirectionArrow = pld_ptxDirection;
  // Ann 12 m straight ahead (the HUD's player looks along -z), Cid ahead to
  // the right; the HUD's own player has no cell.
  Place(plf_appup[0], Vector3f(0, 0, -12));
  // The distance is the square root of 20² + 20², about 28.3, and shows as 28. Equal parts ahead
  // and to the right turn the arrow by 45 degrees.
  Place(plf_appup[2], Vector3f(20, 0, -20));
  Frame();
  const FLOAT fL = Height("000");
  // The arrow's side is a line divided by the root of two, so that turned by 45 degrees its
  // bounding box is exactly one line high. Upright, the box is just the side itself.
  const FLOAT fK = fL / std::sqrt(2.0f);
  const std::vector<SListDraw> aldArrows = DrawsOf(pld_ptxDirection);
  ASSERT_EQ(aldArrows.size(), 2u);
  const SHudDraw hdAnn = OnlyDrawOf("12"), hdCid = OnlyDrawOf("28");
  const struct {
    const char *strCase;
    const SListDraw &ldArrow;
    const SHudDraw &hdText;
    FLOAT fBoxSide;
    FLOAT fTipX;  // where the arrow's top edge points: 0 up, 1 up and right
  } acs[] = {
    {"ahead", aldArrows[0], hdAnn, fK, 0.0f},
    {"ahead to the right", aldArrows[1], hdCid, fL, 1.0f},
  };
  for (const auto &c : acs) {
    const Box2f &box = c.ldArrow.ld_hd.hd_box;
    EXPECT_NEAR(box.x1 - box.x0, c.fBoxSide, 0.01f) << c.strCase;
    // The arrow first, the distance after it, on the row.
    EXPECT_LT(box.x0, c.hdText.hd_box.x0) << c.strCase;
    EXPECT_NEAR((box.y0 + box.y1) / 2.0f, c.hdText.hd_box.y0 + fL / 2.0f, fL / 2.0f) << c.strCase;
    const Vector2f vCentre((box.x0 + box.x1) / 2.0f, (box.y0 + box.y1) / 2.0f);
    Vector2f vTop(0, 0);
    for (size_t i = 0; i < 4; i++) {
      // The two corners with a texture v of 0 are the image's top edge; half of each adds up to
      // the edge's middle, which shows where the arrow points however it is turned.
      if (c.ldArrow.ld_avTex[i].y == 0.0f) vTop += Vector2f(c.ldArrow.ld_avPos[i].x, c.ldArrow.ld_avPos[i].y) * 0.5f;
    }
    const Vector2f vTip = vTop - vCentre;
    // Screen y grows downwards, so pointing up is negative. The tip lies half a side from the
    // centre: -0.5 fK upright, and about -0.35 fK when turned by 45 degrees.
    EXPECT_LT(vTip.y, -0.2f * fK) << c.strCase;
    // At 45 degrees the tip is as far right as it is up; straight ahead it has no sideways part.
    EXPECT_NEAR(vTip.x, c.fTipX * -vTip.y, 0.01f) << c.strCase;
  }
  // Without an arrow texture the distance alone, centred.
  plf_plhep->hep_ptxDirectionArrow = nullptr;
  Frame();
  EXPECT_NEAR((OnlyDrawOf("12").hd_box.x0 + OnlyDrawOf("12").hd_box.x1) / 2,
              (OnlyDrawOf("Location").hd_box.x0 + OnlyDrawOf("Location").hd_box.x1) / 2, 1.0f);
}

TEST_F(PlayerListDrawing, TheSelectedRowPulsesAndAnAvatarPrecedesItsName) {
  OpenTable(TRUE);
  CStaticTexture *ptxAvatar = NewTexture(32, 32);
  plf_le.le_mAvatars = {{2, ptxAvatar}};
  timSetRealTimeSource(Clock);
  plf_pple->he_strSelectedID = "Cid";
  plf_pple->he_tmSelectionChanged = Time{1000 * TIM_ONESECOND};
  // A period is about 0.75 s. The cases fit a brightness of 0.75 + 0.25 * sin, starting at the
  // moment the selection changed: 0.75 of 255 is 191, and the trough of 0.5 gives 128.
  const DOUBLE dPeriod = 1.0 / 1.3333;
  const struct {
    DOUBLE dAfter;
    INDEX iFactor;
  } acs[] = {
    {0.0, 191},                // q 0.75
    {dPeriod / 4.0, 255},      // the peak
    {dPeriod * 3.0 / 4.0, 128},  // the trough, 0.5
    {dPeriod * 5.0 / 4.0, 255},  // the next period's peak
  };
  for (const auto &c : acs) {
    _tmNow = Time{1000 * TIM_ONESECOND + (SQUAD)std::llround(c.dAfter * (DOUBLE)TIM_ONESECOND)};
    Frame();
    // The pulse runs between black and the row's colour while the alpha stays, so the selected row
    // darkens but does not fade out.
    EXPECT_EQ(OnlyDrawOf("Cid").hd_col, colLerp(colActive & 0xFF000000UL, colActive, c.iFactor)) << c.dAfter;
    EXPECT_EQ(OnlyDrawOf("Ann").hd_col, colActive);
  }
  const FLOAT fL = Height("000");
  // These are the draws of the loop's last frame. The avatar is 0.8 of a line wide and is drawn in
  // plain white, so it does not pulse with its row.
  const std::vector<SListDraw> aldAvatar = DrawsOf(ptxAvatar);
  ASSERT_EQ(aldAvatar.size(), 1u);
  const Box2f &box = aldAvatar[0].ld_hd.hd_box;
  EXPECT_NEAR(box.x1 - box.x0, 0.8f * fL, 0.01f);
  EXPECT_EQ(aldAvatar[0].ld_hd.hd_col, 0xFFFFFFFFUL);
  EXPECT_NEAR(OnlyDrawOf("Cid").hd_box.x0, box.x1 + 0.1f * fL, 1.0f);
  // The names without an avatar start where the avatar does.
  EXPECT_NEAR(OnlyDrawOf("Ann").hd_box.x0, box.x0, 1.0f);
}

TEST_F(PlayerListDrawing, TheHintRowOffersWhatTheSelectedRowAllows) {
  OpenTable(TRUE);
  CStaticTexture *ptxArrow = NewTexture(16, 16);
  CPlayerListHudElement::SetSharedArrow(ptxArrow);
  plf_le.le_strCardKey = "RORUPlayerList.SteamID=SteamID";
  plf_le.le_mVoice = {{0, 3}, {2, 1}};
  // Without a platform session there is no hint row.
  plf_pple->he_strSelectedID = "Cid";
  Frame();
  EXPECT_TRUE(DrawsOfText("Navigate").empty());
  // Taken before the platform session starts, as the height to compare with once the hint row is
  // there.
  const Box2f boxWithout = FilterBox();
  plf_le.le_bPlatform = TRUE;
  const struct {
    const char *strCase, *strSelected;
    std::vector<const char *> astrShown, astrHidden;
    // Up and down belong to Navigate, left to muting and right to the card. The local player can
    // be neither muted nor looked up, so just the first pair is left.
    std::vector<FLOAT> afArrowAngles;  // the top edge's direction, degrees from up, clockwise
  } acs[] = {
    {"a talking player", "id-2", {"Navigate", "Mute", "SteamID"}, {"Unmute"}, {0, 180, -90, 90}},
    {"a muted player", "id-0", {"Navigate", "Unmute", "SteamID"}, {"Mute"}, {0, 180, -90, 90}},
    {"the local player", "id-1", {"Navigate"}, {"Mute", "Unmute", "SteamID"}, {0, 180}},
  };
  for (const auto &c : acs) {
    plf_pple->he_strSelectedID = c.strSelected;
    Frame();
    for (const char *str : c.astrShown) EXPECT_EQ(DrawsOfText(str).size(), 1u) << c.strCase << ": " << str;
    for (const char *str : c.astrHidden) EXPECT_TRUE(DrawsOfText(str).empty()) << c.strCase << ": " << str;
    const std::vector<SListDraw> aldArrows = DrawsOf(ptxArrow);
    ASSERT_EQ(aldArrows.size(), c.afArrowAngles.size()) << c.strCase;
    for (size_t i = 0; i < aldArrows.size(); i++) {
      const SListDraw &ld = aldArrows[i];
      Vector2f vCentre(0, 0), vTop(0, 0);
      for (size_t j = 0; j < 4; j++) {
        vCentre += Vector2f(ld.ld_avPos[j].x, ld.ld_avPos[j].y) * 0.25f;
        if (ld.ld_avTex[j].y == 0.0f) vTop += Vector2f(ld.ld_avPos[j].x, ld.ld_avPos[j].y) * 0.5f;
      }
      // Swapping the usual arguments of atan2 measures from up and clockwise: an edge straight to
      // the right of the centre gives 90, one to the left -90.
      const FLOAT fDegrees = std::atan2(vTop.x - vCentre.x, vCentre.y - vTop.y) * 180.0f / (FLOAT)M_PI;
      FLOAT fOff = std::fmod(std::fabs(fDegrees - c.afArrowAngles[i]), 360.0f);
      // Angles are compared round the circle: an arrow pointing down may come out as -180 instead
      // of 180, which is 360 apart before the wrap and 0 after it.
      EXPECT_LT(std::min(fOff, 360.0f - fOff), 0.1f) << c.strCase << " arrow " << i << ": " << fDegrees;
      EXPECT_EQ(ld.ld_hd.hd_col, colActive);
    }
    // Each arrow group before its text, on one row below the players.
    const SHudDraw hdNavigate = OnlyDrawOf("Navigate");
    // Arrow 1 is the second of Navigate's pair, the one next to the text.
    EXPECT_LT(aldArrows[1].ld_hd.hd_box.x1, hdNavigate.hd_box.x0 + 0.01f) << c.strCase;
    EXPECT_GT(hdNavigate.hd_box.y0, OnlyDrawOf("Cid").hd_box.y1) << c.strCase;
  }
  // The hint row makes the table taller.
  const FLOAT fL = Height("000");
  // The hint row adds a line and 3 pixels. The last frame had the local player selected, so the
  // row has its full height even with Navigate alone in it.
  EXPECT_NEAR((FilterBox().y1 - FilterBox().y0) - (boxWithout.y1 - boxWithout.y0), fL + 2.0f + 1.0f, 0.01f);
}

TEST_F(PlayerListDrawing, WithTheGamepadTheHintsNameItsButtonsInsteadOfArrows) {
  const INDEX iPad = inpFindDevice(INP_GAMEPAD_ROUTER);
  // The current device decides the form of the hints; TearDown puts the former one back.
  prjCurrentInputDevice = iPad;
  OpenTable(TRUE);
  CStaticTexture *ptxArrow = NewTexture(16, 16);
  CPlayerListHudElement::SetSharedArrow(ptxArrow);
  plf_le.le_bPlatform = TRUE;
  plf_le.le_strCardKey = "RORUPlayerList.SteamID=SteamID";
  plf_le.le_mVoice = {{2, 2}};
  plf_pple->he_strSelectedID = "id-2";
  Frame();
  // The shared arrow is set, so its absence comes from the gamepad and not from a missing texture.
  EXPECT_TRUE(DrawsOf(ptxArrow).empty());
  EXPECT_EQ(DrawsOfText("\xEE\x81\xAD\xEE\x81\xB1 Navigate").size(), 1u);
  EXPECT_EQ(DrawsOfText("{plcmdDisplayOrvanta} Mute").size(), 1u);
  EXPECT_EQ(DrawsOfText("{plcmdQuickSave} SteamID").size(), 1u);
  // Without a platform text for the card there is no card hint.
  plf_le.le_strCardKey = "";
  Frame();
  EXPECT_TRUE(DrawsOfText("{plcmdQuickSave} SteamID").empty());
  EXPECT_EQ(DrawsOfText("{plcmdDisplayOrvanta} Mute").size(), 1u);
}

TEST_F(PlayerListDrawing, TheListShowsInNetworkGamesWithARecordOnly) {
  const struct {
    const char *strCase;
    BOOL bNetwork, bRecord, bVisible;
  } acs[] = {
    {"network game", TRUE, TRUE, TRUE},
    {"local game", FALSE, TRUE, FALSE},
    {"no record", TRUE, FALSE, FALSE},
  };
  for (const auto &c : acs) {
    netSetNetworkInterface(c.bNetwork ? &plf_gn : nullptr);
    plf_pple->he_hhepParams = c.bRecord ? Handle<CHudElementParams>(plf_plhep) : Handle<CHudElementParams>();
    // Starts from the opposite of what is expected, so a Step that leaves the flag alone fails in
    // every case.
    plf_pple->he_bIsVisible = !c.bVisible;
    plf_pple->Step();
    EXPECT_EQ(plf_pple->he_bIsVisible, c.bVisible) << c.strCase;
  }
}

TEST_F(PlayerListDrawing, TheDefaultRecordHangsTheListFromTheTopRight) {
  Ptr<CHudElementsParamsDatabase> phed = hudNewDefaultElementsParamsDatabase();
  INDEX ctLists = 0;
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    auto *pplhep = dynamic_cast<CPlayerListHudElementParams *>(phed->hed_chepHudElementsParams[i]);
    if (pplhep == nullptr) continue;
    ctLists++;
    EXPECT_GT(pplhep->hep_vPosition.x, 600.0f);
    EXPECT_LT(pplhep->hep_vPosition.y, 100.0f);
    CHudElement *pheMade = pplhep->CreateElement();
    EXPECT_NE(dynamic_cast<CPlayerListHudElement *>(pheMade), nullptr);
    // The element was never added to a HUD that would delete it, so the test has to.
    if (pheMade != nullptr) obDeleteObject(pheMade);
  }
  EXPECT_EQ(ctLists, 1);
}

TEST_F(PlayerListDrawing, ARecordThatGivesNoNumbersDrawsOnlyWhereItCan) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  plf_plhep->hep_fDetailedListSpacing = Vector2f(fNaN, fNaN);
  plf_plhep->hep_vFilterMargins = Vector2f(fNaN, std::numeric_limits<FLOAT>::infinity());
  plf_plhep->hep_fiDetailedListFont.fi_fScale = fNaN;
  plf_plhep->hep_vPosition = Vector2f(fNaN, 50.0f);
  // Looks at the corners of every recorded draw, as a single NaN from the record would spread into
  // the positions computed from it.
  const auto AllFinite = [&]() {
    for (const SListDraw &ld : plf_ld.ld_ald) {
      for (const Vector3f &v : ld.ld_avPos) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
      }
    }
    return true;
  };
  // The compact list has no place to go; the table still shows, its
  // spacing and margins none.
  Frame();
  // The compact list hangs from hep_vPosition, whose x is NaN here. The table is centred on the
  // screen and does without it.
  EXPECT_TRUE(plf_ld.ld_ald.empty());
  OpenTable(TRUE);
  Frame();
  EXPECT_TRUE(AllFinite());
  EXPECT_EQ(DrawsOfText("Ann").size(), 1u);
  const Box2f box = FilterBox();
  // A spacing of NaN counts as 0 and so do the margins, which leaves the header, three player rows
  // and the one extra pixel.
  EXPECT_NEAR(box.y1 - box.y0, Height("000") * 4.0f + 1.0f, 0.01f);
}
