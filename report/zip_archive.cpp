/*
 * Builds a zip archive in memory with minizip, whose file operations are replaced by callbacks on
 * a Memory string. io.opaque points at the local Memory; open_memory returns it as the stream, and
 * each callback casts the stream back to it. The archive bytes are returned only when every part
 * and the closing succeed.
 */
#include "report/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace varnock::report {

namespace {

// minizip writes through these: a growing string in place of a file. It
// seeks back to fill in each part's sizes once the part is written.
struct Memory {
    std::string bytes;
    std::size_t at = 0;
};

Memory& memory(voidpf stream) { return *static_cast<Memory*>(stream); }

voidpf open_memory(voidpf opaque, const void*, int) { return opaque; }

uLong read_memory(voidpf, voidpf stream, void* buffer, uLong size)
{
    Memory& m = memory(stream);
    // Reads at most what lies between at and the end; at equal to the size reads 0 bytes. Seeks
    // and writes never leave at past the end.
    const std::size_t n = std::min<std::size_t>(size, m.bytes.size() - m.at);
    std::memcpy(buffer, m.bytes.data() + m.at, n);
    m.at += n;
    return static_cast<uLong>(n);
}

uLong write_memory(voidpf, voidpf stream, const void* buffer, uLong size)
{
    Memory& m = memory(stream);
    try {
        // Writing past the end grows the string; writing after a seek back overwrites in place. A
        // failed allocation returns 0, which minizip takes as a short write.
        if (m.at + size > m.bytes.size())
            m.bytes.resize(m.at + size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::memcpy(m.bytes.data() + m.at, buffer, size);
    m.at += size;
    return size;
}

ZPOS64_T tell_memory(voidpf, voidpf stream) { return memory(stream).at; }

long seek_memory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    Memory& m = memory(stream);
    // Any origin other than CUR or END counts from the start.
    const std::size_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? m.at
                             : origin == ZLIB_FILEFUNC_SEEK_END ? m.bytes.size()
                                                                : 0;
    // A target past the end is refused: with 100 bytes and at 40, a CUR seek of 70 exceeds 60 and
    // returns -1.
    if (offset > m.bytes.size() - base)
        return -1;
    m.at = base + static_cast<std::size_t>(offset);
    return 0;
}

// Nothing to release: the Memory belongs to zip_parts.
int close_memory(voidpf, voidpf) { return 0; }
int error_memory(voidpf, voidpf) { return 0; }

} // namespace

std::string zip_parts(const std::vector<std::pair<std::string, std::string>>& parts)
{
    Memory m;
    zlib_filefunc64_def io{};
    io.zopen64_file = open_memory;
    io.zread_file = read_memory;
    io.zwrite_file = write_memory;
    io.ztell64_file = tell_memory;
    io.zseek64_file = seek_memory;
    io.zclose_file = close_memory;
    io.zerror_file = error_memory;
    io.opaque = &m;
    // The name only reaches open_memory, which ignores it.
    zipFile archive = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &io);
    if (!archive)
        return {};
    // Every part dated 1 January 1980, the first day a zip can hold: the same
    // inputs give the same file.
    zip_fileinfo info{};
    // tm_mon stays 0 from the value-initialisation.
    info.tmz_date.tm_mday = 1;
    info.tmz_date.tm_year = 1980;
    bool written = true;
    for (const auto& [name, bytes] : parts) {
        // A PNG is compressed already.
        const bool store = name.ends_with(".png");
        written = zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, store ? 0 : Z_DEFLATED,
                                        store ? 0 : Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
                  zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                      ZIP_OK &&
                  zipCloseFileInZip(archive) == ZIP_OK;
        if (!written)
            break;
    }
    // The archive is closed even after a failed part, and the result is then empty.
    if (zipClose(archive, nullptr) != ZIP_OK || !written)
        return {};
    return std::move(m.bytes);
}

} // namespace varnock::report
