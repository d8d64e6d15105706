// Static atlases and the placement of atlas-group textures: registration,
// the current atlases, saved parts, warnings, finalization, saving and the
// pages built at run time.
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/Pixels/TextureBlocks.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Follows an atlas-group texture from registration to a page and a mapping, or to a warning, and
// on to the point where a change of atlas takes the placement away. The helpers build atlases,
// groups, parts and pages by hand, so a test can offer saved placements without packing anything.
// Placement is done by texAssignAtlasGroups, called directly or through the first GetGfxTexture of
// an unplaced texture. The current atlases, the registered textures and tex_bDynamicAtlasUpdates
// are shared by the tests, so the fixture resets them after each one.
const char *const strSaWarning = "Texture '%1' couldn't be assigned to atlas group '%2'.\n";

std::string SaWarningFor(const char *strFile, const char *strGroup) {
  // Made with the engine's own formatter, so that a log line can be compared whole, with its line
  // end.
  return (const char *)CString::PrintF(strSaWarning, strFile, strGroup);
}

// Gives a raw pointer that the callers put into a Ptr; when the last Ptr lets go, the atlas is
// destroyed.
CStaticAtlas *NewSaAtlas(void) { return new (mdTypeOf<CStaticAtlas>()) CStaticAtlas; }

// The reference is to the element just pushed into the atlas's own array, so the tests are done
// with one group before they push the next into the same atlas.
CStaticAtlasGroup &AddSaGroup(CStaticAtlas &sa, const char *strName, BOOL bPerWorld) {
  CStaticAtlasGroup &sag = sa.sa_asagGroups.Push();
  sag.sag_idName = IDENT(strName);
  sag.sag_bPerWorld = bPerWorld;
  return sag;
}

// In the mapping x and y are the texture's size as a share of the page, and z and w are its
// corner. On a 64 by 64 page (0.25, 0.25, 0.5, 0) means 16 by 16 pixels starting at (32, 0).
void AddSaPart(CStaticAtlasGroup &sag, const char *strFile, const Vector4f &vUVmad) {
  CStaticAtlasPart &sap = sag.sag_asapParts.Push();
  sap.sap_strOriginalTexture = strFile;
  sap.sap_vUVmad = vUVmad;
}

// A plain page texture for saved parts.
CStaticTexture *NewSaPage(PIX pixSide) {
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(pixSide, pixSide, TXF_RGBA8, TXF_MIPMAPS | TXF_ATLAS);
  // The pixels are not filled in: the tests that use such a page compare pointers and mappings
  // only.
  ptx->AllocateContent();
  return ptx;
}

}  // namespace

// Keeps what a test has to give back: the files made by Texture and the setting for run-time pages
// as it was before.
class StaticAtlas : public ::testing::Test {
protected:
  std::vector<CResourceFile *> sa_aprfFiles;
  BOOL sa_bDynamicWas = TRUE;

  void SetUp() override {
    // Once a process: declaring again makes a second set of types, which
    // links that already resolved would not see.
    static const bool bDeclared = [] {
      mdDeclareBuiltinTypes();
      mdDeclareModuleBlocks("Core");
      mdDeclareModuleBlocks("Engine");
      return true;
    }();
    (void)bDeclared;
    sa_bDynamicWas = tex_bDynamicAtlasUpdates;
    tex_bDynamicAtlasUpdates = TRUE;
  }
  void TearDown() override {
    // By now the locals of the test body are gone, and any atlas they held with them. Both atlases
    // are still cleared by hand, so that nothing is current while the textures go.
    texSetGlobalAtlas(nullptr);
    texSetLevelAtlas(nullptr);
    // Only the files are deleted by hand. The count below must then be zero, so a texture's
    // registration has to end along with its file.
    for (CResourceFile *prf : sa_aprfFiles) obDeleteObject(prf);
    tex_bDynamicAtlasUpdates = sa_bDynamicWas;
    EXPECT_EQ(texGetAtlasTextureCount(), 0);
  }

