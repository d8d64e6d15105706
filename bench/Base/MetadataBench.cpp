// Writing and reading values through the reflection's default operations in
// the binary metadata encoding, against cereal's binary archives on the same
// data, both in memory streams: a plain array of a million vectors (one block
// each way) and a hundred thousand records of scalars, a string and an
// embedded pair (one dispatch per value through the data types). The read
// rows have two peers: cereal copying the bytes into an istringstream every
// time, and cereal reading the same bytes in place through a stream buffer
// over them, as ours reads its memory stream.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Types/TypeCheck.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Log/Exception.h"
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Times the engine's binary value encoding and cereal on equal data. Data() declares the types on
// first use and fills the engine's arrays and cereal's vectors with the same numbers. The engine
// rows go through WriteValue and ReadValue, which set up and tear down a writer or reader around
// one value, so that cost is part of the time. The cereal rows build an archive over a standard
// stream instead. Benchmarks that read prepare their bytes once, ahead of the timed loop.
struct SBenchVector { FLOAT x, y, z; };
struct SBenchPair { FLOAT bp_fX = 0, bp_fY = 0; };
// A member added here must also be added to _admRecord, to SCerealRecord with its serialize, and
// to the fill loop in SData, or the two sides stop carrying the same data.
struct SBenchRecord {
  SLONG br_slA = 0;
  ULONG br_ulB = 0;
  FLOAT br_fC = 0;
  FLOAT br_fD = 0;
  SWORD br_swE = 0;
  UWORD br_uwF = 0;
  UBYTE br_ubG = 0;
  DOUBLE br_dH = 0;
  CString br_strName;
  SBenchPair br_bpPair;
};

// The same records for cereal.
struct SCerealVector {
  // The vector benchmarks move these as raw bytes, so the struct must stay plain floats with no
  // padding or pointers.
  FLOAT x, y, z;
  template<class A> void serialize(A &ar) { ar(x, y, z); }
};
struct SCerealPair {
  FLOAT x = 0, y = 0;
  template<class A> void serialize(A &ar) { ar(x, y); }
};
struct SCerealRecord {
  SLONG a = 0; ULONG b = 0; FLOAT c = 0; FLOAT d = 0; SWORD e = 0; UWORD f = 0; UBYTE g = 0; DOUBLE h = 0;
  std::string name;
  SCerealPair pair;
  // One function serves saving and loading, so the stored order cannot differ between them. The
  // name is stored as a length followed by its characters.
  template<class A> void serialize(A &ar) { ar(a, b, c, d, e, f, g, h, name, pair); }
};

constexpr SDeclMember _admVector[] = {
  MD_MEMBER(SBenchVector, x, "FLOAT"), MD_MEMBER(SBenchVector, y, "FLOAT"), MD_MEMBER(SBenchVector, z, "FLOAT"),
};
constexpr SDeclMember _admPair[] = {MD_MEMBER(SBenchPair, bp_fX, "FLOAT"), MD_MEMBER(SBenchPair, bp_fY, "FLOAT")};
// The type names are strings the compiler does not check against the members; a changed member
// type needs its string changed as well.
constexpr SDeclMember _admRecord[] = {
  MD_MEMBER(SBenchRecord, br_slA, "SLONG"), MD_MEMBER(SBenchRecord, br_ulB, "ULONG"),
  MD_MEMBER(SBenchRecord, br_fC, "FLOAT"), MD_MEMBER(SBenchRecord, br_fD, "FLOAT"),
  MD_MEMBER(SBenchRecord, br_swE, "SWORD"), MD_MEMBER(SBenchRecord, br_uwF, "UWORD"),
  MD_MEMBER(SBenchRecord, br_ubG, "UBYTE"), MD_MEMBER(SBenchRecord, br_dH, "DOUBLE"),
  MD_MEMBER(SBenchRecord, br_strName, "CString"), MD_MEMBER(SBenchRecord, br_bpPair, "SBenchPair"),
};
// The array entries name their element type by string, which must match the names given to
// mdStruct above. SData later looks the arrays up by the full spelling, such as
// CStaticArray<SBenchVector>.
constexpr SDeclRecord _adrBench[] = {
  mdStruct<SBenchVector>("SBenchVector").Members(_admVector),
  mdStruct<SBenchPair>("SBenchPair").Members(_admPair),
  mdStruct<SBenchRecord>("SBenchRecord").Members(_admRecord),
  mdStaticArrayType(0, "CStaticArray<SBenchVector>", "SBenchVector"),
  mdStaticArrayType(1, "CStaticArray<SBenchRecord>", "SBenchRecord"),
};
// SData declares the module by this first name, so the two spellings must agree.
MD_DECLARE_BLOCK("MetadataBench", "Values", _adrBench);

