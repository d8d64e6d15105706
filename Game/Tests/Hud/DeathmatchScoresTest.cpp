// The death-match score board on a recording device: its background, rules
// and headings in the 640 x 480 layout, the frags column moved by the width
// of its heading, the rows ordered by frags and deaths (at most the game's
// slots), the owner's row, the winner and the countdown after the round, and
// the player's overlay that draws it.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Hud/DeathmatchScores.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each character of the test font has its own 10 x 10 cell in a texture
// row of 128 cells: a glyph's texture coordinate tells its character.
constexpr INDEX dst_ctCells = 128;

// One run of glyphs, read back from the vertices of a single draw call. The defaults matter for
// bt_fRight, which grows from 0 by taking the maximum.
struct SBoardText {
  std::string bt_str;
  FLOAT bt_fX = 0, bt_fY = 0;  // the first glyph's top-left corner
  FLOAT bt_fRight = 0;         // the last glyph's right edge
  COLOR bt_col = 0;
};
struct SBoardLine {
  Vector2f bl_v0, bl_v1;
  COLOR bl_col = 0;
};
struct SBoardQuad {
  Box2f bq_box;
  COLOR bq_col = 0;
};

// Turns the board's draw calls back into texts, lines and filled boxes. The stream setters keep a
// copy of the latest positions, texture coordinates and colours; DrawPrimitives() sorts each call
// by primitive, bound texture and the streams present, then appends to one of the three lists in
// drawing order. Calls that fit none of the kinds are passed to the base class but leave no
// record.
class CBoardDevice : public CRecordingDevice {
public:
  std::vector<SBoardText> bd_abt;
  std::vector<SBoardLine> bd_abl;
  std::vector<SBoardQuad> bd_abq;
  // Quads count as text only while sampler 0 holds this texture, so SetUp() fills it in before the
  // first draw.
  INDEX bd_iFontTexture = -1;

