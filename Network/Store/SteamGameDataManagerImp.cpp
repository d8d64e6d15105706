/*
 * Moves the player profile between the engine's streams and one file of the store's remote
 * storage. Saving copies the finished bytes of the stack's bottom stream into a buffer and writes
 * them in one call. Loading fetches the file whole and passes it to ReadProfileBytes, which checks
 * the signature and only then builds the profile object. The maximum profile size bounds both
 * directions, and failures come back as FALSE or a null meta pointer, not as exceptions.
 */
#include "Network/Store/SteamGameDataManagerImp.h"
#include "Platform/Store/StoreRemoteStorage.h"
#include "Platform/Store/StoreService.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <vector>

CDataType *CSteamGameDataManagerImp::mdGetDataType(void) const { return mdTypeOf<CSteamGameDataManagerImp>(); }

BOOL CSteamGameDataManagerImp::SavePlayerProfile(CStreamStack &sstProfile) {
  CStream &strm = sstProfile.GetBottomStream();
  const SLONG slSize = strm.GetSize();
  if (CODEGUARD_CHECK(slSize > gdmi_gds.GetMaxPlayerProfileSize())) return FALSE;
  // An unfinished stack gives no bytes; an empty remote profile would only
  // be refused at the next load.
  if (CODEGUARD_CHECK(slSize <= 0)) return FALSE;
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return FALSE;
  // The size is known to be positive here, which the cast needs: a negative one would turn into a
  // huge unsigned count.
  std::vector<UBYTE> aubBytes((size_t)slSize, 0);
  CExceptionContext ec;
  // The read has to start at the first byte, wherever the writing of the profile left the
  // position.
  strm.SetPos_t(ec, 0);
  if (!ec.HasException()) strm.Read_t(ec, aubBytes.data(), slSize);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return FALSE;
  }
  return pss->RemoteStorage().FileWrite(STEAM_PROFILE_FILE, aubBytes.data(), (INDEX)aubBytes.size());
}

CMetaPointer CSteamGameDataManagerImp::LoadPlayerProfile(void) {
  CStoreService *pss = stoGetService();
  if (CODEGUARD_CHECK(pss == nullptr)) return CMetaPointer();
  CStoreRemoteStorage &srs = pss->RemoteStorage();
  if (!srs.FileExists(STEAM_PROFILE_FILE)) return CMetaPointer();
  const INDEX ctSize = srs.GetFileSize(STEAM_PROFILE_FILE);
  // The size comes from outside, so it is bounded before a buffer of that size is allocated;
  // exactly the maximum still passes.
  if (ctSize <= 0 || ctSize > gdmi_gds.GetMaxPlayerProfileSize()) {
    conError("Invalid player profile size reported by steam cloud\n");
    return CMetaPointer();
  }
  std::vector<UBYTE> aubBytes((size_t)ctSize, 0);
  // A short read is refused whole: with 600 of 1000 bytes read, the last 400 would be the buffer's
  // zeros.
  if (srs.FileRead(STEAM_PROFILE_FILE, aubBytes.data(), ctSize) < ctSize) {
    conError("Error reading player profile from steam cloud\n");
    return CMetaPointer();
  }
  return ReadProfileBytes(aubBytes.data(), ctSize);
}

CMetaPointer CSteamGameDataManagerImp::ReadProfileBytes(const void *pvBytes, INDEX ctBytes) {
  if (ctBytes <= 0 || ctBytes > gdmi_gds.GetMaxPlayerProfileSize()) {
    conError("Invalid player profile size reported by steam cloud\n");
    return CMetaPointer();
  }
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  strm.Write_t(ec, pvBytes, ctBytes);
  // Writing left the position at the end. From here on each step runs only while no exception is
  // held, so the first failure skips the rest and is the one logged below.
  if (!ec.HasException()) strm.SetPos_t(ec, 0);
  CStreamStack ss;
  ss.SetMode("r");
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, FALSE);
  if (!ec.HasException()) ss.OpenStream(ec, &strm);
  // Nothing of the profile is read before its signature checks out.
  if (!ec.HasException()) sgnCheckStreamSignature(ec, ss);
  CMetaPointer mp;
  if (!ec.HasException()) mp = mdReadMetaDataFile_t(ec, ss.Build());
  if (!ec.HasException()) ss.Finish_t(ec);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    // Finish_t can still fail after the object was built; nobody else holds it then, so it is
    // deleted here. On success it passes to the caller.
    if (mp.IsValid()) mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return CMetaPointer();
  }
  return mp;
}

static constexpr SDeclRecord _adrStatsGameDataManager[] = {
  mdStruct<CSteamGameDataManagerImp>("CSteamGameDataManagerImp").Base("CGameDataManagerImp"),
};
MD_DECLARE_BLOCK("Engine", "Network/Store/GameDataManager", _adrStatsGameDataManager);