// At three 4-byte floats per vector this is 12,000,000 bytes of payload.
const INDEX BENCH_VECTORS = 1000000;
const INDEX BENCH_RECORDS = 100000;

// The names must match the registered functions. Both engine read rows appear twice, once for each
// of their cereal peers.
constexpr SBenchGoal _abgMetadata[] = {
  {"plain Vector3f array write ÷ cereal writing to warm memory", "BM_MetadataWriteVectors", "BM_CerealWriteVectors", 1.2},
  {"plain Vector3f array read ÷ cereal", "BM_MetadataReadVectors", "BM_CerealReadVectors", 1.2},
  {"struct records write ÷ cereal", "BM_MetadataWriteRecords", "BM_CerealWriteRecords", 3.0},
  {"struct records read ÷ cereal", "BM_MetadataReadRecords", "BM_CerealReadRecords", 2.0},
  {"plain Vector3f array read ÷ cereal reading the bytes in place", "BM_MetadataReadVectors",
   "BM_CerealReadVectorsInPlace", 1.2},
  {"struct records read ÷ cereal reading the bytes in place", "BM_MetadataReadRecords", "BM_CerealReadRecordsInPlace",
   1.2},
};
BENCH_GOALS(_abgMetadata);

// Element i of an engine array and element i of its cereal vector hold equal values, so both sides
// move the same content.
struct SData {
  CDataType *d_pdtVectors;
  CDataType *d_pdtRecords;
  CStaticArray<SBenchVector> d_av;
  CStaticArray<SBenchRecord> d_ar;
  std::vector<SCerealVector> d_avCereal;
  std::vector<SCerealRecord> d_arCereal;

  SData() {
    // The order matters: the builtin types come first because the declared members use them, then
    // the module, then the checks, and last the lookups by name. The module is declared only if it
    // is not there yet.
    mdDeclareBuiltinTypes();
    if (modFindModule("MetadataBench") == nullptr) mdDeclareModule("MetadataBench");
    for (const char *str : {"SBenchVector", "SBenchRecord", "CStaticArray<SBenchVector>", "CStaticArray<SBenchRecord>"}) {
      mdCheckDataType(SDataTypeLink(str), "<bench>");
    }
    d_pdtVectors = mdFindDataTypeByName("CStaticArray<SBenchVector>");
    d_pdtRecords = mdFindDataTypeByName("CStaticArray<SBenchRecord>");
    d_av.New(BENCH_VECTORS);
    d_avCereal.resize(BENCH_VECTORS);
    for (INDEX i = 0; i < BENCH_VECTORS; i++) {
      // Whole numbers up to 999,999 are exact in a float, so no value is rounded. Element 3 is (3,
      // 1.5, -3).
      d_av[i] = SBenchVector{(FLOAT)i, i * 0.5f, -(FLOAT)i};
      d_avCereal[i] = SCerealVector{(FLOAT)i, i * 0.5f, -(FLOAT)i};
    }
    d_ar.New(BENCH_RECORDS);
    d_arCereal.resize(BENCH_RECORDS);
    for (INDEX i = 0; i < BENCH_RECORDS; i++) {
      SBenchRecord &r = d_ar[i];
      // The divisor i + 1 keeps record 0 from dividing by zero.
      r.br_slA = -i; r.br_ulB = i * 3; r.br_fC = i * 0.25f; r.br_fD = 1.0f / (i + 1); r.br_swE = (SWORD)i;
      // The narrow members wrap as i grows: record 300 stores 300 - 256 = 44 in the byte.
      r.br_uwF = (UWORD)(i * 7); r.br_ubG = (UBYTE)i; r.br_dH = i * 1e-3;
      // The text runs from "record 0" to "record 99999", 12 characters at most. Common std::string
      // implementations keep that inside the object without a heap block.
      r.br_strName = CString::PrintF("record %1", i);
      r.br_bpPair.bp_fX = (FLOAT)i; r.br_bpPair.bp_fY = (FLOAT)-i;
      SCerealRecord &c = d_arCereal[i];
      // Copied from the finished engine record rather than computed again, so wrapped and rounded
      // values match too.
      c.a = r.br_slA; c.b = r.br_ulB; c.c = r.br_fC; c.d = r.br_fD; c.e = r.br_swE; c.f = r.br_uwF;
      c.g = r.br_ubG; c.h = r.br_dH; c.name = r.br_strName.ConstData(); c.pair = SCerealPair{(FLOAT)i, (FLOAT)-i};
    }
  }
};

