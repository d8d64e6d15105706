/*
 * Plays sounds through channels and ties those channels to aspects of the world. A source copies
 * its owner, placement and velocity into its channel; the channel has the sound create a feeder,
 * and the feeder's Start yields the voice. Play and Stop change feeder, voice and list membership
 * together, so an edit to one must keep the others in step. A channel needs its list handle before
 * Play: Activate sets it for a source, and the owner sets it for a channel used alone.
 */
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Feeders/SoundFeeder.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/Sound/System/SoundScheduler.h"
#include "Engine/Sound/System/SoundVoices.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/SyncLists.h"
#include <algorithm>

CDataType *CSoundChannel::mdGetDataType(void) const { return mdTypeOf<CSoundChannel>(); }
CDataType *CSoundSource::mdGetDataType(void) const { return mdTypeOf<CSoundSource>(); }
CDataType *sndGetSoundSourceDataType(void) { return mdTypeOf<CSoundSource>(); }

// ---- CSoundChannel ----

CSoundChannel::~CSoundChannel() {
  // Stop must come first: it finds the list through the handle that Reset clears. In the other
  // order the list would keep a pointer to a deleted channel.
  Stop();
  Reset();
}

void CSoundChannel::Play(CBaseSound *pbs, ULONG ulFlags) {
  if (pbs == nullptr) {
    Stop();
    return;
  }
  CSoundSyncList *pssl = sc_hsslList.Get();
  if (CODEGUARD_CHECK(pssl == nullptr)) return;
  if (!pssl->HasChannel(this)) pssl->AddChannel(this);
  sfxSetCurrentList(pssl);
  // The new feeder takes over the voice of the one it replaces.
  SFXHANDLE iKeptVoice = -1;
  if (sc_psfFeeder != nullptr) {
    obDeleteObject(sc_psfFeeder);
    sc_psfFeeder = nullptr;
    // This can be -1 if the old feeder never got a voice; Start then receives -1 and the release
    // at the end is skipped.
    iKeptVoice = sc_iVoice;
  } else if (sc_iVoice >= 0) {
    // A voice without a feeder is not handed on, so it is given back here.
    sfxReleaseVoice(sc_iVoice);
  }
  sc_iVoice = -1;
  sc_pbsPlaying = pbs;
  sc_psfFeeder = pbs->CreateFeeder();
  sc_ulFlags = ulFlags;
  // With no feeder or a failed start the voice is -1, and IsPlaying answers FALSE although
  // sc_pbsPlaying is set.
  sc_iVoice = sc_psfFeeder != nullptr ? sc_psfFeeder->Start(iKeptVoice, ulFlags) : -1;
  // A feeder that could not start leaves the old sound's voice unused.
  if (sc_iVoice < 0 && iKeptVoice >= 0) sfxReleaseVoice(iKeptVoice);
}

// Volume, pitch, range and the list handle survive, so the channel can play again with the same
// settings. A second call finds nothing left to release.
void CSoundChannel::Stop(void) {
  if (sc_iVoice >= 0) sfxReleaseVoice(sc_iVoice);
  sc_iVoice = -1;
  if (sc_psfFeeder != nullptr) obDeleteObject(sc_psfFeeder);
  sc_psfFeeder = nullptr;
  sc_pbsPlaying = nullptr;
  sc_vVelocity = Vector3f(0, 0, 0);
  CSoundSyncList *pssl = sc_hsslList.Get();
  // The channel may hold a list handle without having joined, for instance when it has been bound
  // but not played.
  if (pssl != nullptr && pssl->HasChannel(this)) pssl->RemoveChannel(this);
}

BOOL CSoundChannel::IsPlaying(void) const {
  // The voice test keeps -1 from being passed to the sound system.
  if (sc_psfFeeder == nullptr || sc_pbsPlaying.Get() == nullptr || sc_iVoice < 0) return FALSE;
  return sfxIsVoicePlaying(sc_iVoice);
}

BOOL CSoundChannel::IsPaused(void) const {
  if (sc_psfFeeder == nullptr || sc_pbsPlaying.Get() == nullptr || sc_iVoice < 0) return FALSE;
  return sfxIsVoicePaused(sc_iVoice);
}

// Without a feeder and voice this does nothing, and the request is not remembered for a later
// sound.
void CSoundChannel::Pause(void) {
  if (sc_psfFeeder != nullptr && sc_iVoice >= 0) sfxPauseVoice(sc_iVoice);
}

void CSoundChannel::Resume(void) {
  if (sc_psfFeeder != nullptr && sc_iVoice >= 0) sfxResumeVoice(sc_iVoice);
}

