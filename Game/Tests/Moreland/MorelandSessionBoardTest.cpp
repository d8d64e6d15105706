// What a session builds for a level: a model per cell and layer from the
// skin, the players' models and sounds at their start cells, the editors'
// cursors and icons, and the level heightmap; and what it refuses to build.

#include "Game/Tests/Moreland/MorelandSessionSupport.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

namespace {

// Adds a skin and two readers to the session fixture, so that a test can compare a whole board or
// heightmap with a short table. Both readers look at mst_gs and give an empty result when there is
// nothing to read.
class MorelandSessionBoard : public MorelandSessionTest {
protected:
  // Made anew for each test, which may therefore take models out of it.
  Ptr<CMorelandSkin> msb_pbs = mbfNewSkin();

  // The heightmap's texels, row by row.
  std::vector<ULONG> Heightmap(void) {
    CBaseTexture *ptx = dynamic_cast<CBaseTexture *>(mst_gs.gs_ptxLevelHightmap.Get());
    if (ptx == nullptr) return {};
    // The content is read as one 32-bit value per texel, width times height of them, and copied,
    // so the result does not depend on the texture living on.
    const ULONG *pul = (const ULONG *)ptx->tx_aubContent.sa_pItems;
    return std::vector<ULONG>(pul, pul + ptx->GetWidth() * ptx->GetHeight());
  }
  // The cells' types as rows of text (see MorelandSessionSupport.h).
  std::vector<std::string> Board(void) {
    // The size comes from the level but the cell types from the session, which may hold them
    // reversed. Without a played level the result has no rows.
    const CLevelData *pld = mst_gs.GetPlayedLevel();
    std::vector<std::string> astr;
    for (INDEX y = 0; pld != nullptr && y < pld->ld_ctRows; y++) {
      std::string str;
      for (INDEX x = 0; x < pld->ld_ctColumns; x++) {
        // A packet changes the letter of a store place or a free cell, but not of a brick, which
        // reads '#' whatever its dynamic layer holds. Types without a letter of their own read as
        // free.
        const BOOL bPacket = Dynamic(x, y) == LET_PACKET;
        switch (Static(x, y)) {
        case LET_BRICK: str += '#'; break;
        case LET_STORE_PLACE: str += bPacket ? '*' : '_'; break;
        default: str += bPacket ? 'o' : '.'; break;
        }
      }
      astr.push_back(str);
    }
    return astr;
  }
};

Vector3f PositionOf(const CAspect *pas) { return pas->GetAbsolutePlacement().v; }

TEST_F(MorelandSessionBoard, EveryCellAndLayerGetsTheSkinsModel) {
  mstAddLevel(*mst_plp.Get(), {"#_o", "*.1"});
  // Index 4 is the free cell in the middle of the second row, 1 * 3 + 1. The unknown type stands
  // for a cell that has no model to show.
  mst_plp.Get()->ls_aldLevels[0].ld_aleDynamicElements[4] = LET_UNKNOWN;
  // Set before Begin, because the models are placed and scaled while the level is set up.
  mst_gs.gs_fElementStretch = 2.0f;
  Begin({PA_PUSH}, 0, msb_pbs);
  ASSERT_EQ(mst_gs.gs_aleStaticElements.Count(), 6);
  CMorelandSkin &bs = *msb_pbs.Get();
  // Static layer, then dynamic: floors have a tile, free cells no packet.
  CModelConfiguration *apmcStatic[] = {bs.bs_pmcBorder.Get(), bs.bs_pmcStorePlace.Get(), bs.bs_pmcFloorTile.Get(),
                                       bs.bs_pmcStorePlace.Get(), bs.bs_pmcFloorTile.Get(), bs.bs_pmcFloorTile.Get()};
  // In this layer an empty cell takes the floor tile too, even over a brick or a store place. Just
  // the unknown type gets no model.
  CModelConfiguration *apmcDynamic[] = {bs.bs_pmcFloorTile.Get(), bs.bs_pmcFloorTile.Get(), bs.bs_pmcObject.Get(),
                                        bs.bs_pmcObject.Get(), nullptr, bs.bs_pmcFloorTile.Get()};
  for (INDEX i = 0; i < 6; i++) {
    // Columns run along x and rows along z, each cell as wide as the stretch: index 5 is column 2
    // of row 1 and lies at 4, 0, 2.
    const Vector3f vCell(FLOAT(i % 3) * 2.0f, 0.0f, FLOAT(i / 3) * 2.0f);
    const CModelRenderable *pmrStatic = mst_gs.gs_aleStaticElements[i].le_pmrRenderable;
    ASSERT_NE(pmrStatic, nullptr) << i;
    EXPECT_EQ(pmrStatic->GetModelConfiguration(), apmcStatic[i]) << i;
    EXPECT_EQ(PositionOf(pmrStatic), vCell) << i;
    EXPECT_EQ(pmrStatic->GetStretch(), Vector3f(2, 2, 2)) << i;
    EXPECT_TRUE(pmrStatic->IsInitialized()) << i;
    const CModelRenderable *pmrDynamic = mst_gs.gs_aleDynamicElements[i].le_pmrRenderable;
    if (apmcDynamic[i] == nullptr) {
      EXPECT_EQ(pmrDynamic, nullptr) << i;
      continue;
    }
    ASSERT_NE(pmrDynamic, nullptr) << i;
    EXPECT_EQ(pmrDynamic->GetModelConfiguration(), apmcDynamic[i]) << i;
    EXPECT_EQ(PositionOf(pmrDynamic), vCell) << i;
    // Only packets are tinted: white.
    CShaderModifierList *psml = pmrDynamic->GetModelInstance()->mi_psmlModifiers;
    const BOOL bPacket = apmcDynamic[i] == bs.bs_pmcObject.Get();
    // A missing list counts the same as one without exactly one modifier: neither is a tint, and a
    // tile must have none.
    ASSERT_EQ(psml != nullptr && psml->Count() == 1, bPacket) << i;
    if (!bPacket) continue;
    const CConstantShaderModifier *pcsm = dynamic_cast<const CConstantShaderModifier *>((*psml)[0]);
    ASSERT_NE(pcsm, nullptr);
    EXPECT_STREQ(pcsm->csm_idDst.GetName(), "base color");
    const CShaderArgValCOLOR *psav = dynamic_cast<const CShaderArgValCOLOR *>(pcsm->csm_psav);
    ASSERT_NE(psav, nullptr);
    EXPECT_EQ(psav->value, 0xFFFFFFFFUL);
  }
  // A skin without a model leaves those cells bare; no skin, every cell.
  mst_gs.Clear();
  // The session uses this same skin object, so the change reaches it without another Begin.
  // SetUpLevel then builds again from the changed skin.
  bs.bs_pmcFloorTile = nullptr;
  mst_gs.SetUpLevel(0);
  // Cell 4 is a floor and stays bare, while cell 0, the brick, still finds its border model.
  EXPECT_EQ(mst_gs.gs_aleStaticElements[4].le_pmrRenderable, nullptr);
  EXPECT_NE(mst_gs.gs_aleStaticElements[0].le_pmrRenderable, nullptr);
  mst_gs.Clear();
  mst_gs.gs_ss.ss_bsSkin = nullptr;
  mst_gs.SetUpLevel(0);
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_EQ(mst_gs.gs_aleStaticElements[i].le_pmrRenderable, nullptr) << i;
    EXPECT_EQ(mst_gs.gs_aleDynamicElements[i].le_pmrRenderable, nullptr) << i;
  }
}

