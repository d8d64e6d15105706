#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CMovieSyncList::mdGetDataType(void) const { return mdTypeOf<CMovieSyncList>(); }

void CMovieSyncList::AddMovie(CMovieSyncable *pms) {
  if (pms == nullptr) return;
  for (INDEX i = 0; i < msl_apmsMovies.Count(); i++) {
    if (msl_apmsMovies[i] == pms) return;
  }
  msl_apmsMovies.Push(pms);
}

void CMovieSyncList::RemoveMovie(CMovieSyncable *pms) {
  for (INDEX i = 0; i < msl_apmsMovies.Count(); i++) {
    if (msl_apmsMovies[i] == pms) {
      msl_apmsMovies.RemoveAtKeepOrder(i);
      return;
    }
  }
}

void CMovieSyncList::Update(const Time &tmNow) {
  for (INDEX i = 0; i < msl_apmsMovies.Count(); i++) msl_apmsMovies[i]->SyncTo(tmNow);
}

void CMovieSyncList::Stop(void) {
  for (INDEX i = 0; i < msl_apmsMovies.Count(); i++) msl_apmsMovies[i]->StopPlaying();
  msl_apmsMovies.PopAll();
}

static constexpr SDeclRecord _adrMovieSyncList[] = {
  mdStruct<CMovieSyncList>("CMovieSyncList").Base("CBaseSyncList"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/MovieSyncList", _adrMovieSyncList);
