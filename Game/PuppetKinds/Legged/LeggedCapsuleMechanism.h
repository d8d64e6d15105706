#pragma once
// The plain body of a walking character: one upright capsule that stands on
// the placement (a legged puppet's placement is at its feet), hung on a
// linear motion joint as its root joint, which the legged drive steers. The
// body is a hybrid one: it only translates, so neither contacts, hits nor
// the drive itself can tip it over; the puppet turns its heading itself.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CMechanismTemplate;

// A new template (owned by the caller) of that name; the width is the
// capsule's diameter, the height includes its caps.
CMechanismTemplate *lgdNewCapsuleMechanismTemplate(const IDENT &idName, FLOAT fWidth, FLOAT fHeight);
