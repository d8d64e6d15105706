// The macro properties' edit interface as an editor reaches it: names for
// dragged entities, what variables refer to and whether that is selected,
// declared types, assigning a variable, and the answers once the
// properties are gone.

#include "Macro/Tests/Entity/MacroEntityTestSupport.h"
#include "Macro/Program/MacroSource.h"
#include <set>

namespace {

class CMeiSelection : public CEntitySelectionProvider {
public:
  std::set<CObject *> meis_setSelected;
  BOOL IsSelectionEmpty(void) override { return meis_setSelected.empty(); }
  BOOL IsObjectSelected(CObject *pob) override { return meis_setSelected.count(pob) != 0; }
};

// Covers the questions an editor asks about variables. The variable list grows as the test
// proceeds, so later answers depend on the variables added earlier.
TEST_F(MacroEntityTest, EditInterfaceNamesAndDescribesTheVariables) {
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n}\n"));
  Place(pmpr);
  CMacroProgramEditInterface *pmpei = pmpr->GetMacroProgramEditingInterface();
  ASSERT_NE(pmpei, nullptr);
  EXPECT_EQ(pmpei, pmpr->ep_hmpeiEditInterface.Get());
  CMetTargetProperties *pepDoor = NewTarget("Big Door");
  // Both targets share a name on purpose, so that the second one cannot get the plain name once a
  // variable has taken it.
  CMetTargetProperties *pepOther = NewTarget("Big Door");
  EXPECT_STREQ(pmpei->MakeVariableName(HandleOf(pepDoor)).GetName(), "BigDoor");
  AddVariable(pmpr, "BigDoor", HandleOf(pepDoor));
  // "BigDoor" now belongs to a variable that refers to the other door, so a number is appended.
  EXPECT_STREQ(pmpei->MakeVariableName(HandleOf(pepOther)).GetName(), "BigDoor_01");
  // A name whose variable already refers to the same object is offered again, without a number.
  EXPECT_STREQ(pmpei->MakeVariableName(HandleOf(pepDoor)).GetName(), "BigDoor");
  // A group gets a generic numbered name even with a single member; the member's own name is not
  // used.
  EXPECT_STREQ(pmpei->MakeVariableName(GroupOf({pepDoor})).GetName(), "Group_01");
  EXPECT_TRUE(pmpei->MakeVariableName(CVariant::FromIndex(1)).IsEmpty());

  AddVariable(pmpr, "both", GroupOf({pepDoor, pepOther}));
  AddVariable(pmpr, "count", CVariant::FromIndex(4));
  AddVariable(pmpr, "unset", CVariant());
  EXPECT_TRUE(pmpei->IsVariable(IDENT("count")));
  EXPECT_FALSE(pmpei->IsVariable(IDENT("missing")));
  EXPECT_TRUE(pmpei->HasVariableValue(IDENT("count")));
  EXPECT_FALSE(pmpei->HasVariableValue(IDENT("unset")));
  EXPECT_EQ(pmpei->GetVariable(IDENT("count")), CVariant::FromIndex(4));
  EXPECT_TRUE(pmpei->GetVariable(IDENT("missing")).IsVoid());
  // Types: the entity class of what is referred to; declared ones otherwise.
  EXPECT_EQ(pmpei->GetVariableType(IDENT("BigDoor")), mdTypeOf<CMetTarget>());
  EXPECT_EQ(pmpei->GetVariableType(IDENT("both")), mdTypeOf<CMetTarget>());
  EXPECT_EQ(pmpei->GetVariableType(IDENT("count")), nullptr);
  // A variable without a value still accepts a declared type. It only has to exist, as the next
  // check shows.
  EXPECT_TRUE(pmpei->SetVariableType(IDENT("unset"), mdTypeOf<CMetTarget>()));
  EXPECT_FALSE(pmpei->SetVariableType(IDENT("missing"), mdTypeOf<CMetTarget>()));
  // A null handle leads to no entity whose class could be read, so the type declared for the
  // variable has to answer.
  AddVariable(pmpr, "gone", CVariant::FromHandle(CMetaHandle()));
  EXPECT_TRUE(pmpei->SetVariableType(IDENT("gone"), mdTypeOf<CMetTarget>()));
  EXPECT_EQ(pmpei->GetVariableType(IDENT("gone")), mdTypeOf<CMetTarget>());