// The object is allocated once and not deleted, so its arrays stay valid for all benchmarks and no
// destructor runs for them at exit.
SData &Data(void) {
  static SData *pd = new SData;
  return *pd;
}

// A stream buffer over bytes that stay where they are: reading copies out of
// them and nothing into them.
class CMetaBenchBytesBuffer : public std::streambuf {
public:
  // The whole string becomes the get area. When it is used up, the base class reports end of file,
  // since nothing here refills it. The string must outlive the buffer and stay unchanged. The cast
  // is needed because setg takes non-const pointers.
  explicit CMetaBenchBytesBuffer(const std::string &str) {
    char *pch = const_cast<char *>(str.data());
    setg(pch, pch, pch + str.size());
  }
};

// Writes a value with its header into a new memory stream, which grows as
// cereal's string stream does (doubling), or into one that stays in place.
void WriteValue(CStream &strm, CDataType *pdt, void *pv, BOOL bReuse = FALSE) {
  // Reuse needs a stream that an earlier call without bReuse has already given its memory. Going
  // back to position 0 makes the new bytes overwrite the old ones; as the value is the same, the
  // size does not change.
  if (bReuse) {
    CExceptionContext ec;
    strm.SetPos_t(ec, 0);
  } else {
    strm.CreateMemoryStream();
  }
  // The context and the writer refer to each other: the writer is constructed with the context,
  // then stored in it. Both links must stand before the header and the value are written.
  CObjectGraphContext *pogc = mdCreateObjectGraphContext();
  pogc->ogc_ulMode = OGM_NORESOLVE;
  CBinWrite *pbw = new (nullptr) CBinWrite(pogc, &strm);
  pogc->ogc_pbwWriter = pbw;
  CExceptionContext ec;
  // The header goes first because ReadValue opens its reader at position 0 and asks for the value
  // after that.
  pbw->WriteHeader_t(ec);
  // Type and address together describe the value, so the same function writes either array.
  CMetaValue mv(pdt, pv, pdt, 0, pogc);
  mdWriteValue_t(ec, mv);
  // An error is printed and the function still returns normally, so a failed run shows on stderr
  // and not in the timings.
  if (ec.HasException()) fprintf(stderr, "%s\n", ec.GetText());
  // The writer goes before the context it was built on.
  mdDeleteReadWrite(pbw);
  mdFreeObjectGraphContext(pogc);
}

// Rewinds first, so one written stream can be read again in each iteration. mdOpenReader_t takes
// no stream; it works on the current read stream, which must be set before it and is cleared after
// the reader is closed. The caller keeps ownership of the stream.
void ReadValue(CStream &strm, CDataType *pdt, void *pv) {
  CExceptionContext ec;
  strm.SetPos_t(ec, 0);
  mdSetCurrentReadStream(&strm);
  mdOpenReader_t(ec);
  CMetaValue mv(pdt, pv, pdt, 0, nullptr);
  mdReadValue_t(ec, mv);
  if (ec.HasException()) fprintf(stderr, "%s\n", ec.GetText());
  mdCloseReader();
  mdSetCurrentReadStream(nullptr);
}

