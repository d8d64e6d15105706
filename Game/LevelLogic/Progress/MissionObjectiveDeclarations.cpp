// The mission objective and its placed record as the reflection sees them,
// and the repair of values read from world files and saved games.
#include "Game/LevelLogic/Progress/MissionObjectiveEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the mission objective to the reflection and repairs its values after reading. The
// placed record and the entity each answer with their own data type, and each has an mdPostRead
// that runs its base class's repair first and then corrects its own fields in place. The tables
// that follow list the enumeration, the members and the methods, and one record array ties them
// together for the declaration block at the end. Records refer to each other by type name or by a
// number given in that array, so a number has to be changed in both places.
CDataType *CMissionObjectiveProperties::mdGetDataType(void) const { return mdTypeOf<CMissionObjectiveProperties>(); }
CDataType *CMissionObjectiveEntity::mdGetDataType(void) const { return mdTypeOf<CMissionObjectiveEntity>(); }

// The second argument is the replacement value: 2.0 for the times a text stays, 0.0 for the music
// and icon periods. Each result is assigned back to the field it came from. The entity uses the
// same replacements for its own copies, so a change here belongs there as well.
void CMissionObjectiveProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  // The class and member names are plain text handed to the repair functions. The compiler does
  // not tie them to the fields, so renaming a field means changing its text by hand.
  const char *strClass = "CMissionObjectiveProperties";
  ep_fObjAddedStay = gmSafeFloat(ep_fObjAddedStay, 2.0f, strClass, "ep_fObjAddedStay");
  ep_fObjAccomplishedStay = gmSafeFloat(ep_fObjAccomplishedStay, 2.0f, strClass, "ep_fObjAccomplishedStay");
  ep_fHappyMusicPeriod = gmSafeFloat(ep_fHappyMusicPeriod, 0.0f, strClass, "ep_fHappyMusicPeriod");
  ep_fObjFailedStay = gmSafeFloat(ep_fObjFailedStay, 2.0f, strClass, "ep_fObjFailedStay");
  ep_fSadMusicPeriod = gmSafeFloat(ep_fSadMusicPeriod, 0.0f, strClass, "ep_fSadMusicPeriod");
  ep_fOrvantaIconAppearingPeriod =
    gmSafeFloat(ep_fOrvantaIconAppearingPeriod, 0.0f, strClass, "ep_fOrvantaIconAppearingPeriod");
}

void CMissionObjectiveEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CMissionObjectiveEntity";
  en_fObjAddedStay = gmSafeFloat(en_fObjAddedStay, 2.0f, strClass, "en_fObjAddedStay");
  // The placement is passed without class and member names, unlike the other values here.
  en_qvPlaced = gmSafePlacement(en_qvPlaced);
  en_fObjAccomplishedStay = gmSafeFloat(en_fObjAccomplishedStay, 2.0f, strClass, "en_fObjAccomplishedStay");
  en_fObjFailedStay = gmSafeFloat(en_fObjFailedStay, 2.0f, strClass, "en_fObjFailedStay");
  en_fHappyMusicPeriod = gmSafeFloat(en_fHappyMusicPeriod, 0.0f, strClass, "en_fHappyMusicPeriod");
  en_fSadMusicPeriod = gmSafeFloat(en_fSadMusicPeriod, 0.0f, strClass, "en_fSadMusicPeriod");
  en_fOrvantaIconAppearingPeriod =
    gmSafeFloat(en_fOrvantaIconAppearingPeriod, 0.0f, strClass, "en_fOrvantaIconAppearingPeriod");
  // The accepted range runs from MOS_NONE to MOS_FAILED, with MOS_NONE as the replacement. A state
  // added after MOS_FAILED would need the upper bound moved here and in the test below. This has
  // to come before that test, which copies the repaired state into the replicated one.
  en_mosMissionObjectiveState = (MissionObjectiveState)gmSafeEnum(en_mosMissionObjectiveState, MOS_NONE, MOS_FAILED,
                                                                  MOS_NONE, strClass, "en_mosMissionObjectiveState");
  // A replicated copy outside the states is left for ApplyReceivedState to
  // ignore; a saved one is taken back from the state.
  if (en_mosNetMissionObjectiveState < MOS_NONE || en_mosNetMissionObjectiveState > MOS_FAILED) {
    gmReportValueRepair(strClass, "en_mosNetMissionObjectiveState", "ignored");
    // For example, a replicated value above MOS_FAILED beside a state of MOS_ACCOMPLISHED becomes
    // MOS_ACCOMPLISHED, so both agree again after the read.
    en_mosNetMissionObjectiveState = en_mosMissionObjectiveState;
  }
  // Below -1 is no order: the objective counts as not given.
  if (en_iRenderingIndex < -1) {
    // So -5 becomes -1, while -1, 0 and 3 stay as they are. No upper limit is applied here.
    gmReportValueRepair(strClass, "en_iRenderingIndex", "-1");
    en_iRenderingIndex = -1;
  }
}

