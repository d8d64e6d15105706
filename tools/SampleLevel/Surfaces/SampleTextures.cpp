/*
 * Paints the sample's textures from arithmetic alone: hashed lattice noise gives the
 * irregularities, and a painter for each kind of surface turns them into colours on a square
 * canvas. smpNewTexture picks the size and painter from a table, runs the painter and packs the
 * canvas into an RGBA texture with mips. The seeds are constants and no state outlives a call, so
 * a kind comes out the same each time. Canvas coordinates wrap, so that marks crossing a border
 * continue on the opposite side. Painters lay the ground first and add dots and studs last,
 * because those scale the colour already there.
 */
#include "tools/SampleLevel/Surfaces/SampleTextures.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr FLOAT STX_PI = 3.14159265f;

// A well-mixed 32-bit hash of a lattice point and a seed.
ULONG Hash(INDEX iX, INDEX iY, ULONG ulSeed) {
  // Different multipliers keep (x, y) and (y, x) from hashing alike, and unsigned overflow simply
  // wraps. The shifts and multiplications below then spread each input bit, so that neighbouring
  // points get unrelated values.
  ULONG ul = (ULONG)iX * 0x8DA6B343UL ^ (ULONG)iY * 0xD8163841UL ^ ulSeed * 0xCB1AB31FUL;
  ul ^= ul >> 15;
  ul *= 0x2C1B3C6DUL;
  ul ^= ul >> 12;
  ul *= 0x297A2D39UL;
  ul ^= ul >> 15;
  return ul;
}

// 0..1 from the hash.
FLOAT Random01(INDEX iX, INDEX iY, ULONG ulSeed) { return (FLOAT)(Hash(iX, iY, ulSeed) >> 8) / 16777216.0f; }

// The % of a negative number is negative or zero in C++, hence the second step: Wrap(-1, 128) goes
// -1, 127, 127. The period must be above zero.
INDEX Wrap(INDEX i, INDEX iPeriod) { return ((i % iPeriod) + iPeriod) % iPeriod; }

// Smooth value noise, 0..1, over a lattice that repeats every iPeriodX by
// iPeriodY cells (so that a picture spanning whole periods tiles).
FLOAT Noise(FLOAT fX, FLOAT fY, INDEX iPeriodX, INDEX iPeriodY, ULONG ulSeed) {
  // Floor rather than a plain cast, which would round negative coordinates towards zero and put
  // them in the wrong cell.
  const FLOAT fFloorX = std::floor(fX), fFloorY = std::floor(fY);
  const INDEX iX = (INDEX)fFloorX, iY = (INDEX)fFloorY;
  FLOAT fU = fX - fFloorX, fV = fY - fFloorY;
  // Eases the blend so that its slope is zero at the lattice points and no creases show between
  // cells: 0.25 becomes 0.0625 * 2.5 = 0.156.
  fU = fU * fU * (3.0f - 2.0f * fU);
  fV = fV * fV * (3.0f - 2.0f * fV);
  // Wrapping both corners joins the last cell to the first: with a period of 4, cell 3 blends
  // towards point 0.
  const INDEX iX0 = Wrap(iX, iPeriodX), iX1 = Wrap(iX + 1, iPeriodX);
  const INDEX iY0 = Wrap(iY, iPeriodY), iY1 = Wrap(iY + 1, iPeriodY);
  const FLOAT f00 = Random01(iX0, iY0, ulSeed), f10 = Random01(iX1, iY0, ulSeed);
  const FLOAT f01 = Random01(iX0, iY1, ulSeed), f11 = Random01(iX1, iY1, ulSeed);
  return (f00 + (f10 - f00) * fU) + ((f01 + (f11 - f01) * fU) - (f00 + (f10 - f00) * fU)) * fV;
}

