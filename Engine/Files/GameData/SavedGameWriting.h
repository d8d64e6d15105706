#pragma once
// Making saved games: the main thread queues a prepare job (the game state
// into memory) and a create job (the four files), and the create job makes
// room for quick saves first. A save's files are written in the order name,
// information, ".sav", thumbnail, each replacing its file whole.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/GameData/GameDataJobs.h"

class CGameDataManager;
class IProjectInstance;
class CCreateSavedGameJob;
class CStream;
class CStorePreparedSavedGameState;

// Profile option: how many quick saves are kept (0 counts as 1).
extern INDEX prj_ctMaxQuickSaves;

// The game's record of one saving in progress.
class CSavingRecord {
public:
  CGameDataJobID sr_jidPrepare;
  CGameDataJobID sr_jidCreate;
  // The create job a deferred save holds back; owned here until it is queued.
  CCreateSavedGameJob *sr_pcsgjWaiting = nullptr;
  // The queued state that will queue it; untied when either goes.
  CStorePreparedSavedGameState *sr_pspsgsQueued = nullptr;

  CSavingRecord() = default;
  CSavingRecord(const CSavingRecord &) = delete;
  CSavingRecord &operator=(const CSavingRecord &) = delete;
  // Waits for its queued jobs (FinishJobs) and deletes a held-back one.
  ~CSavingRecord();
  // Gives the queued jobs back: each is waited for (about 20 s at most)
  // and removed, its identifier cleared.
  void FinishJobs(void);
};

// The text that the game composes into a saved game's information file,
// from the project instance and the job's dummy-thumbnail flag.
typedef CString (*FComposeSavedGameInfo)(IProjectInstance *ppi, BOOL bDummyThumbnail);
// Installs the game's composer (null: the engine's own, which records
// "SaveGameParams" # "SaveParam.DummyThumbnail" ; and "LevelStats" #
// "Level.FileName" ;).
void svgSetInfoComposer(FComposeSavedGameInfo pfCompose);
CString svgComposeInfo(IProjectInstance *ppi, BOOL bDummyThumbnail);

// On the main thread: stops the world's sync lists, takes the thumbnail
// (bThumbnail: the picture of the player's view, renGrabSavedGameThumbnail;
// without a running player a dummy one) and queues the prepare
// job, then the create job, each holding the world (SavedGameJobs.h) until
// it has read what it needs of it. With bDefer the record keeps the create job and
// the current instance's state queue gets a CStorePreparedSavedGameState,
// which queues it once the state has been prepared (without an instance it
// is queued at once). Without a manager the code guard trips and nothing is
// queued.
void svgQueueSaveJobs(CSavingRecord &sr, const char *strDisplayName, const char *strKind, BOOL bThumbnail,
                      BOOL bDefer);
// Queues a create job that svgQueueSaveJobs kept back; nothing when none.
void svgQueueDeferredCreateJob(CSavingRecord &sr);

// The game state into a new memory stream limited to the prepared-game size;
// null (the error logged as "%1\n") when writing fails.
CStream *savSaveToMemoryStream(CGameDataManager &gdm, IProjectInstance *ppi);

// Writes a new saved game of the instance's running world (the prepared
// state, or without one the simulation's state written directly). FALSE
// (and the code guard) without a running simulation with a world and no
// load in progress, or when no record could be made; file errors are logged
// as warnings and still give TRUE.
BOOL WriteSavedGame(CGameDataManager &gdm, IProjectInstance *ppi, const char *strDisplayName, const char *strKind,
                    const UBYTE *pubPixels, INDEX iWidth, INDEX iHeight, BOOL bDummyThumbnail,
                    CStream *pstrmPrepared);

// Deletes the oldest quick saves until at most ctKeep remain.
void TrimQuickSaves(INDEX ctKeep);
// 1 when a saved game of the kind fits (0 both, 1 quick, 2 other), 0 when
// not, -1 (and the code guard) without a manager.
INDEX CheckRoomForSavedGame(INDEX iKind);
