#pragma once
// Movie resources. A movie holds no decoded data: each playback makes its own
// feeder, which reads the movie's file, decodes it and feeds the targets of
// one movie channel. Only Ogg files with Theora pictures and Vorbis sound
// (".ogv") are decoded.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CMovieChannel;

// Decodes one playback of a movie into a channel's texture and sound.
class CMovieFeeder : public CObject {
public:
  ~CMovieFeeder() override = default;
  CDataType *mdGetDataType(void) const override = 0;
  // Prepares playback of the channel's source into the channel's targets.
  virtual void Open(CMovieChannel *pmc) = 0;
  // Once per frame while the channel plays; FALSE once the movie has ended.
  virtual BOOL Update(CMovieChannel *pmc) = 0;
  // The video frame decoded last, -1 before the first.
  virtual INDEX GetFrameIndex(void) = 0;
  // The pictures' size; 0 x 0 for a movie without pictures.
  virtual void GetFrameSize(PIX &pixWidth, PIX &pixHeight) = 0;
  // FALSE once the playback could not open its movie: it plays nothing.
  virtual BOOL IsOpen(void) { return TRUE; }
};

class CBaseMovie : public CResource {
public:
  CDataType *mdGetDataType(void) const override = 0;
  // A new feeder for one playback on the channel (owned by the caller), or
  // null when the channel cannot play.
  virtual CMovieFeeder *CreateFeeder(CMovieChannel *pmc) = 0;
};

class CTheoraMovie : public CBaseMovie {
public:
  CDataType *mdGetDataType(void) const override;
  CMovieFeeder *CreateFeeder(CMovieChannel *pmc) override;
};

// The resource kind "Movies" in the browse information, for as long as the
// service "Movie" runs.
void svcStartMovie(void);
void svcStopMovie(void);
