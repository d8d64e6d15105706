// The HUD's weapons list: the weapons its slots show, choosing a slot's
// weapon (and the second one on the next press), the commands it takes and
// those it leaves, its sounds, its colours, how long it shows, where its
// cells lie, the D-pad glyph of the star and the repair of a broken record.
#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Elements/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Game/Hud/Elements/WeaponsList/WeaponIcons.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Sound/Sources/SoundFlags.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/FreshGfxTables.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/TextLayout.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Tests the weapons list in the HUD of a player puppet, from its slot tables and cell positions to
// the quads it sends to a recording device. A slot press, given to the player, to the element's
// OnHudCommand or straight to SelectSlot, changes the player's last selected weapon and leaves its
// number and time in the element. RenderList and GetDpadGlyph then depend on that press and on the
// clock, which the tests set by hand. Scale, HUD switch, record database and graphics device are
// global, so the fixture and CCellDrawing restore or reset them. Tests that look at quads create a
// CCellDrawing before they render.
extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

namespace {

using VW = std::vector<INDEX>;

// A device that keeps every single quad drawn: its box, its first corner's
// colour and whether it was textured (and with which texture).
class CCellQuadDevice : public CRecordingDevice {
public:
  // One drawn quad. The texture number stays -1 for an untextured quad, so it cannot be mistaken
  // for a texture of the device.
  struct SQuad {
    Box2f q_box;
    COLOR q_col = 0;
    BOOL q_bTextured = FALSE;
    INDEX q_iTexture = -1;
  };
  std::vector<SQuad> cqd_aq;

  // Dropping the copies here keeps a later draw from being paired with the positions, colours or
  // texture mark of an earlier one. The recorded quads stay until a test clears cqd_aq.
  void ResetStreams(ULONG ulMask) override {
    CRecordingDevice::ResetStreams(ulMask);
    cqd_avPos.clear();
    cqd_acol.clear();
    cqd_bTextured = FALSE;
  }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    // The stream is copied, because the draw comes later and the caller's memory need not last
    // until then. The size is in bytes: 48 bytes of three-float positions make 4 vertices.
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      cqd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR) {
      cqd_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    }
    // The presence of texture coordinates marks the draw as textured, and the mark holds until the
    // streams are reset.
    if (iStream == GFU_SSI_TEX) cqd_bTextured = TRUE;
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    const size_t ctVertices = 4 * (size_t)ct;
    // The count is in quads, so 2 quads need exactly 8 positions and 8 colours. A draw that does
    // not match, such as one without a colour per vertex, reaches the base recorder but adds
    // nothing to cqd_aq.
    if (gp != GFX_QUADS || ct < 1 || cqd_avPos.size() != ctVertices || cqd_acol.size() != ctVertices) return;
    for (size_t iQuad = 0; iQuad < (size_t)ct; iQuad++) {
      SQuad q;
      // The box grows from empty over the four corners, so their order does not matter.
      q.q_box = Box2f::Empty();
      for (size_t i = 4 * iQuad; i < 4 * iQuad + 4; i++) {
        const Vector3f &v = cqd_avPos[i];
        q.q_box.x0 = std::min(q.q_box.x0, v.x);
        q.q_box.y0 = std::min(q.q_box.y0, v.y);
        q.q_box.x1 = std::max(q.q_box.x1, v.x);
        q.q_box.y1 = std::max(q.q_box.y1, v.y);
      }
      q.q_col = cqd_acol[4 * iQuad];
      q.q_bTextured = cqd_bTextured;
      // The texture is read from the first sampler at the moment of the draw, since a later draw
      // may bind another one there.
      q.q_iTexture = cqd_bTextured ? rd_arsSamplers[0].rs_iTexture : -1;
      cqd_aq.push_back(q);
    }
  }
  std::vector<SQuad> Untextured(void) const {
    std::vector<SQuad> aq;
    for (const SQuad &q : cqd_aq) {
      if (!q.q_bTextured) aq.push_back(q);
    }
    return aq;
  }
  // Matches by the device's texture number, so the texture has to have one, as those from
  // NewTexture do.
  std::vector<SQuad> WithTexture(const CStaticTexture *ptx) const {
    std::vector<SQuad> aq;
    for (const SQuad &q : cqd_aq) {
      if (q.q_bTextured && q.q_iTexture == ptx->tx_iGfxTexture) aq.push_back(q);
    }
    return aq;
  }

private:
  std::vector<Vector3f> cqd_avPos;
  std::vector<COLOR> cqd_acol;
  BOOL cqd_bTextured = FALSE;
};

// The device above as the current one, with a 640 x 480 draw port (the
// layout maps onto it one to one at scale 1) and the built-in font as the
// HUD's common font; all put back at the end.
class CCellDrawing {
public:
  CCellQuadDevice cd_cqd;

  CCellDrawing() {
    cd_pcv = gfxTestMakeCurrentWithCanvas(cd_cqd);
    // A full safe area leaves no margin at the screen's edges, so layout positions can be compared
    // with pixels directly.
    gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
    cd_pfnt = fntCreateBuiltInFont();
    hudGetCommonSimpleParams()->cshep_fiFont.SetFont(cd_pfnt.Get());
  }
  // The order matters: the textures go while their device is still current, and the device lets go
  // of its draw port before the canvas behind it is destroyed. The previous device becomes current
  // only after that.
  ~CCellDrawing() {
    gfxSetDefaultFont(cd_pfiWas);
    cd_aptx.clear();
    gfx_fSafeAreaX = cd_fSafeXWas;
    gfx_fSafeAreaY = cd_fSafeYWas;
    cd_cqd.SetDrawPort(nullptr, 0);
    cd_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = cd_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  // The texture gets its number from the recording device, which is how WithTexture finds its
  // quads. This object keeps the reference, so the returned pointer is good only as long as it
  // lives.
  CStaticTexture *NewTexture(PIX pixW, PIX pixH) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixW, pixH, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = cd_cqd.CreateTexture(pixW, pixH, 1, FALSE, GFX_RGBA8);
    cd_aptx.push_back(ptx);
    return ptx.Get();
  }

private:
  // These initialisers run before the constructor's body, so they hold the device, font and safe
  // area from before it changes them.
  CGfxDevice *cd_pgdWas = gfx_pGfxDevice;
  CFontInstance *cd_pfiWas = gfxGetDefaultFont();
  FLOAT cd_fSafeXWas = gfx_fSafeAreaX, cd_fSafeYWas = gfx_fSafeAreaY;
  GfxTestCanvas cd_pcv;
  Ptr<CFont> cd_pfnt;
  std::vector<Ptr<CStaticTexture>> cd_aptx;
};

