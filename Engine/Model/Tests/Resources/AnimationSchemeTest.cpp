// Animation schemes: weighted variations, base chains and their loops, the
// model configuration's lookup through its custom data, the moving
// animation records' names and both kinds read back from their files.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include <map>

namespace {

// Checks how animation schemes turn a term into an animation name: a weighted draw among the
// term's variations, a search through the chain of base schemes, and the fallback a model
// configuration applies when nothing is found. Other tests write schemes to a string, read them
// back whole, cut short or damaged, and release chains that are long or loop. The draws use the
// process's shared random generator, so the fixture seeds it before each test and puts the saved
// state back afterwards. Schemes hold counted references to their bases, so a test that builds a
// loop has to cut it before letting go.
class AnimationScheme : public CAnimTestFixture {
protected:
  SRandomState as_rsSaved{};
  void SetUp() override {
    CAnimTestFixture::SetUp();
    as_rsSaved = mth_rsRandom;
    // A fixed seed makes the draws the same in every run, so the tolerances below cannot fail by
    // chance.
    mthSetRandomSeed(0x1234567u, 0x89ABCDEu);
  }
  void TearDown() override {
    mthSetRandomSeed(as_rsSaved.rs_ulA, as_rsSaved.rs_ulB);
    CAnimTestFixture::TearDown();
  }
};

// A term with variations of the given weights, named "A0", "A1" ...
CAnimsInScheme &AddTerm(CAnimationScheme *pas, const char *strTerm, std::initializer_list<INDEX> aiWeights) {
  // The reference returned points into the scheme's array; callers use it at once, before they add
  // another term.
  CAnimsInScheme &ais = pas->as_aaisAnims.Push();
  ais.ais_idName = IDENT(strTerm);
  INDEX i = 0;
  for (INDEX iWeight : aiWeights) {
    CWeightedAnimInScheme &wais = ais.ais_awaisWeightedAnims.Push();
    wais.wais_iWeight = iWeight;
    // Numbers follow the position, from 0: the weights {1, 3} for "Idle" give "Idle0" with weight
    // 1 and "Idle1" with weight 3.
    wais.wais_idAnim = IDENT(CString::PrintF("%1%2", strTerm, i++).ConstData());
  }
  return ais;
}

// Counts the picks by name. A pick that yields no variation is counted under the empty name.
std::map<std::string, INDEX> Draw(const CAnimsInScheme &ais, INDEX ctDraws) {
  std::map<std::string, INDEX> mapCounts;
  for (INDEX i = 0; i < ctDraws; i++) mapCounts[ais.PickVariation().GetName()]++;
  return mapCounts;
}

}  // namespace

TEST_F(AnimationScheme, VariationsAreDrawnByWeight) {
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  std::map<std::string, INDEX> mapCounts = Draw(AddTerm(pas, "Idle", {1, 3}), 4000);
  // Checked before the names are looked up, since operator[] on a map adds a missing name and
  // would change the size.
  EXPECT_EQ(mapCounts.size(), 2u);
  // Of 4000 draws about 1000 should go to "Idle0" and 3000 to "Idle1".
  EXPECT_NEAR((DOUBLE)mapCounts["Idle1"] / mapCounts["Idle0"], 3.0, 0.3);

  // One variation is chosen whatever its weight; two of weight 0 give none.
  EXPECT_EQ(AddTerm(pas, "Lone", {0}).PickVariation(), IDENT("Lone0"));
  mapCounts = Draw(AddTerm(pas, "Zero", {0, 0}), 50);
  // Every one of the 50 draws has to come back empty; with a total of 0 there is no fallback to
  // the first variation.
  EXPECT_EQ(mapCounts[""], 50);
  EXPECT_EQ(AddTerm(pas, "None", {}).PickVariation(), IDENT());

  // Weights whose sum passes 32 bits still share the draws.
  mapCounts = Draw(AddTerm(pas, "Big", {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}), 600);
  // The three weights add up to 6442450941. Wrapped to 32 bits that would be 2147483645, less than
  // the first weight alone, and "Big0" would take every draw. An even share is 200 of 600, so the
  // bound of 150 leaves room for chance.
  EXPECT_EQ(mapCounts[""], 0);
  for (const char *str : {"Big0", "Big1", "Big2"}) EXPECT_GT(mapCounts[str], 150) << str;
}

