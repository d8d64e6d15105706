#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMovieSyncList::mdGetDataType(void) const { return mdTypeOf<CMovieSyncList>(); }

void CMovieSyncList::RemoveChannel(CMovieChannel *pmc) {
  if (CODEGUARD_CHECK(!msl_cmcMovies.Contains(pmc))) return;
  msl_cmcMovies.RemoveKeepOrder(pmc);
}

void CMovieSyncList::Update(const Time &) {
  static const IDENT idScope("Update movies"), idChannels("Channels");
  CProfileScope ps(idScope);
  prfAddToScope(idChannels, (FLOAT)msl_cmcMovies.Count());
  // A channel that ends leaves the list, so the walk goes by identity.
  CDynamicContainer<CMovieChannel> cmcPlaying(msl_cmcMovies);
  for (INDEX i = 0; i < cmcPlaying.Count(); i++) {
    CMovieChannel *pmc = cmcPlaying[i];
    if (!msl_cmcMovies.Contains(pmc) || !pmc->IsPlaying()) continue;
    // The channel's update follows a reloaded movie to its successor, skips
    // a channel without a movie or a feeder and stops one that ended.
    pmc->Update();
  }
}

CMovieSyncList::~CMovieSyncList() {
  while (msl_cmcMovies.Count() > 0) {
    CMovieChannel *pmc = msl_cmcMovies[0];
    const INDEX ctBefore = msl_cmcMovies.Count();
    pmc->Stop();
    // A channel that did not leave (no longer marked playing) is let go here.
    if (msl_cmcMovies.Count() == ctBefore) msl_cmcMovies.RemoveKeepOrder(pmc);
  }
}

// What plays belongs to the running frame: a world written to a file keeps
// none of it.
static constexpr SDeclMember _admMovieSyncList[] = {
  MD_MEMBER(CMovieSyncList, msl_cmcMovies, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
};
static constexpr SDeclRecord _adrMovieSyncList[] = {
  mdDynamicContainerType(0, "CDynamicContainer<CMovieChannel>", "CMovieChannel"),
  mdStruct<CMovieSyncList>("CMovieSyncList").Base("CBaseSyncList").Members(_admMovieSyncList),
};
MD_DECLARE_BLOCK("Engine", "Graphics/MovieSyncList", _adrMovieSyncList);
