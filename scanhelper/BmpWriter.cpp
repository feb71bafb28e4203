/*
 * Turns an RGB picture into a 24-bit bitmap file. The size is checked before anything touches the
 * disk, the 54 header bytes are built in memory by the little-endian helpers, and the rows then go
 * out one at a time through a reused buffer. A failed write removes the file again instead of
 * leaving a partial one.
 */
#include "BmpWriter.h"

#include "RgbImage.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

void put16(std::vector<unsigned char> &out, std::uint16_t value)
{
    out.push_back(value & 0xff);
    out.push_back(value >> 8);
}

void put32(std::vector<unsigned char> &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back((value >> shift) & 0xff);
}

} // namespace

bool BmpWriter::write(const RgbImage &picture, const std::string &path, std::string &error)
{
    if (picture.width <= 0 || picture.height <= 0) {
        error = "the picture is empty";
        return false;
    }
    // Each row is padded to a multiple of four bytes.
    const std::uint64_t rowBytes = (std::uint64_t(picture.width) * 3 + 3) / 4 * 4;
    // A width of 5 gives 15 colour bytes and a row of 16. The 64-bit arithmetic keeps the product
    // from wrapping before the check below.
    const std::uint64_t imageBytes = rowBytes * std::uint64_t(picture.height);
    const std::uint32_t headerBytes = 14 + 40;
    if (imageBytes + headerBytes > 0x7fffffffu) {
        error = "the picture is too large for a bitmap file";
        return false;
    }
    // Dots per inch to dots per metre, rounded: 150 / 0.0254 + 0.5 is about 5906.01, stored as
    // 5906.
    const std::uint32_t pixelsPerMetre =
        picture.dpi > 0 ? std::uint32_t(picture.dpi / 0.0254 + 0.5) : 0;

    std::vector<unsigned char> header;
    header.push_back('B');
    header.push_back('M');
    put32(header, std::uint32_t(headerBytes + imageBytes));
    put32(header, 0);
    put32(header, headerBytes);
    put32(header, 40);
    put32(header, std::uint32_t(picture.width));
    put32(header, std::uint32_t(picture.height)); // positive: rows stored bottom-up
    put16(header, 1);
    put16(header, 24);
    put32(header, 0); // no compression
    put32(header, std::uint32_t(imageBytes));
    put32(header, pixelsPerMetre);
    put32(header, pixelsPerMetre);
    put32(header, 0);
    put32(header, 0);

    // Only a new file of our own: a name that already exists, a symbolic link above all, may
    // have been planted to make the helper write somewhere else.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    FILE *file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        // Here the file was created by this call, so it may be removed; when open() itself failed,
        // an existing file stays untouched.
        if (descriptor >= 0) {
            close(descriptor);
            std::remove(path.c_str());
        }
        return false;
    }
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    // The loop writes only width * 3 bytes, so the padding stays zero in every row.
    std::vector<unsigned char> row(rowBytes, 0);
    for (int y = picture.height - 1; ok && y >= 0; --y) {
        const unsigned char *source = picture.pixels.data() + std::size_t(y) * picture.width * 3;
        for (int x = 0; x < picture.width; ++x) {
            // The file wants blue first, the picture has red first.
            row[x * 3] = source[x * 3 + 2];
            row[x * 3 + 1] = source[x * 3 + 1];
            row[x * 3 + 2] = source[x * 3];
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    int writeErrno = errno;
    // Buffered bytes may reach the disk only now, so a full disk can first show here; an earlier
    // error keeps its own errno.
    if (std::fclose(file) != 0 && ok) {
        writeErrno = errno;
        ok = false;
    }
    if (!ok) {
        error = "cannot write " + path + ": " + std::strerror(writeErrno);
        std::remove(path.c_str());
    }
    return ok;
}
