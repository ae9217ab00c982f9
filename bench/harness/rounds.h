// Rounds: how many rounds a benchmark runs in this run.
#pragma once

namespace bench
{

// `rounds` scaled by the environment variable BENCH_ROUNDS_PERCENT (1 to 100; 100 when unset
// or not such a number), at least 3 and always odd, so that a median is one sample. A slow
// machine (the emulated one of the 32-bit build) runs fewer rounds; each benchmark's table
// says how many it ran.
int Rounds(int rounds);

} // namespace bench
