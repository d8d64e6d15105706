// The handler-side event kinds: what they hand to the handler they run
// under, what they are named by, and how the reflection knows them.

#include "Engine/Model/Tests/AnimEvents/KindTestSupport.h"
#include "Engine/Model/AnimEvents/Kinds/MacroEvent.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Tests/Resources/ModelFileSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs event kinds against a handler that writes down its calls. Types are declared in SetUp
// because New looks them up through mdTypeOf.
class HandlerKinds : public testing::Test {
protected:
  // A fresh handler for each test, as the fixture is built anew. Its call list still has to be
  // cleared between passes inside one test.
  CKindTestHandler hk_kth;
  void SetUp() override { kttDeclare(); }
  // The event made by the reflection, so its data type and defaults are
  // those the files get.
  template<class T> T *New(void) { return memNewTypedObject<T>(mdTypeOf<T>()); }
};

// Follows a call from the event through the handler's virtual functions into the recorded text.
// Serial 7 must arrive unchanged, while the played animation's number 99 must not appear in any
// record.
TEST_F(HandlerKinds, SoundEffectAndShakeGoToTheHandlerWithTheirSerials) {
  CJorrSoundAnimEvent *pjsae = New<CJorrSoundAnimEvent>();
  pjsae->ssae_idSound = IDENT("Step");
  CPuppetSoundAnimEvent *ppsae = New<CPuppetSoundAnimEvent>();
  ppsae->ssae_idSound = IDENT("Growl");
  CJorrEffectAnimEvent *pjeae = New<CJorrEffectAnimEvent>();
  pjeae->seae_idEffect = IDENT("Blood");
  CJorrShakeEffectAnimEvent *pjseae = New<CJorrShakeEffectAnimEvent>();
  // The shake event is recorded by its attachment name, so this is the text expected after
  // "StartShake".
  pjseae->sseae_idLocationAttachment = IDENT("Spine");

  struct SCase {
    CAnimEvent *pae;
    const char *strStarted;     // the handler's record of Start with serial 7
    // The shake case is null because its handler function takes no serial, and ending the event
    // calls nothing on the handler.
    const char *strTerminated;  // of Terminate with serial 7; null: nothing
  } acase[] = {
    {pjsae, "StartSound Step 7", "TerminateSound 7"},
    {ppsae, "StartSound Growl 7", "TerminateSound 7"},
    {pjeae, "StartEffect Blood 7", "TerminateEffect 7"},
    {pjseae, "StartShake Spine", nullptr},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strStarted);
    // Both answers are tried because Start must pass on what the handler says. A constant result
    // would fail one of the two passes.
    for (BOOL bAnswer : {TRUE, FALSE}) {
      // Without clearing, the calls of the pass before would stay in the list and the comparison
      // of whole lists would fail.
      hk_kth.kth_astrCalls.clear();
      hk_kth.kth_bAnswer = bAnswer;
      // The handler's answer says whether the event stays active.
      EXPECT_EQ(c.pae->Start(&hk_kth, nullptr, 7, 99), bAnswer);
      // Terminate is called even after Start answered FALSE. The event forwards it all the same,
      // so the expected list does not depend on bAnswer.
      c.pae->Terminate(&hk_kth, 7);
      // For the sound case this becomes "StartSound Step 7", "TerminateSound 7"; for the shake
      // case it stays at one entry. Comparing whole lists also catches extra calls and a wrong
      // order.
      std::vector<std::string> astrExpected = {c.strStarted};
      if (c.strTerminated != nullptr) astrExpected.push_back(c.strTerminated);
      EXPECT_EQ(hk_kth.kth_astrCalls, astrExpected);
    }
  }
  for (const SCase &c : acase) obDeleteObject(c.pae);
}

