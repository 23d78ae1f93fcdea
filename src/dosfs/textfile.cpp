// Line by line through text files: reading, skipping, moving back, writing, searching.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "dosfs/dos_access.h"
#include "dosfs/files.h"
#include "dosfs/line_model.h"
#include "dosfs/strings.h"
#include "dosfs/text_finder.h"
#include "dosfs/textfile.h"

namespace qx {

namespace {

using dosfs::currentDos;

constexpr int kLongestWindow = 0xFFFF;
// The search reads blocks of this size at offsets that are multiples of it: small enough to
// stay in the processor's cache between the copy out of the page cache and the scan.
constexpr std::size_t kSearchBlock = 256 << 10;
constexpr std::uint64_t kKeysEvery = 4 << 20; // bytes searched between looks at the keys
constexpr std::uint8_t kEsc = 27;
constexpr std::size_t kWholeFileWindow = kLongestWholeLine + 1;

std::size_t windowOf(int window) { return static_cast<std::size_t>(std::clamp(window, 1, kLongestWindow)); }

// The read buffer, reused between calls: one window and the byte before it.
std::vector<std::uint8_t>& buffer(std::size_t bytes) {
    static std::vector<std::uint8_t> b; // the line reader runs on the one thread
    if (b.size() < bytes) b.resize(bytes);
    return b;
}

struct Forward {
    const std::uint8_t* data = nullptr;
    std::size_t n = 0; // bytes before the position
    int previous = lines::kNoByte;
};

// Most lines are short: the window is read a piece at a time, as far as the line goes.
constexpr std::size_t kPiece = 128;

// Reads one line from the position, a window at most, with the byte before it to tell a
// CR LF from a lone LF. Returns the bytes the line takes (0 when nothing could be read) and
// sets p to the position it started from; `ended` tells whether its line end (or the end of
// the file) came within the window.
std::size_t lineAhead(Dos& d, int handle, std::size_t window, std::string* text, std::uint64_t& p,
                      bool* ended = nullptr) {
    if (ended) *ended = true;
    auto& b = buffer(kPiece + 1);
    // One step back reaches the byte before P, or fails at the start of the file.
    const Dos::Position64 back = d.seek64(handle, -1, 1);
    int previous = lines::kNoByte;
    if (back.ok()) {
        p = back.value + 1;
    } else {
        const Dos::Position64 here = d.seek64(handle, 0, 1);
        if (!here.ok()) return 0;
        p = here.value;
    }
    std::size_t taken = 0;
    bool first = true;
    while (taken < window) {
        const std::uint32_t extra = first && back.ok() ? 1 : 0;
        const auto want = static_cast<std::uint32_t>(std::min(kPiece, window - taken));
        const DosResult r = d.read(handle, b.data(), want + extra);
        if (!r.ok() || r.value <= extra) break;
        if (extra) previous = b[0];
        first = false;
        const std::uint8_t* data = b.data() + extra;
        const std::size_t n = r.value - extra;
        const std::size_t used = lines::readLine(data, n, previous, text);
        taken += used;
        if (used < n || n < want) return taken; // the line ended, or the file did
        if (lines::endsLine(data[n - 1], n > 1 ? data[n - 2] : previous)) return taken; // on the last byte
        previous = data[n - 1];
    }
    if (ended) *ended = taken < window;
    return taken;
}

// Reads the window just before P (at most `window` bytes) with the byte before it.
bool readBackward(Dos& d, int handle, std::uint64_t p, std::size_t window, Forward& f, std::uint64_t& start) {
    start = p > window ? p - window : 0;
    auto& b = buffer(window + 1);
    const std::uint64_t from = start > 0 ? start - 1 : 0;
    if (!d.seek64(handle, static_cast<std::int64_t>(from), 0).ok()) return false;
    const auto want = static_cast<std::uint32_t>(p - from);
    const DosResult r = d.read(handle, b.data(), want);
    if (!r.ok() || r.value != want) return false;
    f.data = b.data() + (start > 0 ? 1 : 0);
    f.previous = start > 0 ? b[0] : lines::kNoByte;
    f.n = static_cast<std::size_t>(p - start);
    return true;
}

std::int64_t moveTo(Dos& d, int handle, std::uint64_t p) {
    const Dos::Position64 r = d.seek64(handle, static_cast<std::int64_t>(p), 0);
    return r.ok() ? static_cast<std::int64_t>(r.value) : -1;
}

// Takes every key waiting; true when one of them was Esc. Frames reach the terminal only when
// the program waits, and a search does not wait: the screen is shown here, so that the message
// written before the search began stands while it runs.
bool escPressed(Machine& m) {
    m.render();
    m.pollInput();
    bool esc = false;
    while (const auto key = m.takeKey()) esc = esc || (*key & 0xFF) == kEsc;
    return esc;
}

// A file read from its start in large blocks through DOS, handed out line by line as the line
// functions read it, one window at a time: one read for thousands of lines, not a seek and a
// read for each.
class BlockLines {
public:
    BlockLines(Dos& d, int handle) : d_(d), handle_(handle), buffer_(new std::uint8_t[kBufferBytes]) {}