  void ResetStreams(ULONG ulMask) override {
    CRecordingDevice::ResetStreams(ulMask);
    // Without this, texture coordinates left from a text would still be there for the next plain
    // quad, which is recorded only when bd_avTex is empty.
    bd_avPos.clear();
    bd_avTex.clear();
    bd_acol.clear();
  }
  void SetVertexProgramConstantsF(INDEX iFirst, INDEX ct, const FLOAT *pf) override {
    CRecordingDevice::SetVertexProgramConstantsF(iFirst, ct, pf);
    // The simple shader's colour constant, as the lines take it.
    if (iFirst == 5 && ct >= 1) {
      // Rounds to the nearest byte after clamping: 0.5 gives 127.5 + 0.5 = 128, or 0x80.
      auto Byte = [](FLOAT f) { return (COLOR)(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
      // The constant comes as red, green, blue, alpha and is packed with alpha on top, so (1, 0,
      // 0, 1) becomes 0xFFFF0000.
      bd_colConstant = (Byte(pf[3]) << 24) | (Byte(pf[0]) << 16) | (Byte(pf[1]) << 8) | Byte(pf[2]);
    }
  }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // slSize is in bytes, so dividing by the element size gives the end of the copy. The elements
    // are taken as tightly packed; iStride plays no part.
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      bd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_TEX && gut == GFX_FLOAT2) {
      bd_avTex.assign((const Vector2f *)pv, (const Vector2f *)pv + slSize / (SLONG)sizeof(Vector2f));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR) {
      bd_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    // A line call is recorded as one line from its first two vertices. Its colour is the shader
    // constant, not the colour stream.
    if (gp == GFX_LINES && bd_avPos.size() >= 2) {
      bd_abl.push_back({Vector2f(bd_avPos[0].x, bd_avPos[0].y), Vector2f(bd_avPos[1].x, bd_avPos[1].y), bd_colConstant});
      return;
    }
    // ct counts quads here, so four vertices are needed for each.
    if (gp != GFX_QUADS || bd_avPos.size() < 4 * (size_t)ct || bd_acol.empty()) return;
    if (rd_arsSamplers[0].rs_iTexture == bd_iFontTexture && bd_avTex.size() >= 4 * (size_t)ct) {
      // Glyph quads reach half a pixel past their cells on every side.
      SBoardText bt;
      // Adding the half pixel gives back the cell's own corner; vertex 0 is taken as the top-left
      // one.
      bt.bt_fX = bd_avPos[0].x + 0.5f;
      bt.bt_fY = bd_avPos[0].y + 0.5f;
      bt.bt_col = bd_acol[0];
      for (INDEX i = 0; i < ct; i++) {
        // A cell spans 1/128 of the texture's width, so the left coordinate times 128 is the
        // character code. The added half rounds it, since the quad begins slightly left of its
        // cell: 64.95 + 0.5 is cut to 65, which is 'A'.
        bt.bt_str += (char)(INDEX)(bd_avTex[4 * i].x * dst_ctCells + 0.5f);
        for (INDEX j = 0; j < 4; j++) bt.bt_fRight = std::max(bt.bt_fRight, bd_avPos[4 * i + j].x - 0.5f);
      }
      bd_abt.push_back(bt);
      return;
    }
    // A single quad without texture coordinates is a filled box. Taking minimum and maximum over
    // the corners makes their order irrelevant.
    if (ct == 1 && bd_avTex.empty()) {
      Box2f box = Box2f::Empty();
      for (INDEX j = 0; j < 4; j++) {
        box.x0 = std::min(box.x0, bd_avPos[j].x);
        box.y0 = std::min(box.y0, bd_avPos[j].y);
        box.x1 = std::max(box.x1, bd_avPos[j].x);
        box.y1 = std::max(box.y1, bd_avPos[j].y);
      }
      bd_abq.push_back({box, bd_acol[0]});
    }
  }
  // Drops the records only; the stream copies and the constant colour stay as the device last
  // received them.
  void Forget(void) {
    bd_abt.clear();
    bd_abl.clear();
    bd_abq.clear();
  }
  // The text printed with that content; null without one.
  const SBoardText *Text(const std::string &str) const {
    // The first match in drawing order wins, so a text that occurs twice, such as a "0" for both
    // frags and deaths, can't be told apart here. The pointer leads into bd_abt and is good only
    // until the next draw or Forget().
    for (const SBoardText &bt : bd_abt) {
      if (bt.bt_str == str) return &bt;
    }
    return nullptr;
  }

private:
  std::vector<Vector3f> bd_avPos;
  std::vector<Vector2f> bd_avTex;
  std::vector<COLOR> bd_acol;
  // Unlike the stream copies, this survives ResetStreams() and holds until constant 5 is set
  // again.
  COLOR bd_colConstant = 0;
};

// Draws the board with a font whose characters are all 10 wide, so a text's width is its length
// times 10 times the scale. The graphics globals are saved in SetUp() and put back in TearDown(),
// because the recording device takes their place meanwhile.
class DeathmatchScores : public GameInfoFixture {
protected:
  CGfxDevice *ds_pgdWas = nullptr;
  GfxAPI ds_gaWas = GFX_API_NULL;
  ULONG ds_ulCapabilitiesWas = 0;
  CFontInstance *ds_pfiWas = nullptr;
  CBoardDevice ds_bd;
  GfxTestCanvas ds_pcv;
  Ptr<CStaticTexture> ds_ptxFont;
  Ptr<CFont> ds_pfnt;
  CFontInstance ds_fi;
  CPlayerPuppetEntity *ds_ppupOwner = nullptr;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    // These must be read before the recording device is made current below.
    ds_pgdWas = gfx_pGfxDevice;
    ds_gaWas = gfx_gaCurrentAPI;
    ds_ulCapabilitiesWas = gfx_ulCapabilities;
    ds_pfiWas = gfxGetDefaultFont();
    ds_pcv = gfxTestMakeCurrentWithCanvas(ds_bd);
    ds_ptxFont = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ds_ptxFont->Initialize(10 * dst_ctCells, 10, TXF_RGBA8, 0);
    ds_ptxFont->tx_iGfxTexture = ds_bd.CreateTexture(10 * dst_ctCells, 10, 1, FALSE, GFX_RGBA8);
    ds_bd.bd_iFontTexture = ds_ptxFont->tx_iGfxTexture;
    ds_pfnt = new (mdTypeOf<CFont>()) CFont;
    ds_pfnt->fnt_pixScrCellHeight = 10;
    ds_pfnt->fnt_ptexFont = ds_ptxFont.Get();
    for (INDEX i = 0; i < dst_ctCells; i++) {
      ds_pfnt->fnt_afcFontCharacters.Push() = CFontCharacter(10 * i, 0, 10, 10, 0, 0, 10, 0);
      // Character code and cell index are the same number, which lets the device read a text back
      // from its texture coordinates.
      ds_pfnt->fnt_aiCharacterLUT.Push() = i;
    }
    ds_fi.SetFont(ds_pfnt.Get());
    ds_fi.fi_fShadowDistance = 0.0f;
    // The application's overlay font.
    gfxSetDefaultFont(&ds_fi);
    gi_pgie->en_gamGameParams.sgp_gtGameType = GT_DEATHMATCH;
    ds_ppupOwner = NewPlayer(0, "Ann", Vector3f(0, 0, 0));
    SetTime(100.0f);
  }
  void TearDown(void) override {
    // ds_fi is a member of the fixture, so the global default must stop pointing at it before the
    // fixture is destroyed.
    gfxSetDefaultFont(ds_pfiWas);
    gfxClearDrawPortStack();
    // The device lets go of its draw port before the canvas is released.
    ds_bd.gd_pdpCurrent = nullptr;
    ds_pcv.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = ds_pgdWas;
    gfx_gaCurrentAPI = ds_gaWas;
    gfx_ulCapabilities = ds_ulCapabilitiesWas;
    // The font refers to the texture, so it is released first.
    ds_pfnt = nullptr;
    ds_ptxFont = nullptr;
    GameInfoFixture::TearDown();
  }
  // The board drawn on the canvas's draw port in 2D.
  void Draw(void) {
    ds_bd.Forget();
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, ds_pcv->cv_pdpDrawPort, GFX_DRAW_2D);
    hudRenderDeathmatchScores(ds_ppupOwner);
  }
  // The texts drawn in the rows' band, top to bottom, as "name frags deaths".
  std::vector<std::string> Rows(void) const {
    std::vector<std::string> astr;
    for (const SBoardText &bt : ds_bd.bd_abt) {
      // The band leaves out the headings at 80 and the winner's line at 50.
      if (bt.bt_fY < 100.0f || bt.bt_fY > 400.0f) continue;
      // Rows start at 103 and are 16 apart; the added half rounds to the nearest row, so 119 gives
      // 1.5, cut to row 1.
      const size_t iRow = (size_t)((bt.bt_fY - 103.0f) / 16.0f + 0.5f);
      // A row that was skipped stays in the result as an empty string, so a gap makes the
      // comparison fail.
      if (astr.size() <= iRow) astr.resize(iRow + 1);
      astr[iRow] += (astr[iRow].empty() ? "" : " ") + bt.bt_str;
    }
    return astr;
  }
  CPlayerPuppetEntity *NewScorer(INDEX iSlot, const char *strName, SLONG slFrags, SLONG slDeaths) {
    CPlayerPuppetEntity *ppup = NewPlayer(iSlot, strName, Vector3f((FLOAT)iSlot, 0, 0));
    ppup->en_slFrags = slFrags;
    ppup->en_slDeaths = slDeaths;
    return ppup;
  }
};

}  // namespace