TEST_F(AnimationScheme, MissingTermsAreLookedUpInTheBaseChain) {
  Ptr<CAnimationScheme> pasTop = mdlNewAnimationScheme(), pasMid = mdlNewAnimationScheme(),
                        pasRoot = mdlNewAnimationScheme();
  pasTop->as_pasBase = pasMid;
  pasMid->as_pasBase = pasRoot;
  AddTerm(pasTop, "Run", {1});
  AddTerm(pasMid, "Walk", {1});
  AddTerm(pasRoot, "Walk", {1});
  AddTerm(pasRoot, "Die", {1});
  // An empty term stops the search where it stands.
  AddTerm(pasTop, "Jump", {});
  // The root could supply "Jump0"; the lookup below must still come back empty, because the top
  // scheme has the term, if without variations.
  AddTerm(pasRoot, "Jump", {1});

  EXPECT_EQ(CAnimationScheme::GetAnim(pasTop, IDENT("Run")), IDENT("Run0"));
  EXPECT_EQ(CAnimationScheme::GetAnim(pasTop, IDENT("Walk")), IDENT("Walk0"));
  // Found two steps down, in the base of the base.
  EXPECT_EQ(CAnimationScheme::GetAnim(pasTop, IDENT("Die")), IDENT("Die0"));
  EXPECT_EQ(CAnimationScheme::GetAnim(pasTop, IDENT("Jump")), IDENT());
  EXPECT_EQ(CAnimationScheme::GetAnim(pasTop, IDENT("Fly")), IDENT());
  EXPECT_EQ(CAnimationScheme::GetAnim(nullptr, IDENT("Run")), IDENT());
}

TEST_F(AnimationScheme, ASchemeInItsOwnBaseChainEndsTheSearchWithOneWarning) {
  CLogLines ll(LL_WARNING);
  // One scheme is its own base; three form a ring.
  for (INDEX ctSchemes : {1, 3}) {
    std::vector<Ptr<CAnimationScheme>> apas;
    for (INDEX i = 0; i < ctSchemes; i++) apas.push_back(mdlNewAnimationScheme());
    // The remainder closes the ring: with three schemes 0 leads to 1, 1 to 2 and 2 back to 0; with
    // one, 0 leads to itself.
    for (INDEX i = 0; i < ctSchemes; i++) apas[i]->as_pasBase = apas[(i + 1) % ctSchemes];
    // The term goes into the last scheme, so the search passes every scheme in the ring before it
    // finds it.
    AddTerm(apas.back(), "Found", {1});
    // Drops lines left from before, so that the count below belongs to this round's lookups.
    ll.Take();
    EXPECT_EQ(CAnimationScheme::GetAnim(apas[0], IDENT("Found")), IDENT("Found0"));
    EXPECT_EQ(CAnimationScheme::GetAnim(apas[0], IDENT("Lost")), IDENT());
    const std::vector<std::string> astrLines = ll.Take();
    // Of the two lookups only the failing one may warn: "Found" is met before the ring closes, and
    // "Lost" has to go all the way round.
    ASSERT_EQ(astrLines.size(), 1u) << ctSchemes;
    EXPECT_NE(astrLines[0].find("is its own base; term 'Lost' is not found"), std::string::npos);
    // Break the loop so the schemes can go.
    apas[0]->as_pasBase = nullptr;
  }
}

