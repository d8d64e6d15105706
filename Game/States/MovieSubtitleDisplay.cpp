/*
 * Allocates and frees the record of subtitle-drawing values through the typed memory calls, and
 * declares its type to the reflection system.
 */
#include "Game/States/MovieSubtitleDisplay.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CMovieSubtitleDisplay *prjNewMovieSubtitleDisplay(void) {
  return memNewTypedObject<CMovieSubtitleDisplay>(mdTypeOf<CMovieSubtitleDisplay>());
}

void prjDeleteMovieSubtitleDisplay(CMovieSubtitleDisplay *pmsd) {
  // The type given here has to be the one the record was created with.
  memDeleteTypedObject(pmsd, mdTypeOf<CMovieSubtitleDisplay>());
}

static constexpr SDeclRecord _adrMovieSubtitleDisplay[] = {
  mdStruct<CMovieSubtitleDisplay>("CMovieSubtitleDisplay"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/MovieSubtitleDisplay", _adrMovieSubtitleDisplay);
