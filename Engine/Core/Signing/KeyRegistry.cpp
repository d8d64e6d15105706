/*
 * Imports RSA keys from DER bytes and keeps them in one heap-allocated array, where every name has
 * two slots indexed by key kind minus one. sgnImportKey makes a key object that the caller owns;
 * sigRegisterKey takes it over, and unregistering or freeing all entries ends its life. Pointers
 * from sgnFindKey are borrowed and die with the registration. No lock is taken here, so changes
 * must not overlap with lookups.
 */
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Containers/StaticStackArray.h"

struct SKeyEntry {
  IDENT ke_idName;
  SImportedKey *ke_apkey[2] = {nullptr, nullptr};  // by kind - 1
};

// Made by the first registration, freed when the last entry goes.
static CStaticStackArray<SKeyEntry> *sgn_pakeKeys = nullptr;

// A modulus of 256 bytes (2048 bits) gives 4 and one of 384 bytes gives 6; 260 is no multiple of
// 64 and gives 0.
INDEX sgnGetKeyTagForModulus(INDEX ctModulusBytes) {
  if (ctModulusBytes <= 0 || ctModulusBytes % 64 != 0 || ctModulusBytes / 64 > 7) return 0;
  return ctModulusBytes / 64;
}

SImportedKey *sgnImportKey(CExceptionContext &ec, INDEX iKind, INDEX iTag, const UBYTE *pubData, INDEX ctSize) {
  // The library would abort on a missing back end; refuse instead.
  if (CODEGUARD_CHECK(!sgnIsCryptographyReady()) || pubData == nullptr || ctSize <= 0 ||
      (iKind != SGN_KEY_SIGNING && iKind != SGN_KEY_VERIFYING)) {
    ec.SetErrorF("Error importing RSA key");
    return nullptr;
  }
  // A successful import allocates big numbers inside the key, so each exit from here on must
  // either free it or hand it on.
  rsa_key key;
  if (rsa_import(pubData, (unsigned long)ctSize, &key) != CRYPT_OK) {
    ec.SetErrorF("Error importing RSA key");
    return nullptr;
  }
  const INDEX ctModulus = (INDEX)rsa_get_size(&key);
  // The limits are in bits and the library's size is in bytes, hence the factor 8. A private key
  // is also accepted for the verifying kind; only signing insists on one.
  const BOOL bFits = ctModulus * 8 >= SGN_MIN_KEY_BITS && ctModulus * 8 <= SGN_MAX_KEY_BITS &&
                     sgnGetKeyTagForModulus(ctModulus) == iTag &&
                     (iKind != SGN_KEY_SIGNING || key.type == PK_PRIVATE);
  if (!bFits) {
    rsa_free(&key);
    ec.SetErrorF("Error importing RSA key");
    return nullptr;
  }
  SImportedKey *pkey = memNewObject<SImportedKey>();
  // This copies the pointers to the big numbers, so the local key must not be freed afterwards.
  pkey->ik_rsaKey = key;
  pkey->ik_iKind = iKind;
  pkey->ik_iTag = iTag;
  return pkey;
}

void sgnFreeKey(SImportedKey *pkey) {
  if (pkey == nullptr) return;
  rsa_free(&pkey->ik_rsaKey);
  memDeleteObject(pkey);
}

INDEX sgnGetKeySignatureSize(const SImportedKey *pkey) {
  if (pkey == nullptr || pkey->ik_iTag < 1 || pkey->ik_iTag > 7) return 0;
  return 64 * pkey->ik_iTag;
}

INDEX sgnGetKeyKind(const SImportedKey *pkey) {
  return pkey != nullptr ? pkey->ik_iKind : 0;
}

static INDEX FindEntry(IDENT idName) {
  if (sgn_pakeKeys == nullptr) return -1;
  for (INDEX i = 0; i < sgn_pakeKeys->sa_ctCount; i++) {
    if ((*sgn_pakeKeys)[i].ke_idName == idName) return i;
  }
  return -1;
}

