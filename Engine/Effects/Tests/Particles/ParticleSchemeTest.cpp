// Particle schemes: a term found in the scheme or along its base chain, the
// variation chosen by skin and weight, the scheme of a model's custom data;
// the effects that animation events spawn from it and the effects that
// particle model addons play.
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Effects/Fuzz/ParticleSchemeFuzzing.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Model/Fuzz/ModelFuzzing.h"
#include "Engine/Effects/Particles/AnimEventEffect.h"
#include "Engine/Effects/Particles/ParticleModelAddon.h"
#include "Engine/Effects/Tests/Support/ProbeParticleEffect.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fixture with two distinct effects, so a test can tell which variation was chosen by comparing
// pointers. The choice depends on two globals, the current skin and the random state. Both are
// saved when the fixture is constructed and restored in TearDown.
class ParticleScheme : public testing::Test {
protected:
  INDEX pst_iSavedSkin = prj_iBloodAndGoreSkin;
  SRandomState pst_rsSaved = mth_rsRandom;
  Ptr<CEffect> pst_pefA, pst_pefB;

  void SetUp() override {
    tstDeclareProbeParticleEffect();
    // A fixed seed makes the random choices the same on every run, so the counts of drawn
    // variations below can't vary from run to run.
    mthSetRandomSeed(0x2545F491u, 0x9E3779B9u);
    pst_pefA = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
    pst_pefB = tstNewProbeEffect(FXLT_LOOPING, 1.0f, {0.0f});
  }
  void TearDown() override {
    prj_iBloodAndGoreSkin = pst_iSavedSkin;
    mthSetRandomSeed(pst_rsSaved.rs_ulA, pst_rsSaved.rs_ulB);
  }

  static CParticleScheme *NewScheme(void) { return new (mdTypeOf<CParticleScheme>()) CParticleScheme; }
  // A term with variations of (effect, weight, skin).
  static CPFXInScheme &AddTerm(CParticleScheme &ps, const char *strTerm,
                               std::initializer_list<std::tuple<CEffect *, INDEX, INDEX>> aVariations) {
    // The term is made inside the scheme's own array, and the reference returned lets a test
    // change weights later or draw from the term directly.
    CPFXInScheme &pfxis = ps.ps_apfxisPFX.Push();
    pfxis.pfxis_idName = IDENT(strTerm);
    for (const auto &[pef, iWeight, iSkin] : aVariations) {
      CWeightedPFXInScheme &w = pfxis.pfxis_awpfxisWeightedPFX.Push();
      w.wpfxis_pefEffect = pef;
      w.wpfxis_iWeight = iWeight;
      w.wpfxis_iSkin = iSkin;
      // Each variation gets the same attachment, so a test can check that it comes through the
      // lookup.
      w.wpfxis_idAttachment = IDENT("Muzzle");
    }
    return pfxis;
  }
};

// "Footstep" exists in both schemes and the nearer one wins, which is how a scheme overrides its
// base. "Splash" is found only by going on to the base. An unknown term and a null scheme both
// give null.
TEST_F(ParticleScheme, ATermIsFoundInTheSchemeOrAlongItsBases) {
  Ptr<CParticleScheme> ppsBase = NewScheme();
  Ptr<CParticleScheme> pps = NewScheme();
  pps->ps_ppsBase = ppsBase.Get();
  AddTerm(*pps, "Footstep", {{pst_pefA.Get(), 1, -1}});
  AddTerm(*ppsBase, "Footstep", {{pst_pefB.Get(), 1, -1}});
  AddTerm(*ppsBase, "Splash", {{pst_pefB.Get(), 1, -1}});
  CWeightedPFXInScheme *pw = CParticleScheme::GetTerm(pps.Get(), IDENT("Footstep"));
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->wpfxis_pefEffect.Get(), pst_pefA.Get());
  EXPECT_EQ(pw->wpfxis_idAttachment, IDENT("Muzzle"));
  pw = CParticleScheme::GetTerm(pps.Get(), IDENT("Splash"));
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(pw->wpfxis_pefEffect.Get(), pst_pefB.Get());
  EXPECT_EQ(CParticleScheme::GetTerm(pps.Get(), IDENT("Nothing")), nullptr);
  EXPECT_EQ(CParticleScheme::GetTerm(nullptr, IDENT("Footstep")), nullptr);
}

