// Evaluating an anim queue's states into the channels of named targets:
// fading between states, skipped states, missing animations and targets,
// and the motion handlers' hooks.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/EnvelopeSampling.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Base/Log/Log.h"
#include "Console/ConsoleServices.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A rotation of the angle about z.
Quaternion EeRotZ(FLOAT fAngle) { return Quaternion(0, 0, std::sin(fAngle / 2), std::cos(fAngle / 2)); }

// Log listener that appends each line to the vector passed as user data. The text is taken by its
// length, without relying on a terminator.
void EeHear(void *pvHeard, ULONG, const char *pchLine, INDEX ctLength) {
  static_cast<std::vector<std::string> *>(pvHeard)->emplace_back(pchLine, (size_t)ctLength);
}

// A recording handler that lifts every strength result by one.
class CEeHandler : public CMotionHandler {
public:
  std::vector<std::string> eh_astrCalls;
  void BeginEvaluation(void) override { eh_astrCalls.push_back("begin"); }
  void EndEvaluation(void) override { eh_astrCalls.push_back("end"); }
  // Adds to the value it is given instead of replacing it, and returns TRUE to report the channel
  // as changed.
  BOOL AdjustStrength(const IDENT &, const FLOAT &, FLOAT &fResult) override {
    eh_astrCalls.push_back("strength");
    fResult += 1.0f;
    return TRUE;
  }
};

// Adds a running console and a log listener to a queue with three animations, so that both
// evaluated values and warnings can be checked. TearDown undoes this in the reverse order.
class EnvelopeEvaluation : public CAnimTestFixture {
protected:
  Ptr<CAnimSet> ee_pas;
  Ptr<CAnimHost> ee_pah;
  CAnimTestQueue ee_aq;
  std::vector<std::string> ee_astrHeard;

  void SetUp() override {
    CAnimTestFixture::SetUp();
    svcStartConsole();
    conAddLogListener(EeHear, &ee_astrHeard);
    ee_pas = mdlNewAnimSet();
    // "X" turns "Bone" by 90 degrees about z, "Y" by 180; "Z" sets
    // "Morph" to 0.8 and "Bone"'s position.
    atsAddEnvelope<CQuatAnimEnvelope>(atsAddAnimation(ee_pas, "X", 0, 10, 10.0f), "Bone",
                                      {{0, EeRotZ(1.5707964f)}});
    atsAddEnvelope<CQuatAnimEnvelope>(atsAddAnimation(ee_pas, "Y", 0, 10, 10.0f), "Bone",
                                      {{0, EeRotZ(3.1415927f)}});
    CAnimation *panZ = atsAddAnimation(ee_pas, "Z", 0, 10, 10.0f);
    atsAddEnvelope<CFloatAnimEnvelope>(panZ, "Morph", {{0, 0.8f}});
    CVec3LenAnimEnvelope *pael = atsAddEnvelope<CVec3LenAnimEnvelope>(panZ, "Bone", {{0, Vector3f(0, 2, 0)}});
    // The position key is made for a target of length 1, so a longer target moves proportionally
    // further.
    pael->ae_fOneOverLength = 1.0f;
    ee_pas->mdPostRead();
    ee_pah = mdlNewAnimHost();
    ee_pah->AddAnimSet(ee_pas);
    ee_aq.atq_pah = ee_pah;
  }
  void TearDown() override {
    // The override is global and would otherwise carry over into later tests, pointing at a host
    // that lived only in the test that set it.
    mdlSetEvaluationHostOverride(nullptr);
    // Must name the same function and vector as when added. The vector goes with the fixture, so a
    // listener left behind would write into freed memory.
    conRemoveLogListener(EeHear, &ee_astrHeard);
    svcStopConsole();
    CAnimTestFixture::TearDown();
  }
  // A state opened at the time, with one animation of strength 1.
  void OpenState(DOUBLE dAt, FLOAT fFade, const char *strAnim) {
    // The clock is set first because the new state starts at the current time. It stays there
    // afterwards, so tests move it on themselves.
    SetNow(dAt);
    CAnimQueue::NewClearState(&ee_aq, fFade);
    CAnimQueue::AddAnim(&ee_aq, IDENT(strAnim), PAF_LOOPING, 1.0f, 1.0f, 0);
  }
  // The rotation of "Bone" evaluated now, from the identity.
  Quaternion BoneRotation(BOOL *pbChanged = nullptr) {
    Quaternion q = Quaternion::Identity();
    // An ASSERT would not compile here, as it returns without a value from a function that must
    // return one.
    EXPECT_TRUE(mdlBeginEvaluation(&ee_aq));
    const BOOL bChanged = mdlEvaluateRotationChannel(q, IDENT("Bone"));
    mdlEndEvaluation(&ee_aq);
    if (pbChanged != nullptr) *pbChanged = bChanged;
    return q;
  }
  INDEX CountHeard(const std::string &strPart) {
    return (INDEX)std::count_if(ee_astrHeard.begin(), ee_astrHeard.end(),
                                [&](const std::string &str) { return str.find(strPart) != std::string::npos; });
  }
};

