#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"

// Rules every visualizer shares.
namespace auralume {

// Follow step: value + (target − value) × clamp01(deltaTime × rate).
float FollowStep(float value, float target, float deltaTime, float rate);

// Fill rule (bars, shock wave, flying particles, stars): `down` when the current value is above the
// target (band value × sensitivity), otherwise `up`.
float FillRuleRate(float current, float target, float up, float down);

// History rule (line grids, line wave, line mesh, mushrooms): `down` when the band value itself,
// before the sensitivity factor, is above the current value, otherwise `up`. Under this rule the
// rate named "smoothingDown" applies while the band value exceeds the current value.
float HistoryRuleRate(float current, float bandValue, float up, float down);

// Spread colour of element i of n: t = colorPhase + i / n, wrapped once into [0, 1], evaluated on
// the gradient. n ≤ 0 counts as an offset of 0.
engine::Color SpreadColor(const engine::Gradient& g, float colorPhase, int i, int n);

}  // namespace auralume
