// The menu palette: the one built in code with its defaults, a stored one
// used as stored, a broken file told and replaced by the code-built one,
// the sample content's palette as its writer writes it, and the menu text
// record that takes the palette's default font template.
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Menus/Widgets/Text/MenuText.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Tests/Support/WrittenResourceFile.h"
#include "tools/SampleLevel/Menus/SampleMenuPalette.h"
#include "tools/SampleLevel/Menus/SampleMenuPaletteFiles.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Streams/Stream.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

#define MPT_FOLDER "Temp/MenuPaletteTest/"

// The members a built-in palette fills, in their order, and their files.
struct SBuiltInMember {
  const char *bim_strFile;
  CResource *(*bim_pfnMember)(const CMenuPalette &mp);
};
#define MPT_MEMBER(strFile, member) {strFile, [](const CMenuPalette &mp) -> CResource * { return mp.member.Get(); }}
const SBuiltInMember _abimBuiltIn[] = {
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/WidgetBorder.rsc", mp_pimWidgetBorder),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/WidgetBorderSharp.rsc", mp_pimWidgetBorderSharp),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/WidgetFill.rsc", mp_pimWidgetFill),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/ScrollBarArrowUp.rsc", mp_pimScrollBarArrowUp),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/ScrollBarArrowDown.rsc", mp_pimScrollBarArrowDown),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/MenuBackgroundOverlay.rsc", mp_pimMainPanelTexture),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/BcgGrid.rsc", mp_pimMainPanelGrid),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/BlurPanelBorder.rsc", mp_pimMainPanelBorder),
  MPT_MEMBER("Content/BrovikVimo/Textures/General/Grid16x16-dot.rsc", mp_pimOrvantaGrid),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/ActivityIndicator.tex", mp_ptxInfiniteProgressBar),
  MPT_MEMBER("Content/BrovikVimo/Locales/enu/Textures/BrovikJorrLogo.tex", mp_ptxGameLogo),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/OrvantaClouds.tex", mp_ptxOrvantaBackgound),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/GamepadPerspective.tex", mp_ptxGamepad),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/GamepadStrafeUD.tex", mp_ptxGamepadStrafeUD),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/GamepadStrafeLR.tex", mp_ptxGamepadStrafeLR),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/GamepadLookUD.tex", mp_ptxGamepadLookUD),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/GamepadLookLR.tex", mp_ptxGamepadLookLR),
  MPT_MEMBER("Content/BrovikVimo/Textures/Menu/MapWidgetLine.tex", mp_ptxLine),
  MPT_MEMBER("Content/BrovikVimo/Textures/Interface/Hud/Filter.rsc", mp_pimDialogFrame),
  MPT_MEMBER("Content/BrovikVimo/Presets/PostProcessing/Menu.rsc", mp_ppppBackgroundLevelDimming),
  MPT_MEMBER("Content/BrovikVimo/Presets/PostProcessing/MenuDefault.rsc", mp_ppppDefaultPostprocess),
};
#undef MPT_MEMBER

// The warnings of a fill that finds none of the files, in its order.
std::vector<std::string> MissingFileWarnings(void) {
  std::vector<std::string> astr;
  for (const SBuiltInMember &bim : _abimBuiltIn) {
    astr.push_back(std::string("Menu palette: missing file \"") + bim.bim_strFile + "\".\n");
  }
  return astr;
}

