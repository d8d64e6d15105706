// Font instances: size modes, shadow direction, the glyph lookup through the
// instance, sharing the font, the default instance, binding the texture and
// the reflection's edit and name hooks.
#include "Engine/Rendering/Tests/Text/TextTestSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/TextureUpload.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Text/GlyphLayout.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(FontInstance, ShadowDirection) {
  struct SCase {
    FLOAT c_aIn, c_aStored, c_fX, c_fY;
  } const acCases[] = {
    {0, 0, 1, 0}, {90, 90, 0, 1}, {180, 180, -1, 0}, {270, 270, 0, -1}, {-90, 270, 0, -1},
    {360, 0, 1, 0}, {135, 135, -0.5f, 0.5f}, {45, 45, 0.5f, 0.5f}, {-45, 315, 0.5f, -0.5f}, {720 + 225, 225, -0.5f, -0.5f},
  };
  for (const SCase &c : acCases) {
    CFontInstance fi;
    fi.SetShadowDirection(c.c_aIn);
    EXPECT_FLOAT_EQ(fi.fi_aShadowDirection, c.c_aStored) << c.c_aIn;
    EXPECT_NEAR(fi.fi_fShadowFactorX, c.c_fX, 1e-6f) << c.c_aIn;
    EXPECT_NEAR(fi.fi_fShadowFactorY, c.c_fY, 1e-6f) << c.c_aIn;
  }
  CFontInstance fi;
  fi.SetShadowDirection(-1e-9f);
  EXPECT_GE(fi.fi_aShadowDirection, 0.0f);
  EXPECT_LT(fi.fi_aShadowDirection, 360.0f);
  fi.SetShadowDistance(0.25f);
  EXPECT_EQ(fi.fi_fShadowDistance, 0.25f);
}

// Sizes in the modes read back; the draw-port and canvas modes follow the
// device's current draw port and canvas, and do nothing without them.
TEST(FontInstance, SizeModes) {
  CBuiltInFontInstance fi;
  fi.SetSize(FNT_ABSOLUTE, 18.0f);
  EXPECT_FLOAT_EQ(fi.fi_fScale, 2.0f);
  EXPECT_FLOAT_EQ(fi.GetSize(FNT_ABSOLUTE), 18.0f);
  fi.SetSize(FNT_FONT_HEIGHT, 1.5f);
  EXPECT_FLOAT_EQ(fi.GetSize(FNT_FONT_HEIGHT), 1.5f);

  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  CRecordingDevice rd;
  gfx_pGfxDevice = &rd;
  fi.SetSize(FNT_DRAWPORT_HEIGHT, 0.05f);
  EXPECT_FLOAT_EQ(fi.fi_fScale, 1.5f);
  EXPECT_EQ(fi.GetSize(FNT_DRAWPORT_HEIGHT), 0.0f);
  EXPECT_EQ(fi.GetSize(FNT_CANVAS_HEIGHT), 0.0f);
  CCanvas cv;
  cv.cv_pixWidth = 640;
  cv.cv_pixHeight = 720;
  CDrawPort dp;
  dp.dp_slFullTop = 100;
  dp.dp_slFullBottom = 580;
  rd.gd_pdpCurrent = &dp;
  rd.gd_pcvCurrent = &cv;
  fi.SetSize(FNT_DRAWPORT_HEIGHT, 0.05f);
  EXPECT_FLOAT_EQ(fi.fi_fScale, 2.6666667f);
  EXPECT_FLOAT_EQ(fi.GetSize(FNT_DRAWPORT_HEIGHT), 0.05f);
  fi.SetSize(FNT_CANVAS_HEIGHT, 0.025f);
  EXPECT_FLOAT_EQ(fi.fi_fScale, 2.0f);
  EXPECT_FLOAT_EQ(fi.GetSize(FNT_CANVAS_HEIGHT), 0.025f);
  fi.SetSize((FntScaleType)5, 100.0f);
  EXPECT_FLOAT_EQ(fi.fi_fScale, 2.0f);
  EXPECT_EQ(fi.GetSize((FntScaleType)5), 0.0f);
  rd.gd_pdpCurrent = nullptr;
  rd.gd_pcvCurrent = nullptr;
  gfx_pGfxDevice = pgdPrevious;
}

