// The puppet kinds of animation events: under a puppet's handler each calls
// its operation on the puppet; under any other handler it logs its own
// message and does nothing; their texts and file declarations.
#include "Game/Puppet/AnimEvents/PuppetActionAnimEvents.h"
#include "Game/Puppet/AnimEvents/PuppetLookAnimEvents.h"
#include "Game/Puppet/AnimEvents/ToolAnimEvents.h"
#include "Game/Puppet/PuppetAnimEventHandler.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Game/Weapons/AnimEvents/WeaponAnimEventHandler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A puppet (legged or not) that records what the events ask of it.
template<class TBase> class TRecordingPuppet : public TBase {
public:
  // Holds one text per call, in the order of the calls. The tests compare the whole list, so an
  // extra or repeated call fails them just as a missing one does.
  std::vector<std::string> rp_astrCalls;
  // The model the puppet claims to have. It is null unless a test sets it, and a test that points
  // it at a local model must clear it again before that model goes.
  CModelRenderable *rp_pmr = nullptr;

  void Note(const std::string &str) { rp_astrCalls.push_back(str); }
  static std::string Id(const IDENT &id) { return id.GetName(); }
  CModelRenderable *GetModelRenderable(void) override { return rp_pmr; }
  // Joins the two names with a slash, so an event without a forced attack leaves the part after it
  // empty: a blast of Pistol alone is noted as "Blast Pistol/".
  void OnShootAnimEvent(const IDENT &idBlast, const IDENT &idForced) override {
    Note("Blast " + Id(idBlast) + "/" + Id(idForced));
  }
  void OnMaterialEffectAnimEvent(const IDENT &idTerm, const IDENT &idAtt) override {
    Note("MaterialEffect " + Id(idTerm) + "/" + Id(idAtt));
  }
  void OnMeleeDamageAnimEvent(const IDENT &idBlast) override { Note("OnMeleeDamageAnimEvent " + Id(idBlast)); }
  void ReleaseSpawnee(const IDENT &idAtt) override { Note("ReleaseSpawnee " + Id(idAtt)); }
  // Notes just whether a tool came along, not which one. std::to_string writes a float with six
  // decimals, so a period of 0.25 with animation 5 and a tool reads "DrawTool 0.250000/5/tool".
  void OnDrawToolAnimEvent(FLOAT fPeriod, ULONG ulAnim, CCharacterTool *pct) override {
    Note("DrawTool " + std::to_string(fPeriod) + "/" + std::to_string(ulAnim) + (pct != nullptr ? "/tool" : "/null"));
  }
  void OnStoreToolAnimEvent(FLOAT fPeriod, ULONG ulAnim) override {
    Note("StoreTool " + std::to_string(fPeriod) + "/" + std::to_string(ulAnim));
  }
  void OnAttachToolAnimEvent(FLOAT fPeriod, ULONG ulAnim) override {
    Note("AttachTool " + std::to_string(fPeriod) + "/" + std::to_string(ulAnim));
  }
  void OnDetachToolAnimEvent(ULONG ulAnim) override { Note("DetachTool " + std::to_string(ulAnim)); }
  void ThrowToolsOnDeath(void) override { Note("ThrowToolsOnDeath"); }
  // Writes the death damage type as it stands during the call, so the text also proves that the
  // event sets the type before it asks for the explosion. The real explosion is not run, which
  // keeps the puppet usable for the kinds that follow.
  void Explode(void) override { Note("Explode " + std::to_string((INDEX)this->en_dmtDeathDamageType)); }
  void ShowAttachmentByEvent(const IDENT &idAtt) override { Note("ShowAttachment " + Id(idAtt)); }
  void HideAttachmentByEvent(const IDENT &idAtt) override { Note("HideAttachment " + Id(idAtt)); }
};
// Adds the two operations that the ragdoll and step events ask of a legged puppet. The plain
// recording puppet lacks them, which lets a test tell the two classes apart.
class CRecordingLeggedPuppet : public TRecordingPuppet<CLeggedPuppetEntity> {
public:
  void SetRagdollMechanism(void) override { Note("SetRagdollMechanism"); }
  // The foot is written as its number, so a right foot on the default attachment gives "Step
  // Error/2".
  void SpawnStepEffects(const IDENT &idAtt, INDEX iSide) override { Note("Step " + Id(idAtt) + "/" + std::to_string(iSide)); }
};
using CRecordingPuppet = TRecordingPuppet<CPuppetEntity>;