TEST_F(AnimationScheme, ConfigurationsResolveTermsThroughTheirCustomData) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  EXPECT_EQ(mdlResolveAnimName(pmc, IDENT("Idle")), IDENT("Idle"));
  Ptr<CJorrCustomModelData> pcmd = mdlNewCustomModelData();
  pmc->mc_pcmdScheme = pcmd.Get();
  // Custom data without a scheme changes nothing: the name comes back as it was given.
  EXPECT_EQ(mdlResolveAnimName(pmc, IDENT("Idle")), IDENT("Idle"));
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  AddTerm(pas, "Idle", {2});
  AddTerm(pas, "Empty", {});
  pcmd->jcmd_pasAnimationScheme = pas;
  EXPECT_EQ(mdlResolveAnimName(pmc, IDENT("Idle")), IDENT("Idle0"));
  // A term without variations, or no term at all: the name itself.
  EXPECT_EQ(mdlResolveAnimName(pmc, IDENT("Empty")), IDENT("Empty"));
  EXPECT_EQ(mdlResolveAnimName(pmc, IDENT("Wave")), IDENT("Wave"));
  EXPECT_EQ(mdlResolveAnimName(pmc, IDENT()), IDENT());
}

TEST_F(AnimationScheme, MovingAnimationRecordsAreNamedWithPosesAndTools) {
  CPoseTransitionAnimation pta;
  // Pins the values of a record nobody has filled in, which differ from zero and so depend on the
  // constructor.
  EXPECT_EQ(pta.pta_mapFromPose, MAP_ANY);
  EXPECT_EQ(pta.pta_cssShieldStatus, -1);
  EXPECT_EQ(pta.pta_fAnimLerpTime, -1.0f);
  pta.pta_idAnim = IDENT("Vault");
  pta.pta_mapFromPose = MAP_STAND;
  pta.pta_mapToPose = MAP_CROUCH;
  pta.pta_aidTools.New(2);
  pta.pta_aidTools[0] = IDENT("Rifle");
  pta.pta_aidTools[1] = IDENT("Pistol");
  // The name is put together from the animation, the two poses and the tools, separated by commas
  // without blanks.
  EXPECT_STREQ(pta.mdGetName().ConstData(), "Vault (Stand->Crouch) [Rifle,Pistol]");

  CAllMovingAnimation ama;
  EXPECT_EQ(ama.ama_fNominalVelocity, -1.0f);
  ama.ama_idAnim = IDENT("Walk");
  // Without tools and with the scheme flag off, the name is the bare animation, with no empty
  // brackets.
  EXPECT_STREQ(ama.mdGetName().ConstData(), "Walk");
  ama.ama_bTermInScheme = TRUE;
  ama.ama_aidTools.New(1);
  ama.ama_aidTools[0] = IDENT("Knife");
  EXPECT_STREQ(ama.mdGetName().ConstData(), "Walk (scheme) [Knife]");

  CBodyMovingAnimation bma;
  bma.bma_idAnim = IDENT("Aim");
  EXPECT_STREQ(bma.mdGetName().ConstData(), "Aim");
}

