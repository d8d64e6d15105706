// The explosion's frames: each part a closed formula of the age, the same
// for the same random generator value, scaled by the stretch about the
// centre, drawn back to front; and what bad counts and times come to.
#include "Engine/Effects/Particles/Kinds/ExplosionParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Effects/Tests/Support/FilledRandomTable.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Effects/Tests/Support/WrittenAndRead.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Graphics/Texture/Kinds/ParticleEffectTexture.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

constexpr ULONG EXT_ALL_PARTS = EF_FLASH | EF_FLARES | EF_CORE | EF_DEBRIS | EF_FIREBALLS | EF_SMOKE;

// Fill computes the particles of one age straight into the instance, without drawing, and the test
// reads them there. The age is a plain argument, so a test can ask for ages in any order, also
// backwards.
class ExplosionParticleEffect : public testing::Test {
protected:
  // First: a new explosion draws from the generator.
  const CFilledRandomTable ext_frt;
  CExplosionParticleEffect ext_epe;
  CExplosionParticleEffectInstance ext_epei;
  // Off the origin, so that scaling about the centre and scaling about the origin give different
  // results.
  const Vector3f ext_vCentre = Vector3f(1, 2, 3);

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    pfcResetFrameContext();
    // Replaces the seed drawn on construction, so a test can look up the table entry the effect
    // uses, as with mthGetRandomVector(77).
    ext_epe.epe_iRndGen = 77;
  }
  void TearDown() override {
    pfcResetFrameContext();
    prtSetupParticleEffect(nullptr, nullptr);
    prtRenderParticles();
  }
  INDEX Fill(FLOAT fAge, FLOAT fStretch = 1.0f) {
    // Filling replaces the particles of the call before, so the count returned belongs to this age
    // alone.
    ext_epe.FillParticles(ext_epei, ext_vCentre, SExplosionView(), fAge, fStretch);
    return ext_epei.epei_aepParticles.Count();
  }
};

TEST_F(ExplosionParticleEffect, NoVisiblePartsDrawNothingLeaveTheBoxAndStillReturnOne) {
  ext_epe.epe_efVisible = 0;
  CEffectInstance ei;
  Box3f box = Box3f::Empty();
  // UpdateAndRender takes no age argument; the age comes from the frame context, which SetUp and
  // TearDown reset.
  pfc_fEffectAge = 0.3f;
  EXPECT_TRUE(ext_epe.UpdateAndRender(ei, ext_epei, box, QuatVect::Identity(), Vector3f(0, 0, 0), TRUE, FALSE, 1));
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(ext_epe.GetParticleCount(ext_epei), 0);
  // It tests neither the emitting flag nor the parent.
  ext_epe.epe_efVisible = EXT_ALL_PARTS;
  ext_epe.pe_bDisappearWithParent = TRUE;
  // Emitting is FALSE and the flag is set, yet the explosion draws, where the atom and the clouds
  // refuse.
  EXPECT_TRUE(ext_epe.UpdateAndRender(ei, ext_epei, box, QuatVect::Identity(), Vector3f(0, 0, 0), FALSE, FALSE, 1));
  EXPECT_FALSE(box.IsEmpty());
  EXPECT_GT(ext_epe.GetParticleCount(ext_epei), 0);
}

TEST_F(ExplosionParticleEffect, AtAgeZeroTheFlashHasNoSizeAndIsTransparentBlack) {
  ext_epe.epe_efVisible = EF_FLASH;
  // The flash is in the list at age 0 although it has neither size nor light, so a count of 1 does
  // not mean that something can be seen.
  ASSERT_EQ(Fill(0.0f), 1);
  const CExplosionParticle &ep = ext_epei.epei_aepParticles[0];
  EXPECT_EQ(ep.ep_vSize, Vector2f(0, 0));
  EXPECT_EQ(ep.ep_colColor, 0x00000000UL);
  EXPECT_EQ(ep.ep_vPos, ext_vCentre);
  EXPECT_EQ(ep.ep_iTexturePart, 0);
}