// A marker's target that notes its destruction.
class CRecordingTarget : public SBaseEntity {
public:
  // Counts instead of being destroyed: the override replaces the base behaviour, so the target
  // stays valid after the call and the test deletes it itself.
  INDEX rt_ctDestroyed = 0;
  void OnDestroy(INDEX) override { rt_ctDestroyed++; }
};

// Differs from the serial 3 that the tests pass beside it, so an event that handed on the wrong
// one of the two would show up in the noted text.
const ULONG _ulPlayedAnim = 77;

// One row per kind, shared by the tests that run through all kinds. A kind added to the table is
// thereby checked under wrong handlers, under a puppet's handler and without a puppet.
struct SKindCase {
  const char *kc_strName;
  // Makes a new event on each call, so no test sees fields or state left by another. The caller
  // owns the event and deletes it with obDeleteObject.
  std::function<CAnimEvent *(void)> kc_pfNew;
  // The exact line logged under a handler that is not a puppet's, with its line break, since whole
  // lines are compared.
  const char *kc_strWrongHandler;
  const char *kc_strCall;  // what a living legged puppet is asked; "" for nothing
};

// Creates the event through its data type and then lets pfSet change fields. Without pfSet the
// event keeps its defaults, which is how the table checks them too. T has to be named by the
// caller, as it cannot be deduced from a lambda.
template<class T> CAnimEvent *NewEvent(std::function<void(T &)> pfSet = nullptr) {
  T *pae = memNewTypedObject<T>(mdTypeOf<T>());
  if (pfSet) pfSet(*pae);
  return pae;
}

// Expected calls follow from the fields set here, the defaults and the animation number. DrawTool
// sets nothing, so its default period 0.5, animation 77 and no tool give "DrawTool
// 0.500000/77/null". Four rows expect no call: Appear and Disappear work through the model,
// ThrowDeathTools waits for death, and VedOzi needs another class of puppet.
std::vector<SKindCase> KindCases(void) {
  return {
    {"Fire", [] { return NewEvent<CPuppetFireAnimEvent>([](auto &e) { e.pfae_idBlast = IDENT("Pistol"); }); },
     "Puppet shooting blast animation event can be started only on puppet entities.\n", "Blast Pistol/"},
    {"MaterialEffect", [] { return NewEvent<CPuppetMaterialEffectAnimEvent>([](auto &e) {
       e.pme_idEffectTerm = IDENT("Dust");
       e.pme_idAttachment = IDENT("Foot");
     }); },
     "Puppet material effect animation event can be started only on puppet entities.\n", "MaterialEffect Dust/Foot"},
    {"Melee", [] { return NewEvent<CMeleeDamageAnimEvent>([](auto &e) { e.mdae_idBlast = IDENT("Punch"); }); },
     "Melee damage blast animation event can be started only on puppet entities.\n", "OnMeleeDamageAnimEvent Punch"},
    {"Ragdoll", [] { return NewEvent<CRagdollAnimEvent>(); },
     "Ragdoll event can be started only on legged puppet entities.\n", "SetRagdollMechanism"},
    {"Step", [] { return NewEvent<CAnimEventStep>([](auto &e) { e.aes_sftStepFootType = SFT_RIGHT_FOOT; }); },
     "Step event can be started only on puppet entities.\n", "Step Error/2"},
    {"ReleaseSpawnee", [] { return NewEvent<CPuppetReleaseSpawneeAnimEvent>([](auto &e) { e.psae_idAttachment = IDENT("Mouth"); }); },
     "Puppet release spawnee animation event can be started only on puppet entities.\n", "ReleaseSpawnee Mouth"},
    {"DrawTool", [] { return NewEvent<CDrawToolAnimEvent>(); },
     "Draw tool animation event can be started only on puppet entities.\n", "DrawTool 0.500000/77/null"},
    {"StoreTool", [] { return NewEvent<CStoreToolAnimEvent>(); },
     "Store tool animation event can be started only on puppet entities.\n", "StoreTool 0.500000/77"},
    {"AttachTool", [] { return NewEvent<CAttachToolAnimEvent>(); },
     "Tool attaching animation event can be started only on puppet entities.\n", "AttachTool 1.000000/77"},
    {"DetachTool", [] { return NewEvent<CDetachToolAnimEvent>(); },
     "Tool detaching animation event can be started only on puppet entities.\n", "DetachTool 77"},
    {"Disappear", [] { return NewEvent<CPuppetDisappearAnimEvent>(); },
     "Disappear animation event can be started only on puppet entities.\n", ""},
    {"Appear", [] { return NewEvent<CPuppetAppearAnimEvent>(); },
     "Appear animation event can be started only on puppet entities.\n", ""},
    {"ThrowDeathTools", [] { return NewEvent<CThrowDeathToolsAnimEvent>(); },
     "Death tool throw event can be started only on puppet entities.\n", ""},
    {"ShowAttachment", [] { return NewEvent<CShowAttachmentAnimEvent>([](auto &e) { e.saae_idAttachment = IDENT("Helmet"); }); },
     "Show attachment animation event be started only on puppet entities.\n", "ShowAttachment Helmet"},
    {"HideAttachment", [] { return NewEvent<CHideAttachmentAnimEvent>([](auto &e) { e.haae_idAttachment = IDENT("Helmet"); }); },
     "Hide attachment animation event be started only on puppet entities.\n", "HideAttachment Helmet"},
    {"Explode", [] { return NewEvent<CPuppetExplodeAnimEvent>(); },
     "Explode tool animation event can be started only on puppet entities.\n", "Explode 11"},
    {"VedOzi", [] { return NewEvent<CVedOziDestroyTargetAnimEvent>(); },
     "VedOzi animation event can be started only on puppet entities.\n", ""},
  };
}