// Octaves of noise over the picture's 0..1 square, the first of iPeriod
// cells across; 0..1.
FLOAT Fractal(FLOAT fU, FLOAT fV, INDEX iPeriodX, INDEX iPeriodY, INDEX ctOctaves, ULONG ulSeed) {
  // Each octave doubles the frequency together with the period, so every one still tiles, and
  // counts half as much as the one before. Dividing by the total weight, 1.75 for three octaves,
  // brings the sum back to 0..1; ctOctaves must be at least 1, or the total is zero.
  FLOAT fSum = 0.0f, fWeight = 1.0f, fTotal = 0.0f;
  for (INDEX i = 0; i < ctOctaves; i++) {
    const INDEX iScale = 1 << i;
    fSum += Noise(fU * iPeriodX * iScale, fV * iPeriodY * iScale, iPeriodX * iScale, iPeriodY * iScale,
                  ulSeed + (ULONG)i * 101) *
            fWeight;
    fTotal += fWeight;
    fWeight *= 0.5f;
  }
  return fSum / fTotal;
}

// The picture being painted, in linear 0..1 colour.
struct SCanvas {
  INDEX ca_iSize;
  std::vector<Color3f> ca_acol;

  explicit SCanvas(INDEX iSize) : ca_iSize(iSize), ca_acol((size_t)(iSize * iSize), Color3f(0, 0, 0)) {}
  Color3f &At(INDEX iX, INDEX iY) {
    // Rows follow one another from y = 0, the order smpNewTexture copies them in. Any index is
    // valid: x = -1 on a canvas of 128 is column 127.
    return ca_acol[(size_t)(Wrap(iY, ca_iSize) * ca_iSize + Wrap(iX, ca_iSize))];
  }
  // The texel's centre as a share of the picture, for rows as well as columns; it stays strictly
  // between 0 and 1.
  FLOAT U(INDEX iX) const { return (iX + 0.5f) / ca_iSize; }
  // Darkens (f below 1) or lightens a round dot of the radius.
  void Dot(FLOAT fX, FLOAT fY, FLOAT fRadius, FLOAT f) {
    // The extra texel leaves room for the soft edge, which reaches half a texel past the radius.
    const INDEX iR = (INDEX)std::ceil(fRadius) + 1;
    for (INDEX iY = (INDEX)fY - iR; iY <= (INDEX)fY + iR; iY++) {
      for (INDEX iX = (INDEX)fX - iR; iX <= (INDEX)fX + iR; iX++) {
        const FLOAT fD = std::sqrt((iX + 0.5f - fX) * (iX + 0.5f - fX) + (iY + 0.5f - fY) * (iY + 0.5f - fY));
        // Falls from 1 to 0 over one texel around the rim: with radius 2, a texel centre at
        // distance 2 gets 0.5. A factor f of 0.6 then scales that texel by 0.8.
        const FLOAT fCover = std::clamp(fRadius + 0.5f - fD, 0.0f, 1.0f);
        At(iX, iY) = At(iX, iY) * (1.0f + (f - 1.0f) * fCover);
      }
    }
  }
  // A rivet or a nail head: lit from the top left.
  void Stud(FLOAT fX, FLOAT fY, FLOAT fRadius) {
    // The shadow is shifted to the lower right of the head. The dots multiply, so where both cover
    // a texel fully it keeps 0.55 * 1.25 = 0.69 of its brightness, and the part of the head
    // outside the shadow rises to 1.25.
    Dot(fX + 0.8f, fY + 0.8f, fRadius, 0.55f);
    Dot(fX, fY, fRadius, 1.25f);
    Dot(fX - fRadius * 0.35f, fY - fRadius * 0.35f, fRadius * 0.35f, 1.25f);
  }
};

Color3f Scaled(const Color3f &col, FLOAT f) { return Color3f(col.r * f, col.g * f, col.b * f); }
Color3f Mixed(const Color3f &colA, const Color3f &colB, FLOAT f) {
  return Color3f(colA.r + (colB.r - colA.r) * f, colA.g + (colB.g - colA.g) * f, colA.b + (colB.b - colA.b) * f);
}