// Stands in for the menus and reports a screen as open, which has to hide even a list set to show
// always.
class CMenusOpen : public CMenuFramework {
public:
  BOOL IsAnyScreenOpen(void) override { return TRUE; }
};

class HorizontalWeaponsList : public PlayerWeaponsFixture {
protected:
  // Both belong to the player's HUD and its database; the fixture looks them up and does not
  // delete them.
  CHorizontalWeaponsListHudElement *hwl_phe = nullptr;
  CHorizontalWeaponsListHudElementParams *hwl_phep = nullptr;
  BOOL hwl_bShowInfoWas = hud_bShowInfo;
  FLOAT hwl_fScaleWas = hud_fCustomScale;

  void SetUp(void) override {
    // A database of the test's own: the test changes the list's record.
    hudSetElementsParamsDatabase(nullptr);
    // The base makes the player together with the HUD, whose elements look up their records in the
    // current database. The old database therefore has to be gone before this call.
    PlayerWeaponsFixture::SetUp();
    hud_bShowInfo = TRUE;
    hud_fCustomScale = 1.0f;
    CHUD *phud = pw_ppup->en_hhudHeadUpDisplay.Get();
    ASSERT_NE(phud, nullptr);
    hwl_phe = dynamic_cast<CHorizontalWeaponsListHudElement *>(
      phud->FindElement(IDENT("CHorizontalWeaponsListHudElement")));
    ASSERT_NE(hwl_phe, nullptr);
    hwl_phep = hwl_phe->GetParams();
    ASSERT_NE(hwl_phep, nullptr);
    // A player in the game, not yet spawned, is not alive: this one is.
    pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  }
  void TearDown(void) override {
    hud_bShowInfo = hwl_bShowInfoWas;
    hud_fCustomScale = hwl_fScaleWas;
    PlayerWeaponsFixture::TearDown();
    // Drops the database with the records this test changed, so that the next user starts from
    // fresh ones.
    hudSetElementsParamsDatabase(nullptr);
  }
  // Turns a row into a vector of plain numbers, so that a whole row is compared at once and
  // printed when it differs. An empty slot reads as -1.
  static VW Row(const WeaponIndex (&awi)[HWL_SLOT_COUNT]) { return VW(awi, awi + HWL_SLOT_COUNT); }
  // The player holds the weapon as its last choice (nothing in the hands).
  void Hold(WeaponIndex wi) { pw_ppup->en_wiLastSelectedWeapon = wi; }
  void Press(INDEX iCommand) { hwl_phe->OnHudCommand(iCommand); }
  // The player's sound sources that play the sound, heard by the owner only.
  INDEX Playing(const CBaseSound *pbs) const {
    INDEX ct = 0;
    for (CSoundSource *pss : {pw_ppup->en_pss0.Get(), pw_ppup->en_pss1.Get(), pw_ppup->en_pss2.Get(),
                              pw_ppup->en_pss3.Get()}) {
      if (pss == nullptr) continue;
      // The flags must equal SCF_LOCAL exactly; a source that plays the sound with any further
      // flag is not counted. The same sound on two sources counts twice.
      const CSoundChannel *psc = pss->ss_pscChannel;
      if (psc->sc_pbsPlaying.Get() == pbs && psc->sc_ulFlags == SCF_LOCAL) ct++;
    }
    return ct;
  }
  CPlayerBrainEntity *Brain(void) const { return dynamic_cast<CPlayerBrainEntity *>(pw_ppup->en_henBrain.Get()); }
};

}  // namespace

TEST_F(HorizontalWeaponsList, TheFixedSlotsPairEachWeaponWithItsStrongerKin) {
  // The numbers are weapon indices, read column by column: slot 1 has the chainsaw (1) over the
  // knife (0), slot 2 the two colts (3) over the one (2). The eighth slot has no second weapon,
  // hence the -1.
  EXPECT_EQ(Row(hwl_phe->hwlhe_awiDefaultFirstRow), (VW{1, 3, 5, 7, 8, 10, 13, 14}));
  EXPECT_EQ(Row(hwl_phe->hwlhe_awiDefaultSecondRow), (VW{0, 2, 4, 6, 9, 11, 12, -1}));
  // Nothing pressed yet.
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  // A press dated 100 seconds before time zero is long past the stay time, so a new list does not
  // show as if a slot had just been pressed.
  EXPECT_EQ(hwl_phe->hwlhe_tmLastNumberPressed.value, -100 * TIM_ONESECOND);
}

// RebuildRows filters each fixed pair by what is carried, and a second weapon whose first is
// missing moves up. With knife and colt, the pair 1 over 0 leaves 0 and the pair 3 over 2 leaves
// 2, so the first row begins 0, 2 and the second stays empty.
TEST_F(HorizontalWeaponsList, RowsShowTheCarriedWeaponsALoneSecondMovedUp) {
  const struct {
    const char *strCase;
    std::vector<WeaponIndex> awiCarried;
    VW awiFirst, awiSecond;
  } aCases[] = {
    {"knife and colt", {WI_KNIFE, WI_COLT}, {0, 2, -1, -1, -1, -1, -1, -1}, VW(8, -1)},
    {"both colts, chainsaw and knife", {WI_KNIFE, WI_COLT, WI_DOUBLE_COLT, WI_CHAINSAW},
     {1, 3, -1, -1, -1, -1, -1, -1}, {0, 2, -1, -1, -1, -1, -1, -1}},
    {"the stronger alone stays first", {WI_DOUBLE_SHOTGUN, WI_CANNON, WI_BROVIK_BOMB},
     {-1, -1, 5, -1, -1, -1, 13, 14}, VW(8, -1)},
    {"the sniper without the cannon", {WI_SNIPER, WI_LASER}, {-1, -1, -1, -1, -1, 11, 12, -1}, VW(8, -1)},
    {"everything", {WI_KNIFE, WI_CHAINSAW, WI_COLT, WI_DOUBLE_COLT, WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN,
                    WI_TOMMY_GUN, WI_MINI_GUN, WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER, WI_FLAMER, WI_LASER,
                    WI_SNIPER, WI_CANNON, WI_BROVIK_BOMB},
     {1, 3, 5, 7, 8, 10, 13, 14}, {0, 2, 4, 6, 9, 11, 12, -1}},
    {"nothing", {}, VW(8, -1), VW(8, -1)},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    Carry(c.awiCarried);
    hwl_phe->RebuildRows();
    EXPECT_EQ(Row(hwl_phe->hwlhe_awiFirstRow), c.awiFirst);
    EXPECT_EQ(Row(hwl_phe->hwlhe_awiSecondRow), c.awiSecond);
  }
  // Slots a saved HUD brought along out of the weapons show nothing.
  Carry({WI_KNIFE, WI_COLT});
  // Slot 1 loses its first weapon to the 99, so the knife moves up. Slot 2 loses its second to the
  // -7 and its first, the two colts, is not carried; it stays empty although the player has the
  // colt.
  hwl_phe->hwlhe_awiDefaultFirstRow[0] = (WeaponIndex)99;
  hwl_phe->hwlhe_awiDefaultSecondRow[1] = (WeaponIndex)-7;
  hwl_phe->RebuildRows();
  EXPECT_EQ(Row(hwl_phe->hwlhe_awiFirstRow), (VW{0, -1, -1, -1, -1, -1, -1, -1}));
}