class PuppetAnimEventKinds : public ::testing::Test {
protected:
  // Copied when the fixture is constructed, before any test can seed the global generator, and
  // written back in TearDown so that a seeded test does not change the numbers later tests draw.
  SRandomState pk_rs = mth_rsRandom;
  CRecordingLeggedPuppet *pk_penLegged = nullptr;
  CRecordingPuppet *pk_penPlain = nullptr;
  // Points at the legged puppet, which accepts every kind in the table but VedOzi. Tests that need
  // another puppet, or none, make their own handler.
  CPuppetAnimEventHandler pk_paeh;

  void SetUp(void) override {
    // The thread is registered and the types are declared before the first object is made from its
    // data type. The project's block comes last, as its classes build on those of the engine.
    thrRegisterMainThread();
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    mdDeclareModuleBlocks("BrovikVimo_Project");
    // The object is a recording puppet, but it is created under the data type of the game class,
    // because the recording class has none of its own. Checks by data type therefore see an
    // ordinary legged puppet.
    pk_penLegged = memNewTypedObject<CRecordingLeggedPuppet>(mdTypeOf<CLeggedPuppetEntity>());
    // Being alive matters to two kinds: Appear reports a living puppet, and ThrowDeathTools does
    // nothing for one.
    pk_penLegged->en_pnfNetFlags = PNF_ALIVE;
    pk_penPlain = memNewTypedObject<CRecordingPuppet>(mdTypeOf<CPuppetEntity>());
    pk_paeh.saeh_henEntity = Handle<CEntity>(pk_penLegged);
  }
  void TearDown(void) override {
    obDeleteObject(pk_penLegged);
    obDeleteObject(pk_penPlain);
    mth_rsRandom = pk_rs;
  }
};

}  // namespace

