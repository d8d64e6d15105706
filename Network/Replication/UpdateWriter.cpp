/*
 * Codes an object's replicated members into a bit stream and decodes such a stream again, both
 * through one buffer and one cursor. WriteDelta drives the writing: it resets the buffer, lets
 * WriteRecord walk the layout and its nested records, and closes the stream with Finish.
 * MemberChanged picks the members to send and WriteValue picks the coding for each kind. For
 * reading, Load must come first, since it sets the cursor and the end that the Read methods check.
 * Running out of room or data sets a flag that stays set until the next Reset or Load, so callers
 * can test it once at the end.
 */
#include "Network/Replication/UpdateWriter.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Transport/NetArguments.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"
#include <cmath>
#include <cstring>

namespace {

// The text a resource member travels as: "file|resource", empty for none.
CString ResourceText(CResource *pres) {
  if (pres == nullptr) return CString();
  return netJoinResourceName(pres->GetFileName(), pres->GetName());
}

// Copies the bytes instead of casting the pointer, so the address need not be aligned for a ULONG.
ULONG LoadLong(const UBYTE *pub) {
  ULONG ul;
  memcpy(&ul, pub, 4);
  return ul;
}

BOOL MemberChanged(const SReplicatedMember &rm, const UBYTE *pubObject, const UBYTE *pubBaseline) {
  // Without a baseline every supported member counts as changed, which sends the object whole.
  if (pubBaseline == nullptr) return TRUE;
  const UBYTE *pubA = pubObject + rm.rm_slOffset;
  const UBYTE *pubB = pubBaseline + rm.rm_slOffset;
  switch (rm.rm_slKind) {
    case NMK_FLOAT: {
      FLOAT fA, fB;
      memcpy(&fA, pubA, 4);
      memcpy(&fB, pubB, 4);
      // Compares the values as they would travel: 1.0 and 1.001 both become 256, so a change too
      // small to be sent does not cause a send.
      return netFloatToFixed(fA) != netFloatToFixed(fB);
    }
    case NMK_BYTE: return *pubA != *pubB;
    case NMK_WORD: return memcmp(pubA, pubB, 2) != 0;
    case NMK_BOOL:
    case NMK_LONG:
    case NMK_ENUM:
    case NMK_HANDLE: return LoadLong(pubA) != LoadLong(pubB);
    case NMK_IDENT: return !(*reinterpret_cast<const IDENT *>(pubA) == *reinterpret_cast<const IDENT *>(pubB));
    case NMK_RESOURCE:
      // Reading through the pointers moves both to a reloaded successor.
      return reinterpret_cast<const Ptr<CResource> *>(pubA)->Get() !=
             reinterpret_cast<const Ptr<CResource> *>(pubB)->Get();
    case NMK_STRING: {
      // Case counts: a text that only changes case is still a new text.
      const CString &strA = *reinterpret_cast<const CString *>(pubA);
      const CString &strB = *reinterpret_cast<const CString *>(pubB);
      return strA.Length() != strB.Length() || memcmp(strA.ConstData(), strB.ConstData(), (size_t)strA.Length()) != 0;
    }
    case NMK_SYNCED:
      return reinterpret_cast<const CSyncedSLONG *>(pubA)->Get() != reinterpret_cast<const CSyncedSLONG *>(pubB)->Get();
    default: return FALSE;
  }
}

// No kind is written with the value. The stream holds just the member index that WriteRecord puts
// before it, so a reader needs the same layout to know which coding follows.
void WriteValue(CNetUpdateWriter &nuw, const SReplicatedMember &rm, const UBYTE *pubObject) {
  const UBYTE *pub = pubObject + rm.rm_slOffset;
  switch (rm.rm_slKind) {
    case NMK_FLOAT: {
      FLOAT f;
      memcpy(&f, pub, 4);
      nuw.WriteSigned(netFloatToFixed(f));
      break;
    }
    case NMK_BOOL: nuw.WriteBits(LoadLong(pub) != 0 ? 1 : 0, 1); break;
    case NMK_BYTE: nuw.WriteByte(*pub); break;
    case NMK_WORD: {
      UWORD uw;
      memcpy(&uw, pub, 2);
      nuw.WriteShortUnsigned(uw);
      break;
    }
    case NMK_LONG:
    // Negative numbers go out as their unsigned bit pattern: -1 becomes 0xFFFFFFFF and takes the
    // longest form, 34 bits.
    case NMK_ENUM: nuw.WriteUnsigned(LoadLong(pub)); break;
    case NMK_IDENT: nuw.WriteUnsigned(pakPackStringToHash(reinterpret_cast<const IDENT *>(pub)->GetName())); break;
    // Only a hash of the text is sent, so the receiver has to find the resource by that hash. A
    // null pointer sends the hash of the empty text.
    case NMK_RESOURCE: {
      const CString strText = ResourceText(reinterpret_cast<const Ptr<CResource> *>(pub)->Get());
      nuw.WriteUnsigned(pakPackStringToHash(strText.ConstData()));
      break;
    }
    case NMK_STRING: nuw.WriteString(*reinterpret_cast<const CString *>(pub)); break;
    case NMK_HANDLE: nuw.WriteHandle(LoadLong(pub)); break;
    case NMK_SYNCED: nuw.WriteUnsigned((ULONG)reinterpret_cast<const CSyncedSLONG *>(pub)->Get()); break;
    default: break;
  }
}

// Writes the record's changed members; whether any was written. Member i of
// the record has change entry iSlot + i; nested records take the entries
// after the record's own, in member order.
BOOL WriteRecord(CNetUpdateWriter &nuw, const CNetworkUpdateLayout *pnul, const UBYTE *pubObject,
                 const UBYTE *pubBaseline, SLONG *aslChanges, INDEX ctChanges, INDEX iSlot, SLONG slCurrent,
                 SLONG slAcknowledged, INDEX iDepth) {
  BOOL bWritten = FALSE;
  // With 3 members and iSlot 0, the record owns entries 0 to 2 and its first nested record starts
  // at 3. If that one needs 4 entries, the next nested record starts at 7.
  INDEX iNestedSlot = iSlot + pnul->Count();
  for (INDEX iMember = 0; iMember < pnul->Count(); iMember++) {
    const SReplicatedMember &rm = pnul->nul_armMembers[(size_t)iMember];
    const INDEX iOwnSlot = iSlot + iMember;
    if (rm.rm_slKind == NMK_NESTED) {
      const CNetworkUpdateLayout *pnulNested = rm.rm_pnulNested;
      if (pnulNested == nullptr || iDepth >= NUL_MAX_NESTING) continue;
      const INDEX iFirstSlot = iNestedSlot;
      // Advanced before the null test below, so a nested object that comes or goes does not shift
      // the entries of the nested records after it.
      iNestedSlot += pnulNested->CountChangeSlots();
      const UBYTE *pubNested = *reinterpret_cast<UBYTE *const *>(pubObject + rm.rm_slOffset);
      const UBYTE *pubNestedBase =
        pubBaseline != nullptr ? *reinterpret_cast<UBYTE *const *>(pubBaseline + rm.rm_slOffset) : nullptr;
      if (pubNested == nullptr) continue;
      // The index is written on trial, because only the recursion tells whether anything follows
      // it. If nothing does, the cursor returns here and the nested record leaves no trace in the
      // stream.
      const INDEX iBefore = nuw.GetBitPosition();
      nuw.WriteByte((UBYTE)iMember);
      if (WriteRecord(nuw, pnulNested, pubNested, pubNestedBase, aslChanges, ctChanges, iFirstSlot, slCurrent,
                      slAcknowledged, iDepth + 1)) {
        nuw.WriteByte(NUL_END_OF_RECORD);
        bWritten = TRUE;
      } else {
        nuw.SetBitPosition(iBefore);
      }
      continue;
    }
    if (rm.rm_slKind == NMK_UNSUPPORTED || iOwnSlot >= ctChanges) continue;
    // The entry remembers when the member last differed from the baseline. A member marked at
    // sequence 7 is written in each update while the acknowledged sequence is below 7, even if it
    // no longer differs, and stops once 7 is acknowledged.
    if (MemberChanged(rm, pubObject, pubBaseline)) aslChanges[iOwnSlot] = slCurrent;
    if (aslChanges[iOwnSlot] > slAcknowledged) {
      nuw.WriteByte((UBYTE)iMember);
      WriteValue(nuw, rm, pubObject);
      bWritten = TRUE;
    }
  }
  return bWritten;
}

}  // namespace

