#pragma once
// Animated models of the sample level, kept in the level's file: the unit
// cube with named animations that run their frames at ten a second (the
// frames move nothing; the names and lengths are what the level plays).

#include "Engine/Base/Types.h"
#include <initializer_list>

class CModelConfiguration;
class CResourceFile;

struct SSampleAnimation {
  const char *sa_strName;
  INDEX sa_ctFrames;
};

CModelConfiguration *smpNewAnimatedCube(CResourceFile *prf, std::initializer_list<SSampleAnimation> asa);