class MenuPalette : public GameTypesFixture {
protected:
  CCoreFileTypesScope mp_cft;
  Ptr<CMenuPalette> mp_pmpSaved;
  CString mp_strOverrideSaved;
  std::vector<std::string> mp_astrWritten;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("ProcRender");
    ASSERT_EQ(resGetReplaceHistoryCount(), 0);
    // The palette is trusted content: what the test writes is signed.
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
    mp_pmpSaved = menGetMenuPalette();
    menSetMenuPalette(nullptr);
    // The palette file is looked for in a folder of the test's own.
    mp_strOverrideSaved = prjGetOverrideDatabasesFolder();
    prjSetOverrideDatabasesFolder(MPT_FOLDER);
  }
  void TearDown(void) override {
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
    menSetMenuPalette(mp_pmpSaved);
    mp_pmpSaved = nullptr;
    prjSetOverrideDatabasesFolder(mp_strOverrideSaved.ConstData());
    resClearReplaceHistory();
    resFreeUnusedStock();
    CExceptionContext ec;
    for (const std::string &str : mp_astrWritten) {
      if (filFileExists(str.c_str())) filDeleteFile_t(ec, str.c_str());
    }
  }
  // The bytes as the test's palette file, signed as content is.
  void WriteFile(const std::vector<UBYTE> &aub, const char *strFile = MPT_FOLDER "MenuPalette.rsc") {
    mp_astrWritten.push_back(strFile);
    CExceptionContext ec;
    CStream strm;
    strm.Open_t(ec, strFile, "wO");
    if (!aub.empty()) strm.Write_t(ec, aub.data(), (SLONG)aub.size());
    strm.Finish_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  // The resource stored as the default of the test's palette file and let
  // go of, so that loading reads the file.
  void WriteResource(CResource *pres) {
    Ptr<CResource> presHeld(pres);
    tstWriteResourceFile(MPT_FOLDER "MenuPalette.rsc", presHeld);
    RewriteSigned();
  }
  // The file just saved at the test's place, written again as content is.
  void RewriteSigned(const char *strFile = MPT_FOLDER "MenuPalette.rsc") {
    mp_astrWritten.push_back(strFile);
    resFreeUnusedStock();
    std::vector<UBYTE> aub;
    {
      CExceptionContext ec;
      CStream strm;
      strm.Open_t(ec, strFile, "rU");
      aub.resize((size_t)std::max<SLONG>(strm.GetSize(), 0));
      if (!aub.empty()) strm.Read_t(ec, aub.data(), (SLONG)aub.size());
      ASSERT_FALSE(ec.HasException()) << ec.GetText();
    }
    ASSERT_FALSE(aub.empty());
    WriteFile(aub, strFile);
  }
  static void ExpectScheme(const CWidgetColorScheme &wcs, const std::vector<COLOR> &acol) {
    const std::vector<COLOR> acolIs = {
      wcs.wcs_colDefaultBase,  wcs.wcs_colDefaultHighlight,  wcs.wcs_colDefaultGlow,
      wcs.wcs_colDisabledBase, wcs.wcs_colDisabledHighlight, wcs.wcs_colDisabledGlow,
      wcs.wcs_colMarkedBase,   wcs.wcs_colMarkedHighlight,   wcs.wcs_colMarkedGlow,
    };
    EXPECT_EQ(acolIs, acol);
  }
};

TEST_F(MenuPalette, WithoutTheFileTheCodeBuiltPaletteHasTheDefaultsAndIsKept) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  menLoadPalette();
  CMenuPalette *pmp = menGetMenuPalette();
  ASSERT_NE(pmp, nullptr);
  EXPECT_EQ(pmp->mp_colMultichoiceBorder, 0xFF3EFF34u);
  EXPECT_EQ(pmp->mp_colMultichoiceBackground, 0xC0000000u);
  EXPECT_EQ(pmp->mp_colMessageBoxBorder, 0xAA3C5A46u);
  EXPECT_EQ(pmp->mp_colUnsafeAreaFill, 0x80800000u);
  EXPECT_EQ(pmp->mp_colMenuPanel, 0u);
  EXPECT_EQ(pmp->mp_colGamepadMap, 0xFFC5E0C7u);
  EXPECT_EQ(pmp->mp_fFontSizeExtra, 60.0f);
  EXPECT_EQ(pmp->mp_fFontSizeLarge, 40.0f);
  EXPECT_EQ(pmp->mp_fFontSizeMedium, 30.0f);
  EXPECT_EQ(pmp->mp_fFontSizeSmall, 20.0f);
  EXPECT_EQ(pmp->mp_fOrvantaMessageFontSize, 15.0f);
  const std::vector<COLOR> acolLabels = {0xFF3EFF34, 0xFFFFFFFF, 0xFFA8FFA8, 0xFF424242, 0xFF606060,
                                         0xFF424242, 0xFF8ECDA0, 0xFFFBC2FF, 0xFF8ECDA0};
  ExpectScheme(pmp->mp_wcsLabels, acolLabels);
  ExpectScheme(pmp->mp_wcsListItems, acolLabels);
  ExpectScheme(pmp->mp_wcsImages, std::vector<COLOR>(9, 0xFFFFFFFF));
  ExpectScheme(pmp->mp_wcsObsolete, {0xFFFF0000, 0xFFFF7F7F, 0xFFFFBFBF, 0xFFFF0000, 0xFFFF7F7F, 0xFFFFBFBF,
                                     0xFFFF0000, 0xFFFF7F7F, 0xFFFFBFBF});
  EXPECT_EQ(pmp->mp_cfiFontTemplates.Count(), 0);
  EXPECT_TRUE(pmp->mp_idDefaultFontTemplate.IsEmpty());
  // The content has none of the default files: every member is empty, and
  // each file is named once, in the order of the fill.
  for (const SBuiltInMember &bim : _abimBuiltIn) EXPECT_EQ(bim.bim_pfnMember(*pmp), nullptr) << bim.bim_strFile;
  EXPECT_EQ(ll.Lines(), MissingFileWarnings());

  // A palette file that comes later is not read: the palette stays.
  CMenuPalette *pmpStored = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmpStored->mp_colMultichoiceBorder = 0xFF000001;
  WriteResource(pmpStored);
  menLoadPalette();
  EXPECT_EQ(menGetMenuPalette(), pmp);
  EXPECT_EQ(pmp->mp_colMultichoiceBorder, 0xFF3EFF34u);
}