  // A texture of one colour in a file of its own, registered as reading
  // would register it.
  CStaticTexture *Texture(const char *strFile, const char *strGroup, PIX w, PIX h, COLOR col = 0xFF0000FF) {
    CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    prf->SetName(strFile);
    sa_aprfFiles.push_back(prf);
    CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(w, h, TXF_RGBA8, TXF_MIPMAPS);
    std::vector<ULONG> aul((size_t)w * h, col);
    ptx->SetContent((const UBYTE *)aul.data(), FALSE);
    ptx->tx_idAtlasGroup = IDENT(strGroup);
    prf->AssignResourceID(ptx, -1);
    // Registering comes after the texture has its file, since a texture in no file is left out.
    texRegisterAtlasTexture(ptx);
    return ptx;
  }
};

TEST_F(StaticAtlas, RegisteringTwiceKeepsOneEntryAndTheSameAtlasKeepsPlacements) {
  CStaticTexture *ptx = Texture("Content/Sa/Stone.tex", "Walls", 16, 16);
  texRegisterAtlasTexture(ptx);
  EXPECT_EQ(texGetAtlasTextureCount(), 1);
  // A texture in no file is not registered.
  Ptr<CStaticTexture> ptxFree = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxFree->tx_idAtlasGroup = IDENT("Walls");
  texRegisterAtlasTexture(ptxFree);
  EXPECT_EQ(texGetAtlasTextureCount(), 1);

  Ptr<CStaticAtlas> psaGlobal = NewSaAtlas();
  // Marked as finalized, so the hand-made page and part below are used as they stand, even though
  // run-time pages are switched on.
  psaGlobal->sa_bFinalized = TRUE;
  CStaticAtlasGroup &sag = AddSaGroup(*psaGlobal, "Walls", FALSE);
  Ptr<CStaticTexture> ptxPage = NewSaPage(64);
  sag.sag_ptxTexture = ptxPage.Get();
  AddSaPart(sag, "Content/Sa/Stone.tex", Vector4f(0.25f, 0.25f, 0.5f, 0.0f));
  Ptr<CStaticAtlas> psaLevel = NewSaAtlas();
  texSetGlobalAtlas(psaGlobal);
  texSetLevelAtlas(psaLevel);
  texAssignAtlasGroups();
  EXPECT_EQ(ptx->tx_ptxAtlasPage, ptxPage.Get());
  EXPECT_EQ(ptx->tx_vUVmad, Vector4f(0.25f, 0.25f, 0.5f, 0.0f));
  EXPECT_TRUE(ptx->HasUVMapping());

  // Setting the atlases that are already current is no change, so the placement has to survive it.
  texSetGlobalAtlas(psaGlobal);
  texSetLevelAtlas(psaLevel);
  EXPECT_EQ(ptx->tx_ptxAtlasPage, ptxPage.Get());
  // Another atlas forgets every placement.
  Ptr<CStaticAtlas> psaOtherLevel = NewSaAtlas();
  texSetLevelAtlas(psaOtherLevel);
  // The placement came from the global atlas, which is still current; changing the level atlas
  // alone is enough to drop it.
  EXPECT_EQ(ptx->tx_ptxAtlasPage, nullptr);
  // Full size and no offset is the mapping of a texture that stands on its own.
  EXPECT_EQ(ptx->tx_vUVmad, Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
  // An atlas destroyed while current stops being current.
  psaOtherLevel = nullptr;
  // Being current does not keep an atlas alive: the test held the only Ptr, so the getter has to
  // give null rather than a pointer to a destroyed atlas.
  EXPECT_EQ(texGetLevelAtlas(), nullptr);
}

TEST_F(StaticAtlas, WithoutSavedPagesOrRunTimeUpdatesNothingIsPlacedAndEachWarnsOnce) {
  tex_bDynamicAtlasUpdates = FALSE;
  CStaticTexture *ptxA = Texture("Content/Sa/A.tex", "Floors", 16, 16);
  CStaticTexture *ptxB = Texture("Content/Sa/B.tex", "Floors", 32, 32);
  Ptr<CStaticAtlas> psaGlobal = NewSaAtlas();
  // The group has neither page nor parts, and with run-time updates off none will be built.
  AddSaGroup(*psaGlobal, "Floors", FALSE);
  texSetGlobalAtlas(psaGlobal);
  CLogLines ll(LL_WARNING);
  for (INDEX i = 0; i < 3; i++) {
    // The reset makes each round try afresh, and GetGfxTexture is one more chance to warn. Three
    // rounds over two textures must still give two lines, not six.
    texResetAtlasAssignment();
    texAssignAtlasGroups();
    ptxA->GetGfxTexture();
  }
  EXPECT_EQ(ptxA->tx_ptxAtlasPage, nullptr);
  EXPECT_EQ(ptxB->tx_ptxAtlasPage, nullptr);
  EXPECT_TRUE(ptxA->tx_ulFlags & TXF_ATLASINGCHECKED);
  const std::vector<std::string> astr = {SaWarningFor("Content/Sa/A.tex", "Floors"),
                                         SaWarningFor("Content/Sa/B.tex", "Floors")};
  // The lines come in the order in which the textures were registered.
  EXPECT_EQ(ll.Lines(), astr);
  // Registering again lets it warn again.
  texRegisterAtlasTexture(ptxA);
  texAssignAtlasGroups();
  // Two lines from before and one new one for A; B was not registered again and stays silent.
  EXPECT_EQ(ll.Lines().size(), 3u);
}

TEST_F(StaticAtlas, GlobalPlacementWinsAndLookupsIgnoreCase) {
  // Four textures for four outcomes: Brick is in both atlases, Moss in the level atlas alone, Tile
  // in neither although its group is known, and Sky belongs to a group that neither atlas has.
  CStaticTexture *ptx = Texture("Content/Sa/Brick.tex", "Walls", 16, 16);
  CStaticTexture *ptxLevelOnly = Texture("Content/Sa/Moss.tex", "Walls", 16, 16);
  CStaticTexture *ptxNowhere = Texture("Content/Sa/Tile.tex", "Walls", 16, 16);
  CStaticTexture *ptxOtherGroup = Texture("Content/Sa/Sky.tex", "Skies", 16, 16);
  Ptr<CStaticAtlas> psaGlobal = NewSaAtlas();
  Ptr<CStaticAtlas> psaLevel = NewSaAtlas();
  psaGlobal->sa_bFinalized = psaLevel->sa_bFinalized = TRUE;
  // Each atlas has a page of its own, so the page pointer tells which of them placed a texture.
  Ptr<CStaticTexture> ptxGlobalPage = NewSaPage(64);
  Ptr<CStaticTexture> ptxLevelPage = NewSaPage(64);
  CStaticAtlasGroup &sagGlobal = AddSaGroup(*psaGlobal, "Walls", FALSE);
  sagGlobal.sag_ptxTexture = ptxGlobalPage.Get();
  AddSaPart(sagGlobal, "CONTENT/sa/brick.TEX", Vector4f(0.5f, 0.5f, 0.0f, 0.0f));
  CStaticAtlasGroup &sagLevel = AddSaGroup(*psaLevel, "Walls", TRUE);
  sagLevel.sag_ptxTexture = ptxLevelPage.Get();
  // Brick's mapping differs from the one in the global atlas, so a mix of one atlas's page with
  // the other's mapping would show as well.
  AddSaPart(sagLevel, "Content/Sa/Brick.tex", Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
  AddSaPart(sagLevel, "Content/Sa/Moss.tex", Vector4f(0.5f, 0.5f, 0.5f, 0.0f));

  CStaticAtlasGroup *psag = nullptr;
  CStaticAtlasPart *psap = nullptr;
  ASSERT_TRUE(psaGlobal->FindPart("content/SA/Brick.tex", psag, psap));
  EXPECT_EQ(psag, &sagGlobal);
  EXPECT_EQ(psap, &sagGlobal.sag_asapParts[0]);
  // The name has to match in full, extension included. A failed search also clears both pointers,
  // which still held the part found before.
  EXPECT_FALSE(psaGlobal->FindPart("Content/Sa/Brick", psag, psap));
  EXPECT_EQ(psag, nullptr);
  EXPECT_EQ(psap, nullptr);
  EXPECT_EQ(psaGlobal->FindGroup(IDENT("Walls")), &sagGlobal);
  EXPECT_EQ(psaGlobal->FindGroup(IDENT("Skies")), nullptr);
  Ptr<CStaticAtlas> psaEmpty = NewSaAtlas();
  // A search in an atlas without any groups gives null as well.
  EXPECT_EQ(psaEmpty->FindGroup(IDENT("Walls")), nullptr);

  texSetGlobalAtlas(psaGlobal);
  texSetLevelAtlas(psaLevel);
  CLogLines ll(LL_WARNING);
  texAssignAtlasGroups();
  EXPECT_EQ(ptx->tx_ptxAtlasPage, ptxGlobalPage.Get());
  EXPECT_EQ(ptx->tx_vUVmad, Vector4f(0.5f, 0.5f, 0.0f, 0.0f));
  EXPECT_EQ(ptxLevelOnly->tx_ptxAtlasPage, ptxLevelPage.Get());
  EXPECT_EQ(ptxNowhere->tx_ptxAtlasPage, nullptr);
  EXPECT_EQ(ptxOtherGroup->tx_ptxAtlasPage, nullptr);
  // With saved pages only a group the global atlas knows is worth a warning.
  const std::vector<std::string> astr = {SaWarningFor("Content/Sa/Tile.tex", "Walls")};
  EXPECT_EQ(ll.Lines(), astr);
}

TEST_F(StaticAtlas, PartsOutsideTheirPageAreNotUsed) {
  // In order: 0.75 + 0.5 reaches 1.25, past the right edge; an offset below zero; no width; twice
  // the page's width; and a NaN. Every ordered comparison with a NaN is false, so a check that
  // only asks whether a value is too small or too large would let it through.
  const Vector4f avBad[] = {
    Vector4f(0.5f, 0.5f, 0.75f, 0.0f), Vector4f(0.5f, 0.5f, 0.0f, -0.25f), Vector4f(0.0f, 0.5f, 0.0f, 0.0f),
    Vector4f(2.0f, 1.0f, 0.0f, 0.0f), Vector4f(0.5f, __builtin_nanf(""), 0.0f, 0.0f),
  };
  Ptr<CStaticAtlas> psaGlobal = NewSaAtlas();
  psaGlobal->sa_bFinalized = TRUE;
  Ptr<CStaticTexture> ptxPage = NewSaPage(32);
  CStaticAtlasGroup &sag = AddSaGroup(*psaGlobal, "Walls", FALSE);
  sag.sag_ptxTexture = ptxPage.Get();
  std::vector<CStaticTexture *> aptx;
  for (size_t i = 0; i < std::size(avBad); i++) {
    const std::string strFile = "Content/Sa/Bad" + std::to_string(i) + ".tex";
    aptx.push_back(Texture(strFile.c_str(), "Walls", 8, 8));
    AddSaPart(sag, strFile.c_str(), avBad[i]);
  }
  // A page that is itself an atlas member would draw through itself.
  CStaticTexture *ptxLooping = Texture("Content/Sa/Loop.tex", "Walls", 8, 8);
  CStaticAtlasGroup &sagLoop = AddSaGroup(*psaGlobal, "Loops", FALSE);
  sagLoop.sag_ptxTexture = ptxLooping;
  // Unlike the mappings above, this one is in range, so the numbers give no reason to turn it
  // down.
  AddSaPart(sagLoop, "Content/Sa/Loop.tex", Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
  texSetGlobalAtlas(psaGlobal);
  CLogLines ll(LL_WARNING);
  texAssignAtlasGroups();
  for (CStaticTexture *ptx : aptx) EXPECT_EQ(ptx->tx_ptxAtlasPage, nullptr);
  EXPECT_EQ(ptxLooping->tx_ptxAtlasPage, nullptr);
  // One warning for each of the five bad parts and one for the looping page, six in all.
  EXPECT_EQ(ll.Lines().size(), aptx.size() + 1);
}

TEST_F(StaticAtlas, RunTimePagesHoldTheMembersPixelsAtTheirMappings) {
  // Five different colours, so members that changed places on the page would be noticed.
  const COLOR acol[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000};
  std::vector<CStaticTexture *> aptx;
  for (INDEX i = 0; i < 4; i++) {
    aptx.push_back(Texture(("Content/Sa/Small" + std::to_string(i) + ".tex").c_str(), "Props", 16, 16, acol[i]));
  }
  aptx.push_back(Texture("Content/Sa/Wide.tex", "Props", 32, 16, acol[4]));
  CStaticTexture *ptxUnknownGroup = Texture("Content/Sa/Odd.tex", "Unknown", 16, 16);
  Ptr<CStaticAtlas> psaGlobal = NewSaAtlas();
  AddSaGroup(*psaGlobal, "Props", FALSE);
  texSetGlobalAtlas(psaGlobal);
  CLogLines ll(LL_WARNING);
  // The first use of an unplaced texture assigns.
  aptx[0]->GetGfxTexture();

  // One use of one texture fills in the page and the parts for the whole group, not just for that
  // texture.
  CStaticAtlasGroup &sag = psaGlobal->sa_asagGroups[0];
  CStaticTexture *ptxPage = dynamic_cast<CStaticTexture *>(sag.sag_ptxTexture.Get());
  ASSERT_NE(ptxPage, nullptr);
  // Four squares of 256 pixels and one rectangle of 512 make 1536, too many for 32 by 32 (1024).
  // The page is therefore 32 by 64, with 512 pixels left empty.
  EXPECT_EQ(ptxPage->tx_pixWidth, 32);
  EXPECT_EQ(ptxPage->tx_pixHeight, 64);
  EXPECT_EQ(ptxPage->tx_eFormat, TXF_RGBAc);
  EXPECT_EQ(ptxPage->tx_ulFlags & (TXF_MIPMAPS | TXF_ATLAS), (ULONG)(TXF_MIPMAPS | TXF_ATLAS));
  // Clamped, because a wrapped lookup at the page's edge would fetch pixels from a member on the
  // far side.
  EXPECT_EQ(ptxPage->tx_eWrapU, GFX_CLAMP);
  EXPECT_EQ(ptxPage->tx_eWrapV, GFX_CLAMP);
  ASSERT_EQ(sag.sag_asapParts.Count(), 5);
  // The page is in TXF_RGBAc, yet the lock is read as one 32-bit value per pixel, 32 to a row.
  // FreePixels below ends the use of this pointer.
  const ULONG *pulPage = (const ULONG *)ptxPage->LockPixels(TEX_LOCK_READ);
  ASSERT_NE(pulPage, nullptr);
  for (INDEX i = 0; i < 5; i++) {
    CStaticTexture &tx = *aptx[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(tx.tx_ptxAtlasPage, ptxPage);
    // The corner is z and w times the page size. Half a pixel is added before the cut to a whole
    // number, so that a product such as 15.9999 still gives 16.
    const Vector4f v = tx.tx_vUVmad;
    EXPECT_FLOAT_EQ(v.x, (FLOAT)tx.tx_pixWidth / 32.0f);
    EXPECT_FLOAT_EQ(v.y, (FLOAT)tx.tx_pixHeight / 64.0f);
    // Every pixel of the member's region is the member's colour (solid
    // blocks of pure colours come through compression whole).
    const PIX x0 = (PIX)(v.z * 32.0f + 0.5f), y0 = (PIX)(v.w * 64.0f + 0.5f);
    for (PIX y = y0; y < y0 + tx.tx_pixHeight; y++) {
      for (PIX x = x0; x < x0 + tx.tx_pixWidth; x++) ASSERT_EQ(pulPage[y * 32 + x], acol[i]) << x << "," << y;
    }
    CStaticAtlasGroup *psag = nullptr;
    CStaticAtlasPart *psap = nullptr;
    // Parts built at run time are found by file name just like saved ones, and carry the mapping
    // that the texture got.
    ASSERT_TRUE(psaGlobal->FindPart(tx.GetFileName(), psag, psap));
    EXPECT_EQ(psap->sap_vUVmad, v);
  }
  ptxPage->FreePixels();
  EXPECT_EQ(ptxUnknownGroup->tx_ptxAtlasPage, nullptr);
  const std::vector<std::string> astr = {SaWarningFor("Content/Sa/Odd.tex", "Unknown")};
  EXPECT_EQ(ll.Lines(), astr);

  // Saving an atlas without saved pages leaves the built state out; the
  // placements go with it.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticAtlas>(), psaGlobal.Get());
  ASSERT_FALSE(ec.HasException());
  // Writing changes the atlas in memory too: the parts are emptied and the page shrinks to width
  // 0. The page object itself stays, while the textures let go of it.
  EXPECT_EQ(sag.sag_asapParts.Count(), 0);
  ASSERT_NE(sag.sag_ptxTexture.Get(), nullptr);
  EXPECT_EQ(sag.sag_ptxTexture->GetWidth(), 0);
  EXPECT_EQ(aptx[0]->tx_ptxAtlasPage, nullptr);
}

TEST_F(StaticAtlas, FinalizingKeepsTheGroupsOfItsOwnKindWithSavedPages) {
  CStaticTexture *ptxRock = Texture("Content/Sa/Rock.tex", "Rocks", 16, 16);
  CStaticTexture *ptxGrass = Texture("Content/Sa/Grass.tex", "Grass", 16, 16);
  Ptr<CStaticAtlas> psaGlobal = NewSaAtlas();
  // The global atlas supplies the list of groups: Rocks is shared by all worlds, Grass is per
  // world.
  AddSaGroup(*psaGlobal, "Rocks", FALSE);
  AddSaGroup(*psaGlobal, "Grass", TRUE);
  texSetGlobalAtlas(psaGlobal);
  // Switched off on purpose: Finalize has to build its pages all the same and leave the setting as
  // it found it.
  tex_bDynamicAtlasUpdates = FALSE;

  Ptr<CStaticAtlas> psa = NewSaAtlas();
  // The atlas starts without groups. It is not per world, so it takes over Rocks and leaves Grass
  // out.
  psa->Finalize(PLA_PC, "");
  EXPECT_TRUE(psa->sa_bFinalized);
  ASSERT_EQ(psa->sa_asagGroups.Count(), 1);
  CStaticAtlasGroup &sag = psa->sa_asagGroups[0];
  EXPECT_EQ(sag.sag_idName, IDENT("Rocks"));
  ASSERT_EQ(sag.sag_asapParts.Count(), 1);
  EXPECT_EQ(CString(sag.sag_asapParts[0].sap_strOriginalTexture), CString("Content/Sa/Rock.tex"));
  // The global atlas, its pages and the setting are as before.
  EXPECT_EQ(texGetGlobalAtlas(), psaGlobal.Get());
  EXPECT_EQ(psaGlobal->sa_asagGroups[0].sag_ptxTexture.Get(), nullptr);
  EXPECT_EQ(psaGlobal->sa_asagGroups[0].sag_asapParts.Count(), 0);
  EXPECT_FALSE(tex_bDynamicAtlasUpdates);
  // Finalizing does not make an atlas current, so the texture gets no placement from it.
  EXPECT_EQ(ptxRock->tx_ptxAtlasPage, nullptr);

  // A level atlas keeps the per-world group; placed from its saved parts.
  Ptr<CStaticAtlas> psaLevel = NewSaAtlas();
  psaLevel->sa_bPerWorld = TRUE;
  psaLevel->Finalize(PLA_PC, "");
  ASSERT_EQ(psaLevel->sa_asagGroups.Count(), 1);
  EXPECT_EQ(psaLevel->sa_asagGroups[0].sag_idName, IDENT("Grass"));
  // With the global atlas finalized too, placement goes by saved parts. It has none for Grass, so
  // the level atlas has to supply them.
  psaGlobal->sa_bFinalized = TRUE;
  texSetLevelAtlas(psaLevel);
  texAssignAtlasGroups();
  EXPECT_EQ(ptxGrass->tx_ptxAtlasPage, psaLevel->sa_asagGroups[0].sag_ptxTexture.Get());
  // The line above would also hold if both pointers were null; this one rules that out.
  EXPECT_NE(ptxGrass->tx_ptxAtlasPage, nullptr);

  // Read back from a file, a finalized atlas keeps its groups and parts.
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticAtlas>(), psaLevel.Get());
  ASSERT_FALSE(ec.HasException());
  // Writing leaves the stream at its end, so it has to go back to the start before reading.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException());
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CStaticAtlas>());
  // The type is checked before the cast, as the reader gives an untyped pointer. The Ptr then
  // takes charge of the new atlas.
  Ptr<CStaticAtlas> psaRead = (CStaticAtlas *)mp.mp_pvObject;
  EXPECT_TRUE(psaRead->sa_bFinalized);
  EXPECT_TRUE(psaRead->sa_bPerWorld);
  ASSERT_EQ(psaRead->sa_asagGroups.Count(), 1);
  EXPECT_TRUE(psaRead->sa_asagGroups[0].sag_bPerWorld);
  ASSERT_EQ(psaRead->sa_asagGroups[0].sag_asapParts.Count(), 1);
  EXPECT_EQ(psaRead->sa_asagGroups[0].sag_asapParts[0].sap_vUVmad,
            psaLevel->sa_asagGroups[0].sag_asapParts[0].sap_vUVmad);
  ASSERT_NE(psaRead->sa_asagGroups[0].sag_ptxTexture.Get(), nullptr);
  // The group's only member is 16 by 16, and a lone texture makes a page of just its own size.
  EXPECT_EQ(psaRead->sa_asagGroups[0].sag_ptxTexture->GetWidth(), 16);
}
