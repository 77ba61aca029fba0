#pragma once

// The benchmarks, one file each; each adds its rows to the bench's table.

#include <string>
#include <vector>

#include "report.h"

/// Benchmark 1: the row `label`, natively, with `tavkOptions` before the list.
void PerFileOverhead(Bench& bench, const std::string& label,
                     const std::vector<std::string>& tavkOptions);
/// Benchmark 1w: the per-file overhead of the Windows build under Wine.
void WindowsPerFile(Bench& bench);
/// Benchmark 2; after StartUp, whose memory figure it counts above.
void ListGrowth(Bench& bench);
void ViaGrowth(Bench& bench);       ///< benchmark 3
void StartUp(Bench& bench);         ///< benchmark 4
void OptionReader(Bench& bench);    ///< benchmark 5
void OptionReaderNesting(Bench& bench);  ///< benchmark 6
void Parallel(Bench& bench);        ///< benchmark 7
void KitOverhead(Bench& bench);     ///< benchmark 8
void KitEngines(Bench& bench);      ///< benchmark 8e
/// Benchmark 8 over googletest's largest sources (l, L) or its smallest (s, S), with the
/// engine's cache on both sides (l, s) or on neither (L, S).
void KitOverheadBySize(Bench& bench, bool largest, bool cache);
void MessageFilter(Bench& bench);   ///< benchmark 9