// Wood grain of a board running along x: fine streaks with slow waves,
// seen from the board's own origin.
FLOAT Grain(FLOAT fX, FLOAT fY, INDEX iPeriodX, ULONG ulSeed) {
  // Coordinates are in texels: the factors 0.04 and 0.02 make cells 25 and 50 texels long, which
  // the divisors of the periods match. The lower bound of 1 keeps short boards from giving Wrap a
  // period of zero.
  const FLOAT fWave = Noise(fX * 0.04f, fY * 0.08f, std::max<INDEX>(1, iPeriodX / 25), 64, ulSeed) * 6.0f;
  const FLOAT fRing = 0.5f + 0.5f * std::sin((fY * 0.45f + fWave) * STX_PI);
  const FLOAT fStreak = Noise(fX * 0.02f, fY * 0.9f, std::max<INDEX>(1, iPeriodX / 50), 128, ulSeed + 7);
  // Runs from 0.78 to 1.04, a factor for the wood's colour.
  return 0.78f + 0.12f * fRing + 0.14f * fStreak;
}

const Color3f stx_colWood(0.62f, 0.43f, 0.24f);

// Fills a rectangle of the canvas with boards lying along x, one below the other. iHeight should
// be a multiple of ctPlanks, since the rows left over by the division are not painted: the crate's
// panel gives 100 / 4 = 25 rows a board, the planks 128 / 4 = 32.
void PaintPlanks(SCanvas &ca, INDEX iTop, INDEX iHeight, INDEX iLeft, INDEX iWidth, INDEX ctPlanks, BOOL bJoints,
                 ULONG ulSeed) {
  const INDEX iPlank = iHeight / ctPlanks;
  for (INDEX iBoard = 0; iBoard < ctPlanks; iBoard++) {
    const FLOAT fTint = 0.86f + 0.24f * Random01(iBoard, 0, ulSeed);
    // Random01 stays below 1, so the joint falls within the board's width.
    const INDEX iJoint = iLeft + (INDEX)(Random01(iBoard, 1, ulSeed) * iWidth);
    for (INDEX y = 0; y < iPlank; y++) {
      for (INDEX x = 0; x < iWidth; x++) {
        const INDEX iX = iLeft + x, iY = iTop + iBoard * iPlank + y;
        // Each piece of a board has grain of its own.
        const BOOL bSecond = bJoints && iX >= iJoint;
        // The shift of 13 per board moves each to another stretch of the grain, so that boards do
        // not repeat one another.
        FLOAT f = Grain((FLOAT)iX, (FLOAT)y + iBoard * 13.0f, iWidth, ulSeed + (bSecond ? 31 : 0)) * fTint;
        // Gaps between the boards, the boards' edges rounded off.
        if (y == 0 || y == iPlank - 1) f *= 0.45f;
        else if (y == 1) f *= 1.1f;
        else if (y == iPlank - 2) f *= 0.8f;
        // The joint is two texels wide, its own column and the one before; for a joint at column 0
        // the wrap makes that the last column of the canvas.
        if (bJoints && (iX == iJoint || iX == Wrap(iJoint - 1, ca.ca_iSize))) f *= 0.5f;
        ca.At(iX, iY) = Scaled(stx_colWood, f);
      }
    }
  }
}

