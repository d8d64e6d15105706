#pragma once
// The entity update stream: one program-wide writer that codes an object's
// replicated members against its baseline, and that is loaded with
// received bytes for reading.
//
// Bit i of the stream is bit (i mod 8) of byte (i div 8); values are written
// least significant bit first. The first three bits hold the number of bits
// used in the last byte (0: the last byte is full); data start at bit 3.
//
//   CNetUpdateWriter &nuw = netGetUpdateWriter();
//   nuw.WriteDelta(pnul, pen, penBaseline, aslChanges.data(), ctChanges, slNext, slAcknowledged);
//   if (!nuw.IsTooLarge()) Send(nuw.GetData(), nuw.GetLength());

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CNetworkUpdateLayout;

#define NUW_BUFFER_BYTES 1012
// Bytes an update may take; a write past them marks the update too large.
#define NUW_CAPACITY 1005
#define NUW_HEADER_BITS 3

class CNetUpdateWriter {
public:
  UBYTE nuw_aubBuffer[NUW_BUFFER_BYTES];
  INDEX nuw_ctCapacity = NUW_CAPACITY;
  INDEX nuw_ctBytes = 0;   // whole bytes written; bytes loaded
  INDEX nuw_ctBits = 0;    // bits written (bookkeeping)
  INDEX nuw_iBit = NUW_HEADER_BITS;  // the cursor, in bits from the start
  INDEX nuw_iEndBit = 0;   // reading: where the loaded stream ends
  BOOL nuw_bTooLarge = FALSE;  // a write would have passed the capacity
  BOOL nuw_bOverrun = FALSE;   // a read would have passed the end

  CNetUpdateWriter() { Reset(); }

  // Empty, for writing: the cursor after the header.
  void Reset(void);
  // Writes the bits used in the last byte into the header.
  void Finish(void);
  // Bytes of the stream (a started byte counts); 0 when only the header was
  // written, and for an update that was too large.
  INDEX GetLength(void) const;
  const UBYTE *GetData(void) const { return nuw_aubBuffer; }
  BOOL IsTooLarge(void) const { return nuw_bTooLarge; }
  INDEX GetBitPosition(void) const { return nuw_iBit; }
  // Moves the cursor back (or on) for writing; bits after it are cleared.
  void SetBitPosition(INDEX iBit);

  // The low ctBits bits (0..32) of the value.
  void WriteBits(ULONG ulValue, INDEX ctBits);
  // Bytes at a byte boundary (the cursor must be at one).
  void WriteBytes(const void *pvSource, INDEX ctBytes);

  // The codings.
  void WriteByte(UBYTE ub) { WriteBits(ub, 8); }
  // 1 bit 0 and 8 bits up to 254, else 1 bit 1 and 16 bits.
  void WriteShortUnsigned(UWORD uw);
  // A 2-bit tag, then 8 bits (up to 254), 16 bits (up to 65534), 8 bits of
  // the value >> 16 and its 16 low bits (up to 16777214), or 32 bits.
  void WriteUnsigned(ULONG ul);
  // 1 bit for a negative value, then the unsigned number of its magnitude.
  void WriteSigned(SLONG sl);
  // The length as a short unsigned, then the bytes from the next byte boundary.
  void WriteString(const CString &str);
  // 8 bits of the top byte, then the unsigned number of the low 24 bits;
  // through the installed handle mapping first.
  void WriteHandle(ULONG ulHandle);

  // Takes received bytes for reading; false (the code guard) and nothing
  // loaded for more than the capacity.
  BOOL Load(const UBYTE *pubData, INDEX ctBytes);
  // Whether the loaded stream has been read to its end.
  BOOL IsAtEnd(void) const { return nuw_iBit >= nuw_iEndBit; }
  BOOL IsOverrun(void) const { return nuw_bOverrun; }
  // Reads past the end give 0 and mark the overrun.
  ULONG ReadBits(INDEX ctBits);
  UWORD ReadShortUnsigned(void);
  ULONG ReadUnsigned(void);
  SLONG ReadSigned(void);
  // False (the overrun marked) when the text runs past the end.
  BOOL ReadString(CString &str);
  // The handle as sent (no mapping).
  ULONG ReadHandle(void);

  // Resets, writes the members of the object that differ from the baseline
  // or changed after the acknowledged sequence, and finishes. A changed
  // member's change entry becomes the current sequence. The change array
  // holds the layout's change slots (CountChangeSlots). False when the
  // update is too large.
  BOOL WriteDelta(const CNetworkUpdateLayout *pnul, const void *pvObject, const void *pvBaseline,
                  SLONG *aslChanges, INDEX ctChanges, SLONG slCurrent, SLONG slAcknowledged);
};

// The program-wide writer.
CNetUpdateWriter &netGetUpdateWriter(void);

// The value of a float member as it travels (x 256, truncated, kept inside
// 32 bits; 0 for NaN).
SLONG netFloatToFixed(FLOAT f);