// Covers the two ways of having no usable handler: one of the base class, which lacks the sound,
// effect and shake functions, and none at all. Start must answer FALSE in both, and Terminate must
// return without harm.
TEST_F(HandlerKinds, WithoutAnEntityHandlerNothingStarts) {
  CJorrSoundAnimEvent *pjsae = New<CJorrSoundAnimEvent>();
  CJorrEffectAnimEvent *pjeae = New<CJorrEffectAnimEvent>();
  CJorrShakeEffectAnimEvent *pjseae = New<CJorrShakeEffectAnimEvent>();
  CJorrFunctionCallAnimEvent *pjfcae = New<CJorrFunctionCallAnimEvent>();
  // Made with exactly the base type, so it is a valid handler object but not one of the derived
  // kind the events look for.
  CAnimEventHandler *paehPlain = memNewTypedObject<CAnimEventHandler>(mdTypeOf<CAnimEventHandler>());
  for (CAnimEventHandler *paeh : {paehPlain, (CAnimEventHandler *)nullptr}) {
    for (CAnimEvent *pae : std::initializer_list<CAnimEvent *>{pjsae, pjeae, pjseae, pjfcae}) {
      EXPECT_FALSE(pae->Start(paeh, nullptr, 1, 1));
      pae->Terminate(paeh, 1);
    }
  }
  obDeleteObject(paehPlain);
  for (CAnimEvent *pae : std::initializer_list<CAnimEvent *>{pjsae, pjeae, pjseae, pjfcae}) obDeleteObject(pae);
}

// Checks the name shown for an event against its description. These are separate paths: four of
// the events have a display name but an empty description.
TEST_F(HandlerKinds, KindsAreNamedByTheirTerms) {
  CJorrSoundAnimEvent *pjsae = New<CJorrSoundAnimEvent>();
  pjsae->ssae_idSound = IDENT("Footstep");
  CPuppetSoundAnimEvent *ppsae = New<CPuppetSoundAnimEvent>();
  ppsae->ssae_idSound = IDENT("Growl");
  CJorrEffectAnimEvent *pjeae = New<CJorrEffectAnimEvent>();
  pjeae->seae_idEffect = IDENT("Blood");
  CJorrFunctionCallAnimEvent *pjfcae = New<CJorrFunctionCallAnimEvent>();
  pjfcae->sfcae_idFunction = IDENT("DeathAir");
  CJorrMacroEvent *pjme = New<CJorrMacroEvent>();
  pjme->sme_idEvent = IDENT("DoorOpened");
  const std::pair<CAnimEvent *, const char *> aName[] = {
    {pjsae, "Footstep (Sound)"},
    // The puppet's sound event has no name operation of its own.
    {ppsae, "Growl (Sound)"},
    {pjeae, "Blood (Effect)"},
    {pjfcae, "DeathAir (Generic function)"},
    {pjme, "Throw macro event: \"DoorOpened\""},
  };
  for (const auto &[pae, strName] : aName) {
    // The lookup starts from the object's own data type, so the puppet event goes in as
    // CPuppetSoundAnimEvent and still gets the "(Sound)" form of its base.
    EXPECT_STREQ(mdGetValueDisplayName(pae->mdGetDataType(), pae).ConstData(), strName);
    // Only the macro event describes itself.
    if (pae != pjme) {
      EXPECT_STREQ(pae->GetDescription().ConstData(), "");
    }
  }
  // The macro event gives the same text both ways, with the quotation marks as part of it.
  EXPECT_STREQ(pjme->GetDescription().ConstData(), "Throw macro event: \"DoorOpened\"");
  for (const auto &[pae, strName] : aName) obDeleteObject(pae);
}