// A has B as its base and B has A. A term that exists is found before the search comes round
// again, so only the lookup of "Nothing" meets the loop, and it must end there with null and a
// single warning.
TEST_F(ParticleScheme, ASchemeThatIsItsOwnBaseEndsTheSearch) {
  Ptr<CParticleScheme> ppsA = NewScheme();
  Ptr<CParticleScheme> ppsB = NewScheme();
  ppsA->ps_ppsBase = ppsB.Get();
  ppsB->ps_ppsBase = ppsA.Get();
  AddTerm(*ppsB, "Footstep", {{pst_pefA.Get(), 1, -1}});
  CLogLines ll(LL_WARNING);
  EXPECT_NE(CParticleScheme::GetTerm(ppsA.Get(), IDENT("Footstep")), nullptr);
  EXPECT_EQ(CParticleScheme::GetTerm(ppsA.Get(), IDENT("Nothing")), nullptr);
  // The loop is told once, naming the term not found.
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_TRUE(ll.HasPrefix("CParticleScheme::GetTerm(): Particle scheme \""));
  EXPECT_TRUE(ll.HasSubstring("'Nothing'"));
  // Break the cycle so the references can go.
  ppsB->ps_ppsBase = nullptr;
}

// The shortest loop, a scheme that is its own base. The lookup that succeeds logs nothing; the one
// that fails logs once.
TEST_F(ParticleScheme, ASchemeWhoseBaseIsItselfIsSearchedOnce) {
  Ptr<CParticleScheme> pps = NewScheme();
  pps->ps_ppsBase = pps.Get();
  AddTerm(*pps, "Footstep", {{pst_pefA.Get(), 1, -1}});
  CLogLines ll(LL_WARNING);
  EXPECT_EQ(CParticleScheme::GetTerm(pps.Get(), IDENT("Footstep"))->wpfxis_pefEffect.Get(), pst_pefA.Get());
  EXPECT_EQ(CParticleScheme::GetTerm(pps.Get(), IDENT("Nothing")), nullptr);
  EXPECT_EQ(ll.Lines().size(), 1u);
  // The scheme holds a reference to itself, which has to be dropped or it would outlive the test.
  pps->ps_ppsBase = nullptr;
}

// A variation is eligible if its weight is above 0 and its skin is -1, for every skin, or equal to
// the current one. With none eligible the choice gives null, and GetTerm gives null too, although
// the term itself is in the scheme.
TEST_F(ParticleScheme, VariationsWithoutWeightOrOfSkinsBelowMinusOneGiveNoEffect) {
  Ptr<CParticleScheme> pps = NewScheme();
  struct {
    const char *strCase;
    std::initializer_list<std::tuple<CEffect *, INDEX, INDEX>> aVariations;
    INDEX iSkin;
  } acase[] = {
    {"one of weight 0", {{pst_pefA.Get(), 0, -1}}, 0},
    {"one negative", {{pst_pefA.Get(), -4, -1}}, 0},
    {"all 0 or negative", {{pst_pefA.Get(), 0, -1}, {pst_pefB.Get(), -2, -1}}, 0},
    {"a skin below -1, even as the current skin", {{pst_pefA.Get(), 1, -3}}, -3},
    {"none at all", {}, 0},
  };
  for (const auto &c : acase) {
    // The case with skin -3 makes -3 the current skin as well, so a plain comparison of the two
    // would match. It must be refused all the same.
    prj_iBloodAndGoreSkin = c.iSkin;
    // The text of the case serves as the name of its term, so the terms gather in one scheme
    // without hiding each other.
    CPFXInScheme &pfxis = AddTerm(*pps, c.strCase, c.aVariations);
    // The choice is random, so it is repeated; one draw could miss a wrong variation.
    for (INDEX i = 0; i < 10; i++) EXPECT_EQ(pfxis.ChooseVariation(), nullptr) << c.strCase;
    EXPECT_EQ(CParticleScheme::GetTerm(pps.Get(), IDENT(c.strCase)), nullptr) << c.strCase;
  }
  // A positive weight among them is the one chosen.
  prj_iBloodAndGoreSkin = 0;
  // Only the middle weight may count. If the negative one were added in, the total would be -5 + 2
  // + 0 = -3 and there would be nothing to draw from.
  CPFXInScheme &pfxis = AddTerm(*pps, "Mixed", {{pst_pefA.Get(), -5, -1}, {pst_pefB.Get(), 2, -1}, {pst_pefA.Get(), 0, -1}});
  for (INDEX i = 0; i < 20; i++) EXPECT_EQ(pfxis.ChooseVariation()->wpfxis_pefEffect.Get(), pst_pefB.Get());
}

