#include "shell/menu_text.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <unordered_map>

#include "dosfs/strings.h"

namespace qx {

std::string shownText(std::string_view text) { return usertext::shown(text); }

std::string_view ShownOptions::row(int index) const {
    if (index < 0 || index >= count()) return {};
    const std::string_view text = options_.view(static_cast<std::size_t>(index));
    if (usertext::isAscii(text)) return text;
    shown_ = shownText(text);
    return shown_;
}

int ShownOptions::longest() const {
    std::size_t longest = 0;
    for (const std::string_view text : options_)
        longest = std::max(longest, usertext::isAscii(text) ? text.size() : shownText(text).size());
    return static_cast<int>(longest);
}

std::vector<std::string> shownTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) out.push_back(shownText(t));
    return out;
}

std::vector<std::string> shownTexts(const TextColumn& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const std::string_view t : texts) out.push_back(shownText(t));
    return out;
}

namespace {

// Sorting texts by their bytes, stably, a few bytes at a time: each text's next seven bytes and
// how many of them it has make one number; the numbers are sorted (a stable radix sort), and
// each run of texts that still tie goes on the same way from the next seven. The numbers order
// exactly as the texts do, and most runs end at the first step.
class TextSort {
public:
    using Key = std::function<std::string_view(std::uint32_t)>;
    TextSort(std::size_t n, Key key) : key_(std::move(key)), items_(n), scratch_(n) {
        for (std::uint32_t i = 0; i < n; ++i) items_[i].index = i;
    }
    std::vector<std::uint32_t> order() {
        sortFrom(0, items_.size(), 0);
        std::vector<std::uint32_t> out(items_.size());
        for (std::size_t k = 0; k < items_.size(); ++k) out[k] = items_[k].index;
        return out;
    }

private:
    static constexpr std::size_t kStep = 7;
    struct Item {
        std::uint64_t head = 0;
        std::uint32_t index = 0;
    };

    std::uint64_t headOf(std::string_view text, std::size_t depth) const {
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < kStep; ++b)
            head = head << 8 | (depth + b < text.size() ? static_cast<unsigned char>(text[depth + b]) : 0u);
        const std::size_t left = text.size() > depth ? text.size() - depth : 0;
        return head << 8 | std::min<std::size_t>(left, kStep + 1);
    }

    // How far past `depth` the texts of [first, last) all agree: those bytes sort nothing.
    std::size_t sharedFrom(std::size_t first, std::size_t last, std::size_t depth) const {
        const std::string_view a = key_(items_[first].index);
        std::size_t shared = a.size() > depth ? a.size() - depth : 0;
        for (std::size_t k = first + 1; k < last && shared > 0; ++k) {
            const std::string_view b = key_(items_[k].index);
            std::size_t n = 0;
            while (n < shared && depth + n < b.size() && a[depth + n] == b[depth + n]) ++n;
            shared = n;
        }
        return shared;
    }

    void sortFrom(std::size_t first, std::size_t last, std::size_t depth) {
        // A large run of texts that begin alike (a menu of numbered names) goes on from where
        // they first differ.
        if (last - first >= 64) depth += sharedFrom(first, last, depth);
        for (std::size_t k = first; k < last; ++k) items_[k].head = headOf(key_(items_[k].index), depth);
        if (last - first < 64) {
            std::stable_sort(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.begin() + static_cast<std::ptrdiff_t>(last),
                             [](const Item& a, const Item& b) { return a.head < b.head; });
        } else {
            radix(first, last);
        }
        // Texts that tie on these bytes and go on past them are sorted by the next ones.
        for (std::size_t run = first; run < last;) {
            std::size_t end = run + 1;
            while (end < last && items_[end].head == items_[run].head) ++end;
            if (end - run > 1 && (items_[run].head & 0xFF) > kStep) sortFrom(run, end, depth + kStep);
            run = end;
        }
    }

    // Stable, by 16 bits at a time from the lowest.
    void radix(std::size_t first, std::size_t last) {
        std::vector<std::uint32_t> counts(1 << 16);
        for (int shift = 0; shift < 64; shift += 16) {
            std::fill(counts.begin(), counts.end(), 0u);
            for (std::size_t k = first; k < last; ++k) ++counts[(items_[k].head >> shift) & 0xFFFF];
            if (counts[(items_[first].head >> shift) & 0xFFFF] == last - first) continue; // one digit throughout
            std::uint32_t at = 0;
            for (std::uint32_t& c : counts) at += std::exchange(c, at);
            for (std::size_t k = first; k < last; ++k) scratch_[first + counts[(items_[k].head >> shift) & 0xFFFF]++] = items_[k];
            std::copy(scratch_.begin() + static_cast<std::ptrdiff_t>(first), scratch_.begin() + static_cast<std::ptrdiff_t>(last),
                      items_.begin() + static_cast<std::ptrdiff_t>(first));
        }
    }

    Key key_;
    std::vector<Item> items_, scratch_;
};

} // namespace

void sortMenuTable(MenuTable& table) {
    const std::size_t n = table.options.size();
    if (n < 2) return;
    // Sorted by the texts as shown; only those that are not plain ASCII show other than their
    // bytes, so only theirs are made. Equal texts keep the file's order.
    std::unordered_map<std::uint32_t, std::string> shownOf;
    for (std::uint32_t i = 0; i < n; ++i)
        if (!usertext::isAscii(table.options.view(i))) shownOf.emplace(i, shownText(table.options.view(i)));
    const std::vector<std::uint32_t> order = TextSort(n, [&](std::uint32_t i) -> std::string_view {
                                                 const auto it = shownOf.find(i);
                                                 return it == shownOf.end() ? table.options.view(i) : std::string_view(it->second);
                                             }).order();
    table.options.permute(order);
    table.commands.permute(order);
}

usertext::Coding menuCoding(const ProgramState& s) {
    usertext::CodingVote vote;
    if (s.menuByteOrderMark) vote.sawByteOrderMark();
    const auto add = [&vote](const MenuTable& t) {
        for (const std::string_view o : t.options) vote.add(o);
        for (const std::string_view c : t.commands) {
            // Each command line is a field of its own.
            std::string_view rest = usertext::withoutPassword(c);
            for (std::size_t end; (end = rest.find(']')) != std::string_view::npos; rest.remove_prefix(end + 1))
                vote.add(rest.substr(0, end));
            vote.add(rest);
        }
    };
    add(s.MENU1);
    add(s.MENUH);
    for (const auto& [id, table] : s.SUBMENUS) add(table);
    return vote.coding();
}

usertext::Coding textCoding(const ProgramState& s, std::string_view text) {
    return usertext::codingOf(text, menuCoding(s));
}

} // namespace qx
