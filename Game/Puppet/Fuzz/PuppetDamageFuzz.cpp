// Any bytes as hits and touches on a puppet with parameters, armour and a
// shield: its numbers stay within their bounds.

#include "Game/Puppet/Fuzz/PuppetDamageFuzzing.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctSize) {
  if (ctSize > 12 * 64) return 0;
  fuzzQuietLog();
  static CPuppetEntity *pen = nullptr;
  static CPuppetEntity *penOther = nullptr;
  static CHull *phuOther = nullptr;
  if (pen == nullptr) {
    pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    pen->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    penOther = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
    penOther->en_pppPuppetParams = new (mdTypeOf<CPuppetParams>()) CPuppetParams;
    penOther->en_baAlignment = BA_GOOD;
    phuOther = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
    phuOther->as_penOwner = penOther;
  }
  fuzzResetPuppet(pen);
  fuzzResetPuppet(penOther);
  FUZZ_CHECK(fuzzApplyDamageRecords(pen, penOther, phuOther, pubData, ctSize));
  return 0;
}
