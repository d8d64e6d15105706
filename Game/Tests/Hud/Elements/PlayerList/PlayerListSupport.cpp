/*
 * Sets up a small game of three players whose list element draws on a recording device, and reads
 * back what it drew. SetUp swaps the global device, environment, font and HUD settings for its
 * own, and TearDown puts them back. A test changes players, record or environment, calls Frame to
 * draw once, then asks DrawsOf for quads by texture or DrawsOfText for texts by their glyphs. Both
 * search the record of the latest frame, so they have to follow a Frame.
 */
#include "Game/Tests/Hud/Elements/PlayerList/PlayerListSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <gtest/gtest.h>

void CListEnvironment::GetPlayerName(CString &strName, INDEX iSlot) {
  static const char *const _astrNames[3] = {"Ann", "Bob", "Cid"};
  // An entry here wins over the fixed names; a slot known to neither gets an empty name.
  const auto it = le_mPlatformOnly.find(iSlot);
  if (it != le_mPlatformOnly.end()) {
    strName = it->second.c_str();
  } else {
    strName = iSlot >= 0 && iSlot < 3 ? CString(_astrNames[iSlot]) : CString();
  }
}

void PlayerListFixture::SetUp(void) {
  GameInfoFixture::SetUp();
  // Has to be read before the next line makes the recording device the current one.
  plf_pgdWas = gfx_pGfxDevice;
  plf_pcv = gfxTestMakeCurrentWithCanvas(plf_ld);
  plf_pfiWas = gfxGetDefaultFont();
  plf_pgeiWas = genvGetCurrent();
  genvSetCurrent(&plf_le);
  netSetNetworkInterface(&plf_gn);
  plf_fScaleWas = hud_fCustomScale;
  plf_bShowInfoWas = hud_bShowInfo;
  plf_bSymbolicWas = prj_bSymbolicPingDisplay;
  plf_fSafeXWas = gfx_fSafeAreaX;
  plf_fSafeYWas = gfx_fSafeAreaY;
  plf_pcqpWas = netGetConnectionQualityParams();
  hud_fCustomScale = 1.0f;
  hud_bShowInfo = TRUE;
  prj_bSymbolicPingDisplay = FALSE;
  gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
  plf_pfnt = fntCreateBuiltInFont();
  plf_fi.SetFont(plf_pfnt.Get());
  gfxSetDefaultFont(&plf_fi);

  plf_phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  hudSetElementsParamsDatabase(plf_phed);
  plf_phed->hed_chpCommonSimpleHudElmParams.cshep_fiFont.SetFont(plf_pfnt.Get());
  plf_plhep = memNewTypedObject<CPlayerListHudElementParams>(mdTypeOf<CPlayerListHudElementParams>());
  plf_plhep->hep_vPosition = Vector2f(600.0f, 50.0f);
  plf_plhep->hep_fiFont.SetFont(plf_pfnt.Get());
  plf_plhep->hep_fiDetailedListFont.SetFont(plf_pfnt.Get());
  plf_phed->hed_chepHudElementsParams.Add(plf_plhep);

  const char *const astrNames[3] = {"Ann", "Bob", "Cid"};
  // Bob stands at the origin, Ann 10 ahead of him along -z and Cid 20 to his right.
  const Vector3f avAt[3] = {Vector3f(0, 0, -10), Vector3f(0, 0, 0), Vector3f(20, 0, 0)};
  for (INDEX i = 0; i < 3; i++) {
    plf_appup[i] = NewPlayer(i, astrNames[i], avAt[i]);
    // Every player gets different numbers, so a text names its row: health 100, 110, 120, armour
    // 0, 5, 10 and pings 40, 41, 42.
    plf_appup[i]->SetHealth(100 + 10 * i);
    plf_appup[i]->SetArmor(5 * i);
    plf_appup[i]->en_iPing = 40 + i;
  }
  CPlayerBrainEntity *pbr = dynamic_cast<CPlayerBrainEntity *>(Owner()->en_henBrain.Get());
  ASSERT_NE(pbr, nullptr);
  // The tests count on the HUD's owner being Bob in slot 1. A failed assertion leaves SetUp before
  // the HUD exists, hence the null check in TearDown.
  ASSERT_EQ(pbr->en_iPlayer, 1);
  plf_phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
  plf_phud->hud_henOwner = Owner();
  plf_pple = memNewTypedObject<CPlayerListHudElement>(mdTypeOf<CPlayerListHudElement>());
  plf_phud->AddElement(plf_pple);
  plf_pple->he_hhud = Handle<CHUD>(plf_phud);
  plf_pple->he_hhepParams = Handle<CHudElementParams>(plf_plhep);
}