SLONG netFloatToFixed(FLOAT f) {
  const DOUBLE d = (DOUBLE)f * 256.0;
  // NaN has to be caught first: it fails both range tests below and would reach the cast, which is
  // undefined for it and for values outside the range. In range, 1.5 gives 384 and -0.001 gives 0.
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483647.0) return -2147483647;
  return (SLONG)d;
}

// All callers share this buffer, so a new WriteDelta or Load replaces whatever an earlier caller
// left in it.
CNetUpdateWriter &netGetUpdateWriter(void) {
  static CNetUpdateWriter nuw;
  return nuw;
}

void CNetUpdateWriter::Reset(void) {
  nuw_ctCapacity = NUW_CAPACITY;
  nuw_ctBytes = 0;
  nuw_ctBits = 0;
  nuw_iBit = NUW_HEADER_BITS;
  nuw_iEndBit = 0;
  nuw_bTooLarge = FALSE;
  nuw_bOverrun = FALSE;
  // Only the first byte needs clearing here. WriteBits clears a byte when it enters it at bit 0,
  // but writing starts at bit 3 of this one.
  nuw_aubBuffer[0] = 0;
}

void CNetUpdateWriter::Finish(void) {
  // A cursor at 21 stores 5, the bits used in the third byte; a cursor at 24 stores 0 for a full
  // byte. Load derives the end of the stream from this, so Finish must run after the last write.
  nuw_aubBuffer[0] = (UBYTE)((nuw_aubBuffer[0] & ~7u) | (ULONG)(nuw_iBit & 7));
  nuw_ctBytes = nuw_iBit >> 3;
}