// Both writers write into memory that stays in place from one iteration to
// the next, so the copy is measured and not the kernel's fresh pages.
void BM_MetadataWriteVectors(benchmark::State &state) {
  SData &d = Data();
  CStream strm;
  // This untimed write makes the stream allocate and grow; the timed ones pass TRUE and overwrite
  // that memory.
  WriteValue(strm, d.d_pdtVectors, &d.d_av);
  for (auto _ : state) {
    WriteValue(strm, d.d_pdtVectors, &d.d_av, TRUE);
    benchmark::DoNotOptimize(strm.GetSize());
  }
}
BENCHMARK(BM_MetadataWriteVectors)->Unit(benchmark::kMillisecond);

// The stream lives outside the loop, and seekp(0) makes each pass overwrite the last. Just the
// first pass pays for growth.
void BM_CerealWriteVectors(benchmark::State &state) {
  SData &d = Data();
  std::ostringstream os;
  for (auto _ : state) {
    os.seekp(0);
    cereal::BinaryOutputArchive ar(os);
    // The count and the bytes are written by hand because cereal would otherwise visit the structs
    // one at a time through serialize. The block copy matches what the engine does with plain
    // vectors.
    ar(cereal::make_size_tag((cereal::size_type)d.d_avCereal.size()));
    ar(cereal::binary_data(d.d_avCereal.data(), d.d_avCereal.size() * sizeof(SCerealVector)));
    benchmark::DoNotOptimize(os.tellp());
  }
}
BENCHMARK(BM_CerealWriteVectors)->Unit(benchmark::kMillisecond);

void BM_MetadataReadVectors(benchmark::State &state) {
  SData &d = Data();
  CStream strm;
  WriteValue(strm, d.d_pdtVectors, &d.d_av);
  for (auto _ : state) {
    // A new empty array per pass puts its allocation and its release inside the timing, as the
    // vector in the cereal rows does.
    CStaticArray<SBenchVector> av;
    ReadValue(strm, d.d_pdtVectors, &av);
    benchmark::DoNotOptimize(av.Count());
  }
}
BENCHMARK(BM_MetadataReadVectors)->Unit(benchmark::kMillisecond);

void BM_CerealReadVectors(benchmark::State &state) {
  SData &d = Data();
  std::ostringstream os;
  {
    // The enclosing block ends the archive before the bytes are taken from the stream.
    cereal::BinaryOutputArchive ar(os);
    ar(cereal::make_size_tag((cereal::size_type)d.d_avCereal.size()));
    ar(cereal::binary_data(d.d_avCereal.data(), d.d_avCereal.size() * sizeof(SCerealVector)));
  }
  const std::string strData = os.str();
  for (auto _ : state) {
    std::vector<SCerealVector> av;
    std::istringstream is(strData);
    cereal::BinaryInputArchive ar(is);
    cereal::size_type ct = 0;
    ar(cereal::make_size_tag(ct));
    // The count is read first because the vector needs its full size before the block is copied
    // in. resize also zeroes the elements, which is part of cereal's time.
    av.resize(ct);
    ar(cereal::binary_data(av.data(), ct * sizeof(SCerealVector)));
    benchmark::DoNotOptimize(av.data());
  }
}
BENCHMARK(BM_CerealReadVectors)->Unit(benchmark::kMillisecond);