// Pins what files and editors rely on: type names, bases, format numbers, member names and default
// values. A change to a declaration that alters one of these has to be made here as well.
TEST_F(HandlerKinds, ReflectionKnowsTheKindsWithTheirNamesVersionsAndDefaults) {
  struct SType {
    const char *strName;
    // An empty text stands for no base struct, as with CShakingParams.
    const char *strBase;
    const char *strDisplay;
    SLONG slFormat;
  } atype[] = {
    {"CJorrSoundAnimEvent", "CAnimEvent", "Sound event", 1},
    {"CPuppetSoundAnimEvent", "CJorrSoundAnimEvent", "Puppet sound event", 2},
    {"CJorrEffectAnimEvent", "CAnimEvent", "Effect event", 3},
    {"CJorrShakeEffectAnimEvent", "CAnimEvent", "Shake effect event", 2},
    {"CJorrFunctionCallAnimEvent", "CAnimEvent", "Generic function call event", 2},
    {"CJorrMacroEvent", "CAnimEvent", "Throw macro event", 1},
    {"CShakingParams", "", "Shaking parameters", 2},
  };
  for (const SType &t : atype) {
    SCOPED_TRACE(t.strName);
    CDataType *pdt = mdFindDataTypeByName(t.strName);
    ASSERT_NE(pdt, nullptr);
    // The cast to CDataType_Struct below is unchecked, so the test stops here if the type is of
    // another sort.
    ASSERT_TRUE(pdt->IsStruct());
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    EXPECT_STREQ(pdts->dtst_idDisplayName.GetName(), t.strDisplay);
    EXPECT_EQ(pdt->dt_slFormat, t.slFormat);
    CDataType_Struct *pdtsBase = pdts->GetBaseStruct();
    // A missing base is turned into an empty text, so one comparison serves types with and without
    // a base.
    EXPECT_STREQ(pdtsBase != nullptr ? pdtsBase->GetNameText() : "", t.strBase);
  }
  // Members as the files name them, with their display names.
  const std::tuple<const char *, const char *, const char *> aMember[] = {
    {"CJorrSoundAnimEvent", "ssae_idSound", "Sound scheme term"},
    {"CPuppetSoundAnimEvent", "psae_psstSoundSourceType", "Puppet source"},
    {"CJorrEffectAnimEvent", "seae_bAttachedToParent", "Attached to parent"},
    {"CJorrShakeEffectAnimEvent", "sseae_pvfxShakingVibration", "Shaking vibration"},
    {"CJorrFunctionCallAnimEvent", "sfcae_idFunction", "Function"},
    {"CJorrMacroEvent", "sme_idEvent", "Event"},
    {"CShakingParams", "sp_fConstIntensityPeriod", "Contant intensity period"},
  };
  for (const auto &[strType, strMember, strDisplay] : aMember) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdFindDataTypeByName(strType));
    // The search covers the members a type declares itself, not inherited ones. That is why
    // ssae_idSound is listed under CJorrSoundAnimEvent and not under the puppet kind derived from
    // it.
    const CDataType_StructMember *pstm = pdts->FindOwnMember(IDENT(strMember));
    ASSERT_NE(pstm, nullptr) << strMember;
    EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), strDisplay);
  }

  // Defaults as the reflection constructs them.
  CMetaPointer mp;
  // Creates the object from its type alone and leaves both type and pointer in mp, which are the
  // two things mdDeleteObject needs later.
  mdCreateObjectOfType(mp, mdTypeOf<CJorrShakeEffectAnimEvent>());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  // A reference into the created object, valid only until the mdDeleteObject below.
  const CShakingParams &sp = static_cast<CJorrShakeEffectAnimEvent *>(mp.mp_pvObject)->sseae_spShakingParams;
  // The two arrays are matched by position, so a parameter added to one needs its value at the
  // same place in the other, and the loop bound of 10 must follow. Index 1, for example, pairs 50
  // with sp_fFallOff.
  const FLOAT afExpected[] = {10, 50, 1, 0.01f, 0.01f, 1, 9, 8, 10, 0};
  const FLOAT afGot[] = {sp.sp_fHotSpot, sp.sp_fFallOff, sp.sp_fDamping, sp.sp_fYIntensity, sp.sp_fZIntensity,
                         sp.sp_fBIntensity, sp.sp_fYFreq, sp.sp_fZFreq, sp.sp_fBFreq, sp.sp_fConstIntensityPeriod};
  for (INDEX i = 0; i < 10; i++) EXPECT_FLOAT_EQ(afGot[i], afExpected[i]) << i;
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  // mp is used again, which is fine only because the shake event it pointed to has just been
  // deleted.
  mdCreateObjectOfType(mp, mdTypeOf<CPuppetSoundAnimEvent>());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  EXPECT_EQ(static_cast<CPuppetSoundAnimEvent *>(mp.mp_pvObject)->psae_psstSoundSourceType, PSST_MOUTH);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
  EXPECT_STREQ(mdGetEnumValueName(IDENT("PuppetSoundSourceType"), PSST_AVAILABLE).ConstData(), "Available source");
}