INDEX CNetUpdateWriter::GetLength(void) const {
  if (nuw_bTooLarge || nuw_iBit <= NUW_HEADER_BITS) return 0;
  // Rounds up to whole bytes: 21 bits and 24 bits both give 3.
  return (nuw_iBit + 7) >> 3;
}

void CNetUpdateWriter::SetBitPosition(INDEX iBit) {
  if (CODEGUARD_CHECK(iBit < 0 || iBit > nuw_ctCapacity * 8)) return;
  nuw_iBit = iBit;
  nuw_ctBytes = iBit >> 3;
  // Later writes start from clean bits.
  if (iBit & 7) nuw_aubBuffer[iBit >> 3] &= (UBYTE)((1u << (iBit & 7)) - 1);
}

void CNetUpdateWriter::WriteBits(ULONG ulValue, INDEX ctBits) {
  if (ctBits <= 0 || nuw_bTooLarge) return;
  if (ctBits > 32) ctBits = 32;
  // A value is written whole or not at all. Once the flag is set, later and shorter values are
  // refused too, so the stream never has a gap in its middle.
  if (nuw_iBit + ctBits > nuw_ctCapacity * 8) {
    nuw_bTooLarge = TRUE;
    return;
  }
  for (INDEX i = 0; i < ctBits; i++, nuw_iBit++) {
    const INDEX iByte = nuw_iBit >> 3;
    const INDEX iShift = nuw_iBit & 7;
    if (iShift == 0) nuw_aubBuffer[iByte] = 0;
    if ((ulValue >> i) & 1) nuw_aubBuffer[iByte] |= (UBYTE)(1u << iShift);
  }
  nuw_ctBits += ctBits;
  nuw_ctBytes = nuw_iBit >> 3;
}

