#pragma once
// Saving the running game through its state queue, so that the saving
// happens between frames and after the states already waiting:
//
//   prjQueueGameSaving("A", TRUE, nullptr);   // "Quick Save - A", kind "QuickSave"
//
// The initiate-saving state then starts the prepare and create jobs, which
// the saving indicator polls and shows.

#include "Engine/Base/Types.h"
#include "Game/Saving/SavingIndicator.h"

// Appends a CInitiateGameSavingState with the name, the quick-save flag and
// a copy of the options (the defaults for null). Without a running instance
// the code guard and nothing appended.
void prjQueueGameSaving(const char *strName, BOOL bQuickSave, const SSavingOptions *pso);
// Starts saving the running game under the name, of the kind ("Save" or
// "QuickSave"). Refused with an error while another saving runs or in a
// network game; the code guard without a running instance.
void prjStartGameSaving(const SSavingOptions &so, const char *strName, const char *strKind);
// Appends to the running instance's queue the state that hands the record's
// held-back create job to the job thread. Without a running instance the
// code guard and FALSE.
BOOL prjQueueStorePreparedSavedGame(CSavingRecord &sr);
// The two saves the game makes: the player's own, of the kind "Save", and
// the quick save, of the kind "QuickSave"; each named by the description
// and refused as prjStartGameSaving refuses.
void prjSaveGameAs(const char *strDescription, const SSavingOptions &so = SSavingOptions());
void prjQuickSave(const char *strDescription, const SSavingOptions &so = SSavingOptions());
