/*
 * Computes a short rising tone as WAV bytes and writes them to disk, and until then gives callers
 * a sound object to point at. That sound sits in a resource file held by one static pointer, made
 * on the first request and shared by later ones. Writing the tone deletes the file, so whatever
 * refers to the sound must be saved first.
 */
#include "tools/SampleLevel/Effects/SampleAnalyzerTone.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

constexpr ULONG _ulRate = 22050;
// A third of a second, from 660 Hz up to 990 Hz, in and out softly so that
// it does not click.
constexpr DOUBLE _dSeconds = 0.35;
constexpr DOUBLE _dFromHz = 660.0, _dToHz = 990.0;
constexpr DOUBLE _dFade = 0.03;
constexpr DOUBLE _dAmplitude = 0.4 * 32767.0;

CResourceFile *_prfTone = nullptr;

void PushLE(std::string &str, ULONG ul, INDEX ctBytes) {
  for (INDEX i = 0; i < ctBytes; i++) str.push_back((char)((ul >> (8 * i)) & 0xFF));
}

}  // namespace

CBaseSound *smpAnalyzerToneSound(void) {
  if (_prfTone == nullptr) {
    // The sound file's reader gives its sound the file's first ID, as here.
    _prfTone = new (mdTypeOf<CResourceFile>()) CResourceFile;
    _prfTone->SetName(SMP_ANALYZER_TONE_FILE);
    CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
    _prfTone->AssignResourceID(pss, -1);
    _prfTone->SetDefaultResource(pss);
  }
  return static_cast<CBaseSound *>(_prfTone->GetDefaultResource().Get());
}

std::string smpAnalyzerToneBytes(void) {
  const ULONG ctSamples = (ULONG)std::lround(_dSeconds * _ulRate);
  const ULONG ctDataBytes = ctSamples * 2;
  std::string str;
  str += "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  PushLE(str, 36 + ctDataBytes, 4);
  str += "WAVEfmt ";
  PushLE(str, 16, 4);
  PushLE(str, 1, 2);  // PCM
  PushLE(str, 1, 2);  // mono
  PushLE(str, _ulRate, 4);
  PushLE(str, _ulRate * 2, 4);
  PushLE(str, 2, 2);
  PushLE(str, 16, 2);
  str += "data";
  PushLE(str, ctDataBytes, 4);
  DOUBLE dPhase = 0.0;
  for (ULONG i = 0; i < ctSamples; i++) {
    const DOUBLE dT = (DOUBLE)i / _ulRate;
    const DOUBLE dHz = _dFromHz + (_dToHz - _dFromHz) * dT / _dSeconds;
    // The phase is summed sample by sample because the pitch moves; taking the sine of 2 pi * dHz
    // * dT instead would sweep up to 1320 Hz.
    dPhase += 2.0 * MTH_PI * dHz / _ulRate;
    // The smallest of the three wins: 0.5 at 0.015 s, 1 through the middle, then down again over
    // the last 0.03 s.
    const DOUBLE dEnvelope = std::min({1.0, dT / _dFade, (_dSeconds - dT) / _dFade});
    const SLONG sl = (SLONG)std::lround(std::sin(dPhase) * dEnvelope * _dAmplitude);
    PushLE(str, (ULONG)(UWORD)(SWORD)sl, 2);
  }
  return str;
}

bool smpWriteAnalyzerTone(const std::filesystem::path &pathRoot) {
  const std::filesystem::path pathFile = pathRoot / SMP_ANALYZER_TONE_FILE;
  std::error_code ec;
  std::filesystem::create_directories(pathFile.parent_path(), ec);
  const std::string strBytes = smpAnalyzerToneBytes();
  std::ofstream os(pathFile, std::ios::binary);
  os.write(strBytes.data(), (std::streamsize)strBytes.size());
  os.close();
  if (_prfTone != nullptr) obDeleteObject(_prfTone);
  _prfTone = nullptr;
  // Tested after the close, so a failed open, write or final flush all end up here, as does a
  // directory that could not be made.
  if (!os) {
    fprintf(stderr, "Cannot write %s\n", pathFile.string().c_str());
    return false;
  }
  return true;
}
