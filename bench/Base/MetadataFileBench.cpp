// Obtaining a binary metadata file of 100,000 small objects (four scalars and
// a string each, stored and current layouts identical) through the resource
// stock, against cereal's binary archive reading the same values into
// equivalent structs. Both read from memory: the file is served by a file
// system that keeps it in memory, cereal reads a string stream.
#include "bench/Runner/BenchGoals.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/MemStream.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times the loading of a resource file with many small objects, with cereal reading equal records
// as the peer. FileData() prepares both sides on first use: it declares the types, registers a
// file system, builds the objects, writes them out as a metadata file and archives the same values
// with cereal. BENCH_FILE ties the parts together, because CBenchMemoryFiles answers for that name
// alone and serves the written bytes. An obtained file is deleted, untimed, before the next pass.
struct SBenchSmall {
  SLONG bs_slA = 0;
  ULONG bs_ulB = 0;
  FLOAT bs_fC = 0;
  DOUBLE bs_dD = 0;
  CString bs_strName;
};

// A resource owning the small objects.
class CBenchSmallSet : public CResource {
public:
  CStaticArray<SBenchSmall *> bss_apObjects;
  ~CBenchSmallSet() override {
    // The objects come from mdCreateObject_t, so they are deleted through their data type and not
    // with plain delete. The array holds bare pointers and would not release them itself.
    for (INDEX i = 0; i < bss_apObjects.Count(); i++) mdDeleteObject(mdTypeOf<SBenchSmall>(), bss_apObjects[i]);
  }
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBenchSmallSet>(); }
};

// These sit by value in one vector, while the engine's objects are separate and reached through
// pointers.
struct SCerealSmall {
  SLONG a = 0;
  ULONG b = 0;
  FLOAT c = 0;
  DOUBLE d = 0;
  std::string name;
  template<class A> void serialize(A &ar) { ar(a, b, c, d, name); }
};

constexpr SDeclMember _admSmall[] = {
  MD_MEMBER(SBenchSmall, bs_slA, "SLONG"), MD_MEMBER(SBenchSmall, bs_ulB, "ULONG"),
  MD_MEMBER(SBenchSmall, bs_fC, "FLOAT"), MD_MEMBER(SBenchSmall, bs_dD, "DOUBLE"),
  MD_MEMBER(SBenchSmall, bs_strName, "CString"),
};
// mdByIndex(1) means the entry numbered 1 in _adrFileBench, the array of pointers. MDF_OWNS agrees
// with the destructor, which deletes the objects.
constexpr SDeclMember _admSet[] = {
  MD_MEMBER(CBenchSmallSet, bss_apObjects, mdByIndex(1)).Flags(MDF_OWNS),
};
// The leading numbers are what mdByIndex refers to: array 1 has pointer 0 as its element, and
// _admSet names array 1. Renumbering an entry means changing those references too.
constexpr SDeclRecord _adrFileBench[] = {
  mdPointerType(0, "SBenchSmall*", "SBenchSmall"),
  mdStaticArrayType(1, "CStaticArray<SBenchSmall*>", mdByIndex(0)),
  mdStruct<SBenchSmall>("SBenchSmall").Members(_admSmall),
  mdStruct<CBenchSmallSet>("CBenchSmallSet").Base("CResource").Members(_admSet),
};
MD_DECLARE_BLOCK("MetadataFileBench", "Types", _adrFileBench);

const INDEX BENCH_OBJECTS = 100000;
// Nothing has to exist on disk under this name; it is only compared as text.
const char *const BENCH_FILE = "Content/Bench/SmallObjects.dat";

constexpr SBenchGoal _abgMetadataFile[] = {
  {"100,000-object file obtained through the stock ÷ cereal", "BM_MetadataFileObtainSmallObjects",
   "BM_CerealReadSmallObjects", 3.0},
};
BENCH_GOALS(_abgMetadataFile);

// Serves the one file from memory.
class CBenchMemoryFiles : public CFileSystemImp {
public:
  std::string bmf_strFile;
  BOOL Open_t(CExceptionContext &ec, const char *strName, const char *strMode, CStreamImp *&pimp) override {
    // Declines other names and modes that do not begin with r, leaving pimp untouched.
    if (strcmp(strName, BENCH_FILE) != 0 || (strMode[0] != 'r' && strMode[0] != 'R')) return FALSE;
    // Each open makes a new stream and copies the whole file into it, so that copy is part of the
    // timed obtain. The caller receives the stream and no pointer to it is kept here.
    CMemStreamImp *pimpFile = new CMemStreamImp;
    pimpFile->Write_t(ec, bmf_strFile.data(), (SLONG)bmf_strFile.size());
    // Writing leaves the position at the end; without the rewind the reader would start there.
    pimpFile->SetPos_t(ec, 0);
    pimp = pimpFile;
    return TRUE;
  }
  BOOL Rename_t(CExceptionContext &, const char *, const char *) override { return FALSE; }
  BOOL Delete_t(CExceptionContext &, const char *) override { return FALSE; }
  // The answer is given twice, in b and as the result, and both are false for any other name.
  BOOL FileExists(const char *strName, BOOL &b) override {
    b = strcmp(strName, BENCH_FILE) == 0;
    return b;
  }
  BOOL IsWritable(const char *, BOOL &) override { return FALSE; }
  BOOL IsDeletable(const char *, BOOL &) override { return FALSE; }
  BOOL IsDirectory(const char *, BOOL &) override { return FALSE; }
  BOOL GetFileTime(const char *, Time &) override { return FALSE; }
  BOOL GetFileSize(const char *, SQUAD &) override { return FALSE; }
  BOOL HandlesName(const char *strName) override { return strcmp(strName, BENCH_FILE) == 0; }
  INDEX GetPriority(void) override { return 30000; }
};