// Runs each of the 17 kinds under four handlers, 68 starts in all. Each start must return FALSE
// and log its own message exactly once.
TEST_F(PuppetAnimEventKinds, UnderAnyHandlerButAPuppetsEachKindLogsItsMessageAndDoesNothing) {
  CJorrAnimEventHandler saeh;
  CWeaponAnimEventHandler waeh;
  // Both handlers do point at a living legged puppet. The refusal must thus come from the class of
  // the handler and not from a missing entity.
  saeh.saeh_henEntity = Handle<CEntity>(pk_penLegged);
  waeh.saeh_henEntity = Handle<CEntity>(pk_penLegged);
  CAnimEventHandler aeh;
  // A null handler is among the wrong ones: it has to be reported like the others, so an event
  // must test the handler before it uses it.
  CAnimEventHandler *apaeh[] = {nullptr, &aeh, &saeh, &waeh};
  for (const SKindCase &kc : KindCases()) {
    CAnimEvent *pae = kc.kc_pfNew();
    for (CAnimEventHandler *paeh : apaeh) {
      // A new log catcher for each start keeps the lines of one handler from being counted for the
      // next.
      CLogLines ll;
      EXPECT_FALSE(pae->Start(paeh, nullptr, 3, _ulPlayedAnim)) << kc.kc_strName;
      EXPECT_EQ(ll.Lines(), std::vector<std::string>({kc.kc_strWrongHandler})) << kc.kc_strName;
    }
    obDeleteObject(pae);
  }
  EXPECT_TRUE(pk_penLegged->rp_astrCalls.empty());
  // Explode changes a field besides calling an operation, so an empty call list alone would not
  // prove that it did nothing.
  EXPECT_EQ(pk_penLegged->en_dmtDeathDamageType, DMT_NONE);
}

// Takes the same table through the puppet's handler and compares what the puppet noted with the
// row's expected call.
TEST_F(PuppetAnimEventKinds, UnderAPuppetsHandlerEachKindCallsItsOperationQuietly) {
  for (const SKindCase &kc : KindCases()) {
    CAnimEvent *pae = kc.kc_pfNew();
    // The puppet is shared by all kinds, so its notes are dropped before each start to leave just
    // the calls of this one.
    pk_penLegged->rp_astrCalls.clear();
    CLogLines ll;
    // FALSE is also the answer of a start that worked: these events act once and do not stay
    // active, so nothing has to be ended later.
    EXPECT_FALSE(pae->Start(&pk_paeh, nullptr, 3, _ulPlayedAnim)) << kc.kc_strName;
    // An empty text in the table stands for no call at all, and so becomes an empty list and not a
    // list holding one empty text.
    const std::vector<std::string> astrExpected =
      kc.kc_strCall[0] != 0 ? std::vector<std::string>({kc.kc_strCall}) : std::vector<std::string>();
    EXPECT_EQ(pk_penLegged->rp_astrCalls, astrExpected) << kc.kc_strName;
    // The VedOzi kind names its own entity class; showing and hiding a
    // living puppet without a model report that; every other kind is silent.
    const std::string strName = kc.kc_strName;
    if (strName == "Appear") {
      EXPECT_EQ(ll.Lines(), std::vector<std::string>({"SPuppet::Appear() called on a puppet that is marked as alive.\n"}));
    } else if (strName == "Disappear") {
      EXPECT_EQ(ll.Lines(), std::vector<std::string>({"SPuppet::Disappear() called on a puppet that is already hidden.\n"}));
    } else if (strName != "VedOzi") {
      EXPECT_TRUE(ll.Lines().empty()) << kc.kc_strName;
    }
    obDeleteObject(pae);
  }
  // Explode left its damage type on the puppet, and no later row resets it. This is the value 11
  // in the noted "Explode 11".
  EXPECT_EQ(pk_penLegged->en_dmtDeathDamageType, DMT_EXPLOSION);
}

