// The engine's own float printer: eight significant digits found by scaling
// in single precision, so a value prints with the float's own digits and the
// output is the same on every machine.

#include "Engine/Base/Format/FormatCore.h"
#include <cstring>

static const FLOAT afPowers[6] = {1e32f, 1e16f, 1e8f, 1e4f, 1e2f, 1e1f};
static const INDEX aiPowers[6] = {32, 16, 8, 4, 2, 1};

// Longest text: 40 integer digits, a point and the largest precision.
#define FLOAT_SCRATCH (FMT_MAX_WIDTH + 64)

static void EmitSpecial(SFormatOutput &out, const SFormatParsedArg &fpa, const char *strText) {
  // Padded as if every special text were seven characters long.
  const INDEX ctPad = fpa.fpa_iWidth > 7 ? fpa.fpa_iWidth - 7 : 0;
  if (fpa.fpa_ulFlags & FOF_LEFT) {
    out.Text(strText);
    out.Repeat(' ', ctPad);
  } else {
    out.Repeat(' ', ctPad);
    out.Text(strText);
  }
}

// The value as D[0..ctDigits-1] with D[0] standing for 10^e.
struct SFloatDigits {
  char fd_achDigits[12];
  INDEX fd_ctDigits;
  INDEX fd_iExponent;

  char At(INDEX i) const { return i >= 0 && i < fd_ctDigits ? fd_achDigits[i] : '0'; }
  // Digit for 10^k in positional (fixed) output.
  char ForPower(INDEX k) const { return At(fd_iExponent - k); }
};

static void FindDigits(FLOAT x, SFloatDigits &fd) {
  if (x == 0.0f) {
    fd.fd_achDigits[0] = '0';
    fd.fd_ctDigits = 1;
    fd.fd_iExponent = 0;
    return;
  }
  INDEX e = 7;
  // Scale into [10^7, 10^8), in single precision on purpose.
  if (x < 1e7f) {
    for (INDEX i = 0; i < 6; i++) {
      const FLOAT y = x * afPowers[i];
      if (y < 1e8f) { x = y; e -= aiPowers[i]; }
    }
  } else {
    for (INDEX i = 0; i < 6; i++) {
      const FLOAT y = x / afPowers[i];
      if (y >= 1e7f) { x = y; e += aiPowers[i]; }
    }
  }
  // Rounding at the range's edges may leave seven or nine digits; keep the
  // exponent true to the value either way.
  UQUAD uq = (UQUAD)x;
  char achRaw[24];
  INDEX ctRaw = 0;
  do {
    achRaw[ctRaw++] = (char)('0' + uq % 10);
    uq /= 10;
  } while (uq != 0);
  e += ctRaw - 8;
  for (INDEX i = 0; i < 8; i++) {
    fd.fd_achDigits[i] = i < ctRaw ? achRaw[ctRaw - 1 - i] : '0';
  }
  fd.fd_iExponent = e;

  // Trailing zeros go, but not those at or left of the units digit when it is
  // one of the eight.
  INDEX ctKeep = 8;
  while (ctKeep > 1 && fd.fd_achDigits[ctKeep - 1] == '0') {
    if (e >= 0 && e <= 7 && ctKeep - 1 <= e) break;
    ctKeep--;
  }
  fd.fd_ctDigits = ctKeep;
}

// Cuts to ctKeep digits, rounding by the digit after the last kept one; halves
// go towards plus infinity.
static void RoundDigits(SFloatDigits &fd, INDEX ctKeep, BOOL bNegative) {
  if (ctKeep >= fd.fd_ctDigits) return;
  if (ctKeep < 0) {
    fd.fd_ctDigits = 0;
    return;
  }
  const char chNext = fd.fd_achDigits[ctKeep];
  fd.fd_ctDigits = ctKeep;
  if (chNext < (bNegative ? '6' : '5')) return;
  INDEX i = ctKeep - 1;
  while (i >= 0 && fd.fd_achDigits[i] == '9') fd.fd_achDigits[i--] = '0';
  if (i >= 0) {
    fd.fd_achDigits[i]++;
  } else {
    memmove(fd.fd_achDigits + 1, fd.fd_achDigits, fd.fd_ctDigits);
    fd.fd_achDigits[0] = '1';
    fd.fd_ctDigits++;
    fd.fd_iExponent++;
  }
}

