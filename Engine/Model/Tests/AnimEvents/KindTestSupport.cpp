/*
 * Backs the event kind tests with two handlers, an entity and a sound, and declares them to the
 * reflection. One handler turns the calls it gets into texts and gives a preset answer. The other
 * plays real sounds and keeps a record of looping ones so that they can be ended by serial. Tests
 * must call kttDeclare before they create any of these types, because their data types come from
 * the module declared there.
 */
#include "Engine/Model/Tests/AnimEvents/KindTestSupport.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Sound/Sources/SoundAnimEvents.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Tests/SoundTestSounds.h"

CDataType *CKindTestHandler::mdGetDataType(void) const { return mdTypeOf<CKindTestHandler>(); }
CDataType *CSoundTestHandler::mdGetDataType(void) const { return mdTypeOf<CSoundTestHandler>(); }
CDataType *CKindTestEntity::mdGetDataType(void) const { return mdTypeOf<CKindTestEntity>(); }
CDataType *CKindTestSound::mdGetDataType(void) const { return mdTypeOf<CKindTestSound>(); }

// Writes the call as one line, such as "StartSound Step 7", which tests compare word for word. The
// answer is whatever the test put in kth_bAnswer.
BOOL CKindTestHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  kth_astrCalls.push_back("StartSound " + std::string(pjsae->ssae_idSound.GetName()) + " " +
                          std::to_string(ulEventSerial));
  return kth_bAnswer;
}
void CKindTestHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  kth_astrCalls.push_back("TerminateSound " + std::to_string(ulEventSerial));
}
BOOL CKindTestHandler::StartEffectEvent(CJorrEffectAnimEvent *pjeae, ULONG ulEventSerial) {
  kth_astrCalls.push_back("StartEffect " + std::string(pjeae->seae_idEffect.GetName()) + " " +
                          std::to_string(ulEventSerial));
  return kth_bAnswer;
}
void CKindTestHandler::TerminateEffectEvent(ULONG ulEventSerial) {
  kth_astrCalls.push_back("TerminateEffect " + std::to_string(ulEventSerial));
}
// Shake events come without a serial, so the line holds just the attachment name and there is no
// matching end function.
BOOL CKindTestHandler::StartShakeEvent(CJorrShakeEffectAnimEvent *pjseae) {
  kth_astrCalls.push_back("StartShake " + std::string(pjseae->sseae_idLocationAttachment.GetName()));
  return kth_bAnswer;
}

// Prepares one source and two sounds up front, so that starting an event only has to choose
// between them.
CSoundTestHandler::CSoundTestHandler() {
  sth_pss = new (mdTypeOf<CSoundSource>()) CSoundSource;
  CSoundSource::Setup(sth_pss, nullptr, nullptr, QuatVect::Identity(), 10.0f, 50.0f);
  CKindTestSound *pktsLoop = new (mdTypeOf<CKindTestSound>()) CKindTestSound;
  sndtestUpload(pktsLoop, 1.0f);
  sth_pbsLoop = pktsLoop;
  CKindTestSound *pktsOnce = new (mdTypeOf<CKindTestSound>()) CKindTestSound;
  sndtestUpload(pktsOnce, 0.25f);
  sth_pbsOnce = pktsOnce;
}

// The termination records were made with a handle to the source, so they are deleted before the
// source and its subtree.
CSoundTestHandler::~CSoundTestHandler() {
  sth_csoToTerminate.DeleteAll();
  sth_pss->DeleteSubtree();
}

// An event named "Loop" plays looping, is recorded under its serial and answers TRUE, so it stays
// active. Any other name plays once and answers FALSE, as it needs no ending.
BOOL CSoundTestHandler::StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial) {
  const BOOL bLoop = pjsae->ssae_idSound == IDENT("Loop");
  sth_pss->Play(bLoop ? sth_pbsLoop.Get() : sth_pbsOnce.Get(), SCF_3D | (bLoop ? (ULONG)SCF_LOOPING : 0UL));
  if (!bLoop) return FALSE;
  CSoundAnimEventToTerminate::Add(Handle<CSoundSource>(sth_pss), sth_csoToTerminate, ulEventSerial);
  return TRUE;
}

// Finds the sound to end by the serial that StartSoundEvent stored with it.
void CSoundTestHandler::TerminateSoundEvent(ULONG ulEventSerial) {
  sndTerminateAnimEventSound(sth_csoToTerminate, ulEventSerial);
}

// Counts calls over the whole process. Nothing in this file sets it back, so a test has to reset
// it or compare with an earlier value.
INDEX ktt_ctGlobalCues = 0;

namespace {
void OnAnimEventGlobalCue(CJorrFunctionCallAnimEvent *) { ktt_ctGlobalCues++; }

// Index 0 is the pointer type in the record list below, so the argument is a
// CJorrFunctionCallAnimEvent pointer.
constexpr SDeclArgument _adaKindTestCall[] = {{mdByIndex(0), "pjfcae"}};
// Indices 1 and 2 are the two method records below. The numbers here and there must change
// together.
constexpr SDeclTypeLink _adtlKindTestEntity[] = {mdByIndex(1), mdByIndex(2)};
constexpr SDeclRecord _adrKindTest[] = {
  mdPointerType(0, "CJorrFunctionCallAnimEvent*", "CJorrFunctionCallAnimEvent"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 1, CKindTestEntity, OnAnimEventDeathAir, "void", _adaKindTestCall),
  MD_METHOD(2, CKindTestEntity, OnAnimEventClosed, "void", _adaKindTestCall),
  mdStruct<CKindTestHandler>("CKindTestHandler").Base("CJorrAnimEventHandler"),
  mdStruct<CSoundTestHandler>("CSoundTestHandler").Base("CJorrAnimEventHandler"),
  mdStruct<CKindTestEntity>("CKindTestEntity").Base("CBaseEntity").Methods(_adtlKindTestEntity),
  mdStruct<CKindTestSound>("CKindTestSound").Base("CStaticSound"),
  MD_WORLD_FUNCTION(3, OnAnimEventGlobalCue, "void", _adaKindTestCall),
};
}  // namespace

MD_DECLARE_BLOCK("AnimEventKindsTest", "AnimEventKindsTest", _adrKindTest);

// Can be called from every SetUp, since modules already declared are skipped. The test module
// comes last, after the ones its types build on.
void kttDeclare(void) {
  rttDeclareCore("Engine");
  // Records of event sounds are script objects.
  if (modFindModule("ScriptLua") == nullptr) mdDeclareModule("ScriptLua");
  // Shake events refer to vibration effects.
  if (modFindModule("Input") == nullptr) mdDeclareModule("Input");
  if (modFindModule("AnimEventKindsTest") == nullptr) mdDeclareModule("AnimEventKindsTest");
}
