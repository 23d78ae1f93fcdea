#pragma once
// Rounds of the program against its peer: the two alternate (which goes first changes every
// round), the ratio is taken per round, and a row reports the medians of wall and CPU time of
// each, the median ratio with its range, and whether the target is met. Rows of the form
// "| measure | ... |" make up the performance table (bench/table.sh gathers them).
#include <functional>
#include <string>
#include <vector>

namespace qx::bench {

// One measurement, in milliseconds (or any other unit, as long as both sides use the same).
struct Sample {
    double wall = 0, cpu = 0;
};

struct Series {
    std::vector<Sample> ours, peer;
    std::vector<double> ratios;
    void add(const Sample& a, const Sample& b) {
        ours.push_back(a), peer.push_back(b);
        ratios.push_back(b.wall > 0 ? a.wall / b.wall : 0);
    }
};

double median(std::vector<double> v);

// Runs `ours` and `peer` for the rounds, alternating which goes first, each round printed.
Series alternate(int rounds, const char* what, const std::function<Sample()>& ours, const std::function<Sample()>& peer);

// The system's load averages, "1.02 0.98 0.77", to print beside the figures.
std::string loadAverage();

// A table row: the measure, our medians, the peer's name and medians, the ratio's median and
// range, and the target on the ratio (met when the median is at or below it).
void printRow(const std::string& measure, const Series& s, const std::string& peerName, double target,
              const char* unit = "ms");
// A row of one figure against a limit (memory, bytes, wake-ups), with the peer's figure if any.
void printFigureRow(const std::string& measure, double ours, const std::string& peer, double limit,
                    const std::string& unit);

} // namespace qx::bench
