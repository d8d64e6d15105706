#pragma once
// Plays one Ogg file with Theora pictures and Vorbis sound into the targets
// of a movie channel. The movie's play time is the current time elapsed
// since Open; the sound is kept in step with the pictures by inserting
// silence when it runs ahead, throwing decoded sound away when it lags, and
// nudging its pitch by at most half a percent. Late pictures are decoded and
// skipped, at most five per update.
//
// Damaged content never ends the program: a file that cannot be read or
// whose codec headers are corrupt is logged and plays nothing.

#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include <ogg/ogg.h>
#include <theora/theora.h>
#include <vorbis/codec.h>

class CStream;
class CMovieSound;

class CTheoraMovieFeeder : public CMovieFeeder {
public:
  CStream *tmf_pstrmFile = nullptr;     // owned
  Time tmf_tmStart{0};
  INDEX tmf_iFrame = -1;
  FLOAT tmf_fVideoTime = 0.0f;          // play time at which the last decoded picture is due
  FLOAT tmf_fAudioShift = 0.0f;         // minus inserted silence, plus thrown-away sound
  Time tmf_tmLastPitchChange{0};
  BOOL tmf_bSyncReady = FALSE;
  ogg_sync_state tmf_oySync;
  ogg_page tmf_ogPage;
  ogg_stream_state tmf_osVorbis;
  ogg_stream_state tmf_osTheora;
  INDEX tmf_ctVorbisHeaders = 0;        // 0: no Vorbis stream
  vorbis_info tmf_viInfo;
  vorbis_comment tmf_vcComment;
  vorbis_dsp_state tmf_vdDsp;
  vorbis_block tmf_vbBlock;
  INDEX tmf_ctTheoraHeaders = 0;        // 0: no Theora stream (or none that can be shown)
  theora_info tmf_tiInfo;
  theora_comment tmf_tcComment;
  theora_state tmf_tsState;

  CTheoraMovieFeeder();
  ~CTheoraMovieFeeder() override;
  CDataType *mdGetDataType(void) const override;

  void Open(CMovieChannel *pmc) override;
  BOOL Update(CMovieChannel *pmc) override;
  INDEX GetFrameIndex(void) override { return tmf_iFrame; }
  void GetFrameSize(PIX &pixWidth, PIX &pixHeight) override;
  // A file without a Theora or Vorbis stream has nothing to play either.
  BOOL IsOpen(void) override {
    return tmf_pstrmFile != nullptr && (tmf_ctTheoraHeaders > 0 || tmf_ctVorbisHeaders > 0);
  }
  // Ends any playback and frees the file and the codec states.
  void Close(void);

  // Reads the next block of the file into the Ogg sync state; 0 at its end.
  SLONG BufferData(void);
  // Writes up to that many seconds of silence; the seconds written.
  FLOAT InsertSilence(CMovieChannel *pmc, FLOAT fSeconds);
  // Decodes and throws away up to that many seconds of sound; the seconds
  // thrown away.
  FLOAT DropAudio(CMovieChannel *pmc, FLOAT fSeconds);

private:
  // Which library states hold something to free.
  BOOL tmf_bInfosReady = FALSE;         // the four info and comment records
  BOOL tmf_bVorbisDecoding = FALSE;     // the DSP state and the block
  BOOL tmf_bTheoraDecoding = FALSE;     // the decoder state
  BOOL tmf_bFileEnded = FALSE;          // a failed read could not move on

  // The first page of each stream tells its codec.
  void FindStreams(void);
  // FALSE, with the playback closed, for damaged headers.
  BOOL ReadRemainingHeaders(void);
  void StartDecoders(CMovieChannel *pmc, const CString &strFile);
  // Ends a damaged playback: logs why, then plays nothing.
  void Fail(const char *strMessage);
  // Queues the page just taken out into the streams that are decoded.
  void QueuePage(BOOL bSound, BOOL bVideo);
  FLOAT GetPlayTime(void) const;
  FLOAT GetSoundClock(CMovieSound *pms) const;
  // Sample frames that may be written now.
  INDEX GetFreeFrames(CMovieSound *pms) const;
  // Converts and writes up to ctMax decoded sample frames; the frames used.
  INDEX WriteDecodedSound(CMovieSound *pms, float **ppfPCM, INDEX ctFrames, INDEX ctMax);
  // Takes one Vorbis packet into the decoder; FALSE when none is ready.
  BOOL SynthesizeNextPacket(void);
  void ShowPicture(CMovieChannel *pmc);
};