TEST_F(AnimationScheme, BothKindsReadBackFromTheirFiles) {
  Ptr<CAnimationScheme> pasBase = mdlNewAnimationScheme();
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  AddTerm(pas, "Idle", {1, 3});
  AddTerm(pasBase, "Die", {5});
  pas->as_pasBase = pasBase;
  // The object goes out to a string and comes back as a new one, so nothing read below can be left
  // over from the original.
  Ptr<CAnimationScheme> pasRead = mftReadObject<CAnimationScheme>(mftWrite(mdTypeOf<CAnimationScheme>(), pas.Get()));
  ASSERT_NE(pasRead.Get(), nullptr);
  // The base's "Die" is not merged into this list: the scheme keeps its one term, and "Die" is
  // reached further down through the base that was read along with it.
  ASSERT_EQ(pasRead->as_aaisAnims.Count(), 1);
  const CAnimsInScheme &ais = pasRead->as_aaisAnims[0];
  EXPECT_EQ(ais.ais_idName, IDENT("Idle"));
  ASSERT_EQ(ais.ais_awaisWeightedAnims.Count(), 2);
  EXPECT_EQ(ais.ais_awaisWeightedAnims[1].wais_iWeight, 3);
  EXPECT_EQ(ais.ais_awaisWeightedAnims[1].wais_idAnim, IDENT("Idle1"));
  EXPECT_EQ(CAnimationScheme::GetAnim(pasRead, IDENT("Die")), IDENT("Die0"));

  // The nominal velocity and the shield status share an identifier: each
  // takes the data of its own type.
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  CAllMovingAnimation &ama = pmas->mas_aamaAllAnimations.Push();
  ama.ama_idAnim = IDENT("Run");
  // The value here and the one for the shield status differ from each other and from the defaults,
  // so data given to the wrong member, or to none, would show.
  ama.ama_fNominalVelocity = 4.5f;
  ama.ama_cssShieldStatus = CSS_SHIELDED;
  ama.ama_madDirection = MAD_LEFT;
  ama.ama_bDisableBodyOverride = TRUE;
  CPoseTransitionAnimation &pta = pmas->mas_amaPoseTransitionAnimations.Push();
  pta.pta_idAnim = IDENT("Stand up");
  pta.pta_mapFromPose = MAP_CROUCH;
  pta.pta_fAnimLerpTime = 0.25f;
  pmas->mas_abmaBodyAnimations.Push().bma_idAnim = IDENT("Aim");
  Ptr<CMovingAnimationScheme> pmasRead =
    mftReadObject<CMovingAnimationScheme>(mftWrite(mdTypeOf<CMovingAnimationScheme>(), pmas.Get()));
  ASSERT_NE(pmasRead.Get(), nullptr);
  ASSERT_EQ(pmasRead->mas_aamaAllAnimations.Count(), 1);
  const CAllMovingAnimation &amaRead = pmasRead->mas_aamaAllAnimations[0];
  EXPECT_EQ(amaRead.ama_idAnim, IDENT("Run"));
  // Exact comparison is fine, as 4.5 has an exact binary form; so does the 0.25 used for the lerp
  // time.
  EXPECT_EQ(amaRead.ama_fNominalVelocity, 4.5f);
  EXPECT_EQ(amaRead.ama_cssShieldStatus, CSS_SHIELDED);
  EXPECT_EQ(amaRead.ama_madDirection, MAD_LEFT);
  EXPECT_EQ(amaRead.ama_bDisableBodyOverride, TRUE);
  ASSERT_EQ(pmasRead->mas_amaPoseTransitionAnimations.Count(), 1);
  EXPECT_EQ(pmasRead->mas_amaPoseTransitionAnimations[0].pta_mapFromPose, MAP_CROUCH);
  EXPECT_EQ(pmasRead->mas_amaPoseTransitionAnimations[0].pta_fAnimLerpTime, 0.25f);
  ASSERT_EQ(pmasRead->mas_abmaBodyAnimations.Count(), 1);
  EXPECT_EQ(pmasRead->mas_abmaBodyAnimations[0].bma_idAnim, IDENT("Aim"));

  // A configuration's custom data keeps its schemes through a file.
  Ptr<CJorrCustomModelData> pcmd = mdlNewCustomModelData();
  pcmd->jcmd_pasAnimationScheme = pas;
  pcmd->jcmd_pmasMovingAnimationScheme = pmas;
  Ptr<CJorrCustomModelData> pcmdRead =
    mftReadObject<CJorrCustomModelData>(mftWrite(mdTypeOf<CJorrCustomModelData>(), pcmd.Get()));
  ASSERT_NE(pcmdRead.Get(), nullptr);
  // The custom data is written alone, yet both schemes it refers to have to come back with it.
  ASSERT_NE(pcmdRead->jcmd_pasAnimationScheme.Get(), nullptr);
  EXPECT_EQ(pcmdRead->jcmd_pasAnimationScheme->as_aaisAnims.Count(), 1);
  ASSERT_NE(pcmdRead->jcmd_pmasMovingAnimationScheme.Get(), nullptr);
  EXPECT_EQ(pcmdRead->jcmd_pmasMovingAnimationScheme->mas_aamaAllAnimations.Count(), 1);
}

