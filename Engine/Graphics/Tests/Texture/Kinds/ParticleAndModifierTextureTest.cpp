// Particle-effect frame tables and texture modifiers.

#include "Engine/Graphics/Tests/Texture/TextureTypesTest.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Graphics/Texture/Kinds/TextureModifier.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Checks a particle texture, which turns column and row counts into a table of UV boxes and an age
// into a frame number, and a modifier, which shows another texture under its own wrapping. The
// particle frame rate is derived from the period in mdPostRead and mdPostChange, so a test that
// sets the period runs one of them, or a file read, before it looks at the rate. BuildFrameTable
// fills one shared table, so each build replaces the last.
class ParticleAndModifierTexture : public CTextureTypesTest {};

TEST_F(ParticleAndModifierTexture, FramesAreListedRowByRow) {
  CParticleEffectTexture pet;
  pet.pet_ctXFrames = 4;
  pet.pet_ctYFrames = 2;
  CStaticStackArray<Box2f> *pabox = pet.BuildFrameTable();
  EXPECT_EQ(texGetCurrentFrameTable(), pabox);
  ASSERT_EQ(pabox->Count(), 8);
  // Frame 5 of a sheet 4 wide is column 1, row 1 (5 = 1 x 4 + 1). A frame is 1/4 wide and 1/2
  // high, so the box runs from (0.25, 0.5) to (0.5, 1.0).
  EXPECT_EQ((*pabox)[5], Box2f(0.25f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ((*pabox)[0], Box2f(0.0f, 0.0f, 0.25f, 0.5f));
  EXPECT_EQ((*pabox)[7], Box2f(0.75f, 0.5f, 1.0f, 1.0f));
  // The one table is rebuilt, not appended to.
  pet.pet_ctXFrames = 1;
  pet.pet_ctYFrames = 1;
  EXPECT_EQ(pet.BuildFrameTable()->Count(), 1);
  // pabox comes from the first build and still points at the table after the second.
  EXPECT_EQ((*pabox)[0], Box2f(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(ParticleAndModifierTexture, UnclampedOrHugeSheetsBuildOneWholeFrame) {
  CParticleEffectTexture pet;
  // Four sheets have a count below 1. The others have too many frames: 65536 x 2 = 131072, and 2 x
  // 0x7FFFFFFF = 4294967294, which as a signed 32-bit product would wrap to -2 and slip under a
  // plain upper limit.
  struct { INDEX ctX, ctY; } atc[] = {{0, 3}, {3, 0}, {-3, 2}, {2, -1}, {65536, 2}, {2, 0x7FFFFFFF}};
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const auto &tc : atc) {
    pet.pet_ctXFrames = tc.ctX;
    pet.pet_ctYFrames = tc.ctY;
    CStaticStackArray<Box2f> *pabox = pet.BuildFrameTable();
    ASSERT_EQ(pabox->Count(), 1) << tc.ctX << " x " << tc.ctY;
    EXPECT_EQ((*pabox)[0], Box2f(0.0f, 0.0f, 1.0f, 1.0f));
  }
  // Content can hold such sheets: no fault is reported.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  // 65536 frames are still built in full, so the limit includes this count.
  pet.pet_ctXFrames = 65536;
  pet.pet_ctYFrames = 1;
  EXPECT_EQ(pet.BuildFrameTable()->Count(), 65536);
}

TEST_F(ParticleAndModifierTexture, FrameRateFollowsThePeriodAndEditsClamp) {
  // The rate is 1 / period, so 0.25 gives 4. A period of zero or less gives 1 instead of a
  // division by zero or a negative rate.
  struct { FLOAT fPeriod, fRate; } atc[] = {{0.25f, 4.0f}, {0.0f, 1.0f}, {-2.0f, 1.0f}, {2.0f, 0.5f}};
  for (const auto &tc : atc) {
    CParticleEffectTexture pet;
    pet.pet_fFramePeriod = tc.fPeriod;
    pet.mdPostRead();
    EXPECT_EQ(pet.pet_fFrameRate, tc.fRate) << tc.fPeriod;
  }
  CParticleEffectTexture pet;
  EXPECT_EQ(pet.pet_fFrameRate, 1.0f);
  EXPECT_TRUE(pet.pet_bRndStartFrame);
  // Each pass sets the counts again because mdPostChange writes the clamped 1 back into the
  // fields. The period of 0.5 gives a rate of 2.
  for (INDEX ct : {0, -3}) {
    pet.pet_ctXFrames = ct;
    pet.pet_ctYFrames = ct;
    pet.pet_fFramePeriod = 0.5f;
    EXPECT_TRUE(pet.mdPostChange());
    EXPECT_EQ(pet.pet_ctXFrames, 1);
    EXPECT_EQ(pet.pet_ctYFrames, 1);
    EXPECT_EQ(pet.pet_fFrameRate, 2.0f);
  }
}

TEST_F(ParticleAndModifierTexture, AModifierWithoutSourceKeepsItsAddressing) {
  Ptr<CTextureModifier> ptxm = new (mdTypeOf<CTextureModifier>()) CTextureModifier;
  EXPECT_EQ(ptxm->GetWidth(), 0);
  EXPECT_EQ(ptxm->GetFormat(), TXF_RGBA4);
  EXPECT_FALSE(ptxm->HasPixels());
  EXPECT_EQ(ptxm->GetGfxTexture(), 0);
  EXPECT_EQ(ptxm->LockPixels(TEX_LOCK_READ), nullptr);
  EXPECT_TRUE(ptxm->FreePixels());
  EXPECT_EQ(ptxm->GetWrapU(), GFX_REPEAT);
  // A V mode of 0 means the same mode as U, so both become GFX_CLAMP.
  ptxm->SetWrapping(GFX_CLAMP, (GfxTexWrap)0);
  // Both start at a mode other than the expected one, so a GetWrapping that wrote nothing would be
  // noticed.
  GfxTexWrap gtwU = GFX_REPEAT, gtwV = GFX_REPEAT;
  ptxm->GetWrapping(gtwU, gtwV);
  EXPECT_EQ(gtwU, GFX_CLAMP);
  EXPECT_EQ(gtwV, GFX_CLAMP);
  ptxm->SetWrapping(GFX_REPEAT, GFX_BORDER);
  EXPECT_EQ(ptxm->GetWrapU(), GFX_REPEAT);
  EXPECT_EQ(ptxm->GetWrapV(), GFX_BORDER);
  ptxm->SetBorderColor(0xFF00FF00);
  EXPECT_EQ(ptxm->GetBorderColor(), 0xFF00FF00u);
  EXPECT_EQ(ptxm->GetUVMapping(), Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(ptxm->HasUVMapping());
}

TEST_F(ParticleAndModifierTexture, AModifierShowsItsSourceWithItsOwnAddressing) {
  Ptr<CStaticTexture> ptxSrc = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxSrc->Initialize(8, 4, TXF_RGBA8, TXF_MIPMAPS);
  const std::vector<ULONG> aulPicture(8 * 4, 0xFF804020);
  ptxSrc->SetContent((const UBYTE *)aulPicture.data(), FALSE);
  ptxSrc->SetWrapping(GFX_REPEAT, GFX_REPEAT);
  Ptr<CTextureModifier> ptxm = new (mdTypeOf<CTextureModifier>()) CTextureModifier;
  ptxm->txm_ptxSrc = ptxSrc.Get();
  ptxm->SetWrapU(GFX_CLAMP);
  EXPECT_EQ(ptxm->GetWidth(), 8);
  EXPECT_EQ(ptxm->GetHeight(), 4);
  EXPECT_EQ(ptxm->GetFormat(), TXF_RGBA8);
  EXPECT_EQ(ptxm->GetFlags(), (ULONG)TXF_MIPMAPS);
  EXPECT_EQ(ptxm->GetWrapU(), GFX_CLAMP);
  EXPECT_EQ(ptxSrc->GetWrapU(), GFX_REPEAT);
  UBYTE *pub = ptxm->LockPixels(TEX_LOCK_READWRITE);
  // The modifier hands out the source's own block, not a copy, so writing through it edits the
  // source.
  EXPECT_EQ(pub, ptxSrc->tx_pubPixels);
  EXPECT_EQ(((const ULONG *)pub)[0], 0xFF804020u);
  EXPECT_TRUE(ptxm->HasPixels());
  EXPECT_FALSE(ptxm->FreePixels());  // edited pixels stay
  EXPECT_EQ(ptxm->GetMemorySize(), ptxSrc->GetMemorySize());
  // A modifier that shows itself answers as one without source.
  Ptr<CTextureModifier> ptxLoop = new (mdTypeOf<CTextureModifier>()) CTextureModifier;
  // Following this link would never end. The answers must be the ones for no source: width 0 and
  // TXF_RGBA4.
  ptxLoop->txm_ptxSrc = ptxLoop.Get();
  EXPECT_EQ(ptxLoop->GetWidth(), 0);
  EXPECT_EQ(ptxLoop->GetFormat(), TXF_RGBA4);
  ptxLoop->txm_ptxSrc = nullptr;
}

TEST_F(ParticleAndModifierTexture, AParticleRecordReadFromAFileHasAFrameAndAFiniteRate) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // The first three values are written, the rest are expected after reading. Each count is raised
  // to 1 on its own, so -2 x 3 reads as 1 x 3. A NaN or infinite period reads as 0. The period
  // 1e-45 is kept, but 1 / 1e-45 is beyond the FLOAT range, so its rate is 1.
  struct {
    INDEX ctX, ctY;
    FLOAT fPeriod;
    INDEX ctXRead, ctYRead;
    FLOAT fPeriodRead, fRate;
  } atc[] = {
    {0, -3, 0.0f, 1, 1, 0.0f, 1.0f},
    {-2, 3, 0.125f, 1, 3, 0.125f, 8.0f},
    {4, 2, 0.25f, 4, 2, 0.25f, 4.0f},
    {2, 2, fNaN, 2, 2, 0.0f, 1.0f},
    {2, 2, fInf, 2, 2, 0.0f, 1.0f},
    {2, 2, -fInf, 2, 2, 0.0f, 1.0f},
    {2, 2, 1e-45f, 2, 2, 1e-45f, 1.0f},
  };
  for (const auto &tc : atc) {
    CParticleEffectTexture pet;
    pet.pet_ctXFrames = tc.ctX;
    pet.pet_ctYFrames = tc.ctY;
    pet.pet_fFramePeriod = tc.fPeriod;
    // A new object starts with TRUE, so a FALSE after the read must have come from the file.
    pet.pet_bRndStartFrame = FALSE;
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CParticleEffectTexture>(), &pet);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    strm.SetPos_t(ec, 0);
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    CParticleEffectTexture *ppet = static_cast<CParticleEffectTexture *>(mp.mp_pvObject);
    ASSERT_NE(ppet, nullptr);
    EXPECT_EQ(ppet->pet_ctXFrames, tc.ctXRead) << tc.ctX;
    EXPECT_EQ(ppet->pet_ctYFrames, tc.ctYRead) << tc.ctY;
    EXPECT_EQ(ppet->pet_fFramePeriod, tc.fPeriodRead) << tc.fPeriod;
    EXPECT_EQ(ppet->pet_fFrameRate, tc.fRate) << tc.fPeriod;
    EXPECT_FALSE(ppet->pet_bRndStartFrame);
    EXPECT_EQ(ppet->BuildFrameTable()->Count(), tc.ctXRead * tc.ctYRead);
    // Whatever the age, a frame of the sheet.
    for (FLOAT fAge : {0.0f, 1.0f, 1e30f}) {
      // At a period of 0.125 the age 1e30 is 8e30 frames in, far past any 32-bit integer, so the
      // wrap to the sheet has to come before the conversion to INDEX.
      const INDEX iFrame = ppet->GetFrame(fAge, 0.5f);
      EXPECT_GE(iFrame, 0);
      EXPECT_LT(iFrame, tc.ctXRead * tc.ctYRead);
    }
    // The reader made this object and the test holds it by a plain pointer, so it is deleted here
    // through the type that came with it.
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  }
}

}  // namespace