TEST_F(DeathmatchScores, TheFrameOfTheBoardIsFixedInTheLayoutAndTheFragsColumnFollowsItsHeading) {
  Draw();
  ASSERT_EQ(ds_bd.bd_abq.size(), 1u);
  EXPECT_EQ(ds_bd.bd_abq[0].bq_box, Box2f(95, 30, 545, 450));
  EXPECT_EQ(ds_bd.bd_abq[0].bq_col, 0x80000000UL);
  // "Frags" at scale 0.4 is 5 x 4 pixels wide: the column at 439 - 20.
  ASSERT_EQ(ds_bd.bd_abl.size(), 3u);
  const SBoardLine ablWanted[] = {{Vector2f(135.5f, 95.5f), Vector2f(505.5f, 95.5f), 0xFFFF0000UL},
                                  {Vector2f(419.5f, 80.5f), Vector2f(419.5f, 400.5f), 0xFFFF0000UL},
                                  {Vector2f(455.5f, 80.5f), Vector2f(455.5f, 400.5f), 0xFFFF0000UL}};
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_EQ(ds_bd.bd_abl[i].bl_v0, ablWanted[i].bl_v0) << i;
    EXPECT_EQ(ds_bd.bd_abl[i].bl_v1, ablWanted[i].bl_v1) << i;
    EXPECT_EQ(ds_bd.bd_abl[i].bl_col, ablWanted[i].bl_col) << i;
  }
  // The frags heading stands 8 right of its column: 439 - 20 + 8 = 427.
  const struct {
    const char *str;
    FLOAT fX;
  } acsHeadings[] = {{"Player name", 140.0f}, {"Frags", 427.0f}, {"Deaths", 460.0f}};
  for (const auto &c : acsHeadings) {
    const SBoardText *pbt = ds_bd.Text(c.str);
    ASSERT_NE(pbt, nullptr) << c.str;
    EXPECT_FLOAT_EQ(pbt->bt_fX, c.fX) << c.str;
    EXPECT_FLOAT_EQ(pbt->bt_fY, 80.0f) << c.str;
    EXPECT_EQ(pbt->bt_col, 0xFFFFFFFFUL) << c.str;
  }
  // The owner's row: the own colour, the frags 5 right of the column.
  EXPECT_EQ(Rows(), std::vector<std::string>{"Ann 0 0"});
  const SBoardText *pbtName = ds_bd.Text("Ann");
  ASSERT_NE(pbtName, nullptr);
  EXPECT_EQ(pbtName->bt_col, 0xFFFFFF7FUL);
  EXPECT_FLOAT_EQ(pbtName->bt_fX, 143.0f);
  EXPECT_FLOAT_EQ(pbtName->bt_fY, 103.0f);

  // A longer heading moves the column and its rule to the left.
  {
    CFileTestRoot ftr;
    ftr.Write("Locales/DeathmatchScoresTest.tbl", "1\nScores.Frags=Fraggings\n");
    strLoadTranslationTable("Locales/DeathmatchScoresTest.tbl");
    Draw();
    // Unloaded straight after the draw, so later tests see the usual heading. The checks below
    // read the records, which hold their own copies of the text.
    strUnloadTranslationTable("Locales/DeathmatchScoresTest.tbl");
  }
  ASSERT_EQ(ds_bd.bd_abl.size(), 3u);
  // "Fraggings" has nine characters of 4 pixels each, so the column moves left by 36; the rule is
  // drawn at the pixel's centre.
  EXPECT_FLOAT_EQ(ds_bd.bd_abl[1].bl_v0.x, 439.0f - 36.0f + 0.5f);
  ASSERT_NE(ds_bd.Text("Fraggings"), nullptr);
  EXPECT_FLOAT_EQ(ds_bd.Text("Fraggings")->bt_fX, 439.0f - 36.0f + 8.0f);
}