TEST_F(MorelandSessionBoard, SessionsLie128CellsApart) {
  mstAddLevel(*mst_plp.Get(), {"..", ".1"});
  for (INDEX iSession : {0, 1}) {
    mst_gs.Clear();
    // The session's number decides its offset and must be set before the models are placed: 128
    // cells of stretch 2 make 256 units along x for session 1.
    mst_gs.gs_iSession = iSession;
    mst_gs.gs_fElementStretch = 2.0f;
    Begin({PA_PUSH}, 0, msb_pbs);
    EXPECT_EQ(PositionOf(mst_gs.gs_aleStaticElements[0].le_pmrRenderable), Vector3f(256.0f * iSession, 0, 0));
    // Index 3 is column 1 of row 1, which adds 2 units on both axes; the player starts on the same
    // cell and gets the same place.
    EXPECT_EQ(PositionOf(mst_gs.gs_aleDynamicElements[3].le_pmrRenderable), Vector3f(256.0f * iSession + 2, 0, 2));
    EXPECT_EQ(PositionOf(Player(0).sp_pmrPlayer), Vector3f(256.0f * iSession + 2, 0, 2));
  }
}

TEST_F(MorelandSessionBoard, PlayersGetAModelAndASoundAtTheirStart) {
  // The grid is 7 x 5, so its middle is 7 / 2 = 3 and 5 / 2 = 2 in whole numbers. The differing
  // sides would show up swapped axes.
  mstAddLevel(*mst_plp.Get(), {".......", ".1.....", ".......", "......2", "......."});
  mst_gs.gs_fElementStretch = 3.0f;
  Begin({PA_PUSH, PA_PULL, PA_PLAY_SOLUTION});
  ASSERT_EQ(mst_gs.gs_aspPlayers.Count(), 3);
  // Two start locations: the third player starts in the middle.
  const INDEX aiCells[3][2] = {{1, 1}, {6, 3}, {3, 2}};
  for (INDEX i = 0; i < 3; i++) {
    CSessionPlayer &sp = Player(i);
    ExpectAt(i, aiCells[i][0], aiCells[i][1]);
    ASSERT_NE(sp.sp_pmrPlayer, nullptr);
    EXPECT_EQ(mbfModelFile(sp.sp_pmrPlayer), MLV_PLAYER_MODEL);
    // The place does scale with the cells: the second player at 6, 3 stands at 18, 0, 9.
    EXPECT_EQ(PositionOf(sp.sp_pmrPlayer), Vector3f(aiCells[i][0] * 3.0f, 0, aiCells[i][1] * 3.0f));
    // The player is not scaled with the cells.
    EXPECT_EQ(sp.sp_pmrPlayer->GetStretch(), Vector3f(1, 1, 1));
    EXPECT_TRUE(sp.sp_pmrPlayer->IsInitialized());
    ASSERT_NE(sp.sp_pssSoundSource, nullptr);
    const CSoundChannel &sc = *sp.sp_pssSoundSource->ss_pscChannel;
    // Attached to the player's model with no offset, so the sound goes wherever the model goes.
    EXPECT_EQ(sp.sp_pssSoundSource->as_pasParent, sp.sp_pmrPlayer);
    EXPECT_EQ(sp.sp_pssSoundSource->GetRelativePlacement(), QuatVect::Identity());
    EXPECT_EQ(sc.sc_fHotSpot, 50.0f);
    EXPECT_EQ(sc.sc_fFallOff, 100.0f);
    EXPECT_EQ(sc.sc_fVolume, 1.0f);
    // The pitch may differ from 1 by up to a tenth either way; the last 0.0001 leaves room for
    // rounding.
    EXPECT_NEAR(sc.sc_fPitch, 1.0f, 0.1001f);
    EXPECT_FALSE(sc.IsPlaying());
    // Only editors have a cursor.
    EXPECT_EQ(sp.sp_pmrEditCursor, nullptr);
    EXPECT_EQ(sp.sp_pmrEditIcon, nullptr);
  }
}