TEST(FontInstance, GlyphsFixedWidthAndSharing) {
  CBuiltInFontInstance fi;
  CFont *pfnt = fi.GetFont();
  EXPECT_EQ(&fi.GetCharacter('A'), &pfnt->fnt_afcFontCharacters[34]);
  EXPECT_EQ(&fi.GetCharacter('~'), &pfnt->fnt_afcFontCharacters[0]);
  EXPECT_EQ(fi.GetFixedWidth(), 0);
  fi.fi_pixFixedWidth = -1;
  EXPECT_EQ(fi.GetFixedWidth(), 5);
  fi.fi_pixFixedWidth = 7;
  EXPECT_EQ(fi.GetFixedWidth(), 7);
  EXPECT_EQ(fi.GetFontTexture(), pfnt->fnt_ptexFont.Get());

  const SLONG ctRefs = pfnt->so_ctReferences;
  {
    CFontInstance fiCopy(fi);
    EXPECT_EQ(fiCopy.GetFont(), pfnt);
    EXPECT_EQ(pfnt->so_ctReferences, ctRefs + 1);
    EXPECT_EQ(fiCopy.fi_pixFixedWidth, 7);
  }
  EXPECT_EQ(pfnt->so_ctReferences, ctRefs);
}

TEST(FontInstance, DestroyingTheDefaultClearsIt) {
  CFontInstance *pfiBefore = gfxGetDefaultFont();
  {
    CBuiltInFontInstance fi;
    EXPECT_EQ(gfxSetDefaultFont(&fi), &fi);
    EXPECT_EQ(fntResolveInstance(nullptr), &fi);
  }
  EXPECT_EQ(gfxGetDefaultFont(), nullptr);
  EXPECT_EQ(fntResolveInstance(nullptr), nullptr);
  // An instance without a font serves no text routine.
  CFontInstance fiNoFont;
  EXPECT_EQ(fntResolveInstance(&fiNoFont), nullptr);
  gfxSetDefaultFont(pfiBefore);
}

// Start-up's default instance: the built-in font (the default resource of
// "CFont" while the service runs) at 23 pixels, without fixed width.
TEST(FontInstance, ApplicationDefaultOnTheBuiltInFont) {
  TextTestDeclareTypes();
  CFontInstance *pfiBefore = gfxGetDefaultFont();
  svcStartFont();
  fntCreateDefaultFontInstance();
  CFontInstance *pfi = gfxGetDefaultFont();
  ASSERT_NE(pfi, nullptr);
  ASSERT_NE(pfi->GetFont(), nullptr);
  EXPECT_TRUE(pfi->GetFont()->rs_ulResourceFlags & RSRF_DEFAULTRESOURCE);
  EXPECT_EQ(pfi->GetFont()->fnt_pixScrCellHeight, 9);
  EXPECT_FLOAT_EQ(pfi->GetSize(FNT_ABSOLUTE), 23.0f);
  EXPECT_EQ(pfi->fi_ulFlags & FNT_FIXED_WIDTH, 0u);
  fntDeleteDefaultFontInstance();
  EXPECT_EQ(gfxGetDefaultFont(), nullptr);
  svcStopFont();
  // Without the service the font is made directly.
  fntCreateDefaultFontInstance();
  ASSERT_NE(gfxGetDefaultFont(), nullptr);
  EXPECT_EQ(gfxGetDefaultFont()->GetFont()->fnt_afcFontCharacters.Count(), 111);
  fntDeleteDefaultFontInstance();
  gfxSetDefaultFont(pfiBefore);
}

