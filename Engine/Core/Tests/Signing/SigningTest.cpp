/*
 * Checks digests, RSA key import, signing and verification, the key registry, key files and the
 * signature catalog. The fixture prepares the installation key pair before each test; tests find
 * it under the second key name and take its private DER bytes when they need key data to import.
 * Failures of the key and catalog calls are read from the text in a CExceptionContext. Keys, the
 * user data folder, the built-in key and the catalog are shared by the process, so tests use names
 * of their own or put things back, and the one that stops the library runs in its own process.
 */
#include "Engine/Core/Signing/Cryptography.h"
#include "Engine/Core/Signing/KeyRegistry.h"
#include "Engine/Core/Signing/SignatureCatalog.h"
#include "Engine/Core/Signing/SigningCredentials.h"
#include "Engine/Core/Signing/SigningInstallationKey.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Core/Signing/SigningRSA.h"
#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Signing/CryptoLibrary.h"
#include "Engine/Base/Tests/OwnProcess.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

// Prints the high half of each byte first, so a byte 0xA9 becomes "a9". Only sd_ctSize bytes are
// read; the rest of the buffer has no meaning.
std::string HexDigest(const SSigningDigest &sd) {
  static const char achHex[] = "0123456789abcdef";
  std::string str;
  for (INDEX i = 0; i < sd.sd_ctSize; i++) {
    str += achHex[sd.sd_aubData[i] >> 4];
    str += achHex[sd.sd_aubData[i] & 15];
  }
  return str;
}

// Follows the order every hash needs: create the state, feed it, finish it into the digest. For an
// invalid method the state is null and the digest comes back with size 0.
SSigningDigest Digest(INDEX iMethod, const std::string &strData) {
  SSigningDigest sd;
  SHashState *phs = sgnCreateHash(iMethod);
  sgnUpdateHash(phs, strData.data(), (SLONG)strData.size());
  sgnFinishHash(phs, sd);
  return sd;
}

class Signing : public ::testing::Test {
protected:
  // Tests call sgntestPrepareKeys again when they need the folder it returns.
  void SetUp() override { sgntestPrepareKeys(); }
};

}  // namespace

