// How much damage a destructible model takes: the body type against the
// damage type, the game's global factors, and who dealt the damage.

#include "Game/Tests/Puppet/Lifecycle/PuppetLifecycleSupport.h"
#include "Game/Destruction/ModelDamageMultiplier.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/World/Worlds/World.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// A kind of player: not exactly a player, so it counts as a non-player.
class CMdmDerivedPlayer : public CPlayerPuppetEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
// Returning its own type is what sets it apart from CPlayerPuppetEntity in a check for the exact
// type; a check that accepts derived classes would still take it for a player.
CDataType *CMdmDerivedPlayer::mdGetDataType(void) const { return mdTypeOf<CMdmDerivedPlayer>(); }

constexpr SDeclRecord _adrModelDamageMultiplierTest[] = {
  mdStruct<CMdmDerivedPlayer>("CMdmDerivedPlayer").Base("CPlayerPuppetEntity"),
};

// Adds to the puppet fixture a declared derived player, a way to put entities in the world, and
// direct control of the global damage factors in plf_ggp, which GetModelDamageMultiplier is
// expected to pick up.
class ModelDamageMultiplier : public PuppetLifecycleFixture {
protected:
  void SetUp(void) override {
    PuppetLifecycleFixture::SetUp();
    // SetUp runs for each test, so from the second one in a process the module is already there
    // and only its blocks are declared.
    if (modFindModule("ModelDamageMultiplierTest") == nullptr) mdDeclareModule("ModelDamageMultiplierTest");
    else mdDeclareModuleBlocks("ModelDamageMultiplierTest");
  }
  template<class T> T *AddEntity(void) {
    T *pen = new (mdTypeOf<T>()) T;
    wldAddEntity(pen);
    return pen;
  }
  // Writes straight into the fixture's parameters. The puppet factor is made huge so that using it
  // by mistake would throw any expected value far off.
  void SetGlobalFactors(FLOAT fCutting, FLOAT fExplosion, FLOAT fKicking, FLOAT fNonPlayer) {
    CDamageMultipliers &dm = plf_ggp.gpp_dmDamageMultipliers;
    dm.msr_fCuttingDamageMultiplier = fCutting;
    dm.msr_fExplosionDamageMultiplier = fExplosion;
    dm.msr_fKickingDamageMultiplier = fKicking;
    dm.msr_fNonPlayerVSModelDamageMultiplier = fNonPlayer;
    dm.msr_fPuppetVSPuppetDamageMultiplier = 1000.0f;  // never used for models
  }
};

// Both ends are included: Span(13, 21) gives nine values. A first above the last gives an empty
// list.
std::vector<INDEX> Span(INDEX iFirst, INDEX iLast) {
  std::vector<INDEX> ai;
  for (INDEX i = iFirst; i <= iLast; i++) ai.push_back(i);
  return ai;
}

// Appends the parts in order and keeps duplicates, which do no harm because the lists are only
// searched for membership.
std::vector<INDEX> Join(std::initializer_list<std::vector<INDEX>> lai) {
  std::vector<INDEX> ai;
  for (const std::vector<INDEX> &aiPart : lai) ai.insert(ai.end(), aiPart.begin(), aiPart.end());
  return ai;
}

}  // namespace

MD_DECLARE_BLOCK("ModelDamageMultiplierTest", "ModelDamageMultiplierTest", _adrModelDamageMultiplierTest);

TEST_F(ModelDamageMultiplier, EachBodyTypeShrugsOffOrIsWeakAgainstItsDamageTypes) {
  // With every global factor 1 the multiplier is the body type's own.
  SetGlobalFactors(1.0f, 1.0f, 1.0f, 1.0f);
  struct SCase {
    INDEX iBody;
    std::vector<INDEX> aiImmune, aiWeak;
  };
  const SCase acases[] = {
    {MBT_FLESH, {}, {}},
    {MBT_ROCK, Join({{DMT_PIERCING, DMT_CUT}, Span(13, 21)}), {}},
    {MBT_BONES, {DMT_COLD}, {}},
    {MBT_WOOD, {DMT_DROWNING, DMT_COLD}, {DMT_SAWING}},
    {MBT_METAL, Join({{1, 2, 3, 5, 6, 9}, Span(13, 21), {25}}), {}},
    {MBT_ICE, {DMT_COLD}, {}},
    {MBT_HARD_WOOD, Join({{DMT_DROWNING}, Span(15, 21)}), {DMT_SAWING, DMT_HEAT}},
    // Unknown body types take every damage whole.
    {-1, {}, {}},
    {7, {}, {}},
    {1000, {}, {}},
  };
  for (const SCase &c : acases) {
    // The range runs past both ends of the listed damage types, so values that no row names must
    // give 1. Ten bodies by 42 damages make 420 checks.
    for (INDEX iDamage = -1; iDamage <= 40; iDamage++) {
      SCOPED_TRACE(testing::Message() << "body " << c.iBody << " damage " << iDamage);
      auto Has = [iDamage](const std::vector<INDEX> &ai) { return std::count(ai.begin(), ai.end(), iDamage) > 0; };
      // Immunity is looked up before weakness. For MBT_WOOD, DMT_COLD gives 0, DMT_SAWING 1.5 and
      // a type in neither list 1.
      const FLOAT fExpected = Has(c.aiImmune) ? 0.0f : Has(c.aiWeak) ? 1.5f : 1.0f;
      // Exact comparison works because 0, 1 and 1.5 have exact float values and multiplying by 1
      // leaves them unchanged.
      EXPECT_EQ(GetModelDamageMultiplier((ModelBodyType)c.iBody, (EDamageType)iDamage, nullptr), fExpected);
    }
  }
}