// Covers the two ways to have no puppet: a handler that was never given one, and a handler whose
// puppet has been deleted since.
TEST_F(PuppetAnimEventKinds, WithoutALivePuppetNothingHappensAndNothingIsLogged) {
  CPuppetAnimEventHandler paehNone;
  CPuppetAnimEventHandler paehGone;
  CRecordingPuppet *pen = memNewTypedObject<CRecordingPuppet>(mdTypeOf<CPuppetEntity>());
  paehGone.saeh_henEntity = Handle<CEntity>(pen);
  // The handler keeps its handle while the entity goes away. Each kind must find out through the
  // handle that nothing is there and must not use the old pointer.
  obDeleteObject(pen);
  for (const SKindCase &kc : KindCases()) {
    const std::string strName = kc.kc_strName;
    if (strName == "Ragdoll" || strName == "Step" || strName == "VedOzi") continue;  // their own messages, below
    CAnimEvent *pae = kc.kc_pfNew();
    for (CAnimEventHandler *paeh : {&paehNone, &paehGone}) {
      CLogLines ll;
      EXPECT_FALSE(pae->Start(paeh, nullptr, 0, 0)) << strName;
      EXPECT_TRUE(ll.Lines().empty()) << strName;
    }
    obDeleteObject(pae);
  }
}

// These three need more than any puppet, so under a puppet's handler they log a second message
// that names the needed class. It differs from the one for a wrong handler: "legged puppet
// entities" instead of "puppet entities" for a step.
TEST_F(PuppetAnimEventKinds, RagdollStepAndVedOziNameTheClassTheyNeed) {
  CPuppetAnimEventHandler paehPlain;
  paehPlain.saeh_henEntity = Handle<CEntity>(pk_penPlain);
  CPuppetAnimEventHandler paehNone;
  CAnimEventStep aeStep;
  CRagdollAnimEvent aeRagdoll;
  CVedOziDestroyTargetAnimEvent aeVedOzi;
  // A puppet of the wrong class and no puppet at all must give the same messages, since in both
  // cases the entity is not of the needed class.
  for (CPuppetAnimEventHandler *paeh : {&paehPlain, &paehNone}) {
    CLogLines ll;
    EXPECT_FALSE(aeStep.Start(paeh, nullptr, 0, 0));
    EXPECT_FALSE(aeRagdoll.Start(paeh, nullptr, 0, 0));
    EXPECT_FALSE(aeVedOzi.Start(paeh, nullptr, 0, 0));
    // One catcher spans the three starts, so this also checks that each logs once and in the order
    // of the starts.
    EXPECT_EQ(ll.Lines(), std::vector<std::string>({"Step event can be started only on legged puppet entities.\n",
                                                    "Ragdoll event can be started only on legged puppet entities.\n",
                                                    "VedOzi animation event can be started only on VedOzi puppet entity.\n"}));
  }
  EXPECT_TRUE(pk_penPlain->rp_astrCalls.empty());
}

// Checks when the alternative blast may be chosen: it takes both an alternative and a forced
// attack.
TEST_F(PuppetAnimEventKinds, FireTakesTheAlternativeAboutHalfTheTimeOnlyWithAForcedAttack) {
  // Fixed seeds make the count of alternatives below the same on every run, so the limits cannot
  // fail by chance.
  mthSetRandomSeed(0x2545F491u, 0x9E3779B9u);
  CPuppetFireAnimEvent ae;
  ae.pfae_idBlast = IDENT("Single");
  ae.pfae_idAlternativeBlast = IDENT("Burst");
  // No forced attack: always the blast, and no number is drawn.
  const SRandomState rsBefore = mth_rsRandom;
  for (INDEX i = 0; i < 50; i++) ae.Start(&pk_paeh, nullptr, (ULONG)i, 0);
  // An unchanged generator state shows that the choice was skipped, not merely that it fell on the
  // plain blast 50 times.
  EXPECT_EQ(rsBefore.rs_ulA, mth_rsRandom.rs_ulA);
  EXPECT_EQ(pk_penLegged->rp_astrCalls, std::vector<std::string>(50, "Blast Single/"));
  // With one, the alternative about half of the time; the forced attack goes along.
  pk_penLegged->rp_astrCalls.clear();
  ae.pfae_idForcedAttack = IDENT("Rage");
  const INDEX ctStarts = 2000;
  for (INDEX i = 0; i < ctStarts; i++) ae.Start(&pk_paeh, nullptr, (ULONG)i, 0);
  INDEX ctAlternative = 0, ctBlast = 0;
  for (const std::string &str : pk_penLegged->rp_astrCalls) {
    if (str == "Blast Burst/Rage") ctAlternative++;
    if (str == "Blast Single/Rage") ctBlast++;
  }
  // The two texts must account for all 2000 starts, which rules out a missing call as well as a
  // lost forced attack.
  EXPECT_EQ(ctAlternative + ctBlast, ctStarts);
  // With 2000 starts the limits are 900 and 1100, both excluded, so 901 to 1099 alternatives pass.
  EXPECT_GT(ctAlternative, ctStarts * 45 / 100);
  EXPECT_LT(ctAlternative, ctStarts * 55 / 100);
  // A forced attack without an alternative keeps the blast.
  pk_penLegged->rp_astrCalls.clear();
  ae.pfae_idAlternativeBlast = IDENT();
  ae.Start(&pk_paeh, nullptr, 0, 0);
  EXPECT_EQ(pk_penLegged->rp_astrCalls, std::vector<std::string>({"Blast Single/Rage"}));
}