TEST_F(ParticleScheme, AVariationIsChosenAmongThoseOfEverySkinOrTheCurrentOneByWeight) {
  Ptr<CParticleScheme> pps = NewScheme();
  CPFXInScheme &pfxis = AddTerm(*pps, "Hit", {{pst_pefA.Get(), 5, 0}, {pst_pefB.Get(), 5, 1}});
  prj_iBloodAndGoreSkin = 1;
  EXPECT_EQ(pfxis.ChooseVariation()->wpfxis_pefEffect.Get(), pst_pefB.Get());
  prj_iBloodAndGoreSkin = 0;
  EXPECT_EQ(pfxis.ChooseVariation()->wpfxis_pefEffect.Get(), pst_pefA.Get());
  // Neither variation is for skin 2 or for every skin, so nothing is eligible. The skin stays at 2
  // for the rest of the test, which doesn't matter to the terms below, as their variations have
  // skin -1.
  prj_iBloodAndGoreSkin = 2;
  EXPECT_EQ(pfxis.ChooseVariation(), nullptr);

  // A weight of 0 is never drawn; both of equal weight are.
  CPFXInScheme &pfxisWeighted = AddTerm(*pps, "Shot", {{pst_pefA.Get(), 0, -1}, {pst_pefB.Get(), 3, -1}});
  INDEX ctA = 0, ctB = 0;
  for (INDEX i = 0; i < 200; i++) {
    (pfxisWeighted.ChooseVariation()->wpfxis_pefEffect.Get() == pst_pefA.Get() ? ctA : ctB)++;
  }
  EXPECT_EQ(ctA, 0);
  pfxisWeighted.pfxis_awpfxisWeightedPFX[0].wpfxis_iWeight = 3;
  ctA = ctB = 0;
  for (INDEX i = 0; i < 200; i++) {
    (pfxisWeighted.ChooseVariation()->wpfxis_pefEffect.Get() == pst_pefA.Get() ? ctA : ctB)++;
  }
  // With weights of 3 and 3 each effect is expected about 100 times in 200 draws. The bound of 50
  // leaves plenty of room for chance.
  EXPECT_GT(ctA, 50);
  EXPECT_GT(ctB, 50);
  // Negative weights never walk off the list.
  pfxisWeighted.pfxis_awpfxisWeightedPFX[0].wpfxis_iWeight = -7;
  pfxisWeighted.pfxis_awpfxisWeightedPFX[1].wpfxis_iWeight = -1;
  // The result is not dereferenced here: with no positive weight there is no variation to look at.
  // The point is that the draw comes to an end within the list.
  for (INDEX i = 0; i < 20; i++) pfxisWeighted.ChooseVariation();
}

