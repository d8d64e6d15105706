#pragma once
// The looks of the sample content's things that several set pieces share,
// built of blocks in code: characters of a body and a head, crates whole
// and broken, and a heap of rubble. Each mesh is made in the file given,
// with its materials (SampleMaterials.h).

#include "Engine/Base/Types.h"
#include "tools/SampleLevel/Surfaces/SampleMaterials.h"

class CMesh;
class CResourceFile;

// A figure standing upright, looking along -z (where its eyes and the toes
// of its boots are), centred on x and z.
struct SSampleFigure {
  FLOAT sf_fFeet;        // the soles' height in the model
  FLOAT sf_fHeight;      // from the soles to the top of the head
  FLOAT sf_fShoulders;   // the width across the arms
  BOOL sf_bHorns;        // horns on the head and claws on the hands
  BOOL sf_bPack;         // a pack on the back
  SampleMaterial sf_smtCloth;
  SampleMaterial sf_smtSkin;
  SampleMaterial sf_smtEyes;
};

// The figure's mesh: its clothes, its skin, its dark boots and its eyes.
CMesh *smpNewFigureMesh(CResourceFile *prf, const SSampleFigure &sf);
// A crate of 1 m centred on the origin: the crate's face on every side.
CMesh *smpNewCrateMesh(CResourceFile *prf);
// What is left of that crate once broken: its bottom, the lower parts of
// its walls' boards and a few loose boards across them, within the crate's
// box.
CMesh *smpNewBrokenCrateMesh(CResourceFile *prf);
// A heap of stones and a few boards on the ground, the ground fHeight below
// the origin, no wider than fWidth and about half as high.
CMesh *smpNewRubbleMesh(CResourceFile *prf, FLOAT fWidth, FLOAT fHeight);
