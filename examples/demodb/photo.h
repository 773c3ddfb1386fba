#pragma once
// Small portrait pictures for the employees, drawn from a seed.
#include <QByteArray>
#include <cstdint>

// A PNG of about 64 by 80 pixels: a head and shoulders in colours chosen by seed.
QByteArray DrawPortrait(uint64_t seed);