void CSoundChannel::StopLooping(void) {
  // Cleared even without a voice, because Activate reads this flag to decide whether a sound
  // rejoins a list.
  sc_ulFlags &= ~SCF_LOOPING;
  if (sc_psfFeeder != nullptr && sc_iVoice >= 0) sfxStopVoiceLooping(sc_iVoice);
}

void CSoundChannel::SetPitch(FLOAT fPitch, FLOAT fVariation) {
  // The random factor is drawn once per call, so the pitch stays the same until the next SetPitch.
  sc_fPitch = fVariation > 0.0f ? mthRandomFactor(fPitch, fVariation) : fPitch;
}

void CSoundChannel::SetFalloff(FLOAT fHotSpot, FLOAT fFallOff, FLOAT fConeVolume, SLONG slInnerAngle,
                               SLONG slOuterAngle) {
  // Written so that a value that is no number takes the bound (level content
  // passes these through): hot spot 0, the nearest fall-off, full cone volume.
  sc_fHotSpot = fHotSpot > 0.0f ? fHotSpot : 0.0f;
  // Uses the hot spot already corrected above: hot spot 10 with fall-off 5 stores 10.01.
  sc_fFallOff = fFallOff > sc_fHotSpot + 0.01f ? fFallOff : sc_fHotSpot + 0.01f;
  sc_slInnerConeAngle = std::clamp(slInnerAngle, (SLONG)0, (SLONG)360);
  // The inner angle must be clamped first, as it is the lower bound here: inner 90 with outer 45
  // stores 90 for both, and inner 400 makes both 360.
  sc_slOuterConeAngle = std::min(std::max(slOuterAngle, sc_slInnerConeAngle), (SLONG)360);
  sc_fConeVolume = fConeVolume < 0.0f ? 0.0f : (fConeVolume <= 1.0f ? fConeVolume : 1.0f);
}

FLOAT CSoundChannel::GetDuration(void) const {
  const CBaseSound *pbs = sc_pbsPlaying.Get();
  if (pbs == nullptr) return 0.0f;
  // A higher pitch shortens the sound: 6 seconds at pitch 2 last 3, and at pitch 0.5 they last 12.
  return pbs->bs_fDuration / sc_fPitch;
}

void CSoundChannel::Reset(void) {
  if (sc_iVoice >= 0) sfxReleaseVoice(sc_iVoice);
  if (sc_psfFeeder != nullptr) obDeleteObject(sc_psfFeeder);
  sc_psfFeeder = nullptr;
  sc_hsslList = Handle<CSoundSyncList>();
  sc_ulFlags = 0;
  sc_pbsPlaying = nullptr;
  sc_fVolume = 1.0f;
  sc_fPitch = 1.0f;
  sc_fHotSpot = 0.0f;
  sc_fFallOff = 0.0f;
  sc_fConeVolume = 1.0f;
  sc_slInnerConeAngle = 360;
  sc_slOuterConeAngle = 360;
  // A zero quaternion is no rotation; the real placement comes later from the source or the
  // channel's owner.
  sc_qvPlacement = QuatVect(Quaternion{0, 0, 0, 0}, Vector3f(0, 0, 0));
  sc_vVelocity = Vector3f(0, 0, 0);
  sc_penOwner = nullptr;
  sc_iVoice = -1;
}

// ---- CSoundSource ----

CSoundSource::CSoundSource() { ss_pscChannel = memNewTypedObject<CSoundChannel>(mdTypeOf<CSoundChannel>()); }

CSoundSource::~CSoundSource() {
  obDeleteObject(ss_pscChannel);
  ss_pscChannel = nullptr;
}

void CSoundSource::Setup(CSoundSource *pss, CEntity *penOwner, CAspect *pasParent, const QuatVect &qvRelative,
                         FLOAT fHotSpot, FLOAT fFallOff) {
  if (CODEGUARD_CHECK(pss == nullptr)) return;
  pss->ss_pscChannel->SetVolume(1.0f);
  pss->ss_pscChannel->SetFalloff(fHotSpot, fFallOff, 1.0f, 360, 360);
  pss->as_penOwner = penOwner;
  pss->SetParent(pasParent);
  pss->SetRelativePlacement(qvRelative);
  // Last, because Activate copies the owner and the absolute placement into the channel; an owner
  // assigned afterwards would not reach sc_penOwner.
  pss->Activate();
}

void CSoundSource::Play(CBaseSound *pbs, ULONG ulFlags) {
  // Unlike the channel's Play, a null sound does not stop what is playing here.
  if (CODEGUARD_CHECK(pbs == nullptr)) return;
  // Refreshed before the start so that the sound begins at the aspect's present place.
  ss_pscChannel->sc_qvPlacement = GetAbsolutePlacement();
  ss_pscChannel->sc_vVelocity = GetLinearVelocity();
  ss_pscChannel->Play(pbs, ulFlags);
  // Counts calls, including those for which the channel got no voice.
  pbs->bs_ctPlayed++;
}