TEST_F(Signing, DigestsOfKnownData) {
  // The raw CRC update neither sets the start value nor inverts the result, so the caller passes
  // all ones and applies the final XOR itself.
  EXPECT_EQ(sgnUpdateCRC32(0xFFFFFFFFUL, "abc", 3) ^ 0xFFFFFFFFUL, 0x352441C2UL);
  // The CRC digests hold the value with its lowest byte first: 0x352441C2 becomes the bytes c2 41
  // 24 35.
  struct { INDEX iMethod; const char *strHex; } aCases[] = {
    {SGN_HASH_CRC32_DATA, "c2412435"},
    {SGN_HASH_CRC32, "c2412435"},
    {SGN_HASH_SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {SGN_HASH_TIGER, "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iMethod);
    EXPECT_EQ(HexDigest(Digest(c.iMethod, "abc")), c.strHex);
    // Two hex digits make one byte, so the 40 digits of SHA-1 mean a size of 20 and the 48 of
    // Tiger mean 24.
    EXPECT_EQ(sgnGetHashSize(c.iMethod), (INDEX)strlen(c.strHex) / 2);
  }
  // Fed in pieces, the digest is the same.
  SSigningDigest sd;
  SHashState *phs = sgnCreateHash(SGN_HASH_SHA1);
  sgnUpdateHash(phs, "a", 1);
  // An empty piece must leave the state as it was.
  sgnUpdateHash(phs, "", 0);
  sgnUpdateHash(phs, "bc", 2);
  sgnFinishHash(phs, sd);
  EXPECT_EQ(HexDigest(sd), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(Signing, InvalidHashMethodGivesNoState) {
  for (INDEX iMethod : {0, 2, 6, -1}) {
    SCOPED_TRACE(iMethod);
    // Made anew for each method; the create call and the size call each log one line, hence two
    // equal lines.
    CLogLines ll(LL_WARNING);
    EXPECT_EQ(sgnCreateHash(iMethod), nullptr);
    EXPECT_EQ(sgnGetHashSize(iMethod), 0);
    EXPECT_EQ(ll.Lines(), std::vector<std::string>({"Invalid hash method.\n", "Invalid hash method.\n"}));
  }
  // A null state is refused without a crash.
  sgnUpdateHash(nullptr, "x", 1);
  SSigningDigest sd;
  // Starts from a size that isn't 0, so the check shows that the refused call resets it. Otherwise
  // a caller could take old bytes for a digest.
  sd.sd_ctSize = 7;
  sgnFinishHash(nullptr, sd);
  EXPECT_EQ(sd.sd_ctSize, 0);
}

TEST_F(Signing, CredentialsRule) {
  // Rows: required level; columns: file level 0..3.
  const BOOL abAccepted[5][4] = {
    {1, 1, 1, 1},
    {0, 1, 0, 0},
    {0, 0, 1, 1},
    {0, 0, 0, 1},
    {0, 0, 0, 0},  // no such level
  };
  // Level 1 is matched only by level 1, so even a file of level 3 is refused there:
  // abAccepted[1][3] is 0. Level 2 accepts 2 and 3, level 3 only itself, and level 0 accepts
  // everything.
  for (INDEX iRequired = 0; iRequired < 5; iRequired++) {
    for (INDEX iFile = 0; iFile < 4; iFile++) {
      // The call takes the file's level first, while the table is indexed by the required level
      // first.
      EXPECT_EQ(resCheckCredentials(iFile, iRequired), abAccepted[iRequired][iFile]) << iRequired << " " << iFile;
    }
  }
  EXPECT_STREQ(sgnGetCredentialsName(0), "NONE");
  EXPECT_STREQ(sgnGetCredentialsName(1), "CUSTOM");
  EXPECT_STREQ(sgnGetCredentialsName(2), "LOCAL");
  EXPECT_STREQ(sgnGetCredentialsName(3), "OFFICIAL");
  EXPECT_STREQ(sgnGetCredentialsName(4), "<error>");
  // The level follows from the key's name alone: the first name gives 3, the second 2, another
  // name 1 and an empty one 0.
  EXPECT_EQ(sgnGetKeyNameCredentials(sgnGetFirstKeyName()), 3);
  EXPECT_EQ(sgnGetKeyNameCredentials(sgnGetSecondKeyName()), 2);
  EXPECT_EQ(sgnGetKeyNameCredentials(IDENT("SigningTest.Other")), 1);
  EXPECT_EQ(sgnGetKeyNameCredentials(IDENT()), 0);
}

TEST_F(Signing, KeyImportFailures) {
  const std::vector<UBYTE> aubDER = sgntestPrivateDER();
  ASSERT_FALSE(aubDER.empty());
  // The first half of a real key, so the data begins correctly and then ends too early.
  std::vector<UBYTE> aubBroken(aubDER.begin(), aubDER.begin() + aubDER.size() / 2);
  const UBYTE aubGarbage[] = {0x30, 0x03, 0x02, 0x01, 0x05};
  // The last three cases pass intact key bytes, so the refusal can only come from the count, the
  // tag or the kind.
  struct { const char *strCase; INDEX iKind; INDEX iTag; const UBYTE *pub; INDEX ct; } aCases[] = {
    {"garbage", SGN_KEY_VERIFYING, 4, aubGarbage, sizeof(aubGarbage)},
    {"cut", SGN_KEY_SIGNING, 4, aubBroken.data(), (INDEX)aubBroken.size()},
    {"empty", SGN_KEY_SIGNING, 4, aubDER.data(), 0},
    {"tag of another size", SGN_KEY_SIGNING, 7, aubDER.data(), (INDEX)aubDER.size()},
    {"no such kind", 3, 4, aubDER.data(), (INDEX)aubDER.size()},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    // A fresh context for each case keeps the error of one from passing for the error of the next.
    CExceptionContext ec;
    EXPECT_EQ(sgnImportKey(ec, c.iKind, c.iTag, c.pub, c.ct), nullptr);
    EXPECT_STREQ(ec.GetText(), "Error importing RSA key");
  }
  CExceptionContext ec;
  // The same bytes with the right kind, tag and size import, which shows that the failures above
  // came from what each case changed.
  SImportedKey *pkey = sgnImportKey(ec, SGN_KEY_SIGNING, 4, aubDER.data(), (INDEX)aubDER.size());
  ASSERT_NE(pkey, nullptr) << ec.GetText();
  EXPECT_EQ(sgnGetKeySignatureSize(pkey), 256);
  // The key was never registered, so it still belongs to the test.
  sgnFreeKey(pkey);
}

TEST_F(Signing, RegistryKeepsOneKeyPerSlot) {
  const std::vector<UBYTE> aubDER = sgntestPrivateDER();
  const IDENT idName("SigningTest.Registry");
  CExceptionContext ec;
  // A verifying key can be imported from private key data too, as that contains the public part.
  SImportedKey *pkeyFirst = sgnImportKey(ec, SGN_KEY_VERIFYING, 4, aubDER.data(), (INDEX)aubDER.size());
  SImportedKey *pkeySecond = sgnImportKey(ec, SGN_KEY_VERIFYING, 4, aubDER.data(), (INDEX)aubDER.size());
  ASSERT_FALSE(ec.HasException());
  sigRegisterKey(idName, pkeyFirst);
  // A guard site reports once until it is rearmed. Without this, a refusal earlier in the process
  // would keep the one below from being counted.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  sigRegisterKey(idName, pkeySecond);  // slot taken: refused, the first stays
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // Name and kind together make the slot, so filling the verifying slot leaves the signing slot of
  // the same name empty.
  EXPECT_EQ(sgnFindKey(idName, SGN_KEY_VERIFYING), pkeyFirst);
  EXPECT_EQ(sgnFindKey(idName, SGN_KEY_SIGNING), nullptr);
  EXPECT_EQ(sgnFindKey(IDENT("SigningTest.Unknown"), SGN_KEY_VERIFYING), nullptr);

  sgnUnregisterKey(idName, SGN_KEY_SIGNING);  // empty slot: refused
  // One filled slot is enough for the name to count as registered, and the refused call above
  // hasn't touched it.
  EXPECT_TRUE(sgnIsKeyRegistered(idName));
  sgnUnregisterKey(idName, SGN_KEY_VERIFYING);
  EXPECT_FALSE(sgnIsKeyRegistered(idName));
  sgnUnregisterKey(idName, 0);  // unknown now: refused, no crash
  sigRegisterKey(idName, nullptr);
  EXPECT_FALSE(sgnIsKeyRegistered(idName));
}

TEST_F(Signing, SignThenVerify) {
  // Both halves are kept under one name: the private one signs and the public one verifies.
  SImportedKey *pkeySigning = sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_SIGNING);
  SImportedKey *pkeyVerifying = sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_VERIFYING);
  ASSERT_NE(pkeySigning, nullptr);
  ASSERT_NE(pkeyVerifying, nullptr);
  for (INDEX iMethod : {SGN_HASH_SHA1, SGN_HASH_TIGER}) {
    SCOPED_TRACE(iMethod);
    const SSigningDigest sd = Digest(iMethod, "signed data");
    UBYTE aubSignature[256];
    // Must end the test on failure, because the checks below read the signature buffer, which
    // would otherwise hold nothing defined.
    ASSERT_TRUE(sgnCalculateRSASignature(iMethod, sd, aubSignature, 256, pkeySigning));
    EXPECT_TRUE(sgnVerifyRSASignature(iMethod, sd, aubSignature, 256, pkeyVerifying));

    // Other data, a changed signature, another method, a short signature.
    EXPECT_FALSE(sgnVerifyRSASignature(iMethod, Digest(iMethod, "signed dat4"), aubSignature, 256, pkeyVerifying));
    // Works on a copy, as the checks after it need the good signature unchanged.
    UBYTE aubChanged[256];
    memcpy(aubChanged, aubSignature, 256);
    // Flips a single bit in one byte, which must be enough for a refusal.
    aubChanged[100] ^= 1;
    EXPECT_FALSE(sgnVerifyRSASignature(iMethod, sd, aubChanged, 256, pkeyVerifying));
    EXPECT_FALSE(sgnVerifyRSASignature(SGN_HASH_CRC32, sd, aubSignature, 256, pkeyVerifying));
    EXPECT_FALSE(sgnVerifyRSASignature(iMethod, sd, aubSignature, 255, pkeyVerifying));
  }
  // Only SHA-1 and Tiger sign, only with a key, into its full size.
  UBYTE aubSignature[256];
  // Each of these three calls departs from a valid one in a single point: the method, the key,
  // then a size of 128 where the key's signature takes 256.
  EXPECT_FALSE(sgnCalculateRSASignature(SGN_HASH_CRC32, Digest(SGN_HASH_CRC32, "x"), aubSignature, 256, pkeySigning));
  EXPECT_FALSE(sgnCalculateRSASignature(SGN_HASH_SHA1, Digest(SGN_HASH_SHA1, "x"), aubSignature, 256, nullptr));
  EXPECT_FALSE(sgnCalculateRSASignature(SGN_HASH_SHA1, Digest(SGN_HASH_SHA1, "x"), aubSignature, 128, pkeySigning));
}

// The service's kept indices, and where the library finds the same five now.
static std::vector<INDEX> KeptIndices(void) {
  // The order must stay the same as in FoundIndices, since the two lists are compared place by
  // place.
  const SCryptographyIndices &ci = sgnGetCryptographyIndices();
  return {ci.ci_iSHA1, ci.ci_iTiger, ci.ci_iSprng, ci.ci_iYarrow, ci.ci_iRijndael};
}
static std::vector<INDEX> FoundIndices(void) {
  // The find functions of LibTomCrypt return -1 for a name that isn't registered.
  return {find_hash("sha1"), find_hash("tiger"), find_prng("sprng"), find_prng("yarrow"), find_cipher("rijndael")};
}

// Needed beside the comparison of the two lists, which would also be equal if every index were -1.
static BOOL AllKept(void) {
  const std::vector<INDEX> ai = KeptIndices();
  return std::count(ai.begin(), ai.end(), -1) == 0;
}

// Stopping the library drops every key of the process, so it runs apart.
TEST_F(Signing, StopFreesTheKeysAndTheRegistrationsAndAStartMakesThemAgain) {
  tstRunInOwnProcess([] {
    const IDENT idName("SigningTest.Stop");
    // Registers a key beside the prepared pair, so the stop can be seen to drop both.
    sgntestRegisterKey(idName);
    EXPECT_EQ(KeptIndices(), FoundIndices());
    EXPECT_TRUE(AllKept());

    svcStopCryptography();
    EXPECT_FALSE(sgnIsCryptographyReady());
    EXPECT_FALSE(sgnIsKeyRegistered(idName));
    EXPECT_FALSE(sgnIsKeyRegistered(sgnGetSecondKeyName()));
    // The library's math descriptor must be cleared as well; RSA can't work without one.
    EXPECT_EQ(ltc_mp.name, nullptr);
    EXPECT_EQ(KeptIndices(), std::vector<INDEX>(5, -1));
    EXPECT_EQ(FoundIndices(), std::vector<INDEX>(5, -1));

    svcStartCryptography();
    // Ends the test if the restart failed, since everything after it uses the library.
    ASSERT_TRUE(sgnIsCryptographyReady());
    EXPECT_EQ(KeptIndices(), FoundIndices());
    EXPECT_TRUE(AllKept());
    // Keys import, sign and verify again.
    sgntestRegisterKey(idName);
    // Signs through keys looked up afresh; pointers from before the stop would refer to freed
    // keys.
    const SSigningDigest sd = Digest(SGN_HASH_TIGER, "after a restart");
    UBYTE aubSignature[256];
    ASSERT_TRUE(sgnCalculateRSASignature(SGN_HASH_TIGER, sd, aubSignature, 256, sgnFindKey(idName, SGN_KEY_SIGNING)));
    EXPECT_TRUE(sgnVerifyRSASignature(SGN_HASH_TIGER, sd, aubSignature, 256, sgnFindKey(idName, SGN_KEY_VERIFYING)));
  });
}

TEST_F(Signing, InstallationKeyFileIsPrivateAndKept) {
  const std::string strPath = sgntestKeyFilePath();
  struct stat st;
  ASSERT_EQ(stat(strPath.c_str(), &st), 0);
  // The mask removes the file type bits. What remains must be exactly read and write for the
  // owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  struct stat stFolder;
  ASSERT_EQ(stat((sgntestPrepareKeys() + "/UserData").c_str(), &stFolder), 0);
  // Tests only the bits of group and others, so the owner's rights on the folder are left open.
  EXPECT_EQ(stFolder.st_mode & 0077, 0u);

  // Loading again reads the same key instead of making a new one.
  const std::vector<UBYTE> aubBefore = sgntestPrivateDER();
  CExceptionContext ec;
  sgnLoadInstallationKey_t(ec);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Compares the private key bytes, so a newly made key would differ even if loading itself went
  // well.
  EXPECT_EQ(sgntestPrivateDER(), aubBefore);
  EXPECT_NE(sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_SIGNING), nullptr);
  EXPECT_NE(sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_VERIFYING), nullptr);
}