TEST_F(PuppetAnimEventKinds, DeathToolsAreThrownOnlyOnceThePuppetIsDead) {
  CThrowDeathToolsAnimEvent ae;
  // A further flag is set beside the alive one, and it stays when the puppet dies. The event must
  // therefore test the alive bit alone: flags of 0x1 are not zero, yet the puppet counts as dead.
  pk_penLegged->en_pnfNetFlags = PNF_ALIVE | 0x1;
  EXPECT_FALSE(ae.Start(&pk_paeh, nullptr, 0, 0));
  EXPECT_TRUE(pk_penLegged->rp_astrCalls.empty());
  pk_penLegged->en_pnfNetFlags = 0x1;
  EXPECT_FALSE(ae.Start(&pk_paeh, nullptr, 0, 0));
  EXPECT_EQ(pk_penLegged->rp_astrCalls, std::vector<std::string>({"ThrowToolsOnDeath"}));
}

TEST_F(PuppetAnimEventKinds, DrawToolPassesItsSpecificTool) {
  CDrawToolAnimEvent ae;
  // Unlike the default of 0.5, so the noted 0.250000 proves that the event's own period is passed
  // on.
  ae.dtae_fDrawingPeriod = 0.25f;
  ae.dtae_pctTool = new (mdTypeOf<CCharacterTool>()) CCharacterTool;
  ae.Start(&pk_paeh, nullptr, 0, 5);
  EXPECT_EQ(pk_penLegged->rp_astrCalls, std::vector<std::string>({"DrawTool 0.250000/5/tool"}));
}

TEST_F(PuppetAnimEventKinds, AppearAndDisappearShowAndHideThePuppetsModel) {
  CModelRenderable mr;
  pk_penLegged->rp_pmr = &mr;
  CPuppetDisappearAnimEvent aeDisappear;
  CPuppetAppearAnimEvent aeAppear;
  aeDisappear.Start(&pk_paeh, nullptr, 0, 0);
  EXPECT_TRUE(mr.IsHidden());
  // A second start must leave the model hidden, so the event sets the state and does not toggle
  // it.
  aeDisappear.Start(&pk_paeh, nullptr, 1, 0);
  EXPECT_TRUE(mr.IsHidden());
  aeAppear.Start(&pk_paeh, nullptr, 2, 0);
  EXPECT_FALSE(mr.IsHidden());
  // The model lives on this test's stack while the puppet lasts until TearDown, so the pointer is
  // cleared before the model goes out of scope.
  pk_penLegged->rp_pmr = nullptr;
}