// The bytes of a valid scheme are read whole, then cut short and then altered one at a time. The
// whole seed must give a known count of terms; the damaged ones may read as anything or as
// nothing, and the test asks only that reading, lookup and release get through.
TEST_F(ParticleScheme, SchemesReadFromDamagedBytesGiveOnlyEligibleVariations) {
  Ptr<CParticleScheme> ppsSeed = pfxFuzzSeedScheme();
  const std::string strSeed = mdlFuzzWrittenBytes(mdTypeOf<CParticleScheme>(), ppsSeed.Get());
  ASSERT_FALSE(strSeed.empty());
  auto ReadAndLookUp = [](const std::string &strBytes) {
    // Stays at -1 if no scheme could be read, which keeps that apart from a scheme in which no
    // term was found.
    INDEX ctFound = -1;
    {
      // The inner block lets the scheme go before the pending tasks are run.
      Ptr<CParticleScheme> pps = filFuzzReadObject<CParticleScheme>((const uint8_t *)strBytes.data(), strBytes.size());
      if (pps.Get() != nullptr) {
        ctFound = pfxFuzzLookUpSchemeTerms(pps.Get());
        // Damaged bytes could link a scheme back to itself, and such a loop would keep its members
        // alive, so the chain of bases is cut before the pointer goes.
        pfxFuzzCutSchemeChain(pps);
      }
    }
    // What the reader left for the main thread runs before the next read.
    resRunPendingResourceTasks();
    return ctFound;
  };
  // The seed: "Bullet" twice, "Splash" and the base's "Dust" found for each
  // of the six skins by their variation of every skin.
  EXPECT_EQ(ReadAndLookUp(strSeed), 24);
  // Takes the errors and warnings logged from here on, which are to be expected of damaged input.
  // They are not checked.
  CLogLines ll(LL_ERROR | LL_WARNING);
  // Starts with no bytes at all and lengthens the piece by five each time.
  for (size_t ct = 0; ct < strSeed.size(); ct += 5) ReadAndLookUp(strSeed.substr(0, ct));
  for (size_t i = 0; i < strSeed.size(); i += 2) {
    std::string strDamaged = strSeed;
    // The exclusive or with a nonzero value changes the byte whatever it was, so no round reads
    // the intact seed again.
    strDamaged[i] = (char)(strDamaged[i] ^ 0xA5);
    ReadAndLookUp(strDamaged);
  }
  // The lookups go through the skins by way of the global, so they have to put the current one
  // back, after damaged input too.
  EXPECT_EQ(prj_iBloodAndGoreSkin, pst_iSavedSkin);
}

// A model renderable whose configuration's custom data holds the scheme.
class AnimEventEffectSpawn : public ParticleScheme {
protected:
  // A test that deletes the renderable itself must set this to null, or TearDown would delete it a
  // second time.
  CModelRenderable *aes_pmr = nullptr;
  Ptr<CParticleScheme> aes_pps;
  // Events made by NewEvent. The fixture owns them and keeps them to the end, when the effects
  // spawned from them have been dealt with.
  std::vector<CJorrEffectAnimEvent *> aes_apjeae;

  void SetUp() override {
    // The base fixture comes first, because it makes the effect that the scheme's term refers to.
    ParticleScheme::SetUp();
    aes_pps = NewScheme();
    AddTerm(*aes_pps, "Sparks", {{pst_pefA.Get(), 1, -1}});
    CJorrCustomModelData *pcmd = new (mdTypeOf<CJorrCustomModelData>()) CJorrCustomModelData;
    pcmd->jcmd_ppsParticleScheme = aes_pps.Get();
    CModelConfiguration *pmc = CModelConfiguration::CreateObject();
    // This completes the path along which a term is looked up: from the model instance to its
    // configuration, on to the custom data and to the scheme in it.
    pmc->mc_pcmdScheme = pcmd;
    aes_pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
    aes_pmr->as_ulFlags |= ASF_OWNERLESS;
    aes_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(4, 0, 0)));
    aes_pmr->SetModelConfiguration(pmc);
  }
  void TearDown() override {
    // The model renderable goes first, together with the attached effects under it. The next call
    // can then clear the unattached effects it left behind, and only after that are the events
    // deleted and the globals restored.
    if (aes_pmr != nullptr) aes_pmr->DeleteSubtree();
    pfxRemoveFinishedAnimEventEffects();
    for (CJorrEffectAnimEvent *pjeae : aes_apjeae) mdDeleteObject(pjeae->mdGetDataType(), pjeae);
    ParticleScheme::TearDown();
  }
  CJorrEffectAnimEvent *NewEvent(const char *strTerm, BOOL bAttached) {
    CJorrEffectAnimEvent *pjeae = new (mdTypeOf<CJorrEffectAnimEvent>()) CJorrEffectAnimEvent;
    pjeae->seae_idEffect = IDENT(strTerm);
    pjeae->seae_bAttachedToParent = bAttached;
    aes_apjeae.push_back(pjeae);
    return pjeae;
  }
};