void CNetUpdateWriter::WriteBytes(const void *pvSource, INDEX ctBytes) {
  if (ctBytes <= 0 || nuw_bTooLarge) return;
  if (CODEGUARD_CHECK(nuw_iBit & 7)) return;
  const INDEX iByte = nuw_iBit >> 3;
  if (iByte + ctBytes > nuw_ctCapacity) {
    nuw_bTooLarge = TRUE;
    return;
  }
  memcpy(nuw_aubBuffer + iByte, pvSource, (size_t)ctBytes);
  nuw_iBit += ctBytes * 8;
  nuw_ctBits += ctBytes * 8;
  nuw_ctBytes = nuw_iBit >> 3;
}

void CNetUpdateWriter::WriteShortUnsigned(UWORD uw) {
  if (uw <= 254) {
    WriteBits(0, 1);
    WriteBits(uw, 8);
  } else {
    WriteBits(1, 1);
    WriteBits(uw, 16);
  }
}

void CNetUpdateWriter::WriteUnsigned(ULONG ul) {
  if (ul <= 254) {
    WriteBits(0, 2);
    WriteBits(ul, 8);
  } else if (ul <= 65534) {
    WriteBits(1, 2);
    WriteBits(ul, 16);
  } else if (ul <= 16777214) {
    // 70000 goes out as tag 2, then 1 (70000 >> 16), then 4464, 26 bits in all. ReadUnsigned joins
    // them as (1 << 16) | 4464.
    WriteBits(2, 2);
    WriteBits(ul >> 16, 8);
    WriteBits(ul & 0xFFFF, 16);
  } else {
    WriteBits(3, 2);
    WriteBits(ul, 32);
  }
}

void CNetUpdateWriter::WriteSigned(SLONG sl) {
  WriteBits(sl < 0 ? 1 : 0, 1);
  // The magnitude of the most negative value still fits the unsigned number.
  WriteUnsigned(sl < 0 ? (ULONG)0 - (ULONG)sl : (ULONG)sl);
}

// "abc" written at bit 3 takes 9 bits for its length, moves the cursor from 12 to 16 and ends at
// 40. An empty text still moves to the byte boundary, just as ReadString does.
void CNetUpdateWriter::WriteString(const CString &str) {
  const INDEX ctLength = str.Length();
  if (ctLength > 65535) {
    nuw_bTooLarge = TRUE;
    return;
  }
  WriteShortUnsigned((UWORD)ctLength);
  if (nuw_bTooLarge) return;
  // The rest of the partial byte stays 0 (cleared when the byte was begun).
  const INDEX iAligned = (nuw_iBit + 7) & ~7;
  if (iAligned > nuw_ctCapacity * 8) {
    nuw_bTooLarge = TRUE;
    return;
  }
  nuw_iBit = iAligned;
  nuw_ctBytes = nuw_iBit >> 3;
  WriteBytes(str.ConstData(), ctLength);
}

void CNetUpdateWriter::WriteHandle(ULONG ulHandle) {
  ulHandle = netMapHandle(ulHandle);
  // The top byte is split off so that a handle with small low bits stays short: 0x01000005 takes 8
  // + 10 bits instead of 34.
  WriteBits(ulHandle >> 24, 8);
  WriteUnsigned(ulHandle & 0xFFFFFF);
}

BOOL CNetUpdateWriter::Load(const UBYTE *pubData, INDEX ctBytes) {
  if (CODEGUARD_CHECK(ctBytes < 0 || ctBytes > NUW_CAPACITY || (ctBytes > 0 && pubData == nullptr))) return FALSE;
  // The bytes may be the writer's own (a written update read back).
  if (ctBytes > 0 && pubData != nuw_aubBuffer) memmove(nuw_aubBuffer, pubData, (size_t)ctBytes);
  if (ctBytes == 0) nuw_aubBuffer[0] = 0;
  nuw_ctCapacity = NUW_CAPACITY;
  nuw_ctBits = 0;
  nuw_iBit = NUW_HEADER_BITS;
  nuw_iEndBit = 0;
  nuw_bTooLarge = FALSE;
  nuw_bOverrun = FALSE;
  nuw_ctBytes = ctBytes;
  if (ctBytes > 0) {
    const INDEX ctLastBits = nuw_aubBuffer[0] & 7;
    // Mirrors Finish: 3 bytes with 5 in the header end at bit 16 + 5 = 21. An empty load leaves
    // the end at 0, so IsAtEnd holds at once and a read of any bits marks the overrun.
    nuw_iEndBit = (ctBytes - 1) * 8 + (ctLastBits == 0 ? 8 : ctLastBits);
  }
  return TRUE;
}