// The sample content's files stand in for the content's: each member holds
// the default resource of its own file, silently.
TEST_F(MenuPalette, TheBuiltInPaletteFillsEveryMemberFromItsFile) {
  ASSERT_EQ(menGetBuiltInPaletteFileCount(), (INDEX)std::size(_abimBuiltIn));
  std::vector<std::string> astrStandIns;
  for (INDEX i = 0; i < menGetBuiltInPaletteFileCount(); i++) {
    CResourceFile *prf = smpNewBuiltInPaletteFile(i);
    ASSERT_NE(prf, nullptr) << i;
    EXPECT_STREQ(prf->GetName().ConstData(), _abimBuiltIn[i].bim_strFile);
    const std::string strStandIn = MPT_FOLDER "BuiltIn" + std::to_string(i) + CString(prf->GetName()).GetFileExtension().ConstData();
    prf->SetName(strStandIn.c_str());
    CExceptionContext ec;
    prf->Save_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    obDeleteObject(prf);
    RewriteSigned(strStandIn.c_str());
    resAddFileNameReplacement(_abimBuiltIn[i].bim_strFile, strStandIn.c_str());
    astrStandIns.push_back(strStandIn);
  }

  CLogLines ll(LL_ERROR | LL_WARNING);
  menLoadPalette();
  const CMenuPalette *pmp = menGetMenuPalette();
  ASSERT_NE(pmp, nullptr);
  for (size_t i = 0; i < astrStandIns.size(); i++) {
    SCOPED_TRACE(_abimBuiltIn[i].bim_strFile);
    const CResource *pres = _abimBuiltIn[i].bim_pfnMember(*pmp);
    ASSERT_NE(pres, nullptr);
    EXPECT_EQ(pres->GetFileName().ConstData(), astrStandIns[i]);
  }
  EXPECT_TRUE(ll.Lines().empty());
  // The controller is a wide picture; the level behind a menu gets darker.
  ASSERT_NE(pmp->mp_ptxGamepad.Get(), nullptr);
  EXPECT_GT(pmp->mp_ptxGamepad->GetWidth(), pmp->mp_ptxGamepad->GetHeight());
  ASSERT_NE(pmp->mp_ppppBackgroundLevelDimming.Get(), nullptr);
  const CPostProcessParams &ppp = pmp->mp_ppppBackgroundLevelDimming->ppp_ppp;
  EXPECT_NE(ppp.ppp_ulFlags & PPPF_LIGHTNESSADJUST, 0u);
  EXPECT_LT(ppp.ppp_fLightnessAdjust, 0.0f);

  // Filled again, each member lets go of what it held and takes its file's
  // resource again.
  CMenuPalette *pmpAgain = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  Ptr<CMenuPalette> pmpHeld(pmpAgain);
  pmpAgain->mp_ppppBackgroundLevelDimming = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
  pmpAgain->LoadDefaultResources();
  EXPECT_EQ(pmpAgain->mp_ppppBackgroundLevelDimming.Get(), pmp->mp_ppppBackgroundLevelDimming.Get());
}