// Compares component by component, so q and -q count as different although they are the same
// rotation.
void EeExpectQuat(const Quaternion &q, const Quaternion &qExpected) {
  EXPECT_NEAR(q.x, qExpected.x, 1e-5f);
  EXPECT_NEAR(q.y, qExpected.y, 1e-5f);
  EXPECT_NEAR(q.z, qExpected.z, 1e-5f);
  EXPECT_NEAR(q.w, qExpected.w, 1e-5f);
}

}  // namespace

TEST_F(EnvelopeEvaluation, AStateHalfwayThroughItsFadeGivesTheRotationHalfwayFromTheDefault) {
  OpenState(0.0, 0.5f, "X");
  SetNow(0.25);
  BOOL bChanged = FALSE;
  const Quaternion q = BoneRotation(&bChanged);
  EXPECT_TRUE(bChanged);
  // 0.25 s into a fade of 0.5 s is a factor of 0.5: 45 of the 90 degrees.
  EeExpectQuat(q, mdlBlendRotation(Quaternion::Identity(), EeRotZ(1.5707964f), 0.5f));
}

TEST_F(EnvelopeEvaluation, ANewerStateFadingInBlendsOverTheOlderOne) {
  OpenState(0.0, 0.5f, "X");
  OpenState(1.0, 1.0f, "Y");
  SetNow(1.3);  // the newer one at 0.3, the older one fully faded in
  const Quaternion q = BoneRotation();
  ASSERT_EQ(mdlGetEvaluatedStates().Count(), 0);  // cleared by the end
  // The newer state weighs 0.3 / 1.0 = 0.3, so the result is 90 + 0.3 * 90 = 117 degrees.
  EeExpectQuat(q, mdlBlendRotation(EeRotZ(1.5707964f), EeRotZ(3.1415927f), 0.3f));
}

TEST_F(EnvelopeEvaluation, StatesThatStartLaterAreSkippedAndOlderOnesBeyondAFadedStateAreNot) {
  OpenState(0.0, 0.5f, "X");
  OpenState(2.0, 0.5f, "Y");
  // The clock goes back to before the second state was opened, while both states stay in the
  // queue.
  SetNow(1.0);  // the newer state lies ahead
  ASSERT_TRUE(mdlBeginEvaluation(&ee_aq));
  ASSERT_EQ(mdlGetEvaluatedStates().Count(), 1);
  // Index 0 is the older state, the one of "X".
  EXPECT_EQ(mdlGetEvaluatedStates()[0].ple_ppli, &ee_aq.aq_paqi->aq_aplLists[0]);
  EXPECT_EQ(mdlGetEvaluatedAnims().Count(), 1);
  Quaternion q = Quaternion::Identity();
  mdlEvaluateRotationChannel(q, IDENT("Bone"));
  mdlEndEvaluation(&ee_aq);
  EeExpectQuat(q, EeRotZ(1.5707964f));

  // Nothing plays before the first state opens.
  SetNow(-1.0);
  EXPECT_FALSE(mdlBeginEvaluation(&ee_aq));
  // Ending is still called after a beginning that returned FALSE.
  mdlEndEvaluation(&ee_aq);
}

TEST_F(EnvelopeEvaluation, TargetsNoAnimationAddressesKeepFlagZeroAndTheirDefault) {
  OpenState(0.0, 0.0f, "Z");
  SetNow(0.1);
  CEvaluationQuery eq;
  // Ascending by the identifiers' values, as the lookup tables are.
  std::vector<IDENT> aid = {IDENT("Bone"), IDENT("Morph"), IDENT("Nobody")};
  std::sort(aid.begin(), aid.end(), mdlIdentValueLess);
  for (const IDENT &id : aid) {
    // The arrays run in parallel: entry i of every channel belongs to identifier i, so all of them
    // grow together here.
    eq.eq_aidEnvelopes.Push() = id;
    // The starting values differ from anything "Z" would set, so an untouched entry can be told
    // from an evaluated one.
    eq.eq_aseStrengths.Push().Reset(0.25f);
    eq.eq_apePositions.Push().Reset(Vector3f(1, 1, 1));
    eq.eq_afPosLengths.Push() = 3.0f;
  }
  ASSERT_TRUE(mdlBeginEvaluation(&ee_aq));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&ee_aq);
  for (INDEX i = 0; i < 3; i++) {
    // Sorting goes by identifier value, which need not follow the alphabet, so the expectations
    // are picked by name and not by index.
    const std::string strTarget = eq.eq_aidEnvelopes[i].GetName();
    const CStrengthEval &se = eq.eq_aseStrengths[i];
    const CPositionEval &pe = eq.eq_apePositions[i];
    if (strTarget == "Morph") {
      EXPECT_EQ(se.er_ulChanged, 1u);
      EXPECT_FLOAT_EQ(se.er_vResult, 0.8f);
    } else {
      EXPECT_EQ(se.er_ulChanged, 0u) << strTarget;
      // An exact comparison is right here, because the default must not have been written at all.
      EXPECT_EQ(se.er_vResult, 0.25f) << strTarget;
    }
    if (strTarget == "Bone") {
      // Scaled by the target's length against the one the keys were made for.
      EXPECT_EQ(pe.er_ulChanged, 1u);
      // Key value 2, target length 3 and a factor of 1 give 2 * 3 * 1 = 6.
      EXPECT_FLOAT_EQ(pe.er_vResult.y, 6.0f);
    } else {
      EXPECT_EQ(pe.er_ulChanged, 0u) << strTarget;
      EXPECT_EQ(pe.er_vResult, Vector3f(1, 1, 1)) << strTarget;
    }
  }
}

