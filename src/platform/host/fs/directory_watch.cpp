// Watching directories for changes to their entries (inotify).
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/host/fs/host_fs.h"

namespace qx::host::fs {

namespace {

using Change = DirectoryWatch::Change;

constexpr std::uint32_t kEntryChanged = IN_MODIFY | IN_ATTRIB;
constexpr std::uint32_t kNamesChanged = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kDirectoryGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

// Filesystems whose every change on this machine passes through this kernel, so a watch sees
// it. Network, cluster, FUSE and layered filesystems are left out.
bool isLocal(long type) {
    switch (static_cast<unsigned long>(type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
    case 0xF2F52010: // f2fs
    case 0xCA451A4E: // bcachefs
    case 0x3153464A: // jfs
    case 0x52654973: // reiserfs
    case 0x4D44:     // vfat, msdos
    case 0x2011BAB0: // exfat
        return true;
    default:
        return false;
    }
}

struct Event {
    int id;
    Change change;
    std::string name;
};

// One inotify instance for the whole process, shared by every DirectoryWatch: closing one
// waits for the kernel to retire its watches (tens of milliseconds), and a user may have few.
// It lives until the process ends.
class Inotify {
public:
    static Inotify& get() {
        static Inotify* const instance = new Inotify;
        return *instance;
    }

    std::mutex mutex;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    struct Use {
        int id;
        const DirectoryWatch* by;
        int count;
    };
    std::vector<Use> uses;
    struct Queue {
        bool anything = false; // changes were lost
        std::vector<Event> events;
    };
    std::unordered_map<const DirectoryWatch*, Queue> queued; // read, not yet told

    bool used(int id) const {
        return std::any_of(uses.begin(), uses.end(), [id](const Use& u) { return u.id == id; });
    }
    void drop(int id) {
        if (!used(id)) ::inotify_rm_watch(fd, id);
    }
    // Reads every event waiting and files it for each watch user it concerns.
    void drain();
    // Keeps an event for a user until it asks. A user that does not ask for long gets one
    // "anything may have changed" in place of many; the end of a watch is always told.
    void file(const DirectoryWatch* by, Event e) {
        Queue& q = queued[by];
        if (e.change != Change::Gone && q.anything) return;
        if (e.change == Change::Anything || q.events.size() >= kMostQueued) {
            std::erase_if(q.events, [](const Event& x) { return x.change != Change::Gone; });
            q.anything = true;
            return;
        }
        q.events.push_back(std::move(e));
    }
    static constexpr std::size_t kMostQueued = 4096;
};

void Inotify::drain() {
    alignas(struct inotify_event) char buf[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // EAGAIN: nothing more to tell
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + at);
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                for (const Use& u : uses) file(u.by, {-1, Change::Anything, {}});
                continue;
            }
            if (!used(ev->wd)) continue; // a watch already ended
            const std::string name = ev->len ? std::string(ev->name, ::strnlen(ev->name, ev->len)) : std::string();
            const Change change = (ev->mask & kDirectoryGone)  ? Change::Gone
                                  : (ev->mask & kNamesChanged) ? Change::Names
                                                               : Change::Entry;
            for (const Use& u : uses)
                if (u.id == ev->wd) file(u.by, {ev->wd, change, name});
            if (change == Change::Gone) {
                uses.erase(std::remove_if(uses.begin(), uses.end(), [ev](const Use& u) { return u.id == ev->wd; }),
                           uses.end());
                ::inotify_rm_watch(fd, ev->wd); // a moved directory is still watched otherwise
            }
        }
    }
}

} // namespace

DirectoryWatch::~DirectoryWatch() {
    Inotify& in = Inotify::get();
    std::lock_guard<std::mutex> lock(in.mutex);
    std::vector<int> mine;
    for (const auto& u : in.uses)
        if (u.by == this) mine.push_back(u.id);
    in.uses.erase(std::remove_if(in.uses.begin(), in.uses.end(), [this](const auto& u) { return u.by == this; }),
                  in.uses.end());
    for (int id : mine) in.drop(id);
    in.queued.erase(this);
}

int DirectoryWatch::watch(const std::string& dir) {
    Inotify& in = Inotify::get();
    std::lock_guard<std::mutex> lock(in.mutex);
    if (in.fd < 0) return -1;
    struct ::statfs fs {};
    if (::statfs(dir.c_str(), &fs) != 0 || !isLocal(fs.f_type)) return -1;
    const int id = ::inotify_add_watch(in.fd, dir.c_str(), kEntryChanged | kNamesChanged | kDirectoryGone | IN_ONLYDIR);
    if (id < 0) return -1;
    const auto it = std::find_if(in.uses.begin(), in.uses.end(), [&](const auto& u) { return u.id == id && u.by == this; });
    if (it != in.uses.end()) ++it->count;
    else in.uses.push_back({id, this, 1});
    return id;
}

void DirectoryWatch::unwatch(int id) {
    Inotify& in = Inotify::get();
    std::lock_guard<std::mutex> lock(in.mutex);
    const auto it = std::find_if(in.uses.begin(), in.uses.end(), [&](const auto& u) { return u.id == id && u.by == this; });
    if (it == in.uses.end()) return;
    if (--it->count > 0) return;
    in.uses.erase(it);
    in.drop(id);
}

void DirectoryWatch::poll(const std::function<void(int id, Change change, std::string_view name)>& seen) {
    Inotify::Queue mine;
    {
        Inotify& in = Inotify::get();
        std::lock_guard<std::mutex> lock(in.mutex);
        if (in.fd < 0) return;
        if (!in.uses.empty()) in.drain();
        const auto it = in.queued.find(this);
        if (it == in.queued.end()) return;
        mine = std::move(it->second);
        in.queued.erase(it);
    }
    if (mine.anything) seen(-1, Change::Anything, {});
    for (const Event& e : mine.events) seen(e.id, e.change, e.name);
}

} // namespace qx::host::fs