TEST(FontInstance, FileTypeRegisteredWhileTheServiceRuns) {
  TextTestDeclareTypes();
  const BOOL bBrowse = resGetBrowseInfo() == nullptr;
  if (bBrowse) svcStartResourceBrowseInfo();
  auto CountFontRows = [](void) {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> *arbi = resGetBrowseInfo();
    for (INDEX i = 0; i < arbi->Count(); i++) {
      const SResourceBrowseInfo &rbi = (*arbi)[i];
      ct += rbi.rbi_strClass == "CFont" && rbi.rbi_strTitle == "Font" && rbi.rbi_strFilter == "*.fnt";
    }
    return ct;
  };
  const INDEX ctBefore = CountFontRows();
  svcStartFont();
  EXPECT_EQ(CountFontRows(), ctBefore + 1);
  CResource *pres = resCreateDefaultResource(IDENT::FromString("CFont"));
  ASSERT_NE(dynamic_cast<CFont *>(pres), nullptr);
  smoDeleteObject(pres);
  svcStopFont();
  EXPECT_EQ(CountFontRows(), ctBefore);
  EXPECT_EQ(resCreateDefaultResource(IDENT::FromString("CFont")), nullptr);
  if (bBrowse) svcStopResourceBrowseInfo();
}

TEST(FontInstance, BindFontTextureUsesBorderAndFontFiltering) {
  CBuiltInFontInstance fi;
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  const BOOL bTrilinear = tex_bTrilinearFontFiltering;
  CRecordingDevice rd;
  gfx_pGfxDevice = &rd;
  tex_bTrilinearFontFiltering = TRUE;
  PIX pixW = 0, pixH = 0;
  fi.BindFontTexture(pixW, pixH, 2);
  EXPECT_EQ(pixW, 128);
  EXPECT_EQ(pixH, 64);
  const SRecordedSampler &rs = rd.rd_arsSamplers[2];
  EXPECT_EQ(rs.rs_iTexture, fi.GetFontTexture()->GetGfxTexture());
  EXPECT_FALSE(rs.rs_bSRGB);
  EXPECT_EQ(rs.rs_gtf, GFX_BILINEAR_BILINEAR_LINEAR);
  EXPECT_EQ(rs.rs_iAnisotropy, 1);
  EXPECT_FLOAT_EQ(rs.rs_fLODBias, -0.5f);
  EXPECT_EQ(rs.rs_gtwU, GFX_BORDER);
  EXPECT_EQ(rs.rs_gtwV, GFX_BORDER);
  EXPECT_EQ(rs.rs_gtwW, GFX_BORDER);
  EXPECT_EQ(rs.rs_colBorder, 0u);
  // Without trilinear font filtering the sampler keeps its filter.
  tex_bTrilinearFontFiltering = FALSE;
  fi.BindFontTexture(pixW, pixH, 3);
  EXPECT_EQ(rd.rd_arsSamplers[3].rs_gtf, GFX_NEAREST);
  EXPECT_EQ(rd.rd_arsSamplers[3].rs_gtwU, GFX_BORDER);
  // Without a texture: size 1 x 1.
  CFontInstance fiNoTexture(fi);
  Ptr<CFont> pfnt = fntCreateBuiltInFont();
  pfnt->fnt_ptexFont = nullptr;
  fiNoTexture.SetFont(pfnt.Get());
  fiNoTexture.BindFontTexture(pixW, pixH, 0);
  EXPECT_EQ(pixW, 1);
  EXPECT_EQ(pixH, 1);
  tex_bTrilinearFontFiltering = bTrilinear;
  fi.GetFont()->fnt_ptexFont = nullptr;  // its device texture belongs to the recording device
  gfx_pGfxDevice = pgdPrevious;
}

