/*
 * Hands out object serials and folds numbers into a CRC; by default a value equals nothing and
 * hashes by its serial, until its kind overrides that.
 */
#include "Engine/Graphics/Shader/Args/ShaderArgumentValue.h"
#include "Engine/Reflection/Types/LayoutCRC.h"
#include <atomic>

static std::atomic<ULONG> sha_ulLastObjectSerial{0};

// fetch_add returns the old count, so the first serial is 1. Relaxed order is enough, as only the
// number itself matters.
ULONG shaNewObjectSerial(void) { return sha_ulLastObjectSerial.fetch_add(1, std::memory_order_relaxed) + 1; }

void shaFoldCRC(ULONG &ulCRC, ULONG ulValue) {
  // Split by shifts, so 0x11223344 gives 11 22 33 44 on any processor.
  const UBYTE aub[4] = {(UBYTE)(ulValue >> 24), (UBYTE)(ulValue >> 16), (UBYTE)(ulValue >> 8), (UBYTE)ulValue};
  ulCRC = mdCRC32Update(ulCRC, aub, sizeof(aub));
}

CShaderArgumentValue::CShaderArgumentValue() : sav_ulSerial(shaNewObjectSerial()) {}
CShaderArgumentValue::CShaderArgumentValue(const CShaderArgumentValue &) : CObject(), sav_ulSerial(shaNewObjectSerial()) {}

BOOL CShaderArgumentValue::IsEqual(const CShaderArgumentValue &) const { return FALSE; }

void CShaderArgumentValue::UpdateCRC(ULONG &ulCRC) const { shaFoldCRC(ulCRC, sav_ulSerial); }
