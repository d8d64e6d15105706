// Reading 10,000 puppet parameter records with all their sub-records from a
// binary metadata file in memory, against cereal's binary archive reading
// the same members into plain structs of the same layout from a string
// stream. Every record carries its falling-damage curve, a custom material
// stretch, a shooting process with one blast, a seat, a shield and a foe.
#include "bench/Runner/BenchGoals.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/CoreFileTypes.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Log/Exception.h"
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The parameter records owned by one resource, as one file holds them.
class CBenchPuppetParamsSet : public CResource {
public:
  // Each slot is null or owns one record: the destructor deletes what it finds here, so a record
  // stored in a slot must not be deleted elsewhere.
  CStaticArray<CPuppetParams *> bpps_appp;
  ~CBenchPuppetParamsSet() override {
    for (INDEX i = 0; i < bpps_appp.Count(); i++) {
      if (bpps_appp[i] != nullptr) mdDeleteObject(mdTypeOf<CPuppetParams>(), bpps_appp[i]);
    }
  }
  // Reports the derived type, so code that holds the set through a base pointer still reaches the
  // declaration below, with its member and ownership flag.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBenchPuppetParamsSet>(); }
};

// The index 1 is the position of the array type in _adrPuppetParamsBench, so the two tables must
// change together. MDF_OWNS states in the metadata the same ownership that the destructor carries
// out.
constexpr SDeclMember _admSet[] = {
  MD_MEMBER(CBenchPuppetParamsSet, bpps_appp, mdByIndex(1)).Flags(MDF_OWNS),
};
// Order matters here: types refer to each other by position. Entry 0 is the pointer, entry 1 the
// array of entry 0, and the set's member points at entry 1. A record inserted in front shifts all
// of these indices.
constexpr SDeclRecord _adrPuppetParamsBench[] = {
  mdPointerType(0, "CPuppetParams*", "CPuppetParams"),
  mdStaticArrayType(1, "CStaticArray<CPuppetParams*>", mdByIndex(0)),
  mdStruct<CBenchPuppetParamsSet>("CBenchPuppetParamsSet").Base("CResource").Members(_admSet),
};
// The first name is the module name that SParamsData passes to mdDeclareModule; the two strings
// must stay equal for the set's type to be declared.
MD_DECLARE_BLOCK("PuppetParamsBench", "Types", _adrPuppetParamsBench);

