#pragma once
// Queues of animated texts (level titles, messages, signs): each text is
// drawn letter by letter with its text-effect configuration through an
// appear, a stay and a disappear phase, and the queue may show a background
// picture that fades in and out. Texts are drawn in a 640 x 480 text space,
// over the screen (RenderTexts2D) or on a box in the world (RenderTexts3D).
//
//   tq.SetText(ptfxcTitle, "Chapter 1");
//   tq.RenderTexts2D(FALSE);  // every frame; run-out texts are removed
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Game/Hud/TextEffects/TextEffectConfigs.h"

class CTextInQueue {
public:
  Time tiq_tmStartTime = Time{0};  // 0: not started yet
  CString tiq_strText;             // never empty once queued
  Ptr<CTextEffectConfiguration> tiq_pTextFXCfg;
  INDEX tiq_iRnd = 0;              // seed of its effects
  BOOL tiq_bStayForever = FALSE;
  BOOL tiq_bFadingOut = FALSE;

  CTextInQueue() = default;
  CTextInQueue(const CTextInQueue &) = default;
  CTextInQueue &operator=(const CTextInQueue &) = default;
};

// Where one queued text stands in its life at a moment.
struct STextTiming {
  FLOAT tt_fAppear = 0.0f, tt_fStay = 0.0f, tt_fDisappear = 0.0f;  // phase lengths, never negative
  FLOAT tt_fStayEnd = 0.0f;   // appear + stay
  FLOAT tt_fTotal = 0.0f;     // appear + stay + disappear
  FLOAT tt_fEnd = 0.0f;       // the total plus the longest letter delay
  FLOAT tt_fTime = 0.0f;      // seconds since the start (looped for stay-forever texts)
  FLOAT tt_fProgress = 0.0f;  // time over total, 0 to 1
  BOOL tt_bStayForever = FALSE;
  BOOL tt_bRunOut = FALSE;    // before its start or past its end
};

// The timing of an entry now (tim_tmCurrentTime); a start time of 0 becomes now.
STextTiming txtGetTextTiming(CTextInQueue &tiq);
// The phase (1 appear, 2 stay, 3 disappear) of a time in the entry's life
// and how far into it (0 to 1); a phase of length 0 counts as complete.
void txtGetTextPhase(const STextTiming &tt, FLOAT fTime, INDEX &iPhase, FLOAT &fFraction);

// Bounds of one queue: texts held at once, and bytes of one text.
constexpr INDEX TQ_MAX_TEXTS = 256;
constexpr INDEX TQ_MAX_TEXT_LENGTH = 4096;

class CTextQueue {
public:
  CDynamicContainer<CTextInQueue> tq_cTexts;  // owned; removal moves the last entry into the gap
  INDEX tq_iRndCounter = 0;                   // seed of the next text
  Ptr<CTextFXBcgConfig> tq_ptfxbcBackCfg;
  Time tq_tmBackFXTriggered = Time{0};        // when the background state last changed
  TextBcgTextureState tq_tbtsBackFXState = TBTS_NONE;

  // Empty, with a random seed from the global generator.
  CTextQueue();
  // Empty, with the given seed: what is made with the world (a HUD's
  // elements) takes nothing of the game's random numbers.
  explicit CTextQueue(INDEX iSeed);
  CTextQueue(const CTextQueue &) = delete;
  CTextQueue &operator=(const CTextQueue &) = delete;
  ~CTextQueue();

  // The operations below that need a text configuration report a missing
  // one through the code guard (once per operation) and change nothing.

  // Appends a text of the configuration, started now, with the next seed;
  // returns the new count, 0 when nothing was added (no configuration; an
  // empty text or a full queue, silently). A text is cut to
  // TQ_MAX_TEXT_LENGTH bytes.
  INDEX AddText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, BOOL bStayForever);
  // Replaces the texts of the configuration by this one at once.
  void SetText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, BOOL bStayForever = FALSE);
  // The same where the configuration's old texts fade out beside the new one.
  void SetTextFade(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, BOOL bStayForever = FALSE);
  // Sets the background (with its active state) when one is given, then
  // SetText when a text configuration is given; with neither the code guard
  // reports and nothing changes.
  void SetText(const Ptr<CTextEffectConfiguration> &ptfxc, CTextFXBcgConfig *ptfxbc, const CString &strText,
               BOOL bStayForever);
  // Removes the texts of one configuration at once, or fades them out.
  void ClearText(const Ptr<CTextEffectConfiguration> &ptfxc);
  void ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxc);
  // The same for the texts of every configuration.
  void ClearAllTexts(void);
  void ClearAllTextsFade(void);
  // The texts of the configuration (none: all), faded or at once.
  void RemoveTextInternal(const Ptr<CTextEffectConfiguration> &ptfxc, BOOL bFade);
  // The texts of the configuration (null: all). Fading moves a text to the
  // start of its disappear phase unless it already fades or is past its
  // stay phase (and does not stay forever); a text without a configuration,
  // and every text when not fading, is removed at once (the last entry
  // takes its place).
  void ClearTexts(CTextEffectConfiguration *ptfxc, BOOL bFade);

  // The background fades in, or out, from now.
  void ShowBackgroundEffects(void);
  void HideBackgroundEffects(void);
  // Restarts every text from its appear phase (start time now).
  void Reset(void);
  // Whether a text is queued or the background is in a state that shows.
  BOOL HasAnythingToDraw(void) const {
    return tq_cTexts.Count() > 0 || (tq_ptfxbcBackCfg.Get() != nullptr && tq_tbtsBackFXState != TBTS_NONE);
  }

  // Draws over the current draw port in the text space; bRegion outlines
  // each text's region in red.
  void RenderTexts2D(BOOL bRegion);
  // Draws on the box's front face at the placement (width x1 - x0 spans the
  // 640 units); face-forward turns it to the viewer.
  void RenderTexts3D(const QuatVect &qvPlacement, const Box3f &box, BOOL bFaceForward, BOOL bDoubleSided,
                     BOOL bRegion);
  // Script entries: the arguments as the two above.
  void Render2D(BOOL bRegion) { RenderTexts2D(bRegion); }
  void Render3D(const QuatVect &qvPlacement, const Box3f &box, BOOL bFaceForward, BOOL bDoubleSided, BOOL bRegion) {
    RenderTexts3D(qvPlacement, box, bFaceForward, bDoubleSided, bRegion);
  }

  // Deletes every entry and frees the container.
  void DeleteAll(void);

  // Draws the background picture and steps its fade state.
  void RenderBackground(CTextBcgContext &tbc);
  // Draws one entry; FALSE when it has run out.
  BOOL RenderEntry(CTextInQueue &tiq, const CTextBcgContext &tbc);
  void DrawTextRegion(const CTextInQueue &tiq);

private:
  void RenderAll(BOOL bRegion);
};
