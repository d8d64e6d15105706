#include "Game/Instance/JorrMoviePlayer.h"
#include "Engine/Graphics/Movies/MovieSyncList.h"
#include "Engine/Base/Memory/MemoryObjects.h"

CJorrMoviePlayer::CJorrMoviePlayer() {
  jmp_pmslMovies = new (mdTypeOf<CMovieSyncList>()) CMovieSyncList;
  jmp_oslSounds.Create(0);
}

CJorrMoviePlayer::~CJorrMoviePlayer() {
  jmp_oslSounds.Destroy();
  obDeleteObject(jmp_pmslMovies);
  jmp_pmslMovies = nullptr;
}