TEST_F(MenuPalette, AStoredPaletteIsUsedAsStored) {
  CMenuPalette *pmpStored = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmpStored->mp_colMultichoiceBorder = 0xFF102030;
  pmpStored->mp_colMenuPanel = 0x40506070;
  pmpStored->mp_fFontSizeLarge = 44.0f;
  pmpStored->mp_wcsLabels.SetMarked(1, 2, 3);
  pmpStored->mp_idDefaultFontTemplate = IDENT("MenuPaletteTest.Big");
  pmpStored->mp_cfiFontTemplates.Push().fi_idName = IDENT("MenuPaletteTest.Small");
  pmpStored->mp_cfiFontTemplates.Push().fi_idName = IDENT("MenuPaletteTest.Big");
  WriteResource(pmpStored);

  CLogLines ll(LL_ERROR | LL_WARNING);
  menLoadPalette();
  const CMenuPalette *pmp = menGetMenuPalette();
  ASSERT_NE(pmp, nullptr);
  EXPECT_STREQ(pmp->GetFileName().ConstData(), MPT_FOLDER "MenuPalette.rsc");
  EXPECT_EQ(pmp->mp_colMultichoiceBorder, 0xFF102030u);
  EXPECT_EQ(pmp->mp_colMenuPanel, 0x40506070u);
  EXPECT_EQ(pmp->mp_fFontSizeLarge, 44.0f);
  EXPECT_EQ(pmp->mp_wcsLabels.wcs_colMarkedGlow, 3u);
  ASSERT_EQ(pmp->mp_cfiFontTemplates.Count(), 2);
  EXPECT_EQ(pmp->mp_cfiFontTemplates[1].fi_idName, IDENT("MenuPaletteTest.Big"));
  // Its references are its own: none was stored, none is added.
  EXPECT_EQ(pmp->mp_ppppDefaultPostprocess.Get(), nullptr);
  EXPECT_TRUE(ll.Lines().empty());
  // Texts made from now on take its default template.
  CMenuText mt;
  EXPECT_EQ(mt.mtxt_idFontTemplate, IDENT("MenuPaletteTest.Big"));
}

