/*
 * Streams voice chat data through the base feeder's queue, without a file. Open checks the sound's
 * type and makes the block buffer, ReadBlock fills it from the sound, and Feed wraps the base
 * version so that a dry spell never becomes the end of the stream.
 */
#include "Engine/Sound/Feeders/VoiceSoundFeeder.h"
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cstring>

#define VSF_BLOCK 8192

CDataType *CVoiceSoundFeeder::mdGetDataType(void) const { return mdTypeOf<CVoiceSoundFeeder>(); }

void CVoiceSoundFeeder::Open(CStreamingSound *ps) {
  Reset();
  // The static_cast in ReadBlock relies on this type check.
  if (ps == nullptr || !mdIsDerivedFrom(ps->mdGetDataType(), mdTypeOf<CVoiceStreamingSound>())) return;
  stf_psSound = ps;
  stf_pubBlock = (UBYTE *)memAllocate(VSF_BLOCK, nullptr);
  memset(stf_pubBlock, 0, VSF_BLOCK);
}

SLONG CVoiceSoundFeeder::ReadBlock(void) {
  CVoiceStreamingSound *pvss = static_cast<CVoiceStreamingSound *>(stf_psSound);
  if (pvss == nullptr || pvss->vss_slDataSize <= 0 || stf_pubBlock == nullptr) return 0;
  // The block buffer is 8192 bytes whatever the voice's block size.
  SLONG slBytes = std::min<SLONG>(VSF_BLOCK, stf_slBlockSize > 0 ? stf_slBlockSize : VSF_BLOCK);
  pvss->ReadData(stf_pubBlock, slBytes);
  return slBytes;
}

BOOL CVoiceSoundFeeder::Feed(BOOL bMusic) {
  CStreamingSoundFeeder::Feed(bMusic);
  // A read that gives nothing makes the base Feed set this flag; left set, it would block later
  // reads and end the voice once its queue had drained.
  stf_ulFlags &= ~STF_ENDOFDATA;
  return TRUE;
}

namespace {
constexpr SDeclRecord _adrVoiceSoundFeeder[] = {
  mdStruct<CVoiceSoundFeeder>("CVoiceSoundFeeder").Base("CStreamingSoundFeeder"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/VoiceSoundFeeder", _adrVoiceSoundFeeder);
