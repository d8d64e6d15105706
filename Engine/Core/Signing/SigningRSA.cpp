/*
 * Signs digests with RSA PSS and checks such signatures through LibTomCrypt. Both directions first
 * turn the signing method into the index of a registered hash, and -1 ends the call with FALSE.
 * Signing also seeds a Yarrow generator for the salt, held for that one call; verifying needs
 * none.
 */
#include "Engine/Core/Signing/SigningRSA.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"

// Signing and verifying must use the same length, or verification rejects the signature.
#define SGN_PSS_SALT_LENGTH 11

// The registered hash of a signing method, or -1.
static int FindMethodHash(INDEX iMethod) {
  if (!sgnIsCryptographyReady()) return -1;
  if (iMethod == SGN_HASH_SHA1) return find_hash("sha1");
  if (iMethod == SGN_HASH_TIGER) return find_hash("tiger");
  return -1;
}

BOOL sgnCalculateRSASignature(INDEX iMethod, const SSigningDigest &sdDigest, UBYTE *pubSignature,
                              INDEX ctSignature, const SImportedKey *pkey) {
  const int iHash = FindMethodHash(iMethod);
  if (CODEGUARD_CHECK(iHash < 0 || find_prng("yarrow") < 0)) return FALSE;
  if (pkey == nullptr || pubSignature == nullptr || ctSignature <= 0) return FALSE;

  prng_state ps;
  INDEX iPrng = -1;
  int iError = CRYPT_OK;
  if (!sgnStartSeededGenerator(ps, iPrng, iError)) {
    conError("Error calculating RSA signature (%1)\n", error_to_string(iError));
    return FALSE;
  }
  unsigned long ulLength = (unsigned long)ctSignature;
  iError = rsa_sign_hash_ex(sdDigest.sd_aubData, (unsigned long)sdDigest.sd_ctSize, pubSignature, &ulLength,
                            LTC_PKCS_1_PSS, &ps, iPrng, iHash, SGN_PSS_SALT_LENGTH,
                            const_cast<rsa_key *>(&pkey->ik_rsaKey));
  // Done before the result is looked at, so success and failure both release the generator.
  yarrow_done(&ps);
  // ulLength went in as the buffer's capacity and came back as the bytes written: a 2048-bit key
  // writes 256, so a ctSignature of 300 fails here.
  if (iError == CRYPT_OK && ulLength != (unsigned long)ctSignature) iError = CRYPT_BUFFER_OVERFLOW;
  if (iError != CRYPT_OK) {
    conError("Error calculating RSA signature (%1)\n", error_to_string(iError));
    return FALSE;
  }
  return TRUE;
}

BOOL sgnVerifyRSASignature(INDEX iMethod, const SSigningDigest &sdDigest, const UBYTE *pubSignature,
                           INDEX ctSignature, const SImportedKey *pkey) {
  const int iHash = FindMethodHash(iMethod);
  if (iHash < 0 || pkey == nullptr || pubSignature == nullptr || ctSignature <= 0) return FALSE;
  int iValid = 0;
  const int iError = rsa_verify_hash_ex(pubSignature, (unsigned long)ctSignature, sdDigest.sd_aubData,
                                        (unsigned long)sdDigest.sd_ctSize, LTC_PKCS_1_PSS, iHash,
                                        SGN_PSS_SALT_LENGTH, &iValid, const_cast<rsa_key *>(&pkey->ik_rsaKey));
  // A signature that does not match can still return CRYPT_OK; the verdict itself is in iValid.
  return iError == CRYPT_OK && iValid == 1;
}