void PaintCrate(SCanvas &ca) {
  // A canvas of 128 gives a frame of 14 texels and leaves 100 for the panel.
  const INDEX iS = ca.ca_iSize, iFrame = iS / 9;
  PaintPlanks(ca, iFrame, iS - 2 * iFrame, iFrame, iS - 2 * iFrame, 4, FALSE, 11);
  // The frame: boards along the edges, darker, their grain along them.
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      const BOOL bTopBottom = y < iFrame || y >= iS - iFrame;
      const BOOL bSides = x < iFrame || x >= iS - iFrame;
      if (!bTopBottom && !bSides) continue;
      // The sides' boards run up, over the top and bottom boards.
      const BOOL bAlongY = bSides;
      // The grain runs along y on the side boards and along x on the others, so the two
      // coordinates swap roles.
      const FLOAT fAlong = bAlongY ? (FLOAT)y : (FLOAT)x, fAcross = bAlongY ? (FLOAT)(x % iFrame) : (FLOAT)(y % iFrame);
      FLOAT f = Grain(fAlong, fAcross + (bAlongY ? 40.0f : 0.0f), iS, 23) * 0.8f;
      // Distance from the picture's border, and below it from the frame's inner edge; both lines
      // are darkened. In the corners the side board's distance counts, which carries its edges the
      // full height.
      const INDEX iEdge = bAlongY ? std::min(x, iS - 1 - x) : std::min(y, iS - 1 - y);
      const INDEX iInner = iFrame - 1 - iEdge;
      if (iEdge == 0 || iInner == 0) f *= 0.5f;
      else if (iEdge == 1) f *= 1.15f;
      ca.At(x, y) = Scaled(stx_colWood, f);
    }
  }
  // Two nails at each corner of the frame.
  const FLOAT fHalf = iFrame * 0.5f;
  // With a frame of 14 the corners' centres lie 7 texels in from the borders, and the nails 3 to
  // either side. They come after the frame, whose texels are overwritten rather than scaled.
  for (FLOAT fX : {fHalf, iS - fHalf}) {
    for (FLOAT fY : {fHalf, iS - fHalf}) {
      ca.Stud(fX - 3.0f, fY, 1.4f);
      ca.Stud(fX + 3.0f, fY, 1.4f);
    }
  }
}

void PaintMetal(SCanvas &ca) {
  const INDEX iS = ca.ca_iSize, iPlate = iS / 2;
  const Color3f colSteel(0.60f, 0.63f, 0.66f);
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      const FLOAT fU = ca.U(x), fV = ca.U(y);
      // Brushed along x, with faint stains.
      const FLOAT fBrush = Noise(fU * 4.0f, fV * 96.0f, 4, 96, 41);
      const FLOAT fStain = Fractal(fU, fV, 4, 4, 3, 43);
      // Each plate a shade of its own.
      const FLOAT fPlate = 0.94f + 0.1f * Random01(x / iPlate, y / iPlate, 47);
      FLOAT f = (0.86f + 0.16f * fBrush) * (0.88f + 0.16f * fStain) * fPlate;
      const INDEX iX = x % iPlate, iY = y % iPlate;
      // The first row and column of a plate form the dark seam, the next catch the light and the
      // last lie in shade. The seam is tested first, so it wins where the lines cross.
      if (iX == 0 || iY == 0) f *= 0.45f;
      else if (iX == 1 || iY == 1) f *= 1.2f;
      else if (iX == iPlate - 1 || iY == iPlate - 1) f *= 0.8f;
      ca.At(x, y) = Scaled(colSteel, f);
    }
  }
  // Rivets along each plate's edges.
  for (INDEX iPY = 0; iPY < 2; iPY++) {
    for (INDEX iPX = 0; iPX < 2; iPX++) {
      for (INDEX i = 0; i < 4; i++) {
        // On a plate of 64 texels the rivets sit at 8, 24, 40 and 56, in a row 5 texels below its
        // top edge and a column 5 texels from its left edge.
        const FLOAT fAlong = iPlate * (i + 0.5f) / 4.0f;
        const FLOAT fX0 = (FLOAT)(iPX * iPlate), fY0 = (FLOAT)(iPY * iPlate);
        ca.Stud(fX0 + fAlong, fY0 + 5.0f, 1.6f);
        ca.Stud(fX0 + 5.0f, fY0 + fAlong, 1.6f);
      }
    }
  }
}