ULONG CNetUpdateWriter::ReadBits(INDEX ctBits) {
  if (ctBits <= 0) return 0;
  if (ctBits > 32) ctBits = 32;
  // After the first overrun the cursor stays put and further reads give 0, so a decoder can read
  // several values and check IsOverrun afterwards.
  if (nuw_bOverrun || nuw_iBit + ctBits > nuw_iEndBit) {
    nuw_bOverrun = TRUE;
    return 0;
  }
  ULONG ul = 0;
  for (INDEX i = 0; i < ctBits; i++, nuw_iBit++) {
    if ((nuw_aubBuffer[nuw_iBit >> 3] >> (nuw_iBit & 7)) & 1) ul |= (ULONG)1 << i;
  }
  return ul;
}

UWORD CNetUpdateWriter::ReadShortUnsigned(void) {
  return (UWORD)(ReadBits(1) == 0 ? ReadBits(8) : ReadBits(16));
}

ULONG CNetUpdateWriter::ReadUnsigned(void) {
  switch (ReadBits(2)) {
    case 0: return ReadBits(8);
    case 1: return ReadBits(16);
    case 2: {
      // Read in a statement of its own, because C++ does not fix which operand of | is evaluated
      // first and the high part comes first in the stream.
      const ULONG ulHigh = ReadBits(8);
      return (ulHigh << 16) | ReadBits(16);
    }
    default: return ReadBits(32);
  }
}

SLONG CNetUpdateWriter::ReadSigned(void) {
  const BOOL bNegative = ReadBits(1) != 0;
  const ULONG ul = ReadUnsigned();
  // Negating as unsigned also covers the magnitude 0x80000000, which has no positive SLONG.
  return bNegative ? (SLONG)((ULONG)0 - ul) : (SLONG)ul;
}

BOOL CNetUpdateWriter::ReadString(CString &str) {
  const INDEX ctLength = ReadShortUnsigned();
  if (nuw_bOverrun) return FALSE;
  const INDEX iStart = (nuw_iBit + 7) & ~7;
  // Checked before the text is touched, so a length that runs past the end leaves str as it was.
  if (iStart + ctLength * 8 > nuw_iEndBit) {
    nuw_bOverrun = TRUE;
    return FALSE;
  }
  str.Assign(reinterpret_cast<const char *>(nuw_aubBuffer + (iStart >> 3)), ctLength);
  nuw_iBit = iStart + ctLength * 8;
  return TRUE;
}

ULONG CNetUpdateWriter::ReadHandle(void) {
  const ULONG ulTop = ReadBits(8);
  // The mask keeps a low part above 24 bits, which the coding could carry, from spilling into the
  // top byte.
  return (ulTop << 24) | (ReadUnsigned() & 0xFFFFFF);
}

BOOL CNetUpdateWriter::WriteDelta(const CNetworkUpdateLayout *pnul, const void *pvObject, const void *pvBaseline,
                                  SLONG *aslChanges, INDEX ctChanges, SLONG slCurrent, SLONG slAcknowledged) {
  Reset();
  // A null layout or object writes only the header, so the result is TRUE and GetLength gives 0.
  if (pnul != nullptr && pvObject != nullptr && (aslChanges != nullptr || ctChanges == 0)) {
    WriteRecord(*this, pnul, static_cast<const UBYTE *>(pvObject), static_cast<const UBYTE *>(pvBaseline), aslChanges,
                ctChanges, 0, slCurrent, slAcknowledged, 0);
  }
  Finish();
  // Entries marked during the walk keep slCurrent even when the update was too large, so those
  // members remain due in later calls until that sequence is acknowledged.
  return !nuw_bTooLarge;
}