// The same members for cereal: names as strings, arrays as vectors, a null
// reference as its index 0.
struct SCVec { float x = 0, y = 0, z = 0; template<class A> void serialize(A &ar) { ar(x, y, z); } };
struct SCQuatVect {
  float q[4] = {0, 0, 0, 1};
  SCVec v;
  template<class A> void serialize(A &ar) { ar(q[0], q[1], q[2], q[3], v); }
};
struct SCPoint { float x = 0, y = 0; int type = 0; template<class A> void serialize(A &ar) { ar(x, y, type); } };
// With cereal's 64-bit element count, the two points given by FillRecord make this 4 + 4 + 8 + 2 x
// 12 = 40 bytes in the archive.
struct SCGraphHolder {
  float value = 0;
  float repeat = 1;
  std::vector<SCPoint> points;
  template<class A> void serialize(A &ar) { ar(value, repeat, points); }
};
struct SCHealth {
  int32_t maxHealth = 100, maxArmor = 0, wounded = -1, fireStart = -1, healStart = 0, healEnd = 0, healPerSec = 0;
  float barSize = 2, barCulling = 1000, barOffset = 0;
  SCGraphHolder falling;
  // One function serves both writing and reading, so the order of this list is the format. A
  // member left out of it would keep its default after a read and make cereal's share of the work
  // smaller.
  template<class A> void serialize(A &ar) {
    ar(maxHealth, maxArmor, wounded, fireStart, healStart, healEnd, healPerSec, barSize, barCulling, barOffset, falling);
  }
};
struct SCShield { std::string tool, part; template<class A> void serialize(A &ar) { ar(tool, part); } };
struct SCBody {
  std::string strModel;
  int32_t model = 0;
  float stretch = 1;
  uint32_t abilities = 1;
  float impulse = 1, lerp = -1, ragdollLerp = 0.1f;
  SCVec viewOrigin;
  SCQuatVect shootOrigin;
  std::string aimAttachment;
  SCVec viewSitting;
  SCQuatVect shootSitting;
  SCVec viewTarget, shootTarget;
  int32_t bonesMove = 0, forcesExplode = 0;
  float piercing = 1;
  std::vector<SCShield> shields;
  int32_t autoAim = 1;
  template<class A> void serialize(A &ar) {
    ar(strModel, model, stretch, abilities, impulse, lerp, ragdollLerp, viewOrigin, shootOrigin, aimAttachment,
       viewSitting, shootSitting, viewTarget, shootTarget, bonesMove, forcesExplode, piercing, shields, autoAim);
  }
};
// The floats are split into f and g because slowDown sits between them in the serialized order.
// Elements are passed one by one, like separate members: 14 values of 4 bytes, 56 bytes in all.
struct SCMoving {
  uint32_t abilities = 1;
  float f[4] = {180, 180, 45, 30};
  int32_t slowDown = 0;
  float g[4] = {1, 1, 2, 3};
  int32_t useSteer = 1;
  float steer = 10;
  int32_t adjust = 1, same = 0;
  template<class A> void serialize(A &ar) {
    ar(abilities, f[0], f[1], f[2], f[3], slowDown, g[0], g[1], g[2], g[3], useSteer, steer, adjust, same);
  }
};
struct SCMaterialStretch { std::string type; float stretch = 1; template<class A> void serialize(A &ar) { ar(type, stretch); } };
struct SCEffects {
  float stepStretch = 1, stepPower = 1;
  uint32_t stepPlatforms = ~0u;
  float ranges[6] = {-1, -1, -1, -1, -1, -1};
  float aliveHot = 5, aliveFall = 15;
  uint32_t soundPlatforms = ~0u;
  float aliveStretch = 1, alivePower = 1, materialStretch = -1;
  std::vector<SCMaterialStretch> custom;
  int32_t fastLight = 0;
  SCVec fastLightOffset;
  template<class A> void serialize(A &ar) {
    ar(stepStretch, stepPower, stepPlatforms, ranges[0], ranges[1], ranges[2], ranges[3], ranges[4], ranges[5],
       aliveHot, aliveFall, soundPlatforms, aliveStretch, alivePower, materialStretch, custom, fastLight,
       fastLightOffset);
  }
};
struct SCProjectile {
  float f[9] = {1, 30, 60, 4, 20, 0, 0, 0, 0};
  template<class A> void serialize(A &ar) { ar(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]); }
};
// An empty string still costs its 8-byte length: the seat "Driver" with two empty names takes 8 +
// 6 + 8 + 8 = 30 bytes.
struct SCSeat { std::string name, attachment, mechanism; template<class A> void serialize(A &ar) { ar(name, attachment, mechanism); } };
struct SCOperating {
  int32_t turning = 0;
  float offset = 0;
  std::string seat;
  int32_t ignition = 0;
  template<class A> void serialize(A &ar) { ar(turning, offset, seat, ignition); }
};
struct SCManipulation {
  float f[6] = {100, 5, 20, 10, 1, 30};
  template<class A> void serialize(A &ar) { ar(f[0], f[1], f[2], f[3], f[4], f[5]); }
};
struct SCKicking {
  int32_t kicker = 0, trampling = 0;
  float damageMul = 1;
  int32_t all = 0;
  float maxMass = -1;
  int32_t explodeKick = 0, explodeCant = 0;
  float f[4] = {0.25f, 1, 1, 1};
  int32_t minDamage = 5, maxDamage = 30;
  float g[4] = {1, 1000, 15, 15};
  int32_t destruction = 0;
  template<class A> void serialize(A &ar) {
    ar(kicker, trampling, damageMul, all, maxMass, explodeKick, explodeCant, f[0], f[1], f[2], f[3], minDamage,
       maxDamage, g[0], g[1], g[2], g[3], destruction);
  }
};
struct SCShaking {
  float f[10] = {10, 50, 1, 0.01f, 0.01f, 1, 9, 8, 10, 0};
  template<class A> void serialize(A &ar) { ar(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]); }
};
struct SCDeath {
  float autoExplode = 0;
  std::string prefix;
  int32_t disableAccumulation = 0, blowUp = -1;
  float explosion[5] = {25, 10, 5, 2000, 0.5f};
  int32_t burnsOut = 0, fullCollision = 0;
  std::vector<std::string> thrownItems;
  int32_t debris = 0, disableMeat = 0, stopMoving = 0;
  std::string effector;
  SCShaking shaking;
  int32_t vibration = 0;
  std::string materialEffect;
  template<class A> void serialize(A &ar) {
    ar(autoExplode, prefix, disableAccumulation, blowUp, explosion[0], explosion[1], explosion[2], explosion[3],
       explosion[4], burnsOut, fullCollision, thrownItems, debris, disableMeat, stopMoving, effector, shaking,
       vibration, materialEffect);
  }
};
struct SCMisc {
  int32_t score = 100, rideIcon = 0, rideAmmoIcon = 0, bossIcon = 0;
  std::string bossName;
  float sniper = 1;
  int32_t countsAsKill = 1;
  template<class A> void serialize(A &ar) { ar(score, rideIcon, rideAmmoIcon, bossIcon, bossName, sniper, countsAsKill); }
};
struct SCCameras {
  std::string ride, third, death;
  float minMiss = -1;
  template<class A> void serialize(A &ar) { ar(ride, third, death, minMiss); }
};
struct SCNamed { std::string name; template<class A> void serialize(A &ar) { ar(name); } };
struct SCShooting {
  std::string name;
  std::vector<SCNamed> blasts;
  template<class A> void serialize(A &ar) { ar(name, blasts); }
};
// Empty lists are stored as a bare count of 8 bytes. With one "Volley" holding one "Burst", shoot
// takes 8 + 14 + 8 + 13 = 43 bytes and the other three lists 24, so 67 together.
struct SCAttack {
  std::vector<SCShooting> shoot;
  std::vector<SCShooting> melee;
  std::vector<SCNamed> leap;
  std::vector<SCShooting> runOver;
  template<class A> void serialize(A &ar) { ar(shoot, melee, leap, runOver); }
};
struct SCMountedTool { std::string obsolete; int32_t tool = 0; template<class A> void serialize(A &ar) { ar(obsolete, tool); } };
struct SCFoeAssigning {
  int32_t interpreter = 0;
  std::vector<std::string> table;
  template<class A> void serialize(A &ar) { ar(interpreter, table); }
};
// The root of the cereal side, one per puppet record. The nested structs are held by value, so
// beyond the record itself only strings and vectors can need memory of their own during a read.
struct SCPuppetParams {
  std::string characterClass;
  SCHealth health;
  SCBody body;
  SCMoving moving;
  SCEffects effects;
  SCProjectile projectile;
  std::vector<SCSeat> seats;
  SCOperating operating;
  SCManipulation normal, proteins;
  SCKicking kicking;
  SCDeath death;
  SCMisc misc;
  SCCameras cameras;
  SCAttack attack;
  std::vector<SCNamed> throws;
  int32_t mounts = 0;
  SCFoeAssigning foes;
  std::vector<SCMountedTool> mountedTools;
  std::vector<std::string> shownAttachments;
  int32_t message = 0;
  template<class A> void serialize(A &ar) {
    ar(characterClass, health, body, moving, effects, projectile, seats, operating, normal, proteins, kicking, death,
       misc, cameras, attack, throws, mounts, foes, mountedTools, shownAttachments, message);
  }
};

