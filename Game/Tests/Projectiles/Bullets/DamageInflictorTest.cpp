// The damage record and its inflictor description as bullets fill them: what
// new ones hold, the reflected members of the description, and what an
// entity and a puppet write into one.
#include "Game/Tests/Puppet/World/PuppetWorldSupport.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The two factors start at 1, so multiplying by them changes nothing until someone sets them. The
// amount starts at -1, which keeps an unfilled record apart from one with an amount of zero.
TEST(DamageInflictor, NewRecordsHoldNoSourceAndNeutralFactors) {
  const CDamage dmg;
  EXPECT_EQ(dmg.dmg_slAmount, -1);
  EXPECT_EQ(dmg.dmg_eType, DMT_NONE);
  EXPECT_TRUE(dmg.dmg_idWeapon.IsEmpty());
  EXPECT_EQ(dmg.dmg_fLiftFactor, 1.0f);
  EXPECT_EQ(dmg.dmg_hasHitObject.Get(), nullptr);
  const CDamageInflictor di;
  EXPECT_EQ(di.di_henInflictor.Get(), nullptr);
  EXPECT_TRUE(di.di_idCharacter.IsEmpty());
  EXPECT_TRUE(di.di_idCharacterClass.IsEmpty());
  EXPECT_EQ(di.di_iAlignment, 0);
  EXPECT_EQ(di.di_fDamageMultiplier, 1.0f);
}

TEST(DamageInflictor, TheReflectedRecordHasItsFiveMembersInOrder) {
  // The blocks are declared before the type is looked up, since its member table is read right
  // afterwards.
  mdDeclareModuleBlocks("BrovikVimo_Project");
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CDamageInflictor>());
  ASSERT_NE(pdts, nullptr);
  const char *astrMembers[] = {"di_henInflictor", "di_idCharacter", "di_idCharacterClass", "di_iAlignment",
                               "di_fDamageMultiplier"};
  // The count is asserted before the loop, because the loop runs over the reflected members and
  // would read past the names if there were more than five.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)std::size(astrMembers));
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(astrMembers[i])) << i;
  }
}

class DamageInflictorFill : public PuppetWorldFixture {};

// The wall is a plain entity and gives only its handle; the puppet adds character, class and
// alignment from GetIdentity and its multiplier from GetDamageFactor.
TEST_F(DamageInflictorFill, AnEntityGivesItsHandleAndAPuppetItsIdentity) {
  CPwtEventTarget *penWall = NewWall(Vector3f(0, 1, -5), Vector3f(1, 1, 1));
  CPwtWalkerPuppet *penPuppet = NewWalker(NewWalkerProperties(Vector3f(0, 0, 0)));
  Ticks(1);
  CDamageInflictor di;
  // A value other than the default of 1 is needed here: if filling from a plain entity reset the
  // multiplier, a default would hide it.
  di.di_fDamageMultiplier = 3.0f;
  FillDamageInflictor(penWall, di);
  EXPECT_EQ(di.di_henInflictor.Get(), penWall);
  EXPECT_EQ(di.di_fDamageMultiplier, 3.0f);
  // A fresh description is used for the puppet, so nothing written for the wall can pass for the
  // puppet's own data.
  CDamageInflictor diPuppet;
  FillDamageInflictor(penPuppet, diPuppet);
  const CDamageInflictor diIdentity = penPuppet->GetIdentity();
  EXPECT_EQ(diPuppet.di_henInflictor.Get(), penPuppet);
  EXPECT_EQ(diPuppet.di_idCharacter, diIdentity.di_idCharacter);
  EXPECT_EQ(diPuppet.di_idCharacterClass, diIdentity.di_idCharacterClass);
  EXPECT_EQ(diPuppet.di_iAlignment, diIdentity.di_iAlignment);
  EXPECT_EQ(diPuppet.di_fDamageMultiplier, penPuppet->GetDamageFactor());
  // Nobody: the description stays as it was.
  CDamageInflictor diNone;
  FillDamageInflictor(nullptr, diNone);
  EXPECT_EQ(diNone.di_henInflictor.Get(), nullptr);
  EXPECT_EQ(diNone.di_fDamageMultiplier, 1.0f);
}

}  // namespace