TEST_F(AnimEventEffectSpawn, ATermOfTheModelsSchemeSpawnsItsEffectAndOtherTermsNothing) {
  // Checks the lookup by itself first, so that a failure below points to the spawning and not to
  // the scheme.
  ASSERT_EQ(pfxGetSchemeEffect(aes_pmr->GetModelInstance()->GetConfiguration(), IDENT("Sparks"))
              ->wpfxis_pefEffect.Get(), pst_pefA.Get());
  CJorrEffectAnimEvent *pjeae = NewEvent("Sparks", TRUE);
  Handle<CEffectRenderable> her =
    pfxSpawnAnimEventEffect(aes_pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(aes_pmr));
  CEffectRenderable *per = her.Get();
  ASSERT_NE(per, nullptr);
  EXPECT_EQ(per->er_ei.GetEffect(), pst_pefA.Get());
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);
  // Attached: a child of the model renderable, at its placement.
  EXPECT_EQ(per->as_pasParent, aes_pmr);
  // The effect has no placement of its own here, so it shows the model renderable's, as set in
  // SetUp.
  EXPECT_EQ(per->GetAbsolutePlacement().v, Vector3f(4, 0, 0));

  CJorrEffectAnimEvent *pjeaeOther = NewEvent("Smoke", TRUE);
  EXPECT_EQ(pfxSpawnAnimEventEffect(aes_pmr->GetModelInstance(), pjeaeOther, Handle<CModelRenderable>(aes_pmr))
              .Get(), nullptr);
  // Nor does a model without custom data, or no model renderable.
  EXPECT_EQ(pfxSpawnAnimEventEffect(aes_pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>()).Get(),
            nullptr);
  // The event is the one that spawned an effect above, so the null below can come only from the
  // missing custom data.
  aes_pmr->GetModelInstance()->GetConfiguration()->mc_pcmdScheme = nullptr;
  EXPECT_EQ(pfxSpawnAnimEventEffect(aes_pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(aes_pmr))
              .Get(), nullptr);
}

// An effect that isn't attached has no parent. It takes the model's placement once, at spawning,
// and stays at x = 4 when the model moves on to 9. Nothing above it in a tree deletes it, so it
// has to be cleared by pfxRemoveFinishedAnimEventEffects.
TEST_F(AnimEventEffectSpawn, AnEffectNotAttachedStaysWhereTheModelWasAndGoesOnceFinished) {
  CJorrEffectAnimEvent *pjeae = NewEvent("Sparks", FALSE);
  Handle<CEffectRenderable> her =
    pfxSpawnAnimEventEffect(aes_pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(aes_pmr));
  ASSERT_NE(her.Get(), nullptr);
  EXPECT_EQ(her.Get()->as_pasParent, nullptr);
  EXPECT_EQ(her.Get()->GetAbsolutePlacement().v, Vector3f(4, 0, 0));
  aes_pmr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(9, 0, 0)));
  EXPECT_EQ(her.Get()->GetAbsolutePlacement().v, Vector3f(4, 0, 0));
  // The returned number counts the effects that remain, not those removed: 1 while the effect
  // still plays, then 0 below once it has gone.
  EXPECT_EQ(pfxRemoveFinishedAnimEventEffects(), 1);
  // The model renderable gone: so is the effect it left.
  aes_pmr->DeleteSubtree();
  aes_pmr = nullptr;
  EXPECT_EQ(pfxRemoveFinishedAnimEventEffects(), 0);
  // The handle gives null after the renderable is deleted, so it can be asked at a time when a
  // plain pointer would dangle.
  EXPECT_EQ(her.Get(), nullptr);
}

