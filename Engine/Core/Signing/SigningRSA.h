#pragma once
// RSA signatures of digests: PKCS #1 v2.1 PSS with an 11-byte salt, SHA-1
// for method 4 and Tiger for method 5.

#include "Engine/Core/Signing/Cryptography.h"

struct SImportedKey;

// Signs a digest with a signing key into exactly ctSignature bytes (the key's
// signature size). Only methods 4 and 5 sign, and only once the service
// "Cryptography" has registered their hashes and the generator (else the code
// guard); a null key fails too. The generator is seeded from the operating
// system. A library error logs "Error calculating RSA signature (%1)\n".
BOOL sgnCalculateRSASignature(INDEX iMethod, const SSigningDigest &sdDigest, UBYTE *pubSignature,
                              INDEX ctSignature, const SImportedKey *pkey);
// Whether the bytes are a valid signature of the digest by the key. Anything
// that cannot be checked counts as invalid.
BOOL sgnVerifyRSASignature(INDEX iMethod, const SSigningDigest &sdDigest, const UBYTE *pubSignature,
                           INDEX ctSignature, const SImportedKey *pkey);