// Sizes both the owned array and the cereal vector, so the two sides cannot differ in their number
// of records.
const INDEX BENCH_RECORDS = 10000;

// The two BM_ strings must match the function names given to BENCHMARK below, since those are the
// names the benchmarks are registered under.
constexpr SBenchGoal _abgPuppetParams[] = {
  {"10,000 puppet parameter records read ÷ cereal", "BM_MetadataReadPuppetParams", "BM_CerealReadPuppetParams", 0.9},
};
BENCH_GOALS(_abgPuppetParams);

// One record's varying values on both sides.
void FillRecord(CPuppetParams &ppp, SCPuppetParams &c, INDEX i) {
  // Gives 37 different class names, repeated over the records: record 40 gets "Kind3", because 40
  // % 37 = 3.
  const CString strClass = CString::PrintF("Kind%1", i % 37);
  ppp.pp_idCharacterClass = IDENT(strClass.ConstData());
  c.characterClass = strClass.ConstData();
  // Ranges from 50 to 249; record 260 gets 50 + 60 = 110. The cereal side copies the stored result
  // instead of computing it again, so both hold the same value.
  ppp.pp_phpHealth.php_slMaxHealth = 50 + i % 200;
  c.health.maxHealth = ppp.pp_phpHealth.php_slMaxHealth;
  // Only the cereal side is set here; the engine record keeps the curve it was created with. The
  // same goes for the camera names at the end of this function.
  c.health.falling.points = {SCPoint{20, 0, 0}, SCPoint{60, 100, 0}};
  // Five values from 1.0 to 2.0 in quarters, which a float holds exactly; record 7 gets 1.0 + 2 x
  // 0.25 = 1.5.
  ppp.pp_pbpBody.pbp_fStretch = 1.0f + (i % 5) * 0.25f;
  c.body.stretch = ppp.pp_pbpBody.pbp_fStretch;
  // Push appends, while the cereal vectors are assigned whole. The function must therefore run
  // once on a fresh record: a second call would leave two shields here and still one on the cereal
  // side.
  CShieldDescription &sd = ppp.pp_pbpBody.pbp_asdShields.Push();
  sd.sd_idShieldTool = IDENT("Shield");
  sd.sd_idShieldPart = IDENT("LeftArm");
  c.body.shields = {SCShield{"Shield", "LeftArm"}};
  CMaterialEffectStretch &mes = ppp.pp_pfxEffectParams.pfx_amesCustomMaterialStretches.Push();
  mes.mes_idMaterialEffectType = IDENT("Blood");
  mes.mes_fStretch = 1.5f;
  c.effects.custom = {SCMaterialStretch{"Blood", 1.5f}};
  CPuppetSeatData &psd = ppp.pp_csoSeats.Push();
  psd.psd_idSeatName = IDENT("Driver");
  // The braces fill members by position, so reordering the strings in SCSeat would move these
  // values without a compile error.
  c.seats = {SCSeat{"Driver", "", ""}};
  CShootingProcess &sp = ppp.pp_paPuppetAttack.pa_aspShoot.Push();
  sp.sp_idName = IDENT("Volley");
  sp.sp_csbBlasts.Push().sb_idBlast = IDENT("Burst");
  c.attack.shoot = {SCShooting{"Volley", {SCNamed{"Burst"}}}};
  ppp.pp_faaFoeAssigning.fa_aidFoeTable.Push() = IDENT("Kind1");
  c.foes.table = {"Kind1"};
  c.cameras = SCCameras{"3rdPersonRideCamera", "3rdPersonCamera", "3rdPersonDeathCamera", -1};
}