void PlayerListFixture::TearDown(void) {
  // The element goes with the HUD it was added to and is not deleted on its own.
  if (plf_phud != nullptr) obDeleteObject(plf_phud);
  plf_phud = nullptr;
  gfxSetDefaultFont(plf_pfiWas);
  hudSetElementsParamsDatabase(nullptr);
  netSetConnectionQualityParams(plf_pcqpWas.Get());
  plf_pcqpWas = nullptr;
  // If this fixture's own environment was already current, putting it back would leave a pointer
  // to a member that is about to go.
  genvSetCurrent(plf_pgeiWas == &plf_le ? nullptr : plf_pgeiWas);
  hud_fCustomScale = plf_fScaleWas;
  hud_bShowInfo = plf_bShowInfoWas;
  prj_bSymbolicPingDisplay = plf_bSymbolicWas;
  gfx_fSafeAreaX = plf_fSafeXWas;
  gfx_fSafeAreaY = plf_fSafeYWas;
  GameInfoFixture::TearDown();
  // Textures and font are dropped while the recording device is still current; the former device
  // returns after that.
  plf_aptx.clear();
  plf_fi.SetFont(nullptr);
  plf_pfnt = nullptr;
  plf_ld.SetDrawPort(nullptr, 0);
  plf_pcv.reset();
  gfxClearDrawPortStack();
  GfxTestForgetTables();
  gfx_pGfxDevice = plf_pgdWas;
  gfx_gaCurrentAPI = GFX_API_NULL;
  gfx_ulCapabilities = 0;
}

void PlayerListFixture::OpenTable(BOOL bOpen) {
  if (bOpen) {
    Owner()->en_ulPlayerPuppetFlags |= PPF_SHOWPLAYERLIST;
  } else {
    Owner()->en_ulPlayerPuppetFlags &= ~(ULONG)PPF_SHOWPLAYERLIST;
  }
}

void PlayerListFixture::Frame(void) {
  plf_ld.Forget();
  // Arbitrary values that are not zero, so that a Render which resets or advances the layout state
  // shows up below.
  Vector2f vRel(7, 7);
  FLOAT fOffset = 3.0f;
  EXPECT_EQ(plf_pple->Render(&vRel, &fOffset), 1);
  // The list has its own place: the running layout state stays.
  EXPECT_EQ(vRel, Vector2f(7, 7));
  EXPECT_EQ(fOffset, 3.0f);
}

CStaticTexture *PlayerListFixture::NewTexture(PIX pixW, PIX pixH) {
  Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(pixW, pixH, TXF_RGBA8, 0);
  ptx->tx_iGfxTexture = plf_ld.CreateTexture(pixW, pixH, 1, FALSE, GFX_RGBA8);
  // This reference keeps the returned raw pointer valid until TearDown.
  plf_aptx.push_back(ptx);
  return ptx.Get();
}

std::vector<SListDraw> PlayerListFixture::DrawsOf(const CStaticTexture *ptx) const {
  // One entry a quad, however many quads a draw holds.
  std::vector<SListDraw> ald;
  for (const SListDraw &ld : plf_ld.ld_ald) {
    if (ld.ld_hd.hd_iTexture != ptx->tx_iGfxTexture) continue;
    // A draw of four bars becomes four entries, from corners 0 to 3, 4 to 7 and so on; a quad
    // without all its corners is left out.
    for (INDEX iQuad = 0; iQuad < ld.ld_hd.hd_ctQuads && 4 * (size_t)iQuad + 4 <= ld.ld_avPos.size(); iQuad++) {
      SListDraw ldQuad;
      ldQuad.ld_hd = ld.ld_hd;
      ldQuad.ld_hd.hd_ctQuads = 1;
      ldQuad.ld_hd.hd_box = Box2f::Empty();
      const size_t i0 = 4 * (size_t)iQuad;
      for (size_t i = i0; i < i0 + 4; i++) {
        const Vector3f &v = ld.ld_avPos[i];
        ldQuad.ld_hd.hd_box.x0 = std::min(ldQuad.ld_hd.hd_box.x0, v.x);
        ldQuad.ld_hd.hd_box.y0 = std::min(ldQuad.ld_hd.hd_box.y0, v.y);
        ldQuad.ld_hd.hd_box.x1 = std::max(ldQuad.ld_hd.hd_box.x1, v.x);
        ldQuad.ld_hd.hd_box.y1 = std::max(ldQuad.ld_hd.hd_box.y1, v.y);
        ldQuad.ld_avPos.push_back(v);
        if (i < ld.ld_avTex.size()) ldQuad.ld_avTex.push_back(ld.ld_avTex[i]);
      }
      // The quad's own corner colour replaces the one noted for the whole draw, since quads of one
      // draw may differ.
      if (i0 < ld.ld_acol.size()) ldQuad.ld_hd.hd_col = ld.ld_acol[i0];
      ald.push_back(ldQuad);
    }
  }
  return ald;
}

std::vector<UBYTE> PlayerListFixture::GlyphsOf(const char *strText) {
  const size_t ctWas = plf_ld.ld_ald.size();
  gfxDrawText3D(strText, Vector3f(0, 0, 0), 0xFFFFFFFFUL);
  std::vector<UBYTE> avTex;
  if (plf_ld.ld_ald.size() == ctWas + 1) avTex = plf_ld.ld_ald.back().ld_aubTex;
  // Takes the trial draw off again, so that asking for a text does not change the frame's record.
  plf_ld.ld_ald.resize(ctWas);
  return avTex;
}

std::vector<SListDraw> PlayerListFixture::DrawsOfText(const char *strText) {
  const std::vector<UBYTE> aubGlyphs = GlyphsOf(strText);
  std::vector<SListDraw> ald;
  // Without this, a text that made no single draw would match every draw recorded without texture
  // coordinates.
  if (aubGlyphs.empty()) return ald;
  for (const SListDraw &ld : plf_ld.ld_ald) {
    // Texture coordinates depend on the glyphs and not on place, size or colour, so the text is
    // found wherever it was drawn.
    if (ld.ld_aubTex == aubGlyphs) ald.push_back(ld);
  }
  return ald;
}
