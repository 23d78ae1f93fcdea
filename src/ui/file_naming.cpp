#include "ui/file_naming.h"

#include <algorithm>

#include "dosfs/replace.h"
#include "platform/user_text.h"
#include "ui/dialogs_internal.h"

namespace qx {

namespace {
// A path is never shortened below this, however long the text around it.
constexpr std::size_t kShortestPath = 12;
} // namespace

std::string shownPath(std::string_view dosPath, std::size_t width) {
    return usertext::shortenLeft(usertext::shown(HOSTPATH(dosPath)), width);
}

std::string hostFileMessage(std::string_view before, std::string_view hostPath, std::string_view after) {
    const auto room = static_cast<std::size_t>(std::max(0, dialogs::maxTextLength()));
    const std::size_t around = before.size() + after.size();
    const std::size_t width = std::max(kShortestPath, room > around ? room - around : 0);
    return std::string(before) + usertext::shortenLeft(usertext::shown(hostPath), width) + std::string(after);
}

std::string shownName(std::string_view dosPath, std::size_t width) {
    const std::string path = HOSTPATH(dosPath);
    if (path.empty()) return {};
    const std::size_t slash = path.find_last_of(path.front() == '/' ? "/" : "\\:");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return usertext::shortenMiddle(usertext::shown(name), width);
}

std::string fileMessage(std::string_view before, std::string_view dosPath, std::string_view after) {
    return hostFileMessage(before, HOSTPATH(dosPath), after);
}

} // namespace qx