void sigRegisterKey(IDENT idName, SImportedKey *pkey) {
  if (CODEGUARD_CHECK(pkey == nullptr)) return;
  // The kind becomes an array index below, so it has to be checked first.
  if (CODEGUARD_CHECK(pkey->ik_iKind != SGN_KEY_SIGNING && pkey->ik_iKind != SGN_KEY_VERIFYING)) {
    sgnFreeKey(pkey);
    return;
  }
  INDEX iEntry = FindEntry(idName);
  if (iEntry < 0) {
    if (sgn_pakeKeys == nullptr) sgn_pakeKeys = memNewObject<CStaticStackArray<SKeyEntry>>();
    SKeyEntry &ke = sgn_pakeKeys->Push();
    ke.ke_idName = idName;
    iEntry = sgn_pakeKeys->sa_ctCount - 1;
  }
  SImportedKey *&pkeySlot = (*sgn_pakeKeys)[iEntry].ke_apkey[pkey->ik_iKind - 1];
  // Only an entry that existed before can get here, since a pushed one has empty slots; a refusal
  // therefore leaves no entry without a key. To replace a key, unregister the old one first.
  if (CODEGUARD_CHECK(pkeySlot != nullptr)) {
    sgnFreeKey(pkey);
    return;
  }
  pkeySlot = pkey;
}

void sgnUnregisterKey(IDENT idName, INDEX iWhich) {
  const INDEX iEntry = FindEntry(idName);
  if (CODEGUARD_CHECK(iEntry < 0 || iWhich < 0 || iWhich > 2)) return;
  SKeyEntry &ke = (*sgn_pakeKeys)[iEntry];
  if (iWhich == 0) {
    sgnFreeKey(ke.ke_apkey[0]);
    sgnFreeKey(ke.ke_apkey[1]);
    ke.ke_apkey[0] = ke.ke_apkey[1] = nullptr;
  } else {
    if (CODEGUARD_CHECK(ke.ke_apkey[iWhich - 1] == nullptr)) return;
    sgnFreeKey(ke.ke_apkey[iWhich - 1]);
    ke.ke_apkey[iWhich - 1] = nullptr;
  }
  // Dropping the entry with its last key keeps sgnIsKeyRegistered equal to "has at least one key".
  // The reference ke must not be used after the removal.
  if (ke.ke_apkey[0] == nullptr && ke.ke_apkey[1] == nullptr) {
    sgn_pakeKeys->RemoveAtKeepOrder(iEntry);
    if (sgn_pakeKeys->sa_ctCount == 0) {
      memDeleteObject(sgn_pakeKeys);
      sgn_pakeKeys = nullptr;
    }
  }
}

void sgnFreeAllKeys(void) {
  if (sgn_pakeKeys == nullptr) return;
  for (INDEX i = 0; i < sgn_pakeKeys->sa_ctCount; i++) {
    SKeyEntry &ke = (*sgn_pakeKeys)[i];
    sgnFreeKey(ke.ke_apkey[0]);
    sgnFreeKey(ke.ke_apkey[1]);
  }
  memDeleteObject(sgn_pakeKeys);
  sgn_pakeKeys = nullptr;
}

SImportedKey *sgnFindKey(IDENT idName, INDEX iKind) {
  const INDEX iEntry = FindEntry(idName);
  if (iEntry < 0 || (iKind != SGN_KEY_SIGNING && iKind != SGN_KEY_VERIFYING)) return nullptr;
  return (*sgn_pakeKeys)[iEntry].ke_apkey[iKind - 1];
}

BOOL sgnIsKeyRegistered(IDENT idName) {
  return FindEntry(idName) >= 0;
}

IDENT sgnGetFirstKeyName(void) {
  // Built on the first call, so it does not depend on the order in which static objects are
  // constructed.
  static const IDENT idName("VimoContent");
  return idName;
}

IDENT sgnGetSecondKeyName(void) {
  static const IDENT idName("VimoInstallation");
  return idName;
}

// The level follows from the name alone, not from the key stored under it.
INDEX sgnGetKeyNameCredentials(IDENT idName) {
  if (idName.IsEmpty()) return 0;
  if (idName == sgnGetFirstKeyName()) return 3;
  if (idName == sgnGetSecondKeyName()) return 2;
  return 1;
}