TEST_F(MorelandSessionBoard, AnEditorsIconFollowsItsCursorType) {
  // The start is column 2 of row 1, which at stretch 2 puts cursor and icon at 4, 0, 2.
  mstAddLevel(*mst_plp.Get(), {"...", "..1"});
  mst_gs.gs_fElementStretch = 2.0f;
  Begin({PA_EDIT});
  CSessionPlayer &sp = Player(0);
  ASSERT_NE(sp.sp_pmrEditCursor, nullptr);
  ASSERT_NE(sp.sp_pmrEditIcon, nullptr);
  EXPECT_EQ(mbfModelFile(sp.sp_pmrEditCursor), MLV_EDIT_CURSOR_MODEL);
  EXPECT_EQ(sp.sp_pmrEditCursor->GetStretch(), Vector3f(2, 2, 2));
  // The icon hangs on the cursor and still reports 2, not 4: the two stretches are not multiplied.
  EXPECT_EQ(sp.sp_pmrEditIcon->GetStretch(), Vector3f(2, 2, 2));
  EXPECT_EQ(PositionOf(sp.sp_pmrEditCursor), Vector3f(4, 0, 2));
  EXPECT_EQ(PositionOf(sp.sp_pmrEditIcon), Vector3f(4, 0, 2));
  EXPECT_EQ(sp.sp_pmrEditIcon->as_pasParent, sp.sp_pmrEditCursor);
  EXPECT_TRUE(sp.sp_pmrEditIcon->IsInitialized());
  EXPECT_EQ(mbfModelFile(sp.sp_pmrEditIcon), MLV_EDIT_ICON_FOLDER "EmptySpace.mdl");
  // The menu control steps through the types and the icon follows, back to
  // the empty space after the fourth player.
  const char *astrIcons[] = {"Brick", "StorePlace", "Packet", "StoredPacket", "Player", "Player", "Player",
                             "Player", "EmptySpace"};
  for (INDEX i = 0; i < 9; i++) {
    Press(GC_EDITORMENU);
    // Nine types in a ring: the first press leads from 0 to 1, the ninth from 8 back to 9 % 9 = 0.
    // The four player types share one icon file, so the file alone does not tell them apart.
    EXPECT_EQ(sp.sp_ectCursor, EditCursorType((i + 1) % 9));
    EXPECT_EQ(mbfModelFile(sp.sp_pmrEditIcon), std::string(MLV_EDIT_ICON_FOLDER) + astrIcons[i] + ".mdl") << i;
  }
  // The icon goes with the cursor.
  Press(GC_LEFT);
  // One cell to the left, from column 2 to column 1, is 2 units. This is the absolute position,
  // which the icon gets through its parent.
  EXPECT_EQ(PositionOf(sp.sp_pmrEditIcon), Vector3f(2, 0, 2));
  // An invalid type shows a player's icon; a player without an icon is left.
  sp.sp_ectCursor = ECT_EOF;
  // Writing the type directly does not touch the icon, so the update is called by hand.
  mst_gs.UpdateEditIcon(sp);
  EXPECT_EQ(mbfModelFile(sp.sp_pmrEditIcon), MLV_EDIT_ICON_FOLDER "Player.mdl");
  CSessionPlayer spNone;
  mst_gs.UpdateEditIcon(spNone);
  EXPECT_EQ(spNone.sp_pmrEditIcon, nullptr);
}