TEST_F(DeathmatchScores, WithoutGameInformationOnlyTheFrameIsDrawn) {
  gi_pwie->en_henGameInfoEntity = nullptr;
  // With a winner set, a winner's line would show up as a fourth text if the board still found the
  // game information.
  gi_pgie->en_iWinnerIndex = 0;
  Draw();
  EXPECT_EQ(ds_bd.bd_abq.size(), 1u);
  EXPECT_EQ(ds_bd.bd_abl.size(), 3u);
  ASSERT_EQ(ds_bd.bd_abt.size(), 3u);
  EXPECT_EQ(ds_bd.bd_abt[0].bt_str, "Player name");
  EXPECT_EQ(ds_bd.bd_abt[1].bt_str, "Frags");
  EXPECT_EQ(ds_bd.bd_abt[2].bt_str, "Deaths");
  gi_pgie->en_iWinnerIndex = -1;
}

TEST_F(DeathmatchScores, RowsGoByFragsThenFewerDeathsUpToTheGamesSlots) {
  // Cy and Ed tie at 10 frags, so their deaths decide: Ed with 3 comes before Cy with 5. The
  // numbers 12 and 9 occur once each, which keeps the lookups by text below unambiguous.
  ds_ppupOwner->en_slFrags = 2;
  NewScorer(1, "Cy", 10, 5);
  NewScorer(2, "Di", 12, 9);
  NewScorer(3, "Ed", 10, 3);
  Draw();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Di 12 9", "Ed 10 3", "Cy 10 5", "Ann 2 0"}));
  EXPECT_EQ(ds_bd.Text("Di")->bt_col, 0xFFBFBFFFUL);
  EXPECT_EQ(ds_bd.Text("Ann")->bt_col, 0xFFFFFF7FUL);
  // Frags 5 right of the column, deaths at 465.
  EXPECT_FLOAT_EQ(ds_bd.Text("12")->bt_fX, 424.0f);
  EXPECT_FLOAT_EQ(ds_bd.Text("9")->bt_fX, 465.0f);
  // Every slot taken: 17 rows, the last at 103 + 16 * 16.
  for (INDEX iSlot = 4; iSlot < GAME_PLAYER_SLOTS; iSlot++) {
    // Names follow the slot, so slot 16 is "Pq". With no frags and as many deaths as the slot
    // number, these players line up in slot order behind Ann's 2 frags.
    NewScorer(iSlot, (std::string("P") + (char)('a' + iSlot)).c_str(), 0, iSlot);
  }
  Draw();
  const std::vector<std::string> astrRows = Rows();
  ASSERT_EQ(astrRows.size(), 17u);
  EXPECT_EQ(astrRows[16], "Pq 0 16");
  FLOAT fLastY = 0;
  // Looks at every text, not just those in the band of Rows(), so a row drawn below 400 would be
  // noticed too.
  for (const SBoardText &bt : ds_bd.bd_abt) fLastY = std::max(fLastY, bt.bt_fY);
  EXPECT_FLOAT_EQ(fLastY, 359.0f);
}

