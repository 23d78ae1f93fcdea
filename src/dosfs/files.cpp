// Opening, creating, closing, deleting, renaming and positioning files.
#include "dosfs/dos_access.h"
#include "dosfs/files.h"

namespace qx {

namespace {

using dosfs::currentDos;

int handleOf(const DosResult& r) { return r.ok() ? static_cast<int>(r.value) : -1; }

int position(const DosResult& r) { return r.ok() ? static_cast<int>(r.value) : -1; }

} // namespace

int FOPEN(std::string_view name, int mode) {
    Dos* d = currentDos();
    if (!d || mode < 0 || mode > 0xFF) return -1;
    return handleOf(d->open(name, static_cast<std::uint8_t>(mode)));
}

int FCREATE(std::string_view name, int attribute) {
    Dos* d = currentDos();
    if (!d || attribute < 0) return -1;
    return handleOf(d->create(name, static_cast<std::uint16_t>(attribute)));
}

bool FCLOSE(int handle) {
    Dos* d = currentDos();
    return d && d->close(handle) == 0;
}

bool FERASE(std::string_view name) {
    Dos* d = currentDos();
    return d && d->remove(name) == 0;
}

bool isReadOnly(std::string_view name) {
    Dos* d = currentDos();
    return d && d->readOnlyFile(name);
}

bool ISFILENAME(std::string_view name) {
    Dos* d = currentDos();
    return d && d->namesFile(name);
}

bool FRENAME(std::string_view oldName, std::string_view newName) {
    Dos* d = currentDos();
    return d && d->rename(oldName, newName) == 0;
}

int FSEEK(int handle, int offset, int origin) {
    Dos* d = currentDos();
    return d ? position(d->seek(handle, offset, origin)) : -1;
}

int FTELL(int handle) { return FSEEK(handle, 0, 1); }

int FLEN(int handle) {
    Dos* d = currentDos();
    const auto state = d ? d->fileState(handle) : std::nullopt;
    return state ? static_cast<int>(state->length) : -1;
}

std::int64_t FSEEK64(int handle, std::int64_t offset, int origin) {
    Dos* d = currentDos();
    if (!d) return -1;
    const Dos::Position64 r = d->seek64(handle, offset, origin);
    return r.ok() ? static_cast<std::int64_t>(r.value) : -1;
}

std::int64_t FTELL64(int handle) { return FSEEK64(handle, 0, 1); }

std::int64_t FLEN64(int handle) {
    Dos* d = currentDos();
    const auto length = d ? d->length64(handle) : std::nullopt;
    return length ? static_cast<std::int64_t>(*length) : -1;
}

bool FTOP(int handle) { return FSEEK(handle, 0, 0) == 0; }
bool FBOT(int handle) { return FSEEK(handle, 0, 2) >= 0; }
bool FBOF(int handle) { return FTELL(handle) == 0; }

bool FEOF(int handle) {
    Dos* d = currentDos();
    const auto state = d ? d->fileState(handle) : std::nullopt;
    return state && state->position >= state->length;
}

int FWRITE(int handle, std::string_view bytes) {
    Dos* d = currentDos();
    if (!d) return -1;
    const DosResult r = d->write(handle, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return r.ok() ? static_cast<int>(r.value) : -1;
}

std::optional<std::string> hostPathOf(std::string_view name) {
    Dos* d = currentDos();
    return d ? d->hostPathOf(name) : std::nullopt;
}

} // namespace qx