TEST_F(MorelandSessionBoard, TheHeightmapHasATexelPerCell) {
  struct SCase {
    std::vector<std::string> astrRows;
    std::vector<ULONG> aulTexels;
  };
  // A brick gives 0xFFFFFFFF, a store place 0xFFFF00FF and other cells 0xFF000000. Packets leave
  // no trace: '*' reads as a store place and 'o' as a free cell. The second level is 2 wide and 3
  // high, so texels written column by column would not match.
  const SCase acs[] = {
    {{"#."}, {0xFFFFFFFF, 0xFF000000}},
    {{"#_", "*o", ".#"}, {0xFFFFFFFF, 0xFFFF00FF, 0xFFFF00FF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}},
  };
  for (const SCase &c : acs) {
    // Empties the pack so that the next level added is number 0 again, the one Begin plays.
    mst_plp.Get()->ls_aldLevels.Clear();
    mstAddLevel(*mst_plp.Get(), c.astrRows);
    for (const auto &apa : {std::initializer_list<MorelandPlayerAbility>{PA_PUSH}, {PA_PULL}}) {
      mst_gs.Clear();
      // Clear leaves the old heightmap in place, so its address is at hand to show that Begin
      // makes a new texture.
      const CTexture *ptxOld = mst_gs.gs_ptxLevelHightmap.Get();
      Begin(apa);
      const CTexture *ptx = mst_gs.gs_ptxLevelHightmap.Get();
      ASSERT_NE(ptx, nullptr);
      EXPECT_NE(ptx, ptxOld);
      CBaseTexture *ptxBase = dynamic_cast<CBaseTexture *>(mst_gs.gs_ptxLevelHightmap.Get());
      EXPECT_EQ(ptxBase->GetWidth(), PIX(c.astrRows[0].size()));
      EXPECT_EQ(ptxBase->GetHeight(), PIX(c.astrRows.size()));
      EXPECT_EQ(ptxBase->GetFormat(), TXF_RGB8);
      EXPECT_EQ(ptxBase->GetFlags(), 0U);
      // Pullers see the heights of the level as stored.
      EXPECT_EQ(Heightmap(), c.aulTexels) << c.astrRows[0];
    }
  }
}