TEST_F(DeathmatchScores, AfterTheRoundTheWinnerAndTheCountdownShowAndTheCountGoesOnBelowZero) {
  NewScorer(1, "Bo", 7, 1);
  Draw();
  EXPECT_EQ(ds_bd.Text("Bo wins"), nullptr);
  gi_pgie->en_iWinnerIndex = 1;
  // A second is 2^32 units, so the round ended at 100 seconds.
  gi_pgie->en_tmRoundEnd = Time{100 * 4294967296LL};
  // The count is 10 less the seconds since the round's end, without its fraction: at 103.5 that is
  // 6.5, shown as 6, and at 112 it is -2.
  const struct {
    FLOAT fNow;
    const char *strCount;
  } acs[] = {{100.0f, "10"}, {103.5f, "6"}, {110.0f, "0"}, {112.0f, "-2"}, {125.0f, "-15"}};
  for (const auto &c : acs) {
    SCOPED_TRACE(c.fNow);
    SetTime(c.fNow);
    Draw();
    const SBoardText *pbtWinner = ds_bd.Text("Bo wins");
    ASSERT_NE(pbtWinner, nullptr);
    EXPECT_FLOAT_EQ(pbtWinner->bt_fX, 140.0f);
    EXPECT_FLOAT_EQ(pbtWinner->bt_fY, 50.0f);
    const SBoardText *pbtCount = nullptr;
    for (const SBoardText &bt : ds_bd.bd_abt) {
      // The count is found as the other text at the winner's height, since its content is what is
      // being checked.
      if (bt.bt_fY == 50.0f && &bt != pbtWinner) pbtCount = &bt;
    }
    ASSERT_NE(pbtCount, nullptr);
    EXPECT_EQ(pbtCount->bt_str, c.strCount);
    // Right-aligned on 500.
    EXPECT_NEAR(pbtCount->bt_fRight, 500.0f, 1e-3f);
    EXPECT_EQ(pbtCount->bt_col, 0xFFFFFFFFUL);
  }
  gi_pgie->en_iWinnerIndex = -1;
}

TEST_F(DeathmatchScores, ThePlayersOverlayDrawsTheBoardInDeathMatchWhileAskedOrAfterTheRound) {
  // In death match either the key or a winner is enough; in single player both together still give
  // no board.
  const struct {
    EGameType gt;
    BOOL bScoresKey;
    INDEX iWinner;
    BOOL bBoard;
  } acs[] = {{GT_DEATHMATCH, TRUE, -1, TRUE}, {GT_DEATHMATCH, FALSE, 0, TRUE}, {GT_DEATHMATCH, FALSE, -1, FALSE},
             {GT_SINGLEPLAYER, TRUE, 0, FALSE}};
  for (const auto &c : acs) {
    SCOPED_TRACE(testing::Message() << c.gt << " " << c.bScoresKey << " " << c.iWinner);
    // The game type is set both in the session's parameters and in the game information, so the
    // two agree in each case.
    ecf_game.pi_pppParams->sgp_gtGameType = c.gt;
    gi_pgie->en_gamGameParams.sgp_gtGameType = c.gt;
    ds_ppupOwner->en_bRenderScores = c.bScoresKey;
    gi_pgie->en_iWinnerIndex = c.iWinner;
    // The overlay is rendered without Draw(), so the records of the previous case must be dropped
    // here.
    ds_bd.Forget();
    ds_ppupOwner->RenderOverlay(ds_pcv->cv_pdpDrawPort, FALSE, FALSE, 1.0f);
    // The "Deaths" heading belongs to the board's fixed frame, so it stands for the whole board.
    EXPECT_EQ(ds_bd.Text("Deaths") != nullptr, c.bBoard);
  }
  gi_pgie->en_iWinnerIndex = -1;
  ds_ppupOwner->en_bRenderScores = FALSE;
}