  // Selection: none without a provider; a group by any member.
  EXPECT_FALSE(pmpei->IsVariableSelected(IDENT("BigDoor")));
  CMeiSelection *psel = new CMeiSelection;
  pmpei->mpei_pespSelection = psel;
  psel->meis_setSelected.insert(pepOther);
  // Only the other door is selected: "BigDoor" refers to the first one and stays unselected, while
  // "both" holds the selected door as one of its two members.
  EXPECT_FALSE(pmpei->IsVariableSelected(IDENT("BigDoor")));
  EXPECT_TRUE(pmpei->IsVariableSelected(IDENT("both")));
  EXPECT_FALSE(pmpei->IsVariableSelected(IDENT("count")));
}

TEST_F(MacroEntityTest, SetVariableBindsAtOnceAndAGoneOwnerAnswersNothing) {
  CMacroProperties *pmpr = NewMacroProperties(NewProgram("Macro Main ?\n{\n}\n"));
  CMacroEntity *pmeBefore = Place(pmpr);
  CMacroProgramEditInterface *pmpei = pmpr->GetMacroProgramEditingInterface();
  CMetTargetProperties *pep = NewTarget("Lamp");
  pmpei->SetVariable(IDENT("lamp"), HandleOf(pep));
  ASSERT_EQ(pmpr->ep_aevEntityVariables.Count(), 1);
  // Fetched again from the properties, because assigning a variable replaces the placed entity.
  // The pointer returned by Place is kept only for the comparison below.
  CMacroEntity *pme = static_cast<CMacroEntity *>(pmpr->ep_penEntity);
  ASSERT_NE(pme, nullptr);
  EXPECT_NE(pme, pmeBefore);
  ASSERT_EQ(pme->me_cenVariables.Count(), 1);
  // The properties were given a handle to the lamp's properties, but the new entity's variable
  // holds the lamp's entity.
  EXPECT_EQ(pme->me_cenVariables[0].ev_vntValue.GetMetaHandle().GetObject(), (void *)pep->ep_penEntity);
  // Assigning to an existing name overwrites its value in place: the list still has one entry, now
  // with 2.
  pmpei->SetVariable(IDENT("lamp"), CVariant::FromIndex(2));
  EXPECT_EQ(pmpr->ep_aevEntityVariables.Count(), 1);
  EXPECT_EQ(pmpr->ep_aevEntityVariables[0].epv_vntValue, CVariant::FromIndex(2));

  CEntityMacroProgramEditInterface *pempei = pmpr->ep_hmpeiEditInterface.Get();
  // Clearing the handle plays the part of deleted properties, while pmpr stays alive so that the
  // test can see the assignment of 3 leave the 2 untouched.
  pempei->empei_hmpMacroProperties = nullptr;
  pempei->SetVariable(IDENT("lamp"), CVariant::FromIndex(3));
  EXPECT_EQ(pmpr->ep_aevEntityVariables[0].epv_vntValue, CVariant::FromIndex(2));
  EXPECT_FALSE(pempei->IsVariable(IDENT("lamp")));
  EXPECT_FALSE(pempei->HasVariableValue(IDENT("lamp")));
  EXPECT_EQ(pempei->GetVariableType(IDENT("lamp")), nullptr);
  EXPECT_TRUE(pempei->GetVariable(IDENT("lamp")).IsVoid());
  EXPECT_TRUE(pempei->MakeVariableName(HandleOf(pep)).IsEmpty());
  EXPECT_FALSE(pempei->SetVariableType(IDENT("lamp"), mdTypeOf<CMetTarget>()));
  // The link is put back before teardown deletes the properties along with the world.
  pempei->empei_hmpMacroProperties = pmpr;
}

}  // namespace