TEST_F(MorelandSessionBoard, PullersPlayTheBoardReversed) {
  const std::vector<std::string> astrLevel = {"#o_*.", "....."};
  mstAddLevel(*mst_plp.Get(), astrLevel);
  struct SCase {
    std::initializer_list<MorelandPlayerAbility> apa;
    std::vector<std::string> astrBoard;
  };
  // A packet turns into a store place and a bare store place into a packet; bricks and free cells
  // stay.
  const std::vector<std::string> astrReversed = {"#_o_.", "....."};
  // The board is reversed when no player has an ability other than PA_PULL. A single PA_PUSH
  // beside a puller keeps it as stored, and an empty list of players counts as reversed.
  const SCase acs[] = {
    {{PA_PUSH}, astrLevel}, {{PA_PULL, PA_PUSH}, astrLevel}, {{PA_EDIT}, astrLevel},
    {{PA_PULL}, astrReversed}, {{PA_PULL, PA_PULL}, astrReversed}, {{}, astrReversed},
  };
  for (const SCase &c : acs) {
    mst_gs.Clear();
    Begin(c.apa, 0, msb_pbs);
    EXPECT_EQ(Board(), c.astrBoard) << c.apa.size();
    EXPECT_EQ(mst_gs.gs_aspPlayers.Count(), INDEX(c.apa.size()));
    // The models follow the reversed cells.
    const CModelRenderable *pmrPacket = mst_gs.gs_aleDynamicElements[2].le_pmrRenderable;
    // Column 2 is a store place in the level and a packet once reversed, so it has the packet
    // model in the reversed cases alone.
    const BOOL bPacket = c.astrBoard[0][2] == 'o';
    EXPECT_EQ(pmrPacket->GetModelConfiguration() == msb_pbs.Get()->bs_pmcObject.Get(), bPacket);
    // The heightmap follows the level and not the session's cells: column 2 keeps the store
    // place's colour and column 1 stays black even when the two have changed roles.
    EXPECT_EQ(Heightmap()[2], 0xFFFF00FFUL);
    EXPECT_EQ(Heightmap()[1], 0xFF000000UL);
  }
}

TEST_F(MorelandSessionBoard, WhatTheLevelNumberBuilds) {
  mstAddLevel(*mst_plp.Get(), {"1o_"});
  Begin({PA_PUSH}, 0, msb_pbs);
  // These addresses are kept to tell a board left alone from one built again with equal content.
  const CTexture *ptx = mst_gs.gs_ptxLevelHightmap.Get();
  const CModelRenderable *pmr = mst_gs.gs_aleStaticElements[0].le_pmrRenderable;
  // -1 only says there is no level: the board stays as it is.
  mst_gs.SetUpLevel(-1);
  // The number changes though the board does not, so from here on GetPlayedLevel gives null while
  // cells, models and player are all still there.
  EXPECT_EQ(mst_gs.gs_iLevel, -1);
  EXPECT_EQ(mst_gs.gs_aleStaticElements.Count(), 3);
  EXPECT_EQ(mst_gs.gs_aleStaticElements[0].le_pmrRenderable, pmr);
  EXPECT_EQ(mst_gs.gs_aspPlayers.Count(), 1);
  EXPECT_EQ(mst_gs.gs_ptxLevelHightmap.Get(), ptx);
  EXPECT_EQ(mst_gs.GetPlayedLevel(), nullptr);
  // A level past the last builds nothing and is not played.
  mst_gs.Clear();
  // The pack holds just level 0, so 1 is the first number past its end. The session keeps that
  // number, and the heightmap is still that of level 0.
  mst_gs.SetUpLevel(1);
  EXPECT_EQ(mst_gs.gs_iLevel, 1);
  EXPECT_EQ(mst_gs.GetPlayedLevel(), nullptr);
  EXPECT_EQ(mst_gs.gs_aspPlayers.Count(), 0);
  EXPECT_EQ(mst_gs.gs_ptxLevelHightmap.Get(), ptx);
  // A level whose cells do not fill its grid gets no board, models or map.
  mstAddLevel(*mst_plp.Get(), {"1..", "..."});
  // Leaves 5 dynamic cells beside 6 static ones for a grid of 3 x 2; one short layer is enough to
  // refuse the level.
  mst_plp.Get()->ls_aldLevels[1].ld_aleDynamicElements.Pop();
  CLogLines ll(LL_ERROR);
  mst_gs.SetUpLevel(1);
  EXPECT_TRUE(ll.Has("Level 1 of the level pack has no grid of 3 x 2 cells\n"));
  EXPECT_EQ(mst_gs.gs_aleStaticElements.Count(), 0);
  EXPECT_EQ(mst_gs.gs_aspPlayers.Count(), 0);
  // The texture of level 0 outlasts the refusal too, so having a heightmap does not mean that
  // there is a board.
  EXPECT_EQ(mst_gs.gs_ptxLevelHightmap.Get(), ptx);
  EXPECT_EQ(mst_gs.GetPlayedLevel(), nullptr);
}

}  // namespace