    // As lineAhead from the position: the bytes one window of the line takes (0 at the end of
    // the file or after a failed read), its text appended; `ended` tells whether the line end
    // (or the file's end) came within the window.
    std::size_t next(std::size_t window, std::string* text, bool& ended) {
        fill(window);
        const std::size_t n = std::min(window, have_ - at_);
        ended = true;
        if (n == 0) return 0;
        const std::uint8_t* data = buffer_.get() + at_;
        const std::size_t used = lines::readLine(data, n, previous_, text);
        if (used == n && n == window) ended = lines::endsLine(data[n - 1], n > 1 ? data[n - 2] : previous_);
        at_ += used;
        previous_ = buffer_[at_ - 1];
        return used;
    }
    bool atEnd() {
        fill(1);
        return at_ == have_;
    }

private:
    static constexpr std::size_t kBufferBytes = (64 << 10) + 2 * kWholeFileWindow;

    // At least `want` bytes from the position, unless the file ends first. A short read is
    // not the end: only a read that gives nothing (or fails) is.
    void fill(std::size_t want) {
        if (have_ - at_ >= want || ended_) return;
        std::memmove(buffer_.get(), buffer_.get() + at_, have_ - at_);
        have_ -= at_;
        at_ = 0;
        while (have_ < want && !ended_) {
            const auto room = static_cast<std::uint32_t>(kBufferBytes - have_);
            const DosResult r = d_.read(handle_, buffer_.get() + have_, room);
            if (!r.ok() || r.value == 0) ended_ = true;
            else have_ += r.value;
        }
    }

    Dos& d_;
    int handle_;
    std::unique_ptr<std::uint8_t[]> buffer_; // filled by the reads: not cleared first
    std::size_t at_ = 0, have_ = 0;
    bool ended_ = false;
    int previous_ = lines::kNoByte;
};

} // namespace

bool FWRITELINE(int handle, std::string_view text) {
    Dos* d = currentDos();
    if (!d) return false;
    std::string line(text);
    line += "\r\n";
    const DosResult r = d->write(handle, line.data(), static_cast<std::uint32_t>(line.size()));
    return r.ok() && r.value == line.size();
}

std::string FREADLINE(int handle, int window) {
    Dos* d = currentDos();
    if (!d) return {};
    std::string text;
    std::uint64_t p = 0;
    const std::size_t used = lineAhead(*d, handle, windowOf(window), &text, p);
    moveTo(*d, handle, p + used);
    return text;
}

std::int64_t FADVANCE(int handle, int window) {
    Dos* d = currentDos();
    if (!d) return -1;
    std::uint64_t p = 0;
    const std::size_t used = lineAhead(*d, handle, windowOf(window), nullptr, p);
    if (used == 0) {
        const Dos::Position64 end = d->seek64(handle, 0, 2);
        return end.ok() ? static_cast<std::int64_t>(end.value) : -1;
    }
    return moveTo(*d, handle, p + used);
}

std::int64_t FREWIND(int handle, int window) {
    Dos* d = currentDos();
    if (!d) return -1;
    const Dos::Position64 here = d->seek64(handle, 0, 1);
    if (!here.ok()) return -1;
    if (here.value <= 1) return moveTo(*d, handle, 0);
    Forward f;
    std::uint64_t start = 0;
    if (!readBackward(*d, handle, here.value, windowOf(window), f, start)) return -1;
    return moveTo(*d, handle, start + lines::previousLineStart(f.data, f.n, f.previous));
}

std::int64_t FBOL(int handle, int window) {
    Dos* d = currentDos();
    if (!d) return -1;
    const Dos::Position64 here = d->seek64(handle, 0, 1);
    if (!here.ok()) return -1;
    if (here.value == 0) return 0;
    Forward f;
    std::uint64_t start = 0;
    if (!readBackward(*d, handle, here.value, windowOf(window), f, start)) return -1;
    return moveTo(*d, handle, start + lines::lineStart(f.data, f.n, f.previous));
}

std::int64_t FLOCATE(int handle, std::string_view text, std::optional<bool> caseSwitch) {
    Dos* d = currentDos();
    if (!d) return -1;
    const Dos::Position64 here = d->seek64(handle, 0, 1);
    const std::optional<std::uint64_t> length = d->length64(handle);
    if (!here.ok() || !length) return -1;
    const std::uint64_t p = here.value;
    if (text.empty() || p >= *length) return -2;
    const dosfs::TextFinder finder(text, !caseSwitch ? dosfs::Fold::None
                                         : *caseSwitch ? dosfs::Fold::ToCapitals
                                                       : dosfs::Fold::ToSmall);
    // Each block is read behind the last bytes of the one before (one fewer than the text
    // holds), so a match across the seam is found.
    const std::size_t seam = text.size() - 1, room = (seam + 63) / 64 * 64;
    std::vector<std::uint8_t> storage(room + kSearchBlock + 64);
    std::uint8_t* const block = storage.data() + room + (64 - reinterpret_cast<std::uintptr_t>(storage.data() + room) % 64) % 64;
    std::uint64_t at = p, sinceKeys = kKeysEvery;
    std::size_t kept = 0;
    for (;;) {
        if (sinceKeys >= kKeysEvery) {
            sinceKeys = 0;
            if (escPressed(d->machine())) {
                moveTo(*d, handle, p);
                return -3;
            }
        }
        if (finder.hopeless()) break;
        const auto want = static_cast<std::uint32_t>(kSearchBlock - at % kSearchBlock);
        if (!d->seek64(handle, static_cast<std::int64_t>(at), 0).ok()) return -1;
        const DosResult r = d->read(handle, block, want);
        if (!r.ok()) return -1;
        const std::size_t n = r.value;
        sinceKeys += n;
        const std::size_t found = finder.find(block - kept, kept + n);
        if (found != dosfs::TextFinder::kNotFound) return moveTo(*d, handle, at - kept + found);
        if (n < want || at + n >= *length) break;
        const std::size_t keep = std::min(seam, kept + n);
        std::memmove(block - keep, block + n - keep, keep);
        kept = keep;
        at += n;
    }
    moveTo(*d, handle, p);
    return -2;
}

std::string TABEXPAND(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(std::clamp(width, 1, 100));
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') out.append(w - out.size() % w, ' ');
        else out.push_back(c);
    }
    return out;
}