TEST_F(Signing, DamagedInstallationKeyIsRefused) {
  // A folder of its own, so that the good installation key file isn't overwritten.
  const std::string strFolder = sgntestPrepareKeys() + "/Damaged";
  std::filesystem::create_directories(strFolder);
  // The stream is a temporary: it is flushed and closed at the end of the statement, before the
  // key is loaded.
  std::ofstream(strFolder + "/" SGN_INSTALLATION_KEY_FILE, std::ios::binary) << "not a key";
  // Redirects the whole process, so it has to be undone at the end of the test.
  filSetUserDataFolder(strFolder.c_str());
  CExceptionContext ec;
  sgnLoadInstallationKey_t(ec);
  // The message names the file the key came from.
  EXPECT_EQ(std::string(ec.GetText()), "Error importing RSA key (" + strFolder + "/" SGN_INSTALLATION_KEY_FILE ")");
  // The key registered before stays.
  EXPECT_NE(sgnFindKey(sgnGetSecondKeyName(), SGN_KEY_SIGNING), nullptr);
  // Prepares the keys again, because the changed folder would otherwise stay in force for later
  // tests.
  sgntestPrepareKeys();
}

TEST_F(Signing, KeyFileErrorsSayWhatIsMissing) {
  const std::string strBase = sgntestPrepareKeys();
  const IDENT idName("TestKeyFileErrors");
  {
    // A folder that is not there is reported as such, naming the folder.
    CExceptionContext ec;
    // Both the folder and the file are absent here; the message names the folder, the first thing
    // to put right.
    sgnRegisterPublicKeyFile_t(ec, idName, (strBase + "/NoSuchFolder/Content.der").c_str());
    EXPECT_EQ(std::string(ec.GetText()), "Cannot read key file: its folder does not exist. (" + strBase + "/NoSuchFolder)");
  }
  {
    CExceptionContext ec;
    // Now the folder exists, so the message names the full path of the file.
    sgnRegisterPublicKeyFile_t(ec, idName, (strBase + "/Missing.der").c_str());
    EXPECT_EQ(std::string(ec.GetText()), "Cannot read key file: the file does not exist. (" + strBase + "/Missing.der)");
  }
  {
    const std::string strBad = strBase + "/Bad.der";
    std::ofstream(strBad, std::ios::binary) << "not a key";
    CExceptionContext ec;
    // The file can be read but holds no key, so the error comes from the import, with the path
    // added to it.
    sgnRegisterPublicKeyFile_t(ec, idName, strBad.c_str());
    EXPECT_EQ(std::string(ec.GetText()), "Error importing RSA key (" + strBad + ")");
  }
  // None of the three failures may leave a half-made registration behind.
  EXPECT_FALSE(sgnIsKeyRegistered(idName));
}

