#pragma once
// A file open through DOS as a byte source: reads are a seek and a read on its handle.
#include <cstdint>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/table/byte_source.h"

namespace qx::table {

class DosFileSource final : public ByteSource {
public:
    // Opens the DOS path for reading; open() tells whether it could.
    DosFileSource(Dos& dos, std::string_view path);
    ~DosFileSource() override;
    DosFileSource(const DosFileSource&) = delete;
    DosFileSource& operator=(const DosFileSource&) = delete;

    bool open() const { return handle_ >= 0; }
    void close();
    std::uint32_t size() const override { return size_; }

protected:
    bool readInside(std::uint32_t offset, std::span<std::uint8_t> out) const override;

private:
    Dos& dos_;
    int handle_ = -1;
    std::uint32_t size_ = 0;
};

} // namespace qx::table