struct SParamsData {
  std::string pd_strMetadata;
  std::string pd_strCereal;

  // Builds both byte images up front, so the benchmarks time reading alone. Types and modules are
  // declared first, since creating and writing the records relies on their data types.
  SParamsData() {
    mdDeclareBuiltinTypes();
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    for (const char *strModule : {"ScriptLua", "Engine", "Input", "BrovikVimo_Project", "PuppetParamsBench"}) {
      // Modules already declared are skipped, so it does not matter whether another benchmark's
      // setup ran first.
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    resRegisterCoreFileTypes();
    // The global placement form constructs the set in memory that memAllocate returned for its
    // type, without going through an operator new of the class.
    CBenchPuppetParamsSet *pset =
      ::new (memAllocate(sizeof(CBenchPuppetParamsSet), mdTypeOf<CBenchPuppetParamsSet>())) CBenchPuppetParamsSet;
    // Holds the set through filling and writing; the matching RemoveReference comes once the bytes
    // have been copied out.
    CSmartObject::AddReference(pset);
    pset->bpps_appp.New(BENCH_RECORDS);
    std::vector<SCPuppetParams> aCereal((size_t)BENCH_RECORDS);
    for (INDEX i = 0; i < BENCH_RECORDS; i++) {
      CMetaPointer mp;
      CExceptionContext ec;
      mdCreateObject_t(mp, ec, mdTypeOf<CPuppetParams>());
      CPuppetParams *ppp = static_cast<CPuppetParams *>(mp.mp_pvObject);
      FillRecord(*ppp, aCereal[(size_t)i], i);
      // From here on the set owns the record, and it goes when the set is destroyed.
      pset->bpps_appp[i] = ppp;
    }
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CBenchPuppetParamsSet>(), pset);
    // A failed write is printed and setup goes on; the benchmark loop makes its own check of what
    // it reads.
    if (ec.HasException()) fprintf(stderr, "%s\n", ec.GetText());
    pd_strMetadata.resize((size_t)strm.GetSize());
    // Back to the start, as the read must cover the whole file from its first byte, wherever
    // writing left the position.
    strm.SetPos_t(ec, 0);
    strm.Read_t(ec, pd_strMetadata.data(), (SLONG)pd_strMetadata.size());
    CSmartObject::RemoveReference(pset);

    std::ostringstream os;
    {
      // The inner scope destroys the archive before the string is taken, because cereal promises
      // complete output only once an archive is destroyed.
      cereal::BinaryOutputArchive ar(os);
      ar(aCereal);
    }
    pd_strCereal = os.str();
  }
};

