#pragma once
// The vote in progress of a network game: who started it and about what,
// then the counts with the keys to vote, or the result. It shows even over
// an open menu, so that players can follow a vote from there.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Core/HudElementParams.h"

class CVotingInfoEntity;

class CVotingInfoHudElementParams : public CHudElementParams {
public:
  CFontInstance shep_fiMessage;  // the program's default font instance when made
  Vector2f shep_vFilterMargins = Vector2f(3.0f, 4.0f);

  CVotingInfoHudElementParams();
  CDataType *mdGetDataType(void) const override;
};

class CVotingInfoHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override;
  // Visible while the game's voting entity has a vote in progress.
  void Step(void) override;
  // The text over the common filter; 1.
  INDEX Render(Vector2f *pvFirstRelElmPos, FLOAT *pfVerticalOffset) override;
  // The lines told of the vote: its starter and subject, then the result or
  // the counts with the voting keys.
  CString VoteText(CVotingInfoEntity &vie) const;

  CVotingInfoHudElementParams *GetParams(void) const;
};