// The sample content's palette gives the frame, the buttons, labels and
// lists everything they draw with: no colour they use is left 0 and every
// picture comes with its texture from the same file.
TEST_F(MenuPalette, TheSampleContentsPaletteLoadsWithItsColoursAndPictures) {
  {
    CResourceFile *prf = smpNewMenuPaletteFile();
    EXPECT_STREQ(prf->GetName().ConstData(), "Content/BrovikVimo/Databases/MenuPalette.rsc");
    prf->SetName(MPT_FOLDER "MenuPalette.rsc");
    CExceptionContext ec;
    prf->Save_t(ec);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    obDeleteObject(prf);
  }
  RewriteSigned();

  CLogLines ll(LL_ERROR | LL_WARNING);
  menLoadPalette();
  const CMenuPalette *pmp = menGetMenuPalette();
  ASSERT_NE(pmp, nullptr);
  EXPECT_STREQ(pmp->GetFileName().ConstData(), MPT_FOLDER "MenuPalette.rsc");
  EXPECT_TRUE(ll.Lines().empty());
  // Translucent bands and panel border; the grid is added faintly.
  for (COLOR col : {pmp->mp_colMenuPanel, pmp->mp_colSimpleMenuPanel, pmp->mp_colMenuPanelGrid,
                    pmp->mp_colMessageBoxBorder}) {
    SCOPED_TRACE(col);
    EXPECT_GT(colAlpha(col), 0x20);
    EXPECT_LT(colAlpha(col), 0xFF);
  }
  // The bands are blue-grey: blue leads, and they stay dark.
  EXPECT_GT(colBlue(pmp->mp_colMenuPanel), colRed(pmp->mp_colMenuPanel));
  EXPECT_LT(colBlue(pmp->mp_colMenuPanel), 0x80);
  // The title is opaque and bright.
  for (COLOR col : {pmp->mp_colMenuTitleHightlight, pmp->mp_colMenuTitleGlow}) {
    EXPECT_EQ(colAlpha(col), 0xFF);
    EXPECT_GT(colGreen(col), 0xC0);
  }
  // Texts in the menus' green, lighter when highlighted, every triple set.
  for (const CWidgetColorScheme *pwcs : {&pmp->mp_wcsListItems, &pmp->mp_wcsLabels}) {
    EXPECT_EQ(pwcs->wcs_colDefaultBase, 0xFF3EFF34u);
    EXPECT_GT(colRed(pwcs->wcs_colDefaultHighlight), colRed(pwcs->wcs_colDefaultBase));
    EXPECT_GT(colBlue(pwcs->wcs_colDefaultHighlight), colBlue(pwcs->wcs_colDefaultBase));
    for (COLOR col : {pwcs->wcs_colDefaultGlow, pwcs->wcs_colDisabledBase, pwcs->wcs_colDisabledHighlight,
                      pwcs->wcs_colDisabledGlow, pwcs->wcs_colMarkedBase, pwcs->wcs_colMarkedHighlight,
                      pwcs->wcs_colMarkedGlow}) {
      EXPECT_EQ(colAlpha(col), 0xFF);
    }
  }
  for (FLOAT f : {pmp->mp_fFontSizeExtra, pmp->mp_fFontSizeLarge, pmp->mp_fFontSizeMedium, pmp->mp_fFontSizeSmall}) {
    EXPECT_GT(f, 0.0f);
  }
  EXPECT_GT(pmp->mp_fFontSizeExtra, pmp->mp_fFontSizeSmall);
  // Every picture with its texture; the cut ones with borders inside it.
  struct SPicture {
    const char *p_strName;
    const CImageMatrix *p_pim;
    BOOL p_bCut;
  };
  const SPicture ap[] = {
    {"panel texture", pmp->mp_pimMainPanelTexture.Get(), FALSE}, {"panel grid", pmp->mp_pimMainPanelGrid.Get(), FALSE},
    {"panel border", pmp->mp_pimMainPanelBorder.Get(), TRUE},    {"widget border", pmp->mp_pimWidgetBorder.Get(), TRUE},
    {"sharp border", pmp->mp_pimWidgetBorderSharp.Get(), TRUE},   {"widget fill", pmp->mp_pimWidgetFill.Get(), TRUE},
  };
  for (const SPicture &p : ap) {
    SCOPED_TRACE(p.p_strName);
    ASSERT_NE(p.p_pim, nullptr);
    ASSERT_NE(p.p_pim->wim_ptexTexture.Get(), nullptr);
    EXPECT_EQ(p.p_pim->wim_slHSize, p.p_pim->wim_ptexTexture->GetWidth());
    EXPECT_EQ(p.p_pim->wim_slVSize, p.p_pim->wim_ptexTexture->GetHeight());
    if (p.p_bCut) {
      EXPECT_LT(0, p.p_pim->wim_slHLine2);
      EXPECT_LT(p.p_pim->wim_slHLine2, p.p_pim->wim_slHLine3);
      EXPECT_LT(p.p_pim->wim_slHLine3, p.p_pim->wim_slHLine4);
      EXPECT_LT(p.p_pim->wim_slVLine2, p.p_pim->wim_slVLine3);
    }
  }
  ASSERT_NE(pmp->mp_ptxGameLogo.Get(), nullptr);
  ASSERT_NE(pmp->mp_ptxVelmoraLogo.Get(), nullptr);
  // The game's name is a wide word; the maker's mark a square.
  EXPECT_GT(pmp->mp_ptxGameLogo->GetWidth(), pmp->mp_ptxGameLogo->GetHeight());
  EXPECT_EQ(pmp->mp_ptxVelmoraLogo->GetWidth(), pmp->mp_ptxVelmoraLogo->GetHeight());
  // The controller is a wide picture, each stick layout a square one.
  ASSERT_NE(pmp->mp_ptxGamepad.Get(), nullptr);
  EXPECT_GT(pmp->mp_ptxGamepad->GetWidth(), pmp->mp_ptxGamepad->GetHeight());
  for (CTexture *ptx : {pmp->mp_ptxGamepadStrafeUD.Get(), pmp->mp_ptxGamepadStrafeLR.Get(),
                              pmp->mp_ptxGamepadLookUD.Get(), pmp->mp_ptxGamepadLookLR.Get()}) {
    ASSERT_NE(ptx, nullptr);
    EXPECT_EQ(ptx->GetWidth(), ptx->GetHeight());
  }
  EXPECT_NE(pmp->mp_ptxLine.Get(), nullptr);
}

