#pragma once
// What the behaviour actions share: the brain behind an Execute argument,
// their draws, curve values, owned copies, the texts of their names, and
// the start of a generic behaviour.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"

class CEntity;
class CGraph;
class CBrainEntity;
class CPuppetEntity;
class CBehaviorProperties;
class CBAValidityTerm;
class CMoveCharacter;

// The argument as a brain, or null.
CBrainEntity *aiActionBrain(CEntity *penArgument);
CPuppetEntity *aiActionPuppet(CBrainEntity *pbr);

// One draw of the engine's generator in [0, 1), exactly (1 never comes).
DOUBLE aiActionDraw(void);

// The curve's value at x; a value that is not finite counts as 0.
FLOAT aiActionCurveValue(CGraph *pgr, FLOAT fX);

// Copies of owned parts (null for null).
CGraph *aiCopyCurve(const CGraph *pgr);
CBAValidityTerm *aiCopyValidityTerm(const CBAValidityTerm *pvt);
CMoveCharacter *aiCopyMovingType(const CMoveCharacter *pmc);
// Deletes and clears an owned part.
void aiDeleteCurve(CGraph *&pgr);

// "\"name\"".
CString aiQuoted(const IDENT &id);
// " (name)", with "<invalid>" for an empty name.
CString aiParenthesizedOrInvalid(const IDENT &id);
// A number as the "%1" of a message.
CString aiNumberText(FLOAT f);

// Creates the behaviour of the properties (which it deletes in any case).
// When the entity can perform its action the brain runs it and the answer
// is 1; otherwise the entity goes at once and the answer is 0, after
// StopIdle when bStopIdleOnFailure.
INDEX aiStartGenericBehavior(CBrainEntity *pbr, CBehaviorProperties *pep, BOOL bKeepMoving, BOOL bStopIdleOnFailure);
