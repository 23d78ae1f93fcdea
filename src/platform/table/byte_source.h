#pragma once
// Random access to the bytes of one file. Every read is checked against the file's length, so
// a damaged length or offset read from the file itself can never reach outside it.
#include <cstdint>
#include <span>

namespace qx::table {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint32_t size() const = 0;
    // Fills `out` from `offset` on; false (and nothing read) unless the whole range lies
    // inside the file and could be read.
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) const {
        if (offset > size() || out.size() > size() - offset) return false;
        return out.empty() || readInside(static_cast<std::uint32_t>(offset), out);
    }

protected:
    virtual bool readInside(std::uint32_t offset, std::span<std::uint8_t> out) const = 0;
};

// The bytes of a file already in memory (tests, the fuzzer, the writer's own checks).
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t size() const override;

protected:
    bool readInside(std::uint32_t offset, std::span<std::uint8_t> out) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace qx::table
