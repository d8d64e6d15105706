#pragma once
// Sound files for tests, made by the tests themselves: WAV files chunk by
// chunk (so that damaged ones are easy to make) and Ogg Vorbis tones encoded
// with libvorbisenc, written under the test root's "Temp/Sounds/".
//
//   std::vector<UBYTE> aub = stfWave({stfChunk("fmt ", stfPCMFormat(2, 44100)), stfChunk("data", 176400)});
//   stfWriteFile("Temp/Sounds/Tone.wav", aub);

#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

inline void stfPut16(std::vector<UBYTE> &aub, UWORD uw) {
  aub.push_back((UBYTE)uw);
  aub.push_back((UBYTE)(uw >> 8));
}
inline void stfPut32(std::vector<UBYTE> &aub, ULONG ul) {
  for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)(ul >> (8 * i)));
}

// A chunk: the identifier, the size (the body's own unless given) and the body.
inline std::vector<UBYTE> stfChunk(const char *strID, const std::vector<UBYTE> &aubBody, SQUAD sqSize = -1) {
  std::vector<UBYTE> aub(strID, strID + 4);
  stfPut32(aub, sqSize < 0 ? (ULONG)aubBody.size() : (ULONG)sqSize);
  aub.insert(aub.end(), aubBody.begin(), aubBody.end());
  return aub;
}
// A chunk of that many zero bytes.
inline std::vector<UBYTE> stfChunk(const char *strID, size_t ctBytes) {
  return stfChunk(strID, std::vector<UBYTE>(ctBytes, 0));
}

// A "fmt " body of 16 bytes, or more with the extra size and extra words.
inline std::vector<UBYTE> stfFormat(UWORD uwTag, UWORD uwChannels, ULONG ulRate, UWORD uwBits, UWORD uwAlign,
                                    const std::vector<UWORD> &auwExtra = {}, BOOL bExtraSize = FALSE) {
  std::vector<UBYTE> aub;
  stfPut16(aub, uwTag);
  stfPut16(aub, uwChannels);
  stfPut32(aub, ulRate);
  stfPut32(aub, ulRate * uwAlign);
  stfPut16(aub, uwAlign);
  stfPut16(aub, uwBits);
  if (bExtraSize || !auwExtra.empty()) stfPut16(aub, (UWORD)(auwExtra.size() * 2));
  for (UWORD uw : auwExtra) stfPut16(aub, uw);
  return aub;
}
inline std::vector<UBYTE> stfPCMFormat(UWORD uwChannels, ULONG ulRate, UWORD uwBits = 16) {
  return stfFormat(1, uwChannels, ulRate, uwBits, (UWORD)(uwChannels * uwBits / 8));
}

// "RIFF", the size of the rest, "WAVE" and the chunks in order.
inline std::vector<UBYTE> stfWave(const std::vector<std::vector<UBYTE>> &aaubChunks) {
  std::vector<UBYTE> aubBody = {'W', 'A', 'V', 'E'};
  for (const std::vector<UBYTE> &aub : aaubChunks) aubBody.insert(aubBody.end(), aub.begin(), aub.end());
  std::vector<UBYTE> aub = {'R', 'I', 'F', 'F'};
  stfPut32(aub, (ULONG)aubBody.size());
  aub.insert(aub.end(), aubBody.begin(), aubBody.end());
  return aub;
}

// Sound files are content: they are read only when signed. While it lives,
// the test key signs what stfWriteFile writes.
class CSoundTestSigning {
public:
  CSoundTestSigning() {
    sgntestPrepareKeys();
    sgntestRegisterKey(sgnGetFirstKeyName());
  }
  ~CSoundTestSigning() {
    if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  }
  CSoundTestSigning(const CSoundTestSigning &) = delete;
  CSoundTestSigning &operator=(const CSoundTestSigning &) = delete;
};

// Writes the bytes as a signed file (its folders made); FALSE on failure.
inline BOOL stfWriteFile(const char *strName, const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strName, "wO");
  strm.Write_t(ec, aub.data(), (SLONG)aub.size());
  strm.Finish_t(ec);
  return !ec.HasException();
}

// An Ogg Vorbis stream of a 440 Hz tone of that many seconds.
inline std::vector<UBYTE> stfOggTone(INDEX ctChannels, INDEX iRate, FLOAT fSeconds) {
  std::vector<UBYTE> aub;
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, ctChannels, iRate, 0.1f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet opIdent, opComment, opCode;
  vorbis_analysis_headerout(&vd, &vc, &opIdent, &opComment, &opCode);
  ogg_stream_packetin(&os, &opIdent);
  ogg_stream_packetin(&os, &opComment);
  ogg_stream_packetin(&os, &opCode);
  ogg_page og;
  auto AddPage = [&]() {
    aub.insert(aub.end(), og.header, og.header + og.header_len);
    aub.insert(aub.end(), og.body, og.body + og.body_len);
  };
  while (ogg_stream_flush(&os, &og) != 0) AddPage();
  const INDEX ctFrames = (INDEX)(fSeconds * (FLOAT)iRate);
  for (INDEX iDone = 0; iDone <= ctFrames;) {
    const INDEX ct = std::min<INDEX>(1024, ctFrames - iDone);
    if (ct <= 0) {
      vorbis_analysis_wrote(&vd, 0);
      iDone++;
    } else {
      float **ppf = vorbis_analysis_buffer(&vd, ct);
      for (INDEX i = 0; i < ct; i++) {
        const float f = 0.5f * sinf(2.0f * 3.14159265f * 440.0f * (FLOAT)(iDone + i) / (FLOAT)iRate);
        for (INDEX c = 0; c < ctChannels; c++) ppf[c][i] = f;
      }
      vorbis_analysis_wrote(&vd, ct);
      iDone += ct;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) AddPage();
      }
    }
  }
  while (ogg_stream_flush(&os, &og) != 0) AddPage();
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return aub;
}

// The bytes of 16-bit PCM that vorbisfile decodes from an Ogg stream in
// memory; -1 when it does not open.
inline SQUAD stfDecodedBytes(const std::vector<UBYTE> &aubOgg) {
  struct SMemory {
    const std::vector<UBYTE> *m_paub;
    size_t m_iPos;
  } mem = {&aubOgg, 0};
  ov_callbacks ovc = {
    [](void *pv, size_t sz, size_t ct, void *pvSource) -> size_t {
      SMemory &m = *static_cast<SMemory *>(pvSource);
      const size_t n = std::min(sz * ct, m.m_paub->size() - m.m_iPos);
      memcpy(pv, m.m_paub->data() + m.m_iPos, n);
      m.m_iPos += n;
      return n;
    },
    nullptr, nullptr, nullptr};
  OggVorbis_File ovf;
  if (ov_open_callbacks(&mem, &ovf, nullptr, 0, ovc) != 0) return -1;
  SQUAD sq = 0;
  char ach[4096];
  int iSection = 0;
  for (long l; (l = ov_read(&ovf, ach, sizeof(ach), 0, 2, 1, &iSection)) > 0;) sq += l;
  ov_clear(&ovf);
  return sq;
}