// A bone that isn't found doesn't stop the effect. Attached or not, it plays at the renderable's
// own placement, which is turned and moved here so that a lost rotation or position would show.
TEST_F(AnimEventEffectSpawn, AnEventAtABoneTheModelLacksPlaysAtTheRenderablesPlacement) {
  aes_pmr->SetAbsolutePlacement(QuatVect(mthAxisAngleToQuaternion(0, 1, 0, 0.5f), Vector3f(4, 1, -2)));
  for (const BOOL bAttached : {TRUE, FALSE}) {
    CJorrEffectAnimEvent *pjeae = NewEvent("Sparks", bAttached);
    pjeae->seae_idLocationAttachment = IDENT("NoSuchBone");
    Handle<CEffectRenderable> her =
      pfxSpawnAnimEventEffect(aes_pmr->GetModelInstance(), pjeae, Handle<CModelRenderable>(aes_pmr));
    ASSERT_NE(her.Get(), nullptr) << bAttached;
    const QuatVect qv = her.Get()->GetAbsolutePlacement();
    EXPECT_NEAR(Length(qv.v - Vector3f(4, 1, -2)), 0.0f, 1e-5f) << bAttached;
    // A quaternion and its negative stand for the same rotation, so the absolute value of the
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Dot(qv.q, aes_pmr->GetAbsolutePlacement().q)), 1.0f, 1e-5f) << bAttached;
    // The effect plays at its own stretch, whatever the model's.
    EXPECT_EQ(her.Get()->er_ei.ei_fEffectStretch, 1.0f);
  }
}

using ParticleModelAddon = AnimEventEffectSpawn;

// Runs on the fixture above under a second name, but the effect comes straight from the addon and
// not from the scheme. The addon describes what to play, and CreateData makes the data object that
// holds the running effect for one model renderable.
TEST_F(ParticleModelAddon, IsNamedParticleAndPlaysItsEffectUnderTheModelRenderable) {
  CParticleModelAddon *ppma = new (mdTypeOf<CParticleModelAddon>()) CParticleModelAddon;
  EXPECT_STREQ(ppma->GetKindName(), "Particle");
  // Without a name of its own the addon shows its kind's name.
  EXPECT_EQ(ppma->GetName(), "Particle");
  ppma->bma_idName = IDENT("Sparks");
  EXPECT_EQ(ppma->GetName(), "Sparks");
  // Without an effect there is nothing to play, so no data is made. A caller has to expect null
  // here.
  EXPECT_EQ(ppma->CreateData(aes_pmr), nullptr);
  ppma->m_peEffect = pst_pefB.Get();
  CParticleModelAddonData *ppmad = static_cast<CParticleModelAddonData *>(ppma->CreateData(aes_pmr));
  ASSERT_NE(ppmad, nullptr);
  CEffectRenderable *per = ppmad->m_hre.Get();
  ASSERT_NE(per, nullptr);
  EXPECT_EQ(per->as_pasParent, aes_pmr);
  EXPECT_EQ(per->er_ei.GetEffect(), pst_pefB.Get());
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);
  per->er_ei.StopEffect();
  // Restart starts the effect again on the renderable it already has, so per stays valid.
  ppmad->Restart();
  EXPECT_TRUE(per->er_ei.ei_bEffectStarted);
  ppmad->Remove();
  EXPECT_EQ(ppmad->m_hre.Get(), nullptr);
  // After the first Remove there is no renderable left. A second Remove and a Restart must both
  // accept that and do nothing.
  ppmad->Remove();
  ppmad->Restart();
  // Both were created with plain pointers, so the test deletes them, the data before the addon it
  // was made from.
  mdDeleteObject(ppmad->mdGetDataType(), ppmad);
  mdDeleteObject(ppma->mdGetDataType(), ppma);
}

}  // namespace
