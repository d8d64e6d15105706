// Decoding a 60 s stereo 44.1 kHz Ogg Vorbis file through the Vorbis feeder's
// ReadBlock over an engine stream, against vorbisfile's own ov_fopen and
// ov_read loop on the same bytes (goal: at most 1.0x). A round opens the
// file and decodes all of it.
//
//   ./VimoBench --benchmark_filter=VorbisDecode

#include "bench/Runner/BenchGoals.h"
#include "Engine/Graphics/Tests/Movies/TestMovieEncoder.h"
#include "Engine/Sound/Tests/SoundTestFiles.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Sound/Feeders/VorbisSoundFeeder.h"
#include "Engine/Sound/Resources/StreamingSound.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vorbis/vorbisfile.h>

namespace {

// Both benchmarks share one fixture, built on first use ahead of the timed loops. It makes the
// tone in memory, notes how many bytes a whole decode gives, and writes the same bytes twice: as a
// plain file for vorbisfile and through the engine's file system for the feeder. After timing, the
// last round's total is held against that byte count, so a decoder that stops early shows up as an
// error and not as a fast result.
constexpr SBenchGoal _abgVorbisDecode[] = {
  {"60 s stereo Ogg Vorbis decoded by the feeder ÷ ov_fopen + ov_read", "VorbisDecode/Engine", "VorbisDecode/Peer",
   1.0},
};
BENCH_GOALS(_abgVorbisDecode);

#define VDB_FILE "Temp/Bench/Music.ogg"

struct SVorbisDecodeBench {
  std::string vdb_strPeerFile;   // the same bytes, unsigned, for vorbisfile
  SQUAD vdb_sqBytes = 0;         // what a whole decode gives
  bool Start(void) {
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char achRoot[] = "/tmp/VimoVorbisBenchXXXXXX";
    if (mkdtemp(achRoot) == nullptr) return false;
    filSetRootFolder((std::string(achRoot) + "/").c_str());
    filStartup();
    thrRegisterMainThread();
    mdDeclareModuleBlocks("Core");
    mdDeclareModuleBlocks("Engine");
    const std::vector<UBYTE> aub = stfOggTone(2, 44100, 60.0f);
    vdb_sqBytes = stfDecodedBytes(aub);
    vdb_strPeerFile = std::string(achRoot) + "/Peer.ogg";
    FILE *pf = fopen(vdb_strPeerFile.c_str(), "wb");
    if (pf == nullptr || fwrite(aub.data(), 1, aub.size(), pf) != aub.size()) return false;
    fclose(pf);
    return RegisterTestMovieSigningKey(std::string(achRoot) + "/UserData") && stfWriteFile(VDB_FILE, aub);
  }
};

// The statics make Start run once, however often the benchmark library calls the functions. A
// failed start leaves -1 in the byte count, which the callers' "<= 0" test catches together with
// an empty decode.
SVorbisDecodeBench &VorbisBench(void) {
  static SVorbisDecodeBench vdb;
  static const bool bStarted = vdb.Start();
  if (!bStarted) vdb.vdb_sqBytes = -1;
  return vdb;
}

void VorbisDecodeEngine(benchmark::State &state) {
  SVorbisDecodeBench &vdb = VorbisBench();
  if (vdb.vdb_sqBytes <= 0) {
    state.SkipWithError("no Ogg file");
    return;
  }
  Ptr<COGGStreamingSound> pogg = new (mdTypeOf<COGGStreamingSound>()) COGGStreamingSound;
  CExceptionContext ec;
  pogg->Open_t(ec, VDB_FILE);
  SQUAD sqDecoded = 0;
  for (auto _ : state) {
    CVorbisSoundFeeder *pvsf = static_cast<CVorbisSoundFeeder *>(pogg->CreateFeeder());
    pvsf->stf_slBlockSize = pogg->bs_slBlockSize;
    pvsf->stf_pubBlock = (UBYTE *)memAllocate((size_t)pvsf->stf_slBlockSize, nullptr);
    // Starts again at zero in every round, so the check after the loop sees one round's bytes and
    // not the sum of all.
    sqDecoded = 0;
    // Zero or a negative result ends the loop, so a decoding error appears as a short total in the
    // check below.
    for (SLONG sl; (sl = pvsf->ReadBlock()) > 0;) sqDecoded += sl;
    obDeleteObject(pvsf);
  }
  if (sqDecoded != vdb.vdb_sqBytes) state.SkipWithError("the feeder did not decode the whole file");
  state.SetBytesProcessed(state.iterations() * vdb.vdb_sqBytes);
}

void VorbisDecodePeer(benchmark::State &state) {
  SVorbisDecodeBench &vdb = VorbisBench();
  if (vdb.vdb_sqBytes <= 0) {
    state.SkipWithError("no Ogg file");
    return;
  }
  std::vector<char> ach(8192);
  SQUAD sqDecoded = 0;
  for (auto _ : state) {
    OggVorbis_File ovf;
    if (ov_fopen(vdb.vdb_strPeerFile.c_str(), &ovf) != 0) {
      state.SkipWithError("vorbisfile cannot open the file");
      return;
    }
    sqDecoded = 0;
    int iSection = 0;
    // Asks for little-endian, 2-byte, signed samples: 60 s x 44,100 x 2 channels x 2 bytes is
    // about 10,584,000 bytes, fetched at most 8,192 at a time.
    for (long l; (l = ov_read(&ovf, ach.data(), (int)ach.size(), 0, 2, 1, &iSection)) > 0;) sqDecoded += l;
    // Also closes the file that ov_fopen opened.
    ov_clear(&ovf);
  }
  if (sqDecoded != vdb.vdb_sqBytes) state.SkipWithError("vorbisfile did not decode the whole file");
  state.SetBytesProcessed(state.iterations() * vdb.vdb_sqBytes);
}

}  // namespace

BENCHMARK(VorbisDecodeEngine)->Name("VorbisDecode/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VorbisDecodePeer)->Name("VorbisDecode/Peer")->Unit(benchmark::kMillisecond)->UseRealTime();
