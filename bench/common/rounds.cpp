#include "rounds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace qx::bench {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Series alternate(int rounds, const char* what, const std::function<Sample()>& ours, const std::function<Sample()>& peer) {
    Series s;
    std::printf("%s (load %s)\n  round   ours wall / cpu      peer wall / cpu      ratio\n", what, loadAverage().c_str());
    for (int r = 0; r < rounds; ++r) {
        Sample a, b;
        if (r % 2 == 0) a = ours(), b = peer();
        else b = peer(), a = ours();
        s.add(a, b);
        std::printf("  %5d %9.2f / %-9.2f %9.2f / %-9.2f %6.2f\n", r + 1, a.wall, a.cpu, b.wall, b.cpu, s.ratios.back());
        std::fflush(stdout);
    }
    return s;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

namespace {
std::vector<double> walls(const std::vector<Sample>& v) {
    std::vector<double> w;
    for (const Sample& s : v) w.push_back(s.wall);
    return w;
}
std::vector<double> cpus(const std::vector<Sample>& v) {
    std::vector<double> c;
    for (const Sample& s : v) c.push_back(s.cpu);
    return c;
}
} // namespace

void printRow(const std::string& measure, const Series& s, const std::string& peerName, double target, const char* unit) {
    if (s.ratios.empty()) return;
    const auto [lo, hi] = std::minmax_element(s.ratios.begin(), s.ratios.end());
    const double m = median(s.ratios);
    std::printf("| %s | %.2f %s (cpu %.2f) | %s %.2f %s (cpu %.2f) | %.2f x (%.2f-%.2f, %zu rounds, load %s) | <= %.2f x | %s |\n",
                measure.c_str(), median(walls(s.ours)), unit, median(cpus(s.ours)), peerName.c_str(),
                median(walls(s.peer)), unit, median(cpus(s.peer)), m, *lo, *hi, s.ratios.size(), loadAverage().c_str(),
                target, m <= target ? "met" : "MISSED");
    std::fflush(stdout);
}

void printFigureRow(const std::string& measure, double ours, const std::string& peer, double limit,
                    const std::string& unit) {
    std::printf("| %s | %.4g %s | %s | | <= %.4g %s | %s |\n", measure.c_str(), ours, unit.c_str(),
                peer.empty() ? "-" : peer.c_str(), limit, unit.c_str(), ours <= limit ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace qx::bench