// The first weapon wins unless it is held or has too little ammunition; then the second is tried,
// and after it the first again. With the rocket launcher held and no grenades, slot 5 therefore
// ends at the rocket launcher and still counts as chosen. Slots count from 1 here, while the row
// arrays count from 0.
TEST_F(HorizontalWeaponsList, ASlotTakesItsFirstWeaponOrItsSecondWhenTheFirstIsHeldOrUnusable) {
  const struct {
    const char *strCase;
    std::vector<WeaponIndex> awiCarried;
    INDEX ctShells, ctGrenades;
    WeaponIndex wiHeld;
    INDEX iSlot;
    BOOL bChosen;
    WeaponIndex wiAfter;
  } aCases[] = {
    {"the knife, moved up, alone in its slot", {WI_KNIFE, WI_COLT}, 50, 50, WI_COLT, 1, TRUE, WI_KNIFE},
    {"a lone weapon held is taken again", {WI_KNIFE, WI_COLT}, 50, 50, WI_KNIFE, 1, TRUE, WI_KNIFE},
    {"the colt", {WI_KNIFE, WI_COLT}, 50, 50, WI_KNIFE, 2, TRUE, WI_COLT},
    {"two colts held: one", {WI_COLT, WI_DOUBLE_COLT}, 50, 50, WI_DOUBLE_COLT, 2, TRUE, WI_COLT},
    {"one colt held: two", {WI_COLT, WI_DOUBLE_COLT}, 50, 50, WI_COLT, 2, TRUE, WI_DOUBLE_COLT},
    {"the chainsaw before the knife", {WI_KNIFE, WI_CHAINSAW}, 50, 50, WI_COLT, 1, TRUE, WI_CHAINSAW},
    {"one shell: the single barrel", {WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN}, 1, 50, WI_KNIFE, 3, TRUE,
     WI_SINGLE_SHOTGUN},
    {"no shells: nothing", {WI_SINGLE_SHOTGUN, WI_DOUBLE_SHOTGUN}, 0, 50, WI_KNIFE, 3, FALSE, WI_KNIFE},
    {"held, and the second unusable: the first again", {WI_ROCKET_LAUNCHER, WI_GRENADE_LAUNCHER}, 50, 0,
     WI_ROCKET_LAUNCHER, 5, TRUE, WI_ROCKET_LAUNCHER},
    {"a slot of weapons not carried", {WI_KNIFE, WI_COLT}, 50, 50, WI_COLT, 8, FALSE, WI_COLT},
    {"an empty first row slot", {WI_KNIFE, WI_COLT}, 50, 50, WI_COLT, 4, FALSE, WI_COLT},
  };
  INDEX iSecond = 10;
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // Each case gets a second of its own, so the press time checked below cannot be left over from
    // the case before.
    SetTime((FLOAT)iSecond++);
    Carry(c.awiCarried);
    SetAmmo(AI_SHELLS, c.ctShells);
    SetAmmo(AI_GRENADES, c.ctGrenades);
    Hold(c.wiHeld);
    EXPECT_EQ(hwl_phe->SelectSlot(c.iSlot), c.bChosen);
    EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, c.wiAfter);
    if (c.bChosen) {
      EXPECT_EQ(pw_ppup->en_wiDesiredRightHandWeapon, c.wiAfter);
    }
    // Every press counts, chosen or not.
    EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, c.iSlot);
    EXPECT_EQ(hwl_phe->hwlhe_tmLastNumberPressed.value, prjGetCurrentTime().value);
    // Hold() sets only the last choice and relies on empty hands, so whatever this case put there
    // has to go before the next one.
    pw_ppup->DeleteHandWeapons();
  }
}

TEST_F(HorizontalWeaponsList, PressingTheColtsSlotAgainAndAgainGoesFromOneColtToTwo) {
  Carry({WI_KNIFE, WI_COLT, WI_DOUBLE_COLT});
  // Starting from the two colts makes the first press give the single one. No step runs between
  // the presses, so the change back and forth must follow the last choice and not what the hands
  // have reached.
  Hold(WI_DOUBLE_COLT);
  std::vector<INDEX> aiChosen;
  for (INDEX i = 0; i < 4; i++) {
    Press(HC_SLOT_2);
    aiChosen.push_back(pw_ppup->en_wiLastSelectedWeapon);
  }
  EXPECT_EQ(aiChosen, (VW{WI_COLT, WI_DOUBLE_COLT, WI_COLT, WI_DOUBLE_COLT}));
  EXPECT_TRUE(pw_ppup->en_bShowChangeInWeaponsList);
}

TEST_F(HorizontalWeaponsList, OnlyTheFirstEightSlotCommandsChoose) {
  Carry({WI_KNIFE, WI_COLT});
  // Besides real commands for other uses, the list has 0, -1 and 21, which lie just outside the
  // command values 1 to 20.
  for (INDEX iCommand : {(INDEX)HC_SLOT_9, (INDEX)HC_SLOT_10, (INDEX)HC_WEAPON_RIGHT, (INDEX)HC_WEAPON_DOWN,
                         (INDEX)HC_WEAPON_UP_LEFT, (INDEX)HC_WEAPON_UP_RIGHT, (INDEX)HC_COMMAND_1,
                         (INDEX)HC_COMMAND_2, 0, -1, 21}) {
    SCOPED_TRACE(iCommand);
    // Set again for each command, together with the flag below, so that one command's effect
    // cannot hide in the next one's check.
    Hold(WI_COLT);
    pw_ppup->en_bShowChangeInWeaponsList = FALSE;
    Press(iCommand);
    EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
    EXPECT_FALSE(pw_ppup->en_bShowChangeInWeaponsList);
    EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  }
  // A slot press shows the list, even when it chooses nothing.
  for (INDEX iCommand = HC_SLOT_1; iCommand <= HC_SLOT_8; iCommand++) {
    SCOPED_TRACE(iCommand);
    pw_ppup->en_bShowChangeInWeaponsList = FALSE;
    Press(iCommand);
    EXPECT_TRUE(pw_ppup->en_bShowChangeInWeaponsList);
    // The slot commands have the values 1 to 8, so the command itself is the slot number the list
    // keeps.
    EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, iCommand);
  }
}

