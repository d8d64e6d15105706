#pragma once
// Animated models of the sample level, kept in the level's file: a mesh
// with named animations that run their frames at ten a second (the frames
// move nothing; the names and lengths are what the level plays).

#include "Engine/Base/Types.h"
#include <initializer_list>

class CMesh;
class CModelConfiguration;
class CResourceFile;

struct SSampleAnimation {
  const char *sa_strName;
  INDEX sa_ctFrames;
};

// The mesh (one of the file's) with the animations.
CModelConfiguration *smpNewAnimatedModel(CResourceFile *prf, CMesh *pmesh, std::initializer_list<SSampleAnimation> asa);
// The unit cube of the default mesh with the animations.
CModelConfiguration *smpNewAnimatedCube(CResourceFile *prf, std::initializer_list<SSampleAnimation> asa);