void PaintFloor(SCanvas &ca) {
  const INDEX iS = ca.ca_iSize, iTile = iS / 2;
  const Color3f colLight(0.80f, 0.77f, 0.70f), colDark(0.46f, 0.50f, 0.56f), colGrout(0.22f, 0.22f, 0.21f);
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      const INDEX iTX = x / iTile, iTY = y / iTile;
      // Two tiles each way make the chequer an even number of tiles, so the colours still
      // alternate where the texture repeats.
      const Color3f &colTile = ((iTX + iTY) & 1) == 0 ? colLight : colDark;
      const FLOAT fMottle = Fractal(ca.U(x), ca.U(y), 8, 8, 3, 53);
      const FLOAT fTint = 0.95f + 0.08f * Random01(iTX, iTY, 59);
      FLOAT f = (0.9f + 0.18f * fMottle) * fTint;
      const INDEX iX = x % iTile, iY = y % iTile;
      // Grout takes the first two rows and columns of each tile; the right and bottom borders are
      // closed by the next tile's grout, or by the repeat of the picture. The tile itself
      // therefore starts at 2, where the light edge is drawn.
      if (iX < 2 || iY < 2) {
        ca.At(x, y) = Scaled(colGrout, 0.9f + 0.2f * fMottle);
        continue;
      }
      // The tile's edge catches the light on its top left.
      if (iX == 2 || iY == 2) f *= 1.12f;
      else if (iX == iTile - 1 || iY == iTile - 1) f *= 0.82f;
      ca.At(x, y) = Scaled(colTile, f);
    }
  }
}

void PaintConcrete(SCanvas &ca) {
  const INDEX iS = ca.ca_iSize;
  const Color3f colConcrete(0.60f, 0.60f, 0.57f);
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      const FLOAT fLarge = Fractal(ca.U(x), ca.U(y), 4, 4, 4, 61);
      const FLOAT fFine = Random01(x, y, 67);
      FLOAT f = (0.84f + 0.26f * fLarge) * (0.95f + 0.08f * fFine);
      // The joint between two castings, halfway down.
      if (y == iS / 2) f *= 0.6f;
      else if (y == iS / 2 + 1) f *= 1.1f;
      ca.At(x, y) = Scaled(colConcrete, f);
    }
  }
  // Pores, and the two tie holes of each casting.
  for (INDEX i = 0; i < iS * iS / 90; i++) {
    ca.Dot(Random01(i, 0, 71) * iS, Random01(i, 1, 71) * iS, 0.4f + 0.9f * Random01(i, 2, 71), 0.6f);
  }
  for (INDEX iCast = 0; iCast < 2; iCast++) {
    for (FLOAT fX : {iS * 0.25f, iS * 0.75f}) ca.Dot(fX, iS * (0.25f + 0.5f * iCast), 2.2f, 0.35f);
  }
}

void PaintStone(SCanvas &ca) {
  const INDEX iS = ca.ca_iSize;
  const Color3f colStone(0.56f, 0.51f, 0.45f), colDark(0.30f, 0.29f, 0.28f);
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      const FLOAT fU = ca.U(x), fV = ca.U(y);
      const FLOAT fRough = Fractal(fU, fV, 6, 6, 5, 73);
      // The distance of the slow noise from its middle value, which is near zero along winding
      // lines: these become the cracks. Their factor rises from 0.45 at the centre to 0.81 at the
      // threshold.
      const FLOAT fVein = std::fabs(Fractal(fU, fV, 3, 3, 4, 79) - 0.5f);
      FLOAT f = 0.7f + 0.55f * fRough;
      Color3f col = Mixed(colDark, colStone, std::clamp((fRough - 0.25f) * 1.6f, 0.0f, 1.0f));
      // Cracks where the slow noise crosses its middle.
      if (fVein < 0.018f) f *= 0.45f + fVein * 20.0f;
      col = Scaled(col, f * (0.94f + 0.1f * Random01(x, y, 83)));
      ca.At(x, y) = col;
    }
  }
}