TEST_F(HorizontalWeaponsList, ADeadPlayerOrOneShowingThePlayerListChoosesNothing) {
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  pw_ppup->en_ulPlayerPuppetFlags |= PPF_SHOWPLAYERLIST;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  pw_ppup->en_ulPlayerPuppetFlags &= ~(ULONG)PPF_SHOWPLAYERLIST;
  pw_ppup->en_pnfNetFlags &= ~(ULONG)PNF_ALIVE;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  // A refused press leaves no trace: had its number been kept, the list could show for a press
  // that did nothing.
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  // The same press works once both flags are back, which shows that they alone had blocked it.
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
}

TEST_F(HorizontalWeaponsList, ThePlayersSlotCommandReachesTheListThroughItsHud) {
  Carry({WI_KNIFE, WI_COLT});
  // Puts the colt in as the starting weapon through the player's own selection, since this test
  // also follows what the hand holds.
  pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
  pw_ppup->OnHudCommand(HC_SLOT_1);
  // The choice changes at once, while the hand follows only over the steps below; the two are
  // therefore checked apart.
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
  // The colt is put away and the knife drawn over the next steps.
  for (INDEX i = 0; i < 40 && pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND) != WI_KNIFE; i++) Step();
  EXPECT_EQ(pw_ppup->GetWeaponIndexInHand(PH_RIGHT_HAND), WI_KNIFE);
  pw_ppup->OnHudCommand(HC_SLOT_2);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
}

TEST_F(HorizontalWeaponsList, TheLocalPlayerHearsTheSwitchSoundOrTheDisabledSound) {
  Ptr<CStaticSound> pssSwitch = sndtestStaticSound(0.5f), pssDisabled = sndtestStaticSound(0.25f);
  hwl_phep->hep_pbsSwitchSound = pssSwitch.Get();
  hwl_phep->hep_pbsDisabledSound = pssDisabled.Get();
  CPlayerBrainEntity *pbr = Brain();
  ASSERT_NE(pbr, nullptr);
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  // Another player's list stays silent.
  pbr->en_iPlayer = 3;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
  EXPECT_EQ(Playing(pssSwitch.Get()) + Playing(pssDisabled.Get()), 0);
  pbr->en_iPlayer = PLAYER_INDEX_LOCAL;
  Press(HC_SLOT_2);
  EXPECT_EQ(Playing(pssSwitch.Get()), 1);
  // Neither weapon of slot 7 is carried, so the press is refused and the other sound plays.
  Press(HC_SLOT_7);
  EXPECT_EQ(Playing(pssDisabled.Get()), 1);
  Press(HC_SLOT_8);
  // The clock has not moved, so the first sound is still playing and the second press needs
  // another of the player's sources.
  EXPECT_EQ(Playing(pssDisabled.Get()), 2);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  // Without sounds nothing plays, and the slot still chooses.
  hwl_phep->hep_pbsSwitchSound = nullptr;
  hwl_phep->hep_pbsDisabledSound = nullptr;
  Press(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
}

TEST_F(HorizontalWeaponsList, TheNextOrPreviousWeaponSoundsTheSwitchOnceForTheLocalPlayerOnly) {
  Ptr<CStaticSound> pssSwitch = sndtestStaticSound(0.5f);
  hwl_phep->hep_pbsSwitchSound = pssSwitch.Get();
  CPlayerBrainEntity *pbr = Brain();
  ASSERT_NE(pbr, nullptr);
  Carry({WI_KNIFE, WI_COLT});
  pw_ppup->SelectWeaponIndex(WI_COLT, FALSE, TRUE);
  pbr->en_iPlayer = 3;
  // With two weapons carried, the next after the colt wraps round to the knife, and the previous
  // one below leads back to the colt.
  pw_ppup->SelectNextWeapon(TRUE);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_KNIFE);
  EXPECT_EQ(Playing(pssSwitch.Get()), 0);
  pbr->en_iPlayer = PLAYER_INDEX_LOCAL;
  pw_ppup->SelectPreviousWeapon(TRUE);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  // Exactly one source: the change must not be sounded both by the player's selection and by the
  // list.
  EXPECT_EQ(Playing(pssSwitch.Get()), 1);
  // Asked straight, another player's list stays silent too.
  pbr->en_iPlayer = 3;
  hwl_phe->PlayChangeSound();
  EXPECT_EQ(Playing(pssSwitch.Get()), 1);
}

TEST_F(HorizontalWeaponsList, TheHeldWeaponIsActiveAUsableOneInactiveTheRestDisabled) {
  Carry({WI_KNIFE, WI_COLT, WI_SINGLE_SHOTGUN});
  // Without shells the shotgun is carried but unusable. It gets the same colour as the laser,
  // which is not carried at all.
  SetAmmo(AI_SHELLS, 0);
  Hold(WI_COLT);
  // Being held is the first thing to count, then being usable; whatever is left gets the disabled
  // colour.
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_COLT), 0xFFFFFFFFUL);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_KNIFE), 0xFF00FF00UL);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_SINGLE_SHOTGUN), 0xFF7F7F7FUL);
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_LASER), 0xFF7F7F7FUL);
  // The record's colours.
  hwl_phep->hep_colInactive = 0x80123456UL;
  EXPECT_EQ(hwl_phe->GetWeaponColor(WI_KNIFE), 0x80123456UL);
}