TEST_F(ModelDamageMultiplier, GlobalFactorsScaleTheirDamageTypesAndNonPlayerDamagers) {
  // Four different factors, so a wrong or missing one changes the product. Sawing wood by a
  // non-player gives 1.5 * 0.5 * 7 = 5.25.
  SetGlobalFactors(0.5f, 3.0f, 5.0f, 7.0f);
  CPlayerPuppetEntity *penPlayer = AddEntity<CPlayerPuppetEntity>();
  CMdmDerivedPlayer *penDerived = AddEntity<CMdmDerivedPlayer>();
  CEntity *penPuppet = Create(NewProperties());
  struct SCase {
    ModelBodyType body;
    EDamageType damage;
    FLOAT fWithout, fPlayer, fNonPlayer;  // by no damager, a player, a non-player
  };
  // The factors multiply, so an immune body stays at 0 whoever deals the damage, as the MBT_METAL
  // rows show. No damager at all counts like a player: the non-player factor stays out.
  const SCase acases[] = {
    {MBT_FLESH, DMT_SAWING, 0.5f, 0.5f, 3.5f},
    {MBT_WOOD, DMT_SAWING, 0.75f, 0.75f, 5.25f},
    {MBT_METAL, DMT_SAWING, 0.0f, 0.0f, 0.0f},
    {MBT_FLESH, DMT_IMPACT, 3.0f, 3.0f, 21.0f},
    {MBT_ROCK, DMT_EXPLOSION, 3.0f, 3.0f, 21.0f},
    {MBT_ICE, DMT_SHOCKWAVE, 3.0f, 3.0f, 21.0f},
    {MBT_BONES, DMT_BLUNT, 5.0f, 5.0f, 35.0f},
    {MBT_WOOD, DMT_CRUSHING, 5.0f, 5.0f, 35.0f},
    {MBT_ROCK, DMT_KICKING, 5.0f, 5.0f, 35.0f},
    {MBT_ROCK, DMT_ABYSS, 5.0f, 5.0f, 35.0f},
    {MBT_METAL, DMT_ABYSS, 0.0f, 0.0f, 0.0f},
    // Other damage gets only the body's own multiplier and the non-player factor.
    {MBT_FLESH, DMT_BULLET, 1.0f, 1.0f, 7.0f},
    {MBT_HARD_WOOD, DMT_HEAT, 1.5f, 1.5f, 10.5f},
    {MBT_FLESH, DMT_PUNCH, 1.0f, 1.0f, 7.0f},
    {MBT_FLESH, DMT_FALLING, 1.0f, 1.0f, 7.0f},
    {MBT_FLESH, DMT_NONE, 1.0f, 1.0f, 7.0f},
  };
  for (const SCase &c : acases) {
    SCOPED_TRACE(testing::Message() << "body " << (INDEX)c.body << " damage " << (INDEX)c.damage);
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(c.body, c.damage, nullptr), c.fWithout);
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(c.body, c.damage, penPlayer), c.fPlayer);
    // The derived player must match the puppet's column, not the player's, which pins down that
    // only the exact player type is exempt from the non-player factor.
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(c.body, c.damage, penDerived), c.fNonPlayer);
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(c.body, c.damage, penPuppet), c.fNonPlayer);
  }
}

// No factors are set here, so the expected numbers are the defaults: 0.25 for cutting, 1.5 for
// explosion, 2 for kicking and 6 for non-players. Both passes must agree on them.
TEST_F(ModelDamageMultiplier, TheGameDefaultsApplyWithOrWithoutGlobalParameters) {
  CEntity *penPuppet = Create(NewProperties());
  for (BOOL bParams : {TRUE, FALSE}) {
    SCOPED_TRACE(bParams ? "with parameters" : "without parameters");
    CGlobalGameJorrParams *pggpSaved = prjGetGlobalGameJorrParams();
    // With the global parameters gone, the multiplier has to fall back on the same defaults by
    // itself.
    if (!bParams) prjSetGlobalGameJorrParams(nullptr);
    EXPECT_EQ(GetModelDamageMultiplier(MBT_METAL, DMT_BULLET, nullptr), 0.0f);
    EXPECT_EQ(GetModelDamageMultiplier(MBT_HARD_WOOD, DMT_HEAT, nullptr), 1.5f);
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(MBT_WOOD, DMT_SAWING, nullptr), 1.5f * 0.25f);
    // Rock has no multiplier of its own for explosions, so the two factors alone give 9.
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(MBT_ROCK, DMT_EXPLOSION, penPuppet), 1.5f * 6.0f);
    EXPECT_FLOAT_EQ(GetModelDamageMultiplier(MBT_FLESH, DMT_KICKING, nullptr), 2.0f);
    // The pointer is global and must be back before the next pass and the fixture's teardown. The
    // checks above are EXPECTs, so a failed one still gets here.
    prjSetGlobalGameJorrParams(pggpSaved);
  }
}