TEST_F(ExplosionParticleEffect, AFlareShowsFromItsStartUntilItHasFadedOut) {
  ext_epe.epe_efVisible = EF_FLARES;
  CExplosionFlaresParams &p = ext_epe.epe_efpFlares;
  p.efp_ctFlares = 1;
  // The flare's random start is 0.15 s.
  p.efp_fMaxStartTime = 0.15f / mthGetRandomVector(77).x;
  // Multiplied back, because the check at the exact start needs the value as rounded, not 0.15
  // itself.
  const FLOAT fStart = p.efp_fMaxStartTime * mthGetRandomVector(77).x;
  ASSERT_NEAR(fStart, 0.15f, 1e-6f);
  EXPECT_EQ(Fill(0.1f), 0);
  EXPECT_EQ(Fill(fStart), 1);
  EXPECT_EQ(ext_epei.epei_aepParticles[0].ep_colColor, 0xFFFFFFFFUL);
  EXPECT_EQ(ext_epei.epei_aepParticles[0].ep_iTexturePart, 4);
  EXPECT_EQ(Fill(0.4f), 1);
  const FLOAT fEnd = fStart + p.efp_fStartFadeOut + p.efp_fFadeOutDuration;
  ASSERT_NEAR(fEnd, 0.6f, 1e-6f);
  // Both ends are inclusive: at the end itself the flare is still listed, with colour 0, and one
  // float step later it is gone.
  EXPECT_EQ(Fill(fEnd), 1);
  EXPECT_EQ(ext_epei.epei_aepParticles[0].ep_colColor, 0x00000000UL);
  EXPECT_EQ(Fill(std::nextafter(fEnd, 1.0f)), 0);
  // It reaches from the centre outwards along its up direction.
  Fill(0.3f);
  const CExplosionParticle &ep = ext_epei.epei_aepParticles[0];
  // Half the height back along the up direction from the middle is the flare's root, which has to
  // be the centre.
  EXPECT_NEAR(Length(ep.ep_vPos - ep.ep_vDirY * (ep.ep_vSize.y * 0.5f) - ext_vCentre), 0.0f, 1e-5f);
}

TEST_F(ExplosionParticleEffect, DebrisVanishesExactlyPastItsLifeTimeWithoutFading) {
  ext_epe.epe_efVisible = EF_DEBRIS;
  // 2.5 is the life time itself and still counts; the next float above it does not.
  ASSERT_EQ(Fill(2.5f), 20);
  for (INDEX i = 0; i < 20; i++) {
    EXPECT_EQ(ext_epei.epei_aepParticles[i].ep_colColor, 0xFFFFFFFFUL);
    EXPECT_EQ(ext_epei.epei_aepParticles[i].ep_iTexturePart, 5);
  }
  EXPECT_EQ(Fill(std::nextafter(2.5f, 3.0f)), 0);
}

TEST_F(ExplosionParticleEffect, OneRandomGeneratorValueGivesOneExplosionAndStretchScalesAboutTheCentre) {
  CExplosionParticleEffect epeOther;
  // The constructor has drawn a seed of its own, which this overrides; equal seeds are what make
  // the two explosions match.
  epeOther.epe_iRndGen = ext_epe.epe_iRndGen;
  CExplosionParticleEffectInstance epeiOther;
  for (FLOAT fAge : {0.0f, 0.12f, 0.3f, 0.9f, 2.0f}) {
    const INDEX ct = Fill(fAge);
    epeOther.FillParticles(epeiOther, ext_vCentre, SExplosionView(), fAge, 2.0f);
    ASSERT_EQ(epeiOther.epei_aepParticles.Count(), ct) << fAge;
    for (INDEX i = 0; i < ct; i++) {
      const CExplosionParticle &ep = ext_epei.epei_aepParticles[i], &ep2 = epeiOther.epei_aepParticles[i];
      // Offsets from the centre double: a particle at (2, 2, 3) about (1, 2, 3) goes to (3, 2, 3).
      // The sizes double too, while colour and texture part stay.
      EXPECT_NEAR(Length(ep2.ep_vPos - ext_vCentre - (ep.ep_vPos - ext_vCentre) * 2.0f), 0.0f, 1e-4f) << fAge;
      EXPECT_NEAR(ep2.ep_vSize.x, ep.ep_vSize.x * 2.0f, 1e-4f) << fAge;
      EXPECT_NEAR(ep2.ep_vSize.y, ep.ep_vSize.y * 2.0f, 1e-4f) << fAge;
      EXPECT_EQ(ep2.ep_colColor, ep.ep_colColor);
      EXPECT_EQ(ep2.ep_iTexturePart, ep.ep_iTexturePart);
    }
  }
  // At the same stretch every particle is the same.
  epeOther.FillParticles(epeiOther, ext_vCentre, SExplosionView(), 0.3f, 1.0f);
  Fill(0.3f);
  for (INDEX i = 0; i < ext_epei.epei_aepParticles.Count(); i++) {
    EXPECT_EQ(epeiOther.epei_aepParticles[i].ep_vPos, ext_epei.epei_aepParticles[i].ep_vPos);
  }
}

