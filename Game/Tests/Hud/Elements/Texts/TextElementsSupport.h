#pragma once
// The plain-text elements under test: the HUD drawing fixture with a HUD of
// the test's own, a profile with key bindings made current, and
// the draws of glyph runs told apart from the rest by the font's colour.
// Everything is put back afterwards.

#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Rendering/Text/TextLayout.h"

class HudTextElementsFixture : public HudDrawingFixture {
protected:
  CHUD *htf_phud = nullptr;
  CPlayerProfile *htf_pppWas = nullptr;
  CPlayerProfile *htf_ppp = nullptr;

  void SetUp(void) override {
    HudDrawingFixture::SetUp();
    htf_phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
    htf_pppWas = prjGetPlayerProfile();
    // A profile with a binding map of its own (empty: no control names).
    htf_ppp = new CPlayerProfile;
    htf_ppp->po_poOptions.po_pibBindings = new CInputBindings;
    prjSetPlayerProfile(htf_ppp);
    // White glyphs: nothing else the elements draw is.
    Common().cshep_fiFont.fi_colDefault = 0xFFFFFFFFUL;
  }
  void TearDown(void) override {
    prjSetPlayerProfile(htf_pppWas);
    delete htf_ppp;
    obDeleteObject(htf_phud);
    HudDrawingFixture::TearDown();
  }
  // An element of the class with a record of the test's (in the database,
  // so that the element finds it), joined to the HUD.
  template<class TElement, class TParams> TElement *NewElement(TParams *&pParams) {
    pParams = memNewTypedObject<TParams>(mdTypeOf<TParams>());
    hdf_phed->hed_chepHudElementsParams.Add(pParams);
    TElement *phe = memNewTypedObject<TElement>(mdTypeOf<TElement>());
    htf_phud->AddElement(phe);
    phe->Initialize(Handle<CHUD>(htf_phud));
    return phe;
  }
  // The draws of glyphs (white in any alpha), in order.
  std::vector<SHudDraw> GlyphDraws(void) const {
    std::vector<SHudDraw> ahd;
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      if ((hd.hd_col & 0x00FFFFFFUL) == 0x00FFFFFFUL) ahd.push_back(hd);
    }
    return ahd;
  }
  INDEX GlyphCount(void) const {
    INDEX ct = 0;
    for (const SHudDraw &hd : GlyphDraws()) ct += hd.hd_ctQuads;
    return ct;
  }
  std::vector<SHudDraw> DrawsOfColour(COLOR col) const {
    std::vector<SHudDraw> ahd;
    for (const SHudDraw &hd : hdf_hqd.hqd_ahd) {
      if (hd.hd_col == col) ahd.push_back(hd);
    }
    return ahd;
  }
  FLOAT TextWidth(const char *strText, const CFontInstance &fi) const {
    Vector2f vSize(0, 0);
    return txtMeasureText(vSize, strText, &fi).x;
  }
};