TEST_F(HorizontalWeaponsList, TheListShowsForTheStayTimeAfterAChangeOrAPress) {
  // Nothing carried: the rows are empty and no icon is looked up.
  Carry({});
  // RenderList shows nothing while no weapon is wanted in the right hand, so one is set here to
  // leave the times alone to decide.
  pw_ppup->en_wiDesiredRightHandWeapon = WI_KNIFE;
  // At 10 s a change made at 0 s is far beyond the stay time of 2 s, so the list starts out
  // hidden.
  pw_ppup->en_tmLastWeaponChange = Time{0};
  SetTime(10.0f);
  EXPECT_FALSE(hwl_phe->RenderList());
  // Slot 3 has nothing to choose, yet the press is noted at 10 s and keeps the list up: 1.9 s
  // later it still shows, 2.1 s later it does not.
  hwl_phe->SelectSlot(3);
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, 3);
  SetTime(11.9f);
  EXPECT_TRUE(hwl_phe->RenderList());
  // Past the stay time of both the press and the change: hidden, and the
  // press forgotten.
  SetTime(12.1f);
  EXPECT_FALSE(hwl_phe->RenderList());
  EXPECT_EQ(hwl_phe->hwlhe_iLastNumberPressed, -1);
  // A weapon change keeps it up on its own.
  pw_ppup->en_tmLastWeaponChange = Time{11 * TIM_ONESECOND};
  EXPECT_TRUE(hwl_phe->RenderList());
  hwl_phep->hep_fStayTime = 0.5f;
  EXPECT_FALSE(hwl_phe->RenderList());
  hwl_phep->hep_fStayTime = 2.0f;
  // No weapon wanted in the right hand: nothing to show.
  pw_ppup->en_wiDesiredRightHandWeapon = WI_NONE;
  EXPECT_FALSE(hwl_phe->RenderList());
}

// RHE_AUTO needs both a change to show and a visible HUD, RHE_IF_HUD_IS_RENDERED only the HUD, and
// RHE_ALWAYS_WHEN_NEEDED only the change. An open menu overrules them all, and an unknown choice
// hides the list.
TEST_F(HorizontalWeaponsList, ItIsVisibleWhenTheOwnerShowsChangesByItsRenderingChoice) {
  CMenusOpen mo;
  const struct {
    const char *strCase;
    RenderHudElement rhe;
    BOOL bShowChange, bShowInfo, bMenu, bVisible;
  } aCases[] = {
    {"auto", RHE_AUTO, TRUE, TRUE, FALSE, TRUE},
    {"auto, no change to show", RHE_AUTO, FALSE, TRUE, FALSE, FALSE},
    {"auto, HUD hidden", RHE_AUTO, TRUE, FALSE, FALSE, FALSE},
    {"whenever the HUD shows", RHE_IF_HUD_IS_RENDERED, FALSE, TRUE, FALSE, TRUE},
    {"whenever the HUD shows, hidden", RHE_IF_HUD_IS_RENDERED, TRUE, FALSE, FALSE, FALSE},
    {"when needed, HUD hidden", RHE_ALWAYS_WHEN_NEEDED, TRUE, FALSE, FALSE, TRUE},
    {"when needed, not needed", RHE_ALWAYS_WHEN_NEEDED, FALSE, TRUE, FALSE, FALSE},
    {"always", RHE_ALWAYS, FALSE, FALSE, FALSE, TRUE},
    {"never", RHE_HIDDEN, TRUE, TRUE, FALSE, FALSE},
    {"a value out of the choices", (RenderHudElement)9, TRUE, TRUE, FALSE, FALSE},
    {"always, but a menu is open", RHE_ALWAYS, TRUE, TRUE, TRUE, FALSE},
  };
  CMenuFramework *pmfWas = menGetFramework();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    hwl_phep->hep_rheRender = c.rhe;
    pw_ppup->en_bShowChangeInWeaponsList = c.bShowChange;
    hud_bShowInfo = c.bShowInfo;
    if (c.bMenu) menSetFramework(&mo);
    hwl_phe->Step();
    // Put back right after the step, so the global pointer never outlives the local object it was
    // given.
    menSetFramework(pmfWas);
    EXPECT_EQ(hwl_phe->he_bIsVisible, c.bVisible);
  }
}

TEST_F(HorizontalWeaponsList, CellsLieInTwoCentredRowsOrInAStarAroundTheCentre) {
  // Without a draw port the layout is the screen: 640 x 480 at scale 1.
  hwl_phep->hep_vPosition = Vector2f(500.0f, 10.0f);
  // A cell is 27 wide and 32 high. Eight of them span 216, so the row starts at 320 - 108 = 212.
  const Vector2f vFirst = hwl_phe->GetCellCorner(0, 0);
  EXPECT_FLOAT_EQ(vFirst.x, 320.0f - 4 * 27.0f);
  EXPECT_FLOAT_EQ(vFirst.y, 10.0f);
  const Vector2f vLast = hwl_phe->GetCellCorner(7, 1);
  // The last column starts 7 x 27 right of 212, at 401, and the second row one cell height below
  // the first, at 10 + 32 = 42.
  EXPECT_FLOAT_EQ(vLast.x, 320.0f + 3 * 27.0f);
  EXPECT_FLOAT_EQ(vLast.y, 42.0f);
  // The record's x is not the list's: always centred.
  hwl_phep->hep_vPosition = Vector2f(20.0f, 10.0f);
  EXPECT_FLOAT_EQ(hwl_phe->GetCellCorner(0, 0).x, vFirst.x);
  // Twice the scale: twice the cells, still centred.
  hud_fCustomScale = 2.0f;
  EXPECT_FLOAT_EQ(hwl_phe->GetCellCorner(0, 0).x, 320.0f - 8 * 27.0f);
  // The record's y grows with the scale as well: 10 becomes 20, and the row above is now 64 high.
  EXPECT_FLOAT_EQ(hwl_phe->GetCellCorner(0, 1).y, 20.0f + 64.0f);
  hud_fCustomScale = 1.0f;

  pw_ppup->en_bStarShapedWeaponList = TRUE;
  // A radius of 50 at 45 degrees reaches about 35.36 along each axis.
  const FLOAT fD = 50.0f * std::sqrt(0.5f);
  // Slot 0 lies below the centre and the others follow clockwise: 2 on the left, 4 above, 6 on the
  // right. The second row lies further out, by a cell's width at the sides, by its height above
  // and below, and by half a width and a full height on the diagonals.
  const struct {
    INDEX iSlot, iRow;
    FLOAT fX, fY;
  } aCases[] = {
    {0, 0, 320 - 13.5f, 240 + 50},        {0, 1, 320 - 13.5f, 240 + 50 + 32},
    {1, 0, 320 - fD - 27, 240 + fD},      {1, 1, 320 - fD - 40.5f, 240 + fD + 32},
    {2, 0, 320 - 50 - 27, 240 - 16},      {2, 1, 320 - 50 - 54, 240 - 16},
    {3, 0, 320 - fD - 27, 240 - fD - 32}, {3, 1, 320 - fD - 40.5f, 240 - fD - 64},
    {4, 0, 320 - 13.5f, 240 - 50 - 32},   {4, 1, 320 - 13.5f, 240 - 50 - 64},
    {5, 0, 320 + fD, 240 - fD - 32},      {5, 1, 320 + fD + 13.5f, 240 - fD - 64},
    {6, 0, 320 + 50, 240 - 16},           {6, 1, 320 + 50 + 27, 240 - 16},
    {7, 0, 320 + fD, 240 + fD},           {7, 1, 320 + fD + 13.5f, 240 + fD + 32},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.iSlot << " row " << c.iRow);
    const Vector2f v = hwl_phe->GetCellCorner(c.iSlot, c.iRow);
    EXPECT_NEAR(v.x, c.fX, 1e-3f);
    EXPECT_NEAR(v.y, c.fY, 1e-3f);
  }
  // The radius and the cells grow with the scale, about the same centre.
  hud_fCustomScale = 2.0f;
  const Vector2f vC = CHudElement::MapToScreen(Vector2f(320.0f, 240.0f));
  // The doubled cell is 54 wide, so its left edge is 27 from the centre, and the doubled radius
  // puts its top 100 below it.
  EXPECT_NEAR(hwl_phe->GetCellCorner(0, 0).x, vC.x - 27.0f, 1e-3f);
  EXPECT_NEAR(hwl_phe->GetCellCorner(0, 0).y, vC.y + 100.0f, 1e-3f);
  EXPECT_NEAR(hwl_phe->GetCellCorner(6, 0).x, vC.x + 100.0f, 1e-3f);
  EXPECT_NEAR(hwl_phe->GetCellCorner(6, 0).y, vC.y - 32.0f, 1e-3f);
  hud_fCustomScale = 1.0f;
  // A flatter diagonal moves the diagonal slots only.
  hwl_phep->hep_fStarDiagonalAngle = 30.0f;
  // Slot 7 is a diagonal one: 50 x sin 30 = 25 below the centre instead of about 35. Slot 6 lies
  // straight to the right and stays at 320 + 50.
  EXPECT_NEAR(hwl_phe->GetCellCorner(7, 0).y, 240.0f + 25.0f, 1e-3f);
  EXPECT_NEAR(hwl_phe->GetCellCorner(6, 0).x, 370.0f, 1e-3f);
}