TEST_F(Signing, PublicKeyFromAFile) {
  const std::string strPath = sgntestPrepareKeys() + "/Content.der";
  const std::vector<UBYTE> aubDER = sgntestPrivateDER();
  // Writes the private key data; the call below must still register a verifying key only.
  std::ofstream(strPath, std::ios::binary).write((const char *)aubDER.data(), (std::streamsize)aubDER.size());
  const IDENT idName("SigningTest.FromFile");
  CExceptionContext ec;
  sgnRegisterPublicKeyFile_t(ec, idName, strPath.c_str());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_NE(sgnFindKey(idName, SGN_KEY_VERIFYING), nullptr);
  EXPECT_EQ(sgnFindKey(idName, SGN_KEY_SIGNING), nullptr);
  // Kind 0 drops the key without naming its slot. It has to go before the missing file is tried,
  // or the last check would find this registration.
  sgnUnregisterKey(idName, 0);

  CExceptionContext ecMissing;
  sgnRegisterPublicKeyFile_t(ecMissing, idName, (strPath + ".missing").c_str());
  EXPECT_TRUE(ecMissing.HasException());
  EXPECT_FALSE(sgnIsKeyRegistered(idName));
}

// The content key the program was built with verifies content unless a key
// file is named; a damaged built-in key is an error that names it.
TEST_F(Signing, TheBuiltInContentKeyStandsUnlessAFileIsNamed) {
  const std::string strPath = sgntestPrepareKeys() + "/Named.der";
  const std::vector<UBYTE> aubDER = sgntestPrivateDER();
  std::ofstream(strPath, std::ios::binary).write((const char *)aubDER.data(), (std::streamsize)aubDER.size());
  const IDENT idContent = sgnGetFirstKeyName();
  const BOOL bHeld = sgnIsKeyRegistered(idContent);
  // A key already in the slot would make the checks below meaningless, so the test ends here
  // instead of going on.
  ASSERT_FALSE(bHeld) << "a content key is left from elsewhere";

  sgnSetBuiltInContentKey(aubDER.data(), (INDEX)aubDER.size());
  {
    CExceptionContext ec;
    // An empty file name, like the null further down, means that no file is named, so the built-in
    // key is used.
    sgnRegisterBuiltInKeys_t(ec, "");
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    EXPECT_NE(sgnFindKey(idContent, SGN_KEY_VERIFYING), nullptr);
    // Empties the slot, so that the next block can show that nothing is registered after a
    // failure.
    sgnUnregisterKey(idContent, 0);
  }
  {
    // A named file takes the built-in key's place: a missing one fails.
    CExceptionContext ec;
    // The built-in key set above is still good, so this failure shows that a missing file doesn't
    // fall back to it.
    sgnRegisterBuiltInKeys_t(ec, (strPath + ".missing").c_str());
    EXPECT_TRUE(ec.HasException());
    EXPECT_FALSE(sgnIsKeyRegistered(idContent));
  }
  const UBYTE aubDamaged[] = {1, 2, 3};
  sgnSetBuiltInContentKey(aubDamaged, 3);
  {
    CExceptionContext ec;
    sgnRegisterBuiltInKeys_t(ec, nullptr);
    // A built-in key has no path, so a fixed text in angle brackets stands in the message where
    // the file name would be.
    EXPECT_EQ(std::string(ec.GetText()), "Error importing RSA key (<built-in content key>)");
    EXPECT_FALSE(sgnIsKeyRegistered(idContent));
  }
  // The built-in key outlasts the test, so the damaged bytes must not be left for a later
  // registration.
  sgnSetBuiltInContentKey(nullptr, 0);
  sgntestPrepareKeys();
}