void fmtEmitFloat(SFormatOutput &out, FLOAT fValue, const SFormatParsedArg &fpa) {
  ULONG ulBits;
  memcpy(&ulBits, &fValue, sizeof(ulBits));
  const ULONG ulExponentBits = (ulBits >> 23) & 0xFF;
  const ULONG ulMantissa = ulBits & 0x7FFFFF;
  const BOOL bSignBit = (ulBits >> 31) != 0;

  if (ulExponentBits == 0xFF) {
    if (ulMantissa == 0) EmitSpecial(out, fpa, bSignBit ? "-1.#INF" : "+1.#INF");
    else if (ulMantissa & 1) EmitSpecial(out, fpa, "#NAN");
    else if (!bSignBit) EmitSpecial(out, fpa, "1.#QNAN");
    else EmitSpecial(out, fpa, "-1.#IND");
    return;
  }
  if (ulExponentBits == 0) fValue = 0.0f;  // denormals count as zero

  const BOOL bNegative = fValue < 0.0f;
  SFloatDigits fd;
  FindDigits(bNegative ? -fValue : fValue, fd);

  const ULONG ulFlags = fpa.fpa_ulFlags;
  BOOL bExpForm;
  if (ulFlags & (FOF_EXPLOWER | FOF_EXPUPPER)) bExpForm = TRUE;
  else if (ulFlags & FOF_FIXED) bExpForm = FALSE;
  else bExpForm = fd.fd_iExponent < -4 || fd.fd_iExponent > 4;

  const INDEX iPrecision = fpa.fpa_iPrecision;
  if (iPrecision >= 0) {
    RoundDigits(fd, bExpForm ? 1 + iPrecision : fd.fd_iExponent + 1 + iPrecision, bNegative);
    // A carry that added a leading digit leaves one zero too many.
    if (bExpForm && fd.fd_ctDigits > 1 + iPrecision) fd.fd_ctDigits = 1 + iPrecision;
  }

  char achText[FLOAT_SCRATCH];
  INDEX ctText = 0;
  const INDEX e = fd.fd_iExponent;
  if (bExpForm) {
    achText[ctText++] = fd.At(0);
    if (iPrecision != 0) achText[ctText++] = '.';
    const INDEX ctAfter = iPrecision >= 0 ? iPrecision : fd.fd_ctDigits - 1;
    for (INDEX i = 1; i <= ctAfter; i++) achText[ctText++] = fd.At(i);
    achText[ctText++] = (ulFlags & FOF_EXPLOWER) ? 'e' : 'E';
    achText[ctText++] = e < 0 ? '-' : '+';
    const INDEX iAbs = e < 0 ? -e : e;
    achText[ctText++] = (char)('0' + iAbs / 100 % 10);
    achText[ctText++] = (char)('0' + iAbs / 10 % 10);
    achText[ctText++] = (char)('0' + iAbs % 10);
  } else {
    for (INDEX k = e > 0 ? e : 0; k >= 0; k--) achText[ctText++] = fd.ForPower(k);
    INDEX ctFraction = iPrecision;
    if (ctFraction < 0) ctFraction = fd.fd_ctDigits - 1 - e > 0 ? fd.fd_ctDigits - 1 - e : 0;
    if (ctFraction > 0) {
      achText[ctText++] = '.';
      for (INDEX k = -1; k >= -ctFraction; k--) achText[ctText++] = fd.ForPower(k);
    }
  }

  char chSign = 0;
  if (bNegative) chSign = '-';
  else if (ulFlags & FOF_PLUS) chSign = '+';
  else if (ulFlags & FOF_BLANK) chSign = ' ';
  const INDEX ctLength = ctText + (chSign ? 1 : 0);
  const INDEX ctPad = fpa.fpa_iWidth > ctLength ? fpa.fpa_iWidth - ctLength : 0;

  if (ulFlags & FOF_LEFT) {
    if (chSign) out.Put(chSign);
    for (INDEX i = 0; i < ctText; i++) out.Put(achText[i]);
    out.Repeat(' ', ctPad);
  } else if (ulFlags & FOF_ZERO) {
    if (chSign) out.Put(chSign);
    out.Repeat('0', ctPad);
    for (INDEX i = 0; i < ctText; i++) out.Put(achText[i]);
  } else {
    out.Repeat(' ', ctPad);
    if (chSign) out.Put(chSign);
    for (INDEX i = 0; i < ctText; i++) out.Put(achText[i]);
  }
}
