#pragma once
// Makes small Ogg movies for tests, the fuzz seed and the benchmark with the
// Theora and Vorbis encoders: a moving gradient picture and a steady tone.
// No movie file is kept in the repository.
//
//   SMovieRecipe mr;                       // 64 x 48, 10 frames at 10 fps, 1 s stereo
//   std::vector<UBYTE> aub = MakeTestMovie(mr);

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

struct SMovieRecipe {
  PIX mr_pixWidth = 64;
  PIX mr_pixHeight = 48;
  INDEX mr_ctFrames = 10;        // 0: no picture stream
  INDEX mr_iFpsNumerator = 10;
  INDEX mr_iFpsDenominator = 1;
  FLOAT mr_fSoundSeconds = 1.0f; // 0: no sound stream
  INDEX mr_ctChannels = 2;
  INDEX mr_iSampleRate = 44100;
  INDEX mr_iQuality = 32;        // Theora quality, 0..63
  // The second Theora header (the comment) gets an unknown packet type.
  BOOL mr_bDamageTheoraHeader = FALSE;
};

// Where the pages of one stream fall in time.
struct STestMoviePage {
  std::vector<UBYTE> tmp_aub;
  DOUBLE tmp_dTime;
};

inline void AppendTestMoviePage(std::vector<STestMoviePage> &apg, const ogg_page &og, DOUBLE dTime) {
  STestMoviePage pg;
  pg.tmp_aub.assign(og.header, og.header + og.header_len);
  pg.tmp_aub.insert(pg.tmp_aub.end(), og.body, og.body + og.body_len);
  pg.tmp_dTime = dTime;
  apg.push_back(std::move(pg));
}

inline void AppendTestMovieBytes(std::vector<UBYTE> &aub, const ogg_page &og) {
  aub.insert(aub.end(), og.header, og.header + og.header_len);
  aub.insert(aub.end(), og.body, og.body + og.body_len);
}

// The data pages of a stream (after its headers), with their times.
template<class FTime>
inline void TakeTestMoviePages(ogg_stream_state &os, std::vector<STestMoviePage> &apg, FTime fnTime) {
  ogg_page og;
  DOUBLE dLast = 0.0;
  for (;;) {
    if (ogg_stream_pageout(&os, &og) <= 0 && ogg_stream_flush(&os, &og) <= 0) break;
    const ogg_int64_t llGranule = ogg_page_granulepos(&og);
    if (llGranule >= 0) dLast = fnTime(llGranule);
    AppendTestMoviePage(apg, og, dLast);
  }
}