SParamsData &ParamsData(void) {
  // Built on the first call, by whichever benchmark runs first, and never deleted, so the strings
  // that the benchmarks refer to stay valid until the program ends.
  static SParamsData *ppd = new SParamsData;
  return *ppd;
}

void BM_MetadataReadPuppetParams(benchmark::State &state) {
  // Fetched before the loop, which keeps the costly first-time setup out of the measured time.
  const std::string &str = ParamsData().pd_strMetadata;
  for (auto _ : state) {
    CExceptionContext ecMake;
    CStream strm;
    strm.CreateMemoryStream_t(ecMake, str.data(), (SLONG)str.size());
    CExceptionContext ec;
    CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    // SkipWithError does not leave the loop by itself, hence the break. A null object without an
    // exception counts as a failure too.
    if (ec.HasException() || mp.mp_pvObject == nullptr) {
      state.SkipWithError(ec.HasException() ? ec.GetText() : "nothing read");
      break;
    }
    benchmark::DoNotOptimize(mp.mp_pvObject);
    // Deleting the set also deletes its 10,000 records, so the clock is stopped for it and only
    // reading is measured.
    state.PauseTiming();
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MetadataReadPuppetParams)->Unit(benchmark::kMillisecond);

void BM_CerealReadPuppetParams(benchmark::State &state) {
  const std::string &str = ParamsData().pd_strCereal;
  for (auto _ : state) {
    // The stream copies the string, and this is timed, as is making the memory stream on the
    // metadata side.
    std::istringstream is(str);
    cereal::BinaryInputArchive ar(is);
    // A new vector for each pass, so that allocating the records is part of every read and no
    // capacity is carried over.
    std::vector<SCPuppetParams> a;
    ar(a);
    benchmark::DoNotOptimize(a.data());
    state.PauseTiming();
    // Destroys the records with their strings and vectors while the clock is stopped. The vector's
    // own block stays allocated until the end of the pass.
    a.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CerealReadPuppetParams)->Unit(benchmark::kMillisecond);

}  // namespace