TEST_F(HorizontalWeaponsList, TheDpadShowsThePressedDirectionForHalfASecond) {
  // With no press yet, the pad shows its neutral glyph.
  EXPECT_EQ(hwl_phe->GetDpadGlyph(), 0xE06C);
  // The direction glyphs start at 0xE06D for slot 5, which is at the top of the star, and go on
  // clockwise with the slots: slot 8 is 3 further, slot 1 is 4 and slot 4 is 7.
  const struct {
    INDEX iSlot, iGlyph;
  } aCases[] = {{1, 0xE071}, {4, 0xE06D + 7}, {5, 0xE06D}, {8, 0xE070}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iSlot);
    SetTime(20.0f);
    // No weapon needs to be carried for this; a press that chooses nothing still turns the pad.
    hwl_phe->SelectSlot(c.iSlot);
    EXPECT_EQ(hwl_phe->GetDpadGlyph(), c.iGlyph);
    SetTime(20.49f);
    EXPECT_EQ(hwl_phe->GetDpadGlyph(), c.iGlyph);
    // The half second excludes its end: 0.49 s after the press the direction still shows, at 0.5 s
    // it is gone.
    SetTime(20.5f);
    EXPECT_EQ(hwl_phe->GetDpadGlyph(), 0xE06C);
  }
}

TEST_F(HorizontalWeaponsList, WithoutItsRecordTheListLogsAnErrorAndKeepsItsSlotsEmpty) {
  // A database without the list's record.
  CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  hudSetElementsParamsDatabase(phed);
  // The fixture's element already has its record, so a new one is needed to look into the empty
  // database. It is not added to a HUD, and the test deletes it itself.
  CHorizontalWeaponsListHudElement *phe = memNewTypedObject<CHorizontalWeaponsListHudElement>(
    mdTypeOf<CHorizontalWeaponsListHudElement>());
  // Has to exist before Initialize, so that it catches the line logged there.
  CLogLines ll(LL_ERROR);
  phe->Initialize(pw_ppup->en_hhudHeadUpDisplay);
  EXPECT_TRUE(ll.Has("Invalid hud element params.\n"));
  EXPECT_EQ(Row(phe->hwlhe_awiDefaultFirstRow), VW(8, -1));
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  // The slots hold nothing to choose; nothing is drawn or sounded.
  phe->OnHudCommand(HC_SLOT_1);
  EXPECT_EQ(pw_ppup->en_wiLastSelectedWeapon, WI_COLT);
  EXPECT_FALSE(phe->RenderList());
  obDeleteObject(phe);
}

TEST_F(HorizontalWeaponsList, TheAmmunitionBarIsTheCarriedShareOfTheMost) {
  Carry({WI_KNIFE, WI_COLT, WI_TOMMY_GUN, WI_DOUBLE_SHOTGUN}, 0);
  const CPlayerInventory &pi = pw_ppup->en_piPlayerInventory;
  // The division is an integer one, so the quarter comes out exact only while the most bullets are
  // a multiple of 4.
  SetAmmo(AI_BULLETS, GetMaxAmmo(AI_BULLETS) / 4);
  EXPECT_FLOAT_EQ(pi.GetWeaponAmmoFraction(WI_TOMMY_GUN), 0.25f);
  EXPECT_FLOAT_EQ(pi.GetWeaponAmmoFraction(WI_DOUBLE_SHOTGUN), 0.0f);
  // Weapons without ammunition have no bar.
  EXPECT_LT(pi.GetWeaponAmmoFraction(WI_KNIFE), 0.0f);
  EXPECT_LT(pi.GetWeaponAmmoFraction(WI_NONE), 0.0f);
  // More than the most (a changed difficulty) fills the bar, no more.
  SetAmmo(AI_BULLETS, GetMaxAmmo(AI_BULLETS) * 3);
  EXPECT_FLOAT_EQ(pi.GetWeaponAmmoFraction(WI_TOMMY_GUN), 1.0f);
}