TEST_F(ExplosionParticleEffect, AnySeedPicksWithinTheSharedTable) {
  CExplosionParticleEffect epeLow;
  CExplosionParticleEffectInstance epeiLow;
  // The largest and smallest seeds wrap as the table's low bits do.
  for (const SLONG slSeed : {std::numeric_limits<SLONG>::max(), std::numeric_limits<SLONG>::min()}) {
    ext_epe.epe_iRndGen = slSeed;
    // The low ten bits address the table: the largest seed maps to 1023 and the smallest to 0.
    // From 1023 the next entry, 1024, wraps to 0, so particles picked after the first cross the
    // end of the table. The cast to unsigned gives a negative seed well-defined bits.
    epeLow.epe_iRndGen = (INDEX)((ULONG)slSeed & 1023);
    const INDEX ct = Fill(0.3f);
    epeLow.FillParticles(epeiLow, ext_vCentre, SExplosionView(), 0.3f, 1.0f);
    ASSERT_EQ(epeiLow.epei_aepParticles.Count(), ct);
    for (INDEX i = 0; i < ct; i++) EXPECT_EQ(epeiLow.epei_aepParticles[i].ep_vPos, ext_epei.epei_aepParticles[i].ep_vPos);
  }
}

TEST_F(ExplosionParticleEffect, FireballsReachTwiceTheirInitialHeightAtOnceWithALargeDecay) {
  ext_epe.epe_efVisible = EF_FIREBALLS;
  CExplosionExpandParams &p = ext_epe.epe_eepFireball;
  // The larger the decay, the sooner the growth is over. With 1000 it is practically complete at
  // the age of 0.2 used below.
  p.eep_fDecay = 1000.0f;
  ASSERT_EQ(Fill(0.2f), 40);
  for (INDEX i = 0; i < 40; i++) {
    const CExplosionParticle &ep = ext_epei.epei_aepParticles[i];
    EXPECT_NEAR(ep.ep_vSize.y, 2.0f * p.eep_vInitSize.y, 1e-5f);
    // The width also comes to twice the initial height, so a grown fireball is square.
    EXPECT_NEAR(ep.ep_vSize.x, 2.0f * p.eep_vInitSize.y, 1e-5f);
    EXPECT_EQ(ep.ep_iTexturePart, 2);
    EXPECT_NEAR(Length(ep.ep_vDirY), 1.0f, 1e-4f);
  }
  // Before its start and after its fade-out nothing; the smoke is part 3.
  EXPECT_EQ(Fill(0.05f), 0);
  EXPECT_EQ(Fill(1.95f), 0);
  ext_epe.epe_efVisible = EF_SMOKE;
  ASSERT_EQ(Fill(0.2f), 40);
  EXPECT_EQ(ext_epei.epei_aepParticles[0].ep_iTexturePart, 3);
}

