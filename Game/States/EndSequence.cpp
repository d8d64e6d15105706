#include "Game/States/EndSequence.h"
#include "Game/States/AppStates.h"
#include "Game/States/PlayMovieState.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"

void prjRunEndSequence(const CString &strMovie) {
  // A client follows the server's end sequence only.
  if (!netHasAuthority() && !netGetFunctionCaller().nfc_bExecutingReceivedCall) return;
  if (CODEGUARD_CHECK(prjGetProjectInstance() == nullptr)) return;
  prjQueueStopSimulation();
  prjPlayLevelMovies(prjGetWorldFileName(), LML_OUTRO, 0.5f);
  if (!strMovie.IsEmpty()) prjPlayMovie(strMovie, TRUE, TRUE, -1.0f, -1, 0, TRUE);
  prjQueueShutdown();
}
