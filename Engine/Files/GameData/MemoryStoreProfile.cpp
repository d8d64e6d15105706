// The memory store's profile: the same bytes as "PlayerProfile.dat", kept
// in a memory stream for the run.

#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Files/GameData/ProfileFiles.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/FileSystems/FileOperations.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

BOOL CMemoryGameDataManagerImp::SavePlayerProfile(CStreamStack &sstProfile) {
  CExceptionContext ec;
  CStream *pstrmNew = new CStream;
  pstrmNew->CreateMemoryStream();
  pstrmNew->SetSize_t(ec, gdmi_gds.GetMaxPlayerProfileSize());
  if (!ec.HasException()) filCopyStream_t(ec, *pstrmNew, sstProfile.GetBottomStream());
  if (ec.HasException()) {
    // The profile kept so far stays.
    conWarning("%1\n", ec.GetText());
    delete pstrmNew;
    return FALSE;
  }
  delete mgdmi_pstrmProfile;
  mgdmi_pstrmProfile = pstrmNew;
  return TRUE;
}

CMetaPointer CMemoryGameDataManagerImp::LoadPlayerProfile(void) {
  if (mgdmi_pstrmProfile == nullptr) return CMetaPointer();
  CExceptionContext ec;
  mgdmi_pstrmProfile->SetPos_t(ec, 0);
  CStreamStack ss;
  ss.SetMode("r");
  if (!ec.HasException()) ss.OpenStream(ec, mgdmi_pstrmProfile);
  return savReadProfileStack(ec, ss);
}