TEST_F(ExplosionParticleEffect, TheDrawingOrderIsBackToFrontAndKeepsEqualDepthsInOrder) {
  // The z of -9 is deepest, so index 2 comes first, then 0 and 3 at -5 in the order they were
  // added, then 1 at -1. An unstable sort could swap 0 and 3.
  const INDEX aiDepthOrder[] = {2, 0, 3, 1};
  const FLOAT afZ[] = {-5.0f, -1.0f, -9.0f, -5.0f};
  for (FLOAT fZ : afZ) ext_epei.AddParticle(Vector3f(0, 0, fZ), Vector3f(0, 1, 0), Vector2f(1, 1), 0, 0);
  // The view looks along -Z: the deepest first.
  ext_epei.SortParticles(Vector3f(0, 0, 1));
  ASSERT_EQ(ext_epei.epei_aiSortedParticles.Count(), 4);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(ext_epei.epei_aiSortedParticles[i], aiDepthOrder[i]) << i;
}

TEST_F(ExplosionParticleEffect, TheAtlasHasSixFixedFrames) {
  CExplosionParticleEffect::SetExplosionFrames();
  const CStaticStackArray<Box2f> *pabox = texGetCurrentFrameTable();
  ASSERT_NE(pabox, nullptr);
  ASSERT_EQ(pabox->Count(), 6);
  // The index is the ep_iTexturePart of a particle: 0 for the flash, 4 for a flare, 5 for debris.
  // The bounds are sums of powers of two, exact in a float, so they can be compared for equality.
  EXPECT_EQ((*pabox)[0], Box2f(0.0f, 0.0f, 0.125f, 1.0f));
  EXPECT_EQ((*pabox)[4], Box2f(0.5f, 0.0f, 0.515625f, 1.0f));
  EXPECT_EQ((*pabox)[5], Box2f(0.515625f, 0.0f, 0.546875f, 0.25f));
  // The frame table is shared; left filled, it would carry over into later tests.
  texGetFrameTable().PopAll();
}

TEST_F(ExplosionParticleEffect, BadCountsAndTimesFromAFileStayBounded) {
  // Counts below 0 count as 0: only the flash has room.
  ext_epe.epe_efpFlares.efp_ctFlares = -5;
  ext_epe.epe_ecpCore.ecp_ctParticles = -1;
  ext_epe.epe_eepFireball.eep_ctParticles = std::numeric_limits<INDEX>::min();
  ext_epe.epe_eepSmoke.eep_ctParticles = -40;
  ext_epe.epe_edpDebris.edp_ctParticles = -20;
  // Initialize sizes the sorting array from the counts: one for the flash plus the bounded counts
  // of the five other parts, here 1 + 5 x 0.
  ext_epei.Initialize(ext_epe, Box3f::Empty());
  EXPECT_EQ(ext_epei.epei_aiSortedParticles.Count(), 1);
  EXPECT_EQ(Fill(0.3f), 1);
  // Huge counts grow the instance by at most 4096 particles a part.
  CExplosionParticleEffectInstance epeiHuge;
  for (INDEX *pct : {&ext_epe.epe_efpFlares.efp_ctFlares, &ext_epe.epe_ecpCore.ecp_ctParticles,
                     &ext_epe.epe_eepFireball.eep_ctParticles, &ext_epe.epe_eepSmoke.eep_ctParticles,
                     &ext_epe.epe_edpDebris.edp_ctParticles}) {
    *pct = std::numeric_limits<INDEX>::max();
  }
  epeiHuge.Initialize(ext_epe, Box3f::Empty());
  // That is 20481, where the plain sum of five largest INDEX values would overflow.
  EXPECT_EQ(epeiHuge.epei_aiSortedParticles.Count(), 1 + 5 * 4096);
  ext_epe.epe_efVisible = EF_DEBRIS;
  EXPECT_EQ(Fill(0.3f), 4096);
  // Times that are not numbers count as 0; decays of 0 or not finite do
  // not divide; everything stays finite.
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN(), fInf = std::numeric_limits<FLOAT>::infinity();
  ext_epe.epe_edpDebris.edp_fLifeTime = fNaN;
  // A life time of 0 still includes age 0, and 0.1 is past it.
  EXPECT_EQ(Fill(0.0f), 4096);
  EXPECT_EQ(Fill(0.1f), 0);
  ext_epe.epe_efVisible = EF_FLASH;
  ext_epe.epe_efpFlash.efp_fFadeInDuration = fNaN;
  ext_epe.epe_efpFlash.efp_fFadeOutDuration = fInf;
  ASSERT_EQ(Fill(0.0f), 1);
  // With a fade-in of 0 the flash starts at full light, where the default one starts at colour 0.
  // The infinite fade-out counts as 0 too, so the flash is gone by 0.1.
  EXPECT_EQ(ext_epei.epei_aepParticles[0].ep_colColor, 0xFFFFFFFFUL);
  EXPECT_EQ(Fill(0.1f), 0);
  ext_epe.epe_efVisible = EF_CORE | EF_FIREBALLS | EF_SMOKE;
  ext_epe.epe_ecpCore.ecp_ctParticles = ext_epe.epe_eepFireball.eep_ctParticles = 3;
  ext_epe.epe_eepSmoke.eep_ctParticles = 3;
  ext_epe.epe_ecpCore.ecp_fDecay = 0.0f;
  ext_epe.epe_eepFireball.eep_fDecay = fNaN;
  ext_epe.epe_eepFireball.eep_vInitSize = Vector2f(0.0f, 0.5f);
  ext_epe.epe_eepSmoke.eep_fFadeOutDuration = fInf;
  ext_epe.epe_eepSmoke.eep_fStartFadeOut = 0.2f;
  // Six of nine: the smoke's infinite fade-out counts as 0, so it ends where its fade would start,
  // before 0.3, and the core and the fireballs remain.
  ASSERT_EQ(Fill(0.3f), 6);
  for (INDEX i = 0; i < ext_epei.epei_aepParticles.Count(); i++) {
    const CExplosionParticle &ep = ext_epei.epei_aepParticles[i];
    EXPECT_TRUE(std::isfinite(ep.ep_vPos.x) && std::isfinite(ep.ep_vPos.y) && std::isfinite(ep.ep_vPos.z)) << i;
    EXPECT_TRUE(std::isfinite(ep.ep_vSize.x) && std::isfinite(ep.ep_vSize.y)) << i;
  }
}