bool AFILEREAD(std::string_view name, std::vector<std::string>& lines) {
    std::vector<std::string> read;
    if (!AFILEREAD(name, [&read](const FileLine& l) { read.push_back(l.text); }, false)) return false;
    lines = std::move(read);
    return true;
}

bool AFILEREAD(std::string_view name, std::vector<FileLine>& lines, bool wholeLines) {
    const int handle = FOPEN(name, 0);
    if (handle < 1) return false;
    const bool read = AFILEREAD(handle, lines, wholeLines);
    FCLOSE(handle);
    return read;
}

bool AFILEREAD(int handle, std::vector<FileLine>& lines, bool wholeLines) {
    std::vector<FileLine> read;
    if (!AFILEREAD(handle, [&read](const FileLine& l) { read.push_back(l); }, wholeLines)) return false;
    lines = std::move(read);
    return true;
}

bool AFILEREAD(std::string_view name, const std::function<void(const FileLine&)>& onLine, bool wholeLines) {
    const int handle = FOPEN(name, 0);
    if (handle < 1) return false;
    const bool read = AFILEREAD(handle, onLine, wholeLines);
    FCLOSE(handle);
    return read;
}

bool AFILEREAD(int handle, const std::function<void(const FileLine&)>& onLine, bool wholeLines) {
    Dos* d = currentDos();
    if (!d || handle < 1 || !FTOP(handle)) return false;
    BlockLines in(*d, handle);
    bool ended = true;
    const auto readOn = [&](std::string* text) { return in.next(kWholeFileWindow, text, ended) > 0; };
    // Blank lines are held back until a line that is not blank follows: those at the end are
    // dropped. One line and its rest are filled again and again, without an allocation each.
    std::vector<FileLine> blanks;
    FileLine line;
    std::string rest;
    bool any = false;
    int number = 1;
    while (!in.atEnd()) {
        line.text.clear();
        line.tooLong = false;
        line.number = number;
        if (!readOn(&line.text)) break;
        if (wholeLines && !ended) {
            // The rest of the line, to its end. A line that took two windows only because the
            // LF of the CR LF before it began the first is still short enough to keep whole.
            rest.clear();
            bool failed = false;
            while (!ended && !failed && rest.size() < kWholeFileWindow) failed = !readOn(&rest);
            while (!ended && !failed) failed = !readOn(nullptr);
            line.tooLong = line.text.size() + rest.size() > kLongestWholeLine;
            if (!line.tooLong) line.text += rest;
        }
        if (ended) ++number;
        if (line.text.find('\t') != std::string::npos) line.text = TABEXPAND(line.text, 8);
        if (!line.tooLong && line.text.find_first_not_of(' ') == std::string::npos) { // blank
            blanks.push_back(line);
            continue;
        }
        for (const FileLine& b : blanks) onLine(b);
        blanks.clear();
        onLine(line);
        any = true;
    }
    return any;
}

} // namespace qx
