#pragma once
// The range every authored number of the catalogs must fall in, in one place. Each range is wide
// enough for any content we mean to author (the shipped values sit far inside it) and tight
// enough that play stays finite: a float that would overflow, a wait that never ends, a sum of
// points that no score can hold. The sound catalog's ranges are the sound recipe reader's own
// (engine/audio/synth/SynthRecipe.cpp).
#include <climits>
#include <cstddef>

namespace Korvel {

struct IntRange {
  int min;
  int max;
};

struct FloatRange {
  float min;
  float max;
};

namespace limits {

// --- missions (LevelData) ---
inline constexpr IntRange kLevelId{0, 999};                   // levelID, unlock levelId, autoLevelId
inline constexpr IntRange kCredits{0, 1'000'000};             // primeCredit, starsCredit, checkpointCredit
inline constexpr FloatRange kScoreRatio{0, 1000};             // percent of the score paid as credits
inline constexpr FloatRange kStarFraction{0, 1};              // firstStarPercentage, secondStarPercentage
inline constexpr IntRange kStars{0, 3 * (kLevelId.max + 1)};  // a Stars unlock: three a mission at most
inline constexpr IntRange kCinematicId{0, 999};
// waveScore and levelScore are stored in the record's 32 bits; the score check compares them with
// what the waves can yield, which must fit the same range.
inline constexpr IntRange kStoredScore{0, INT_MAX};

// --- obstacle groups (ObstacleProperty) ---
// A delay past a few minutes is a typing error, and from about 2^19 s on the wave's timer (a
// float that grows by a frame's time) stops growing: the wave would never end.
inline constexpr FloatRange kGroupDelay{0, 300};  // seconds after the previous group
inline constexpr IntRange kGroupNumber{0, 1000};  // obstacles in one group
inline constexpr FloatRange kSpawnDelay{0, 60};   // seconds between two of them
inline constexpr FloatRange kAngle{-360, 360};    // heading, degrees
inline constexpr FloatRange kSpeed{0, 100};       // units a second (the shipped ones fly 4 to 14)
inline constexpr FloatRange kTorque{-100, 100};   // each axis, radians a second
// A key's time gives x = 56 t - 28 and its value z = 50 v: these keep the spawn line within a few
// screen widths of the play area.
inline constexpr FloatRange kCurveTime{-5, 5};
inline constexpr FloatRange kCurveValue{-5, 5};
inline constexpr FloatRange kCurveTangent{-10000, 10000};  // authored tangents only

// --- obstacle kinds (obstacles.json) ---
inline constexpr FloatRange kObstacleSize{0.1f, 50};     // width; the hangar lets through what fits half of it
inline constexpr IntRange kObstacleScore{0, 1'000'000};  // score, forceDisableScore
inline constexpr IntRange kDebrisPieces{1, 64};

// --- the other catalogs ---
inline constexpr IntRange kPlayerDataVersion{0, 1'000'000};
inline constexpr IntRange kContractWaitDuration{0, 30 * 24 * 3600};  // seconds: up to 30 days
inline constexpr IntRange kMaxCP{1, 1000};

// --- achievements, expeditions, contracts, skins ---
inline constexpr IntRange kCatalogId{0, 999};                  // achievement, expedition, skin ids
inline constexpr FloatRange kAchievementTarget{1, 1'000'000};  // progress to unlock (counts, stars)
inline constexpr IntRange kSucceedWaveCount{1, 1000};          // and at most the expedition's waves
inline constexpr IntRange kCorporationPoints{0, 1000};         // a contract's points, minCP, maxCP
inline constexpr IntRange kContractScore{1, 1'000'000};        // the count a score contract asks
inline constexpr FloatRange kContractTime{1, 24 * 3600};       // seconds a time contract asks
inline constexpr IntRange kSkinPrice{0, 10'000'000};           // credits or fuel units
inline constexpr IntRange kSkinOrder{0, 999};
inline constexpr FloatRange kSkinPaintFraction{0, 1};  // a paint's metallic and smoothness
inline constexpr IntRange kSkinPaintLines{0, 8};       // glowing lines on the protection part
// The launch gate's hash: enough rounds to make guessing slow, few enough for a phone.
inline constexpr IntRange kGateIterations{1000, 10'000'000};

// --- the files themselves ---
// Content files are a few kilobytes; a bigger one is not content, and is refused unread.
inline constexpr size_t kMaxFileBytes = 1 << 20;
// The catalogs nest 7 levels at most; the limit keeps parsing, copying and printing a document
// (all recursive in the JSON library) far from the stack's end.
inline constexpr int kMaxDepth = 64;

}  // namespace limits
}  // namespace Korvel
