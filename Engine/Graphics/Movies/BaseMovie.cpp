/*
 * Makes the decoder for one playback of an Ogg Theora movie, registers the movie file type while
 * the service runs, and declares the movie classes for reflection. CMovieChannel::Setup calls
 * CreateFeeder and then opens the result itself, so a feeder comes back unopened.
 */
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/TheoraMovieFeeder.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTheoraMovie::mdGetDataType(void) const { return mdTypeOf<CTheoraMovie>(); }

CMovieFeeder *CTheoraMovie::CreateFeeder(CMovieChannel *pmc) {
  if (CODEGUARD_CHECK(pmc == nullptr)) return nullptr;
  // The source is looked up in the channel, not taken from this movie, so the channel must store
  // it before asking for a feeder.
  if (CODEGUARD_CHECK(pmc->mc_pmcImp == nullptr || pmc->mc_pmcImp->mci_pbmSource.Get() == nullptr)) return nullptr;
  return new (mdTypeOf<CTheoraMovieFeeder>()) CTheoraMovieFeeder;
}

// ".bik" files are named although nothing reads them: the stock refuses
// them as of unknown type.
#define MOVIE_FILETYPE_NAMES "CBaseMovie", "Movies", "*.ogv;*.bik", "CBaseMovie", "Movie"

void svcStartMovie(void) {
  if (resGetBrowseInfo() != nullptr) resRegisterFileType(MOVIE_FILETYPE_NAMES);
}

void svcStopMovie(void) {
  // Both calls expand the same macro, so what is removed matches what was registered.
  if (resGetBrowseInfo() != nullptr) resUnregisterFileType(MOVIE_FILETYPE_NAMES);
}

static constexpr SDeclRecord _adrBaseMovie[] = {
  mdStruct<CMovieFeeder>("CMovieFeeder").Base("CObject"),
  mdStruct<CBaseMovie>("CBaseMovie").Base("CResource"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/BaseMovie", _adrBaseMovie);

// The codec module brings the Theora kinds.
static constexpr SDeclRecord _adrTheoraMovie[] = {
  mdStruct<CTheoraMovieFeeder>("CTheoraMovieFeeder").Base("CMovieFeeder"),
  mdStruct<CTheoraMovie>("CTheoraMovie").Base("CBaseMovie"),
};
MD_DECLARE_BLOCK("CodecVideo_Theora", "Graphics/TheoraMovie", _adrTheoraMovie);
