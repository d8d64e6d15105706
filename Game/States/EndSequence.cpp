#include "Game/States/EndSequence.h"
#include "Game/States/AppStates.h"
#include "Game/States/PlayMovieState.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "ScriptLua/GenericArgStack.h"

// The peers run the same end through the world information's call from the
// server to its clients.
static void CallEndSequenceOnPeers(const CString &strMovie) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || pni->IsLocal()) return;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie == nullptr) return;
  CGenericArgStack as;
  as.PushHandle(CMetaHandle(pwie, pwie->mdGetDataType()));
  as.PushString(strMovie.ConstData());
  CExceptionContext ec;
  netGetFunctionCaller().Call_t(ec, as, IDENT("srvTheEndSequence"), 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

void prjRunEndSequence(const CString &strMovie) {
  // Taken first: a call through the network clears the marks.
  const CNetFunctionCaller &nfc = netGetFunctionCaller();
  const BOOL bReceived = nfc.nfc_bExecutingReceivedCall;
  const INDEX iSender = nfc.nfc_iSenderClient;
  if (netHasAuthority()) {
    // How the level ends is not a client's to say.
    if (bReceived && iSender >= 0) return;
    CallEndSequenceOnPeers(strMovie);
  } else if (!bReceived) {
    // A client follows the server's end sequence only.
    return;
  }
  if (CODEGUARD_CHECK(prjGetProjectInstance() == nullptr)) return;
  prjQueueStopSimulation();
  prjPlayLevelMovies(prjGetWorldFileName(), LML_OUTRO, 0.5f);
  if (!strMovie.IsEmpty()) prjPlayMovie(strMovie, TRUE, TRUE, -1.0f, -1, 0, TRUE);
  prjQueueShutdown();
}