TEST_F(HorizontalWeaponsList, AnIndexOutsideTheIconTableHasNoIcon) {
  // Covers the index just below the table, the first one past its end and one far outside.
  for (INDEX i : {-1, WEAPON_COUNT, 1000}) EXPECT_EQ(hudGetWeaponIcon(i), nullptr) << i;
}

TEST_F(HorizontalWeaponsList, ARecordReadWithNumbersThatAreNotFiniteTakesTheDefaultsWithAWarning) {
  hwl_phep->hep_fStayTime = std::numeric_limits<FLOAT>::quiet_NaN();
  hwl_phep->hep_fStarRadius = std::numeric_limits<FLOAT>::infinity();
  hwl_phep->hep_fButtonOffsetX = 40.0f;
  CLogLines ll(LL_WARNING);
  // Called by hand, as the record is changed in memory here and not read from a file.
  hwl_phep->mdPostRead();
  EXPECT_EQ(hwl_phep->hep_fStayTime, 2.0f);
  EXPECT_EQ(hwl_phep->hep_fStarRadius, 50.0f);
  // A sound number stays.
  EXPECT_EQ(hwl_phep->hep_fButtonOffsetX, 40.0f);
  // One warning for each number replaced; the finite offset must not cause a third.
  EXPECT_EQ(ll.Lines().size(), 2u);
}

TEST_F(HorizontalWeaponsList, EveryCellHasItsFilterAndACarriedWeaponItsShareOfAmmunition) {
  CCellDrawing cd;
  CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  CStaticTexture *ptxFilter = cd.NewTexture(16, 16);
  pcshep->cshep_pimFilter = new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptxFilter);
  hwl_phep->hep_vPosition = Vector2f(500.0f, 10.0f);
  // Starts without ammunition, so that the bullets set next are the only ones that can fill a bar.
  Carry({WI_KNIFE, WI_COLT, WI_TOMMY_GUN}, 0);
  SetAmmo(AI_BULLETS, GetMaxAmmo(AI_BULLETS) / 2);
  Hold(WI_COLT);
  pw_ppup->en_wiDesiredRightHandWeapon = WI_COLT;
  SetTime(30.0f);
  pw_ppup->en_tmLastWeaponChange = prjGetCurrentTime();
  // Values other than zero, so that the list would be caught if it moved or reset the position the
  // other elements share.
  Vector2f vPos(7.0f, 9.0f);
  FLOAT fOffset = 3.0f;
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 1);
  // The running layout state is not the list's.
  EXPECT_EQ(vPos, Vector2f(7.0f, 9.0f));
  EXPECT_EQ(fOffset, 3.0f);

  // Sixteen filters, two rows of cells 27 x 32 from x 212, each 2 short of
  // its cell.
  const std::vector<CCellQuadDevice::SQuad> aqFilter = cd.cd_cqd.WithTexture(ptxFilter);
  ASSERT_EQ(aqFilter.size(), 16u);
  for (INDEX i = 0; i < 16; i++) {
    SCOPED_TRACE(i);
    const CCellQuadDevice::SQuad &q = aqFilter[i];
    // The filters come column by column, the upper cell before the lower: quad 5 is column 2,
    // second row, at x 266 and y 42.
    const FLOAT fX = 212.0f + (i / 2) * 27.0f, fY = 10.0f + (i % 2) * 32.0f;
    EXPECT_NEAR(q.q_box.x0, fX, 1.0f);
    EXPECT_NEAR(q.q_box.y0, fY, 1.0f);
    EXPECT_NEAR(q.q_box.x1, fX + 25.0f, 1.0f);
    EXPECT_NEAR(q.q_box.y1, fY + 30.0f, 1.0f);
    EXPECT_EQ(q.q_col, 0x801F1F1FUL);
  }
  // One bar: the tommy gun's (fourth slot), half full in its usable green,
  // growing up from 4 + 32 below the cell's top. The knife and the colt
  // carry no ammunition of their own.
  const std::vector<CCellQuadDevice::SQuad> aqBars = cd.cd_cqd.Untextured();
  ASSERT_EQ(aqBars.size(), 1u);
  // The tommy gun has moved up to the first row, since the mini gun is not carried. Its column 3
  // starts at 212 + 81 = 293, so the bar runs from 317 to 321.
  EXPECT_FLOAT_EQ(aqBars[0].q_box.x0, 212.0f + 3 * 27.0f + 24.0f);
  EXPECT_FLOAT_EQ(aqBars[0].q_box.x1, 212.0f + 3 * 27.0f + 28.0f);
  EXPECT_FLOAT_EQ(aqBars[0].q_box.y1, 10.0f + 36.0f);
  // Half of the bar's full height of 32 is 16, so it reaches from 46 up to 30.
  EXPECT_FLOAT_EQ(aqBars[0].q_box.y0, 10.0f + 36.0f - 16.0f);
  EXPECT_EQ(aqBars[0].q_col, 0xFF00FF00UL);

  // Out of bullets: no bar; the stay time over: nothing at all.
  cd.cd_cqd.cqd_aq.clear();
  SetAmmo(AI_BULLETS, 0);
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 1);
  EXPECT_TRUE(cd.cd_cqd.Untextured().empty());
  cd.cd_cqd.cqd_aq.clear();
  // 2.5 s after the change at 30 s, the stay time of 2 s is over; Render then returns 0 instead of
  // 1.
  SetTime(32.5f);
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 0);
  EXPECT_TRUE(cd.cd_cqd.cqd_aq.empty());
}