namespace {
// Each entry gives the value, its name as text and the label to show. The four entries cover the
// same span, MOS_NONE to MOS_FAILED, that mdPostRead accepts.
constexpr SDeclEnumEntry _adeeMissionObjectiveState[] = {
  {MOS_NONE, "MOS_NONE", "None"},
  {MOS_ACTIVATED, "MOS_ACTIVATED", "Activated"},
  {MOS_ACCOMPLISHED, "MOS_ACCOMPLISHED", "Accomplished"},
  {MOS_FAILED, "MOS_FAILED", "Failed"},
};
// Carried by two entity members, the replicated state and the rendering index. The entity's own
// state, en_mosMissionObjectiveState, does not have it.
constexpr SDeclHint _adhObjectiveSync[] = {{"sync", ""}};
// What can be set on a placed objective, each member with a label to display. Plain types are
// given by name, while the sounds use mdByIndex(0), the record numbered 0 in _adrMissionObjective,
// a Ptr<CBaseSound>. Changing the C++ type of a field means changing its entry here too.
constexpr SDeclMember _admMissionObjectiveProperties[] = {
  MD_MEMBER(CMissionObjectiveProperties, ep_bVisibleOnScanner, "BOOL").Display("Visible on scanner"),
  MD_MEMBER(CMissionObjectiveProperties, ep_strObjAdded, "CTransString").Display("Objective added text"),
  MD_MEMBER(CMissionObjectiveProperties, ep_strObjAddedToSay, "CTransString").Display("Objective added text to say"),
  MD_MEMBER(CMissionObjectiveProperties, ep_fObjAddedStay, "FLOAT").Display("Objective added text period"),
  MD_MEMBER(CMissionObjectiveProperties, ep_pbsObjAdded, mdByIndex(0)).Display("Objective added sound"),
  MD_MEMBER(CMissionObjectiveProperties, ep_strObjAccomplishedToSay, "CTransString")
    .Display("Objective accomplished text to say"),
  MD_MEMBER(CMissionObjectiveProperties, ep_fObjAccomplishedStay, "FLOAT")
    .Display("Objective accomplished text period"),
  MD_MEMBER(CMissionObjectiveProperties, ep_pbsObjAccomplishedOverride, mdByIndex(0))
    .Display("Objective accomplished sound override"),
  MD_MEMBER(CMissionObjectiveProperties, ep_bNotifyObjAccomplished, "BOOL")
    .Display("Notify player when objective is accomplished"),
  MD_MEMBER(CMissionObjectiveProperties, ep_bPlayHappyMusic, "BOOL").Display("Play happy music"),
  MD_MEMBER(CMissionObjectiveProperties, ep_fHappyMusicPeriod, "FLOAT")
    .Display("Time period for playing happy music"),
  MD_MEMBER(CMissionObjectiveProperties, ep_strObjFailedToSay, "CTransString").Display("Objective failed text to say"),
  MD_MEMBER(CMissionObjectiveProperties, ep_fObjFailedStay, "FLOAT").Display("Objective failed text stay"),
  MD_MEMBER(CMissionObjectiveProperties, ep_pbsObjFailedOverride, mdByIndex(0))
    .Display("Objective failed sound override"),
  MD_MEMBER(CMissionObjectiveProperties, ep_bNotifyObjFailed, "BOOL")
    .Display("Notify player when objective is failed"),
  MD_MEMBER(CMissionObjectiveProperties, ep_bPlaySadMusic, "BOOL").Display("Play sad music"),
  MD_MEMBER(CMissionObjectiveProperties, ep_fSadMusicPeriod, "FLOAT").Display("Time period for playing sad music"),
  MD_MEMBER(CMissionObjectiveProperties, ep_fOrvantaIconAppearingPeriod, "FLOAT")
    .Display("Time period for appearing orvanta icon"),
};
// The entity's members carry no labels. The marker and the sound source, en_hre and en_hss, use
// the handle types numbered 1 and 2 and are flagged as neither saved nor copied, so a loaded or
// duplicated objective does not get them from here. The other members have no such flag, among
// them both state fields and the texts, sounds and periods.
constexpr SDeclMember _admMissionObjectiveEntity[] = {
  MD_MEMBER(CMissionObjectiveEntity, en_hre, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMissionObjectiveEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CMissionObjectiveEntity, en_mosMissionObjectiveState, "MissionObjectiveState"),
  MD_MEMBER(CMissionObjectiveEntity, en_mosNetMissionObjectiveState, "MissionObjectiveState").Hints(_adhObjectiveSync),
  MD_MEMBER(CMissionObjectiveEntity, en_bNeverReceivedUpdate, "BOOL"),
  MD_MEMBER(CMissionObjectiveEntity, en_iRenderingIndex, "INDEX").Hints(_adhObjectiveSync),
  MD_MEMBER(CMissionObjectiveEntity, en_bVisibleOnScanner, "BOOL"),
  MD_MEMBER(CMissionObjectiveEntity, en_strObjAdded, "CTransString"),
  MD_MEMBER(CMissionObjectiveEntity, en_strObjAddedToSay, "CTransString"),
  MD_MEMBER(CMissionObjectiveEntity, en_fObjAddedStay, "FLOAT"),
  MD_MEMBER(CMissionObjectiveEntity, en_pbsObjAdded, mdByIndex(0)),
  MD_MEMBER(CMissionObjectiveEntity, en_strObjAccomplishedToSay, "CTransString"),
  MD_MEMBER(CMissionObjectiveEntity, en_fObjAccomplishedStay, "FLOAT"),
  MD_MEMBER(CMissionObjectiveEntity, en_pbsObjAccomplished, mdByIndex(0)),
  MD_MEMBER(CMissionObjectiveEntity, en_strObjFailedToSay, "CTransString"),
  MD_MEMBER(CMissionObjectiveEntity, en_fObjFailedStay, "FLOAT"),
  MD_MEMBER(CMissionObjectiveEntity, en_pbsObjFailed, mdByIndex(0)),
  MD_MEMBER(CMissionObjectiveEntity, en_bPlayHappyMusic, "BOOL"),
  MD_MEMBER(CMissionObjectiveEntity, en_fHappyMusicPeriod, "FLOAT"),
  MD_MEMBER(CMissionObjectiveEntity, en_bPlaySadMusic, "BOOL"),
  MD_MEMBER(CMissionObjectiveEntity, en_fSadMusicPeriod, "FLOAT"),
  MD_MEMBER(CMissionObjectiveEntity, en_fOrvantaIconAppearingPeriod, "FLOAT"),
  MD_MEMBER(CMissionObjectiveEntity, en_hss, mdByIndex(2)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMissionObjectiveEntity, en_pbsHappyMusic, mdByIndex(0)),
  MD_MEMBER(CMissionObjectiveEntity, en_pbsSadMusic, mdByIndex(0)),
  MD_MEMBER(CMissionObjectiveEntity, en_bNotifyObjAccomplished, "BOOL"),
  MD_MEMBER(CMissionObjectiveEntity, en_bNotifyObjFailed, "BOOL"),
};
// The numbers are those given to the MD_METHOD records below, 10 to 21. A new method needs a
// record with an unused number and an entry here; with the record alone it would not be in the
// entity's method list.
constexpr SDeclTypeLink _adtlMissionObjectiveMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15),
  mdByIndex(16), mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21),
};
// Numbers 0 to 2 are pointer and handle types, 10 to 21 are methods; the enumeration and the two
// structures have no number and go by name. The structures take their members and methods from the
// tables above, which therefore have to be defined first. Of the methods, only 13 to 15 carry
// DTF_WORLDDATA; the state functions, icon callbacks, notifications and SpeechFinished are
// declared without it.
constexpr SDeclRecord _adrMissionObjective[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdHandleType(1, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(2, "Handle<CSoundSource>", "CSoundSource"),
  MD_METHOD(10, CMissionObjectiveEntity, StateActivate, "void"),
  MD_METHOD(11, CMissionObjectiveEntity, StateAccomplished, "void"),
  MD_METHOD(12, CMissionObjectiveEntity, StateFailed, "void"),
  // Open to level content: scripts give, accomplish and fail objectives.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 13, CMissionObjectiveEntity, Activate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 14, CMissionObjectiveEntity, MarkDone, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 15, CMissionObjectiveEntity, MarkFailed, "void"),
  MD_METHOD(16, CMissionObjectiveEntity, OnOrvantaIconAppearedAfterActivation, "void"),
  MD_METHOD(17, CMissionObjectiveEntity, OnOrvantaIconAppearedAfterAccomplished, "void"),
  MD_METHOD(18, CMissionObjectiveEntity, OnOrvantaIconAppearedAfterFailed, "void"),
  MD_METHOD(19, CMissionObjectiveEntity, SendAccomplishedNotification, "void"),
  MD_METHOD(20, CMissionObjectiveEntity, SendFailedNotification, "void"),
  MD_METHOD(21, CMissionObjectiveEntity, SpeechFinished, "void"),
  mdEnum<MissionObjectiveState>("MissionObjectiveState", _adeeMissionObjectiveState),
  mdStruct<CMissionObjectiveProperties>("CMissionObjectiveProperties").Base("SBaseProperties")
    .Display("Mission objective").Members(_admMissionObjectiveProperties),
  mdStruct<CMissionObjectiveEntity>("CMissionObjectiveEntity").Base("SBaseEntity").Display("Mission objective")
    .Members(_admMissionObjectiveEntity).Methods(_adtlMissionObjectiveMethods),
};
}  // namespace
// Stands outside the unnamed namespace but in the same source file, since the record array is
// visible only here. The second text is the path of the entity's header without its extension. The
// arrays have static storage, so they last as long as the program runs.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Progress/MissionObjectiveEntity", _adrMissionObjective);