TEST_F(AnimationScheme, TruncatedFilesAreRefused) {
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  AddTerm(pas, "Idle", {1, 3});
  const std::string strFile = mftWrite(mdTypeOf<CAnimationScheme>(), pas.Get());
  // Cuts at a third and at half of the file. Each must give no object and a text that says why.
  for (size_t ct : {strFile.size() / 3, strFile.size() / 2}) {
    std::string strError;
    EXPECT_EQ(mftReadObject<CAnimationScheme>(strFile.substr(0, ct), &strError), nullptr);
    EXPECT_FALSE(strError.empty());
  }
}

TEST_F(AnimationScheme, TheReportRowIsTheAnimSetsWithNoSets) {
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  AddTerm(pas, "Idle", {1, 3});
  CString astr[3];
  pas->GetStatistics(astr);
  EXPECT_STREQ(astr[2].ConstData(), "ModelRelated.csv");
  const std::string strRow = astr[0].ConstData();
  EXPECT_EQ(strRow.size(), std::string(astr[1].ConstData()).size());
  // Walks back over the last two commas to isolate the cell between them, the count of anim sets.
  const size_t iLast = strRow.rfind(','), iBefore = strRow.rfind(',', iLast - 1);
  // The same column holds 1 for an anim set; a scheme fills it with 0 in the same width of nine.
  EXPECT_EQ(strRow.substr(iBefore + 1, iLast - iBefore - 1), "        0");
  EXPECT_GT(std::stof(strRow.substr(0, strRow.find(','))), 0.0f);
}

// Damages one byte at a time, at every position in turn. A refused file is a valid outcome, and so
// is one that reads; the test demands only that reading, using and freeing the result goes
// through.
TEST_F(AnimationScheme, FilesWithAnyByteDamagedAreRefusedOrReadWhole) {
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  AddTerm(pas, "Idle", {1, 3});
  // With a base in the file, the damage also reaches the reference between the two schemes and the
  // second object's data.
  pas->as_pasBase = mdlNewAnimationScheme();
  AddTerm(pas->as_pasBase, "Die", {2});
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  CPoseTransitionAnimation &pta = pmas->mas_amaPoseTransitionAnimations.Push();
  pta.pta_idAnim = IDENT("Vault");
  pta.pta_aidTools.New(1);
  pta.pta_aidTools[0] = IDENT("Rifle");
  pmas->mas_aamaAllAnimations.Push().ama_idAnim = IDENT("Run");
  const std::string strTerms = mftWrite(mdTypeOf<CAnimationScheme>(), pas.Get());
  const std::string strMoving = mftWrite(mdTypeOf<CMovingAnimationScheme>(), pmas.Get());
  for (size_t i = 0; i < strTerms.size(); i++) {
    std::string str = strTerms;
    // XOR with a value other than 0 changes every byte it meets: 0x00 becomes 0x5A, and 0x5A
    // becomes 0x00.
    str[i] = (char)(str[i] ^ 0x5A);
    Ptr<CAnimationScheme> pasRead = mftReadObject<CAnimationScheme>(str);
    if (pasRead.Get() == nullptr) continue;
    for (INDEX iTerm = 0; iTerm < pasRead->as_aaisAnims.Count(); iTerm++) {
      // The results are thrown away; the calls are there to touch the names, variations and arrays
      // that came out of the damaged file.
      pasRead->as_aaisAnims[iTerm].mdGetName();
      CAnimationScheme::GetAnim(pasRead, pasRead->as_aaisAnims[iTerm].ais_idName);
    }
    CAnimationScheme::GetAnim(pasRead, IDENT("Die"));
    // A damaged reference may name the scheme as its own base.
    if (pasRead->as_pasBase.Get() != nullptr) pasRead->as_pasBase->as_pasBase = nullptr;
    // The line above has already cut the base's own reference, which undoes a scheme that is its
    // own base as well as two that name each other. Dropping this one releases the base.
    pasRead->as_pasBase = nullptr;
  }
  for (size_t i = 0; i < strMoving.size(); i++) {
    std::string str = strMoving;
    str[i] = (char)(str[i] ^ 0x5A);
    Ptr<CMovingAnimationScheme> pmasRead = mftReadObject<CMovingAnimationScheme>(str);
    if (pmasRead.Get() == nullptr) continue;
    for (INDEX iEntry = 0; iEntry < pmasRead->mas_amaPoseTransitionAnimations.Count(); iEntry++) {
      pmasRead->mas_amaPoseTransitionAnimations[iEntry].mdGetName();
    }
    for (INDEX iEntry = 0; iEntry < pmasRead->mas_aamaAllAnimations.Count(); iEntry++) {
      pmasRead->mas_aamaAllAnimations[iEntry].mdGetName();
    }
    // Cuts a possible reference to itself, which would otherwise keep the count above 0 after
    // pmasRead lets go.
    pmasRead->mas_pmasBaseMovingAnimationScheme = nullptr;
  }
}