// The movie's bytes; the length of its headers goes to *pslHeaders.
inline std::vector<UBYTE> MakeTestMovie(const SMovieRecipe &mr, SLONG *pslHeaders = nullptr) {
  std::vector<UBYTE> aubFile;
  std::vector<STestMoviePage> apgVideo, apgSound;
  const BOOL bVideo = mr.mr_ctFrames > 0, bSound = mr.mr_fSoundSeconds > 0.0f;
  ogg_stream_state osVideo, osSound;
  ogg_stream_init(&osVideo, 0x5EED01);
  ogg_stream_init(&osSound, 0x5EED02);
  ogg_packet op;
  ogg_page og;

  // Theora: its first header on a page of its own.
  th_enc_ctx *penc = nullptr;
  th_info ti;
  th_info_init(&ti);
  std::vector<ogg_packet> aopVideoHeaders;
  std::vector<std::vector<unsigned char>> aaubVideoHeaders;
  if (bVideo) {
    ti.frame_width = (ogg_uint32_t)((mr.mr_pixWidth + 15) & ~15);
    ti.frame_height = (ogg_uint32_t)((mr.mr_pixHeight + 15) & ~15);
    ti.pic_width = (ogg_uint32_t)mr.mr_pixWidth;
    ti.pic_height = (ogg_uint32_t)mr.mr_pixHeight;
    ti.pic_x = ti.pic_y = 0;
    ti.fps_numerator = (ogg_uint32_t)mr.mr_iFpsNumerator;
    ti.fps_denominator = (ogg_uint32_t)mr.mr_iFpsDenominator;
    ti.aspect_numerator = ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = mr.mr_iQuality;
    penc = th_encode_alloc(&ti);
    th_comment tc;
    th_comment_init(&tc);
    while (th_encode_flushheader(penc, &tc, &op) > 0) {
      aaubVideoHeaders.emplace_back(op.packet, op.packet + op.bytes);
      aopVideoHeaders.push_back(op);
    }
    th_comment_clear(&tc);
    for (size_t i = 0; i < aopVideoHeaders.size(); i++) {
      aopVideoHeaders[i].packet = aaubVideoHeaders[i].data();
      if (i == 1 && mr.mr_bDamageTheoraHeader) aaubVideoHeaders[i][0] = 0x85;
    }
    ogg_stream_packetin(&osVideo, &aopVideoHeaders[0]);
    while (ogg_stream_flush(&osVideo, &og) > 0) AppendTestMovieBytes(aubFile, og);
  }
  // Vorbis: likewise, then the other headers of both.
  vorbis_info vi;
  vorbis_comment vc;
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_info_init(&vi);
  vorbis_comment_init(&vc);
  if (bSound) {
    vorbis_encode_init_vbr(&vi, mr.mr_ctChannels, mr.mr_iSampleRate, 0.1f);
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_packet opIdent, opComment, opCode;
    vorbis_analysis_headerout(&vd, &vc, &opIdent, &opComment, &opCode);
    ogg_stream_packetin(&osSound, &opIdent);
    while (ogg_stream_flush(&osSound, &og) > 0) AppendTestMovieBytes(aubFile, og);
    ogg_stream_packetin(&osSound, &opComment);
    ogg_stream_packetin(&osSound, &opCode);
  }
  for (size_t i = 1; i < aopVideoHeaders.size(); i++) ogg_stream_packetin(&osVideo, &aopVideoHeaders[i]);
  while (bVideo && ogg_stream_flush(&osVideo, &og) > 0) AppendTestMovieBytes(aubFile, og);
  while (bSound && ogg_stream_flush(&osSound, &og) > 0) AppendTestMovieBytes(aubFile, og);
  if (pslHeaders != nullptr) *pslHeaders = (SLONG)aubFile.size();

  if (bVideo) {
    const PIX pixW = (PIX)ti.frame_width, pixH = (PIX)ti.frame_height;
    std::vector<unsigned char> aubY((size_t)pixW * pixH), aubU((size_t)pixW * pixH / 4), aubV(aubU.size());
    th_ycbcr_buffer ycbcr;
    ycbcr[0] = {pixW, pixH, pixW, aubY.data()};
    ycbcr[1] = {pixW / 2, pixH / 2, pixW / 2, aubU.data()};
    ycbcr[2] = {pixW / 2, pixH / 2, pixW / 2, aubV.data()};
    for (INDEX iFrame = 0; iFrame < mr.mr_ctFrames; iFrame++) {
      for (PIX y = 0; y < pixH; y++) {
        for (PIX x = 0; x < pixW; x++) aubY[(size_t)y * pixW + x] = (unsigned char)(16 + (x * 3 + y + iFrame * 8) % 220);
      }
      std::fill(aubU.begin(), aubU.end(), (unsigned char)(96 + iFrame * 4));
      std::fill(aubV.begin(), aubV.end(), (unsigned char)(160 - iFrame * 4));
      th_encode_ycbcr_in(penc, ycbcr);
      while (th_encode_packetout(penc, iFrame == mr.mr_ctFrames - 1, &op) > 0) ogg_stream_packetin(&osVideo, &op);
    }
    TakeTestMoviePages(osVideo, apgVideo, [&](ogg_int64_t ll) { return th_granule_time(penc, ll); });
    th_encode_free(penc);
  }
  if (bSound) {
    const INDEX ctTotal = (INDEX)(mr.mr_fSoundSeconds * mr.mr_iSampleRate);
    for (INDEX iDone = 0; iDone <= ctTotal;) {
      const INDEX ct = std::min<INDEX>(1024, ctTotal - iDone);
      if (ct > 0) {
        float **ppf = vorbis_analysis_buffer(&vd, ct);
        for (INDEX i = 0; i < ct; i++) {
          const float f = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * (FLOAT)(iDone + i) / mr.mr_iSampleRate);
          for (INDEX c = 0; c < mr.mr_ctChannels; c++) ppf[c][i] = f;
        }
      }
      vorbis_analysis_wrote(&vd, ct);
      while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op) == 1) ogg_stream_packetin(&osSound, &op);
      }
      if (ct == 0) break;
      iDone += ct;
    }
    TakeTestMoviePages(osSound, apgSound, [&](ogg_int64_t ll) { return vorbis_granule_time(&vd, ll); });
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
  }
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  th_info_clear(&ti);
  ogg_stream_clear(&osVideo);
  ogg_stream_clear(&osSound);

  // The data pages of both streams in the order of their times.
  size_t iV = 0, iS = 0;
  while (iV < apgVideo.size() || iS < apgSound.size()) {
    const BOOL bTakeVideo =
      iS >= apgSound.size() || (iV < apgVideo.size() && apgVideo[iV].tmp_dTime <= apgSound[iS].tmp_dTime);
    const STestMoviePage &pg = bTakeVideo ? apgVideo[iV++] : apgSound[iS++];
    aubFile.insert(aubFile.end(), pg.tmp_aub.begin(), pg.tmp_aub.end());
  }
  return aubFile;
}

// Movies are content, read only when signed with the content key. Outside
// the test executables (fuzzing, benchmarks) this makes an installation key
// in the given user data folder and registers it under the content key's
// name, so that movies written here read back. FALSE when that failed.
inline BOOL RegisterTestMovieSigningKey(const std::string &strUserData) {
  svcStartCryptography();
  mkdir(strUserData.c_str(), 0700);
  filSetUserDataFolder(strUserData.c_str());
  CExceptionContext ec;
  sgnLoadInstallationKey_t(ec);
  std::ifstream file(strUserData + "/" SGN_INSTALLATION_KEY_FILE, std::ios::binary);
  const std::vector<UBYTE> aubDER((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (ec.HasException() || aubDER.empty()) return FALSE;
  if (sgnIsKeyRegistered(sgnGetFirstKeyName())) sgnUnregisterKey(sgnGetFirstKeyName(), 0);
  sigRegisterKey(sgnGetFirstKeyName(), sgnImportKey(ec, SGN_KEY_SIGNING, 4, aubDER.data(), (INDEX)aubDER.size()));
  sigRegisterKey(sgnGetFirstKeyName(), sgnImportKey(ec, SGN_KEY_VERIFYING, 4, aubDER.data(), (INDEX)aubDER.size()));
  return !ec.HasException();
}

// Writes the bytes as a signed content file; FALSE when that failed.
inline BOOL WriteSignedTestMovie(const char *strFile, const void *pvData, size_t ctBytes) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strFile, "wO");
  if (ctBytes > 0) strm.Write_t(ec, pvData, (SLONG)ctBytes);
  strm.Finish_t(ec);
  return !ec.HasException();
}