// The file system is registered by address, so this object has to outlive its use. FileData()
// allocates it once and does not delete it.
struct SFileData {
  CBenchMemoryFiles fd_fs;
  std::string fd_strCereal;

  SFileData() {
    // Builtin types and the Core module come before this benchmark's own module, whose
    // CBenchSmallSet has CResource as its base.
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    if (modFindModule("MetadataFileBench") == nullptr) mdDeclareModule("MetadataFileBench");
    resRegisterCoreFileTypes();
    filRegisterFileSystem(&fd_fs);

    // Memory is taken with its data type and the object is then constructed in place, so
    // obDeleteObject releases it below rather than delete.
    CResourceFile *prf = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    CBenchSmallSet *pset = ::new (memAllocate(sizeof(CBenchSmallSet), mdTypeOf<CBenchSmallSet>())) CBenchSmallSet;
    pset->bss_apObjects.New(BENCH_OBJECTS);
    std::vector<SCerealSmall> aCereal((size_t)BENCH_OBJECTS);
    for (INDEX i = 0; i < BENCH_OBJECTS; i++) {
      CMetaPointer mp;
      CExceptionContext ec;
      // Created through the reflection to match the mdDeleteObject call in the set's destructor.
      mdCreateObject_t(mp, ec, mdTypeOf<SBenchSmall>());
      SBenchSmall *ps = (SBenchSmall *)mp.mp_pvObject;
      ps->bs_slA = -i;
      ps->bs_ulB = (ULONG)i * 3;
      ps->bs_fC = i * 0.25f;
      ps->bs_dD = i * 1e-3;
      ps->bs_strName = CString::PrintF("object %1", i);
      pset->bss_apObjects[i] = ps;
      aCereal[(size_t)i] = SCerealSmall{ps->bs_slA, ps->bs_ulB, ps->bs_fC, ps->bs_dD, ps->bs_strName.ConstData()};
    }
    // The writer is handed just the file object, so the set has to be put into it first.
    prf->AssignResourceID(pset, -1);
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
    if (ec.HasException()) fprintf(stderr, "%s\n", ec.GetText());
    // The string gets the stream's full size, then the stream is rewound and read back into it.
    // From here on Open_t has data to serve.
    fd_fs.bmf_strFile.resize((size_t)strm.GetSize());
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, fd_fs.bmf_strFile.data(), (SLONG)fd_fs.bmf_strFile.size());
    // Only the bytes are kept; the objects built for writing are gone before the timing begins.
    obDeleteObject(prf);

    std::ostringstream os;
    {
      cereal::BinaryOutputArchive ar(os);
      ar(aCereal);
    }
    fd_strCereal = os.str();
  }
};

SFileData &FileData(void) {
  static SFileData *pfd = new SFileData;
  return *pfd;
}

void BM_MetadataFileObtainSmallObjects(benchmark::State &state) {
  // Called for its effect: the types, the file system and the bytes must be in place before the
  // first obtain.
  FileData();
  for (auto _ : state) {
    CExceptionContext ec;
    CResourceFile *prf = resObtainResourceFile_t(ec, BENCH_FILE, 0);
    // After SkipWithError the loop has to be left at once, hence the break.
    if (prf == nullptr) {
      state.SkipWithError(ec.GetText());
      break;
    }
    benchmark::DoNotOptimize(prf);
    // Deleting 100,000 objects would otherwise count as loading time.
    state.PauseTiming();
    obDeleteObject(prf);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MetadataFileObtainSmallObjects)->Unit(benchmark::kMillisecond);

void BM_CerealReadSmallObjects(benchmark::State &state) {
  const std::string &str = FileData().fd_strCereal;
  for (auto _ : state) {
    std::istringstream is(str);
    cereal::BinaryInputArchive ar(is);
    // Declared inside the loop, so destroying the vector does count on this side.
    std::vector<SCerealSmall> a;
    ar(a);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_CerealReadSmallObjects)->Unit(benchmark::kMillisecond);

}  // namespace