TEST_F(AnimationScheme, ASchemeFileNamingItselfAsItsBaseIsFreedOnce) {
  Ptr<CMovingAnimationScheme> pmas = mdlNewMovingAnimationScheme();
  // The scheme now holds a reference to itself, so it cannot go until that reference is cleared by
  // hand.
  pmas->mas_pmasBaseMovingAnimationScheme = pmas;
  Ptr<CAnimationScheme> pas = mdlNewAnimationScheme();
  pas->as_pasBase = pas;
  const std::string strMoving = mftWrite(mdTypeOf<CMovingAnimationScheme>(), pmas.Get());
  const std::string strTerms = mftWrite(mdTypeOf<CAnimationScheme>(), pas.Get());
  // Only after both files are written: the loops must be in the files, but the schemes in memory
  // must be able to go.
  pmas->mas_pmasBaseMovingAnimationScheme = nullptr;
  pas->as_pasBase = nullptr;
  // Read as another kind, each is deleted at once with its reference to itself.
  EXPECT_EQ(mftReadObject<CAnimationScheme>(strMoving), nullptr);
  // The file is sound but its root has the wrong class, so the read gives up the object while it
  // still refers to itself.
  EXPECT_EQ(mftReadObject<CMovingAnimationScheme>(strTerms), nullptr);
  // So is a pair of schemes each the other's base.
  Ptr<CAnimationScheme> pasOther = mdlNewAnimationScheme();
  pas->as_pasBase = pasOther;
  pasOther->as_pasBase = pas;
  const std::string strPair = mftWrite(mdTypeOf<CAnimationScheme>(), pas.Get());
  // Cutting one side is enough: pas still holds pasOther, but nothing leads back.
  pasOther->as_pasBase = nullptr;
  EXPECT_EQ(mftReadObject<CMovingAnimationScheme>(strPair), nullptr);
  // Read as its own kind, it is its own base; a lookup ends with the warning.
  Ptr<CAnimationScheme> pasRead = mftReadObject<CAnimationScheme>(strTerms);
  ASSERT_NE(pasRead.Get(), nullptr);
  // The reference in the file was resolved to the object just read, not to a second copy of it.
  EXPECT_EQ(pasRead->as_pasBase.Get(), pasRead.Get());
  // The scheme has no terms, so the search goes once round its loop and ends empty.
  EXPECT_EQ(CAnimationScheme::GetAnim(pasRead, IDENT("Idle")), IDENT());
  pasRead->as_pasBase = nullptr;
}