// The layout state: bold, italic, spacing and shadow from the instance; a
// shadow distance of 0 keeps the offsets from before.
TEST(GlyphLayout, MetricsFromTheInstance) {
  CBuiltInFontInstance fi;
  fi.fi_fScale = 2.0f;
  fi.fi_fAspect = 1.5f;
  fi.fi_pixFixedWidth = -1;
  fi.fi_ulFlags = FNT_BOLD | FNT_ITALIC | FNT_FIXED_WIDTH;
  fi.fi_fLineSpacing = 0.5f;
  fi.fi_fCharFixSpacing = 0.2f;
  fi.fi_slTracking = 2;
  fi.SetShadowDirection(135);
  fi.fi_fShadowDistance = 0.1f;
  CGlyphLayout gl(&fi);
  EXPECT_EQ(gl.gl_slCharWidth, 5);
  EXPECT_EQ(gl.gl_slCellHeight, 9);
  EXPECT_FLOAT_EQ(gl.gl_fScaleX, 3.0f);
  EXPECT_FLOAT_EQ(gl.gl_fFixedWidth, 15.0f);
  EXPECT_FLOAT_EQ(gl.gl_fCellHeight, 18.0f);
  EXPECT_FLOAT_EQ(gl.gl_fLineAdvance, 27.0f);
  EXPECT_FLOAT_EQ(gl.gl_fBoldExtra, 3.0f);
  EXPECT_FLOAT_EQ(gl.gl_fItalicSlant, 3.0f);
  EXPECT_FLOAT_EQ(gl.gl_fCellSpacing, 3.0f);
  EXPECT_TRUE(gl.gl_bFixedWidth);
  EXPECT_FLOAT_EQ(gl.gl_fScaledTracking, 6.0f);
  EXPECT_FLOAT_EQ(gl.gl_fShadowX, -0.75f);
  EXPECT_FLOAT_EQ(gl.gl_fShadowY, 0.9f);
  fi.fi_fShadowDistance = 0.0f;
  gl.Bind(&fi);
  EXPECT_FLOAT_EQ(gl.gl_fShadowX, -0.75f);
  EXPECT_FLOAT_EQ(gl.gl_fShadowY, 0.9f);
  EXPECT_EQ(CGlyphLayout(&fi).gl_fShadowX, 0.0f);
  // A null instance changes nothing.
  gl.Bind(nullptr);
  EXPECT_EQ(gl.gl_pfi, &fi);
}