TEST_F(ExplosionParticleEffect, AWrittenExplosionReadsBackWithEveryPartsSettings) {
  ext_epe.epe_efpFlash.efp_fMaxSize = 7.0f;
  ext_epe.epe_efpFlares.efp_vSize = Vector2f(0.5f, 3.0f);
  ext_epe.epe_ecpCore.ecp_fDecay = 2.5f;
  ext_epe.epe_eepFireball.eep_fMaxInitVel = 6.0f;
  ext_epe.epe_eepSmoke.eep_ctParticles = 12;
  ext_epe.epe_edpDebris.edp_fSize = 0.75f;
  ext_epe.epe_efVisible = EF_CORE | EF_SMOKE;
  ext_epe.epe_vWindVelocity = Vector3f(1, 2, 3);
  // The copy is a new object that the test has to delete through its data type.
  CExplosionParticleEffect *pepe = fxtWrittenAndRead(&ext_epe);
  ASSERT_NE(pepe, nullptr);
  EXPECT_EQ(pepe->epe_iRndGen, 77);
  EXPECT_EQ(pepe->epe_efpFlash.efp_fMaxSize, 7.0f);
  EXPECT_EQ(pepe->epe_efpFlares.efp_vSize, Vector2f(0.5f, 3.0f));
  EXPECT_EQ(pepe->epe_ecpCore.ecp_fDecay, 2.5f);
  EXPECT_EQ(pepe->epe_eepFireball.eep_fMaxInitVel, 6.0f);
  EXPECT_EQ(pepe->epe_eepSmoke.eep_ctParticles, 12);
  // Not set above: a default has to survive the trip as well.
  EXPECT_EQ(pepe->epe_eepSmoke.eep_fFadeOutDuration, 5.0f);
  EXPECT_EQ(pepe->epe_edpDebris.edp_fSize, 0.75f);
  EXPECT_EQ(pepe->epe_efVisible, (ULONG)(EF_CORE | EF_SMOKE));
  EXPECT_EQ(pepe->epe_vWindVelocity, Vector3f(1, 2, 3));
  mdDeleteObject(pepe->mdGetDataType(), pepe);
}

}  // namespace