// A weave that shows at a few pixels: alternate threads a little lighter.
FLOAT Weave(INDEX iX, INDEX iY) { return ((iX + iY) & 3) < 2 ? 1.05f : 0.95f; }

void PaintGruntCloth(SCanvas &ca) {
  const Color3f colOlive(0.36f, 0.42f, 0.22f);
  for (INDEX y = 0; y < ca.ca_iSize; y++) {
    for (INDEX x = 0; x < ca.ca_iSize; x++) {
      const FLOAT fWorn = Fractal(ca.U(x), ca.U(y), 4, 4, 3, 89);
      // Weave repeats every 4 texels, so the threads meet across the border only when the size is
      // a multiple of 4, as 64 is.
      ca.At(x, y) = Scaled(colOlive, Weave(x, y) * (0.8f + 0.4f * fWorn));
    }
  }
}

void PaintWalkerCloth(SCanvas &ca) {
  const Color3f colBlue(0.16f, 0.30f, 0.72f), colStripe(0.72f, 0.80f, 0.92f);
  const INDEX iPeriod = ca.ca_iSize / 8;
  for (INDEX y = 0; y < ca.ca_iSize; y++) {
    for (INDEX x = 0; x < ca.ca_iSize; x++) {
      // At 64 texels the period is 8 and the division gives 2, so two light rows are followed by
      // six blue ones.
      const BOOL bStripe = (y % iPeriod) < iPeriod / 3;
      const FLOAT fNoise = Noise(ca.U(x) * 16.0f, ca.U(y) * 16.0f, 16, 16, 97);
      ca.At(x, y) = Scaled(bStripe ? colStripe : colBlue, Weave(x, y) * (0.9f + 0.2f * fNoise));
    }
  }
}

void PaintHunterCloth(SCanvas &ca) {
  const INDEX iS = ca.ca_iSize, iCell = iS / 8;
  const Color3f colRed(0.68f, 0.10f, 0.08f), colSpot(0.10f, 0.04f, 0.04f), colRim(0.85f, 0.45f, 0.10f);
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      // The nearest of one spot per cell (the cells wrap with the picture).
      FLOAT fNearest = 1e9f;
      const INDEX iCX = x / iCell, iCY = y / iCell;
      // The neighbouring cells are searched too, as a spot near a cell's edge reaches into the
      // next. One ring is enough: spots keep 0.2 of a cell from their cell's edges, so one two
      // cells away is at least 9 texels off, beyond any rim.
      for (INDEX dy = -1; dy <= 1; dy++) {
        for (INDEX dx = -1; dx <= 1; dx++) {
          const INDEX iX = iCX + dx, iY = iCY + dy;
          // The random offset comes from the wrapped cell but the position from the unwrapped one:
          // cell -1 uses the numbers of cell 7 yet lies left of the picture, so spots continue
          // across the border.
          const INDEX iWX = Wrap(iX, iS / iCell), iWY = Wrap(iY, iS / iCell);
          const FLOAT fSX = (iX + 0.2f + 0.6f * Random01(iWX, iWY, 101)) * iCell;
          const FLOAT fSY = (iY + 0.2f + 0.6f * Random01(iWX, iWY, 103)) * iCell;
          fNearest = std::min(fNearest, std::sqrt((x - fSX) * (x - fSX) + (y - fSY) * (y - fSY)));
        }
      }
      const FLOAT fRadius = iCell * 0.32f;
      // The tests run from the centre outwards. With cells of 8 the radius is 2.56: dim red below
      // 1.54, the dark spot up to 2.56, the orange rim up to 4.06 and plain red beyond.
      Color3f col = fNearest < fRadius * 0.6f ? Scaled(colRed, 0.7f)
                    : fNearest < fRadius     ? colSpot
                    : fNearest < fRadius + 1.5f ? colRim
                                              : colRed;
      ca.At(x, y) = Scaled(col, Weave(x, y) * (0.9f + 0.2f * Noise(ca.U(x) * 8, ca.U(y) * 8, 8, 8, 107)));
    }
  }
}