// Follows the whole path of the event: from the handler to its puppet, from there to the action
// marker, and from the marker to one of its two targets.
TEST_F(PuppetAnimEventKinds, VedOziDestroysTheChosenTargetOfItsActionMarker) {
  CVQ1VedOziPuppetEntity *penVedOzi = memNewTypedObject<CVQ1VedOziPuppetEntity>(mdTypeOf<CVQ1VedOziPuppetEntity>());
  CVQ1VedOziMarkerEntity *penMarker = memNewTypedObject<CVQ1VedOziMarkerEntity>(mdTypeOf<CVQ1VedOziMarkerEntity>());
  CRecordingTarget *penTarget1 = memNewTypedObject<CRecordingTarget>(mdTypeOf<SBaseEntity>());
  CRecordingTarget *penTarget2 = memNewTypedObject<CRecordingTarget>(mdTypeOf<SBaseEntity>());
  penMarker->en_penToDestroy1 = Handle<CEntity>(penTarget1);
  penMarker->en_penToDestroy2 = Handle<CEntity>(penTarget2);
  CPuppetAnimEventHandler paeh;
  paeh.saeh_henEntity = Handle<CEntity>(penVedOzi);
  CVedOziDestroyTargetAnimEvent ae;
  CLogLines ll;
  // No action marker, or a link to an entity that is no marker: nothing.
  ae.Start(&paeh, nullptr, 0, 0);
  // A target stands in the marker's place here. The event has to check the class of the linked
  // entity before it reads the marker's fields from it.
  penVedOzi->en_penAction = Handle<CEntity>(penTarget2);
  ae.Start(&paeh, nullptr, 0, 0);
  EXPECT_EQ(penTarget1->rt_ctDestroyed + penTarget2->rt_ctDestroyed, 0);
  penVedOzi->en_penAction = Handle<CEntity>(penMarker);
  // A new event has m_bTarget1 set, so the first target is destroyed. Clearing the flag further
  // down turns the same event to the second one.
  ae.Start(&paeh, nullptr, 0, 0);
  EXPECT_EQ(penTarget1->rt_ctDestroyed, 1);
  EXPECT_EQ(penTarget2->rt_ctDestroyed, 0);
  ae.m_bTarget1 = FALSE;
  ae.Start(&paeh, nullptr, 0, 0);
  EXPECT_EQ(penTarget2->rt_ctDestroyed, 1);
  // A target that is gone is passed over.
  obDeleteObject(penTarget2);
  // The marker still holds its handle to the deleted second target, and m_bTarget1 is still FALSE,
  // so this start goes through a handle whose entity is gone.
  ae.Start(&paeh, nullptr, 0, 0);
  EXPECT_TRUE(ll.Lines().empty());
  obDeleteObject(penTarget1);
  obDeleteObject(penMarker);
  obDeleteObject(penVedOzi);
}

// The texts quote fields of the event, so each needed field is set first. The step keeps its
// default attachment, which is why it reads "Error". Kinds without a text of their own give an
// empty one and not null.
TEST_F(PuppetAnimEventKinds, DescriptionsNameWhatTheKindsDo) {
  CPuppetFireAnimEvent aeFire;
  aeFire.pfae_idBlast = IDENT("Pistol");
  CPuppetMaterialEffectAnimEvent aeMaterial;
  aeMaterial.pme_idEffectTerm = IDENT("Dust");
  CMeleeDamageAnimEvent aeMelee;
  aeMelee.mdae_idBlast = IDENT("Punch");
  CRagdollAnimEvent aeRagdoll;
  CAnimEventStep aeStep;
  CPuppetReleaseSpawneeAnimEvent aeRelease;
  aeRelease.psae_idAttachment = IDENT("Hand");
  CDrawToolAnimEvent aeDraw;
  CPuppetExplodeAnimEvent aeExplode;
  const struct {
    CAnimEvent *pae;
    const char *strDescription;
  } acases[] = {
    {&aeFire, "Shoot blast (Pistol)"},
    {&aeMaterial, "Material effect (term Dust)"},
    {&aeMelee, "Melee blast (\"Punch\")"},
    {&aeRagdoll, "Convert to ragdoll"},
    {&aeStep, "Step \"Error\""},
    {&aeRelease, "Release spawnee (\"Hand\")"},
    {&aeDraw, ""},
    {&aeExplode, ""},
  };
  for (const auto &c : acases) EXPECT_STREQ(c.pae->GetDescription().ConstData(), c.strDescription);
}