TEST_F(HorizontalWeaponsList, TheStarsDpadBackgroundIsASquareAroundTheCentreInTheFilterColour) {
  CCellDrawing cd;
  CStaticTexture *ptxBack = cd.NewTexture(8, 8);
  hwl_phep->hep_ptxCentralDpadBackground = ptxBack;
  hwl_phep->hep_fCentralDpadBackgroundMargin = 3.0f;
  hwl_phep->hep_fCentralDpadStretch = 2.0f;
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  pw_ppup->en_wiDesiredRightHandWeapon = WI_COLT;
  pw_ppup->en_bStarShapedWeaponList = TRUE;
  SetTime(30.0f);
  pw_ppup->en_tmLastWeaponChange = prjGetCurrentTime();
  // A scale other than 1 shows whether the margin grows too: 3 becomes 4.5 on each side.
  hud_fCustomScale = 1.5f;
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 1);
  // The glyph of the pad alone, measured at its stretch times the scale.
  CFontInstance fi = hudGetCommonSimpleParams()->cshep_fiFont;
  const FLOAT fScale = hudGetScale();
  EXPECT_FLOAT_EQ(fScale, 1.5f);
  fi.fi_fScale = 2.0f * fScale;
  Vector2f vGlyph(0, 0);
  txtMeasureText(vGlyph, "\xEE\x81\xAC", &fi);
  // The larger side of the glyph sets the size, so the background is square even when the glyph is
  // not.
  const FLOAT fHalf = std::max(vGlyph.x, vGlyph.y) / 2.0f + 3.0f * fScale;
  const std::vector<CCellQuadDevice::SQuad> aqBack = cd.cd_cqd.WithTexture(ptxBack);
  ASSERT_EQ(aqBack.size(), 1u);
  const Vector2f vC = CHudElement::MapToScreen(Vector2f(320.0f, 240.0f));
  EXPECT_NEAR(aqBack[0].q_box.x0, vC.x - fHalf, 1e-3f);
  EXPECT_NEAR(aqBack[0].q_box.x1, vC.x + fHalf, 1e-3f);
  EXPECT_NEAR(aqBack[0].q_box.y0, vC.y - fHalf, 1e-3f);
  EXPECT_NEAR(aqBack[0].q_box.y1, vC.y + fHalf, 1e-3f);
  EXPECT_EQ(aqBack[0].q_col, hudGetCommonSimpleParams()->cshep_colFilter);
  // The built-in font has no pad: nothing else is drawn (no filter either).
  EXPECT_EQ(cd.cd_cqd.cqd_aq.size(), 1u);
  // Without a background only the cells draw.
  cd.cd_cqd.cqd_aq.clear();
  hwl_phep->hep_ptxCentralDpadBackground = nullptr;
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 1);
  EXPECT_TRUE(cd.cd_cqd.cqd_aq.empty());
}

TEST_F(HorizontalWeaponsList, AFontWithThePadsGlyphsPrintsThePadOnTheCentreInTheActiveColour) {
  CCellDrawing cd;
  // The built-in font, with the nine pad codes drawn as its "A".
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  // The table leads from a character code to a glyph, so the pad codes need only point at the
  // glyph of "A" to have something to draw.
  const INDEX iA = pfnt->fnt_aiCharacterLUT['A'];
  while (pfnt->fnt_aiCharacterLUT.Count() <= 0xE074) pfnt->fnt_aiCharacterLUT.Push() = 0;
  // The table has been filled up with 0 as far as 0xE074, so each of the nine codes has an entry
  // to overwrite.
  for (INDEX iCode = 0xE06C; iCode <= 0xE074; iCode++) pfnt->fnt_aiCharacterLUT[iCode] = iA;
  CCommonSimpleHudElmParams *pcshep = hudGetCommonSimpleParams();
  // Takes the place of the font that CCellDrawing set, which has no pad glyphs.
  pcshep->cshep_fiFont.SetFont(pfnt.Get());
  Carry({WI_KNIFE, WI_COLT});
  Hold(WI_COLT);
  pw_ppup->en_wiDesiredRightHandWeapon = WI_COLT;
  SetTime(30.0f);
  pw_ppup->en_tmLastWeaponChange = prjGetCurrentTime();
  Vector2f vPos(0, 0);
  FLOAT fOffset = 0.0f;
  // In the rows there is no pad.
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 1);
  // No filter image is set either, so the cells leave no quads that could be taken for the pad.
  EXPECT_TRUE(cd.cd_cqd.cqd_aq.empty());
  pw_ppup->en_bStarShapedWeaponList = TRUE;
  EXPECT_EQ(hwl_phe->Render(&vPos, &fOffset), 1);
  // The glyph's quad (and its shadow, if the font casts one), centred.
  ASSERT_FALSE(cd.cd_cqd.cqd_aq.empty());
  // The last quad is the glyph itself, as a shadow has to be drawn before it to lie behind it.
  const CCellQuadDevice::SQuad &q = cd.cd_cqd.cqd_aq.back();
  EXPECT_TRUE(q.q_bTextured);
  EXPECT_EQ(q.q_col, pcshep->cshep_colActive);
  const Vector2f vC = CHudElement::MapToScreen(Vector2f(320.0f, 240.0f));
  EXPECT_NEAR((q.q_box.x0 + q.q_box.x1) / 2.0f, vC.x, 2.0f);
  EXPECT_NEAR((q.q_box.y0 + q.q_box.y1) / 2.0f, vC.y, 4.0f);
  // The common record outlives this test's font, so the font is taken out before its own pointer
  // goes.
  pcshep->cshep_fiFont.SetFont(nullptr);
}

TEST_F(HorizontalWeaponsList, TheHudCommandsAreReflectedByNameAndTheListByItsDisplayName) {
  const CDataType_ValueField *pdtvf = static_cast<const CDataType_ValueField *>(mdTypeOf<HudCommand>());
  ASSERT_NE(pdtvf, nullptr);
  const struct {
    SLONG slValue;
    const char *strName;
  } aNames[] = {{1, "HC_SLOT_1"},         {8, "HC_SLOT_8"},        {10, "HC_SLOT_10"},
                {11, "HC_WEAPON_RIGHT"},  {14, "HC_WEAPON_DOWN_LEFT"}, {18, "HC_WEAPON_UP_RIGHT"},
                {19, "HC_COMMAND_1"},     {20, "HC_COMMAND_2"}};
  for (const auto &n : aNames) {
    const CDataType_ValueFieldEntry *pvfe = pdtvf->FindEntryByValue(n.slValue);
    // Stops the test here for a missing value, as the entry is read through in the next lines.
    ASSERT_NE(pvfe, nullptr) << n.slValue;
    EXPECT_STREQ(pvfe->vfe_strName.ConstData(), n.strName);
    EXPECT_TRUE(pvfe->vfe_strDisplayText.IsEmpty());
  }
  // The named values run from 1 to 20; the numbers on either side must have no entry.
  EXPECT_EQ(pdtvf->FindEntryByValue(0), nullptr);
  EXPECT_EQ(pdtvf->FindEntryByValue(21), nullptr);
  // The editor names the list and its record alike.
  for (CDataType *pdt : {mdTypeOf<CHorizontalWeaponsListHudElement>(),
                         mdTypeOf<CHorizontalWeaponsListHudElementParams>()}) {
    EXPECT_STREQ(static_cast<const CDataType_Struct *>(pdt)->dtst_idDisplayName.GetName(), "Horizontal weapons list");
  }
}