// The cursor of one glyph: fixed width centres a glyph narrower than its
// cell, the left gap rounded up, and leaves the pen; proportional layout
// moves the pen by the bearing and the pending extra.
TEST(GlyphLayout, TheCursorPlacesAGlyphInItsCellOrAtThePen) {
  CBuiltInFontInstance fi;
  fi.fi_pixFixedWidth = 8;
  fi.fi_slTracking = 1;
  const CFontCharacter &fc = fi.GetCharacter('!');
  ASSERT_EQ(fc.fc_slTexCharSizeX, 1);
  struct SCase {
    ULONG c_ulFlags;
    FLOAT c_fX, c_fPen, c_fAdvance;
  } const acCases[] = {
    // Image 1 + tracking 1 in a cell of 8: a gap of 6 each side is 3; the
    // cell's 8 and no spacing is the advance.
    {FNT_FIXED_WIDTH, 13.0f, 10.0f, 8.0f},
    // Bearing and extra go before the glyph; its drawn width follows it.
    {0, 10.0f + (FLOAT)fc.fc_slScrCellOffsetX + 0.5f, 10.0f + (FLOAT)fc.fc_slScrCellOffsetX + 0.5f, 2.0f},
  };
  for (const SCase &c : acCases) {
    SCOPED_TRACE(c.c_ulFlags);
    fi.fi_ulFlags = c.c_ulFlags;
    CGlyphLayout gl(&fi);
    FLOAT fX = -1.0f, fPen = 10.0f;
    GlyphCursorPlace(gl, '!', 0.5f, fX, fPen);
    EXPECT_FLOAT_EQ(fX, c.c_fX);
    EXPECT_FLOAT_EQ(fPen, c.c_fPen);
    EXPECT_FLOAT_EQ(gl.gl_fAdvance, c.c_fAdvance);
    EXPECT_FLOAT_EQ(gl.gl_fDrawnWidth, 2.0f);
    EXPECT_FLOAT_EQ(gl.gl_fDrawnHeight, (FLOAT)fc.fc_slTexCharSizeY);
    EXPECT_EQ(gl.gl_pfc, &fc);
  }
  // An odd gap: a glyph of 1 in a cell of 8 sits 4 in, not 3.
  fi.fi_slTracking = 0;
  fi.fi_ulFlags = FNT_FIXED_WIDTH;
  CGlyphLayout gl(&fi);
  FLOAT fX = 0.0f, fPen = 0.0f;
  GlyphCursorPlace(gl, '!', 0.0f, fX, fPen);
  EXPECT_FLOAT_EQ(fX, 4.0f);

  // Reset, the cursor has no instance: the code guard, once, and nothing
  // moves.
  GlyphCursorReset(gl);
  EXPECT_EQ(gl.gl_pfi, nullptr);
  EXPECT_EQ(gl.gl_pfc, nullptr);
  EXPECT_EQ(gl.gl_fFixedWidth, 0.0f);
  EXPECT_EQ(gl.gl_fSmallCaps, 0.0f);
  EXPECT_FALSE(gl.gl_bFixedWidth);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  fX = 7.0f, fPen = 3.0f;
  GlyphCursorPlace(gl, '!', 1.0f, fX, fPen);
  GlyphCursorPlace(gl, '!', 1.0f, fX, fPen);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(fX, 7.0f);
  EXPECT_EQ(fPen, 3.0f);
  EXPECT_EQ(gl.gl_pfc, nullptr);
  EXPECT_EQ(gl.gl_fAdvance, 0.0f);
}

}  // namespace

namespace {

// A font reloaded into a successor (read raw, so a replaced successor is
// not followed on by itself).
class CReloadedFont : public CFont {
public:
  Ptr<CFont> rf_pfntSuccessor;
  CSmartObject *Resolve(void) override { return rf_pfntSuccessor.ptr_pso; }
};

CFont *NewFixedFont(PIX pixFixedWidth) {
  CReloadedFont *pfnt = new (mdTypeOf<CFont>()) CReloadedFont;
  pfnt->fnt_pixScrCellFixWidth = pixFixedWidth;
  return pfnt;
}

CMetaPointer FontInstanceMember(void *pvMember) { return CMetaPointer(nullptr, pvMember); }

}  // namespace

// Whatever member was edited, the direction is wrapped and its factors
// follow it; only an edit of the font touches the fixed width. The
// reflection's own hook (told no member) does the same as an edit of
// another member.
TEST(FontInstanceHooks, AnEditWrapsTheShadowDirectionAndOnlyTheFontSetsTheFixedWidth) {
  TextTestDeclareTypes();
  Ptr<CFont> pfnt = NewFixedFont(5);
  for (INDEX iCase = 0; iCase < 3; iCase++) {
    SCOPED_TRACE(iCase);
    CFontInstance fi;
    fi.SetFont(pfnt.Get());
    fi.fi_pixFixedWidth = 7;
    fi.fi_aShadowDirection = 450.0f;
    fi.fi_fShadowFactorX = fi.fi_fShadowFactorY = 0.25f;
    if (iCase == 0) EXPECT_TRUE(fi.mdPostChange(CMetaPointer(), FontInstanceMember(&fi.fi_aShadowDirection)));
    if (iCase == 1) EXPECT_TRUE(fi.mdPostChange(CMetaPointer(), FontInstanceMember(&fi.fi_colShadow)));
    if (iCase == 2) mdApplyOperation(DTO_POSTCHANGE, mdTypeOf<CFontInstance>(), &fi, DTOB_POSTCHANGE, 0);
    EXPECT_FLOAT_EQ(fi.fi_aShadowDirection, 90.0f);
    EXPECT_NEAR(fi.fi_fShadowFactorX, 0.0f, 1e-6f);
    EXPECT_NEAR(fi.fi_fShadowFactorY, 1.0f, 1e-6f);
    EXPECT_EQ(fi.fi_pixFixedWidth, 7);
  }
  // The font edited: its width; cleared: 0.
  CFontInstance fi;
  fi.fi_pixFixedWidth = -1;
  fi.SetFont(pfnt.Get());
  fi.mdPostChange(CMetaPointer(), FontInstanceMember(&fi.fi_pfFont));
  EXPECT_EQ(fi.fi_pixFixedWidth, 5);
  fi.SetFont(nullptr);
  fi.mdPostChange(CMetaPointer(), FontInstanceMember(&fi.fi_pfFont));
  EXPECT_EQ(fi.fi_pixFixedWidth, 0);
  EXPECT_EQ(fi.GetFont(), nullptr);
}