void PaintPlayerCloth(SCanvas &ca) {
  const INDEX iS = ca.ca_iSize, iDiamond = iS / 4;
  const Color3f colSand(0.74f, 0.63f, 0.42f), colLine(0.36f, 0.24f, 0.14f);
  for (INDEX y = 0; y < iS; y++) {
    for (INDEX x = 0; x < iS; x++) {
      // The two diagonals cross into diamonds. x - y can be negative, which Wrap handles where a
      // plain % would turn the whole negative side into lines.
      const INDEX iA = Wrap(x + y, iDiamond), iB = Wrap(x - y, iDiamond);
      const BOOL bLine = iA < 2 || iB < 2;
      ca.At(x, y) = Scaled(bLine ? colLine : colSand, Weave(x, y));
    }
  }
}

void PaintSkin(SCanvas &ca) {
  const Color3f colSkin(0.92f, 0.86f, 0.80f);
  for (INDEX y = 0; y < ca.ca_iSize; y++) {
    for (INDEX x = 0; x < ca.ca_iSize; x++) {
      // Only a faint mottle on a pale ground: the skin materials multiply this one texture by
      // their own colours.
      ca.At(x, y) = Scaled(colSkin, 0.92f + 0.1f * Fractal(ca.U(x), ca.U(y), 4, 4, 3, 109));
    }
  }
}

struct STextureKind {
  const char *tk_strName;
  INDEX tk_iSize;
  void (*tk_pfnPaint)(SCanvas &);
};
// Indexed by SampleTexture, so the rows must follow that enum's order. PaintPlanks takes more
// arguments than the pointer allows, so a lambda without captures supplies them.
constexpr STextureKind stx_atk[STX_COUNT] = {
  {"Crate", 128, &PaintCrate},
  {"Planks", 128, [](SCanvas &ca) { PaintPlanks(ca, 0, ca.ca_iSize, 0, ca.ca_iSize, 4, TRUE, 13); }},
  {"Metal", 128, &PaintMetal},
  {"Floor", 128, &PaintFloor},
  {"Concrete", 128, &PaintConcrete},
  {"Stone", 128, &PaintStone},
  {"GruntCloth", 64, &PaintGruntCloth},
  {"WalkerCloth", 64, &PaintWalkerCloth},
  {"HunterCloth", 64, &PaintHunterCloth},
  {"PlayerCloth", 64, &PaintPlayerCloth},
  {"Skin", 32, &PaintSkin},
};

// The clamp matters for colours that highlights push above 1, which would not fit the byte.
UBYTE ToByte(FLOAT f) { return (UBYTE)std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f); }

}  // namespace

const char *smpGetTextureName(SampleTexture stx) { return stx_atk[stx].tk_strName; }

// stx must be below STX_COUNT, as the table is indexed without a check; smpMaterial filters that
// value out before asking for a texture.
CStaticTexture *smpNewTexture(SampleTexture stx) {
  const STextureKind &tk = stx_atk[stx];
  SCanvas ca(tk.tk_iSize);
  tk.tk_pfnPaint(ca);
  // The content's pixels are packed colours (0xAARRGGBB).
  std::vector<ULONG> aul(ca.ca_acol.size());
  for (size_t i = 0; i < ca.ca_acol.size(); i++) {
    const Color3f &col = ca.ca_acol[i];
    aul[i] = colFromRGBA(ToByte(col.r), ToByte(col.g), ToByte(col.b), 255);
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // The content carries its mips, made here from the top level.
  ptx->Initialize(tk.tk_iSize, tk.tk_iSize, TXF_RGBA8, TXF_MIPMAPS);
  ptx->SetContent((const UBYTE *)aul.data(), FALSE);
  return ptx;
}
