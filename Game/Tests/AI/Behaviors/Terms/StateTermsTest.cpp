// The terms on the brain and its puppet (area, state duration, tools), and
// what every term class shows: its name, label, display text, defaults and
// script-side name.
#include "Game/Tests/AI/Behaviors/Terms/TermsSupport.h"
#include "Game/AI/Behaviors/Terms/FoeTerms.h"
#include "Game/AI/Behaviors/Terms/HealthTerm.h"
#include "Game/AI/Behaviors/Terms/StateTerms.h"
#include "Game/AI/Behaviors/Terms/TermCombiner.h"
#include "Game/AI/Behaviors/Terms/WorldTerms.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <string>

namespace {

// The tests change what TermsFixture has linked together and ask the term again through IsTrue.
// The action selection data carries the current area and the brain. The brain carries the start
// time of its state, its foe manager and its puppet, and the puppet carries the tools.
class StateTerms : public TermsFixture {};

// The empty identifier is compared like any other: an empty term holds where the current area is
// empty too, and fails in "Near".
TEST_F(StateTerms, TheCurrentAreaMatchesByIdentifierAndEmptyMatchesNoArea) {
  const struct {
    const char *strTerm, *strArea;
    BOOL bTrue;
  } aCases[] = {{"Near", "Near", TRUE}, {"Near", "Far", FALSE}, {"Near", "", FALSE},
                {"", "", TRUE},        {"", "Near", FALSE}};
  for (const auto &c : aCases) {
    CBAVTCurrentArea vt;
    vt.vtr_idCurrentArea = IDENT(c.strTerm);
    tf_asd.asd_idCurrentArea = IDENT(c.strArea);
    EXPECT_EQ(IsTrue(vt), c.bTrue) << c.strTerm << "/" << c.strArea;
    // The label follows the area the term asks for, not the current one, and the name stays empty.
    EXPECT_EQ(vt.GetLabel(), CString(c.strTerm));
    EXPECT_EQ(vt.mdGetName(), CString(""));
  }
}

TEST_F(StateTerms, TheStateMustHaveLastedLongerThanTheDurationForABrainWithAFoeManager) {
  CBAVTCurrentStateDuration vt;
  EXPECT_EQ(vt.csd_fCurrentStateDuration, 5.0f);
  // With the state started at 10 s and the default duration of 5 s, the limit is 15 s. At 15.0
  // exactly 5 s have passed, which is not longer, so the term is still FALSE; at 15.5 it holds.
  tf_pbr->en_tmAIStateStarted = Seconds(10.0);
  for (const auto &c : {std::pair<DOUBLE, BOOL>{14.0, FALSE}, {15.0, FALSE}, {15.5, TRUE}, {100.0, TRUE}}) {
    SetNow(c.first);
    EXPECT_EQ(IsTrue(vt), c.second) << c.first;
  }
  tf_pbr->en_henFoeManager = nullptr;
  // Any elapsed time exceeds -1000 s (here 100 - 10 = 90), so the FALSE below can come only from
  // the missing foe manager.
  vt.csd_fCurrentStateDuration = -1000.0f;
  EXPECT_FALSE(IsTrue(vt));
}

TEST_F(StateTerms, OneOfTheAttachedToolsMustHaveTheIdentifier) {
  CBAVTHasTool vt;
  vt.csd_idTool = IDENT("Sword");
  // The name is built from the identifier; a term without one shows just "Has tool: ", as the
  // table in the last test expects.
  EXPECT_EQ(vt.mdGetName(), CString("Has tool: Sword"));
  EXPECT_FALSE(IsTrue(vt));
  tf_pen->en_aactAttachedTools.Push().act_idTool = IDENT("Shield");
  EXPECT_FALSE(IsTrue(vt));
  // The matching tool is the second in the array, so the search must go on past a tool that
  // differs.
  tf_pen->en_aactAttachedTools.Push().act_idTool = IDENT("Sword");
  EXPECT_TRUE(IsTrue(vt));
  // The sword is still attached to tf_pen. The term reaches the tools through the brain's puppet,
  // and without that link it is FALSE.
  tf_pbr->en_henPuppet = nullptr;
  EXPECT_FALSE(IsTrue(vt));
}

// The class's reflected display text.
std::string DisplayOf(CDataType *pdt) {
  // The cast is valid only for a struct type, so null and other kinds give an empty text. A term
  // with a wrong type then fails the comparison instead of being read as a struct.
  const CDataType_Struct *pdts = pdt != nullptr && pdt->IsStruct() ? static_cast<const CDataType_Struct *>(pdt) : nullptr;
  return pdts != nullptr ? pdts->dtst_idDisplayName.GetName() : "";
}

// The table creates its terms as it is initialized, and the loop deletes each one at the end of
// its round. The checks in the loop are EXPECT, not ASSERT, so a failed one does not skip the
// deletion.
TEST_F(StateTerms, EveryTermClassIsReflectedWithItsTextsAndName) {
  const struct {
    CBAValidityTerm *pvt;
    const char *strDisplay, *strName, *strLabel;
  } aCases[] = {
    {tstNewTerm<CBAVTTermCombiner>(), "Term combiner", "", "AND"},
    {tstNewTerm<CBAVTCurrentArea>(), "Current area", "", ""},
    {tstNewTerm<CBAVTHealth>(), "Health", "Is below 0", "Is below 0"},
    {tstNewTerm<CBAVTKnockOut>(), "Foe knock out", "Foe is in KO", "Foe is in KO"},
    {tstNewTerm<CBAVTMeleeSuccess>(), "Melee success", "Melee success", "Melee success"},
    {tstNewTerm<CBAVTWarMeasure>(), "War measure", "War measure", "War measure"},
    {tstNewTerm<CBAVTPlayerDistance>(), "Player distance", "Closest player distance", "Closest player distance"},
    {tstNewTerm<CBAVTFoeIsPlayer>(), "Is player foe", "Is player foe", "Is player foe"},
    {tstNewTerm<CBAVTHasFoe>(), "Has foe", "Has foe", "Has foe"},
    {tstNewTerm<CBAVTCurrentStateDuration>(), "Current state duration", "Current state duration",
     "Current state duration"},
    {tstNewTerm<CBAVTHasTool>(), "Has tool", "Has tool: ", "Has tool: "},
    {tstNewTerm<CBAVTHasFoeCandidate>(), "Has foe candidate", "Has foe candidates", "Has foe candidates"},
    {tstNewTerm<CBAVTFoeAngle>(), "Foe angle", "Foe angle (-180<H<-180 -90<P<90)", "Foe angle (-180<H<-180 -90<P<90)"},
    {tstNewTerm<CBAVTFoeDistance>(), "Foe distance", "Foe distance (-1<distance<-1)", "Foe distance (-1<distance<-1)"},
    {tstNewTerm<CBAVTGameDifficulty>(), "Game difficulty", "Game difficulty", "Game difficulty"},
  };
  for (const auto &c : aCases) {
    // The type is asked through the base pointer, so this gives the type of the class that was
    // created, provided that class overrides the method.
    CDataType *pdt = c.pvt->mdGetDataType();
    EXPECT_TRUE(mdIsDerivedFrom(pdt, mdTypeOf<CBAValidityTerm>())) << c.strDisplay;
    EXPECT_EQ(DisplayOf(pdt), c.strDisplay);
    EXPECT_EQ(std::string(c.pvt->mdGetName()), c.strName);
    EXPECT_EQ(std::string(c.pvt->mdGetNameScript()), c.strName);
    EXPECT_EQ(std::string(c.pvt->GetLabel()), c.strLabel);
    // Negation is off by default; a new term answers its condition as it is.
    EXPECT_FALSE(c.pvt->vt_bNotTrue);
    obDeleteObject(c.pvt);
  }
  // The base class has no name and answers FALSE, so a term that does not evaluate anything never
  // lets an action through by default.
  EXPECT_EQ(std::string(CBAValidityTerm().mdGetName()), "");
  EXPECT_FALSE(CBAValidityTerm().IsTrue(tf_asd));
  // Scripts know three of them by their own names.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SBAVTHealth")), mdTypeOf<CBAVTHealth>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SBAVTKnockOut")), mdTypeOf<CBAVTKnockOut>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SBAVTMeleeSuccess")), mdTypeOf<CBAVTMeleeSuccess>());
  // The enumerations' texts.
  EXPECT_EQ(std::string(mdGetEnumValueName(IDENT("TermCombiner"), TC_OR)), "Or");
  // The lookup takes the enumeration's identifier and a value. Its text is separate from a term's
  // label: TC_OR reads "Or" here, while the combiner's label is "OR".
  EXPECT_EQ(std::string(mdGetEnumValueName(IDENT("HealthObservation"), HO_HEALED_EVERY)), "Every N healed");
  EXPECT_EQ(std::string(mdGetEnumValueName(IDENT("EGameDifficultyFlags"), GDF_BROVIK)), "Brovik");
  EXPECT_EQ(std::string(mdGetEnumValueName(IDENT("EGameDifficultyFlags"), GDF_CASUAL)), "Casual");
}

}  // namespace
