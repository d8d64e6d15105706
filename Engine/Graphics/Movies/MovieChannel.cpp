/*
 * Runs one movie playback from setup to teardown. Setup stores the source, the targets and the
 * sync list, then makes and opens a feeder; Play joins the list and sets MCF_PLAYING, after which
 * CMovieSyncList::Update drives the channel's Update. When the feeder reports the end, Update
 * calls Stop, which leaves the list but keeps the feeder until the next Setup with a source or the
 * destructor. The state sits in the CMovieChannelImp, and Setup has to come before Play, which
 * needs a list.
 */
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMovieChannelImp::mdGetDataType(void) const { return mdTypeOf<CMovieChannelImp>(); }
CDataType *CMovieChannel::mdGetDataType(void) const { return mdTypeOf<CMovieChannel>(); }

CMovieChannelImp::~CMovieChannelImp() {
  obDeleteObject(mci_pmfFeeder);
  mci_pmfFeeder = nullptr;
}

CMovieChannel::CMovieChannel() { mc_pmcImp = new (mdTypeOf<CMovieChannelImp>()) CMovieChannelImp; }

CMovieChannel::~CMovieChannel() {
  if (mc_pmcImp == nullptr) return;
  CMovieChannelImp &mci = *mc_pmcImp;
  // Stop needs the list handle and the flags, so it runs before they are torn down; the sync list
  // would otherwise still name a deleted channel.
  if (mci.mci_ulFlags & MCF_PLAYING) Stop();
  // The playback ends before its texture forgets the pictures it got.
  obDeleteObject(mci.mci_pmfFeeder);
  // ~CMovieChannelImp deletes this member too, so it must be null by then or the feeder would be
  // deleted twice.
  mci.mci_pmfFeeder = nullptr;
  if (CMovieTexture *ptx = mci.mci_ptxTarget.Get()) ptx->ReleaseMoviePictures();
  mci.mci_pmsTarget = nullptr;
  mci.mci_ptxTarget = nullptr;
  mci.mci_pbmSource = nullptr;
  obDeleteObject(mc_pmcImp);
  mc_pmcImp = nullptr;
}

CMovieChannel *CMovieChannel::New(void) { return new (mdTypeOf<CMovieChannel>()) CMovieChannel; }

void CMovieChannel::Delete(CMovieChannel *pmc) { obDeleteObject(pmc); }

void CMovieChannel::Setup(CMovieSyncList *pmsl, CBaseMovie *pbmSource, CMovieTexture *ptxTarget,
                          CMovieSound *pmsTarget, BOOL bStreaming) {
  if (CODEGUARD_CHECK(mc_pmcImp == nullptr)) return;
  if (CODEGUARD_CHECK(pmsl == nullptr)) return;
  CMovieChannelImp &mci = *mc_pmcImp;
  // The source, targets and mode are stored before the feeder is made: CreateFeeder checks the
  // source in the channel, and Open is handed nothing but the channel.
  mci.mci_hmslList = pmsl;
  mci.mci_pbmSource = pbmSource;
  mci.mci_ptxTarget = ptxTarget;
  mci.mci_pmsTarget = pmsTarget;
  // Only the streaming bit changes: flags 5 (playing and streaming) with bStreaming FALSE become 5
  // & ~4 = 1, still playing.
  if (bStreaming) mci.mci_ulFlags |= MCF_STREAMING;
  else mci.mci_ulFlags &= ~(ULONG)MCF_STREAMING;
  if (pbmSource == nullptr) return;
  // A new playback replaces the feeder of the last one.
  obDeleteObject(mci.mci_pmfFeeder);
  mci.mci_pmfFeeder = pbmSource->CreateFeeder(this);
  if (mci.mci_pmfFeeder != nullptr) mci.mci_pmfFeeder->Open(this);
}

void CMovieChannel::Play(void) {
  if (CODEGUARD_CHECK(mc_pmcImp == nullptr)) return;
  CMovieChannelImp &mci = *mc_pmcImp;
  if (mci.mci_ulFlags & MCF_PLAYING) return;
  CMovieSyncList *pmsl = mci.mci_hmslList.Get();
  if (CODEGUARD_CHECK(pmsl == nullptr)) return;
  // Membership and flag come before the first Update, because Stop does nothing without
  // MCF_PLAYING. If the feeder ends at once, Stop undoes both and Play returns with the channel
  // stopped.
  pmsl->msl_cmcMovies.Add(this);
  mci.mci_ulFlags |= MCF_PLAYING;
  // The first update starts the feeder on the source (a replaced movie is
  // followed to its replacement); one that cannot start stops the channel.
  Update();
}

