// The secret and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Progress/SecretEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

// Virtual, so a record or an entity held through its base class still yields the type of its own
// class, with the members declared below.
CDataType *CSecretProperties::mdGetDataType(void) const { return mdTypeOf<CSecretProperties>(); }
CDataType *CSecretEntity::mdGetDataType(void) const { return mdTypeOf<CSecretEntity>(); }

// The second argument of each check repeats the member's default from the header: 3 for the
// message's stay and 0 for the other two periods. No lower limit is set here, because
// CSecretEntity::OnCreate raises negative periods to 0 when it copies them.
void CSecretProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CSecretProperties";
  ep_fMessageStay = gmSafeFloat(ep_fMessageStay, 3.0f, strClass, "ep_fMessageStay");
  ep_fHappyMusicPeriod = gmSafeFloat(ep_fHappyMusicPeriod, 0.0f, strClass, "ep_fHappyMusicPeriod");
  ep_fOrvantaIconAppearingPeriod =
    gmSafeFloat(ep_fOrvantaIconAppearingPeriod, 0.0f, strClass, "ep_fOrvantaIconAppearingPeriod");
}

void CSecretEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CSecretEntity";
  // Values read into the entity bypass the limits in OnCreate, so they are applied again here: -2
  // becomes 0. The float check has to come first, since std::max with a NaN as its first argument
  // returns the NaN.
  en_fMessageStay = std::max(gmSafeFloat(en_fMessageStay, 3.0f, strClass, "en_fMessageStay"), 0.0f);
  en_fHappyMusicPeriod = std::max(gmSafeFloat(en_fHappyMusicPeriod, 0.0f, strClass, "en_fHappyMusicPeriod"), 0.0f);
  en_fOrvantaIconAppearingPeriod = std::max(
    gmSafeFloat(en_fOrvantaIconAppearingPeriod, 0.0f, strClass, "en_fOrvantaIconAppearingPeriod"), 0.0f);
  // The state is repaired before the replicated copy, which falls back on it below.
  en_sesState = (SecretEntityState)gmSafeEnum(en_sesState, SES_NONE, SES_FULFILLED, SES_NONE, strClass, "en_sesState");
  // A replicated copy outside the states is left for ApplyReceivedState to
  // ignore; a saved one is taken back from the state.
  if (en_sesNetState != SES_NONE && en_sesNetState != SES_FULFILLED) {
    gmReportValueRepair(strClass, "en_sesNetState", "ignored");
    // For example, a copy of 7 beside a state of SES_FULFILLED becomes SES_FULFILLED, and the two
    // agree again.
    en_sesNetState = en_sesState;
  }
}

namespace {
// A new state needs an entry here. The checks in mdPostRead and in ApplyReceivedState also name
// SES_FULFILLED as the last state and would have to follow.
constexpr SDeclEnumEntry _adeeSecretEntityState[] = {
  {SES_NONE, "SES_NONE", "None"},
  {SES_FULFILLED, "SES_FULFILLED", "Fulfilled"},
};
// Put on en_sesNetState alone. The state itself carries no such hint, so that a client can tell a
// received value from the one it has.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};
// mdByIndex(0) refers to the record numbered 0 in _adrSecret, the smart pointer to a sound.
constexpr SDeclMember _admSecretProperties[] = {
  MD_MEMBER(CSecretProperties, ep_strMessage, "CTransString").Display("Message"),
  MD_MEMBER(CSecretProperties, ep_fMessageStay, "FLOAT").Display("Message stay period"),
  MD_MEMBER(CSecretProperties, ep_bPlayHappyMusic, "BOOL").Display("Play happy music"),
  MD_MEMBER(CSecretProperties, ep_fHappyMusicPeriod, "FLOAT").Display("Time period for playing happy music"),
  MD_MEMBER(CSecretProperties, ep_fOrvantaIconAppearingPeriod, "FLOAT")
    .Display("Time period for appearing orvanta icon"),
  MD_MEMBER(CSecretProperties, ep_pbsOverrideSpeechSound, mdByIndex(0)).Display("Override speech sound"),
};
// The two boxes and the sound source are flagged as neither saved nor copied, because OnCreate
// makes them anew. The state, the finder and en_bNeverReceivedUpdate have no such flag.
constexpr SDeclMember _admSecretEntity[] = {
  MD_MEMBER(CSecretEntity, en_strMessage, "CTransString"),
  MD_MEMBER(CSecretEntity, en_fMessageStay, "FLOAT"),
  MD_MEMBER(CSecretEntity, en_bPlayHappyMusic, "BOOL"),
  MD_MEMBER(CSecretEntity, en_fHappyMusicPeriod, "FLOAT"),
  MD_MEMBER(CSecretEntity, en_fOrvantaIconAppearingPeriod, "FLOAT"),
  MD_MEMBER(CSecretEntity, en_pbsSpeechSound, mdByIndex(0)),
  MD_MEMBER(CSecretEntity, en_hre, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSecretEntity, en_hre1, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSecretEntity, en_sesState, "SecretEntityState"),
  MD_MEMBER(CSecretEntity, en_sesNetState, "SecretEntityState").Hints(_adhSync),
  MD_MEMBER(CSecretEntity, en_henFinder, mdByIndex(2)),
  MD_MEMBER(CSecretEntity, en_pbsHappyMusic, mdByIndex(0)),
  MD_MEMBER(CSecretEntity, en_hss, mdByIndex(3)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CSecretEntity, en_bNeverReceivedUpdate, "BOOL"),
};
// Index 2 is the player handle type, matching MarkFulfilled's one parameter.
constexpr SDeclArgument _adaMarkFulfilled[] = {{mdByIndex(2), "henPlayer"}};
// These must match the numbers given to the methods in _adrSecret: 10 is StateFulfilled and 14 is
// MarkFulfilled. A method added there needs its number here too, to be linked to the class.
constexpr SDeclTypeLink _adtlSecretMethods[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13),
                                                mdByIndex(14)};
// The number in a type or method record is what mdByIndex refers to: 0 to 3 are types, 10 to 14
// methods. Changing one means changing its uses in the tables above. The enum and the two classes
// carry no number and are referred to by name.
constexpr SDeclRecord _adrSecret[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(2, "Handle<CPlayerPuppetEntity>", "CPlayerPuppetEntity"),
  mdHandleType(3, "Handle<CSoundSource>", "CSoundSource"),
  MD_METHOD(10, CSecretEntity, StateFulfilled, "void"),
  MD_METHOD(11, CSecretEntity, SendSecretFulfilledNotification, "void"),
  MD_METHOD(12, CSecretEntity, OnOrvantaIconAppeared, "void"),
  MD_METHOD(13, CSecretEntity, SpeechFinished, "void"),
  // Open to level content: scripts declare secrets found.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 14, CSecretEntity, MarkFulfilled, "void", _adaMarkFulfilled),
  mdEnum<SecretEntityState>("SecretEntityState", _adeeSecretEntityState),
  mdStruct<CSecretProperties>("CSecretProperties").Base("SBaseProperties").Display("Secret")
    .Members(_admSecretProperties),
  mdStruct<CSecretEntity>("CSecretEntity").Base("SBaseEntity").Display("Secret")
    .Members(_admSecretEntity).Methods(_adtlSecretMethods),
};
}  // namespace
// The second argument is the path of the classes' header without its extension.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Progress/SecretEntity", _adrSecret);
