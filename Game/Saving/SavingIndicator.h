#pragma once
// The saving indicator of the running game: one saving from its start until
// both of its jobs have finished and its two fades have run out. The screen
// dims quickly and stays dimmed until the world has been captured (the game
// holds meanwhile); "Saving game. Please wait..." with a turning indicator
// shows until the saved game is stored. It is also the saving record whose
// jobs the game polls.

#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Menus/ActivityIndicator.h"
#include "Game/Saving/FadeEnvelope.h"

class CDrawPort;

// Size factor of the saving message (of the large font).
extern FLOAT prj_fSavingMessageFontScale;

// What a saving shows and how it stores; the defaults are what the game
// saves with when its caller gives none.
struct SSavingOptions {
  // The fades fade in only while these three all hold (with the shown
  // indicator); otherwise they jump to full.
  BOOL so_bFadeIn = TRUE;
  BOOL so_bFadeInToo = TRUE;
  // The screen dims.
  BOOL so_bDimming = TRUE;
  // The message and the turning indicator show.
  BOOL so_bShowIndicator = TRUE;
  // The saved game's picture is the player's view; else a blank one.
  BOOL so_bScreenshot = TRUE;
  // The create job waits until a CStorePreparedSavedGameState hands it over.
  BOOL so_bStoreLater = FALSE;
};

#define SI_ACTIVITY_INDICATOR_TEXTURE "VEDOContent/BrovikVimo/Textures/Menu/ActivityIndicator.tex"

class CSavingIndicator : public CSavingRecord {
public:
  // TIME_NEVER while no saving is shown.
  Time si_tmStart = TIME_NEVER;
  // When the prepare job and the create job were seen finished.
  Time si_tmPrepareDone = TIME_NEVER;
  Time si_tmStoreDone = TIME_NEVER;
  CFadeEnvelope si_feMessage{0.15f, 0.35f, 0.0f, 1.0f, 2.0f};
  CFadeEnvelope si_feDimming{0.05f, 0.35f, 0.0f, 0.7f, 0.5f};
  CActivityIndicator si_aiActivity;
  SSavingOptions si_soOptions;

  // Idle, with the activity indicator's texture asked for.
  CSavingIndicator();

  // A saving runs: a job queued and not yet collected, or a create job held
  // back.
  BOOL IsBusy(void) const;
  // A saving starts now with the options (the jobs are queued by the caller).
  void Begin(const SSavingOptions &so);
  // Once per simulation step: collects finished jobs (logging how the create
  // job ended); TRUE while the prepare job still runs.
  BOOL PollJobs(void);
  // The message and dimming opacities (0..1) of now; once both fades have
  // run out the saving is no longer shown.
  void GetOpacities(FLOAT &fMessage, FLOAT &fDimming);
  // The dimming has not faded out yet: the game holds.
  BOOL IsStillShowing(void) const;
  // A saving is shown and its indicator is wanted: the render step draws it.
  BOOL IsActive(void) const;
  // The dimming over the draw port, then the message with the turning
  // indicator in its upper left corner.
  void Render(CDrawPort *pdp);
  // The message's top-left corner on a port of the size: 50 units in from
  // the safe area's corner, scaled as the HUD is (hudGetScale).
  static Vector2f GetMessagePosition(FLOAT fWidth, FLOAT fHeight);

private:
  BOOL FadesIn(void) const;
};