// A chain this long would use up the stack if each scheme were written, read, searched or freed
// from inside the one before it, so all four have to work without a call per link.
TEST_F(AnimationScheme, LongBaseChainsFromFilesAreSearchedAndFreedOneSchemeAfterAnother) {
  // Each scheme's base is the next; the last one has the term, or loops back
  // to one halfway down.
  const INDEX ctSchemes = 20000;
  for (BOOL bLoop : {FALSE, TRUE}) {
    Ptr<CAnimationScheme> pasTop = mdlNewAnimationScheme();
    CAnimationScheme *pas = pasTop, *pasHalfway = nullptr;
    // Starts at 1 because pasTop is scheme 0. The last is then 19999, and pasHalfway is scheme
    // 10000.
    for (INDEX i = 1; i < ctSchemes; i++) {
      pas->as_pasBase = mdlNewAnimationScheme();
      pas = pas->as_pasBase;
      if (i == ctSchemes / 2) pasHalfway = pas;
    }
    if (bLoop) {
      // The loop leaves out the first half: the search runs through 0 to 9999 and enters a ring of
      // 10000 schemes, so comparing against the starting scheme alone would never end it.
      pas->as_pasBase = pasHalfway;
    } else {
      AddTerm(pas, "Deep", {1});
    }
    const std::string strFile = mftWrite(mdTypeOf<CAnimationScheme>(), pasTop.Get());
    // The raw pointer pas is kept alive by the chain alone, so the loop has to be cut before
    // pasTop is released.
    if (bLoop) pas->as_pasBase = nullptr;
    pasTop = nullptr;

    // Created after the first chain is gone, so it gathers only what the read and the lookup
    // report.
    CLogLines ll(LL_WARNING);
    Ptr<CAnimationScheme> pasRead = mftReadObject<CAnimationScheme>(strFile);
    ASSERT_NE(pasRead.Get(), nullptr);
    EXPECT_EQ(CAnimationScheme::GetAnim(pasRead, IDENT("Deep")), bLoop ? IDENT() : IDENT("Deep0"));
    // The loop gives one warning however many schemes it holds; a straight chain gives none.
    EXPECT_EQ(ll.Take().size(), bLoop ? 1u : 0u);
    if (bLoop) {
      // Cut the loop so that the chain can go.
      CAnimationScheme *pasLast = pasRead;
      // Counts its steps, since a ring has no null at its end to stop at: 19999 steps from scheme
      // 0 lead to the last one.
      for (INDEX i = 1; i < ctSchemes; i++) pasLast = pasLast->as_pasBase;
      pasLast->as_pasBase = nullptr;
    }
    // Released here, inside the round, so that freeing the chain that was read is part of both
    // cases.
    pasRead = nullptr;
  }
  // The moving kind's chain goes the same way; read as the other kind, a
  // chain is deleted outright.
  Ptr<CMovingAnimationScheme> pmasTop = mdlNewMovingAnimationScheme();
  CMovingAnimationScheme *pmas = pmasTop;
  for (INDEX i = 1; i < ctSchemes; i++) {
    pmas->mas_pmasBaseMovingAnimationScheme = mdlNewMovingAnimationScheme();
    pmas = pmas->mas_pmasBaseMovingAnimationScheme;
  }
  const std::string strMoving = mftWrite(mdTypeOf<CMovingAnimationScheme>(), pmasTop.Get());
  pmasTop = nullptr;
  // The whole chain is built by the read before its root turns out to have the wrong class, and
  // then goes without ever having had an owner outside.
  EXPECT_EQ(mftReadObject<CAnimationScheme>(strMoving), nullptr);
  Ptr<CMovingAnimationScheme> pmasRead = mftReadObject<CMovingAnimationScheme>(strMoving);
  ASSERT_NE(pmasRead.Get(), nullptr);
  // Here the chain goes the ordinary way instead, by the release of its last outside reference.
  pmasRead = nullptr;
}
