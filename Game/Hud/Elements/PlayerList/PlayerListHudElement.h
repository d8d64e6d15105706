#pragma once
// The players of a network game on the HUD. Closed, a compact list at the
// record's position (voice icon, name, health/armour of every player);
// while the owner holds the detailed list open, a table centred on the
// screen with headers, avatars, health, armour, direction and distance,
// ping, a pulsing selection and a hint row for muting and the platform's
// player card. The rows are the game's player list as it gives them, read
// anew every frame and command; only the selection persists.
//
//   pplhe->OnHudCommand(HC_SLOT_1);  // the next row, while the table shows

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

struct SPlayerListEntry;
class CPlayerPuppetEntity;

// The keyboard hints' arrow, shared by every player list.
#define PLAYERLIST_ARROW_TEXTURE "Content/BrovikVimo/Textures/Interface/Arrow.tex"
// Pings above this show as this.
#define PLAYERLIST_MAX_PING 9999

class CPlayerListHudElementParams : public CHudElementParams {
public:
  CFontInstance hep_fiFont;  // the program's default font instance when made
  Vector2f hep_vFilterMargins = Vector2f(2.0f, 2.0f);
  COLOR hep_colLocalPlayer = 0xFFFFFFFFUL;
  CFontInstance hep_fiDetailedListFont;  // the program's default font instance when made
  Vector2f hep_fDetailedListSpacing = Vector2f(2.0f, 2.0f);
  Ptr<CTexture> hep_ptxDirectionArrow;  // none: the distance alone
  Ptr<CTexture> hep_ptxSpeakerIdle;
  Ptr<CTexture> hep_ptxSpeakerTalk;
  Ptr<CTexture> hep_ptxSpeakerMute;

  CPlayerListHudElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CPlayerListHudElement : public CHudElement {
public:
  CString he_strSelectedID;         // identifier text of the selected row
  Time he_tmSelectionChanged{0};    // real time; 0 = not set

  // The first list loads the shared arrow; the last one lets it go.
  CPlayerListHudElement();
  ~CPlayerListHudElement() override;
  CDataType *mdGetDataType(void) const override;

  CPlayerListHudElementParams *GetParams(void) const;
  // Shows in network games, by the record's rendering choice.
  void Step(void) override;
  // The table while the owner's detailed list is open, else the compact
  // list; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // While the table shows: HC_SLOT_1 / HC_SLOT_5 the next / previous row,
  // HC_COMMAND_1 mutes or unmutes the selected player, HC_COMMAND_2 opens
  // its platform card.
  void OnHudCommand(INDEX iCommand) override;

  // Moves the selection by the delta (wrapping) from the selected row,
  // else the local player's, else the first; the new row. The rows must
  // not be empty.
  INDEX MoveSelection(const CStaticStackArray<SPlayerListEntry> &aple, INDEX iDelta);
  // The row of the selected identifier; -1 without one.
  INDEX FindSelected(const CStaticStackArray<SPlayerListEntry> &aple) const;
  // The slot of the owner's player; -1 without an owner.
  INDEX GetLocalPlayerIndex(void) const;
  // Whether the owner holds the detailed list open.
  virtual BOOL IsDetailedListOpen(void) const;
  // The rows: the game's player list (CollectPlayerListEntries).
  virtual void CollectRows(CStaticStackArray<SPlayerListEntry> &aple) const;

  // The arrow of the keyboard hints; null when the content has none.
  static CTexture *GetSharedArrow(void);
  // Another arrow in its place (null: none); for tools and tests.
  static void SetSharedArrow(CTexture *ptx);

private:
  void RenderCompact(const CPlayerListHudElementParams &plhep);
  void RenderDetailed(const CPlayerListHudElementParams &plhep);
};

// The voice icon of a voice state (1 idle, 2 talking, 3 muted); null for
// others or a missing texture.
CTexture *hudPlayerListVoiceIcon(const CPlayerListHudElementParams &plhep, INDEX iVoiceState);
// The row's colour before the selection's pulse: the record's local colour
// for the local player, else the common active colour.
COLOR hudPlayerListRowColor(const CPlayerListHudElementParams &plhep, const SPlayerListEntry &ple, INDEX iLocal);
// The selection's pulse between 0.5 and 1, the seconds since it changed
// taken within a period of 1 / 1.3333 s.
FLOAT hudPlayerListPulse(DOUBLE dSecondsSinceSelection);
// The relative angle (radians, -pi..pi) towards a player seen from a
// viewer at the position with the heading, and the distance.
void hudPlayerListDirection(const Vector3f &vPlayer, const Vector3f &vViewer, FLOAT fViewerHeading, FLOAT &fAngle,
                            FLOAT &fDistance);