TEST_F(Signing, CatalogLookupAndVerification) {
  // Without a catalog every lookup gives -1 and even index 0 is invalid.
  sgnSetSignatureCatalog(nullptr);
  EXPECT_EQ(sgnFindCatalogEntry("Content/A.dat"), -1);
  SSigningDigest sdA = Digest(SGN_HASH_SHA1, "block a");
  CExceptionContext ecNone;
  sgnVerifyCatalogFile(ecNone, 0, 0, sdA);
  EXPECT_STREQ(ecNone.GetText(), "Invalid catalog file index.");

  // Built in memory from memAllocate and handed over through sgnSetSignatureCatalog, so the test
  // doesn't free it.
  CSignatureCatalog *psc =
      ::new (memAllocate(sizeof(CSignatureCatalog), mdTypeOf<CSignatureCatalog>())) CSignatureCatalog;
  SSigningDigest sdB = Digest(SGN_HASH_SHA1, "block b");
  // Room for two SHA-1 digests of 20 bytes each, laid end to end: block 0 starts at byte 0 and
  // block 1 at byte 20.
  UBYTE aubDigests[40];
  memcpy(aubDigests, sdA.sd_aubData, 20);
  memcpy(aubDigests + 20, sdB.sd_aubData, 20);
  psc->AddEntry("Content/A.dat", 7, aubDigests, 2);
  // Gets only the first digest, so block 1 of this file is out of range although the array holds a
  // second one.
  psc->AddEntry("Content/B.dat", 7, aubDigests, 1);
  sgnSetSignatureCatalog(psc);

  // Lookup ignores case, and the index is the place in the order in which entries were added.
  EXPECT_EQ(sgnFindCatalogEntry("content/a.DAT"), 0);
  EXPECT_EQ(sgnFindCatalogEntry("Content/B.dat"), 1);
  EXPECT_EQ(sgnFindCatalogEntry("Content/C.dat"), -1);

  // A wrong digest or block number gives an error that names the file. A wrong entry number has no
  // file to name, so it gives the general text. An empty text means the block was accepted.
  struct { INDEX iEntry; INDEX iBlock; const SSigningDigest *psd; const char *strError; } aCases[] = {
    {0, 0, &sdA, ""},
    {0, 1, &sdB, ""},
    {0, 0, &sdB, "File signature verification failed. (Content/A.dat)"},
    {0, 2, &sdA, "File signature verification failed. (Content/A.dat)"},
    {0, -1, &sdA, "File signature verification failed. (Content/A.dat)"},
    {1, 1, &sdB, "File signature verification failed. (Content/B.dat)"},
    {2, 0, &sdA, "Invalid catalog file index."},
    {-1, 0, &sdA, "Invalid catalog file index."},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(testing::Message() << c.iEntry << " " << c.iBlock);
    CExceptionContext ec;
    sgnVerifyCatalogFile(ec, c.iEntry, c.iBlock, *c.psd);
    EXPECT_STREQ(ec.GetText(), c.strError);
  }
  // A digest of another size never matches.
  SSigningDigest sdShort = sdA;
  // The bytes still match the first four of the stored digest, so only the size can cause the
  // refusal.
  sdShort.sd_ctSize = 4;
  CExceptionContext ecShort;
  sgnVerifyCatalogFile(ecShort, 0, 0, sdShort);
  EXPECT_TRUE(ecShort.HasException());

  // Removes the catalog, so later tests start without one and lookups give -1 again.
  svcStopSignatureCatalog();
  EXPECT_EQ(sgnGetSignatureCatalog(), nullptr);
  EXPECT_EQ(sgnFindCatalogEntry("Content/A.dat"), -1);
}