// Fonts replaced one by the next, as reloads leave them: a font set from
// that chain moves on at most two steps and takes the width of the font it
// stops at; the fonts it left lose its reference.
TEST(FontInstanceHooks, AReplacedFontIsFollowedToItsSuccessorTwoStepsAtMost) {
  TextTestDeclareTypes();
  for (INDEX ctReplaced = 0; ctReplaced <= 3; ctReplaced++) {
    SCOPED_TRACE(ctReplaced);
    // Fonts 0 .. 3 of widths 10 .. 13, each the successor of the one
    // before; the first ctReplaced are marked replaced (after the links, so
    // that linking follows nothing).
    CFont *apfntRaw[4];
    Ptr<CFont> apfnt[4];
    for (INDEX i = 0; i < 4; i++) apfnt[i] = apfntRaw[i] = NewFixedFont(10 + i);
    for (INDEX i = 0; i < 3; i++) static_cast<CReloadedFont *>(apfntRaw[i])->rf_pfntSuccessor = apfntRaw[i + 1];
    for (INDEX i = 0; i < ctReplaced; i++) apfntRaw[i]->so_ulFlags |= SOF_REPLACED;
    const INDEX iStored = std::min<INDEX>(ctReplaced, 2);
    {
      CFontInstance fi;
      fi.SetFont(apfntRaw[0]);
      SLONG actRefs[4];
      for (INDEX i = 0; i < 4; i++) actRefs[i] = apfntRaw[i]->so_ctReferences;
      fi.mdPostChange(CMetaPointer(), FontInstanceMember(&fi.fi_pfFont));
      EXPECT_EQ(fi.fi_pfFont.ptr_pso, apfntRaw[iStored]);
      EXPECT_EQ(fi.fi_pixFixedWidth, 10 + iStored);
      if (iStored > 0) {
        EXPECT_EQ(apfntRaw[0]->so_ctReferences, actRefs[0] - 1);
        EXPECT_EQ(apfntRaw[iStored]->so_ctReferences, actRefs[iStored] + 1);
      }
    }
    for (INDEX i = 0; i < 4; i++) apfntRaw[i]->so_ulFlags &= ~SOF_REPLACED;
  }
}

TEST(FontInstanceHooks, TheNameIsTheIdentifiersTextAndEmptyForNone) {
  TextTestDeclareTypes();
  CFontInstance fi;
  EXPECT_STREQ(fi.mdGetName(), "");
  FTypeGetName pfGetName = (FTypeGetName)mdTypeOf<CFontInstance>()->FindOperation(DTO_GETNAME);
  ASSERT_NE(pfGetName, nullptr);
  CString strName = "stale";
  pfGetName(strName, mdTypeOf<CFontInstance>(), &fi);
  EXPECT_STREQ(strName, "");
  fi.fi_idName = IDENT("HudCaption");
  EXPECT_STREQ(fi.mdGetName(), "HudCaption");
  EXPECT_STREQ(mdGetValueDisplayName(mdTypeOf<CFontInstance>(), &fi), "HudCaption");
}