void CMovieChannel::Stop(void) {
  if (mc_pmcImp == nullptr) return;
  CMovieChannelImp &mci = *mc_pmcImp;
  if (!(mci.mci_ulFlags & MCF_PLAYING)) return;
  // A list that is gone keeps the channel marked playing: that is the fault.
  CMovieSyncList *pmsl = mci.mci_hmslList.Get();
  if (CODEGUARD_CHECK(pmsl == nullptr)) return;
  pmsl->RemoveChannel(this);
  mci.mci_ulFlags &= ~(ULONG)MCF_PLAYING;
}

BOOL CMovieChannel::IsOpen(void) const {
  return mc_pmcImp != nullptr && mc_pmcImp->mci_pmfFeeder != nullptr && mc_pmcImp->mci_pmfFeeder->IsOpen();
}

void CMovieChannel::Update(void) {
  if (mc_pmcImp == nullptr) return;
  CMovieChannelImp &mci = *mc_pmcImp;
  if (mci.mci_pbmSource.Get() == nullptr || mci.mci_pmfFeeder == nullptr || mci.mci_ulFlags == 0) return;
  // A paused channel is fed nothing: its picture holds.
  if (mci.mci_ulFlags & MCF_PAUSED) return;
  // Stop changes the sync list while CMovieSyncList::Update may be walking it, which is why that
  // walk uses a copy.
  if (!mci.mci_pmfFeeder->Update(this)) Stop();
}

static constexpr SDeclEnumEntry _adeeMovieChannelFlags[] = {
  {MCF_PLAYING, "MCF_PLAYING", "Playing"},
  {MCF_PAUSED, "MCF_PAUSED", "Paused"},
  {MCF_STREAMING, "MCF_STREAMING", "Streaming"},
};
// The number in mdByIndex matches the first argument of a type record in _adrMovieChannel, so both
// must change together: mci_hmslList uses 3, the Handle type.
static constexpr SDeclMember _admMovieChannelImp[] = {
  MD_MEMBER(CMovieChannelImp, mci_ulFlags, "MovieChannelFlags"),
  MD_MEMBER(CMovieChannelImp, mci_pbmSource, mdByIndex(0)),
  MD_MEMBER(CMovieChannelImp, mci_ptxTarget, mdByIndex(1)),
  MD_MEMBER(CMovieChannelImp, mci_pmsTarget, mdByIndex(2)),
  MD_MEMBER(CMovieChannelImp, mci_hmslList, mdByIndex(3)),
  MD_MEMBER(CMovieChannelImp, mci_pmfFeeder, mdByIndex(4)),
};
static constexpr SDeclMember _admMovieChannel[] = {
  MD_MEMBER(CMovieChannel, mc_pmcImp, mdByIndex(5)),
};
static constexpr SDeclRecord _adrMovieChannel[] = {
  mdSmartPointerType(0, "Ptr<CBaseMovie>", "CBaseMovie"),
  mdSmartPointerType(1, "Ptr<CMovieTexture>", "CMovieTexture"),
  mdSmartPointerType(2, "Ptr<CMovieSound>", "CMovieSound"),
  mdHandleType(3, "Handle<CMovieSyncList>", "CMovieSyncList"),
  mdPointerType(4, "CMovieFeeder*", "CMovieFeeder"),
  mdPointerType(5, "CMovieChannelImp*", "CMovieChannelImp"),
  mdFlagSet<MovieChannelFlags>("MovieChannelFlags", _adeeMovieChannelFlags),
  mdStruct<CMovieChannelImp>("CMovieChannelImp").Base("CObject").Members(_admMovieChannelImp),
  mdStruct<CMovieChannel>("CMovieChannel").Base("CObject").Members(_admMovieChannel),
};
MD_DECLARE_BLOCK("Engine", "Graphics/MovieChannel", _adrMovieChannel);