void BM_CerealReadVectorsInPlace(benchmark::State &state) {
  SData &d = Data();
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    ar(cereal::make_size_tag((cereal::size_type)d.d_avCereal.size()));
    ar(cereal::binary_data(d.d_avCereal.data(), d.d_avCereal.size() * sizeof(SCerealVector)));
  }
  const std::string strData = os.str();
  for (auto _ : state) {
    std::vector<SCerealVector> av;
    // A read leaves the buffer's position at the end, so a new one is made per pass to start at
    // byte 0 again. strData is declared outside the loop and outlives it.
    CMetaBenchBytesBuffer bb(strData);
    std::istream is(&bb);
    cereal::BinaryInputArchive ar(is);
    cereal::size_type ct = 0;
    ar(cereal::make_size_tag(ct));
    av.resize(ct);
    ar(cereal::binary_data(av.data(), ct * sizeof(SCerealVector)));
    benchmark::DoNotOptimize(av.data());
  }
}
BENCHMARK(BM_CerealReadVectorsInPlace)->Unit(benchmark::kMillisecond);

void BM_MetadataWriteRecords(benchmark::State &state) {
  SData &d = Data();
  for (auto _ : state) {
    // A new stream per pass, so growing its memory is timed here, just as the new ostringstream is
    // in BM_CerealWriteRecords.
    CStream strm;
    WriteValue(strm, d.d_pdtRecords, &d.d_ar);
    benchmark::DoNotOptimize(strm.GetSize());
  }
}
BENCHMARK(BM_MetadataWriteRecords)->Unit(benchmark::kMillisecond);

// The same into one stream whose memory stays in place: the cost of the
// operations without the fresh pages of a new block.
void BM_MetadataWriteRecordsReused(benchmark::State &state) {
  SData &d = Data();
  CStream strm;
  WriteValue(strm, d.d_pdtRecords, &d.d_ar);
  for (auto _ : state) {
    WriteValue(strm, d.d_pdtRecords, &d.d_ar, TRUE);
    benchmark::DoNotOptimize(strm.GetSize());
  }
}
BENCHMARK(BM_MetadataWriteRecordsReused)->Unit(benchmark::kMillisecond);

void BM_CerealWriteRecords(benchmark::State &state) {
  SData &d = Data();
  for (auto _ : state) {
    std::ostringstream os;
    cereal::BinaryOutputArchive ar(os);
    // Stores the number of records, then runs serialize on one after another.
    ar(d.d_arCereal);
    benchmark::DoNotOptimize(os.tellp());
  }
}
BENCHMARK(BM_CerealWriteRecords)->Unit(benchmark::kMillisecond);

void BM_MetadataReadRecords(benchmark::State &state) {
  SData &d = Data();
  CStream strm;
  WriteValue(strm, d.d_pdtRecords, &d.d_ar);
  for (auto _ : state) {
    CStaticArray<SBenchRecord> ar;
    ReadValue(strm, d.d_pdtRecords, &ar);
    benchmark::DoNotOptimize(ar.Count());
  }
}
BENCHMARK(BM_MetadataReadRecords)->Unit(benchmark::kMillisecond);

void BM_CerealReadRecords(benchmark::State &state) {
  SData &d = Data();
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    ar(d.d_arCereal);
  }
  const std::string strData = os.str();
  for (auto _ : state) {
    std::vector<SCerealRecord> ar;
    std::istringstream is(strData);
    cereal::BinaryInputArchive arIn(is);
    // Resizes the vector to the stored count, then fills the records in order, including a
    // std::string for each.
    arIn(ar);
    benchmark::DoNotOptimize(ar.data());
  }
}
BENCHMARK(BM_CerealReadRecords)->Unit(benchmark::kMillisecond);

void BM_CerealReadRecordsInPlace(benchmark::State &state) {
  SData &d = Data();
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    ar(d.d_arCereal);
  }
  const std::string strData = os.str();
  for (auto _ : state) {
    std::vector<SCerealRecord> ar;
    // Wraps the bytes without copying them, which is the one difference from BM_CerealReadRecords.
    CMetaBenchBytesBuffer bb(strData);
    std::istream is(&bb);
    cereal::BinaryInputArchive arIn(is);
    arIn(ar);
    benchmark::DoNotOptimize(ar.data());
  }
}
BENCHMARK(BM_CerealReadRecordsInPlace)->Unit(benchmark::kMillisecond);

}  // namespace