TEST_F(EnvelopeEvaluation, AShortChannelArrayLeavesItsKindOut) {
  OpenState(0.0, 0.0f, "X");
  SetNow(0.1);
  CEvaluationQuery eq;
  std::vector<IDENT> aid = {IDENT("Bone"), IDENT("Other")};
  std::sort(aid.begin(), aid.end(), mdlIdentValueLess);
  for (const IDENT &id : aid) eq.eq_aidEnvelopes.Push() = id;
  // The count does not match the two identifiers, so rotations are skipped as a whole, including
  // the entry that does exist.
  eq.eq_areRotations.Push().Reset(Quaternion::Identity());  // one for two targets
  ASSERT_TRUE(mdlBeginEvaluation(&ee_aq));
  mdlEvaluateEnvelopes(eq);
  mdlEndEvaluation(&ee_aq);
  EXPECT_EQ(eq.eq_areRotations[0].er_ulChanged, 0u);
  EeExpectQuat(eq.eq_areRotations[0].er_vResult, Quaternion::Identity());

  eq.Clear();
  EXPECT_EQ(eq.eq_aidEnvelopes.Count(), 0);
  EXPECT_EQ(eq.eq_areRotations.Count(), 0);
}

TEST_F(EnvelopeEvaluation, AMissingAnimationWarnsOnceAndNotWithAnOverrideHost) {
  OpenState(0.0, 0.0f, "Missing");
  CAnimQueue::AddAnim(&ee_aq, IDENT("X"), PAF_LOOPING, 1.0f, 1.0f, 0);
  SetNow(0.1);
  BOOL bChanged = FALSE;
  // The missing animation is left out without disturbing the other one in the same state: "X"
  // still gives its full 90 degrees.
  EeExpectQuat(BoneRotation(&bChanged), EeRotZ(1.5707964f));
  // A second evaluation meets the same missing name again, which must not add a second warning.
  BoneRotation();
  EXPECT_EQ(CountHeard("Can't find animation 'Missing' in anim host"), 1);

  // The override host is searched instead, silently.
  Ptr<CAnimHost> pahEmpty = mdlNewAnimHost();
  mdlSetEvaluationHostOverride(pahEmpty);
  ee_astrHeard.clear();
  // A name not warned about before, so the silence comes from the override and not from the
  // warning having been given already.
  CAnimQueue::AddAnim(&ee_aq, IDENT("AlsoMissing"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // "X" is in the fixture's host but not in the empty override, so nothing is left to evaluate.
  EXPECT_FALSE(mdlBeginEvaluation(&ee_aq));
  mdlEndEvaluation(&ee_aq);
  EXPECT_EQ(CountHeard("Can't find animation"), 0);
}

TEST_F(EnvelopeEvaluation, MotionHandlersTakePartInEveryStepInOrder) {
  CEeHandler mh;
  CAnimQueue::NewClearState(&ee_aq, 0.0f);
  ee_aq.aq_paqi->aq_amhMotionHandlers.Add(&mh);
  // With a handler the evaluation runs though nothing plays.
  ASSERT_TRUE(mdlBeginEvaluation(&ee_aq));
  FLOAT f = 0.5f;
  EXPECT_TRUE(mdlEvaluateStrengthChannel(f, IDENT("Morph")));
  // Nothing plays, so the handler starts from the caller's value: 0.5 + 1 = 1.5.
  EXPECT_EQ(f, 1.5f);
  mdlEndEvaluation(&ee_aq);
  EXPECT_EQ(mh.eh_astrCalls, (std::vector<std::string>{"begin", "strength", "end"}));
  // The queue holds a plain pointer to a local handler, so it has to be taken out before the
  // handler goes out of scope.
  ee_aq.aq_paqi->aq_amhMotionHandlers.RemoveValue(&mh);
}