TEST_F(MenuPalette, AFileThatDoesNotLoadIsToldAndTheCodeBuiltPaletteServes) {
  const std::vector<std::vector<UBYTE>> aaubFiles = {
    {'n', 'o', 't', ' ', 'a', ' ', 'p', 'a', 'l', 'e', 't', 't', 'e'},
    {},
  };
  for (const std::vector<UBYTE> &aub : aaubFiles) {
    SCOPED_TRACE(aub.size());
    WriteFile(aub);
    menSetMenuPalette(nullptr);
    CLogLines ll(LL_ERROR);
    menLoadPalette();
    EXPECT_EQ(ll.Lines().size(), 1u);
    const CMenuPalette *pmp = menGetMenuPalette();
    ASSERT_NE(pmp, nullptr);
    EXPECT_EQ(pmp->mp_colMultichoiceBorder, 0xFF3EFF34u);
    EXPECT_STREQ(pmp->GetFileName().ConstData(), "");
    resFreeUnusedStock();
  }
  // A file of another type is no palette either.
  WriteResource(new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset);
  menSetMenuPalette(nullptr);
  CLogLines ll(LL_ERROR);
  menLoadPalette();
  EXPECT_EQ(ll.Lines().size(), 1u);
  ASSERT_NE(menGetMenuPalette(), nullptr);
  EXPECT_EQ(menGetMenuPalette()->mp_fFontSizeLarge, 40.0f);
}

TEST_F(MenuPalette, ATextMadeBeforeAnyPaletteHasNoFontTemplate) {
  ASSERT_EQ(menGetMenuPalette(), nullptr);
  CMenuText mtBefore;
  EXPECT_TRUE(mtBefore.mtxt_idFontTemplate.IsEmpty());
  EXPECT_STREQ(mtBefore.GetStoredText().ConstData(), "");
  EXPECT_EQ(mtBefore.mtxt_taTextAlignH, GFU_TEXTALIGN_LEFT);
  EXPECT_EQ(mtBefore.mtxt_taTextAlignV, GFU_TEXTALIGN_TOP);
  EXPECT_EQ(mtBefore.mtxt_vTextOffset, Vector2f(0, 0));
  EXPECT_FALSE(mtBefore.mtxt_bColonSuffix);
  // A palette that comes later does not change it.
  CMenuPalette *pmp = new (mdTypeOf<CMenuPalette>()) CMenuPalette;
  pmp->mp_idDefaultFontTemplate = IDENT("MenuPaletteTest.Default");
  menSetMenuPalette(pmp);
  EXPECT_TRUE(mtBefore.mtxt_idFontTemplate.IsEmpty());
  EXPECT_EQ(CMenuText().mtxt_idFontTemplate, IDENT("MenuPaletteTest.Default"));
  // Aligning a text puts its offset back.
  mtBefore.mtxt_vTextOffset = Vector2f(3, 4);
  mtBefore.SetAlignment(GFU_TEXTALIGN_CENTER, GFU_TEXTALIGN_BOTTOM);
  EXPECT_EQ(mtBefore.mtxt_taTextAlignH, GFU_TEXTALIGN_CENTER);
  EXPECT_EQ(mtBefore.mtxt_taTextAlignV, GFU_TEXTALIGN_BOTTOM);
  EXPECT_EQ(mtBefore.mtxt_vTextOffset, Vector2f(0, 0));
}

}  // namespace
