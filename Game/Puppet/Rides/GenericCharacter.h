#pragma once
// Characters made in play from parameters alone, as a ride's mounted
// riders are: the class follows from the parameters' type.
//
//   CString strClass = jorrGenericCharacterClassName(ppp->mdGetDataType()->GetNameText());
//   CPuppetEntity *pen = jorrCreateGenericCharacter(qv, strClass, ppp, pcb);

#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"

class CCharacterBehavior;
class CPuppetEntity;
class CPuppetParams;

// "...PuppetParams" (ASCII case ignored) becomes "...CharacterProperties";
// any other name gives the empty text.
CString jorrGenericCharacterClassName(const char *strParamsType);
// A puppet of the properties class at the placement with the parameters and
// behaviour; null when the class is no puppet properties class (logged) or
// what it makes is no puppet.
CPuppetEntity *jorrCreateGenericCharacter(const QuatVect &qvPlacement, const CString &strPropertiesClass,
                                          const Ptr<CPuppetParams> &ppp, const Ptr<CCharacterBehavior> &pcb);