TEST_F(PuppetAnimEventKinds, DeclarationsGiveDisplayNamesFormatsAndFormerNames) {
  const struct {
    CDataType *pdt;
    const char *strDisplay;
    SLONG slFormat;
    // Null where no former name is checked.
    const char *strFormer;
  } acases[] = {
    {mdTypeOf<CPuppetFireAnimEvent>(), "Puppet shoot blast", 5, "SPuppetFireAnimEvent"},
    {mdTypeOf<CPuppetMaterialEffectAnimEvent>(), "Puppet material effect", 2, nullptr},
    {mdTypeOf<CMeleeDamageAnimEvent>(), "Legged puppet melee damage", 5, "SMeleeDamageAnimEvent"},
    {mdTypeOf<CRagdollAnimEvent>(), "Legged puppet ragdoll", 4, "SRagdollAnimEvent"},
    {mdTypeOf<CAnimEventStep>(), "Legged puppet step", 5, "SAnimEventStep"},
    {mdTypeOf<CPuppetReleaseSpawneeAnimEvent>(), "Release spawnee", 2, "SPuppetReleaseSpawneeAnimEvent"},
    {mdTypeOf<CDrawToolAnimEvent>(), "Draw tool", 2, nullptr},
    {mdTypeOf<CStoreToolAnimEvent>(), "Store tool", 1, nullptr},
    {mdTypeOf<CAttachToolAnimEvent>(), "Attach tool", 1, nullptr},
    {mdTypeOf<CDetachToolAnimEvent>(), "Detach tool", 1, nullptr},
    {mdTypeOf<CPuppetDisappearAnimEvent>(), "Puppet: disappear", 1, nullptr},
    {mdTypeOf<CPuppetAppearAnimEvent>(), "Puppet: appear", 1, nullptr},
    {mdTypeOf<CThrowDeathToolsAnimEvent>(), "Throw tools upon death", 1, nullptr},
    {mdTypeOf<CShowAttachmentAnimEvent>(), "Show attachment", 1, nullptr},
    {mdTypeOf<CHideAttachmentAnimEvent>(), "Hide attachment", 1, nullptr},
    {mdTypeOf<CPuppetExplodeAnimEvent>(), "Puppet explode", 1, nullptr},
    {mdTypeOf<CVedOziDestroyTargetAnimEvent>(), "VedOzi destroy target", 1, nullptr},
  };
  for (const auto &c : acases) {
    // Stops the test at a missing type, because the checks below read through this pointer.
    ASSERT_NE(c.pdt, nullptr);
    EXPECT_TRUE(mdIsDerivedFrom(c.pdt, mdTypeOf<CAnimEvent>())) << c.strDisplay;
    EXPECT_STREQ(static_cast<CDataType_Struct *>(c.pdt)->dtst_idDisplayName.GetName(), c.strDisplay);
    EXPECT_EQ(c.pdt->dt_slFormat, c.slFormat) << c.strDisplay;
    if (c.strFormer != nullptr) {
      // The lookup by a former name must lead to the very same type object, so data that still
      // uses that name gets the present class.
      EXPECT_EQ(mdFindDataTypeByFormerName(IDENT::FromString(c.strFormer)), c.pdt);
    }
  }
  // Defaults of a new event.
  CAnimEventStep aeStep;
  // The table of kinds relies on these defaults: its step row expects "Error", and its tool rows
  // expect periods of 0.500000 and 1.000000.
  EXPECT_EQ(aeStep.aes_idAttachment, IDENT("Error"));
  EXPECT_EQ(aeStep.aes_sftStepFootType, SFT_IGNORE);
  CVedOziDestroyTargetAnimEvent aeVedOzi;
  EXPECT_TRUE(aeVedOzi.m_bTarget1);
  EXPECT_EQ(CDrawToolAnimEvent().dtae_fDrawingPeriod, 0.5f);
  EXPECT_EQ(CStoreToolAnimEvent().stae_fStoringPeriod, 0.5f);
  EXPECT_EQ(CAttachToolAnimEvent().atae_fLerpPeriod, 1.0f);
}