void CSoundSource::SetVolume(FLOAT fVolume) { ss_pscChannel->SetVolume(std::clamp(fVolume, 0.0f, 1.0f)); }

void CSoundSource::SetPitch(FLOAT fPitch, FLOAT fVariation) { ss_pscChannel->SetPitch(fPitch, fVariation); }

void CSoundSource::Activate(void) {
  CSoundSyncList *pssl = wldGetSoundSyncList();
  CSoundChannel &sc = *ss_pscChannel;
  sc.sc_penOwner = as_penOwner;
  // Replaces an earlier binding, so the next Play goes to the list of the world that is current
  // now.
  sc.sc_hsslList = Handle<CSoundSyncList>(pssl);
  sc.sc_qvPlacement = GetAbsolutePlacement();
  sc.sc_vVelocity = GetLinearVelocity();
  // A looping sound goes on in the list it now belongs to; joining twice
  // would update it twice a frame.
  if (pssl != nullptr && sc.sc_pbsPlaying.Get() != nullptr && (sc.sc_ulFlags & SCF_LOOPING) &&
      !pssl->HasChannel(&sc)) {
    pssl->AddChannel(&sc);
  }
  CAspect::Activate();
}

void CSoundSource::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  // The channel takes the absolute placement read from the aspect; the two arguments are only
  // passed on to the base class.
  ss_pscChannel->sc_qvPlacement = GetAbsolutePlacement();
  ss_pscChannel->sc_vVelocity = GetLinearVelocity();
  CAspect::OnPlacementChanged(qvOld, qvNew);
}

// ---- Reflection ----

namespace {

constexpr SDeclEnumEntry _adeeSndFlags[] = {
  {SCF_LOOPING, "SCF_LOOPING", "looping"},
  {SCF_3D, "SCF_3D", "3D"},
  {SCF_VOLUMETRIC, "SCF_VOLUMETRIC", "volumetric"},
  {SCF_MUSIC, "SCF_MUSIC", "music"},
  {SCF_LOCAL, "SCF_LOCAL", ""},
  {SCF_VOICEOVER, "SCF_VOICEOVER", ""},
  {SCF_MOVIE, "SCF_MOVIE", ""},
  {SCF_VOICECOMM, "SCF_VOICECOMM", ""},
};
// sc_iVoice and sc_iListSlot are not declared, since both refer to running state that a stored
// channel could not restore.
constexpr SDeclMember _admSoundChannel[] = {
  MD_MEMBER(CSoundChannel, sc_ulFlags, "SndFlags").Alias("1"),
  MD_MEMBER(CSoundChannel, sc_pbsPlaying, mdByIndex(0)).Alias("3"),
  MD_MEMBER(CSoundChannel, sc_psfFeeder, mdByIndex(2)).Alias("2"),
  MD_MEMBER(CSoundChannel, sc_hsslList, mdByIndex(3)).Alias("4"),
  MD_MEMBER(CSoundChannel, sc_fVolume, "FLOAT").Alias("10"),
  MD_MEMBER(CSoundChannel, sc_fPitch, "FLOAT").Alias("11"),
  MD_MEMBER(CSoundChannel, sc_fHotSpot, "FLOAT").Alias("20"),
  MD_MEMBER(CSoundChannel, sc_fFallOff, "FLOAT").Alias("21"),
  MD_MEMBER(CSoundChannel, sc_fConeVolume, "FLOAT").Alias("22"),
  MD_MEMBER(CSoundChannel, sc_slInnerConeAngle, "SLONG").Alias("33"),
  MD_MEMBER(CSoundChannel, sc_slOuterConeAngle, "SLONG").Alias("34"),
  MD_MEMBER(CSoundChannel, sc_qvPlacement, "QuatVect").Alias("25"),
  MD_MEMBER(CSoundChannel, sc_vVelocity, "Vector3f").Alias("26"),
  MD_MEMBER(CSoundChannel, sc_penOwner, mdByIndex(1)).Alias("35"),
};
// The first four entries are the types that the channel's members name by mdByIndex(0) to
// mdByIndex(3); keep the numbers matched.
constexpr SDeclRecord _adrSoundSource[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdPointerType(1, "CEntity*", "CEntity"),
  mdPointerType(2, "CSoundFeeder*", "CSoundFeeder"),
  mdHandleType(3, "Handle<CSoundSyncList>", "CSoundSyncList"),
  mdFlagSet<SndFlags>("SndFlags", _adeeSndFlags),
  mdStruct<CSoundChannel>("CSoundChannel").Base("CObject").Members(_admSoundChannel),
  // The channel is made and deleted with the source, never through a member.
  mdStruct<CSoundSource>("CSoundSource").Base("CAspect"),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/SoundSource", _adrSoundSource);