// Saves one holder with four different kinds and checks that each comes back as its own type with
// its values. The holder is written twice, at the current base format and at one below it.
TEST_F(HandlerKinds, KindsRoundTripThroughFilesAndOldFilesKeepTheFirstLoopRule) {
  CAnimEventHolder *paeh = New<CAnimEventHolder>();
  CPuppetSoundAnimEvent *ppsae = New<CPuppetSoundAnimEvent>();
  ppsae->ssae_idSound = IDENT("Growl");
  ppsae->psae_psstSoundSourceType = PSST_MOVE;
  ppsae->ae_fFrame = 3.5f;
  // Set on the puppet event alone. It is two classes away from CAnimEvent, so the conversion of
  // the base members is shown to reach further derived kinds.
  ppsae->ae_bOIFL_OLD = TRUE;
  CJorrShakeEffectAnimEvent *pjseae = New<CJorrShakeEffectAnimEvent>();
  // Only the fall-off is changed, so the read-back can tell a stored value, 70, from a default
  // that was left alone, the hot spot of 10.
  pjseae->sseae_spShakingParams.sp_fFallOff = 70.0f;
  pjseae->sseae_idLocationAttachment = IDENT("Spine");
  CJorrFunctionCallAnimEvent *pjfcae = New<CJorrFunctionCallAnimEvent>();
  pjfcae->sfcae_idFunction = IDENT("DeathAir");
  CJorrMacroEvent *pjme = New<CJorrMacroEvent>();
  pjme->sme_idEvent = IDENT("DoorOpened");
  paeh->aeh_caeEvents.Add(ppsae);
  paeh->aeh_caeEvents.Add(pjseae);
  paeh->aeh_caeEvents.Add(pjfcae);
  paeh->aeh_caeEvents.Add(pjme);
  // Written now, the obsolete member means nothing; written as a file
  // before format 9 of the base, it gives the kind the first-loop rule.
  for (SLONG slBaseFormat : {AE_FORMAT, AE_FORMAT - 1}) {
    SCOPED_TRACE(slBaseFormat);
    // The list sets the format of CAnimEvent for this write. The kinds keep their own formats, so
    // the base format is the one thing that differs between the two passes.
    const std::string strFile = mftWrite(mdTypeOf<CAnimEventHolder>(), paeh, {{mdTypeOf<CAnimEvent>(), slBaseFormat}});
    CAnimEventHolder *paehRead = mftReadObject<CAnimEventHolder>(strFile);
    ASSERT_NE(paehRead, nullptr);
    ASSERT_EQ(paehRead->aeh_caeEvents.Count(), 4);
    CAnimEvent *paeSound = paehRead->aeh_caeEvents[0];
    // The exact type is asserted before the static_cast that follows, here and for the other
    // events; a wrong type ends the test before it is used as another class.
    ASSERT_EQ(paeSound->mdGetDataType(), mdTypeOf<CPuppetSoundAnimEvent>());
    const CPuppetSoundAnimEvent &psae = *static_cast<CPuppetSoundAnimEvent *>(paeSound);
    EXPECT_EQ(psae.ssae_idSound, IDENT("Growl"));
    EXPECT_EQ(psae.psae_psstSoundSourceType, PSST_MOVE);
    EXPECT_EQ(psae.ae_fFrame, 3.5f);
    // The sound event was written with no flags. At AE_FORMAT it must read back 0, and at
    // AE_FORMAT - 1 the obsolete member turns into AEF_ONLY_FIRST_LOOP.
    EXPECT_EQ(psae.ae_ulFlags, slBaseFormat < AE_FORMAT ? (ULONG)AEF_ONLY_FIRST_LOOP : 0UL);
    ASSERT_EQ(paehRead->aeh_caeEvents[1]->mdGetDataType(), mdTypeOf<CJorrShakeEffectAnimEvent>());
    const CJorrShakeEffectAnimEvent &jseae = *static_cast<CJorrShakeEffectAnimEvent *>(paehRead->aeh_caeEvents[1]);
    EXPECT_EQ(jseae.sseae_spShakingParams.sp_fFallOff, 70.0f);
    EXPECT_EQ(jseae.sseae_spShakingParams.sp_fHotSpot, 10.0f);
    EXPECT_EQ(jseae.sseae_idLocationAttachment, IDENT("Spine"));
    ASSERT_EQ(paehRead->aeh_caeEvents[2]->mdGetDataType(), mdTypeOf<CJorrFunctionCallAnimEvent>());
    EXPECT_EQ(static_cast<CJorrFunctionCallAnimEvent *>(paehRead->aeh_caeEvents[2])->sfcae_idFunction,
              IDENT("DeathAir"));
    ASSERT_EQ(paehRead->aeh_caeEvents[3]->mdGetDataType(), mdTypeOf<CJorrMacroEvent>());
    EXPECT_EQ(static_cast<CJorrMacroEvent *>(paehRead->aeh_caeEvents[3])->sme_idEvent, IDENT("DoorOpened"));
    // Each pass reads a new holder and deletes it. The source holder is needed by both passes and
    // goes after the loop.
    obDeleteObject(paehRead);
  }
  obDeleteObject(paeh);
}

}  // namespace
